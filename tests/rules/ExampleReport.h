#pragma once

#include "foundation/SharedState.h"
#include "platform/sheet/Application.h"
#include "rules/ExaminationProgress.h"
#include "rules/RuleExamination.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quorlin {

/// A progress tree as a test sees it: the texts of its lines, root first.
struct RecordedTree : ExaminationProgress {
    QStringList lines;

    void begin(const QString& rootText) override { lines = {rootText}; }
    int addLine(const QString& text) override
    {
        lines << text;
        return int(lines.size()) - 2;
    }
    void setLineText(int line, const QString& text) override { lines[line + 1] = text; }

private:
    void runEvents() override {}
};

/// A report figure that the cube does not give.
struct Disagreement {
    QString sheet;
    QString cell;
    QString formula;
    double report = 0;
    std::optional<double> cube;
};

/// Computes, for every cell with a number and a member of every dimension on the given sheets, typed or a
/// formula's, the value that a cube built from the
/// report's typed figures alone gives with the cube's calculated cells, and lists where it differs from the
/// report. The cube's figures are the numbers typed into the report ranges of `figureSheets` at cells that
/// have a member of every dimension. Reads the sheets by activating them.
std::vector<Disagreement> disagreements(SharedState& state, const QStringList& figureSheets,
                                        const QStringList& checkedSheets, int* compared = nullptr);

/// One of the project's examples (examples/NAME.json and the workbook it names), opened and its cube
/// defined as the case says: measures, periods and categories captured from their ranges or the sheet
/// names, with the parents it gives.
class ExampleReport {
public:
    explicit ExampleReport(const QString& name);

    SharedState state;
    QStringList reportSheets;

    /// Examines the report sheets.
    RuleCollections examine(RecordedTree& tree);

private:
    Application m_application;
};

} // namespace quorlin
