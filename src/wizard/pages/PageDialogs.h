#pragma once

#include "dialogs/FrmCollectiveNames.h"
#include "dialogs/NamePrompt.h"
#include "wizard/DimensionManagement.h"

#include <functional>
#include <memory>

namespace quorlin {

class Cube;
class HVDimEditCtrl;
struct WizardContext;

/// What the time and category pages share around the dialogs their commands open.

/// Shows a prompt or dialog modal; the pages hold one of each so that tests can answer in its place.
using ShowNamePrompt = std::function<void(NamePrompt&)>;
using ShowCollectiveNames = std::function<void(FrmCollectiveNames&)>;

/// Asks through a page's name prompt, shown as often as a command refuses the answer.
class PromptAsker : public NameAsker {
public:
    PromptAsker(NamePrompt& prompt, const ShowNamePrompt& show) : m_prompt(prompt), m_show(show) {}
    QString askName() override;

private:
    NamePrompt& m_prompt;
    const ShowNamePrompt& m_show;
};

/// A name prompt prepared as a command asks: its window caption, what it asks, and the current name when
/// renaming (empty when adding).
std::unique_ptr<NamePrompt> preparedNamePrompt(NameKind kind, WizardContext& context, QWidget& parent,
                                               const QString& caption, const QString& info,
                                               const QString& text);

/// The editor's collective-names button: opens the dialog of its kind on the cube, made on first use and
/// kept in `dialog`, while the editor shows a dimension and some dimension of the kind has a level in its
/// first hierarchy; otherwise nothing.
void openCollectiveNames(CollectiveNamesKind kind, FrmCollectiveNames*& dialog, const HVDimEditCtrl& editor,
                         WizardContext& context, QWidget& parent, const ShowCollectiveNames& show);

/// The editor's zoom button: opens the large member editor on the editor's dimension.
void zoomEditor(HVDimEditCtrl& editor, WizardContext& context);

} // namespace quorlin
