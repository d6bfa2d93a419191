#pragma once

#include <QString>

#include <vector>

namespace quorlin {

class Cube;
class Dimension;
class Hierarchy;
class Level;
class Prompts;

/// The commands that add, delete and rename category dimensions and the levels of a dimension, apart from
/// the pages that offer them. They change the cube and talk to the user through `Prompts` and a
/// `NameAsker`; refreshing the page afterwards is the page's part. None marks the definition as having
/// unbuilt changes.

/// A name prompt for the length of one command: prepared by the page with its captions and text, then
/// shown as often as the command refuses the answer, keeping the text as the user left it.
class NameAsker {
public:
    virtual ~NameAsker() = default;
    /// Shows the prompt modal; the accepted name, or empty when it was closed without one.
    virtual QString askName() = 0;
};

/// Whether the dimension is one of the category dimensions: neither measures nor time, and not named
/// exactly (letter case included) like the measures dimension.
bool isCategoryDimension(const Cube& cube, const Dimension& dimension);
/// The category dimensions in cube order.
std::vector<Dimension*> categoryDimensions(const Cube& cube);

/// What "Add Dimension" proposes: "Dimension " and the number of dimensions less one.
QString proposedDimensionName(const Cube& cube);
/// Adds a category dimension named by the input box's answer: trimmed, illegal characters replaced by "_"
/// after saying so. Null, with nothing added, for an empty answer (no message) or a name in use (with one).
/// The new dimension holds one hierarchy "Default" with the level "All " and its name.
Dimension* addCategoryDimension(Cube& cube, const QString& answer, Prompts& prompts);
/// Asks "Really Delete Dimension ...?" and removes it on Yes; true when it was removed.
bool deleteDimension(Cube& cube, Dimension& dimension, Prompts& prompts);
/// Asks until the name is free in the cube or the prompt is closed; true when renamed. The unchanged
/// name is refused as taken.
bool renameDimension(Cube& cube, Dimension& dimension, NameAsker& asker, Prompts& prompts);

/// Asks until the name is free in the hierarchy or the prompt is closed, then appends the level; null when
/// the prompt was closed.
Level* addLevel(Hierarchy& hierarchy, NameAsker& asker, Prompts& prompts);
/// Asks whether to delete the level with its child levels and their members, and removes them on Yes;
/// true when they were removed.
bool deleteLevel(Level& level, Prompts& prompts);
/// Asks until the name is free in the level's hierarchy or the prompt is closed; true when renamed. The
/// unchanged name is refused as taken.
bool renameLevel(Level& level, NameAsker& asker, Prompts& prompts);

} // namespace quorlin
