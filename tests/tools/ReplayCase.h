#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace quorlin {

/// How the members of one dimension are captured: the sheets chosen in the worksheet picker, then either
/// the labels selected in the member range dialog or the sheet names themselves, then the members dragged
/// onto their parents.
struct MemberCaptureCase {
    QStringList sheets;
    /// The selections, each a sheet and an address on it. A case that gives one address alone selects it
    /// on the first chosen sheet. Empty when the sheet names are the members.
    std::vector<std::pair<QString, QString>> ranges;
    bool sheetNames = false;
    /// Each parent with the members dragged onto it, parents in the order of their names.
    std::vector<std::pair<QString, QStringList>> parents;
};

struct CategoryCase {
    QString name;
    MemberCaptureCase capture;
};

/// What a user does with one report, as a case file says it. See `readReplayCase` for the file.
struct ReplayCase {
    /// The workbook's absolute path.
    QString workbook;
    QString cube;
    MemberCaptureCase measures;
    MemberCaptureCase periods;
    std::vector<CategoryCase> categories;
    QStringList reportSheets;
    /// Typed as the report range of every sheet the case names; the default range otherwise.
    std::optional<QString> reportRange;
    QStringList verifySheets;
    /// The names of the steps asked for, as the file lists them.
    QStringList steps;
    bool ignoreFormulas = true;
    bool switchOffRefused = false;
    /// Whether the cube's values are read back after the steps.
    bool values = true;
};

/// Reads a case file: one JSON object with the keys "workbook" (relative to the case file), "cube",
/// "measures", "periods", "categories", "reportSheets", "verifySheets", "steps" and the optional
/// "reportRange", "ignoreFormulas", "switchOffRefused" and "values". A capture is an object with "sheets"
/// and either "range" (an address, or an object of addresses by sheet) or "sheetNames": true, and
/// optionally "parents" (an object of member lists by parent); a category capture also has its "name".
/// Throws Error, naming the file and what is wrong, when the file cannot be read, is no such object, or
/// names a workbook that does not exist.
ReplayCase readReplayCase(const QString& path);

} // namespace quorlin
