#pragma once

#include "platform/controls/HVFreeformEditCtrl.h"
#include "wizard/pages/WizardPage.h"

#include <array>
#include <optional>

class QLabel;

namespace quorlin {

/// Page 9: the free-form editor, which defines the cube (stage 1) and then creates it (stage 2). The
/// step machine reads the stage afresh whenever it needs it; leaving the page at the definition stage asks
/// the editor whether the definition is complete, and the page moves to the creation stage only when it
/// is. Preparing it, at the definition stage only, enables Finish and hands the editor the current cube.
///
/// The editor's Build runs the save page's build (see `CubeWork::saveAndBuild`) with its name, description
/// and "Initialize Cube", loading no sheet, with the wizard busy; meanwhile Next, Finish and Cancel are
/// disabled. Hot tips on this page are the editor's own, and so are its topics.
class FreeformPage : public WizardPage {
    Q_OBJECT

public:
    explicit FreeformPage(WizardContext& context, QWidget* parent = nullptr);

    void prepare() override;
    /// Never refuses: an incomplete definition keeps the definition stage, which is shown and prepared
    /// again.
    bool leave() override;
    void hotTipSet() override;
    void hotTipEnd() override;

    /// 1 definition, 2 creation.
    int freeformStage() const { return HVFreeformEditCtrl1->freeformStage(); }
    void setFreeformStage(int stage) { HVFreeformEditCtrl1->setFreeformStage(stage); }
    int editorStep() const { return HVFreeformEditCtrl1->editorStep(); }
    void setEditorStep(int step) { HVFreeformEditCtrl1->setEditorStep(step); }
    /// Whether the editor has built the cube at the creation stage.
    bool cubeBuilt() const { return HVFreeformEditCtrl1->cubeBuilt(); }
    /// Whether the host opened the cube that the editor edits.
    bool cubeOpened() const { return HVFreeformEditCtrl1->cubeOpened(); }
    void setCubeOpened(bool opened) { HVFreeformEditCtrl1->setCubeOpened(opened); }

    void showDefinitionTexts();
    void showCreationTexts();

    QLabel* heading;
    QLabel* description;
    HVFreeformEditCtrl* HVFreeformEditCtrl1;

signals:
    /// The editor's, for the host.
    void minimizeForm();
    void restoreForm();

private:
    FreeformBuildOutcome buildCube(const FreeformBuildRequest& request);
    /// Next, Finish and Cancel off while the editor builds, and back as they were.
    void disableButtons(bool aFlag);
    void lookForHelp(int htTag);

    /// What Next, Finish and Cancel were while they are disabled.
    std::optional<std::array<bool, 3>> m_enabledBefore;
};

} // namespace quorlin
