#include "platform/sheet/XlsxReader.h"

#include "platform/sheet/xlsx/CommentsPart.h"
#include "platform/sheet/xlsx/ContentTypes.h"
#include "platform/sheet/xlsx/Refusal.h"
#include "platform/sheet/xlsx/Relationships.h"
#include "platform/sheet/xlsx/SharedStringsPart.h"
#include "platform/sheet/xlsx/StylesPart.h"
#include "platform/sheet/xlsx/ThemePart.h"
#include "platform/sheet/xlsx/WorkbookPart.h"
#include "platform/sheet/xlsx/WorksheetPart.h"
#include "platform/sheet/xlsx/ZipPackage.h"
#include "platform/system/Error.h"

#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <system_error>
#include <thread>

namespace quorlin {
namespace {

/// A workbook, a template or an add-in, with or without macros.
bool isWorkbookType(const std::string& type)
{
    for (const char* kind : {".sheet.main+xml", ".sheet.macroEnabled.main+xml", ".template.main+xml",
                             ".template.macroEnabled.main+xml", ".addin.macroEnabled.main+xml"}) {
        if (type.ends_with(kind))
            return true;
    }
    return false;
}

/// Turns down a package whose main part is another kind of document, saying which.
void checkWorkbookType(const std::string& type)
{
    if (type.empty() || isWorkbookType(type))
        return;
    if (type.find("wordprocessingml") != std::string::npos)
        refuse(QStringLiteral("is a text document, not a workbook"));
    if (type.find("presentationml") != std::string::npos)
        refuse(QStringLiteral("is a presentation, not a workbook"));
    if (type.find("sheet.binary") != std::string::npos) {
        refuse(
            QStringLiteral("is a workbook in the binary .xlsb format; open it in your spreadsheet program, "
                           "save it as an .xlsx workbook and try again"));
    }
    refuse(QStringLiteral("is a zip archive, but holds no workbook"));
}

/// The workbook part: where the package's relationships point, or, in a package without them, the part
/// that the content types call a workbook.
std::string findWorkbookPart(ZipPackage& package)
{
    const ContentTypes types = ContentTypes::read(package);
    std::string part;
    const Relationships links = Relationships::read(package, "");
    if (const Relationship* main = links.firstOfType("officeDocument")) {
        part = main->target;
    } else {
        for (const auto& [name, type] : types.overrides) {
            if (isWorkbookType(type))
                part = name;
        }
    }
    if (part.empty())
        refuse(QStringLiteral("is a zip archive, but holds no workbook"));
    checkWorkbookType(types.typeOf(part));
    if (!package.find(part))
        refuseAsDamaged(QStringLiteral("its workbook part %1 is missing").arg(QString::fromStdString(part)));
    return part;
}

/// Reads a workbook's worksheets, each with its comments, on as many threads as help: each thread takes
/// the next sheet not yet taken. The result is the one that reading them in order gives: the strings
/// that each sheet adds are appended in the sheets' order, and when several sheets fail, the first of
/// them is the one that the reader gives.
class SheetsReader {
public:
    /// `links` holds each sheet's link, nothing for a sheet that has none.
    SheetsReader(ZipPackage& package, WorkbookData& workbook, const std::vector<const Relationship*>& links)
        : m_package(package),
          m_workbook(workbook),
          m_links(links),
          m_summaries(links.size()),
          m_failures(links.size()),
          m_firstFailure(links.size())
    {
        m_context.sharedStringCount = workbook.strings.size();
        m_context.styleCount = workbook.styles.size();
        m_context.date1904 = workbook.date1904;
    }

    /// Throws the first sheet's Refusal or std::bad_alloc, if any sheet fails.
    void read()
    {
        takeSheets();
        const std::size_t threadCount = std::min<std::size_t>(
            {std::max(std::thread::hardware_concurrency(), 1U), maxThreads, m_worksheets.size()});
        {
            std::vector<std::jthread> threads;
            threads.reserve(threadCount);
            for (std::size_t i = 1; i < threadCount; ++i) {
                try {
                    threads.emplace_back([this] { work(nullptr); });
                } catch (const std::system_error&) {
                    break; // fewer threads then, down to this one alone
                }
            }
            work(&m_package);
        }
        for (const std::exception_ptr& failure : m_failures) {
            if (failure)
                std::rethrow_exception(failure);
        }
        mergeStrings();
    }

    bool formulasWithoutValues() const
    {
        return std::ranges::any_of(m_summaries, &WorksheetSummary::formulasWithoutValues);
    }

private:
    /// What one workbook may take of a large machine.
    static constexpr std::size_t maxThreads = 8;

    /// Marks the chart sheets, and fails each sheet without a link before any is read, so that its
    /// refusal ranks by its place like any other.
    void takeSheets()
    {
        for (std::size_t i = 0; i < m_links.size(); ++i) {
            if (!m_links[i]) {
                try {
                    refuseAsDamaged(QStringLiteral("its sheet “%1” has no part of its own")
                                        .arg(m_workbook.sheets[i].name));
                } catch (const Refusal&) {
                    fail(i, std::current_exception());
                }
            } else if (m_links[i]->type == "chartsheet") {
                m_workbook.sheets[i].kind = SheetKind::Chart;
            } else {
                m_worksheets.push_back(i);
            }
        }
    }

