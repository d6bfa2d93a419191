#pragma once

#include "platform/olap/LocalCube.h"

#include <QHash>
#include <QString>

#include <memory>

namespace quorlin {

/// A local cube as the client holds it once its file is read: the cube, and the first member of each
/// caption, in dimension and member order. Every handle of the client (definition, dimensions, members,
/// views and cell sets) shares it, so that it lives as long as any of them, also after the connection that
/// read it is closed. It does not change after it is made.
struct KCubeData {
    explicit KCubeData(LocalCube localCube);

    LocalCube cube;
    QHash<QString, MemberId> memberByCaption;
};

using KCubePointer = std::shared_ptr<const KCubeData>;

} // namespace quorlin
