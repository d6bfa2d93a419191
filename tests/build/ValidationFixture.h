#pragma once

#include "LoadFixture.h"
#include "build/ValidationProgress.h"
#include "foundation/CubeFiles.h"
#include "foundation/SharedState.h"
#include "platform/cube/Cube.h"
#include "platform/olap/CubeBuilder.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/Workbook.h"
#include "support/CubeFixture.h"
#include "support/Printers.h"
#include "support/ScriptedPrompts.h"

#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quorlin {

/// A validation's progress as a test sees it.
struct RecordedProgress : ValidationProgress {
    int connects = 0;
    qint64 cells = -1;
    qint64 lastProcessed = -1;
    double lastPercent = -1;
    bool done = false;
    /// Called with the number of the cell about to be handled, from 1; true stops the run there.
    std::function<bool(int cell)> beforeCell = [](int) { return false; };
    mutable int cellsAsked = 0;
    /// What the user does while the run lets events run: once it connects, and whenever it shows progress.
    std::function<void()> eventsRun = [] {};

    void connecting() override
    {
        ++connects;
        eventsRun();
    }
    void started(qint64 count) override { cells = count; }
    bool stopRequested() const override { return beforeCell(++cellsAsked); }
    void progressed(qint64 processed, double percent) override
    {
        lastProcessed = processed;
        lastPercent = percent;
        eventsRun();
    }
    void finished() override { done = true; }
};

/// The cube "Sales" built in a temporary folder, and a report sheet "Report" of it in the active workbook:
///
///   Measures  Sales, Costs, Margin (= [Sales] - [Costs])
///   Periods   2025, 2026, R&D, RD, Q&A
///   Region    All Regions > North, South
///
///   Fact      North 2025: Sales 10, Costs 4      North 2026: Sales 20.46, Costs 9
///             South 2025: Sales 0.3              South R&D:  Sales 7
///
///   Report    A          B          C          D          E
///     1                  North                 South                 region labels
///     2                  2025       2026       2025       R&D        period labels (years are numbers)
///     3       Profit     3                                           (no such measure, nor one above)
///     4       Sales      10         20.5       0.1+0.2    7
///     5       Costs      4          8          "x"        5
///     6       Margin     6
///
/// B4 and D5 carry comments of the report's own. The report range is A1:E6.
class ValidationFixture : public testing::Test {
protected:
    ValidationFixture()
    {
        state.excelApp = &application;
        state.selectedApp = folder.filePath("host.qcw");
        state.theCube = std::make_unique<Cube>("Sales");
        Dimension& measures =
            addDimension(cube(), "Measures", DimensionType::Measures, "Measures", "Measures");
        for (const char* name : {"Sales", "Costs", "Margin"})
            addTop(measures, name);
        measures.setSheetRange({"Report", "$A$3:$A$6"});
        Dimension& periods = addDimension(cube(), "Periods", DimensionType::Time, "Periods", "Period");
        for (const char* name : {"2025", "2026", "R&D", "RD", "Q&A"})
            addTop(periods, name);
        periods.setSheetRange({"Report", "$B$2:$E$2"});
        Dimension& region = addDimension(cube(), "Region", DimensionType::Category, "Default", "All Region");
        region.hierarchy(1)->addLevel(std::make_unique<Level>("Region"));
        Member* all = addTop(region, "All Regions");
        for (const char* name : {"North", "South"})
            all->addChild(std::make_unique<Member>(name, name));
        region.setSheetRange({"Report", "$B$1:$D$1"});
        cube().setReportRange({"Report", "$A$1:$E$6"});

        auto margin = std::make_unique<CalculatedCell>(state.theCube.get());
        margin->setName("Margin");
        margin->setSolveOrder(1);
        Member* target = cube().memberByPath("[Measures].[Margin]");
        margin->setSubCubeMember(target->dimension(), target);
        margin->setFormula("[Sales] - [Costs]");
        cube().addCalculatedCell(std::move(margin));

        WorkbookData book;
        book.sheets.push_back(sheetNamed("Report"));
        SheetCells(book, book.sheets.back())
            .text("B1", "North")
            .text("D1", "South")
            .number("B2", 2025)
            .number("C2", 2026)
            .number("D2", 2025)
            .text("E2", "R&D")
            .text("A3", "Profit")
            .number("B3", 3)
            .text("A4", "Sales")
            .number("B4", 10)
            .number("C4", 20.5)
            .number("D4", 0.1 + 0.2)
            .number("E4", 7)
            .text("A5", "Costs")
            .number("B5", 4)
            .number("C5", 8)
            .text("D5", "x")
            .number("E5", 5)
            .text("A6", "Margin")
            .number("B6", 6);
        book.sheets.back().comments = {{{4, 2}, "Ann", "checked", false, 144},
                                       {{5, 4}, "Ann", "why x?", false, 144}};
        report = application.add(std::move(book))->sheet("Report");
        report->activate();

        build({{"North", "2025", "Sales", 10},
               {"North", "2025", "Costs", 4},
               {"North", "2026", "Sales", 20.46},
               {"North", "2026", "Costs", 9},
               {"South", "2025", "Sales", 0.3},
               {"South", "R&D", "Sales", 7}});
    }

    Cube& cube() { return *state.theCube; }
    QString cubeFile() const { return localCubeFile(state.selectedApp, "Sales"); }

    struct Figure {
        const char* region;
        const char* period;
        const char* measure;
        double value;
    };
    /// Builds the cube with these figures, as the wizard does: the fact table afresh, the figures, the
    /// local cube file.
    void build(std::initializer_list<Figure> figures)
    {
        CubeBuilder builder;
        builder.setCube(state.theCube.get());
        builder.setDatabaseFile(cubeDatabaseFile(state.selectedApp, "Sales"));
        builder.setCubeFile(cubeFile());
        ASSERT_TRUE(builder.build(CubeBuilder::kRemakeFactTable)) << builder.errorText().toStdString();
        {
            SQLite::Database database(builder.databaseFile().toStdString(), SQLite::OPEN_READWRITE);
            for (const Figure& figure : figures) {
                // One row for the members, as the load keeps it.
                SQLite::Statement insert(database,
                                         "INSERT INTO Fact (Region, Periods) SELECT ?1, ?2 WHERE NOT "
                                         "EXISTS (SELECT 1 FROM Fact WHERE Region = ?1 AND Periods = ?2)");
                insert.bind(1, figure.region);
                insert.bind(2, figure.period);
                insert.exec();
                SQLite::Statement update(database, "UPDATE Fact SET \"" + std::string(figure.measure) +
                                                       "\" = ?3 WHERE Region = ?1 AND Periods = ?2");
                update.bind(1, figure.region);
                update.bind(2, figure.period);
                update.bind(3, figure.value);
                update.exec();
            }
        }
        ASSERT_TRUE(builder.build(CubeBuilder::kWriteLocalCube)) << builder.errorText().toStdString();
    }

    QTemporaryDir folder;
    Application application;
    SharedState state;
    Worksheet* report = nullptr;
    ScriptedPrompts prompts;
    RecordedProgress progress;
};

} // namespace quorlin
