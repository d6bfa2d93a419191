/*
 * Builds a cube from an example workbook and its JSON definition, and measures how well the cube's
 * calculations reproduce the figures in the sheets. The constructor opens the workbook, captures
 * the dimensions and arranges their members; examine() then adds the calculations found in the
 * formulas. After that, disagreements() loads the plain figures into a local cube, evaluates the
 * checked cells and lists those that differ. All of this goes through one shared state, which
 * holds the application and the cube.
 */
#include "ExampleReport.h"

#include "build/FigureAgreement.h"
#include "build/ReportOrientation.h"
#include "dialogs/MemberBuilding.h"
#include "foundation/CoordinateLookup.h"
#include "foundation/ReportRange.h"
#include "platform/cube/Cube.h"
#include "platform/olap/Evaluator.h"
#include "platform/olap/LocalCubeFromDefinition.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "support/CubeFixture.h"
#include "support/Examples.h"
#include "support/ScriptedPrompts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

// A key that is absent or holds no array gives an empty list, which lets definitions leave out
// optional entries.
QStringList stringsOf(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& item : value.toArray())
        list << item.toString();
    return list;
}

/// Captures the dimension's members as the wizard does, then moves them under the parents the case gives.
void define(SharedState& state, Dimension& dimension, const QJsonObject& definition)
{
    const QStringList sheets = stringsOf(definition["sheets"]);
    dimension.setSheets(sheets);
    // Members come either from the sheet names or from a label range. In the second case one
    // address serves all the sheets of the dimension, so the labels must lie at the same place on
    // each.
    if (definition["sheetNames"].toBool()) {
        dimension.setUseSheetNames(true);
    } else {
        const QString address = rectAddressText(*parseRectAddress(definition["range"].toString()));
        for (const QString& sheet : sheets)
            dimension.setSheetRange({sheet, address});
    }
    ScriptedPrompts prompts;
    // The workbook must be open and the sheets or ranges set by now, as the members are captured
    // from them. A message to the user counts as a failure too.
    ASSERT_EQ(buildMembers(state, dimension, MemberList::New, prompts), BuildOutcome::Built);
    ASSERT_TRUE(prompts.messages.empty());
    const QJsonObject parents = definition["parents"].toObject();
    Hierarchy& hierarchy = *dimension.hierarchy(1);
    for (auto parent = parents.begin(); parent != parents.end(); ++parent) {
        // Parents and children are looked up among the captured members, so a definition can
        // rearrange labels from the workbook but cannot introduce new names.
        Member* above = dimension.memberByName(parent.key());
        ASSERT_TRUE(above) << parent.key().toStdString();
        for (const QString& child : stringsOf(parent.value())) {
            Member* below = dimension.memberByName(child);
            ASSERT_TRUE(below) << child.toStdString();
            ASSERT_TRUE(hierarchy.moveMember(below, above));
        }
    }
}

// Dimensions count from 1 and tuple positions from 0, so dimension 1 fills position 0. A dimension
// without a coordinate gets kNoMember, which keeps the later positions aligned with the cube's
// order.
MemberTuple spaceCell(const CubeSpace& space, const Cube& cube, const CellCoordinates& coordinates)
{
    MemberTuple cell;
    for (int index = 1; index <= cube.dimensionCount(); ++index) {
        const DataCell* coordinate = coordinates.of(cube.dimension(index)->name());
        cell.set(index - 1, coordinate ? space.memberByPath(coordinate->member) : kNoMember);
    }
    return cell;
}

