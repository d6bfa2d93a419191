#pragma once

#include "foundation/ErrorContext.h"
#include "foundation/SharedState.h"
#include "platform/sheet/Application.h"
#include "support/RecordingCallbacks.h"
#include "support/ScriptedPrompts.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace quorlin {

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
