/*
 * Plays a case through the real wizard with simulated clicks, typing and drags, and reads the
 * outcome from its controls and from the cube. open comes first because it creates the control
 * that the rest works on; define then fills the pages, and the steps after it go to the page they
 * need by themselves. After an input, settle lets the wizard react and collects crash reports, and
 * the helpers then check that the input took effect. What does not go as the case demands ends in
 * fail, which throws. The driver shares m_state with the wizard and finds the wizard's messages in
 * m_prompts, where it also leaves answers for it.
 */
#include "ReplayDriver.h"

#include "ReplayValues.h"
#include "build/FrmDataVerification.h"
#include "dialogs/FrmWorksheets.h"
#include "dialogs/MemberRangeDialog.h"
#include "foundation/FrmErrorHand.h"
#include "foundation/SettingsStore.h"
#include "platform/controls/HVDimEditCtrl.h"
#include "platform/controls/MemberTreeView.h"
#include "platform/cube/CalculatedCell.h"
#include "platform/cube/Cube.h"
#include "platform/cube/Hierarchy.h"
#include "platform/cube/Member.h"
#include "platform/sheet/Workbook.h"
#include "platform/system/Error.h"
#include "rules/CalcCellGeneration.h"
#include "rules/FrmCalcValidation.h"
#include "rules/RuleExamination.h"
#include "wizard/HVVantricCtrl.h"
#include "wizard/MemberCapture.h"
#include "wizard/pages/DataPage.h"
#include "wizard/pages/ReportRangePanel.h"
#include "wizard/pages/RulesPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace quorlin {
namespace {

const QString source = QStringLiteral("replay");

// Searches all levels below `root`, but not `root` itself. A control of that name with another
// type counts as missing, and callers get a reference they need not test.
template <typename Widget>
Widget& child(const QObject& root, const QString& name)
{
    Widget* found = root.findChild<Widget*>(name);
    if (!found)
        throw Error(source, QStringLiteral("There is no control named %1.").arg(name));
    return *found;
}

// Compares only where the crash arose and its description; differences in other details do not
// make it a new crash.
bool sameCrash(const ErrorDetails& a, const ErrorDetails& b)
{
    return a.errModName == b.errModName && a.errProcName == b.errProcName &&
           a.OQErrDescription == b.OQErrDescription;
}

/// The member that the report's label names: by name, else by its caption as the label was captured.
Member* memberLabelled(const Dimension& dimension, const QString& label)
{
    const QString text = label.trimmed();
    if (Member* member = dimension.memberByName(text))
        return member;
    // Hierarchies and members count from 1. A dimension without a hierarchy skips the loop, and of
    // several members with the same caption the first wins.
    const Hierarchy* members = dimension.hierarchy(1);
    for (int index = 1; members && index <= members->memberCount(); ++index)
        if (members->member(index)->caption().trimmed() == text)
            return members->member(index);
    return nullptr;
}

/// Drags the data over `at` and drops it there, as the view receives a drag; true when it took the drop.
bool dragAndDrop(QWidget& viewport, QMimeData& data, QPoint at)
{
    // sendEvent delivers at once, so whether the view accepted can be read right after each call.
    // The answer to the move decides whether a drop follows.
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, {});
    enter.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(&viewport, &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, {});
    move.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(&viewport, &move);
    if (!move.isAccepted()) {
        // A refused drag still has to end, or the view would stay in its dragging state.
        QDragLeaveEvent leave;
        QApplication::sendEvent(&viewport, &leave);
        return false;
    }
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, {});
    drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(&viewport, &drop);
    return drop.isAccepted();
}

} // namespace

