#pragma once
// Measures of window frames for the placement tests.

#include <QPointF>
#include <QRect>
#include <QString>
#include <QtGlobal>

// The exact centre of r (QRect::center() rounds down).
inline QPointF centreOf(const QRect &r) { return QPointF(r.x() + r.width() / 2.0, r.y() + r.height() / 2.0); }

// Within two pixels each way.
inline bool nearlyAt(const QPointF &a, const QPointF &b) { return qAbs(a.x() - b.x()) <= 2 && qAbs(a.y() - b.y()) <= 2; }

// r as "WxH+X+Y".
inline QString geometryText(const QRect &r)
{
    return QStringLiteral("%1x%2%3%4%5%6")
        .arg(r.width())
        .arg(r.height())
        .arg(r.x() < 0 ? "" : "+")
        .arg(r.x())
        .arg(r.y() < 0 ? "" : "+")
        .arg(r.y());
}
