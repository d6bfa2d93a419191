#pragma once

#include "foundation/Coordinates.h"
#include "platform/olap/KConnection.h"
#include "platform/olap/KView.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quorlin {

class Member;

/// What the built cube holds at a cell.
struct CubeValue {
    /// As the cube formats it; never empty.
    QString text;
    /// Nothing when the cell holds a text or a truth value rather than a number.
    std::optional<double> number;

    friend bool operator==(const CubeValue&, const CubeValue&) = default;
};

/// Reads the built cube back, cell by cell, for the validation: it opens the local cube file once, when it
/// is made, and answers for each report cell's coordinates what the cube holds there.
///
/// It keeps one view of the cube: the measures on the columns, the periods on the rows, each showing every
/// member of every level, and every other dimension as a filter. The columns and rows are found by key,
/// so a lookup costs the same however many measures and periods there are; only a change of a filter
/// member re-queries the view, so cells that share their filter members read one cell set.
///
/// Members are found by caption, exactly, as the report's labels gave them. A period is also found when it
/// matches once "&" is removed from both captions, unless two periods of the cube match so (as "R&D" and
/// "RD" for "R&&D"); a period whose caption matches exactly is always that period.
class CubeValueLookup {
public:
    /// Opens the local cube file. `measures` and `periods` name the dimensions for the columns and the
    /// rows; an empty `periods` (a cube without time) leaves one row. Throws Error, in words for the user,
    /// when the file cannot be opened (see `KConnection::open`) or the cube has no dimension of the
    /// name `measures` or `periods`.
    CubeValueLookup(const QString& cubeFile, const QString& measures, const QString& periods);

    /// What the cube holds at the coordinates; nothing when it holds no value there, or when a coordinate
    /// names a member that the cube does not have, or one of the cube's dimensions has no coordinate. A
    /// coordinate of a dimension that the built cube lacks plays no part. Throws Error when the cube cannot
    /// be read.
    std::optional<CubeValue> valueFor(const CellCoordinates& coordinates);

    /// Ties the members that the `valueFor` below takes to the built cube's dimensions: `dimensions` names
    /// the definition's dimensions in its order. Called once, before that `valueFor`.
    void useDimensionOrder(const QStringList& dimensions);
    /// The same answer for the members themselves, one per name given to `useDimensionOrder` and in that
    /// order, null where a dimension has none, as `CoordinateLookup::membersOf` gives them: a caption
    /// costs no text work.
    std::optional<CubeValue> valueFor(const std::vector<Member*>& members);

    /// How often the view has been re-queried since the file was opened.
    int requeries() const { return m_requeries; }

private:
    /// Where a dimension of the built cube is among the names given to `useDimensionOrder`; -1 when it
    /// is not.
    struct Slot {
        QString name;
        int at = -1;
    };
    struct Filter {
        Slot slot;
        KViewDimension viewDimension;
        /// By caption, the first of a caption in hierarchy, level and member order.
        QHash<QString, KMember> members;
        QString currentCaption;
    };

    void orient(const QString& measures, const QString& periods);
    void indexPositions();
    /// The value at the members whose captions `captionOf(slot)` gives, null where a dimension has none.
    template <typename CaptionOf>
    std::optional<CubeValue> valueWith(const CaptionOf& captionOf);
    /// Points the filters at the members; false when one is missing.
    template <typename CaptionOf>
    bool placeFilters(const CaptionOf& captionOf);
    std::optional<int> columnFor(const QString* measure) const;
    std::optional<int> rowFor(const QString* period) const;

    KConnection m_connection;
    std::optional<KCubeDefinition> m_definition;
    KView m_view;
    Slot m_measures;
    Slot m_periods;
    std::vector<Filter> m_filters;
    /// Position indexes by the member's caption; the periods also by their caption without "&", -1 for a
    /// stripped caption that more than one period has.
    QHash<QString, int> m_columns;
    QHash<QString, int> m_rows;
    QHash<QString, int> m_rowsWithoutAmpersands;
    int m_requeries = 0;
};

/// The text without any "&".
QString removeAmper(const QString& aString);

} // namespace quorlin
