#pragma once

#include <QString>

namespace quorlin {

/// Which build of the program is running, for crash reports.

/// When the program was built, as day/month/year and time: "23/07/2001 22:14:59".
QString buildTimeText();

/// The program's version as major, minor and revision joined by ".": "1.0.0".
QString buildVersionText();

} // namespace quorlin
