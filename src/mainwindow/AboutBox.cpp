/*
 * Builds a fixed-size dialog with a painted dot-sign picture, a bold title, a two-line maker label
 * and an OK button that accepts the dialog. aboutBox() keeps one instance behind a QPointer and
 * builds a new one only when none exists yet or the last one was deleted.
 */
#include "mainwindow/AboutBox.h"

#include "platform/WindowPlacement.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {
// The box's picture: a small moving-message sign, red dots on black.
QPixmap signPicture()
{
    // The pixmap matches the 64 by 32 geometry the picture label gets, so it is shown unscaled.
    QPixmap pm(64, 32);
    pm.fill(Qt::black);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // "V" and "S" in a 7-row dot grid.
    static const char *const rows[7] = {"1000100111", "1000101000", "1000101000", "0101000110",
                                        "0101000001", "0010000001", "0010001110"};
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 10; ++c)
        {
            p.setBrush(rows[r][c] == '1' ? QColor(255, 40, 40) : QColor(60, 0, 0));
            // Dots sit 5.8 pixels apart across and 3.8 down: the last column starts at 4 + 9 * 5.8
            // = 56.2 and ends at 59.4, the last row ends at 3 + 6 * 3.8 + 3.2 = 29, both inside
            // the 64 by 32 pixmap.
            p.drawEllipse(QRectF(4 + c * 5.8, 3 + r * 3.8, 3.2, 3.2));
        }
    return pm;
}
} // namespace

AboutBox::AboutBox(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About Lumetra"));
    // Only a title and a close button: there are no minimize or maximize buttons, and the box
    // cannot be resized.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(313, 143);
    platform::prepareWhenShown(this, platform::Placement::OnOwner);

    auto *picture = new QLabel(this);
    picture->setPixmap(signPicture());
    picture->setGeometry(16, 16, 64, 32);

    lblTitle = new QLabel(QStringLiteral("Lumetra"), this);
    QFont f = lblTitle->font();
    f.setBold(true);
    // The title is 1.4 times the default size, e.g. 9 points becomes 12.6.
    f.setPointSizeF(f.pointSizeF() * 1.4);
    lblTitle->setFont(f);
    lblTitle->setGeometry(96, 12, 200, 24);
    lblMaker = new QLabel(QStringLiteral("Vorrant Software\nQuorvex"), this);
    lblMaker->setGeometry(96, 40, 200, 36);

    // The link to the maker's page and its frame: kept, never shown.
    lblLink = new QLabel(this);
    lblLink->setGeometry(96, 80, 120, 17);
    lblLink->hide();
    for (int i = 0; i < 4; ++i) {
        linkLines[i] = new QFrame(this);
        // Of the four frame lines, the first two are horizontal and the last two vertical.
        linkLines[i]->setFrameShape(i < 2 ? QFrame::HLine : QFrame::VLine);
        linkLines[i]->hide();
    }

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setGeometry(224, 104, 73, 25);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

AboutBox &aboutBox()
{
    // The QPointer turns null when the box is deleted, so the next call builds a fresh one; the
    // box has no parent, so nothing else deletes it.
    static QPointer<AboutBox> slot;
    if (!slot)
        slot = new AboutBox();
    return *slot;
}
