#pragma once

#include <optional>
#include <string_view>

namespace quorlin {

/// The serial number of an ISO 8601 date and time as a cell stores it, "2026-03-31", "2026-03-31T18:30:00",
/// "18:30:00", in the workbook's date system: days since the end of 1899, or since the start of 1904 when
/// `date1904`. A time of day is the fraction of a day; a zone offset is ignored, as spreadsheets keep
/// local times. Nothing for a text that is no such date.
std::optional<double> serialFromIsoDate(std::string_view text, bool date1904);

} // namespace quorlin
