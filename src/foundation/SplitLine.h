#pragma once

#include <QStringList>

namespace quorlin {

/// Splitting a line of text into fields, for address lists, member paths and formula tokens. splitLine cuts
/// at a separator text; splitLineMulti cuts at any of several separator characters, outside quotes, and
/// tells which separator ended each field. Both are pure; an unexpected failure throws Error, which the
/// caller's error path reports.

/// The texts between occurrences of `seperator` (matched whole and with case). Empty fields count, but one
/// separator at the very end adds none, and an empty line is one empty field. Throws Error when the
/// separator is empty.
QStringList splitLine(const QString& line, const QString& seperator);

struct SplitFields {
    QStringList elements;
    /// theSep[k] is the separator character that ended elements[k]; empty for the last field.
    QStringList theSep;
};

/// Cuts at every character of `seperator` outside text enclosed in `quote` (one character; an empty quote
/// encloses nothing). Quote characters are dropped. Unless `treatConsecutiveAsOne`, every separator ends a
/// field, so a separator at the end gives an empty last field; with it, a run of separators ends one field
/// and those at the start are skipped. Text after a quote that is never closed is dropped. An empty
/// `seperator` gives the whole line as one field.
SplitFields splitLineMulti(const QString& line, const QString& seperator, const QString& quote,
                           bool treatConsecutiveAsOne);

} // namespace quorlin
