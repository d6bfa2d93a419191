#pragma once

#include "platform/sheet/WorkbookData.h"

#include <QString>

namespace quorlin {

/// What a cell holds, as a caller sees it.
struct CellValue {
    CellType type = CellType::Empty;
    /// Number: the value (a date as its serial number); Boolean: 0 or 1.
    double number = 0;
    /// Text: the text; Error: its code, such as "#DIV/0!".
    QString text;

    bool isEmpty() const { return type == CellType::Empty; }
    bool isNumber() const { return type == CellType::Number; }
    friend bool operator==(const CellValue&, const CellValue&) = default;
};

} // namespace quorlin