ReplayDriver::ReplayDriver(const ReplayCase& replayCase, const QString& folder)
    : m_case(replayCase), m_folder(QDir(folder).absolutePath())
{
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(m_folder))
        fail(QStringLiteral("The folder %1 cannot be made.").arg(m_folder));
    // Has to come before the writes below, so that they land in this folder's settings.ini.
    setUserSettingsPath(QDir(m_folder).filePath("settings.ini"));
    // The crash report's files, the cube files and the settings all stay in the folder.
    for (const char* name : {"ApplicationDir", "Installed"})
        if (fWriteValue(userRoot, defaultsKey, name, "S", m_folder + '/') != SettingsResult::ok)
            fail(QStringLiteral("The settings cannot be written in %1.").arg(m_folder));
}

ReplayDriver::~ReplayDriver()
{
    // The control was given m_state, m_errors and m_prompts, so it has to go while they still
    // exist. Deleting it also takes it off its parent window, which then does not delete it again.
    m_control.reset();
    // Objects left to deleteLater are removed here too, before the driver's members go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setUserSettingsPath(QString());
}

void ReplayDriver::open()
{
    // select and values use this workbook later, so neither works before open.
    m_report = m_spreadsheet.open(m_case.workbook);
    m_control = std::make_unique<HVVantricCtrl>(m_state, m_errors, m_prompts, &m_window);
    // Connected before begin, so that no result is missed.
    QObject::connect(m_control.get(), &HVVantricCtrl::wizardResult,
                     [this](bool result) { m_result = result; });
    auto* layout = new QVBoxLayout(&m_window);
    layout->addWidget(m_control.get());
    // Tall enough for the member editors to show a report's labels without much scrolling.
    m_window.resize(1100, 900);
    // click and type refuse controls that are not visible, so the window must be shown even
    // offscreen.
    m_window.show();
    m_control->setSelectedApp(QDir(m_folder).filePath("Pellowyn.oqs"));
    m_control->setExcelApp(&m_spreadsheet);
    m_control->begin();
    settle();
}

// Follows the wizard's pages in their order. On the member pages the capture comes before the
// dragging, since members can be dragged only once they exist.
void ReplayDriver::define()
{
    goTo(1);
    click(child<QRadioButton>(page(1), "radBlankModel"));
    goTo(2);
    click(child<QRadioButton>(page(2), "OptionExcel"));

    goTo(3);
    capture(child<QPushButton>(page(3), "butGetMeasures"), m_case.measures, "the measures");
    dragOntoParents(child<HVDimEditCtrl>(page(3), "HVDimEditMeasures"), m_case.measures, "the measures");
    goTo(4);
    capture(child<QPushButton>(page(4), "butGetTime"), m_case.periods, "the periods");
    dragOntoParents(child<HVDimEditCtrl>(page(4), "HVDimEditTime"), m_case.periods, "the periods");
    goTo(5);
    for (const CategoryCase& category : m_case.categories)
        defineCategory(category);

    goTo(6);
    // The range is typed after the click on the sheet because it belongs to the sheet picked at
    // that moment. Without a range in the case, the box keeps what the wizard put there.
    for (const QString& sheet : m_case.reportSheets) {
        pickDataSheet(sheet);
        if (m_case.reportRange)
            type(child<QLineEdit>(page(6), "edtDataRange"), *m_case.reportRange);
    }
}

// Loads the data of each sheet to verify and notes the error counts and the symbol shown beside
// the sheet. A sheet listed twice is loaded twice, but the second result replaces the first under
// the same key.
QJsonObject ReplayDriver::verifyData()
{
    goTo(6);
    QJsonObject found;
    const ReportRangePanel& panel = *m_control->dataPage().panel;
    for (const QString& sheet : m_case.verifySheets) {
        pickDataSheet(sheet);
        if (m_case.reportRange)
            type(child<QLineEdit>(page(6), "edtDataRange"), *m_case.reportRange);
        click(child<QPushButton>(page(6), "butLoadData"));
        // Read before the next click, as it is the result of the latest validation only.
        const ValidationResult& result = m_control->lastValidation();
        found.insert(sheet, QJsonObject{{"badErrors", result.badErrors},
                                        {"goodErrors", result.goodErrors},
                                        {"symbol", int(panel.symbolAt(panel.rowOf(sheet)))}});
        // The dialog need not appear. When it does, it is closed before the next sheet is picked.
        if (FrmDataVerification* dialog = m_control->dataVerificationDialog())
            click(child<QPushButton>(*dialog, "butCloseForm"));
    }
    return found;
}

