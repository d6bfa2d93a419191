#pragma once

#include "platform/sheet/format/NumberFormatLexer.h"

// Turn a section's tokens into the elements that a renderer walks.
namespace quorlin::numfmt {

/// A section of digits: plain, scientific or a fraction.
Section buildNumberSection(const std::vector<Token>& tokens);
/// A section of date and time codes.
Section buildDateSection(const std::vector<Token>& tokens);

} // namespace quorlin::numfmt
