#pragma once

#include "ExampleReport.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/Workbook.h"
#include "support/CubeFixture.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quorlin {

/// The cells of a sheet, typed figures, texts and formulas with their stored results, in any order.
class SheetBuilder {
public:
    SheetBuilder(WorkbookData& book, const QString& name) : m_book(book), m_index(book.sheets.size())
    {
        book.sheets.push_back(SheetData{});
        book.sheets.back().name = name;
    }

    SheetBuilder& number(const char* at, double value) { return put(at, CellType::Number, value, {}); }
    SheetBuilder& text(const char* at, const QString& text)
    {
        m_book.strings.push_back(text);
        Cell& cell = place(at);
        cell.type = CellType::Text;
        cell.string = std::uint32_t(m_book.strings.size() - 1);
        return *this;
    }
    /// A formula without its "=", and the number it gave.
    SheetBuilder& formula(const char* at, const QString& formula, double result)
    {
        return put(at, CellType::Number, result, formula);
    }

    /// Sorts the cells, as a sheet keeps them.
    void finish()
    {
        auto& cells = sheet().cells;
        std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
            return std::pair(a.row, a.column) < std::pair(b.row, b.column);
        });
    }

private:
    SheetData& sheet() { return m_book.sheets[m_index]; }
    Cell& place(const char* at)
    {
        const CellAddress address = *parseCellAddress(QString::fromLatin1(at));
        Cell cell;
        cell.row = std::uint32_t(address.row);
        cell.column = std::uint16_t(address.column);
        sheet().cells.push_back(cell);
        return sheet().cells.back();
    }
    SheetBuilder& put(const char* at, CellType type, double value, const QString& formula)
    {
        Cell& cell = place(at);
        cell.type = type;
        cell.number = value;
        if (!formula.isEmpty()) {
            sheet().formulas.push_back(formula);
            cell.formula = std::uint32_t(sheet().formulas.size());
        }
        return *this;
    }

    WorkbookData& m_book;
    std::size_t m_index;
};

/// A cube "Plan" and its report, which a test fills:
///
///   Measures  Sales, Costs, Margin, Rate, Total
///   Periods   Year > Q1, Q2     (labels in row 1, from column B)
///   Region    All > North, South (sheet names)
///
/// Each sheet North and South has the measures in A2:A6 and the periods in B1:D1 (Q1, Q2, Year), and
/// its report range is A1:D6. A sheet "Notes" outside the report holds what a test puts there.
class RuleFixture : public testing::Test {
protected:
    RuleFixture()
    {
        state.excelApp = &application;
        state.theCube = std::make_unique<Cube>("Plan");
        Dimension& measures =
            addDimension(cube(), "Measures", DimensionType::Measures, "Measures", "Measures");
        for (const char* name : {"Sales", "Costs", "Margin", "Rate", "Total"})
            addTop(measures, name);
        Dimension& periods = addDimension(cube(), "Periods", DimensionType::Time, "Periods", "Years");
        periods.hierarchy(1)->addLevel(std::make_unique<Level>("Quarters"));
        Member* year = addTop(periods, "Year");
        for (const char* name : {"Q1", "Q2"})
            year->addChild(std::make_unique<Member>(name, name));
        Dimension& region = addDimension(cube(), "Region", DimensionType::Category, "Region", "All Region");
        region.hierarchy(1)->addLevel(std::make_unique<Level>("Regions"));
        Member* all = addTop(region, "All");
        for (const char* name : {"North", "South"})
            all->addChild(std::make_unique<Member>(name, name));
        region.setUseSheetNames(true);
        for (const char* sheet : {"North", "South"}) {
            measures.setSheetRange({sheet, "$A$2:$A$6"});
            periods.setSheetRange({sheet, "$B$1:$D$1"});
            cube().setReportRange({sheet, "$A$1:$D$6"});
        }
    }

    Cube& cube() { return *state.theCube; }

    /// A report sheet with its labels in place.
    SheetBuilder reportSheet(const QString& name)
    {
        SheetBuilder sheet(book, name);
        sheet.text("B1", "Q1").text("C1", "Q2").text("D1", "Year");
        sheet.text("A2", "Sales")
            .text("A3", "Costs")
            .text("A4", "Margin")
            .text("A5", "Rate")
            .text("A6", "Total");
        return sheet;
    }

    /// Opens the workbook made so far, the first sheet active.
    void open() { application.add(std::move(book))->sheets().front()->activate(); }

    /// Examines the sheets, which must be of the workbook opened.
    RuleCollections examine(const QStringList& sheets)
    {
        RuleCollections rules;
        examineReport(state, sheets, tree, rules);
        return rules;
    }

    /// The calculated cells' descriptions, from solve order 1 on.
    QStringList descriptions() const
    {
        QStringList list;
        for (int index = state.theCube->calculatedCellCount(); index >= 1; --index)
            list << state.theCube->calculatedCell(index)->description();
        return list;
    }

    Application application;
    SharedState state;
    WorkbookData book;
    RecordedTree tree;
};

} // namespace quorlin
