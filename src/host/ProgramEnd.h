#pragma once

#include <QWidget>

#include <functional>

namespace quorlin {

/// The program ends with its workbook window. Qt would keep it running while any other window is still
/// open, such as the large member editor or a capture dialog that the wizard left behind, with no workbook
/// window to come back to. Calls `end` once `window` has closed; a close that the window refuses (the user
/// kept the wizard) ends nothing.
void endWithWindow(QWidget& window, std::function<void()> end);

} // namespace quorlin
