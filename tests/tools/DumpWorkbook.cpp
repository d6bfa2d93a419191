// dump-workbook FILE: prints what the reader saw in a workbook as JSON lines, one for each sheet followed
// by one for each of its cells that is not empty. A refused file gets one line on standard error and exit
// status 1; warnings go to standard error too.

#include "platform/sheet/CellText.h"
#include "platform/sheet/XlsxReader.h"
#include "platform/system/Error.h"

#include <QCoreApplication>
#include <QStringList>

#include <charconv>
#include <cstdio>
#include <string>

namespace quorlin {
namespace {

// Walks the UTF-8 bytes that toStdString gives, so a character such as é goes out unescaped as its
// two bytes C3 A9.
void appendJsonString(std::string& out, const QString& text)
{
    out += '"';
    for (const char c : text.toStdString()) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                // Backslash, u, four digits and the closing null take 7 of the 8 places.
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

/// The shortest text that reads back as the same number.
void appendJsonNumber(std::string& out, double number)
{
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    // to_chars writes no closing null, so result.ptr is the one mark of where the digits end.
    out.append(digits, result.ptr);
}

void appendValue(std::string& out, const WorkbookData& workbook, const Cell& cell)
{
    switch (cell.type) {
    case CellType::Empty:
        out += "null";
        return;
    case CellType::Number:
        appendJsonNumber(out, cell.number);
        return;
    case CellType::Boolean:
        out += cell.number != 0 ? "true" : "false";
        return;
    case CellType::Text:
    case CellType::Error:
        // Texts and error values both hold an index into the one string table that the workbook's
        // sheets share.
        appendJsonString(out, workbook.strings.at(cell.string));
        return;
    }
}

const char* kindName(SheetKind kind)
{
    // Whatever is not a chart is reported as a worksheet.
    return kind == SheetKind::Chart ? "chart" : "worksheet";
}

void dump(const WorkbookData& workbook)
{
    const CellText cellText(workbook);
    std::string line;
    for (const SheetData& sheet : workbook.sheets) {
        line = "{\"sheet\": ";
        appendJsonString(line, sheet.name);
        line += ", \"visible\": " + std::to_string(int(sheet.visibility)) + ", \"kind\": \"" +
                kindName(sheet.kind) + "\"}\n";
        std::fputs(line.c_str(), stdout);
        for (const Cell& cell : sheet.cells) {
            // An empty cell with a formula is still printed, with null as its value.
            if (cell.type == CellType::Empty && !cell.hasFormula())
                continue;
            line = "{\"sheet\": ";
            appendJsonString(line, sheet.name);
            line +=
                ", \"cell\": \"" + cellAddressText(cell.address(), false).toStdString() + "\", \"value\": ";
            appendValue(line, workbook, cell);
            if (cell.hasFormula()) {
                line += ", \"formula\": ";
                // cell.formula counts from 1, so 1 picks formulas[0]. The equals sign is not part
                // of the stored text and is added here.
                appendJsonString(line, u'=' + sheet.formulas.at(cell.formula - 1));
            }
            line += ", \"text\": ";
            appendJsonString(line, cellText.of(cell).text);
            line += "}\n";
            std::fputs(line.c_str(), stdout);
        }
    }
}

} // namespace
} // namespace quorlin

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // The program's own name is the first argument, so 2 means exactly one FILE.
    if (arguments.size() != 2) {
        std::fputs("usage: dump-workbook FILE\n", stderr);
        return 2;
    }
    try {
        // Reading ends before dump prints its first line, so a file refused here leaves standard
        // output empty. Warnings go out before the sheets.
        const quorlin::WorkbookData workbook = quorlin::readWorkbookFile(arguments[1]);
        for (const QString& warning : workbook.warnings)
            std::fprintf(stderr, "%s\n", warning.toUtf8().constData());
        quorlin::dump(workbook);
    } catch (const quorlin::Error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
