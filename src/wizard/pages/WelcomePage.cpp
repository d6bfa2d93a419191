/*
 * Shows a drawn picture and a box that decides whether this page appears at later starts. A click
 * on the box is written to the settings at once, without waiting for Next or Finish, while
 * setSkipTicked changes the box without writing. The picture is the page's only control with a
 * help topic, and an event filter serves it.
 */
#include "wizard/pages/WelcomePage.h"

#include "foundation/SettingsStore.h"
#include "wizard/WizardContext.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorlin {

namespace {

// A cube seen from above and to the right, its front face split into cells like a report's.
QPixmap welcomePicture()
{
    // The drawing spans x from 30 to 190 and y from 25 to 180, so it fits the pixmap with a
    // margin. A change to the corners or to depth has to stay within 220 by 200.
    QPixmap picture(220, 200);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The corners of the front face run clockwise from the top left; depth shifts an edge right
    // and up to give the matching back edge.
    const QPointF a(30, 70), b(140, 70), c(140, 180), d(30, 180);
    const QPointF depth(50, -45);
    painter.setPen(QPen(QColor(40, 60, 110), 2));
    painter.setBrush(QColor(120, 160, 220));
    painter.drawPolygon(QPolygonF{a, b, b + depth, a + depth});
    painter.setBrush(QColor(70, 110, 180));
    painter.drawPolygon(QPolygonF{b, c, c + depth, b + depth});
    painter.setBrush(QColor(235, 242, 252));
    // The front face is drawn last so that its outline lies over the edges it shares with the top
    // and the side.
    painter.drawPolygon(QPolygonF{a, b, c, d});
    painter.setPen(QPen(QColor(40, 60, 110), 1));
    // Two lines each way make three by three cells: with a width of 110, the upright ones stand at
    // x = 66.7 and x = 103.3.
    for (int i = 1; i < 3; ++i) {
        const double x = a.x() + (b.x() - a.x()) * i / 3;
        const double y = a.y() + (d.y() - a.y()) * i / 3;
        painter.drawLine(QPointF(x, a.y()), QPointF(x, d.y()));
        painter.drawLine(QPointF(a.x(), y), QPointF(b.x(), y));
    }
    return picture;
}

} // namespace

WelcomePage::WelcomePage(WizardContext& context, QWidget* parent)
    : WizardPage(0, context, parent),
      Image1(new QLabel(this)),
      chkSkip(new QCheckBox(tr("&Skip this screen in the future"), this))
{
    Image1->setObjectName("Image1");
    Image1->setPixmap(welcomePicture());
    Image1->setAlignment(Qt::AlignCenter);
    // A QLabel has no clicked signal, so its presses are caught in eventFilter.
    Image1->installEventFilter(this);
    chkSkip->setObjectName("chkSkip");

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(Image1, 0, Qt::AlignCenter);
    layout->addStretch();
    layout->addWidget(chkSkip);

    // Only the user's clicks write the setting; start-up sets the box from it.
    connect(chkSkip, &QCheckBox::clicked, this, &WelcomePage::chkSkip_Click);
}

void WelcomePage::setSkipTicked(bool ticked)
{
    chkSkip->setChecked(ticked);
}

void WelcomePage::prepare()
{
    m_context.errorPath.run([&] { m_context.buttons.finish->setEnabled(false); });
}

std::vector<WizardPage::HelpTopic> WelcomePage::helpTopics() const
{
    return {{Image1, 1001}};
}

bool WelcomePage::eventFilter(QObject* watched, QEvent* event)
{
    // The press is passed on to the base class whether or not a topic was shown, as the picture
    // has no action of its own to hold back.
    if (watched == Image1 && event->type() == QEvent::MouseButtonPress)
        m_context.errorPath.run([&] { sendsHotTip(*Image1, 1001); });
    return WizardPage::eventFilter(watched, event);
}

void WelcomePage::chkSkip_Click()
{
    m_context.errorPath.run([&] {
        // The setting says whether to show the page and the box whether to skip it, so the value
        // is reversed: a ticked box stores "False".
        fWriteValue(userRoot, defaultsKey, "ShowCubeWizardStep1", "S",
                    chkSkip->isChecked() ? QStringLiteral("False") : QStringLiteral("True"));
    });
}

} // namespace quorlin
