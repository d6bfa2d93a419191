/*
 * Member capture runs here as a small state machine keyed on one number, the kind of the capture
 * under way. The start step records the kind and shows the picker; the control's call-back later
 * re-enters and reads that number, so the two halves share it through the object rather than
 * through arguments. The number of sheets on the dimension then picks one of a pair of dialogs.
 * Range dialogs are created on demand and kept for reuse, while the picker is tracked by a pointer
 * that clears itself.
 */
#include "wizard/MemberCapture.h"

#include "dialogs/FrmWorksheets.h"
#include "dialogs/MemberRangeDialog.h"
#include "foundation/SharedState.h"
#include "foundation/WizardCallbacks.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Application.h"
#include "platform/system/Error.h"
#include "platform/system/Prompts.h"
#include "wizard/WizardContext.h"

namespace quorlin {

namespace {

const QString moduleName = QStringLiteral("HVVantricCtrl");

// Callers may start 1 to 3 only; 4 arises in `restoreDimension`, once the chosen sheets are known.
constexpr int measuresCapture = 1;
constexpr int timeCapture = 2;
constexpr int categoryMultiCapture = 3;
constexpr int categorySingleCapture = 4;

} // namespace

MemberCapture::MemberCapture(SharedState& state, ErrorContext& errors, Prompts& prompts,
                             WizardCallbacks& control, WizardFields& fields,
                             std::function<void()> minimizeForm)
    : m_state(state),
      m_errors(errors),
      m_prompts(prompts),
      m_control(control),
      m_fields(fields),
      m_minimizeForm(std::move(minimizeForm))
{
}

MemberCapture::~MemberCapture()
{
    // The guarded pointer is null when the picker has already deleted itself, and deleting null
    // does nothing.
    delete m_picker.data();
}

void MemberCapture::start(int kind, Dimension* categoryDimension)
{
    if (kind < measuresCapture || kind > categoryMultiCapture)
        throw Error(moduleName, QStringLiteral("There is no member capture %1.").arg(kind));
    m_rangeDialogKind = kind;
    m_minimizeForm();
    // The host has already been told to put the wizard away, so this early exit has to call
    // `restoreForm` before returning.
    if (!m_state.excelApp || !m_state.excelApp->activeSheet()) {
        m_prompts.error(QStringLiteral("You must have a workbook open to select members"));
        m_control.restoreForm();
        return;
    }
    if (!m_picker)
        m_picker = new FrmWorksheets(m_state, m_prompts);
    // Measures and time skip this because `capturedDimension` finds theirs in the cube.
    if (kind == categoryMultiCapture)
        m_picker->aDim = categoryDimension;
    m_picker->selectedDim = kind;
    m_picker->setXlApp(m_state.excelApp);
    m_picker->theControl = &m_control;
    m_picker->showModeless();
    // Set as soon as the picker shows, before any member exists, so abandoning the capture still
    // leaves the flag true.
    m_fields.cubeChangesMade = true;
}

void MemberCapture::restoreDimension()
{
    Dimension* dimension = nullptr;
    MemberRangeDialog* dialog = nullptr;
    switch (m_rangeDialogKind) {
    case measuresCapture:
    case timeCapture:
        dimension = capturedDimension(m_rangeDialogKind);
        if (!dimension)
            throw Error(moduleName, QStringLiteral("The cube has no dimension to capture members for."));
        dialog = &rangeDialog(dialogKindFor(m_rangeDialogKind, *dimension));
        dialog->setApplication(m_state.excelApp);
        dialog->setControl(&m_control);
        break;
    case categoryMultiCapture:
    case categorySingleCapture:
        dimension = m_picker ? m_picker->aDim : nullptr;
        if (!dimension)
            throw Error(moduleName, QStringLiteral("No dimension was chosen to capture members for."));
        // Recomputed on each call-back: a capture started as 3 with one chosen sheet becomes 4,
        // and with two sheets it is 3 again. No sheets counts as single.
        m_rangeDialogKind = dimension->sheets().size() < 2 ? categorySingleCapture : categoryMultiCapture;
        dialog = &rangeDialog(dialogKindFor(m_rangeDialogKind, *dimension));
        (m_rangeDialogKind == categoryMultiCapture ? m_categoryMulti : m_categorySingle) = dimension;
        dialog->setDimension(dimension);
        dialog->setApplication(m_state.excelApp);
        dialog->setControl(&m_control);
        break;
    // Kind 0 ends here with `dialog` null, so only the picker is hidden.
    default:
        break;
    }
    if (dialog) {
        if (dimension->useSheetNames()) {
            Hierarchy* hierarchy = dimension->hierarchy(1);
            if (!hierarchy)
                throw Error(moduleName,
                            QStringLiteral("The dimension %1 has no hierarchy.").arg(dimension->name()));
            // Must precede `makeMembers`, which then works on the emptied hierarchy.
            hierarchy->clear();
            dialog->makeMembers();
        } else {
            dialog->showForm();
        }
    }
    // Hidden, not closed: it keeps its inputs and its place for the rest of the capture.
    if (m_picker)
        m_picker->hide();
}

Dimension* MemberCapture::capturedDimension(int kind) const
{
    const Cube* cube = m_state.theCube.get();
    switch (kind) {
    case measuresCapture:
        return cube ? cube->measuresDimension() : nullptr;
    case timeCapture:
        return cube ? cube->timeDimension() : nullptr;
    case categoryMultiCapture:
        // Not owned, and null until `restoreDimension` has handed a dimension to the dialog of
        // this kind.
        return m_categoryMulti;
    case categorySingleCapture:
        return m_categorySingle;
    default:
        return nullptr;
    }
}

void MemberCapture::unloadRangeDialog(int kind, const Dimension& dimension)
{
    // The dimension's sheets decide, not `rangeDialogKind`: a category capture may have switched pair.
    const MemberRangeKind dialogKind = dialogKindFor(kind, dimension);
    // Looks the dialog up without creating it, so nothing is built merely to be closed.
    if (MemberRangeDialog* dialog = existingRangeDialog(dialogKind))
        dialog->close();
}

void MemberCapture::unloadAll()
{
    unloadPicker();
    // Closed dialogs stay in their slots; empty slots belong to kinds not used yet.
    for (const auto& dialog : m_rangeDialogs) {
        if (dialog)
            dialog->close();
    }
}

FrmWorksheets* MemberCapture::picker() const
{
    return m_picker;
}

MemberRangeDialog& MemberCapture::rangeDialog(MemberRangeKind kind)
{
    // The enumerator's value is the slot, so every kind must stay below the array's size of 6.
    auto& dialog = m_rangeDialogs[std::size_t(kind)];
    if (!dialog) {
        dialog = std::make_unique<MemberRangeDialog>(kind, m_errors, m_prompts);
        dialog->setUnloadPicker([this] { unloadPicker(); });
    }
    return *dialog;
}

MemberRangeDialog* MemberCapture::existingRangeDialog(MemberRangeKind kind) const
{
    return m_rangeDialogs[std::size_t(kind)].get();
}

MemberRangeKind MemberCapture::dialogKindFor(int kind, const Dimension& dimension)
{
    // One sheet gives the single dialog, two give the multi-sheet one. `restoreDimension` splits
    // at the same number, and the two must change together.
    const bool multiSheet = dimension.sheets().size() >= 2;
    switch (kind) {
    case measuresCapture:
        return multiSheet ? MemberRangeKind::Measures : MemberRangeKind::MeasuresSingle;
    case timeCapture:
        return multiSheet ? MemberRangeKind::Time : MemberRangeKind::TimeSingle;
    case categoryMultiCapture:
    case categorySingleCapture:
        return multiSheet ? MemberRangeKind::Category : MemberRangeKind::CategorySingle;
    default:
        throw Error(moduleName, QStringLiteral("There is no member capture %1.").arg(kind));
    }
}

void MemberCapture::unloadPicker()
{
    if (m_picker)
        m_picker->close();
}

} // namespace quorlin
