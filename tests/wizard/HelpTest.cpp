#include "TextWorkbook.h"
#include "WizardFixture.h"
#include "dialogs/FrmBigDimEdit.h"
#include "platform/controls/HVDimEditCtrl.h"
#include "platform/controls/HVFreeformEditCtrl.h"
#include "platform/controls/HVHelpCtrl.h"
#include "platform/cube/CalculatedCell.h"
#include "platform/cube/Cube.h"
#include "platform/cube/CubeFile.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "support/CubeFixture.h"
#include "wizard/FrmHelp.h"
#include "wizard/pages/DimensionPage.h"
#include "wizard/pages/FreeformPage.h"
#include "wizard/pages/ModePage.h"
#include "wizard/pages/RulesPage.h"
#include "wizard/pages/TemplatePage.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <map>

namespace quorlin {
namespace {

/// A wizard over a report of two sheets, with a cube that gives every page's lists something to show:
/// measures, periods and a category dimension with members and a second level, three calculations, and a
/// stored cube for the template page.
class HelpTest : public WizardFixture {
protected:
    HelpTest()
    {
        const TextSheet report{"", {{"B1", "Jan"}, {"C1", "Feb"}, {"A2", "Sales"}, {"A3", "Costs"}}};
        spreadsheet.add(textWorkbook({{"North", report.cells}, {"South", report.cells}}), "Report.xlsx");
    }

    ~HelpTest() override { delete FrmHelp::instance(state); }

    static std::unique_ptr<Cube> reportCube()
    {
        std::unique_ptr<Cube> cube = southSalesCube();
        Dimension& region = addDimension(*cube, "Region", DimensionType::Category, "Default", "All Region");
        addTop(region, "North");
        addTop(region, "South");
        region.hierarchy(1)->addLevel(std::make_unique<Level>("Area"));
        for (const char* name : {"Margin", "Growth", "Share"}) {
            auto cell = std::make_unique<CalculatedCell>(cube.get());
            cell->setName(name);
            cell->setDescription(QString("%1 = Sales - Costs").arg(name));
            cell->setFormula("1");
            cube->addCalculatedCell(std::move(cell));
        }
        return cube;
    }

    HVVantricCtrl& startOnReport()
    {
        storeCube(*reportCube());
        HVVantricCtrl& wizard = startWizard();
        state.theCube = reportCube();
        return wizard;
    }

    HVHelpCtrl* helpControl() const
    {
        FrmHelp* help = FrmHelp::instance(state);
        return help ? help->HVHelpCtrl1 : nullptr;
    }
};

/// Whether the control carries the what's-this pointer.
bool hotTipPointer(const QWidget& control)
{
    return control.testAttribute(Qt::WA_SetCursor) && control.cursor().shape() == Qt::WhatsThisCursor;
}

/// Makes the control clickable: the tabs that hold it are brought forward, and a control that the page
/// keeps disabled is enabled, since a disabled control takes no click at all.
void reveal(QWidget& control)
{
    for (QWidget* widget = &control; widget->parentWidget(); widget = widget->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(widget->parentWidget());
        if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr) {
            tabs->setTabEnabled(tabs->indexOf(widget), true);
            tabs->setCurrentWidget(widget);
        }
    }
    control.setEnabled(true);
}

/// Clicks the control as the user would: a list or tree on its last entry, a check box or option button
/// on its box, anything else in its middle.
void click(QWidget& control)
{
    if (auto* view = qobject_cast<QAbstractItemView*>(&control)) {
        const QModelIndex last = view->model()->index(view->model()->rowCount() - 1, 0);
        ASSERT_TRUE(last.isValid()) << "no entry to click in " << control.objectName().toStdString();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(last).center());
    } else if (qobject_cast<QCheckBox*>(&control) || qobject_cast<QRadioButton*>(&control)) {
        QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(6, control.height() / 2));
    } else {
        QTest::mouseClick(&control, Qt::LeftButton);
    }
}

/// What a control's work would change: the cube, the wizard's fields and page, what the user was asked,
/// what the host was told, the spreadsheet's active sheet and selection, the clipboard, and the windows
/// and menus open besides the wizard and help.
struct Traces {
    QByteArray cube;
    bool existingCube = false;
    bool cubeChangesMade = false;
    bool cubeDataLoaded = false;
    int step = -1;
    std::size_t messages = 0;
    int minimized = 0;
    QString sheet;
    QString selection;
    QString clipboard;
    QStringList windows;

