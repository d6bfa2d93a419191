#pragma once

#include <QString>

namespace quorlin {

/// Cells of one worksheet, as the definition records them: a dimension's member range or a sheet's report
/// range. The address is an address string: absolute A1 areas without sheet name joined by ",", read back
/// on the sheet that is active at the time.
struct DataRange {
    QString sheetName;
    QString address;

    friend bool operator==(const DataRange&, const DataRange&) = default;
};

} // namespace quorlin
