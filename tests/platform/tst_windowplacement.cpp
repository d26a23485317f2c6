// Where a window opens: the centring rule with its clamp, and the show hook
// that fits a window's texts, then places it by its kind, each time it is
// shown.
#include "FrameMeasures.h"
#include "platform/WindowPlacement.h"

#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QtTest>

using platform::Placement;

namespace {

QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

} // namespace

class TstWindowPlacement : public QObject {
    Q_OBJECT
private slots:
    void centredFramePos_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("target");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("topLeft");
        const QRect screen(0, 0, 1280, 800);
        const QRect belowPanel(0, 25, 1280, 775);
        const QRect right(1280, 0, 1024, 768);
        // Centred: on a screen, on what is left of it below a panel, on a
        // second screen, on an owner; an odd difference leaves the extra
        // pixel right and below.
        QTest::newRow("on the screen") << QSize(777, 421) << screen << screen << QPoint(251, 189);
        QTest::newRow("below a panel") << QSize(400, 300) << belowPanel << belowPanel << QPoint(440, 262);
        QTest::newRow("on a second screen") << QSize(400, 300) << right << right << QPoint(1592, 234);
        QTest::newRow("on an owner") << QSize(313, 143) << QRect(100, 50, 777, 421) << screen << QPoint(332, 189);
        QTest::newRow("odd difference") << QSize(101, 51) << QRect(0, 0, 200, 100) << screen << QPoint(49, 24);
        // Larger than the available area: its top-left corner stays in it.
        QTest::newRow("wider than the screen") << QSize(1400, 300) << screen << screen << QPoint(0, 250);
        QTest::newRow("larger than the area below a panel")
            << QSize(1400, 900) << belowPanel << belowPanel << QPoint(0, 25);
        QTest::newRow("larger than a second screen") << QSize(1100, 800) << right << right << QPoint(1280, 0);
        // Centred on an owner near or over the screen's edge: moved inside.
        QTest::newRow("owner over the top-left edge")
            << QSize(400, 300) << QRect(-200, -100, 300, 200) << belowPanel << QPoint(0, 25);
        QTest::newRow("owner over the bottom-right edge")
            << QSize(100, 50) << QRect(1250, 750, 300, 200) << screen << QPoint(1180, 750);
        QTest::newRow("owner at the right edge of a second screen")
            << QSize(313, 143) << QRect(2104, 300, 200, 100) << right << QPoint(1991, 279);
    }
    void centredFramePos()
    {
        QFETCH(QSize, frame);
        QFETCH(QRect, target);
        QFETCH(QRect, available);
        QFETCH(QPoint, topLeft);
        QCOMPARE(platform::centredFramePos(frame, target, available), topLeft);
    }

    // A window that the text fit widens is centred at its final width.
    void placedAfterTheTextFit()
    {
        QDialog window;
        window.setFixedSize(120, 60);
        auto *label = new QLabel(QStringLiteral("A caption far wider than the window it stands in"), &window);
        label->setGeometry(8, 8, 40, 17);
        platform::prepareWhenShown(&window, Placement::OnScreen);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.width() > 200);
        QVERIFY2(nearlyAt(centreOf(window.frameGeometry()), centreOf(available())),
                 qPrintable(geometryText(window.frameGeometry())));
    }

    // A dialog with a parent, of each kind, shown twice, moved in between.
    void dialogOfEachKind_data()
    {
        QTest::addColumn<Placement>("kind");
        QTest::newRow("centred on the screen") << Placement::OnScreen;
        QTest::newRow("centred on its owner") << Placement::OnOwner;
        QTest::newRow("placed by the system") << Placement::BySystem;
    }
    void dialogOfEachKind()
    {
        QFETCH(Placement, kind);
        // The owner in the screen's top-left corner: its centre is not the
        // screen's.
        QWidget owner;
        owner.resize(available().width() / 2, available().height() / 2);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        owner.move(available().topLeft());
        QDialog dialog(&owner);
        dialog.resize(160, 90);
        platform::placeWhenShown(&dialog, kind);
        for (int showing = 1; showing <= 2; ++showing) {
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QCoreApplication::processEvents();
            const QPointF at = centreOf(dialog.frameGeometry());
            switch (kind) {
            case Placement::OnScreen: QVERIFY(nearlyAt(at, centreOf(available()))); break;
            case Placement::OnOwner: QVERIFY(nearlyAt(at, centreOf(owner.frameGeometry()))); break;
            case Placement::BySystem:
                // Qt's dialog default stays out, and no position is left
                // marked as the program's.
                QVERIFY(!nearlyAt(at, centreOf(owner.frameGeometry())));
                QVERIFY(available().contains(dialog.frameGeometry()));
                if (showing == 1)
                    QVERIFY(!dialog.testAttribute(Qt::WA_Moved));
                break;
            }
            dialog.hide();
            dialog.move(available().right() - 200, available().bottom() - 120);
        }
    }
};

QTEST_MAIN(TstWindowPlacement)
#include "tst_windowplacement.moc"
