#pragma once
// Shared set-up of the picker tests: every picker unloaded between cases,
// a program folder with stored user graphics and a graphic set, the pickers
// by name, one insertion through a picker's own buttons, and the picture each
// picker item must show on the canvas.

#include "../editor/EditorFixture.h"
#include "../editor/ReflowFixture.h"
#include "AppState.h"
#include "FakeSeam.h"
#include "StoreFolder.h"
#include "model/GraphicList.h"
#include "model/ItemArt.h"
#include "model/Recolor.h"
#include "model/UserGraphics.h"
#include "pickers/ListPickers.h"
#include "pickers/PicturePickers.h"
#include "platform/ProgramDir.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QListWidget>
#include <QPushButton>
#include <QEvent>
#include <QtTest>

namespace pickfix {

// The item of each picker: its code-string character and its width on an
// 80-dot sign.
struct Kind {
    const char *name;   // the window's name
    int code;
    int width;
};
inline const Kind kKinds[] = {
    {"ModePicker", 12, 80},  {"StayTimePicker", 21, 80},         {"SpeedPicker", 20, 80},  {"CartoonPicker", 18, 80},
    {"BeepPicker", 19, 80},  {"BuiltInGraphicPicker", 17, 224},  {"SymbolPicker", 16, 48}, {"UserGraphicPicker", 22, 320},
};

inline ListPicker *listPicker(const QString &name)
{
    if (name == QLatin1String("ModePicker")) return &modePicker();
    if (name == QLatin1String("StayTimePicker")) return &stayTimePicker();
    if (name == QLatin1String("SpeedPicker")) return &speedPicker();
    if (name == QLatin1String("CartoonPicker")) return &cartoonPicker();
    if (name == QLatin1String("BeepPicker")) return &beepPicker();
    return nullptr;
}

inline PicturePicker *picturePicker(const QString &name)
{
    if (name == QLatin1String("BuiltInGraphicPicker")) return &builtInGraphicPicker();
    if (name == QLatin1String("SymbolPicker")) return &symbolPicker();
    if (name == QLatin1String("UserGraphicPicker")) return &userGraphicPicker();
    return nullptr;
}

// Selects entry or cell n of the picker and clicks its Ok or Insert button.
inline void pick(const QString &name, int n)
{
    if (ListPicker *l = listPicker(name)) {
        l->setListIndex(n);
        QCOMPARE(l->ListIndex(), n);
        QTest::mouseClick(l->cmdOk, Qt::LeftButton);
        return;
    }
    PicturePicker *p = picturePicker(name);
    QVERIFY(p);
    PictureCell *c = p->cell(n);
    QVERIFY2(c, qPrintable(QStringLiteral("%1 has no cell %2").arg(name).arg(n)));
    QTest::mouseClick(c, Qt::LeftButton);
    QCOMPARE(p->SelIndex, n);
    QTest::mouseClick(p->cmdInsert, Qt::LeftButton);
}

// Unloads every picker, so that each case starts from loading.
inline void unloadAll()
{
    modePicker().Unload();
    stayTimePicker().Unload();
    speedPicker().Unload();
    cartoonPicker().Unload();
    beepPicker().Unload();
    builtInGraphicPicker().Unload();
    symbolPicker().Unload();
    userGraphicPicker().Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The stored user graphic of ISN isn: one dot per ISN in its own colour.
inline QImage storedGraphic(int isn, int signWidth = 80)
{
    return dotPicture(signWidth, {{isn - 1, isn % 7, kPalette[isn % 8]}, {79, 0, kPalette[(isn + 3) % 8]}});
}

// Stores graphics 1..total in the folder (drawn for an 80-dot sign) and writes
// the list file set.Lst with the given text; returns its path.
inline QString makeGraphicSet(const StoreFolder &f, int total, const QByteArray &listText)
{
    for (int i = 1; i <= total; ++i) {
        const UserGraphics::StoreResult r = UserGraphics::StoreGraphic(f.dir(), i, i - 1, storedGraphic(i), 80);
        if (!r.ok)
            qWarning() << r.error;
    }
    f.put(QStringLiteral("set.Lst"), "\"" + listText + "\"\r\n");
    return f.path(QStringLiteral("set.Lst"));
}

// The ISNs of the graphic set the tests use: row n shows graphic kSetIsns[n - 1].
inline const int kSetIsns[] = {3, 1, 2};
inline const QByteArray kSetText = "3;1;2;";

// A symbol as it goes onto the canvas in colour entry colorIndex.
inline QImage recoloredSymbol(int n, int colorIndex)
{
    platform::PictureBox pic(48, 28), sprite(48, 28), pic2(48, 28);
    pic.setImage(model::ItemArt::Symbol(n));
    model::Recolor::LoadColor({pic, sprite, pic2}, colorIndex);
    return pic.image();
}

// The picture a picker item shows on the canvas; a null image for any other
// item.
inline QImage pictureOf(const CanvasItem &it, int signWidth = 80)
{
    const int n = it.Param.trimmed().mid(it.Code == QByteArray("20") || it.Code == QByteArray("21") ||
                                                 it.Code == QByteArray("22")
                                             ? 2
                                             : 1)
                      .toInt();
    editor::CanvasEditor &ed = mainWindow().Editor;
    if (it.Code == QByteArray("12")) return ed.picMethod[size_t(n)].image();
    if (it.Code == QByteArray("20")) return ed.picSpeed[size_t(n)].image();
    if (it.Code == QByteArray("21")) return ed.picPause[size_t(n)].image();
    if (it.Code == QByteArray("18")) return model::ItemArt::Cartoon(n);
    if (it.Code == QByteArray("19")) return model::ItemArt::Beep(n);
    if (it.Code == QByteArray("17")) return model::ItemArt::BuiltInGraphic(n);
    if (it.Code == QByteArray("16")) return recoloredSymbol(n, it.ColorIndex);
    if (it.Code == QByteArray("22")) return storedGraphic(kSetIsns[n - 1], signWidth);
    return QImage();
}

// The pixel oracle's look of the picker items' cells.
inline fixture::CellLook pictures(int signWidth = 80)
{
    return [signWidth](const CanvasItem &it, QImage &cell) {
        const QImage own = pictureOf(it, signWidth);
        if (own.isNull())
            return false;
        for (int y = 0; y < cell.height() && y < own.height(); ++y)
            for (int x = 0; x < cell.width() && x < own.width(); ++x)
                cell.setPixel(x, y, own.pixel(x, y));
        return true;
    };
}

// The canvas block of item k (its cell), RGB32.
inline QImage cellOf(int k)
{
    const CanvasItem &it = doc().Items[size_t(k)];
    const int left = doc().Items[size_t(k - 1)].X;
    return mainWindow().picPrint.image().copy(left, it.Y, it.X - left, 28).convertToFormat(QImage::Format_RGB32);
}

inline QImage rgb32(const QImage &img) { return img.convertToFormat(QImage::Format_RGB32); }

// A double click as the toolkit delivers it: press, release, the second
// press as a double click, release.
inline void doubleClick(QWidget *w, QPoint at)
{
    QTest::mousePress(w, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    const QPointF p(at);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &dbl);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

// Chooses the main window's menu item NAME (the Send menu opened first, so
// that its Window item is enabled).
inline void trigger(const char *name)
{
    QAction *a = mainWindow().menuItems.value(QString::fromLatin1(name));
    QVERIFY2(a, name);
    if (QAction *send = mainWindow().menuItems.value(QStringLiteral("mnuMSSend")))
        emit send->menu()->aboutToShow();
    a->trigger();
}

// Opens a picker through the main window's menu item; user works it while
// the seam shows it (shown for real first when show is set).
inline void openPicker(FakeSeam &seam, const char *menu, std::function<void(QWidget *)> user, bool show = false)
{
    seam.onShowModal = [user = std::move(user), show](QWidget *w) {
        if (show) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
        }
        user(w);
    };
    trigger(menu);
    seam.onShowModal = nullptr;
}

} // namespace pickfix

// The re-layout's pixel oracle and layout check, with the picker items'
// pictures.
#define VERIFY_PICKER_PIXELS()                                                                     \
    do {                                                                                           \
        const QString p__ = fixture::checkPixels(pickfix::pictures(sign().SignWidthPadded));       \
        QVERIFY2(p__.isEmpty(), qPrintable(p__));                                                  \
        const QString l__ = fixture::checkLayout();                                                \
        QVERIFY2(l__.isEmpty(), qPrintable(l__));                                                  \
    } while (0)
