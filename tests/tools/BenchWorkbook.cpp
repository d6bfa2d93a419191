// bench-workbook SHEETS WORKBOOK.xlsx: writes a report of SHEETS sheets for timing the wizard, and beside it
// the replay case that plays it (the same name ending in ".json"). Each sheet is one business unit: the 100
// periods across row 1, the 200 measures down column A, and 20,000 figures, every fourth measure the sum of
// the three above it. The units are the sheet names. Exit status 1, with one line on standard error, when
// the files cannot be written; 2 for a wrong command line.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorlin {
namespace {

// A multiple of four, so that the last measure is a total and no group of three is left without
// one.
constexpr int kMeasures = 200;
constexpr int kPeriods = 100;
/// Row 1 holds the periods, column A the measures.
constexpr int kFirstRow = 2;
constexpr int kFirstColumn = 2;
// The usage text in main() repeats this limit as a literal, so the two must change together.
constexpr int kMaxSheets = 999;

// The first is the default namespace of the sheet, string and workbook parts. The second serves
// both as the namespace of the "r" prefix and as the stem of the relationship types.
const char* const kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* const kRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Column letters count from 1 and have no zero digit, hence the 1 taken off before both the
// remainder and the division. Column 101 gives 100 % 26 = 22, a W, then 100 / 26 = 3, a C: "CW". A
// column of 0 gives an empty name.
std::string columnName(int column)
{
    std::string name;
    for (; column > 0; column = (column - 1) / 26)
        name.insert(name.begin(), char('A' + (column - 1) % 26));
    return name;
}

std::string cellName(int row, int column)
{
    return columnName(column) + std::to_string(row);
}

// Pads with zeros up to `width` and never cuts: at width 2, 7 becomes "07" and 123 stays "123".
// Without the max, a longer number would turn a negative count into a huge unsigned one.
std::string numbered(const char* prefix, int number, int width)
{
    std::string digits = std::to_string(number);
    return prefix + std::string(std::size_t(std::max(0, width - int(digits.size()))), '0') + digits;
}

// Both the workbook and the replay case take their sheet names from here, which keeps them equal.
std::string sheetName(int sheet)
{
    return numbered("Unit ", sheet, 2);
}

/// The shared strings: the periods first, then the measures.
int periodString(int period)
{
    // Positions count from 0: the periods take 0 to 99 and the measures 100 to 299.
    // sharedStrings() must write its entries in this same order.
    return period - 1;
}

int measureString(int measure)
{
    return kPeriods + measure - 1;
}

/// Every fourth measure adds up the three above it.
bool isTotal(int measure)
{
    // Measures count from 1, so the first total is measure 4 in row 5 and its three summands are
    // rows 2 to 4. A total therefore never reaches up into the header row.
    return measure % 4 == 0;
}

/// A typed figure in cents, from 0.00 to 9,999.99, that differs from cell to cell and sheet to sheet.
long long typedCents(int sheet, int measure, int period)
{
    // The figure depends on nothing but its three numbers, so every run writes the same workbook.
    // The arithmetic is unsigned, where overflow would simply wrap. Sheet 1, measure 1 and period
    // 1 mix to 2654486237; the shift and exclusive or make that 2654785308, whose last six digits
    // are 785308 cents, or 7853.08.
    const unsigned long long mixed = (unsigned long long)(sheet)*2654435761ULL +
                                     (unsigned long long)(measure)*40503ULL +
                                     (unsigned long long)(period)*9973ULL;
    return (long long)((mixed ^ (mixed >> 13)) % 1000000ULL);
}

long long cents(int sheet, int measure, int period)
{
    if (!isTotal(measure))
        return typedCents(sheet, measure, period);
    // The three measures before a multiple of four are never totals themselves, so the recursion
    // goes one level deep. Adding whole cents keeps the stored total exact, at most 2,999,997.
    return cents(sheet, measure - 1, period) + cents(sheet, measure - 2, period) +
           cents(sheet, measure - 3, period);
}

std::string amount(long long cents)
{
    // Expects zero or more cents. The fraction needs its leading zero: 1205 must become "12.05",
    // not "12.5".
    std::string text = std::to_string(cents / 100) + '.';
    const long long fraction = cents % 100;
    if (fraction < 10)
        text += '0';
    return text + std::to_string(fraction);
}

std::string worksheet(int sheet)
{
    // The bottom right cell, CW201 with 200 measures and 100 periods.
    const std::string last = cellName(kFirstRow + kMeasures - 1, kFirstColumn + kPeriods - 1);
    std::string xml = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet "
                                  "xmlns=\"") +
                      kMain + "\"><dimension ref=\"A1:" + last + "\"/><sheetData><row r=\"1\">";
    for (int period = 1; period <= kPeriods; ++period)
        xml += "<c r=\"" + cellName(1, kFirstColumn + period - 1) + "\" t=\"s\"><v>" +
               std::to_string(periodString(period)) + "</v></c>";
    xml += "</row>";
    for (int measure = 1; measure <= kMeasures; ++measure) {
        const int row = kFirstRow + measure - 1;
        xml += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) + "\" t=\"s\"><v>" +
               std::to_string(measureString(measure)) + "</v></c>";
        for (int period = 1; period <= kPeriods; ++period) {
            const int column = kFirstColumn + period - 1;
            xml += "<c r=\"" + cellName(row, column) + "\">";
            // A total carries its formula and also its computed result, so a reader that does not
            // calculate still finds a figure. Measure 4 in column B gets SUM(B2:B4).
            if (isTotal(measure))
                xml += "<f>SUM(" + cellName(row - 3, column) + ':' + cellName(row - 1, column) + ")</f>";
            xml += "<v>" + amount(cents(sheet, measure, period)) + "</v></c>";
        }
        xml += "</row>";
    }
    return xml + "</sheetData></worksheet>";
}

