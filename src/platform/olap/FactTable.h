#pragma once

#include "platform/olap/FactLayout.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace quorlin {

class CubeSpace;
class FigureList;

/// The "Fact" table of a cube database, a SQLite file: the builder makes it, keeps it in step with the
/// definition and reads the figures out of it; the load writes its rows in between (see `FactColumn`). A
/// table whose name is "Fact" in any letter case counts as it. Names are quoted and values bound, so no
/// label can change a statement.
///
/// Each function opens the file and closes it again. Failures throw Error in words an analyst can act on:
/// a file in use, a file that is no database, a folder that cannot be written, a full disk. The functions
/// answer what they did, a line each, for the builder's diagnostic file.
class FactTable {
public:
    /// The most columns a table can hold.
    static int columnLimit();

    /// Drops the fact table, rows and all, and makes it anew with these columns, in one transaction. Makes
    /// the database when there is none.
    static QStringList remake(const QString& databaseFile, const std::vector<FactColumn>& columns);
    /// Keeps the fact table and its rows and adds the columns that it lacks, in one transaction; makes the
    /// table (and the database) when there is none. Columns that the definition no longer names stay.
    static QStringList extend(const QString& databaseFile, const std::vector<FactColumn>& columns);

    /// Adds the table's figures to `figures`, then sorts them: each row's members are found by name in
    /// each dimension column of `space`, and each measure column that is not NULL gives a figure there; of
    /// rows that name the same members, the later one's stands. A row whose member is missing or unknown
    /// is left out, as is a value that is no number; a measure whose column the table lacks has no figures.
    /// No database, or no fact table, gives no figures. Throws Error when the table lacks a dimension's
    /// column, since no row could be placed.
    static QStringList loadFigures(const QString& databaseFile, const std::vector<FactColumn>& columns,
                                   const CubeSpace& space, FigureList& figures);
};

} // namespace quorlin
