#include "build/FrmValidSheetProgress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

namespace quorlin {

FrmValidSheetProgress::FrmValidSheetProgress(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmValidSheetProgress");
    setWindowTitle("Data Validation Progress");
    setWindowFlag(Qt::WindowStaysOnTopHint);

    lblCorrect = new QLabel("Correct %");
    lblCorrect->setObjectName("lblCorrect");
    lblPerc = new QLabel;
    lblPerc->setObjectName("lblPerc");
    lblPerc->setMinimumWidth(fontMetrics().horizontalAdvance(" 100.00% Connecting..."));
    prgValid = new QProgressBar;
    prgValid->setObjectName("prgValid");
    prgValid->setTextVisible(false);
    butStop = new QPushButton("Stop");
    butStop->setObjectName("butStop");
    butOK = new QPushButton("OK");
    butOK->setObjectName("butOK");
    butOK->setEnabled(false);

    auto* percentage = new QHBoxLayout;
    percentage->addWidget(lblCorrect);
    percentage->addWidget(lblPerc, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(butStop);
    buttons->addWidget(butOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(percentage);
    layout->addWidget(prgValid);
    layout->addLayout(buttons);

    connect(butStop, &QPushButton::clicked, this, &FrmValidSheetProgress::butStop_Click);
    connect(butOK, &QPushButton::clicked, this, &FrmValidSheetProgress::butOK_Click);
    // The program ends with the workbook window; a check that went on would keep it running unseen.
    connect(qApp, &QGuiApplication::lastWindowClosed, this, [this] {
        if (m_comparing)
            butStop_Click();
    });
}

void FrmValidSheetProgress::butStop_Click()
{
    m_stopPressed = true;
    if (theControl)
        *theControl = true;
    butStop->setEnabled(false);
}

void FrmValidSheetProgress::butOK_Click()
{
    close();
}

void FrmValidSheetProgress::closeEvent(QCloseEvent* event)
{
    theControl = nullptr;
    QDialog::closeEvent(event);
}

void FrmValidSheetProgress::connecting()
{
    lblPerc->setText("Connecting...");
    show();
    raise();
    activateWindow();
    QCoreApplication::processEvents();
}

void FrmValidSheetProgress::started(qint64 cells)
{
    m_comparing = true;
    m_stopPressed = false;
    if (theControl)
        *theControl = false;
    m_cellsPerStep = cells / std::numeric_limits<int>::max() + 1;
    prgValid->setRange(0, int(cells / m_cellsPerStep));
    prgValid->setValue(0);
    butStop->setEnabled(true);
    butOK->setEnabled(false);
}

bool FrmValidSheetProgress::stopRequested() const
{
    return m_stopPressed || (theControl && *theControl);
}

void FrmValidSheetProgress::progressed(qint64 processed, double correctPercent)
{
    lblPerc->setText(correctPercentText(correctPercent));
    prgValid->setValue(int(processed / m_cellsPerStep));
    QCoreApplication::processEvents();
}

void FrmValidSheetProgress::finished()
{
    m_comparing = false;
    butStop->setEnabled(false);
    butOK->setEnabled(true);
}

} // namespace quorlin
