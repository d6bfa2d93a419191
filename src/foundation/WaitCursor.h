#pragma once

namespace quorlin {

class Application;

/// The wait cursor during a long operation, shown both in the spreadsheet and over the program's own
/// windows. mouseWait and mouseNormal set and clear it, however often either is called; a WaitCursor shows
/// it for its scope and, when it was shown already, leaves it to whoever showed it. Both need the
/// spreadsheet application: without it they throw Error, which the caller's error path reports.

void mouseWait(Application* excelApp);
void mouseNormal(Application* excelApp);

class WaitCursor {
public:
    explicit WaitCursor(Application* excelApp);
    ~WaitCursor();

    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    Application* m_excelApp;
    bool m_wasShown;
};

} // namespace quorlin
