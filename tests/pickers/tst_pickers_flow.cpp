// The pickers as a user works them, from the main window's menus to the
// sign: text typed, a cartoon, a beep (double click), a built-in graphic, a
// symbol in "Vertical Mix" (double click) and a user graphic of a graphic set
// appended; a symbol inserted in the middle of the paragraph, which re-flows;
// the document saved and opened again unchanged; and Send > Window over TCP,
// the bytes read where they arrive, a local server.
#include "PickerFixture.h"
#include "EditorDriver.h"
#include "FakeSeam.h"
#include "ModelCheck.h"
#include "comm/Pacer.h"
#include "comm/SendWindow.h"
#include "mainwindow/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

using namespace CanvasItems;
using namespace pickfix;

namespace {

class ImmediatePacer : public comm::Pacer {
public:
    void after(int, QObject *ctx, std::function<void()> then) override { QTimer::singleShot(0, ctx, std::move(then)); }
};

// A "Vertical Mix" symbol: its lit pixels are red in the columns 0, 1, 8, 9 ...
// of its cell and yellow in all others; the rest is black, and no green.
QString verticalMixProblem(const QImage &cell, int n)
{
    const QImage plain = model::ItemArt::Symbol(n);
    int red = 0, yellow = 0;
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 48; ++x) {
            const QRgb have = cell.pixel(x, y) & 0xffffff;
            const bool lit = (plain.pixel(x, y) & 0xffffff) != 0;
            const QRgb want = !lit ? 0 : (x % 8 < 2 ? 0xff0000 : 0xffff00);
            if (have != want)
                return QStringLiteral("pixel (%1, %2) is %3").arg(x).arg(y).arg(have, 6, 16, QLatin1Char('0'));
            red += want == 0xff0000;
            yellow += want == 0xffff00;
        }
    return red > 0 && yellow > 0 ? QString() : QStringLiteral("not both colours");
}

} // namespace

class TstPickersFlow : public QObject {
    Q_OBJECT
    StoreFolder *store = nullptr;
    FakeSeamScope *fake = nullptr;
    ImmediatePacer pacer;
    QString setPath;

    FakeSeam &seam() { return fake->seam; }
    void open(const char *menu, std::function<void(QWidget *)> user)
    {
        openPicker(seam(), menu, std::move(user), true);
    }

private slots:
    void initTestCase()
    {
        store = new StoreFolder;
        platform::setProgramDir(store->dir());
        setPath = makeGraphicSet(*store, 3, kSetText);
        comm::setPacer(&pacer);
        fake = new FakeSeamScope;
        freshMainWindow();
        unloadAll();
    }
    void cleanupTestCase()
    {
        unloadAll();
        destroySendWindow();
        comm::setPacer(nullptr);
        delete fake;
        destroyMainWindow();
        platform::setProgramDir(QString());
        delete store;
    }