QJsonObject ReplayDriver::examine()
{
    goTo(7);
    // Tabs count from 0, unlike the wizard's pages, so this is the second tab.
    showTab(1);
    QWidget& rules = page(7);
    chooseEntries(child<QListWidget>(rules, "lstCalcSheets"), m_case.reportSheets, "The rules page");
    click(child<QPushButton>(rules, "butExamine"));
    // click throws when this button is hidden or disabled, so the examination has to be over by
    // the time the click before it returns.
    click(child<QPushButton>(rules, "butCloseProgress"));
    QJsonArray found;
    for (const RuleListEntry& rule : ruleListEntries(*m_state.theCube)) {
        // A rule may have no calculated cell of its name in the cube; its formula is then given as
        // an empty text.
        const CalculatedCell* cell = m_state.theCube->calculatedCellByName(rule.cellName);
        found.append(QJsonObject{{"name", rule.cellName},
                                 {"formula", cell ? cell->formula() : QString()},
                                 {"enabled", rule.enabled}});
    }
    // "found" counts what the examination came upon, while "rules" lists the entries for the cube,
    // so the two numbers need not agree.
    return {{"found", qint64(m_control->rulesPage().examinedRules().foundRules.size())}, {"rules", found}};
}

// Works as verifyData does, but on the rules page's fourth tab and with its own sheet list and
// dialog.
QJsonObject ReplayDriver::verifyCalculations()
{
    goTo(7);
    showTab(3);
    QJsonObject found;
    const ReportRangePanel& panel = *m_control->rulesPage().verification;
    for (const QString& sheet : m_case.verifySheets) {
        pickSheet(*panel.sheetList, sheet, "The Verification tab");
        if (m_case.reportRange)
            type(child<QLineEdit>(page(7), "edtCalcRepRange"), *m_case.reportRange);
        click(child<QPushButton>(page(7), "butVerifyCalcs"));
        const ValidationResult& result = m_control->lastValidation();
        found.insert(sheet, QJsonObject{{"badErrors", result.badErrors},
                                        {"goodErrors", result.goodErrors},
                                        {"symbol", int(panel.symbolAt(panel.rowOf(sheet)))}});
        if (FrmCalcValidation* dialog = m_control->calcValidationDialog())
            click(child<QPushButton>(*dialog, "butClose"));
    }
    return found;
}

// Tries the build, and if the case allows it, switches off the calculation that a refusal names
// and tries again. If the first refusal names "Margin", that rule is unticked; if the second names
// "Margin" again, the loop ends with built false and "Margin" as the only entry in switchedOff.
QJsonObject ReplayDriver::build()
{
    // Each calculation can be named once; a build that names none, or one already off, ends the tries.
    QJsonArray switchedOff;
    bool built = buildOnce();
    while (!built && m_case.switchOffRefused) {
        const QString calculation = m_prompts.calculationAtFault();
        // The list is asked before switchOff, which would otherwise go to the rules page for a
        // calculation already dealt with.
        if (calculation.isEmpty() || switchedOff.contains(calculation) || !switchOff(calculation))
            break;
        switchedOff.append(calculation);
        built = buildOnce();
    }
    QJsonObject result{{"built", built}};
    // The key is left out, rather than empty, when the case did not ask for switching off.
    if (m_case.switchOffRefused)
        result.insert("switchedOff", switchedOff);
    return result;
}