    /// Reads sheets until none is left, or until those left come after one that failed. `package` is
    /// the handle to read with; a thread of its own opens one at its first sheet.
    void work(ZipPackage* package)
    {
        std::unique_ptr<ZipPackage> own;
        std::size_t current = 0;
        const auto stop = [this, &current] { return m_firstFailure.load() < current; };
        if (package)
            package->stopWhen(stop);
        for (bool more = true; more;) {
            const std::size_t next = m_next.fetch_add(1);
            if (next >= m_worksheets.size())
                break;
            current = m_worksheets[next];
            if (stop())
                break;
            try {
                if (!package) {
                    own = m_package.reopen();
                    package = own.get();
                    package->stopWhen(stop);
                }
                readSheet(*package, current);
            } catch (const ParseStopped&) {
                more = false;
            } catch (...) {
                fail(current, std::current_exception());
            }
        }
        if (package)
            package->stopWhen({});
    }

    /// Reads into a sheet of the thread's own, so that threads that fill neighbouring sheets do not
    /// write to the same cache lines at each cell.
    void readSheet(ZipPackage& package, std::size_t index)
    {
        const Relationship& link = *m_links[index];
        SheetData sheet = std::move(m_workbook.sheets[index]);
        m_summaries[index] = readWorksheetPart(package, link.target, m_context, sheet);
        const Relationships links = Relationships::read(package, link.target);
        if (const Relationship* comments = links.firstOfType("comments"))
            readCommentsPart(package, comments->target, sheet);
        m_workbook.sheets[index] = std::move(sheet);
    }

    void fail(std::size_t index, std::exception_ptr failure)
    {
        m_failures[index] = std::move(failure);
        std::size_t first = m_firstFailure.load();
        while (index < first && !m_firstFailure.compare_exchange_weak(first, index)) {
        }
    }

    /// Appends each sheet's strings to the workbook's, an error value only where no sheet before has
    /// it, and points the sheet's cells at them.
    void mergeStrings()
    {
        std::vector<QString>& strings = m_workbook.strings;
        const std::size_t shared = m_context.sharedStringCount;
        std::map<std::string, std::uint32_t, std::less<>> errors;
        std::size_t added = 0;
        for (const WorksheetSummary& summary : m_summaries)
            added += summary.strings.size();
        strings.reserve(strings.size() + added);
        for (std::size_t index : m_worksheets) {
            WorksheetSummary& summary = m_summaries[index];
            if (summary.strings.empty())
                continue;
            std::vector<const std::string*> errorAt(summary.strings.size());
            for (const auto& [text, at] : summary.errorStrings)
                errorAt[at] = &text;
            std::vector<std::uint32_t> moved(summary.strings.size());
            for (std::size_t i = 0; i < summary.strings.size(); ++i) {
                if (errorAt[i]) {
                    const auto [found, added] =
                        errors.try_emplace(*errorAt[i], std::uint32_t(strings.size()));
                    moved[i] = found->second;
                    if (!added)
                        continue;
                } else {
                    moved[i] = std::uint32_t(strings.size());
                }
                strings.push_back(std::move(summary.strings[i]));
            }
            for (Cell& cell : m_workbook.sheets[index].cells) {
                if ((cell.type == CellType::Text || cell.type == CellType::Error) && cell.string >= shared)
                    cell.string = moved[cell.string - shared];
            }
        }
    }

    ZipPackage& m_package;
    WorkbookData& m_workbook;
    const std::vector<const Relationship*>& m_links;
    WorksheetContext m_context;
    /// The index into the workbook's sheets of each worksheet, in order.
    std::vector<std::size_t> m_worksheets;
    std::vector<WorksheetSummary> m_summaries;
    /// Each written only by the thread that reads its sheet, and read once all have ended.
    std::vector<std::exception_ptr> m_failures;
    std::atomic<std::size_t> m_next = 0;
    /// The index of the first sheet known to fail; the number of sheets while none has.
    std::atomic<std::size_t> m_firstFailure;
};

WorkbookData readPackage(ZipPackage& package)
{
    const std::string part = findWorkbookPart(package);
    WorkbookData workbook;
    const std::vector<std::string> sheetLinks = readWorkbookPart(package, part, workbook);
    const Relationships links = Relationships::read(package, part);

    std::vector<QRgb> themeColors;
    if (const Relationship* theme = links.firstOfType("theme"))
        themeColors = readThemeColors(package, theme->target);
    if (const Relationship* styles = links.firstOfType("styles"))
        readStylesPart(package, styles->target, themeColors, workbook);
    if (const Relationship* strings = links.firstOfType("sharedStrings"))
        readSharedStringsPart(package, strings->target, workbook.strings);

    std::vector<const Relationship*> sheetParts;
    sheetParts.reserve(sheetLinks.size());
    for (const std::string& id : sheetLinks)
        sheetParts.push_back(links.withId(id));
    SheetsReader sheets(package, workbook, sheetParts);
    sheets.read();
    if (sheets.formulasWithoutValues()) {
        workbook.warnings.push_back(QStringLiteral(
            "Some formulas in this file have no stored results: open it in a spreadsheet program "
            "and save it once, since this program does not recalculate."));
    }
    return workbook;
}

} // namespace

WorkbookData readWorkbookFile(const QString& path)
{
    const QString fileName = QFileInfo(path).fileName();
    try {
        ZipPackage package(path);
        return readPackage(package);
    } catch (const Refusal& refusal) {
        throw Error(QStringLiteral("Workbook"),
                    QStringLiteral("“%1” %2.").arg(fileName, refusal.predicate()));
    } catch (const std::bad_alloc&) {
        throw Error(QStringLiteral("Workbook"),
                    QStringLiteral("“%1” is too large to read in the memory available.").arg(fileName));
    }
}

} // namespace quorlin
