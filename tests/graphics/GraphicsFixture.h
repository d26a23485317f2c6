#pragma once
// Shared set-up of the graphic-window tests: a temporary program folder (the
// store's settings file and bitmaps), the scripted seam, the sign's width,
// graphics stored beforehand, and what a grid cell or preview dot shows.

#include "AppState.h"
#include "FakeSeam.h"
#include "StoreFolder.h"
#include "graphics/DotGrid.h"
#include "model/SettingsFile.h"
#include "model/UserGraphics.h"
#include "platform/FileReplace.h"
#include "platform/ProgramDir.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>
#include <memory>

struct GraphicsFixture {
    std::unique_ptr<StoreFolder> folder;
    std::unique_ptr<FakeSeamScope> seamScope;

    void init(int signWidth = 10, bool single = false)
    {
        seamScope.reset();
        folder = std::make_unique<StoreFolder>();
        platform::setProgramDir(folder->dir());
        seamScope = std::make_unique<FakeSeamScope>();
        model::app().Reset();
        sign().SignWidth = signWidth;
        sign().SignWidthPadded = (signWidth + 7) / 8 * 8;
        sign().IsSingleColor = single;
        UserGraphics::testing::injectFault(UserGraphics::testing::Fault::None);
    }
    void cleanup()
    {
        platform::setFileFaultHook({});   // a test that failed half-way leaves none behind
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        seamScope.reset();
        platform::setProgramDir(QString());
        folder.reset();
    }
    FakeSeam &seam() { return seamScope->seam; }
    StoreFolder &f() { return *folder; }

    // Stores `count` graphics: graphic n has dot (n - 1, n % 7) lit in
    // palette colour n % 8 (sign width w).
    static QImage numbered(int n, int w) { return dotPicture(w, {{(n - 1) % w, n % 7, kPalette[n % 8]}}); }
    void storeNumbered(int count, int w)
    {
        for (int n = 1; n <= count; ++n)
            QVERIFY(UserGraphics::StoreGraphic(folder->dir(), n, n - 1, numbered(n, w), w).ok);
    }
    QString key(int isn) const
    {
        QString v;
        SettingsFile::profileString(folder->iniPath(), "Lattic", UserGraphics::CurrentKey(isn), &v);
        return v;
    }
};

// The colour of grid cell (c, r) when its whole inside has one colour, else 1
// (a colour with alpha 0 no picture holds).
inline QRgb cellColor(const DotGrid &g, int c, int r)
{
    const int w = g.DotWidth();
    const QImage &img = g.picContainer.image();
    const QRgb first = img.pixel(w * c + 1, w * r + 1);
    for (int y = w * r + 1; y <= w * r + w - 1; ++y)
        for (int x = w * c + 1; x <= w * c + w - 1; ++x)
            if (img.pixel(x, y) != first)
                return 1;
    return first & 0xffffff;
}

// The colour of preview dot (c, r) (4 x 4 pixels) when uniform, else 1.
inline QRgb dotColor(const QImage &preview, int c, int r)
{
    const QRgb first = preview.pixel(4 * c, 4 * r);
    for (int y = 4 * r; y < 4 * r + 4; ++y)
        for (int x = 4 * c; x < 4 * c + 4; ++x)
            if (preview.pixel(x, y) != first)
                return 1;
    return first & 0xffffff;
}

// True when every grid-line pixel of the grid holds the line colour.
inline bool linesIntact(const DotGrid &g, QString *why)
{
    const QImage &img = g.picContainer.image();
    const int w = g.DotWidth();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((x % w == 0 || y % w == 0) && img.pixel(x, y) != DotGrid::kLineColor) {
                *why = QStringLiteral("line pixel (%1, %2) is %3").arg(x).arg(y).arg(img.pixel(x, y) & 0xffffff, 6, 16);
                return false;
            }
    return true;
}

// A mouse event as the window system delivers it to the grid picture.
inline void sendMouse(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
