#pragma once

#include "platform/sheet/format/NumberFormatDecimal.h"
#include "platform/sheet/format/NumberFormatSection.h"

#include <QString>

#include <string_view>

// Fill digit placeholders with digits, for all the kinds of numbers that have them.
namespace quorlin::numfmt {

/// Writes what the placeholder `digit` of an integer with `places` placeholders shows of `digits`. The first
/// placeholder also takes the digits that the others have no room for. Where a placeholder has no digit,
/// 0 shows a zero, ? a space and # nothing; a thousands separator between two of them shows as what the
/// left one shows.
void writeIntegerDigit(QString& out, std::string_view digits, const Element& digit, int places,
                       bool grouping);

/// Writes what the placeholder `digit` after the point shows of `number`: its digit, or past the last digit
/// that is not zero, a zero, a space or nothing.
void writeDecimalDigit(QString& out, const Decimal& number, const Element& digit);

} // namespace quorlin::numfmt
