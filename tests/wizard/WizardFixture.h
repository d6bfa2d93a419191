#pragma once

#include "foundation/ErrorContext.h"
#include "foundation/SharedState.h"
#include "platform/sheet/Application.h"
#include "support/Printers.h"
#include "support/ScriptedPrompts.h"
#include "wizard/HVVantricCtrl.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace quorlin {

class Cube;

/// The world of the wizard control: its settings in a temporary file, an application folder of its own
/// named by "ApplicationDir", the shared state with its error context, a spreadsheet without a workbook
/// and prompts that answer without a window. The control is made on demand, inside a window as a host
/// holds it, so that settings can be written first.
class WizardFixture : public testing::Test {
protected:
    WizardFixture();
    ~WizardFixture() override;

    /// Creates the control, gives it the application file and the spreadsheet and calls begin, as the host
    /// does. Signals raised by begin and later are in `titles` and `results`.
    HVVantricCtrl& startWizard();
    /// The host's application file, "Pellowyn.oqs" in the application folder.
    QString applicationFile() const;
    /// Keeps `cube` in the application file's store under its name.
    void storeCube(const Cube& cube);

    QTemporaryDir folder;
    ScriptedPrompts prompts;
    SharedState state;
    ErrorContext errors{state, prompts};
    Application spreadsheet;
    QWidget window;
    std::unique_ptr<HVVantricCtrl> control;
    std::unique_ptr<QSignalSpy> titles;
    std::unique_ptr<QSignalSpy> results;
};

/// A cube with `dimensions` dimensions named "D1", "D2", ..., the first holding `members` members.
std::unique_ptr<Cube> cubeWith(int dimensions, int members);

} // namespace quorlin