// Fills the save page anew at each try, since switchOff leaves for the rules page in between.
// Entries and boxes that already stand right are not clicked again.
bool ReplayDriver::buildOnce()
{
    goTo(8);
    QWidget& save = page(8);
    type(child<QLineEdit>(save, "edtModelName"), m_case.cube);
    chooseEntries(child<QListWidget>(save, "lstSheets"), m_case.reportSheets, "The save page");
    setChecked(child<QCheckBox>(save, "chkLoadConstants"), m_case.ignoreFormulas);
    // A count and not an iterator, because messages added during the click could make an iterator
    // invalid.
    const std::size_t before = m_prompts.messages.size();
    click(child<QPushButton>(*m_control, "butFinish"));
    const bool reported =
        std::any_of(m_prompts.messages.begin() + qsizetype(before), m_prompts.messages.end(),
                    [](const Message& message) { return message.title == "Cube Built"; });
    // m_result is not cleared before the click and could stem from earlier, so a "Cube Built"
    // message newer than `before` is needed as well.
    return m_result == true && reported;
}

// True only when this call cleared the check mark; false when the calculation is not listed or was
// off already, which ends the tries in build.
bool ReplayDriver::switchOff(const QString& calculation)
{
    goTo(7);
    showTab(1);
    const RulesPage& rules = m_control->rulesPage();
    for (int row = 0; row < rules.lstCalcCellNames->count(); ++row) {
        if (rules.lstCalcCellNames->item(row)->text() != calculation)
            continue;
        // The two lists run side by side: the name in one row belongs to the rule in the same row.
        QListWidgetItem* entry = rules.lstRules->item(row);
        if (entry->checkState() != Qt::Checked)
            return false;
        // The rectangle is measured in the viewport, so the entry must be scrolled into view
        // before it is taken. In a row 20 high that starts at 0, the click lands at x = 10.
        rules.lstRules->scrollToItem(entry);
        const QRect box = rules.lstRules->visualItemRect(entry);
        // The check box sits at the left of the entry.
        QTest::mouseClick(rules.lstRules->viewport(), Qt::LeftButton, {},
                          QPoint(box.left() + box.height() / 2, box.center().y()));
        settle();
        if (entry->checkState() == Qt::Checked)
            fail(QStringLiteral("The rule list does not take a click on the check mark of %1.")
                     .arg(calculation));
        return true;
    }
    return false;
}

// Sends no input, so it can run after any of the steps and leaves the wizard on its page.
QJsonObject ReplayDriver::values()
{
    return readBackValues(m_state, *m_report, m_case.reportSheets);
}

// A simulated click on a hidden or disabled button would have no effect, and the replay would go
// on from a wrong state; hence the two checks first.
void ReplayDriver::click(QAbstractButton& button)
{
    if (!button.isVisible())
        fail(QStringLiteral("%1 is not shown.").arg(button.objectName()));
    if (!button.isEnabled())
        fail(QStringLiteral("%1 is disabled.").arg(button.objectName()));
    // Near the left edge: a check box or option button takes clicks on its box and caption only.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(4, button.height() / 2));
    settle();
}

// A click toggles, so a box that already stands right must be left alone. The second check catches
// one that does not follow, such as an option button, which a click cannot clear.
void ReplayDriver::setChecked(QAbstractButton& box, bool checked)
{
    if (box.isChecked() == checked)
        return;
    click(box);
    if (box.isChecked() != checked)
        fail(QStringLiteral("%1 cannot be %2.").arg(box.objectName(), checked ? "ticked" : "cleared"));
}

void ReplayDriver::type(QLineEdit& box, const QString& text)
{
    if (!box.isVisible() || !box.isEnabled() || box.isReadOnly())
        fail(QStringLiteral("%1 takes no typing.").arg(box.objectName()));
    box.setFocus();
    // The typed text replaces the old one because all of it is selected. For an empty text there
    // is no key to type, so Delete removes the selection.
    box.selectAll();
    if (text.isEmpty())
        QTest::keyClick(&box, Qt::Key_Delete);
    else
        QTest::keyClicks(&box, text);
    settle();
    // Catches a box that drops or changes characters while they are typed.
    if (box.text() != text)
        fail(QStringLiteral("%1 holds \"%2\" after typing \"%3\".").arg(box.objectName(), box.text(), text));
}

