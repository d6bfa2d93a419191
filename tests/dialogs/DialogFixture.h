#pragma once

#include "foundation/ErrorContext.h"
#include "foundation/SharedState.h"
#include "foundation/WizardCallbacks.h"
#include "platform/sheet/Application.h"
#include "support/ScriptedPrompts.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace quorlin {

/// The wizard control as the dialogs see it: notes each call back, by name ("restoreData $B$4"), and runs
/// `onRestoreDimension` or `onRestoreData` where the control would act on the dialogs.
class RecordingCallbacks : public WizardCallbacks {
public:
    QStringList calls;
    std::function<void()> onRestoreDimension;
    std::function<void()> onRestoreData;

    void restoreDimension() override;
    void restoreMeasures() override { calls << "restoreMeasures"; }
    void restoreTime() override { calls << "restoreTime"; }
    void restoreCategory() override { calls << "restoreCategory"; }
    void restoreData(const QString& theAddress) override;
    void restoreForm() override { calls << "restoreForm"; }
    bool reloadData(const QString& sheetName) override
    {
        calls << "reloadData " + sheetName;
        return true;
    }
    long createValidationSheet(const QString& sheetName, bool, bool, long&, long&) override
    {
        calls << "createValidationSheet " + sheetName;
        return 0;
    }
};

/// The world of a dialog: its settings in a temporary file, the shared state with its error context, a
/// spreadsheet with no workbook open, and prompts that answer without a window.
class DialogFixture : public testing::Test {
protected:
    DialogFixture();
    ~DialogFixture() override;

    /// Runs the event loop's deferred deletions, as returning to the loop would.
    static void deleteLater();

    QTemporaryDir m_folder;
    ScriptedPrompts prompts;
    SharedState state;
    ErrorContext context{state, prompts};
    Application application;
    RecordingCallbacks control;
};

} // namespace quorlin
