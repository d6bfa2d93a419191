#pragma once

#include <QString>

#include <unordered_set>
#include <vector>

namespace quorlin {

class Cube;
class Dimension;
class Member;

/// The MDX formula of a calculated cell, kept so that renaming a member or a dimension keeps it working:
/// the text is read once against the cube, and each bracketed name that names one of the cube's
/// dimensions or members is held as a reference to that object and written with its current name.
///
/// What counts as a reference: in a chain of bracketed names joined by "." ("[Periods].[Q1]"), a first
/// name that names a dimension refers to it, and a later name that names a member of that dimension refers
/// to the member; a first name that names no dimension but a member anywhere in the cube refers to the
/// member ("[Sales]", as measures are written). Everything else, quoted strings included, stays text as
/// written.
class CellFormula {
public:
    /// Reads the text against the cube's dimensions and members; without a cube it is all text.
    void read(const QString& text, const Cube* cube);
    /// The formula with every reference written by its object's current name.
    QString text() const;

    std::vector<const Member*> members() const;
    std::vector<const Dimension*> dimensions() const;
    /// Turns the references to these members, or to `dimension`, into text as they read now: what a
    /// formula keeps when the objects it named are removed.
    void forget(const std::unordered_set<const Member*>& members, const Dimension* dimension);
    void forgetAll();

private:
    struct Segment {
        QString text;
        const Dimension* dimension = nullptr;
        const Member* member = nullptr;
    };

    static QString written(const Segment& segment);
    void appendText(const QString& text);
    void append(const Segment& segment);
    /// Reads the chain of bracketed names that starts at `at`, moving past it.
    void readChain(const QString& text, qsizetype& at, const Cube& cube);

    std::vector<Segment> m_segments;
};

} // namespace quorlin