void ReplayDriver::chooseEntries(QListWidget& list, const QStringList& texts, const QString& what)
{
    // All texts are looked up before the first click, so a missing one leaves the selection
    // untouched.
    for (const QString& text : texts)
        if (list.findItems(text, Qt::MatchExactly).isEmpty())
            fail(QStringLiteral("%1 does not list \"%2\".").arg(what, text));
    // Each click toggles an entry of these lists.
    for (int row = 0; row < list.count(); ++row) {
        QListWidgetItem* item = list.item(row);
        // Clicks only where the state differs. With A and B selected and B and C wanted, A is
        // clicked off, B is skipped and C is clicked on.
        if (item->isSelected() == texts.contains(item->text()))
            continue;
        list.scrollToItem(item);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
        settle();
        if (item->isSelected() != texts.contains(item->text()))
            fail(QStringLiteral("%1 does not take a click on \"%2\".").arg(what, item->text()));
    }
}

// Has to follow every simulated input, since what comes next reads the state that the events leave
// behind.
void ReplayDriver::settle()
{
    QCoreApplication::processEvents();
    // With no main event loop running, processEvents alone would leave objects given to
    // deleteLater alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The crash dialog may stay open over many calls, so its report is kept only if it differs
    // from the last one kept. The same crash twice in a row therefore counts once, but counts
    // again after a different one.
    if (const FrmErrorHand* dialog = m_errors.crashDialog())
        if (m_crashes.empty() || !sameCrash(m_crashes.back(), dialog->details()))
            m_crashes.push_back(dialog->details());
}

// Starts with a space so that it can be joined to a finished sentence, and is empty when there was
// no message.
QString ReplayDriver::lastMessage() const
{
    const QString text = m_prompts.lastText();
    return text.isEmpty() ? QString() : QStringLiteral(" The last message: ") + text;
}

void ReplayDriver::fail(const QString& what) const
{
    // The latest crash is often why a control did not react, so its description goes into the
    // complaint.
    QString text = what;
    if (!m_crashes.empty())
        text += QStringLiteral(" The last crash report: %1").arg(m_crashes.back().OQErrDescription);
    throw Error(source, text);
}

// Page numbers start at 1: page 3 is the frame fraStep3.
QWidget& ReplayDriver::page(int number) const
{
    return child<QWidget>(*m_control, QStringLiteral("fraStep%1").arg(number));
}

// Moves with Back and Next only, as a user would, so a page that refuses to be left stops the
// replay with the wizard's own message.
void ReplayDriver::goTo(int number)
{
    while (m_control->currentStep() > number) {
        const int from = m_control->currentStep();
        click(child<QPushButton>(*m_control, "butBack"));
        // Without this check a page that holds on would keep the loop clicking for ever.
        if (m_control->currentStep() == from)
            fail(QStringLiteral("Back stays on page %1.").arg(from) + lastMessage());
    }
    while (m_control->currentStep() < number) {
        const int from = m_control->currentStep();
        click(child<QPushButton>(*m_control, "butNext"));
        if (m_control->currentStep() == from)
            fail(QStringLiteral("Next stays on page %1.").arg(from) + lastMessage());
    }
    // Next may skip a page. If 5 is wanted and Next leads from 4 to 6, the loop ends and this
    // throws.
    if (m_control->currentStep() != number)
        fail(QStringLiteral("The wizard is on page %1, past page %2.")
                 .arg(m_control->currentStep())
                 .arg(number));
}

// Looks for the tabs on the current page only, so goTo has to come first. `index` counts from 0.
void ReplayDriver::showTab(int index)
{
    auto& tabs = child<QTabWidget>(page(m_control->currentStep()), "SSTab1");
    QTabBar& bar = *tabs.tabBar();
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(index).center());
    settle();
    if (tabs.currentIndex() != index)
        fail(QStringLiteral("The tab %1 does not take a click.").arg(bar.tabText(index)));
}