/// Calls `visit` for each stored cell of the sheet's report range with the cell's space coordinates.
template <typename Visit>
void forEachReportCell(SharedState& state, const CubeSpace& space, const QString& sheetName, Visit visit)
{
    Worksheet* sheet = state.excelApp->activeWorkbook()->sheet(sheetName);
    // The sheet stays active after the walk; nothing here restores the previous one.
    sheet->activate();
    ASSERT_TRUE(getDimLocations(state, sheetName));
    // A range recorded in the cube takes precedence; one is worked out from the sheet when there
    // is none.
    std::optional<DataRange> range = state.theCube->reportRange(sheetName);
    if (!range)
        range = makeDataRangeForSheet(state, sheetName);
    ASSERT_TRUE(range);
    CoordinateLookup lookup(state);
    sheet->range(range->address).forEachUsedCell([&](const Cell& cell) {
        // Labels and other cells that are not numeric have no figure to load or compare.
        if (cell.type != CellType::Number)
            return;
        const CellCoordinates coordinates =
            lookup.getCoordsForCellFast(sheetName, Range(sheet, CellRect::of(cell.address())));
        // A number in the range that cannot be placed in every dimension has no cell in the cube,
        // so it is passed over and does not enter the count.
        if (!coordinates.isComplete())
            return;
        visit(*sheet, cell, spaceCell(space, *state.theCube, coordinates));
    });
}

} // namespace

std::vector<Disagreement> disagreements(SharedState& state, const QStringList& figureSheets,
                                        const QStringList& checkedSheets, int* compared)
{
    // The local cube is made from the definition as it stands, so calculations must have been
    // added before this call to take part.
    LocalCube local = localCubeFromDefinition(*state.theCube);
    for (const QString& sheetName : figureSheets) {
        forEachReportCell(state, local.space, sheetName,
                          [&](Worksheet&, const Cell& cell, const MemberTuple& at) {
                              // Formula cells are left out, because their values have to come from
                              // the cube's own calculations. Loading them would make the
                              // comparison prove nothing.
                              if (!cell.hasFormula())
                                  local.space.setFigure(at, cell.number);
                          });
    }
    // Evaluation starts after the figures of every figure sheet are in, since a calculation may
    // draw on several sheets.
    Evaluator evaluator(local.space);
    std::vector<Disagreement> found;
    int count = 0;
    for (const QString& sheetName : checkedSheets) {
        forEachReportCell(state, local.space, sheetName,
                          [&](Worksheet& sheet, const Cell& cell, const MemberTuple& at) {
                              // Plain figures are counted and compared as well as formula cells,
                              // so the count covers every numeric cell that could be placed.
                              ++count;
                              const std::optional<double> value = evaluator.number(at);
                              // A cell without a value is a disagreement too, and is listed with
                              // an empty value beside the sheet's figure.
                              if (!value || !figuresAgree(cell.number, *value))
                                  found.push_back({sheetName, cellAddressText(cell.address(), false),
                                                   sheet.formula(cell.address()), cell.number, value});
                          });
    }
    // The count is optional; a null pointer means that the caller does not want it.
    if (compared)
        *compared = count;
    return found;
}

ExampleReport::ExampleReport(const QString& name)
{
    QFile file(examplePath(name + QStringLiteral(".json")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject definition = QJsonDocument::fromJson(file.readAll()).object();
    // The order matters from here on: the application belongs to the state before the workbook
    // opens, and the cube exists before dimensions are added and filled from the sheets.
    state.excelApp = &m_application;
    m_application.open(examplePath(definition["workbook"].toString()));
    state.theCube = std::make_unique<Cube>(definition["cube"].toString());
    Cube& cube = *state.theCube;
    define(state, addDimension(cube, "Measures", DimensionType::Measures, "Measures", "Measures"),
           definition["measures"].toObject());
    define(state, addDimension(cube, "Periods", DimensionType::Time, "Periods", "All Periods"),
           definition["periods"].toObject());
    for (const QJsonValue& category : definition["categories"].toArray()) {
        const QString dimension = category["name"].toString();
        // The name serves several purposes: a category called Region gets the top name All Region.
        define(state, addDimension(cube, dimension, DimensionType::Category, dimension, "All " + dimension),
               category.toObject());
    }
    reportSheets = stringsOf(definition["reportSheets"]);
    // The examination looks at the active sheet when deciding whether to refuse, so a report sheet
    // with labels has to be in front.
    m_application.activeWorkbook()->sheet(reportSheets.front())->activate();
}

RuleCollections ExampleReport::examine(RecordedTree& tree)
{
    RuleCollections rules;
    // An empty text means no refusal. The check runs first so that a refused report shows its
    // reason in the test output.
    EXPECT_EQ(examinationRefusal(state), QString());
    examineReport(state, reportSheets, tree, rules);
    return rules;
}

} // namespace quorlin
