#pragma once

#include "build/ValidationProgress.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace quorlin {

/// The validation's progress dialog: shown modeless and on top while the report is compared with the
/// cube, it shows the share of correct cells and offers Stop; once the run is over only OK is enabled.
///
/// Stop sets the stop request of `theControl` (the wizard's `abort`), when one is held, and disables
/// itself; the run ends before its next cell. OK and the close box let go of `theControl` and hide the
/// dialog without stopping a run that is still going; the last window of the program closing stops it, as
/// Stop does. The dialog lives for one run: its owner makes it before the run, hands it to the run as its
/// progress, and destroys it once the run has returned, so that it is never gone while the run reports to
/// it.
class FrmValidSheetProgress : public QDialog, public ValidationProgress {
    Q_OBJECT

public:
    explicit FrmValidSheetProgress(QWidget* parent = nullptr);

    /// The stop request that Stop sets, that the run reads and that `started` clears; null once OK or
    /// the close box let go of it.
    bool* theControl = nullptr;

    QLabel* lblCorrect = nullptr;
    QLabel* lblPerc = nullptr;
    QProgressBar* prgValid = nullptr;
    QPushButton* butStop = nullptr;
    QPushButton* butOK = nullptr;

    void butStop_Click();
    void butOK_Click();

    void connecting() override;
    void started(qint64 cells) override;
    bool stopRequested() const override;
    void progressed(qint64 processed, double correctPercent) override;
    void finished() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    /// The bar counts in steps of this many cells, so that a range of any size fits its int range.
    qint64 m_cellsPerStep = 1;
    bool m_stopPressed = false;
    /// Between started and finished.
    bool m_comparing = false;
};

} // namespace quorlin
