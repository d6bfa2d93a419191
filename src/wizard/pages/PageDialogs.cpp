/*
 * Supplies the dialog steps behind the time and category pages: asking for a name, opening the
 * collective names and zooming the editor. The pages pass in the functions that show a dialog, and
 * these must not return before the user has answered, because the answer is read straight
 * afterwards.
 */
#include "wizard/pages/PageDialogs.h"

#include "dialogs/FrmBigDimEdit.h"
#include "foundation/SharedState.h"
#include "platform/controls/HVDimEditCtrl.h"
#include "platform/cube/Cube.h"
#include "wizard/WizardContext.h"

#include <QLabel>
#include <QLineEdit>

namespace quorlin {

QString PromptAsker::askName()
{
    // Cleared first, so that a prompt closed without an answer gives an empty name and not the one
    // from the previous round.
    m_prompt.newName.clear();
    m_show(m_prompt);
    return m_prompt.newName;
}

std::unique_ptr<NamePrompt> preparedNamePrompt(NameKind kind, WizardContext& context, QWidget& parent,
                                               const QString& caption, const QString& info,
                                               const QString& text)
{
    auto prompt = std::make_unique<NamePrompt>(kind, context.state, context.prompts, &parent);
    prompt->setWindowTitle(caption);
    prompt->lblInfo->setText(info);
    prompt->txtInput->setText(text);
    return prompt;
}

void openCollectiveNames(CollectiveNamesKind kind, FrmCollectiveNames*& dialog, const HVDimEditCtrl& editor,
                         WizardContext& context, QWidget& parent, const ShowCollectiveNames& show)
{
    Cube& cube = *context.state.theCube;
    if (!editor.dimension())
        return;
    const DimensionType type =
        kind == CollectiveNamesKind::Time ? DimensionType::Time : DimensionType::Category;
    bool grouped = false;
    // Stops at the first match: if dimension 2 of 3 qualifies, dimension 3 is not looked at.
    for (int i = 1; i <= cube.dimensionCount() && !grouped; ++i) {
        const Dimension& dimension = *cube.dimension(i);
        grouped = dimension.dimensionType() == type && dimension.hierarchy(1) &&
                  dimension.hierarchy(1)->levelCount() > 0;
    }
    if (!grouped)
        return;
    if (!dialog)
        dialog = new FrmCollectiveNames(kind, context.state, context.prompts, &parent);
    // Set on each opening, since the kept dialog may still point to an earlier cube.
    dialog->aCube = &cube;
    show(*dialog);
}

void zoomEditor(HVDimEditCtrl& editor, WizardContext& context)
{
    FrmBigDimEdit::zoom(editor, context.state, context.prompts);
}

} // namespace quorlin
