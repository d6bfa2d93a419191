#include "platform/system/MessageBoxes.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QScopeGuard>

namespace quorlin {
namespace {

QMessageBox::Icon iconOf(Message::Kind kind)
{
    switch (kind) {
    case Message::Kind::Information:
        return QMessageBox::Information;
    case Message::Kind::Error:
        return QMessageBox::Warning;
    case Message::Kind::Critical:
        return QMessageBox::Critical;
    case Message::Kind::Question:
        return QMessageBox::Question;
    case Message::Kind::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}

/// The box waits for the user, so it shows the arrow even in the middle of a long operation.
int execInFront(QDialog& box)
{
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const auto restoreCursor = qScopeGuard(&QApplication::restoreOverrideCursor);
    return box.exec();
}

} // namespace

bool MessageBoxes::show(const Message& message)
{
    const bool isQuestion = message.kind == Message::Kind::Question;
    QMessageBox box(iconOf(message.kind), message.title, message.text,
                    isQuestion ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    // Messages quote labels from the user's workbook, which must not be read as markup.
    box.setTextFormat(Qt::PlainText);
    const int button = execInFront(box);
    return !isQuestion || button == QMessageBox::Yes;
}

QString MessageBoxes::input(const QString& prompt, const QString& title, const QString& proposal)
{
    QInputDialog box;
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(proposal);
    box.resize(360, box.sizeHint().height());
    return execInFront(box) == QDialog::Accepted ? box.textValue() : QString();
}

} // namespace quorlin
