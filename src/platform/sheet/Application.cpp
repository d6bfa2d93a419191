/*
 * Owns the open workbooks, tracks the active one and turns reference texts into ranges. Opening a
 * new file and adding a workbook both append to the list, announce the workbook and then activate
 * it; closing announces it, takes it off the list, passes activation on and defers the deletion. A
 * reference is cut at its commas, each part is split from its sheet name, and the rest is read as
 * an address or looked up as a defined name, whose formula is resolved in turn. Lookups without a
 * sheet of their own start from the active sheet and give a null range when there is none.
 */
#include "platform/sheet/Application.h"

#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "platform/sheet/XlsxReader.h"

#include <QFileInfo>

#include <algorithm>

namespace quorlin {
namespace {

/// A reference split at the "!" that follows its sheet name, the quotes of a quoted name taken off.
struct SheetReference {
    // Not set when the text names no sheet; resolve then uses its context sheet.
    std::optional<QString> sheet;
    QString address;
};

// Reads "'It''s'!B4" as sheet "It's" and address "B4". Gives nothing when a quoted name is not
// closed or no "!" follows its closing quote.
std::optional<SheetReference> splitSheet(QStringView text)
{
    if (text.startsWith(u'\'')) {
        QString sheet;
        qsizetype at = 1;
        for (; at < text.size(); ++at) {
            if (text[at] != u'\'') {
                sheet += text[at];
            } else if (at + 1 < text.size() && text[at + 1] == u'\'') {
                // A doubled quote stands for one quote within the name; the extra step keeps its
                // second half from ending the name.
                sheet += u'\'';
                ++at;
            } else {
                break;
            }
        }
        // Also catches a name without a closing quote, where the loop has run to the end of the
        // text.
        if (at + 1 >= text.size() || text[at + 1] != u'!')
            return std::nullopt;
        return SheetReference{sheet, text.mid(at + 2).toString()};
    }
    const qsizetype bang = text.lastIndexOf(u'!');
    if (bang < 0)
        return SheetReference{std::nullopt, text.toString()};
    return SheetReference{text.left(bang).toString(), text.mid(bang + 1).toString()};
}

/// The parts of a reference list at the commas outside quotes.
QStringList splitList(const QString& text)
{
    QStringList parts;
    QString part;
    bool quoted = false;
    for (const QChar c : text) {
        // A doubled quote toggles twice and so changes nothing: "'It''s, here'!A1" stays one part.
        // The quotes are kept in the part because splitSheet needs them.
        if (c == u'\'')
            quoted = !quoted;
        if (c == u',' && !quoted) {
            parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    // No comma follows the last part, so it is added here; an empty text yields one empty part.
    parts << part;
    return parts;
}

} // namespace

Application::Application() = default;

Application::~Application()
{
    // Sheets and ranges may still be looked at while the workbooks go.
    m_activeWorkbook = nullptr;
    m_workbooks.clear();
}

Workbook* Application::open(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    for (const auto& workbook : m_workbooks) {
        // The canonical path is empty for a file that does not exist and for a workbook without a
        // path. Without the first test, a missing file would match a workbook that the program
        // added.
        if (!canonical.isEmpty() && QFileInfo(workbook->path()).canonicalFilePath() == canonical) {
            workbook->activate();
            return workbook.get();
        }
    }
    // Reading comes before any change to the list, so a failure leaves the open workbooks and the
    // active one untouched.
    WorkbookData data = readWorkbookFile(path);
    m_workbooks.push_back(
        std::make_unique<Workbook>(this, std::move(data), path, QFileInfo(path).fileName()));
    Workbook* workbook = m_workbooks.back().get();
    emit workbookOpened(workbook);
    setActiveWorkbook(workbook);
    return workbook;
}

Workbook* Application::add(WorkbookData data, const QString& name)
{
    // Data without sheets gets a blank one, so that the new workbook has a sheet to show.
    if (data.sheets.empty()) {
        data.sheets.emplace_back();
        data.sheets.back().name = QStringLiteral("Sheet1");
    }
    m_workbooks.push_back(std::make_unique<Workbook>(this, std::move(data), QString(),
                                                     name.isEmpty() ? newWorkbookName() : name));
    Workbook* workbook = m_workbooks.back().get();
    emit workbookOpened(workbook);
    setActiveWorkbook(workbook);
    return workbook;
}

QString Application::newWorkbookName()
{
    // Counts up before use, so the first name is "Book1". Closing a workbook does not give its
    // number back.
    return QStringLiteral("Book%1").arg(++m_newWorkbooks);
}

Worksheet* Application::activeSheet() const
{
    return m_activeWorkbook ? m_activeWorkbook->activeSheet() : nullptr;
}

Range Application::selection() const
{
    Worksheet* sheet = activeSheet();
    return sheet ? sheet->selection() : Range();
}

Range Application::activeCell() const
{
    Worksheet* sheet = activeSheet();
    return sheet ? Range(sheet, CellRect::of(sheet->activeCell())) : Range();
}

Range Application::range(const QString& reference) const
{
    return resolve(reference, activeSheet());
}

Range Application::cells(int row, int column) const
{
    Worksheet* sheet = activeSheet();
    if (!sheet || !CellAddress{row, column}.isValid())
        return {};
    return sheet->cells(row, column);
}

// Every part must resolve, and all on one sheet, or the whole result is null: "A1,North!B2" fails
// when the context is another sheet.
Range Application::resolve(const QString& reference, Worksheet* context) const
{
    if (!context)
        return {};
    Workbook* workbook = context->workbook();
    Range result;
    for (const QString& part : splitList(reference.trimmed())) {
        const auto split = splitSheet(QStringView(part).trimmed());
        if (!split)
            return {};
        Worksheet* sheet = split->sheet ? workbook->sheet(*split->sheet) : context;
        if (!sheet)
            return {};
        Range piece;
        // An address wins over a defined name of the same spelling, since names are searched only
        // when this fails.
        if (const auto rect = parseRectAddress(split->address)) {
            piece = Range(sheet, *rect);
        } else {
            // A defined name: the sheet's own first, then the workbook's.
            const auto& names = workbook->data().names;
            const auto sheets = workbook->sheets();
            const int sheetIndex = int(std::find(sheets.begin(), sheets.end(), sheet) - sheets.begin());
            const DefinedName* found = nullptr;
            // The loop does not stop at the first match: a name of the sheet replaces a workbook
            // name (sheet -1) found earlier, while a workbook name never replaces an earlier
            // match.
            for (const DefinedName& name : names) {
                if (name.name.compare(split->address, Qt::CaseInsensitive) != 0)
                    continue;
                if (name.sheet == sheetIndex)
                    found = &name;
                else if (name.sheet == -1 && !found)
                    found = &name;
            }
            // A name never refers to itself, so this ends; a name of names is resolved one level at a time.
            if (!found || found->formula.compare(split->address, Qt::CaseInsensitive) == 0)
                return {};
            piece = resolve(found->formula, sheet);
        }
        // The result is null only before the first part has joined it, so that part sets the sheet
        // that later ones must share.
        if (piece.isNull() || (!result.isNull() && piece.worksheet() != result.worksheet()))
            return {};
        result = unite(result, piece);
    }
    return result;
}

void Application::setScreenUpdating(bool on)
{
    if (m_screenUpdating == on)
        return;
    m_screenUpdating = on;
    emit screenUpdatingChanged(on);
}

void Application::setCursor(Cursor cursor)
{
    if (m_cursor == cursor)
        return;
    m_cursor = cursor;
    emit cursorChanged(cursor);
}

void Application::setActiveWorkbook(Workbook* workbook)
{
    // A closed workbook lingers until it is deleted, and would leave the active one dangling.
    if (m_activeWorkbook == workbook || (workbook && !workbook->isOpen()))
        return;
    m_activeWorkbook = workbook;
    // Also raised with null when the workbook passed is null and one was active before.
    emit activeSheetChanged(activeSheet());
}

void Application::closeWorkbook(Workbook* workbook)
{
    const auto found = std::find_if(m_workbooks.begin(), m_workbooks.end(),
                                    [&](const auto& open) { return open.get() == workbook; });
    // A workbook that is already off the list is left alone, so a second close does nothing.
    if (found == m_workbooks.end())
        return;
    // Cleared before the signal, so that setActiveWorkbook refuses this workbook even if a slot
    // tries to activate it.
    workbook->m_open = false;
    emit workbookClosing(workbook);
    // Ownership moves out before the erase, which would otherwise delete the workbook at once.
    std::unique_ptr<Workbook> closing = std::move(*found);
    m_workbooks.erase(found);
    if (m_activeWorkbook == workbook) {
        m_activeWorkbook = nullptr;
        // The last workbook in the list takes over, which is the one most recently opened or
        // added.
        setActiveWorkbook(m_workbooks.empty() ? nullptr : m_workbooks.back().get());
        // With none left, setActiveWorkbook(nullptr) sees no change from the null set above and
        // stays silent, so the signal is raised here.
        if (!m_activeWorkbook)
            emit activeSheetChanged(nullptr);
    }
    // Whoever closed it may be inside one of its signals; it goes once control returns to the event loop.
    closing->setParent(this);
    // release() keeps the unique_ptr from deleting it as well. The parent set above deletes it if
    // the application goes before the event loop gets to it.
    closing.release()->deleteLater();
}

} // namespace quorlin
