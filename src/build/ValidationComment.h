#pragma once

#include <QString>

#include <optional>

namespace quorlin {

/// The hidden comment that the validation writes on each compared cell of its copy of the report, and
/// that the result dialogs read back to tell the user what the cube holds there. Its text is two or three
/// lines joined by a line feed, none at the end:
///
///     Data Value Correct | Data Mismatch
///     Cube Value = '<the cube's text>' | Cube Value is Null
///     Formula = <the covering calculation's formula>          (only when a calculation covers the cell)
///
/// A cell without a cube value is a mismatch whose second line says Null.
struct ValidationComment {
    enum class Outcome { Equal, Mismatch, NoValue };

    Outcome outcome = Outcome::Equal;
    /// The cube's formatted value, as the lookup gave it; empty for NoValue.
    QString cubeText;
    /// The MDX formula of the calculated cell that covers the cell, as stored; nothing when none does.
    std::optional<QString> formula;

    friend bool operator==(const ValidationComment&, const ValidationComment&) = default;
};

/// The comment's text. An Equal or Mismatch outcome writes its cube text as it is, even an empty one.
QString validationCommentText(const ValidationComment& comment);

/// Reads back a text that validationCommentText wrote; nothing for any other text, such as a comment that
/// the report itself carried. The second line ends at the first line feed; a line feed inside the formula
/// stays part of it.
std::optional<ValidationComment> parseValidationComment(const QString& text);

} // namespace quorlin
