#pragma once

#include "platform/cube/Dimension.h"

#include <QString>

#include <vector>

namespace quorlin {

class Cube;
class Prompts;

/// What the collective names dialogs show and change, apart from their windows: one row for each level
/// (group of members) of the dimensions of one type, and the renaming of a group.

/// One group as the dialogs list it.
struct CollectiveNameRow {
    QString dimension;
    /// The captions of the first three members of the level, joined by ", ", then " ..."; a level without
    /// members (one just added on a page) shows only " ...".
    QString sample;
    QString collectiveName;

    friend bool operator==(const CollectiveNameRow&, const CollectiveNameRow&) = default;
};

/// For each dimension of the type that has members, in cube order, a row for each level of its first
/// hierarchy, in level order.
std::vector<CollectiveNameRow> collectiveNameRows(const Cube& cube, DimensionType type);

/// Renames the group `oldName` of the dimension to `answer`. False, and nothing changes, for an empty
/// answer, a dimension or group that is gone, or a name that another group of the dimension holds (the
/// group's own name included), which is said first.
bool renameCollectiveName(Cube& cube, const QString& dimensionName, const QString& oldName,
                          const QString& answer, Prompts& prompts);

} // namespace quorlin
