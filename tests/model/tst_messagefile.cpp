// The message file format: record layout, what is refused, and the picture path.
#include "model/MessageFile.h"
#include "model/Module1.h"

#include <QtTest>

namespace {

CanvasItem item(const QByteArray &code, int row, int index, int x, int font, int color,
                const QByteArray &param, int file, int para)
{
    CanvasItem it;
    it.setCode(code);
    it.Row = row;
    it.Index = index;
    it.X = x;
    it.Y = (row - 1) * 28;
    it.FontIndex = font;
    it.ColorIndex = color;
    it.setParam(param);
    it.FileNo = file;
    it.ParaNo = para;
    return it;
}

// Items 0..3 of a small document: "A", mode 5, paragraph end.
std::vector<CanvasItem> threeItems()
{
    return {item("10", 1, 0, 0, 2, 1, "7", 1, 1), item("A", 1, 1, 16, 2, 1, "0", 1, 1),
            item("12", 1, 2, 96, 5, 9, "15", 1, 1), item("13", 1, 3, 96, 5, 9, "2", 1, 1)};
}

QByteArray le(quint32 v)
{
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xff);
    return b;
}

} // namespace

class TstMessageFile : public QObject {
    Q_OBJECT
private slots:
    void recordFieldOffsets()
    {
        CanvasItem it;
        it.Code = "\xe9 ";
        it.Row = 0x11121314;
        it.Index = 0x21222324;
        it.X = 0x31323334;
        it.Y = -2;
        it.FontIndex = 0x51525354;
        it.ColorIndex = 0x61626364;
        it.Param = "PQR";
        it.FileNo = 0x71727374;
        it.ParaNo = int32_t(0x81828384u);
        it.PicTag = "WXYZ";
        const QByteArray expected = QByteArray("\xe9 ") + le(0x11121314) + le(0x21222324) + le(0x31323334) +
                                    le(0xfffffffe) + le(0x51525354) + le(0x61626364) + "PQR" + le(0x71727374) +
                                    le(0x81828384) + "WXYZ";
        const QByteArray rec = MessageFile::encodeRecord(it);
        QCOMPARE(rec.size(), 41);
        QCOMPARE(rec.toHex(' '), expected.toHex(' '));
        QCOMPARE(MessageFile::decodeRecord(rec.constData()), it);
    }

    void threeItemDocument()
    {
        const auto items = threeItems();
        const QByteArray bytes = MessageFile::encode(items, 3, "/tm");
        // 123 bytes, item 0 not stored; Code and Param blank-padded, PicTag
        // padded to four bytes and written on every record.
        const QByteArray expected =
            QByteArray("A ") + le(1) + le(1) + le(16) + le(0) + le(2) + le(1) + "0  " + le(1) + le(1) + "/tm " +
            QByteArray("12") + le(1) + le(2) + le(96) + le(0) + le(5) + le(9) + "15 " + le(1) + le(1) + "/tm " +
            QByteArray("13") + le(1) + le(3) + le(96) + le(0) + le(5) + le(9) + "2  " + le(1) + le(1) + "/tm ";
        QCOMPARE(bytes.size(), 123);
        QCOMPARE(bytes.toHex(' '), expected.toHex(' '));

        const MessageFile::Decoded d = MessageFile::decode(bytes);
        QVERIFY2(d.ok, qPrintable(d.error));
        QCOMPARE(int(d.items.size()), 3);
        for (int k = 0; k < 3; ++k) {
            CanvasItem want = items[size_t(k + 1)];
            want.PicTag = "/tm ";
            QCOMPARE(d.items[size_t(k)], want);
        }
        QVERIFY(MessageFile::encode(items, 0, "x").isEmpty());
    }

