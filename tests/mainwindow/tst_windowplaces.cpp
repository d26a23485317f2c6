// Every window opens where it belongs, each time it is shown: centred on the
// available area of the screen the main window is on, centred on its owner,
// or where the window system puts it. Each window is made as the program
// makes it and shown as the program shows it: alone, or modally through the
// platform seam with its owner as parent. The owners stand away from the
// screen's centre, on a second screen, so that the three places differ.
#include "AppState.h"
#include "FakeSeam.h"
#include "FrameMeasures.h"
#include "WindowCases.h"
#include "comm/SendWindow.h"
#include "graphics/GraphicWindowsRouting.h"
#include "mainwindow/MainWindow.h"
#include "platform/ProgramDir.h"
#include "platform/Seam.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

using platform::Placement;
using Owner = WindowCase::Owner;

const char *kindName(Placement kind)
{
    switch (kind) {
    case Placement::OnScreen: return "centred on the screen";
    case Placement::OnOwner: return "centred on its owner";
    case Placement::BySystem: return "placed by the system";
    }
    return "";
}

// Shows window as the program shows it, and returns its frame as shown
// (the window is hidden again).
QRect shownFrame(QWidget *window, QWidget *owner)
{
    QRect frame;
    if (!owner) {
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return QRect();
        QCoreApplication::processEvents();
        frame = window->frameGeometry();
        window->hide();
        return frame;
    }
    // The production seam's modal showing: made the owner's child, shown,
    // returns once hidden.
    QTimer::singleShot(0, window, [&] {
        QCoreApplication::processEvents();
        frame = window->frameGeometry();
        window->hide();
    });
    platform::QtSeam().showModal(window, owner);
    return frame;
}

// Shows an owner and puts its frame at the top-left corner of the available
// area of `screen`.
void standAside(QWidget *owner, QScreen *screen)
{
    owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(owner));
    owner->move(screen->availableGeometry().topLeft());
    QCoreApplication::processEvents();
    QCOMPARE(owner->frameGeometry().topLeft(), screen->availableGeometry().topLeft());
    QCOMPARE(owner->screen(), screen);
}

// What is wrong with frame, shown with owner as kind says; empty when right.
QString misplaced(const QRect &frame, Placement kind, const QWidget *owner, QScreen *screen)
{
    const QRect available = screen->availableGeometry();
    switch (kind) {
    case Placement::OnScreen:
        if (!nearlyAt(centreOf(frame), centreOf(available)))
            return QStringLiteral("frame %1 is not centred on the screen's available area %2")
                .arg(geometryText(frame), geometryText(available));
        break;
    case Placement::OnOwner:
        if (!nearlyAt(centreOf(frame), centreOf(owner->frameGeometry())))
            return QStringLiteral("frame %1 is not centred on its owner's frame %2")
                .arg(geometryText(frame), geometryText(owner->frameGeometry()));
        break;
    case Placement::BySystem: {
        const QScreen *on = QGuiApplication::screenAt(frame.topLeft());
        if (!on || !on->availableGeometry().contains(frame))
            return QStringLiteral("frame %1 is not on a screen").arg(geometryText(frame));
        if (owner && nearlyAt(centreOf(frame), centreOf(owner->frameGeometry())))
            return QStringLiteral("frame %1 was centred on its owner's frame %2")
                .arg(geometryText(frame), geometryText(owner->frameGeometry()));
        break;
    }
    }
    return QString();
}

} // namespace

class TstWindowPlaces : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::unique_ptr<FakeSeamScope> fake;
    // The row's window and the graphic editor that owns it, ended after the row.
    QPointer<QWidget> window;
    bool windowMadeWithNew = false;
    QPointer<QWidget> editor;

private slots:
    void initTestCase()
    {
        platform::setProgramDir(dir.path());
        // The screens the offscreen platform was given (see main below).
        QCOMPARE(QGuiApplication::screens().size(), 2);
    }
    // Each row starts a fresh program with an 80-pixel sign.
    void init()
    {
        fake.reset();
        fake = std::make_unique<FakeSeamScope>();
        model::app().Reset();
        sign().SignWidth = 80;
        sign().SignWidthPadded = 80;
    }
    void cleanup()
    {
        if (window && windowMadeWithNew)
            delete window.data();
        else if (auto *d = qobject_cast<QDialog *>(window.data()); d && !qobject_cast<SendWindow *>(d))
            d->close();
        if (editor)
            editor->close();
        destroyMainWindow();
        destroySendWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void cleanupTestCase() { fake.reset(); }

    // Each window, shown once, then moved away, hidden and shown again.
    void everyWindowOpensWhereItBelongs_data()
    {
        QTest::addColumn<int>("index");
        int index = 0;
        for (const WindowCase &pc : windowCases())
            QTest::newRow(pc.name) << index++;
    }
    void everyWindowOpensWhereItBelongs()
    {
        QFETCH(int, index);
        const WindowCase pc = windowCases().at(index);
        QScreen *primary = QGuiApplication::primaryScreen();
        QScreen *second = QGuiApplication::screens().at(1);

        // The owner stands in a corner of the second screen, where the main
        // window is.
        QPointer<QWidget> owner;
        if (pc.owner != Owner::None) {
            MainWindow &m = mainWindow();
            m.Form_Load();
            standAside(&m, second);
            owner = &m;
        }
        if (pc.owner == Owner::GraphicEditor) {
            editor = &twoColorEditor();
            standAside(editor, second);
            owner = editor;
        }
        if (QTest::currentTestFailed())
            return;
        QScreen *screen = owner ? second : primary;

        window = pc.make();
        windowMadeWithNew = pc.madeWithNew;
        QVERIFY(window);
        const QString what = QStringLiteral("%1, %2").arg(QString::fromLatin1(pc.name), kindName(pc.kind));
        QStringList faults;
        const QRect first = shownFrame(window, owner);
        QVERIFY2(first.isValid(), qPrintable(what));
        if (QString f = misplaced(first, pc.kind, owner, screen); !f.isEmpty())
            faults << QStringLiteral("first showing: ") + f;

        // Moved into the opposite corner, hidden and shown again.
        const QRect available = screen->availableGeometry();
        window->move(available.right() + 1 - first.width(), available.bottom() + 1 - first.height());
        const QRect again = shownFrame(window, owner);
        if (QString f = misplaced(again, pc.kind, owner, screen); !f.isEmpty())
            faults << QStringLiteral("second showing: ") + f;

        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1:\n  %2").arg(what, faults.join(QStringLiteral("\n  ")))));
    }
};

// Two offscreen screens side by side, the primary one 1280 x 800 and a
// second one 1024 x 768 to its right; the owners stand on the second.
int main(int argc, char *argv[])
{
    QTemporaryDir configDir;
    const QString config = configDir.filePath(QStringLiteral("screens.json"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(R"({"windowFrameMargins": true, "screens": [
            {"name": "left", "x": 0, "y": 0, "width": 1280, "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96},
            {"name": "right", "x": 1280, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96}
        ]})") < 0)
        return 2;
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    TstWindowPlaces test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowplaces.moc"
