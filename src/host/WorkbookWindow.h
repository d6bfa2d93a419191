#pragma once

#include <QMainWindow>
#include <QPointer>

#include <functional>

class QLabel;
class QMenu;
class QStackedWidget;

namespace quorlin {

class Application;
class FormulaBar;
class Prompts;
class SheetGrid;
class SheetTabs;
class Workbook;
class Worksheet;

/// The workbook window: the active sheet's grid under a bar with the selection's address and the active
/// cell's content, the sheet tabs below it, a File menu that opens and closes workbooks and a Window menu
/// that switches between them. A view and controller over the Application: it shows
/// Application::activeSheet() and follows the application's signals, and the only selections that it makes
/// are the user's.
class WorkbookWindow : public QMainWindow {
    Q_OBJECT

public:
    /// Both must outlive the window. Shows what the application has open.
    WorkbookWindow(Application& application, Prompts& prompts, QWidget* parent = nullptr);
    ~WorkbookWindow() override;

    /// Opens a workbook file and shows it. When it cannot be opened, tells the user in one message and
    /// keeps what was open; false then.
    bool openFile(const QString& path);

    SheetGrid* grid() const { return m_grid; }
    SheetTabs* tabs() const { return m_tabs; }
    FormulaBar* formulaBar() const { return m_formulaBar; }
    /// The page shown for a chart sheet in place of the grid.
    QWidget* chartPage() const;
    QMenu* windowMenu() const { return m_windowMenu; }

    /// Adds the menu command "Cube Wizard", which runs `command`.
    void setCubeWizardCommand(std::function<void()> command);
    /// Asked before the window closes, which ends the program; false keeps it open.
    void setQuitCheck(std::function<bool()> mayQuit) { m_mayQuit = std::move(mayQuit); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void showSheet(Worksheet* sheet);
    void forgetWorkbook(Workbook* workbook);
    void showSelection();
    void chooseFiles();
    void closeActiveWorkbook();
    void fillWindowMenu();
    void showNeighbourSheet(int step);
    void updateTitle();

    Application& m_application;
    Prompts& m_prompts;
    FormulaBar* m_formulaBar;
    QStackedWidget* m_pages;
    SheetGrid* m_grid;
    QLabel* m_chartPage;
    SheetTabs* m_tabs;
    QMenu* m_windowMenu = nullptr;
    QAction* m_closeAction = nullptr;
    QString m_lastFolder;
    std::function<bool()> m_mayQuit;
};

} // namespace quorlin