    bool operator==(const Traces&) const = default;
};

void PrintTo(const Traces& traces, std::ostream* out)
{
    *out << "cube " << qHash(traces.cube) << ", step " << traces.step << ", " << traces.messages
         << " messages, minimized " << traces.minimized << ", sheet " << traces.sheet.toStdString() << " "
         << traces.selection.toStdString() << ", windows " << traces.windows.join(',').toStdString()
         << ", existing " << traces.existingCube << ", changes " << traces.cubeChangesMade << ", clipboard "
         << traces.clipboard.toStdString();
}

TEST_F(HelpTest, EveryControlOfTheTopicTablesShowsItsOwnTopicInHotTipModeInsteadOfDoingItsWork)
{
    HVVantricCtrl& wizard = startOnReport();
    QSignalSpy minimized(&wizard, &HVVantricCtrl::minimizeForm);
    QGuiApplication::clipboard()->setText("before");
    auto traces = [&] {
        Traces now;
        now.cube = cubeDefinitionBytes(*state.theCube, CubeFileKind::StoreExtract);
        now.existingCube = wizard.fields().existingCube;
        now.cubeChangesMade = wizard.fields().cubeChangesMade;
        now.cubeDataLoaded = wizard.fields().cubeDataLoaded;
        now.step = wizard.currentStep();
        now.messages = prompts.messages.size();
        now.minimized = int(minimized.count());
        if (Worksheet* sheet = spreadsheet.activeSheet()) {
            now.sheet = sheet->name();
            now.selection = sheet->selection().address();
        }
        now.clipboard = QGuiApplication::clipboard()->text();
        for (const QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window != &this->window && window != FrmHelp::instance(state))
                now.windows << window->metaObject()->className() + QString(" ") + window->objectName();
        return now;
    };

    // The three controls that also do their small work in hot-tip mode: how the test undoes that work
    // before the click, and finds it done again after it.
    ModePage& mode = wizard.modePage();
    RulesPage& rules = wizard.rulesPage();
    struct SmallWork {
        std::function<void()> undo;
        std::function<bool()> done;
    };
    const std::map<int, SmallWork> smallWork{
        {1102, {[&] { wizard.fields().existingCube = false; }, [&] { return wizard.fields().existingCube; }}},
        {1202,
         {[&] { mode.chkCubePlanner->setEnabled(false); }, [&] { return mode.chkCubePlanner->isEnabled(); }}},
        {1701, {[&] { rules.butRuleUp->setEnabled(false); }, [&] { return rules.butRuleUp->isEnabled(); }}},
    };

    std::vector<int> shown;
    for (int number = 0; number <= 8; ++number) {
        SCOPED_TRACE(testing::Message() << "page " << number);
        wizard.setCurrentStep(number);
        if (number == 7)
            wizard.redrawSheetRules();
        QTest::mouseClick(wizard.buttons().help, Qt::LeftButton);
        ASSERT_TRUE(helpControl());
        QTest::mouseClick(helpControl()->butHotTips, Qt::LeftButton);

        WizardPage& page = wizard.pageAt(number);
        for (const auto& [control, topic] : page.helpTopics()) {
            SCOPED_TRACE(testing::Message() << topic << " " << control->objectName().toStdString());
            reveal(*control);
            // The rule clicked is the current one already: only the click handler enables the buttons.
            if (topic == 1701)
                rules.lstRules->setCurrentRow(rules.lstRules->count() - 1);
            const auto work = smallWork.find(topic);
            if (work != smallWork.end())
                work->second.undo();
            helpControl()->setHtTag(0);
            const Traces before = traces();

            click(*control);
            ASSERT_TRUE(helpControl());
            EXPECT_EQ(helpControl()->shownTopic(), topic);
            EXPECT_FALSE(helpControl()->shownText().isEmpty());
            Traces after = traces();
            if (topic == 1102)
                after.existingCube = before.existingCube;
            EXPECT_EQ(after, before);
            if (work != smallWork.end()) {
                EXPECT_TRUE(work->second.done());
            }
            shown.push_back(topic);
        }

        QTest::mouseClick(helpControl()->butClose, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(FrmHelp::instance(state), nullptr);
        for (const auto& [control, topic] : page.helpTopics())
            EXPECT_FALSE(hotTipPointer(*control)) << topic;
    }
    EXPECT_EQ(shown, (std::vector<int>{1001, 1101, 1102, 1103, 1104, 1105, 1106, 1201, 1202, 1302, 1303, 1402,
                                       1403, 1404, 1405, 1501, 1502, 1503, 1504, 1506, 1507, 1601, 1602, 1603,
                                       1604, 1605, 1701, 1702, 1703, 1704, 1705, 1706, 1707, 1708, 1709, 1710,
                                       1711, 1712, 1713, 1714, 1801, 1802, 1804, 1805, 1806, 1807}));
}

TEST_F(HelpTest, HelpIsOneWindowOnTheGuideWhoseClosingEndsHotTipsOnThePageShownThen)
{
    HVVantricCtrl& wizard = startOnReport();
    QSignalSpy minimized(&wizard, &HVVantricCtrl::minimizeForm);
    QTest::mouseClick(wizard.buttons().help, Qt::LeftButton);
    FrmHelp* help = FrmHelp::instance(state);
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), "OQ Quorlin - Help");
    EXPECT_FALSE(help->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(help->HVHelpCtrl1->wizard(), 5);
    EXPECT_EQ(help->HVHelpCtrl1->step(), 1);
    EXPECT_EQ(help->HVHelpCtrl1->shownTopic(), 0);
    EXPECT_FALSE(help->HVHelpCtrl1->shownText().isEmpty()) << "the guide to the whole job";

    // Hot tips switched on for the measures page stay there when the wizard moves on.
    wizard.setCurrentStep(3);
    QTest::mouseClick(help->HVHelpCtrl1->butHotTips, Qt::LeftButton);
    wizard.setCurrentStep(4);
    QTest::mouseClick(wizard.buttons().help, Qt::LeftButton);
    EXPECT_EQ(FrmHelp::instance(state), help) << "one window";
    help->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FrmHelp::instance(state), nullptr);
    EXPECT_TRUE(hotTipPointer(*wizard.measuresPage().butGet));

    // A topic sent with no window loads one hidden.
    QTest::mouseClick(wizard.measuresPage().butGet, Qt::LeftButton);
    ASSERT_TRUE(helpControl());
    EXPECT_EQ(helpControl()->shownTopic(), 1303);
    EXPECT_FALSE(FrmHelp::instance(state)->isVisible());
    EXPECT_EQ(minimized.count(), 0);
}

