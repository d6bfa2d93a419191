/*
 * Sets up and takes down the surroundings in which the wizard control is tested, and makes small
 * cubes for it. The constructor points the settings at a temporary folder, startWizard creates the
 * control with its signal spies, and the destructor releases these before the settings path is
 * reset.
 */
#include "WizardFixture.h"

#include "foundation/SettingsStore.h"
#include "platform/cube/Cube.h"
#include "platform/cube/CubeStore.h"
#include "platform/cube/Hierarchy.h"
#include "platform/cube/Level.h"
#include "platform/cube/Member.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QVBoxLayout>

namespace quorlin {

WizardFixture::WizardFixture()
{
    // Has to come before the write below, so that ApplicationDir lands in the temporary file.
    setUserSettingsPath(folder.filePath("settings.ini"));
    QDir(folder.path()).mkdir("app");
    fWriteValue(userRoot, defaultsKey, "ApplicationDir", "S", folder.filePath("app") + "/");
}

WizardFixture::~WizardFixture()
{
    titles.reset();
    results.reset();
    // Deleted while window, state and folder still exist, as members go after this body. Deleting
    // a child widget also detaches it from its parent, so `window` does not delete it again.
    control.reset();
    // Carries out pending deleteLater requests now, while the members they may use are alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setUserSettingsPath(QString());
}

HVVantricCtrl& WizardFixture::startWizard()
{
    control = std::make_unique<HVVantricCtrl>(state, errors, prompts, &window);
    titles = std::make_unique<QSignalSpy>(control.get(), &HVVantricCtrl::stepDescription);
    results = std::make_unique<QSignalSpy>(control.get(), &HVVantricCtrl::wizardResult);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(control.get());
    window.show();
    control->setSelectedApp(applicationFile());
    control->setExcelApp(&spreadsheet);
    control->begin();
    return *control;
}

QString WizardFixture::applicationFile() const
{
    return folder.filePath("app/Pellowyn.oqs");
}

void WizardFixture::storeCube(const Cube& cube)
{
    const QString file = folder.filePath("definition.tmp");
    // The store is given a file, so the cube passes through a scratch file that is removed
    // afterwards.
    cube.saveToFile(file, CubeFileKind::StoreExtract);
    CubeStore(applicationFile()).storeCube(cube.name(), file);
    QFile::remove(file);
}

std::unique_ptr<Cube> cubeWith(int dimensions, int members)
{
    auto cube = std::make_unique<Cube>("Sales");
    for (int d = 1; d <= dimensions; ++d) {
        Dimension* dimension = cube->addDimension(std::make_unique<Dimension>(QStringLiteral("D%1").arg(d)));
        // cubeWith(3, 2) gives D1 a level "All D1" with M1 and M2, and leaves D2 and D3 without a
        // hierarchy; with 0 members D1 has none either.
        if (d == 1 && members > 0) {
            Level* level = dimension->addHierarchy(std::make_unique<Hierarchy>())
                               ->addLevel(std::make_unique<Level>("All D1"));
            for (int m = 1; m <= members; ++m)
                level->addMember(std::make_unique<Member>(QStringLiteral("M%1").arg(m)));
        }
    }
    return cube;
}

} // namespace quorlin
