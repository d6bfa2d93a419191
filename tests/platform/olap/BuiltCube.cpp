/*
 * Defines a cube in memory, has the builder turn it into a fact table database and a local cube
 * file, and reads that file back through the client. The constructor runs in a fixed order:
 * members and calculations, a first build that creates the fact table, the figures written
 * straight through SQLite, and a second build that writes the cube file from them. Tests then
 * change the cube, the builder or the files and call build again. CubeReader lays out its view
 * once, and its lookups depend on that layout.
 */
#include "BuiltCube.h"

#include <QFile>

#include <SQLiteCpp/SQLiteCpp.h>

namespace quorlin {
namespace {

std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

// A column name cannot be bound as a statement parameter, so it is spliced into the SQL as a
// quoted identifier with inner quotes doubled: Units "net" [pcs] becomes "Units ""net"" [pcs]".
// The name is taken by value because replace changes it in place.
std::string quoted(QString name)
{
    return utf8(u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"');
}

KCubeDefinition openDefinition(KConnection& connection, const QString& cubeFile)
{
    // The provider used is the last one listed. The connection has to be open before its catalogs
    // are asked for, and the definition is that of the first cube in the first catalog.
    const auto providers = connection.providers();
    connection.open(providers.item(providers.count() - 1).name(), cubeFile);
    return connection.catalogs()[0].cubes()[0].definition();
}

/// As the validation orients its view: only these dimensions on the rows and the columns, each showing
/// every member of every level.
void orient(KView& view, const KCubeDefinition& definition)
{
    for (const int axis : {2, 1}) {
        const int count = view.axes()[axis].viewDimensions().count();
        for (int i = 0; i < count; ++i)
            view.setOrientation(view.axes()[axis].viewDimensions()[i].name(), 0, 0);
    }
    // Periods goes to axis 1 and Measures to axis 2; CubeReader::at looks for its row and column
    // on exactly these axes. Members are gathered from each level, so parents such as Q1 get a
    // position beside months such as Jan.
    for (const auto& [name, axis] : {std::pair{"[Periods]", 1}, std::pair{"[Measures]", 2}}) {
        view.setOrientation(name, axis, 0);
        KMemberList members = definition.newMemberList();
        for (const KLevel& level : definition.dimensions().item(name).hierarchy().levels())
            for (const KMember& member : level.members())
                members.add(member);
        view.axes()[axis].viewDimensions()[0].setCurrentMembers(members);
    }
    view.refresh();
}

// Compares the first member of each position, which is enough with one dimension on the axis. A
// missing text records a failure and yields 0, so the caller still has an index to go on with and
// the test reports the name.
int indexOf(const KCellSetAxis& axis, const QString& text, bool byUniqueName)
{
    const auto positions = axis.positions();
    for (int index = 0; index < positions.count(); ++index) {
        const KMember member = positions[index].members()[0];
        if ((byUniqueName ? member.uniqueName() : member.caption()) == text)
            return index;
    }
    ADD_FAILURE() << "no position " << text.toStdString();
    return 0;
}

} // namespace

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // EXPECT_TRUE is used because the ASSERT macros return without a value and so cannot stand in
    // a function that returns one. writeBytes returns void and can use ASSERT_TRUE, which leaves
    // that function but not the test that called it.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

BuiltCube::BuiltCube() : cube(std::make_unique<Cube>("Sales"))
{
    addDimension("Measures", DimensionType::Measures, {"Measures"});
    for (const char* name : {"Sales", "Costs"})
        addMember("Measures", name);
    // The one measure whose caption differs from its name. The caption, with its quotes and
    // brackets, is what names the column of the fact table, as the writeFigure call for it below
    // shows.
    addMember("Measures", "Units", nullptr, "Units \"net\" [pcs]");
    for (const char* name : {"Margin", "Ratio"})
        addMember("Measures", name);
    addDimension("Periods", DimensionType::Time, {"Year", "Quarter", "Month"});
    Member* year = addMember("Periods", "2026");
    Member* q1 = addMember("Periods", "Q1", year);
    for (const char* month : {"Jan", "Feb", "Mar"})
        addMember("Periods", month, q1);
    // The inner call runs first and hands Q2 over as the parent of Apr.
    addMember("Periods", "Apr", addMember("Periods", "Q2", year));
    addDimension("Region", DimensionType::Category, {"All Region", "Region"});
    Member* all = addMember("Region", "All Regions");
    for (const char* region : {"North", "South", "Robert'); DROP TABLE Fact;--"})
        addMember("Region", region, all);

    // The three Margin calculations overlap at Mar and North with solve orders 1, 2 and 3, the
    // last of them switched off. That one cell thus tells apart a choice by order and a respect
    // for the enabled flag.
    addCalculation("Margin", "[Sales] - [Costs]", {"[Measures].[Margin]"}, 1);
    addCalculation("Margin Mar North", "99", {"[Measures].[Margin]", "[Periods].[Mar]", "[Region].[North]"},
                   2);
    addCalculation("Margin Mar North off", "1000",
                   {"[Measures].[Margin]", "[Periods].[Mar]", "[Region].[North]"}, 3, false);
    addCalculation("Ratio", "[Costs] / [Sales]", {"[Measures].[Ratio]"}, 1);
    addCalculation("Q1 Sales", "([Sales], [Periods].[Jan]) * 10", {"[Measures].[Sales]", "[Periods].[Q1]"},
                   1);

    builder.setCubeFile(cubeFile());
    builder.setDatabaseFile(databaseFile());
    builder.setProvider("engine");
    // This build has to precede the figures: writeFigure opens the database without the create
    // flag and expects the table "Fact" to be there.
    EXPECT_EQ(build(CubeBuilder::kRemakeFactTable), "");

    // The first row holds Sales and the second Costs, with columns in the order of the months, so
    // north[1][3] is Costs for Apr, 5. The Sales figure for Apr is a written 0, which is not the
    // same as a column left null.
    const double north[][4] = {{10, 20, 30, 0}, {4, 8, 12, 5}};
    const QStringList months = {"Jan", "Feb", "Mar", "Apr"};
    for (int month = 0; month < months.size(); ++month) {
        writeFigure("North", months[month], "Sales", north[0][month]);
        writeFigure("North", months[month], "Costs", north[1][month]);
    }
    // The row for North and Jan exists by now, so this fills one more column of it and adds no
    // row.
    writeFigure("North", "Jan", "Units \"net\" [pcs]", 3);
    writeFigure("South", "Jan", "Sales", 1);
    writeFigure("South", "Feb", "Sales", 2);
    writeFigure("South", "Apr", "Costs", 3);
    writeFigure("South", "Q2", "Costs", 50);
    writeFigure("Robert'); DROP TABLE Fact;--", "Jan", "Sales", 7);
    writeFigure("Atlantis", "Jan", "Sales", 1000);
    EXPECT_EQ(build(CubeBuilder::kWriteLocalCube), "");
}

// The cube is handed over on each run because tests replace the object behind the pointer, and the
// builder must not work on the former one. An empty text means success.
QString BuiltCube::build(int mode)
{
    builder.setCube(cube.get());
    builder.build(mode);
    return builder.errorText();
}

void BuiltCube::writeFigure(const QString& region, const QString& period, const QString& measureCaption,
                            double value)
{
    // The connection closes when the function returns, so it does not hold the database file while
    // the builder runs.
    SQLite::Database database(utf8(databaseFile()), SQLite::OPEN_READWRITE);
    SQLite::Statement find(database, "SELECT rowid FROM \"Fact\" WHERE \"Region\" = ? AND \"Periods\" = ?");
    find.bind(1, utf8(region));
    find.bind(2, utf8(period));
    // Region and period together identify a row. For North and Jan, Sales 10 inserts the row and
    // Costs 4 then updates it, leaving Sales as it was. In a newly inserted row the other measures
    // stay null.
    if (find.executeStep()) {
        SQLite::Statement update(database,
                                 "UPDATE \"Fact\" SET " + quoted(measureCaption) + " = ? WHERE rowid = ?");
        update.bind(1, value);
        update.bind(2, find.getColumn(0).getInt64());
        update.exec();
        return;
    }
    SQLite::Statement insert(database, "INSERT INTO \"Fact\" (\"Region\", \"Periods\", " +
                                           quoted(measureCaption) + ") VALUES (?, ?, ?)");
    insert.bind(1, utf8(region));
    insert.bind(2, utf8(period));
    insert.bind(3, value);
    insert.exec();
}

int BuiltCube::factRows() const
{
    // Opened read-only, the library's default. SQLite ignores letter case in table names, so the
    // count also works on a table called "FACT".
    SQLite::Database database(utf8(databaseFile()));
    return database.execAndGet("SELECT COUNT(*) FROM \"Fact\"").getInt();
}

// The hierarchy takes the name of the dimension, and the levels are listed from the top down;
// addMember relies on the first being the top.
Dimension& BuiltCube::addDimension(const QString& name, DimensionType type, const QStringList& levels)
{
    Dimension& dimension = *cube->addDimension(std::make_unique<Dimension>(name, type));
    Hierarchy& hierarchy = *dimension.addHierarchy(std::make_unique<Hierarchy>(name));
    for (const QString& level : levels)
        hierarchy.addLevel(std::make_unique<Level>(level));
    return dimension;
}

Member* BuiltCube::member(const QString& path) const
{
    Member* found = cube->memberByPath(path);
    EXPECT_TRUE(found) << path.toStdString();
    return found;
}

// With a parent given, the member goes below it and the dimension name is not consulted. Without
// one it joins the top level of the first hierarchy. An empty caption falls back to the name.
Member* BuiltCube::addMember(const QString& dimension, const QString& name, Member* parent,
                             const QString& caption)
{
    auto added = std::make_unique<Member>(name, caption.isEmpty() ? name : caption);
    return parent ? parent->addChild(std::move(added))
                  : cube->dimensionByName(dimension)->hierarchy(1)->level(1)->addMember(std::move(added));
}

void BuiltCube::addCalculation(const QString& name, const QString& formula, const QStringList& pins,
                               int solveOrder, bool enabled)
{
    auto cell = std::make_unique<CalculatedCell>(cube.get());
    cell->setName(name);
    cell->setSolveOrder(solveOrder);
    cell->setEnabled(enabled);
    // The pinned members are looked up by path in the cube, so they must have been added before
    // the calculation.
    for (const QString& path : pins) {
        Member* pinned = member(path);
        cell->setSubCubeMember(pinned->dimension(), pinned);
    }
    cell->setFormula(formula);
    cube->addCalculatedCell(std::move(cell));
}

// The definition is read through the connection, so the connection must be declared before it in
// the class: members are initialised in order of declaration, whatever the initialiser list says.
CubeReader::CubeReader(const QString& cubeFile) : definition(openDefinition(connection, cubeFile))
{
    view.setSource(definition);
    orient(view, definition);
}

CubeReader::Cell CubeReader::at(const QString& region, const QString& measureCaption, const QString& period)
{
    // The region filter sits on axis 0. It is replaced and the view refreshed only when another
    // region is asked for, so repeated reads of one region reuse the current result.
    KViewDimension filter = view.axes()[0].viewDimensions().item("[Region]");
    if (filter.currentMembers()[0].caption() != region) {
        const std::optional<KMember> found = definition.memberByCaption(region);
        EXPECT_TRUE(found) << region.toStdString();
        KMemberList members = definition.newMemberList();
        members.add(*found);
        filter.setCurrentMembers(members);
        view.refresh();
    }
    const KCellSet result = view.result();
    // The measure is matched by unique name, "Sales" becoming "[Measures].[Sales]", and the period
    // by plain caption. Both indexes and both values come from the same result, so they belong to
    // one cell.
    const int column = indexOf(result.axes()[2], "[Measures].[" + measureCaption + "]", true);
    const int row = indexOf(result.axes()[1], period, false);
    return {result.cells().formattedValue(column, row), result.cells().value(column, row)};
}

} // namespace quorlin
