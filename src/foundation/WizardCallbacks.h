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

    /// The data verification dialog's Reload Data: the data check's build again for the report sheet
    /// `sheetName` of the report's workbook, which the caller has made active. The cube is built without
    /// its calculations from an emptied fact table holding that sheet's figures, the corrections taking
    /// the place of their labels. True when it was built and the load ran to its end; the user has been
    /// told why otherwise.
    virtual bool reloadData(const QString& sheetName) = 0;
    /// Compares the active report sheet with the built cube and shows the outcome (see the control). With
    /// `revalidate` the result dialog that asked stays open, showing the new copy and its percentage.
    /// Answers the failing cells and sets both counts.
    virtual long createValidationSheet(const QString& sheetName, bool dataOnly, bool revalidate,
                                       long& badErrors, long& goodErrors) = 0;
    /// The control's createCube: builds the cube's files, loading the active sheet `sheetName` in between
    /// when asked. True when it was built; the user has been told why otherwise.
    virtual bool createCube(const QString& sheetName, bool loadData, bool saveToStore, bool loadParents,
                            bool loadFormulas, bool initialize, bool clearFact) = 0;
    /// The calculation editor is done: the rules page's calculation tree is drawn again, the calculated
    /// cell of that name selected (none for an empty name).
    virtual void redrawCalcList(const QString& toSelect) = 0;
    /// The calculation check's dialog closes: the rule list is drawn again from the cube.
    virtual void redrawSheetRules() = 0;
};

} // namespace quorlin
