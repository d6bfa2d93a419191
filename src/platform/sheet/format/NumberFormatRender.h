#pragma once

#include "platform/sheet/format/NumberFormatSection.h"

#include <QString>

// The writers of a section's text, one for each kind of section.
namespace quorlin::numfmt {

/// `value` as General shows it in a cell: at most eleven characters besides the sign, in scientific
/// notation when the fixed one would not fit or would show fewer digits.
QString generalText(double value);

// Each writes the text of a number of at least zero to `out` and returns whether a digit other than zero
// shows, which tells the caller whether a minus sign belongs in front.
bool writeNumber(const Section& section, double magnitude, QString& out);
bool writeScientific(const Section& section, double magnitude, QString& out);
bool writeFraction(const Section& section, double magnitude, QString& out);

/// Writes the date and time of a serial number; false, writing nothing, for one before the calendar's
/// start or after the year 9999.
bool writeDateTime(const Section& section, double serial, bool date1904, QString& out);

} // namespace quorlin::numfmt