// Plays one capture: opens the worksheet picker, chooses the sheets and confirms, then selects the
// labels in the member range dialog. `what` only names the dimension in complaints.
void ReplayDriver::capture(QAbstractButton& selectButton, const MemberCaptureCase& capture,
                           const QString& what)
{
    click(selectButton);
    FrmWorksheets& picker = shownPicker(what);
    chooseEntries(*picker.lstSheets, capture.sheets, "The worksheet picker");
    setChecked(*picker.chkSheetName, capture.sheetNames);
    click(*picker.butWSOk);
    // When the sheet names are the members there are no labels to select; the picker must be gone
    // and no range dialog is expected.
    if (capture.sheetNames) {
        if (m_control->memberCapture().picker())
            fail(QStringLiteral("The worksheet picker stays open for %1.").arg(what) + lastMessage());
        return;
    }
    QDialog& dialog = shownRangeDialog(what);
    // The selections are made in the workbook while the dialog stays open, and butNewList then
    // takes them over. The dialog closing is the sign that it did.
    for (const auto& [sheet, address] : capture.ranges)
        select(sheet, address);
    click(child<QPushButton>(dialog, "butNewList"));
    if (dialog.isVisible())
        fail(QStringLiteral("The member range dialog stays open for %1.").arg(what) + lastMessage());
}

FrmWorksheets& ReplayDriver::shownPicker(const QString& what) const
{
    // The picker may exist but be hidden after earlier use, so both are tested.
    FrmWorksheets* picker = m_control->memberCapture().picker();
    if (!picker || !picker->isVisible())
        fail(QStringLiteral("The worksheet picker does not open for %1.").arg(what) + lastMessage());
    return *picker;
}

QDialog& ReplayDriver::shownRangeDialog(const QString& what) const
{
    // Which of the kinds opens is the wizard's choice, so all six are tried and the first visible
    // dialog is taken.
    for (const MemberRangeKind kind :
         {MemberRangeKind::Measures, MemberRangeKind::Time, MemberRangeKind::Category,
          MemberRangeKind::MeasuresSingle, MemberRangeKind::TimeSingle, MemberRangeKind::CategorySingle})
        if (MemberRangeDialog* dialog = m_control->memberCapture().existingRangeDialog(kind);
            dialog && dialog->isVisible())
            return *dialog;
    // No return follows, so this relies on fail never returning.
    fail(QStringLiteral("No member range dialog opens for %1.").arg(what) + lastMessage());
}

void ReplayDriver::select(const QString& sheetName, const QString& address)
{
    Worksheet* sheet = m_report->sheet(sheetName);
    if (!sheet)
        fail(QStringLiteral("The workbook has no sheet \"%1\".").arg(sheetName));
    std::vector<CellRect> areas;
    // "A3:A9, C3:C9" gives two areas. split yields at least one part, and a bad part throws, so
    // areas.front() below is there to use.
    for (const QString& part : address.split(',')) {
        const std::optional<CellRect> area = parseRectAddress(part.trimmed());
        if (!area)
            fail(QStringLiteral("\"%1\" is no address.").arg(address));
        areas.push_back(*area);
    }
    // As the user clicks the sheet's tab and then drags over the labels.
    sheet->activate();
    sheet->select(areas, areas.front().topLeft());
    settle();
}

void ReplayDriver::dragOntoParents(HVDimEditCtrl& editor, const MemberCaptureCase& capture,
                                   const QString& what)
{
    if (capture.parents.empty())
        return;
    const Dimension* dimension = editor.dimension();
    if (!dimension)
        fail(QStringLiteral("The member editor of %1 shows no dimension.").arg(what));
    // Looks labels up afresh for each parent and turns a missing member into a complaint instead
    // of a null.
    const auto labelled = [&](const QString& label) -> Member& {
        Member* member = memberLabelled(*dimension, label);
        if (!member)
            fail(QStringLiteral("There is no member \"%1\" among %2.").arg(label, what));
        return *member;
    };
    // All children of a parent move in a single drop, with each label resolved before anything is
    // dragged.
    for (const auto& [parent, children] : capture.parents) {
        std::vector<Member*> dragged;
        for (const QString& name : children)
            dragged.push_back(&labelled(name));
        dropOnto(editor, labelled(parent), dragged);
    }
}

