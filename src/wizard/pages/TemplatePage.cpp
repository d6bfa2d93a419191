/*
 * Offers the ways to start a cube and makes the chosen one current. prepare fills the drop-down
 * list from the store, and picking an entry there also checks the option button it belongs to. No
 * cube is loaded at that point: leave reads the checked button and only then replaces
 * state.theCube. The handlers of the other controls only answer hot tips.
 */
#include "wizard/pages/TemplatePage.h"

#include "foundation/Files.h"
#include "foundation/SharedState.h"
#include "platform/controls/OQAutoSaveCtrl.h"
#include "platform/cube/Cube.h"
#include "platform/cube/CubeStore.h"
#include "wizard/WizardContext.h"
#include "wizard/pages/PageWidgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace quorlin {

namespace {

} // namespace

TemplatePage::TemplatePage(WizardContext& context, QWidget* parent)
    : WizardPage(1, context, parent),
      radBlankModel(new QRadioButton(tr("New empty cube"), this)),
      radExisting(new QRadioButton(tr("New cube based on one previously built"), this)),
      cmbExisting(new QComboBox(this)),
      radWeb(new QRadioButton(tr("New cube based on a template from the web"), this)),
      edtWeb(new QLineEdit(this)),
      butConnect(new QPushButton(tr("Connect"), this)),
      rdAutosaveCube(new QRadioButton(tr("Continue with automatically saved cube"), this))
{
    radBlankModel->setObjectName("radBlankModel");
    radExisting->setObjectName("radExisting");
    cmbExisting->setObjectName("cmbExisting");
    radWeb->setObjectName("radWeb");
    edtWeb->setObjectName("edtWeb");
    butConnect->setObjectName("butConnect");
    rdAutosaveCube->setObjectName("rdAutosaveCube");

    // The group makes the four options exclusive, so leave finds at most one of them checked.
    auto* group = new QButtonGroup(this);
    for (QRadioButton* option : {radBlankModel, radExisting, radWeb, rdAutosaveCube})
        group->addButton(option);
    radBlankModel->setChecked(true);
    // Sizing the box for 24 characters rather than for its contents keeps a long cube name from
    // widening the page.
    cmbExisting->setMinimumContentsLength(24);
    cmbExisting->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The web template has no function: the three controls stay disabled.
    radWeb->setEnabled(false);
    edtWeb->setEnabled(false);
    butConnect->setEnabled(false);

    auto* heading = headingLabel(tr("Would you like to use a cube template?"), "fralabel8");
    auto* description =
        wrappedLabel(tr("All previously built cubes are available as templates."), "fralabel9");
    auto* Label29 = wrappedLabel(
        tr("You can base new cubes on any previously built cube.") + "\n\n" +
            tr("If an error occurs while building a cube, simply select the option to continue and the "
               "system will automatically recover the cube definition."),
        "Label29");

    auto* options = new QGridLayout;
    // Column 0 is the indent: the option buttons span all three columns from the left edge, while
    // the controls that belong to an option start in column 1.
    options->setColumnMinimumWidth(0, 20);
    options->setColumnStretch(2, 1);
    options->addWidget(radBlankModel, 0, 0, 1, 3);
    options->addWidget(radExisting, 1, 0, 1, 3);
    options->addWidget(cmbExisting, 2, 1, 1, 2);
    options->addWidget(radWeb, 3, 0, 1, 3);
    options->addWidget(edtWeb, 4, 1);
    options->addWidget(butConnect, 4, 2, Qt::AlignLeft);
    options->addWidget(rdAutosaveCube, 5, 0, 1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(description);
    layout->addSpacing(8);
    layout->addLayout(options);
    layout->addSpacing(8);
    layout->addWidget(Label29);
    layout->addStretch();

    // Only the user's choice in the list selects radExisting; filling the list selects nothing.
    connect(cmbExisting, &QComboBox::activated, this, &TemplatePage::cmbExisting_Click);
    connect(radExisting, &QRadioButton::clicked, this, &TemplatePage::radExisting_Click);
    connect(radBlankModel, &QRadioButton::clicked, this, &TemplatePage::radBlankModel_Click);
    connect(radWeb, &QRadioButton::clicked, this, &TemplatePage::radWeb_Click);
    connect(edtWeb, &QLineEdit::textEdited, this, &TemplatePage::edtWeb_Change);
    connect(butConnect, &QPushButton::clicked, this, &TemplatePage::butConnect_Click);
    sendTopicOnPress(*cmbExisting, 1103);
    sendTopicOnPress(*edtWeb, 1105);
}

// rdAutosaveCube has no topic, so hot tips do not change its pointer and it keeps working as an
// option while they are on.
std::vector<WizardPage::HelpTopic> TemplatePage::helpTopics() const
{
    return {{radBlankModel, 1101}, {radExisting, 1102}, {cmbExisting, 1103},
            {radWeb, 1104},        {edtWeb, 1105},      {butConnect, 1106}};
}

void TemplatePage::prepare()
{
    m_context.errorPath.run([&] {
        // The rollback restores the flag on every way out of the block, also when reading the
        // store throws. A flag left set would make cmbExisting_Click ignore the user's choices.
        const QScopedValueRollback filling(m_fillingExistingList, true);
        const CubeStore store(m_context.state.selectedApp);
        const int count = store.cubeCount();
        cmbExisting->clear();
        // The store counts from 1 and entries without a name are skipped, so a row in the list
        // does not give the store's index. With the names "Sales", "" and "Costs", "Costs" is row
        // 1 in the list but cube 3 in the store; leave therefore looks the cube up by its text.
        for (int i = 1; i <= count; ++i) {
            const QString name = store.cubeName(i);
            if (!name.isEmpty())
                cmbExisting->addItem(name);
        }
        // The list is rebuilt at each visit, so the first cube is selected again whatever was
        // picked before.
        if (cmbExisting->count() > 0)
            cmbExisting->setCurrentIndex(0);
    });
}

// The answer is true in each case, so this page does not hold the wizard back, even when the
// choice finds no cube to load.
bool TemplatePage::leave()
{
    m_context.errorPath.run([&] {
        SharedState& state = m_context.state;
        if (radBlankModel->isChecked()) {
            auto cube = std::make_unique<Cube>(QStringLiteral("Untitled"));
            // The new cube starts out with its changed flag cleared, as the user has not yet done
            // anything to it.
            cube->setChanged(false);
            state.theCube = std::move(cube);
        }
        // An empty list has the current index -1, and the current cube then stays.
        if (radExisting->isChecked() && cmbExisting->currentIndex() >= 0) {
            const QString file = getATempFileName();
            // The guard deletes the extracted file on leaving this block, also when the extraction
            // or the load throws.
            const auto removeFile = qScopeGuard([&] { QFile::remove(file); });
            CubeStore(state.selectedApp).extractCube(cmbExisting->currentText(), file);
            auto cube = std::make_unique<Cube>();
            cube->loadFromFile(file, CubeFileKind::StoreExtract);
            // The swap comes last, after the load, so a load that throws leaves the previous cube
            // in place. The old cube is destroyed here, and references to it taken earlier become
            // invalid.
            state.theCube = std::move(cube);
        }
        if (rdAutosaveCube->isChecked()) {
            // The two parts are joined without a separator, so one of them has to supply it.
            const QString file = folderOf(state.selectedApp) + OQAutoSaveCtrl::fileName;
            if (fileExists(file)) {
                auto cube = std::make_unique<Cube>();
                cube->loadFromFile(file, CubeFileKind::Autosave);
                state.theCube = std::move(cube);
            }
        }
    });
    return true;
}

void TemplatePage::cmbExisting_Click()
{
    m_context.errorPath.run([&] {
        // The filling flag is tested here because a selection made by prepare is not a choice of
        // the user and must not switch the option.
        if (sendsHotTip(*cmbExisting, 1103) || m_fillingExistingList)
            return;
        // setChecked does not emit clicked, so the button's handler is called directly; otherwise
        // existingCube would not be set when the user goes straight to the list.
        radExisting->setChecked(true);
        radExisting_Click();
    });
}

void TemplatePage::radExisting_Click()
{
    m_context.errorPath.run([&] {
        sendsHotTip(*radExisting, 1102);
        m_context.fields.existingCube = true;
    });
}

void TemplatePage::radBlankModel_Click()
{
    m_context.errorPath.run([&] { sendsHotTip(*radBlankModel, 1101); });
}

void TemplatePage::radWeb_Click()
{
    m_context.errorPath.run([&] { sendsHotTip(*radWeb, 1104); });
}

void TemplatePage::edtWeb_Change()
{
    m_context.errorPath.run([&] { sendsHotTip(*edtWeb, 1105); });
}

void TemplatePage::butConnect_Click()
{
    m_context.errorPath.run([&] { sendsHotTip(*butConnect, 1106); });
}

} // namespace quorlin