    void refused_data()
    {
        QTest::addColumn<int>("record");   // 1-based record to change, 0: none
        QTest::addColumn<int>("offset");   // field offset inside the record
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("extraBytes");   // appended to the file
        QTest::addColumn<bool>("ok");
        QTest::newRow("as written") << 0 << 0 << QByteArray() << 0 << true;
        QTest::newRow("20 trailing bytes") << 0 << 0 << QByteArray() << 20 << false;
        QTest::newRow("25 trailing bytes") << 0 << 0 << QByteArray() << 25 << false;
        QTest::newRow("row 0") << 2 << 2 << le(0) << 0 << false;
        QTest::newRow("first record on row 2") << 1 << 2 << le(2) << 0 << false;
        QTest::newRow("row jumps by 2") << 4 << 2 << le(4) << 0 << false;
        QTest::newRow("row goes back") << 5 << 2 << le(1) << 0 << false;
        QTest::newRow("Y not of its row") << 2 << 14 << le(28) << 0 << false;
        QTest::newRow("X negative") << 2 << 10 << le(0xffffffff) << 0 << false;
        QTest::newRow("X past the canvas") << 2 << 10 << le(634) << 0 << false;
        QTest::newRow("X at the canvas edge") << 2 << 10 << le(633) << 0 << true;
        QTest::newRow("font 7") << 2 << 18 << le(7) << 0 << false;
        QTest::newRow("colour 16") << 2 << 22 << le(16) << 0 << false;
        QTest::newRow("colour 15") << 2 << 22 << le(15) << 0 << true;
        QTest::newRow("FileNo 0") << 1 << 29 << le(0) << 0 << false;
        QTest::newRow("FileNo 100") << 5 << 29 << le(100) << 0 << false;
        QTest::newRow("FileNo skips") << 4 << 29 << le(3) << 0 << false;
        QTest::newRow("FileNo falls") << 2 << 29 << le(0) << 0 << false;
        QTest::newRow("ParaNo skips") << 5 << 33 << le(4) << 0 << false;
        QTest::newRow("code 11") << 2 << 0 << QByteArray("11") << 0 << false;
        QTest::newRow("code two letters") << 2 << 0 << QByteArray("ab") << 0 << false;
        QTest::newRow("code digit and blank") << 2 << 0 << QByteArray("7 ") << 0 << true;
        QTest::newRow("code typed blank") << 2 << 0 << QByteArray("  ") << 0 << true;
        QTest::newRow("code typed 31") << 2 << 0 << QByteArray("\x1f ") << 0 << true;
        QTest::newRow("code typed 0xFF") << 2 << 0 << QByteArray("\xff ") << 0 << true;
        QTest::newRow("code typed control 13") << 2 << 0 << QByteArray("\x0d ") << 0 << false;
        QTest::newRow("code typed NUL") << 2 << 0 << QByteArray("\x00 ", 2) << 0 << false;
        QTest::newRow("code typed DEL") << 2 << 0 << QByteArray("\x7f ") << 0 << false;
        QTest::newRow("code 30") << 2 << 0 << QByteArray("30") << 0 << true;
        QTest::newRow("Index stale") << 2 << 6 << le(77) << 0 << true;
    }
    void refused()
    {
        QFETCH(int, record);
        QFETCH(int, offset);
        QFETCH(QByteArray, value);
        QFETCH(int, extraBytes);
        QFETCH(bool, ok);
        // Two messages: "A" "B" paragraph end | row start "C" of message 2.
        std::vector<CanvasItem> items{item("10", 1, 0, 0, 2, 1, "7", 1, 1), item("A", 1, 1, 16, 2, 1, "0", 1, 1),
                                      item("B", 1, 2, 32, 2, 1, "0", 1, 1), item("13", 1, 3, 32, 2, 1, "2", 1, 1),
                                      item("10", 2, 4, 0, 2, 1, "7", 2, 2), item("C", 2, 5, 16, 2, 1, "0", 2, 2)};
        QByteArray bytes = MessageFile::encode(items, 5, "/tmp");
        if (record > 0)
            bytes.replace((record - 1) * 41 + offset, value.size(), value);
        bytes.append(QByteArray(extraBytes, 'x'));
        const MessageFile::Decoded d = MessageFile::decode(bytes);
        QCOMPARE(d.ok, ok);
        if (ok) {
            QCOMPARE(int(d.items.size()), 5);
            for (int k = 0; k < 5; ++k)
                QCOMPARE(d.items[size_t(k)].Index, k + 1);
        } else {
            QVERIFY(!d.error.isEmpty());
            QVERIFY(d.items.empty());
        }
    }

    void emptyFileIsEmptyDocument()
    {
        const MessageFile::Decoded d = MessageFile::decode(QByteArray());
        QVERIFY(d.ok);
        QVERIFY(d.items.empty());
    }

    void picturePath_data()
    {
        QTest::addColumn<QString>("msg");
        QTest::addColumn<QString>("pic");
        QTest::newRow("MSG") << "/d/signs/shop.MSG" << "/d/signs/shop.DAT";
        QTest::newRow("lower case") << "/d/signs/shop.msg" << "/d/signs/shop.DAT";
        QTest::newRow("other ending") << "/d/shop.txt" << "/d/shop.DAT";
        QTest::newRow("no ending") << "/d/signs/shop" << "/d/signs/shop.DAT";
        QTest::newRow("short ending") << "/d/shop.ms" << "/d/shop.ms.DAT";
        QTest::newRow("long ending") << "/d/shop.msgx" << "/d/shop.msgx.DAT";
        QTest::newRow("dot in the folder") << "/d/a.b/cd" << "/d/a.b/cd.DAT";
        QTest::newRow("dot in the folder 4 from end") << "/d/x.a/b" << "/d/x.a/b.DAT";
        QTest::newRow("two endings") << "/d/shop.MSG.MSG" << "/d/shop.MSG.DAT";
    }
    void picturePath()
    {
        QFETCH(QString, msg);
        QFETCH(QString, pic);
        QCOMPARE(MessageFile::picturePath(msg), pic);
        QCOMPARE(MessageFile::picTagFor(pic), QFile::encodeName(pic).left(4));
    }
};

QTEST_MAIN(TstMessageFile)
#include "tst_messagefile.moc"