std::string sharedStrings()
{
    const int count = kPeriods + kMeasures;
    std::string xml =
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<sst xmlns=\"") + kMain +
        "\" count=\"" + std::to_string(count) + "\" uniqueCount=\"" + std::to_string(count) + "\">";
    // The cells hold only positions in this list, so moving or dropping an entry would relabel
    // rows or columns on every sheet.
    for (int period = 1; period <= kPeriods; ++period)
        xml += "<si><t>" + numbered("P", period, 3) + "</t></si>";
    for (int measure = 1; measure <= kMeasures; ++measure)
        xml += "<si><t>" + numbered(isTotal(measure) ? "Total " : "Measure ", measure, 3) + "</t></si>";
    return xml + "</sst>";
}

std::string workbook(int sheets)
{
    std::string xml = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<workbook "
                                  "xmlns=\"") +
                      kMain + "\" xmlns:r=\"" + kRelationships + "\"><sheets>";
    // Sheet n refers to rId n, the id under which workbookRelationships() lists its worksheet
    // part.
    for (int sheet = 1; sheet <= sheets; ++sheet)
        xml += "<sheet name=\"" + sheetName(sheet) + "\" sheetId=\"" + std::to_string(sheet) +
               "\" r:id=\"rId" + std::to_string(sheet) + "\"/>";
    return xml + "</sheets></workbook>";
}

// `type` is only the last segment of the type's name; the slash before it is added here.
std::string relationship(const std::string& id, const std::string& type, const std::string& target)
{
    return "<Relationship Id=\"" + id + "\" Type=\"" + kRelationships + '/' + type + "\" Target=\"" + target +
           "\"/>";
}

std::string workbookRelationships(int sheets)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships "
                      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (int sheet = 1; sheet <= sheets; ++sheet)
        xml += relationship("rId" + std::to_string(sheet), "worksheet",
                            "worksheets/sheet" + std::to_string(sheet) + ".xml");
    // The strings take the first id after the sheets: rId4 in a workbook of three.
    xml += relationship("rId" + std::to_string(sheets + 1), "sharedStrings", "sharedStrings.xml");
    return xml + "</Relationships>";
}

// The entry point of the package. Its target is relative to the package root, while those of the
// workbook's own relationships are relative to xl/.
std::string packageRelationships()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships "
           "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
           relationship("rId1", "officeDocument", "xl/workbook.xml") + "</Relationships>";
}

std::string contentTypes(int sheets)
{
    const std::string sheetml = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Types "
                      "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                      "<Default Extension=\"rels\" "
                      "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                      "<Override PartName=\"/xl/workbook.xml\" ContentType=\"" +
                      sheetml + "sheet.main+xml\"/>";
    // Without its own override a sheet would fall under the default for "xml" and count as plain
    // XML. Part names here start with a slash, unlike the member names in the archive.
    for (int sheet = 1; sheet <= sheets; ++sheet)
        xml += "<Override PartName=\"/xl/worksheets/sheet" + std::to_string(sheet) + ".xml\" ContentType=\"" +
               sheetml + "worksheet+xml\"/>";
    return xml + "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"" + sheetml +
           "sharedStrings+xml\"/></Types>";
}

