/*
 * Lets the user name and describe the cube and choose what data the build loads, with the widgets
 * themselves holding the choices. prepare fills them from the current cube and the active
 * workbook; from then on the handlers keep the options consistent, and the accessors answer
 * whatever the boxes hold at that moment. Handlers ask sendsHotTip before doing any work and stop
 * there when it has shown a help topic. The topic numbers they pass must match those in
 * helpTopics.
 */
#include "wizard/pages/SavePage.h"

#include "foundation/CubeFiles.h"
#include "foundation/Files.h"
#include "foundation/SharedState.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "wizard/CubeWork.h"
#include "wizard/WizardContext.h"
#include "wizard/pages/PageWidgets.h"
#include "wizard/pages/SheetLists.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace quorlin {

SavePage::SavePage(WizardContext& context, QWidget* parent) : WizardPage(8, context, parent)
{
    edtModelName = named<QLineEdit>("edtModelName");
    edtModelDescription = named<QLineEdit>("edtModelDescription");
    lstSheets = named<QListWidget>("lstSheets");
    // MultiSelection lets a plain click switch one sheet on or off without touching the others, so
    // the user can also unselect them all.
    lstSheets->setSelectionMode(QAbstractItemView::MultiSelection);
    chkLoadParents = named<QCheckBox>("chkLoadParents", tr("Load values into parent members"));
    chkLoadConstants = named<QCheckBox>("chkLoadConstants", tr("Ignore cells with formulas"));
    chkInitialise = named<QCheckBox>("chkInitialise", tr("Initialize Cube"));

    auto* banner = named<QFrame>("fraBanner");
    banner->setFrameShape(QFrame::StyledPanel);
    auto* bannerLayout = new QVBoxLayout(banner);
    bannerLayout->addWidget(headingLabel(tr("Save Your Cube"), "lblBanner"));
    bannerLayout->addWidget(
        wrappedLabel(tr("This step allows you to save your cube.  Once saved, you can use "
                        "this cube as a starting point for another cube.")));

    // Created without a parent: adding the box to the page's layout further down hands it to the
    // page. The same holds for the loading box.
    auto* details = new QGroupBox(tr("Cube Details"));
    auto* detailsLayout = new QFormLayout(details);
    detailsLayout->setRowWrapPolicy(QFormLayout::WrapAllRows);
    auto* lblModelName = named<QLabel>("lblModelName", tr("Cube Name"));
    lblModelName->setBuddy(edtModelName);
    auto* lblModelDescription = named<QLabel>("lblModelDescription", tr("Cube Description"));
    lblModelDescription->setBuddy(edtModelDescription);
    detailsLayout->addRow(lblModelName, edtModelName);
    detailsLayout->addRow(lblModelDescription, edtModelDescription);

    auto* loading = new QGroupBox(tr("Data Loading Options"));
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new QLabel(tr("Select worksheets to load data from")));
    loadingLayout->addWidget(lstSheets, 1);
    loadingLayout->addWidget(chkLoadParents);
    loadingLayout->addWidget(chkLoadConstants);
    loadingLayout->addWidget(chkInitialise);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel(tr("What would you like to call your cube?")));
    layout->addWidget(wrappedLabel(tr("Give your cube a name and description and decide if you want to load "
                                      "the data from your report.")));
    layout->addWidget(banner);
    layout->addWidget(details);
    layout->addWidget(loading, 1);
    layout->addWidget(wrappedLabel(tr("Name and describe your cube.\n"
                                      "Select the worksheets you want to load data from (unselect all if you "
                                      "want no data in your cube).\n"
                                      "Set the appropriate load options and click on the 'Build Cube' "
                                      "button.")));

    // textChanged also fires for setText, so a new name set by prepare or setCubeName runs the
    // handler and updates the "Initialize Cube" tick.
    connect(edtModelName, &QLineEdit::textChanged, this, &SavePage::edtModelName_Change);
    connect(edtModelDescription, &QLineEdit::textChanged, this, &SavePage::edtModelDescription_Change);
    connect(lstSheets, &QListWidget::itemClicked, this, &SavePage::lstSheets_Click);
    // clicked, unlike toggled, does not fire for setChecked, so the handlers can clear a tick
    // without setting each other off.
    connect(chkLoadParents, &QCheckBox::clicked, this, &SavePage::chkLoadParents_Click);
    connect(chkLoadConstants, &QCheckBox::clicked, this, &SavePage::chkLoadConstants_Click);
    connect(chkInitialise, &QCheckBox::clicked, this, &SavePage::chkInitialise_Click);
    // A line edit has no signal for a mouse press, so eventFilter has to watch both boxes to
    // answer one in hot-tip mode.
    edtModelName->installEventFilter(this);
    edtModelDescription->installEventFilter(this);
}

