// A user graphic from the grid to the sign: in both colour modes the editor
// stores three drawn graphics, the graphic list (opened from the editor's
// menu) builds a list, saves it, browses it back and sends it; a local TCP
// listener receives one frame per row, byte for byte the frame comm builds
// for the stored graphic, each followed by a pause of 1650 ms (held by the
// pacer, so the frames are seen arriving one by one) while the list can be
// neither changed nor closed. A send that fails part-way gives the list back.
#include "GraphicsFixture.h"
#include "LocalPeers.h"
#include "comm/LatticeFrame.h"
#include "comm/SendWindow.h"
#include "graphics/GraphicWindowsRouting.h"
#include "graphics/GraphicListWindow.h"
#include "mainwindow/SendWindowLink.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// A stroke on the grid picture with the left button at one cell.
void dot(GraphicEditorWindow &w, int c, int r)
{
    QWidget *g = w.dotGrid->picContainerView;
    const QPoint at(8 * c + 4, 8 * r + 4);
    sendMouse(g, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(g, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// A double click on stored-graphic row i (rows 28 pixels apart from y 1).
void doubleClickRow(GraphicListWindow &l, int i)
{
    const QPoint at(5, 1 + 28 * (i - 1) + 5);
    sendMouse(l.picSrcView, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(l.picSrcView, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    sendMouse(l.picSrcView, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(l.picSrcView, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

} // namespace

class TstGraphicSend : public QObject {
    Q_OBJECT
    GraphicsFixture fx;
    std::function<void(QWidget *)> savedHook;

private slots:
    void initTestCase() { savedHook = graphics::openSendWindow; }
    void init()
    {
        fx.init(10);
        // As the main window installs it.
        graphics::openSendWindow = [](QWidget *owner) {
            sendWindow().Values = &windowValues();
            ShowSendWindow(owner);
        };
    }
    void cleanup()
    {
        singleColorEditor().Unload();
        twoColorEditor().Unload();
        destroySendWindow();
        graphics::openSendWindow = savedHook;
        fx.cleanup();
    }

    void drawListAndSend_data()
    {
        QTest::addColumn<bool>("single");
        QTest::newRow("single colour") << true;
        QTest::newRow("double colour") << false;
    }
    void drawListAndSend()
    {
        QFETCH(bool, single);
        fx.init(10, single);
        Server srv;
        QVERIFY(srv.listen());
        HeldPacer held;
        PacerScope pacer(&held, nullptr);

        // Three graphics drawn in the editor.
        GraphicEditorWindow &editor = currentDotEditor();
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        dot(editor, 0, 0);
        dot(editor, 9, 6);
        editor.mnuLatticeNew->trigger();
        editor.picPickColor_Click(4);
        dot(editor, 4, 3);
        editor.mnuLatticeNew->trigger();
        editor.picPickColor_Click(single ? 0 : 1);
        dot(editor, 2, 1);
        QCOMPARE(editor.lblTotal->text(), QString("3"));
        QList<QImage> stored;
        for (int n = 1; n <= 3; ++n) {
            const UserGraphics::Loaded g = UserGraphics::LoadStoredGraphic(fx.f().dir(), n, 10);
            QVERIFY(g.ok());
            stored << g.image;
        }

        const QString listPath = fx.f().path("send.Lst");
        QByteArray expected;
        bool listScriptRan = false;
        QList<QByteArray> frames;
        const int rows[] = {2, 1, 3};
        fx.seam().onShowModal = [&](QWidget *win) {
            if (win->objectName() == "SendWindow") {
                auto *send = static_cast<SendWindow *>(win);
                send->TcpIp->setText("127.0.0.1");
                send->TcpPort->setText(QString::number(srv.port()));
                send->tcpSendButton_Click();
                // The frames comm builds for the stored graphics, slots A, B, C,
                // with the address header of this send ("~128~": all signs).
                QCOMPARE(send->HeaderBytes, QByteArray("~128~"));
                for (int k = 1; k <= 3; ++k) {
                    frames << comm::BuildLatticeFrame(send->HeaderBytes, k, stored[rows[k - 1] - 1], 10, 16);
                    QVERIFY(!frames.last().isEmpty());
                }
                return;
            }
            QCOMPARE(win->objectName(), QString("GraphicListWindow"));
            listScriptRan = true;
            auto &l = *static_cast<GraphicListWindow *>(win);
            l.show();
            QVERIFY(QTest::qWaitForWindowExposed(&l));
            // Rows 2, 1, 3, saved, cleared and browsed back.
            for (int i : {2, 1, 3})
                doubleClickRow(l, i);
            QCOMPARE(l.ListText, QString("2;1;3;"));
            fx.seam().saveAnswers = {listPath};
            QTest::mouseClick(l.cmdSave, Qt::LeftButton);
            QCOMPARE(StoreFolder::read(listPath), QByteArray("\"2;1;3;\"\r\n"));
            QTest::mouseClick(l.cmdClear, Qt::LeftButton);
            QCOMPARE(l.ListCount, 0);
            fx.seam().openAnswers = {listPath};
            QTest::mouseClick(l.cmdBrowse, Qt::LeftButton);
            QCOMPARE(l.ListText, QString("2;1;3;"));
            // Send: one frame per row.
            fx.seam().answers = {platform::Yes};
            QTest::mouseClick(l.cmdSend, Qt::LeftButton);
            QVERIFY(requests().ReqGraphics);
            QCOMPARE(frames.size(), 3);
            for (int k = 1; k <= 3; ++k) {
                expected += frames[k - 1];
                QTRY_COMPARE(srv.received, expected);
                QTRY_COMPARE(held.waiting.size(), 1);
                QCOMPARE(held.lengths, QList<int>(k, 1650));
                QVERIFY(l.Sending());
                QCOMPARE(l.sendingHand->pos(), QPoint(518, 304 + 28 * (k - 1)));
                QVERIFY(l.sendingHand->isVisible());
                QVERIFY(!l.cmdSend->isEnabled() && !l.cmdDelete->isEnabled());
                l.close();
                QVERIFY(!l.isUnloaded());
                // The next frame waits for the pause.
                QTest::qWait(20);
                QCOMPARE(srv.received, expected);
                held.releaseWaiting();
            }
            QTRY_VERIFY(!requests().ReqGraphics);
            QVERIFY(!l.Sending());
            QVERIFY(l.sendingHand->isHidden());
            QVERIFY(l.cmdSend->isEnabled());
            QCOMPARE(srv.received, expected);
            QCOMPARE(held.lengths, QList<int>(3, 1650));
            QCOMPARE(srv.received.left(7), QByteArray("~128~GA"));
            // The list was loaded from its file: Close asks nothing.
            const int questions = int(fx.seam().messages.size());
            QTest::mouseClick(l.cmdClose, Qt::LeftButton);
            QVERIFY(l.isUnloaded());
            QCOMPARE(int(fx.seam().messages.size()), questions);
        };
        editor.mnuFileSendList->trigger();
        QVERIFY(listScriptRan);
        QCOMPARE(fx.seam().shownWindows, (QStringList{"GraphicListWindow", "SendWindow"}));
        QCOMPARE(loadedGraphicList(), nullptr);
        QCOMPARE(srv.received, expected);
    }

    // The connection drops after the first frame: the send fails, says so,
    // and the list is usable again with the request still raised.
    void failedSendGivesTheListBack()
    {
        Server srv;
        QVERIFY(srv.listen());
        HeldPacer held;
        PacerScope pacer(&held, nullptr);
        fx.storeNumbered(2, 10);
        GraphicListWindow l;
        l.show();
        l.picSrc_DblClick(1);
        l.picSrc_DblClick(2);
        fx.seam().onShowModal = [&](QWidget *win) {
            auto *send = static_cast<SendWindow *>(win);
            send->TcpIp->setText("127.0.0.1");
            send->TcpPort->setText(QString::number(srv.port()));
            send->tcpSendButton_Click();
        };
        fx.seam().answers = {platform::Yes, platform::No};
        l.cmdSend_Click();
        QTRY_COMPARE(held.waiting.size(), 1);
        QVERIFY(l.Sending());
        QTRY_COMPARE(srv.peers.size(), 1);
        srv.peers[0]->abort();
        QTRY_VERIFY(!l.Sending());
        QVERIFY(l.sendingHand->isHidden());
        QVERIFY(l.cmdSend->isEnabled() && l.cmdClose->isEnabled());
        QVERIFY(requests().ReqGraphics);
        QCOMPARE(fx.seam().messages.last().text, QString("TimeOut,Retry?"));
        held.release();
    }
};

QTEST_MAIN(TstGraphicSend)
#include "tst_graphicsend.moc"
