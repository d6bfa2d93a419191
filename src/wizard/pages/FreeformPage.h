#pragma once

#include "wizard/pages/WizardPage.h"

class QLabel;

namespace quorlin {

/// Page 9: the free-form editor, which defines the cube (stage 1) and then creates it (stage 2). The
/// step machine reads the stage afresh whenever it needs it; leaving the page at the definition stage asks
/// the editor to end that stage, and the page moves to the creation stage only when the editor agrees
/// (`setFreeformStage`). Preparing it enables Finish.
class FreeformPage : public WizardPage {
    Q_OBJECT

public:
    explicit FreeformPage(WizardContext& context, QWidget* parent = nullptr);

    void prepare() override;

    /// 1 definition, 2 creation.
    int freeformStage() const { return m_stage; }
    void setFreeformStage(int stage) { m_stage = stage; }
    int editorStep() const { return m_editorStep; }
    void setEditorStep(int step) { m_editorStep = step; }
    /// Whether the editor has built the cube at the creation stage.
    bool cubeBuilt() const { return m_cubeBuilt; }
    void setCubeBuilt(bool built) { m_cubeBuilt = built; }
    /// Whether the host opened the cube that the editor edits.
    bool cubeOpened() const { return m_cubeOpened; }
    void setCubeOpened(bool opened) { m_cubeOpened = opened; }

    void showDefinitionTexts();
    void showCreationTexts();

    QLabel* heading;
    QLabel* description;

private:
    int m_stage = 1;
    int m_editorStep = 1;
    bool m_cubeBuilt = false;
    bool m_cubeOpened = false;
};

} // namespace quorlin