void SavePage::prepare()
{
    m_context.errorPath.run([&] {
        // This has to come before the sheets are listed, because visibleSheets reads whichever
        // workbook is active at that moment.
        if (m_context.work)
            m_context.work->activateReportWorkbook();
        const Cube& cube = *m_context.state.theCube;
        m_context.buttons.finish->setText(tr("Build"));
        // "Untitled" is real text in the box, not a placeholder, so cubeName returns it if the
        // user leaves it alone.
        edtModelName->setText(cube.name().isEmpty() ? QStringLiteral("Untitled") : cube.name());
        edtModelName->selectAll();
        edtModelName->setFocus();
        {
            // The stored description, shown so that building again keeps it; showing it changes nothing.
            const QSignalBlocker quiet(edtModelDescription);
            // Without the blocker this would run edtModelDescription_Change and set
            // cubeChangesMade, although the user has edited nothing.
            edtModelDescription->setText(cube.description());
        }

        // The selection is made afresh from the cube's report ranges, so sheets picked by hand on
        // an earlier visit are not remembered.
        const int firstSelected = listSheetsWithReportRanges(*lstSheets, m_context.state, false);
        const bool anySheet = lstSheets->count() > 0;
        // NoUpdate moves only the current entry and keeps the selection the listing has just made.
        // If no sheet has a range the row is -1, which leaves the list without a current entry.
        if (anySheet)
            lstSheets->setCurrentRow(firstSelected, QItemSelectionModel::NoUpdate);
        // Disabling an option does not change its tick; it only stops the user from switching it
        // while there is no sheet to load from.
        chkLoadParents->setEnabled(anySheet);
        chkLoadConstants->setEnabled(anySheet);
    });
}

std::vector<WizardPage::HelpTopic> SavePage::helpTopics() const
{
    return {{edtModelName, 1801},   {edtModelDescription, 1802}, {lstSheets, 1804},
            {chkLoadParents, 1805}, {chkLoadConstants, 1806},    {chkInitialise, 1807}};
}

QString SavePage::cubeName() const
{
    return edtModelName->text();
}

// Setting the name already shown emits no textChanged, so "Initialize Cube" then stays as it is.
void SavePage::setCubeName(const QString& name)
{
    edtModelName->setText(name);
}

QString SavePage::cubeDescription() const
{
    return edtModelDescription->text();
}

// Names come back in list order, not in the order they were clicked. An empty result means that no
// sheet is selected and no data is to be loaded.
QStringList SavePage::sheetsToLoad() const
{
    QStringList sheets;
    for (int i = 0; i < lstSheets->count(); ++i)
        if (lstSheets->item(i)->isSelected())
            sheets.append(lstSheets->item(i)->text());
    return sheets;
}

// itemClicked arrives after the click has changed the selection, so an empty selection here means
// the last chosen sheet has just been switched off.
void SavePage::lstSheets_Click()
{
    m_context.errorPath.run([&] {
        if (sendsHotTip(*lstSheets, 1804))
            return;
        if (!lstSheets->selectedItems().isEmpty())
            return;
        // Neither load option has a meaning without a sheet. Selecting a sheet again later does
        // not bring the ticks back.
        chkLoadConstants->setChecked(false);
        chkLoadParents->setChecked(false);
    });
}

void SavePage::edtModelName_Change()
{
    m_context.errorPath.run([&] {
        if (sendsHotTip(*edtModelName, 1801))
            return;
        // The check runs at each change: typing "Sal" looks in turn for the databases of "S", "Sa"
        // and "Sal", and the tick follows the last answer. It also overwrites a tick the user set
        // by hand before the change.
        const QString database = cubeDatabaseFile(m_context.state.selectedApp, edtModelName->text());
        chkInitialise->setChecked(!fileExists(database));
    });
}

// Each edit outside hot-tip mode counts as a change, even one that brings back the former text.
void SavePage::edtModelDescription_Change()
{
    m_context.errorPath.run([&] {
        if (sendsHotTip(*edtModelDescription, 1802))
            return;
        m_context.fields.cubeChangesMade = true;
    });
}

void SavePage::chkLoadParents_Click()
{
    keepOptionOnlyWithSheets(*chkLoadParents, 1805);
}

void SavePage::chkLoadConstants_Click()
{
    keepOptionOnlyWithSheets(*chkLoadConstants, 1806);
}

// The box has already toggled when clicked arrives, so this takes back a tick the user has just
// made: with no sheet selected, a click turns the option on and this turns it off again. Clearing
// an option is left alone.
void SavePage::keepOptionOnlyWithSheets(QCheckBox& option, int topic)
{
    m_context.errorPath.run([&] {
        if (sendsHotTip(option, topic))
            return;
        if (lstSheets->selectedItems().isEmpty())
            option.setChecked(false);
    });
}

// The tick needs no follow-up work, since the box itself holds it.
void SavePage::chkInitialise_Click()
{
    m_context.errorPath.run([&] { sendsHotTip(*chkInitialise, 1807); });
}

bool SavePage::eventFilter(QObject* watched, QEvent* event)
{
    // A click in a box only answers hot tips.
    if (event->type() == QEvent::MouseButtonPress) {
        // Returning true swallows the press, so the caret stays where it was. Outside hot-tip mode
        // the condition fails and the press goes on to the base class and the box.
        if (watched == edtModelName && inHotTipMode(*edtModelName)) {
            m_context.errorPath.run([&] { sendsHotTip(*edtModelName, 1801); });
            return true;
        }
        if (watched == edtModelDescription && inHotTipMode(*edtModelDescription)) {
            m_context.errorPath.run([&] { sendsHotTip(*edtModelDescription, 1802); });
            return true;
        }
    }
    return WizardPage::eventFilter(watched, event);
}

} // namespace quorlin
