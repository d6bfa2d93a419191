#pragma once

class QLabel;
class QWidget;

namespace quorlin {

/// A line of plain text in dark red under an editor, saying why an edit was refused or what is missing.
/// It wraps, and stays hidden until its owner shows it with a reason.
QLabel* warningLabel(const char* name, QWidget* parent = nullptr);

} // namespace quorlin
