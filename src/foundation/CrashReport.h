#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace quorlin {

/// What the error path records about an unexpected error: where it struck and what it was. The crash-report
/// dialog carries these as its six properties and writes them into the mail and the log.
struct ErrorDetails {
    /// The module of the procedure: "global", a dialog's module name, "HVVantricCtrl".
    QString errModName;
    /// The procedure's signature text, its C++ declaration.
    QString errProcName;
    QString OQErrDescription;
    std::int32_t OQErrNumber = 0;
    /// The component that failed.
    QString OQErrSource;
    /// The system's error code behind the failure; 0 when there is none.
    std::int32_t OQErrLastDllError = 0;
};

/// The time texts of a report block: when it was written, and when and which program was built.
struct ReportStamp {
    QString dateTime;
    QString compiled;
    QString build;

    /// Now, in the system's short date and long time format, and this program's build.
    static ReportStamp now();
};

/// The nine labelled lines that the mail and the log share, each ending in CR LF; a label is its name
/// padded with blanks to 15 characters, then ": ".
QString reportBlock(const ErrorDetails& details, const ReportStamp& stamp);

/// The note of a mailed report: a line of one blank, a line "Description:", the user's description as
/// typed, an empty line, then the report block.
QString mailText(const QString& whatDoing, const QString& block);

/// One entry of the error log: the report block, then the user's description on a line of its own that
/// 48 dashes close, then CR LF. Entries follow each other with nothing between them.
QString logEntry(const QString& block, const QString& whatDoing);

} // namespace quorlin
