#pragma once

#include "platform/olap/KCollection.h"
#include "platform/olap/KCubeData.h"
#include "platform/olap/KDimension.h"
#include "platform/olap/KMember.h"

#include <QString>

#include <optional>

namespace quorlin {

/// The structure of a local cube, as a connection gives it: its dimensions and their members. A view
/// takes it as its source; the validation finds filter members in it by caption.
class KCubeDefinition {
public:
    explicit KCubeDefinition(KCubePointer cube) : m_cube(std::move(cube)) {}

    QString name() const { return m_cube->cube.name; }
    /// In the cube's order; by name as "[Measures]" or "Measures".
    KCollection<KDimension> dimensions() const;
    /// The first member of the cube, in dimension and member order, whose caption is exactly this one.
    std::optional<KMember> memberByCaption(const QString& caption) const;
    /// An empty list, to be filled and set as the members an axis shows.
    KMemberList newMemberList() const { return {}; }

    const KCubePointer& data() const { return m_cube; }

private:
    KCubePointer m_cube;
};

} // namespace quorlin