/// Writes the archive; libzip deflates the members when it is closed.
void writeArchive(const QString& path, int sheets)
{
    // libzip is handed pointers into these strings without copying them, so the list is filled
    // completely before the first source is made and must stay unchanged until zip_close(). The
    // whole workbook is thus in memory at once.
    std::vector<std::pair<std::string, std::string>> members{
        {"[Content_Types].xml", contentTypes(sheets)},
        {"_rels/.rels", packageRelationships()},
        {"xl/workbook.xml", workbook(sheets)},
        {"xl/_rels/workbook.xml.rels", workbookRelationships(sheets)},
        {"xl/sharedStrings.xml", sharedStrings()},
    };
    for (int sheet = 1; sheet <= sheets; ++sheet)
        members.emplace_back("xl/worksheets/sheet" + std::to_string(sheet) + ".xml", worksheet(sheet));

    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot create " + path.toStdString());
    for (const auto& [name, content] : members) {
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        // Once added, a source belongs to the archive; after a failure it is still ours to free.
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // The text belongs to the archive, so it is copied before the archive is discarded.
            const std::string reason = zip_strerror(archive);
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("cannot add " + name + ": " + reason);
        }
    }
    // A failed close leaves the archive open, so it has to be discarded as well.
    if (zip_close(archive) != 0) {
        const std::string reason = zip_strerror(archive);
        zip_discard(archive);
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + reason);
    }
}

/// Both checks on the first unit; the examination and the build on all. The cube's values are left out
/// of the replay's output: at a million cells they would be most of it.
QJsonObject replayCase(const QString& workbookFile, int sheets)
{
    // At least one sheet is required, as the first is picked out below for the checks. main() sees
    // to that.
    QJsonArray all;
    for (int sheet = 1; sheet <= sheets; ++sheet)
        all.append(QString::fromStdString(sheetName(sheet)));
    const QString lastMeasure = QString::fromStdString(cellName(kFirstRow + kMeasures - 1, 1));
    // The ranges come from the same constants as the worksheets: B1:CW1 for the periods and
    // A2:A201 for the measures.
    const QString periods =
        QString::fromStdString(cellName(1, kFirstColumn) + ':' + cellName(1, kFirstColumn + kPeriods - 1));
    return {
        {"workbook", workbookFile},
        {"cube", QStringLiteral("Bench %1").arg(sheets)},
        {"measures", QJsonObject{{"sheets", all}, {"range", "A2:" + lastMeasure}}},
        {"periods", QJsonObject{{"sheets", all}, {"range", periods}}},
        {"categories", QJsonArray{QJsonObject{{"name", "Unit"}, {"sheets", all}, {"sheetNames", true}}}},
        {"reportSheets", all},
        {"verifySheets", QJsonArray{all.first()}},
        {"steps", QJsonArray{"verifyData", "examine", "verifyCalculations", "build"}},
        {"values", false},
    };
}

void writeCase(const QString& workbookPath, int sheets)
{
    const QFileInfo workbook(workbookPath);
    // Only the last suffix is replaced, so "a.b.xlsx" gets "a.b.json". The case itself names the
    // workbook without its folder.
    QFile file(workbook.path() + '/' + workbook.completeBaseName() + ".json");
    const QByteArray text =
        QJsonDocument(replayCase(workbook.fileName(), sheets)).toJson(QJsonDocument::Indented);
    // A short write counts as a failure just like a file that cannot be opened.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
}

} // namespace
} // namespace quorlin

int main(int argc, char** argv)
{
    // atoi() gives 0 for text that is no number, so that case and a wrong argument count both fail
    // the range check below.
    const int sheets = argc == 3 ? std::atoi(argv[1]) : 0;
    const QString path = argc == 3 ? QFile::decodeName(argv[2]) : QString();
    if (sheets < 1 || sheets > quorlin::kMaxSheets || !path.endsWith(".xlsx")) {
        std::fputs("usage: bench-workbook SHEETS WORKBOOK.xlsx (1 to 999 sheets)\n", stderr);
        return 2;
    }
    try {
        // The workbook goes first: when it cannot be written, the exception skips the case.
        quorlin::writeArchive(path, sheets);
        quorlin::writeCase(path, sheets);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench-workbook: %s\n", error.what());
        return 1;
    }
}
