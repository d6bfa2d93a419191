#pragma once

#include "foundation/WizardCallbacks.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace quorlin {

/// The wizard control as the dialogs see it: notes each call back by name with its arguments
/// ("restoreData $B$4", "createValidationSheet North 1 0"), runs the hook of that call when one is set,
/// and answers what `answers` says.
class RecordingCallbacks : public WizardCallbacks {
public:
    QStringList calls;
    std::function<void()> onRestoreDimension;
    std::function<void()> onRestoreData;
    /// Runs before reloadData answers.
    std::function<void(const QString& sheetName)> onReloadData;
    /// What reloadData and createCube answer.
    bool answers = true;

    void restoreDimension() override
    {
        calls << "restoreDimension";
        if (onRestoreDimension)
            onRestoreDimension();
    }
    void restoreMeasures() override { calls << "restoreMeasures"; }
    void restoreTime() override { calls << "restoreTime"; }
    void restoreCategory() override { calls << "restoreCategory"; }
    void restoreData(const QString& theAddress) override
    {
        calls << "restoreData " + theAddress;
        if (onRestoreData)
            onRestoreData();
    }
    void restoreForm() override { calls << "restoreForm"; }
    bool reloadData(const QString& sheetName) override
    {
        calls << "reloadData " + sheetName;
        if (onReloadData)
            onReloadData(sheetName);
        return answers;
    }
    long createValidationSheet(const QString& sheetName, bool dataOnly, bool revalidate, long&,
                               long&) override
    {
        calls << QString("createValidationSheet %1 %2 %3").arg(sheetName).arg(dataOnly).arg(revalidate);
        return 0;
    }
    bool createCube(const QString& sheetName, bool loadData, bool saveToStore, bool loadParents,
                    bool loadFormulas, bool initialize, bool clearFact) override
    {
        calls << QString("createCube %1 %2%3%4%5%6%7")
                     .arg(sheetName)
                     .arg(loadData)
                     .arg(saveToStore)
                     .arg(loadParents)
                     .arg(loadFormulas)
                     .arg(initialize)
                     .arg(clearFact);
        return answers;
    }
    void redrawCalcList(const QString& toSelect) override { calls << "redrawCalcList " + toSelect; }
    void redrawSheetRules() override { calls << "redrawSheetRules"; }
};

} // namespace quorlin
