#pragma once

#include "platform/cube/Cube.h"
#include "platform/sheet/CellAddress.h"
#include "platform/sheet/WorkbookData.h"
#include "support/SheetFixture.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace quorlin {

/// A label cell: a text, or a date shown as month and year ("Jan-26").
struct Label {
    QString at;
    QString text;
    std::optional<double> date = std::nullopt;
};

struct LabelSheet {
    QString name;
    std::vector<Label> labels;
};

/// A workbook of label sheets, the first one active.
inline WorkbookData labelWorkbook(const std::vector<LabelSheet>& sheets)
{
    WorkbookData data;
    data.numberFormats.push_back("mmm-yy");
    CellStyle monthAndYear;
    monthAndYear.numberFormat = 1;
    data.styles.push_back(monthAndYear);
    for (const LabelSheet& labelSheet : sheets) {
        SheetData sheet;
        sheet.name = labelSheet.name;
        for (const Label& label : labelSheet.labels) {
            const CellAddress address = *parseCellAddress(label.at);
            Cell cell;
            cell.row = std::uint32_t(address.row);
            cell.column = std::uint16_t(address.column);
            if (label.date) {
                cell.type = CellType::Number;
                cell.number = *label.date;
                cell.style = 1;
            } else {
                cell.type = CellType::Text;
                cell.string = std::uint32_t(data.strings.size());
                data.strings.push_back(label.text);
            }
            sheet.cells.push_back(cell);
        }
        sortByPosition(sheet.cells);
        data.sheets.push_back(std::move(sheet));
    }
    return data;
}

/// A cube as the wizard starts one: Measures (level "Measures", no members), Periods (time) and Region
/// (category) without levels, and Product holding the member "Widgets".
inline std::unique_ptr<Cube> captureCube()
{
    auto cube = std::make_unique<Cube>("Regional PL");
    auto add = [&](const QString& name, DimensionType type) {
        Dimension* dimension = cube->addDimension(std::make_unique<Dimension>(name, type));
        dimension->addHierarchy(std::make_unique<Hierarchy>(name));
        return dimension;
    };
    add("Measures", DimensionType::Measures)->hierarchy(1)->addLevel(std::make_unique<Level>("Measures"));
    add("Periods", DimensionType::Time);
    add("Region", DimensionType::Category);
    Dimension* product = add("Product", DimensionType::Category);
    product->hierarchy(1)->addLevel(std::make_unique<Level>("All Product"));
    product->hierarchy(1)->level(1)->addMember(std::make_unique<Member>("Widgets", "Widgets"));
    return cube;
}

/// The names and captions of the hierarchy's members, "name|caption", in member order.
inline QStringList membersOf(const Dimension& dimension)
{
    QStringList result;
    const Hierarchy* hierarchy = dimension.hierarchy(1);
    for (int i = 1; i <= hierarchy->memberCount(); ++i)
        result << hierarchy->member(i)->name() + "|" + hierarchy->member(i)->caption();
    return result;
}

} // namespace quorlin
