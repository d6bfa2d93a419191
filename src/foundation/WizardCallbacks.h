#pragma once

#include <QString>

namespace quorlin {

/// What the dialogs call back on the wizard control that opened them, which they hold as `theControl`
/// while they are open. Declared here, below both, so that the dialogs need not know the control.
class WizardCallbacks {
public:
    virtual ~WizardCallbacks() = default;

    /// The worksheet picker stored the chosen sheet names on the dimension being captured: show the member
    /// range dialog for it.
    virtual void restoreDimension() = 0;
    /// A member range dialog made the members of its dimension: reload the page that shows them.
    virtual void restoreMeasures() = 0;
    virtual void restoreTime() = 0;
    virtual void restoreCategory() = 0;
    /// The report data range dialog closes with the address it holds.
    virtual void restoreData(const QString& theAddress) = 0;
    /// A dialog hands control back through its buttons: the host should bring the wizard's window back.
    virtual void restoreForm() = 0;
};

} // namespace quorlin