void ReplayDriver::dropOnto(HVDimEditCtrl& editor, Member& parent, const std::vector<Member*>& children)
{
    MemberTreeView& view = *editor.view();
    MemberTreeModel& model = *editor.model();
    if (!view.isVisible())
        fail(QStringLiteral("The member editor %1 is not shown.").arg(editor.objectName()));
    QItemSelectionModel& selection = *view.selectionModel();
    // Otherwise the members of the previous drop would be dragged along.
    selection.clearSelection();
    QStringList names;
    for (const Member* member : children) {
        selection.select(model.indexOf(member), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        names << member->name();
    }
    const QModelIndex target = model.indexOf(&parent);
    // The target's rectangle depends on the scroll position, so scrolling comes first.
    view.scrollTo(target);
    const QPoint at = view.visualRect(target).center();
    if (!view.viewport()->rect().contains(at))
        fail(QStringLiteral("%1 cannot be reached in the member editor.").arg(parent.name()));
    // mimeData hands over a new object that the caller owns; as no QDrag takes it here, the
    // pointer frees it after the drop.
    const std::unique_ptr<QMimeData> data(model.mimeData(selection.selectedIndexes()));
    if (!data || !dragAndDrop(*view.viewport(), *data, at))
        fail(QStringLiteral("Dropping %1 onto %2 is refused: %3")
                 .arg(names.join(", "), parent.name(), editor.refusal()));
    settle();
}

void ReplayDriver::defineCategory(const CategoryCase& category)
{
    QWidget& categories = page(5);
    // The wizard asks for the name during the click, so the answer must lie ready before it.
    // Clearing it afterwards keeps it from answering a later question.
    m_prompts.inputs = {category.name};
    click(child<QPushButton>(categories, "butGetCategoryDim"));
    m_prompts.inputs.clear();
    const Dimension* dimension = m_state.theCube->dimensionByName(category.name);
    if (!dimension)
        fail(QStringLiteral("The category %1 is not added.").arg(category.name) + lastMessage());
    // The capture works on the category picked in the list, so a wrong pick would give the members
    // to another dimension.
    const QListWidgetItem* picked = child<QListWidget>(categories, "lstCategoryDimensions").currentItem();
    if (!picked || picked->text() != category.name)
        fail(QStringLiteral("The category %1 is not the one picked.").arg(category.name));

    capture(child<QPushButton>(categories, "butSelCategoryDim"), category.capture, category.name);
    // The member editor is on the first tab.
    child<QTabWidget>(categories, "tabCategory").setCurrentIndex(0);
    HVDimEditCtrl& editor = child<HVDimEditCtrl>(categories, "HVDimEditCategory");
    // Checked before dragging, so that members are not moved in another category's editor.
    if (editor.dimension() != dimension)
        fail(QStringLiteral("The member editor does not show the category %1.").arg(category.name));
    dragOntoParents(editor, category.capture, category.name);
}

void ReplayDriver::pickSheet(QTreeWidget& list, const QString& sheetName, const QString& what)
{
    // findItems looks at the top level of the tree only, and the name must match exactly,
    // including case.
    const QList<QTreeWidgetItem*> found = list.findItems(sheetName, Qt::MatchExactly);
    if (found.isEmpty())
        fail(QStringLiteral("%1 does not list \"%2\".").arg(what, sheetName));
    QTreeWidgetItem* item = found.first();
    list.scrollToItem(item);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
    settle();
    if (!item->isSelected())
        fail(QStringLiteral("%1 does not take a click on \"%2\".").arg(what, sheetName));
}

// Needs page 6 to be shown; define and verifyData go there before they call it.
void ReplayDriver::pickDataSheet(const QString& sheetName)
{
    pickSheet(child<QTreeWidget>(page(6), "lstDataLoadSheets"), sheetName, "The data page");
}

} // namespace quorlin
