#include "build/ReportCells.h"

#include "platform/sheet/Application.h"
#include "platform/sheet/CellValue.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"

#include <QRegularExpression>

#include <cmath>

namespace quorlin {

namespace {

std::optional<double> numberInText(const QString& text)
{
    QString trimmed = text.trimmed();
    static const QRegularExpression grouped(QStringLiteral(R"(^[+-]?\d{1,3}(,\d{3})+(\.\d*)?$)"));
    if (grouped.match(trimmed).hasMatch())
        trimmed.remove(QLatin1Char(','));
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

} // namespace

std::optional<double> numericValue(const CellValue& value)
{
    switch (value.type) {
    case CellType::Number:
        return value.number;
    case CellType::Text:
        return numberInText(value.text);
    default:
        return std::nullopt;
    }
}

bool validateThisCell(const CellValue& value)
{
    return numericValue(value).has_value();
}

bool sheetExists(const Application* excelApp, const QString& sheetName)
{
    return reportSheet(excelApp, sheetName) != nullptr;
}

Worksheet* reportSheet(const Application* excelApp, const QString& sheetName)
{
    if (!excelApp || !excelApp->activeWorkbook())
        return nullptr;
    for (Worksheet* sheet : excelApp->activeWorkbook()->sheets())
        if (sheet->name() == sheetName)
            return sheet;
    return nullptr;
}

QString sheetNotFoundMessage(const QString& sheetName)
{
    return sheetName + " could not be found.  Please make sure the correct workbook is open and try again";
}

} // namespace quorlin