TEST_F(HelpTest, TheFreeFormEditorsTopicsShowInTheHelpWindowWithText)
{
    HVVantricCtrl& wizard = startOnReport();
    wizard.setCurrentStep(9);
    HVFreeformEditCtrl& editor = *wizard.freeformPage().HVFreeformEditCtrl1;
    for (const int topic : {HVFreeformEditCtrl::treeTopic, HVFreeformEditCtrl::membersTopic,
                            HVFreeformEditCtrl::propertiesTopic, HVFreeformEditCtrl::calculationTopic,
                            HVFreeformEditCtrl::nameTopic, HVFreeformEditCtrl::descriptionTopic,
                            HVFreeformEditCtrl::initializeTopic, HVFreeformEditCtrl::buildTopic}) {
        emit editor.lookForHelp(topic);
        ASSERT_TRUE(helpControl());
        EXPECT_EQ(helpControl()->shownTopic(), topic);
        EXPECT_FALSE(helpControl()->shownText().isEmpty()) << topic;
    }
}

TEST(WindowsOutlivingTheWizard, GoWithTheSharedStateThatHoldsThem)
{
    // Both hold the state, and the large editor a dimension of its cube: neither may outlive them.
    ScriptedPrompts prompts;
    QPointer<FrmHelp> help;
    QPointer<FrmBigDimEdit> editorWindow;
    HVDimEditCtrl pageEditor;
    {
        SharedState state;
        ErrorContext errors{state, prompts};
        state.theCube = std::make_unique<Cube>("Sales");
        Dimension& measures =
            addDimension(*state.theCube, "Measures", DimensionType::Measures, "Measures", "Measures");
        addTop(measures, "Sales");
        pageEditor.setDimension(&measures);

        help = &FrmHelp::load(state);
        help->showModeless();
        FrmBigDimEdit::zoom(pageEditor, state, prompts);
        editorWindow = FrmBigDimEdit::instance(state);
        ASSERT_TRUE(editorWindow);
        EXPECT_EQ(FrmHelp::instance(state), help);
        pageEditor.setDimension(nullptr);
    }
    EXPECT_FALSE(help);
    EXPECT_FALSE(editorWindow);
}

} // namespace
} // namespace quorlin