    void insertSaveReopenSend()
    {
        MainWindow &m = mainWindow();
        typeText(QStringLiteral("AB"));
        open("mnuAnimation", [](QWidget *) {
            QTest::mouseClick(cartoonPicker().cmdOk, Qt::LeftButton);   // "WELCOME", the default
            QTest::mouseClick(cartoonPicker().cmdCancel, Qt::LeftButton);
        });
        open("mnuBeep", [](QWidget *) {
            QListWidget *l = beepPicker().list;
            doubleClick(l->viewport(), l->visualItemRect(l->item(2)).center());
        });
        open("mnuBuiltGraphic", [](QWidget *) {
            QTest::mouseClick(builtInGraphicPicker().cell(0), Qt::LeftButton);
            QTest::mouseClick(builtInGraphicPicker().cmdInsert, Qt::LeftButton);
            QTest::mouseClick(builtInGraphicPicker().cmdClose, Qt::LeftButton);
        });
        m.cmbColor->setListIndex(10);   // "Vertical Mix"
        QCOMPARE(m.cmbColor->Text(), QString("Vertical Mix"));
        open("mnuSymbols", [](QWidget *) {
            doubleClick(symbolPicker().cell(3), QPoint(10, 10));
            QTest::mouseClick(symbolPicker().cmdClose, Qt::LeftButton);
        });
        // The first user graphic: the graphic sets explained, a list chosen.
        seam().openAnswers = {setPath};
        open("insert", [](QWidget *) {
            QTest::mouseClick(userGraphicPicker().cell(1), Qt::LeftButton);
            QTest::mouseClick(userGraphicPicker().cmdInsert, Qt::LeftButton);
            QTest::mouseClick(userGraphicPicker().cmdClose, Qt::LeftButton);
        });
        QCOMPARE(seam().messages.size(), 1);
        QCOMPARE(inserts().GraphicSetFile, setPath);
        VERIFY_MODEL();
        QCOMPARE(doc().CodeString, QByteArray("\x0a" "AB\x12\x13\x11\x10\x0a\x16"));
        QCOMPARE(doc().CurX, 320);
        QCOMPARE(doc().CurY, 28);

        // In the middle of the paragraph: after "A".
        clickCanvas(16, 10);
        QCOMPARE(doc().CurX, 16);
        QCOMPARE(m.cmbColor->ListIndex(), 1);   // the boxes took the colour of "A"
        m.cmbColor->setListIndex(10);
        open("mnuSymbols", [](QWidget *) {
            QTest::mouseClick(symbolPicker().cell(0), Qt::LeftButton);
            QTest::mouseClick(symbolPicker().cmdInsert, Qt::LeftButton);
            QTest::mouseClick(symbolPicker().cmdClose, Qt::LeftButton);
        });
        VERIFY_MODEL();
        QCOMPARE(doc().CodeString, QByteArray("\x0a" "A\x10" "B\x12\x13\x11\x10\x0a\x16"));
        QCOMPARE(doc().CurX, 64);
        QCOMPARE(m.Cur.Left, 64);
        // The paragraph re-flowed: every later cell moved right by 48, as a block.
        const int xs[] = {0, 16, 64, 80, 160, 240, 464, 512, 0, 320};
        for (int k = 1; k <= 9; ++k)
            QCOMPARE(doc().Items[size_t(k)].X, xs[k]);
        COMPARE_PIXELS(cellOf(4), model::ItemArt::Cartoon(7));
        COMPARE_PIXELS(cellOf(5), model::ItemArt::Beep(2));
        COMPARE_PIXELS(cellOf(6), model::ItemArt::BuiltInGraphic(0));
        COMPARE_PIXELS(cellOf(9), storedGraphic(kSetIsns[0]));
        for (int k : {2, 7}) {
            const QString p = verticalMixProblem(cellOf(k), k == 2 ? 0 : 3);
            QVERIFY2(p.isEmpty(), qPrintable(p));
        }

        // Saved and opened again: the same list and the same canvas.
        const std::vector<CanvasItem> items = doc().Items;
        const QImage canvas = m.picPrint.image().convertToFormat(QImage::Format_RGB32);
        const QString path = store->path(QStringLiteral("PICKED.MSG"));
        seam().saveAnswers = {path};
        m.mnuFileSaveAs_Click();
        QVERIFY(QFile::exists(path));
        typeText(QStringLiteral("Z"));
        seam().answers = {platform::No};
        seam().openAnswers = {path};
        m.mnuFileOpen_Click();
        QVERIFY(doc().FileLoaded);
        VERIFY_MODEL();
        QCOMPARE(int(doc().Items.size()), int(items.size()));
        for (size_t k = 1; k < items.size(); ++k) {
            const CanvasItem &a = items[k], &b = doc().Items[k];
            QVERIFY2(a.Code == b.Code && a.Param == b.Param && a.X == b.X && a.Y == b.Y && a.FontIndex == b.FontIndex &&
                         a.ColorIndex == b.ColorIndex && a.FileNo == b.FileNo && a.ParaNo == b.ParaNo,
                     qPrintable(QStringLiteral("item %1").arg(k)));
        }
        COMPARE_PIXELS(m.picPrint.image().convertToFormat(QImage::Format_RGB32), canvas);

        // Send > Window over TCP: the escapes of the picked items.
        QTcpServer server;
        QByteArray received;
        QObject::connect(&server, &QTcpServer::newConnection, [&] {
            while (QTcpSocket *s = server.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, [&received, s] { received += s->readAll(); });
        });
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        bool sent = false;
        seam().onShowModal = [&](QWidget *w) {
            auto *s = qobject_cast<SendWindow *>(w);
            QVERIFY(s);
            s->show();
            QSignalSpy done(s, &SendWindow::sendFinished);
            s->SSTab1->setCurrentIndex(1);
            s->TcpIp->setText(QStringLiteral("127.0.0.1"));
            s->TcpPort->setText(QString::number(server.serverPort()));
            QTest::mouseClick(s->tcpSendButton, Qt::LeftButton);
            QVERIFY(QTest::qWaitFor([&] { return !done.isEmpty(); }, 4000));
            sent = done.first().at(0).toBool();
            QTest::mouseClick(s->tcpExitButton, Qt::LeftButton);
        };
        trigger("mnuWindow");
        seam().onShowModal = nullptr;
        QVERIFY(sent);
        const QByteArray golden("~128~f01A\\b\\sA\\k^66\\bB^p^s^Q\\k^69^I\r\r\r");
        QTRY_COMPARE(received, golden);
    }
};

QTEST_MAIN(TstPickersFlow)
#include "tst_pickers_flow.moc"
