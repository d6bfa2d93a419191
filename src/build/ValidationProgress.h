#pragma once

#include <QString>
#include <QtGlobal>

namespace quorlin {

/// How the validation shows its progress and learns that the user wants it stopped. The progress dialog
/// implements it; tests stop a run through it. The run calls, in this order: `connecting` once, `started`
/// once the cells are about to be compared, `stopRequested` before every cell and `progressed` about every
/// 20 ms and after the last cell, then `finished`. A run that fails before its cells calls neither
/// `started` nor `finished`.
class ValidationProgress {
public:
    virtual ~ValidationProgress() = default;

    /// The cube is being opened. Lets pending events run once, so that the window shows.
    virtual void connecting() = 0;
    /// `cells` cells of the report range are to be visited. A stop requested before now is forgotten.
    virtual void started(qint64 cells) = 0;
    /// Tested before each cell: true ends the run there.
    virtual bool stopRequested() const = 0;
    /// `processed` cells have been visited and `correctPercent` of those compared agree. Lets pending events
    /// run, which is when a Stop button is pressed.
    virtual void progressed(qint64 processed, double correctPercent) = 0;
    /// No more cells are compared, whether the run stopped or ran to the end.
    virtual void finished() = 0;
};

/// How the share of correct cells is shown, in the progress dialog and the result dialogs: a blank, the
/// percentage with two decimals, and "%" (" 97.50%").
inline QString correctPercentText(double percent)
{
    return u' ' + QString::number(percent, 'f', 2) + u'%';
}

} // namespace quorlin
