// Feeds bytes to the .xlsx reader as a workbook file, then shows every cell and splits every formula, as
// the workbook window does. An input that begins "PK" is the file itself. Any other input is a list of
// archive members, each a line "@@ name" followed by the member's bytes, which go into a valid archive:
// the fuzzer then works on the XML that the parts hold rather than on the archive's checksums.

#include "FuzzCheck.h"
#include "platform/sheet/CellText.h"
#include "platform/sheet/FormulaLexer.h"
#include "platform/sheet/XlsxReader.h"
#include "platform/system/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace quorlin;

/// A file of this process's own under the temporary folder, removed when the process ends normally.
class InputFile {
public:
    InputFile()
        : m_path(QDir(QDir::tempPath())
                     .filePath(
                         QStringLiteral("xlsx-reader-fuzz-%1.xlsx").arg(QCoreApplication::applicationPid())))
    {
    }
    ~InputFile() { QFile::remove(m_path); }
    const QString& path() const { return m_path; }

private:
    QString m_path;
};

std::vector<std::pair<std::string_view, std::string_view>> membersOf(std::string_view input)
{
    std::vector<std::pair<std::string_view, std::string_view>> members;
    constexpr std::string_view marker = "@@ ";
    std::size_t at = input.starts_with(marker) ? 0 : input.find("\n@@ ");
    while (at != std::string_view::npos) {
        const std::size_t nameStart = at + (input[at] == '\n' ? 1 : 0) + marker.size();
        const std::size_t nameEnd = std::min(input.find('\n', nameStart), input.size());
        const std::size_t next = input.find("\n@@ ", nameEnd);
        const std::size_t contentStart = std::min(nameEnd + 1, input.size());
        const std::size_t contentEnd = next == std::string_view::npos ? input.size() : next;
        members.emplace_back(input.substr(nameStart, nameEnd - nameStart),
                             input.substr(contentStart, contentEnd - contentStart));
        at = next;
    }
    return members;
}

/// Stores the members, uncompressed, in an archive at `path`; false when libzip takes none of them.
bool writeArchive(const QString& path, std::string_view input)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    bool added = false;
    for (const auto& [name, content] : membersOf(input)) {
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        const std::string member(name);
        const zip_int64_t index =
            source ? zip_file_add(archive, member.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            zip_source_free(source);
            continue;
        }
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
        added = true;
    }
    if (!added) {
        zip_discard(archive);
        return false;
    }
    return zip_close(archive) == 0;
}

bool writeFile(const QString& path, std::string_view input)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(input.data(), qint64(input.size())) == qint64(input.size());
}

/// What the reader promises of every workbook it returns.
void checkWorkbook(const WorkbookData& workbook)
{
    FUZZ_CHECK(!workbook.styles.empty() && !workbook.numberFormats.empty());
    for (const CellStyle& style : workbook.styles)
        FUZZ_CHECK(style.numberFormat < workbook.numberFormats.size());
    const CellText text(workbook);
    for (const SheetData& sheet : workbook.sheets) {
        for (std::size_t i = 0; i < sheet.cells.size(); ++i) {
            const Cell& cell = sheet.cells[i];
            FUZZ_CHECK(i == 0 || sheet.cells[i - 1].address() < cell.address());
            FUZZ_CHECK(cell.row >= 1 && int(cell.row) <= maxRows && cell.column >= 1 &&
                       int(cell.column) <= maxColumns);
            FUZZ_CHECK(cell.style < workbook.styles.size());
            FUZZ_CHECK(cell.formula <= sheet.formulas.size());
            if (cell.type == CellType::Text || cell.type == CellType::Error)
                FUZZ_CHECK(cell.string < workbook.strings.size());
            text.of(cell);
        }
        for (std::size_t i = 1; i < sheet.columns.size(); ++i)
            FUZZ_CHECK(sheet.columns[i - 1].last < sheet.columns[i].first);
        for (std::size_t i = 1; i < sheet.rows.size(); ++i)
            FUZZ_CHECK(sheet.rows[i - 1].row < sheet.rows[i].row);
        for (const QString& formula : sheet.formulas)
            lexFormula(formula);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const InputFile file;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const bool written =
        input.starts_with("PK") ? writeFile(file.path(), input) : writeArchive(file.path(), input);
    if (!written)
        return -1;
    try {
        checkWorkbook(readWorkbookFile(file.path()));
    } catch (const Error&) {
        // A refusal is the reader's answer to a file it cannot read.
    }
    return 0;
}
