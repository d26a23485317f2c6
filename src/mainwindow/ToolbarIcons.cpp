#include "mainwindow/ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kSize = 32;   // drawn at 32 x 32; the toolbar scales down

void drawNew(QPainter &p)
{
    QPainterPath page;
    page.moveTo(7, 3);
    page.lineTo(19, 3);
    page.lineTo(26, 10);
    page.lineTo(26, 29);
    page.lineTo(7, 29);
    page.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawPath(page);
    QPainterPath fold;
    fold.moveTo(19, 3);
    fold.lineTo(19, 10);
    fold.lineTo(26, 10);
    p.setBrush(QColor(210, 210, 210));
    p.drawPath(fold);
}

void drawOpen(QPainter &p)
{
    p.setPen(QPen(QColor(120, 80, 0), 1.5));
    p.setBrush(QColor(230, 180, 60));
    p.drawRect(QRectF(3, 9, 22, 18));
    p.drawRect(QRectF(3, 6, 9, 4));
    QPainterPath flap;
    flap.moveTo(7, 14);
    flap.lineTo(29, 14);
    flap.lineTo(25, 27);
    flap.lineTo(3, 27);
    flap.closeSubpath();
    p.setBrush(QColor(250, 210, 100));
    p.drawPath(flap);
}

void drawSave(QPainter &p)
{
    p.setPen(QPen(QColor(20, 30, 80), 1.5));
    p.setBrush(QColor(50, 80, 170));
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 5, 14, 9));
    p.setBrush(QColor(190, 190, 190));
    p.drawRect(QRectF(9, 19, 14, 9));
    p.setBrush(QColor(20, 30, 80));
    p.drawRect(QRectF(18, 21, 3, 5));
}

void drawLattice(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRect(QRectF(1, 5, 30, 22));
    // A 7 x 8 dot grid with a small heart lit.
    static const char *const rows[7] = {"00000000", "01101100", "11111110", "11111110",
                                        "01111100", "00111000", "00010000"};
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 8; ++c) {
            p.setBrush(rows[r][c] == '1' ? QColor(255, 50, 50) : QColor(70, 20, 20));
            p.drawEllipse(QRectF(3 + c * 3.4, 6.5 + r * 2.8, 2.4, 2.4));
        }
}

void drawSend(QPainter &p)
{
    // A sign with an arrow flying towards it.
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    p.setBrush(Qt::black);
    p.drawRect(QRectF(15, 8, 15, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 60, 60));
    for (int c = 0; c < 4; ++c)
        p.drawEllipse(QRectF(17 + c * 3.2, 11.5, 2.2, 2.2));
    p.setBrush(QColor(120, 120, 120));
    p.drawRect(QRectF(21.5, 18, 2, 11));
    QPainterPath arrow;
    arrow.moveTo(2, 19);
    arrow.lineTo(8, 19);
    arrow.lineTo(8, 15);
    arrow.lineTo(14, 21.5);
    arrow.lineTo(8, 28);
    arrow.lineTo(8, 24);
    arrow.lineTo(2, 24);
    arrow.closeSubpath();
    p.setBrush(QColor(30, 150, 40));
    p.drawPath(arrow);
}

void drawExit(QPainter &p)
{
    // An open door with an arrow leaving it.
    p.setPen(QPen(QColor(90, 50, 20), 1.5));
    p.setBrush(QColor(200, 140, 80));
    p.drawRect(QRectF(5, 3, 16, 26));
    QPainterPath door;
    door.moveTo(5, 3);
    door.lineTo(14, 7);
    door.lineTo(14, 31);
    door.lineTo(5, 29);
    door.closeSubpath();
    p.setBrush(QColor(150, 90, 40));
    p.drawPath(door);
    p.setPen(QPen(QColor(200, 20, 20), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(17, 16), QPointF(29, 16));
    p.drawLine(QPointF(25, 12), QPointF(29, 16));
    p.drawLine(QPointF(25, 20), QPointF(29, 16));
}

} // namespace

QIcon toolbarIcon(int index)
{
    void (*draw)(QPainter &) = nullptr;
    switch (index) {
    case 1: draw = drawNew; break;
    case 3: draw = drawOpen; break;
    case 5: draw = drawSave; break;
    case 7: draw = drawLattice; break;
    case 9: draw = drawSend; break;
    case 11: draw = drawExit; break;
    default: return QIcon();
    }
    QPixmap pm(kSize, kSize);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    }
    return QIcon(pm);
}
