// Address list parsing and the address header, as golden bytes.
#include "comm/AddressHeader.h"

#include <QtTest>

class TestAddressHeader : public QObject {
    Q_OBJECT
private slots:
    void header_data();
    void header();
    void refused_data();
    void refused();
    void selectionMarks();
    void parseClearsEarlierMarks();
    void headerBounds();
};

void TestAddressHeader::header_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("header");
    // Every row of the address table, and the notes around it.
    QTest::newRow("all") << "128" << QByteArray("~128~");
    QTest::newRow("all wins over later") << "128,5" << QByteArray("~128~");
    QTest::newRow("minus one") << "-1" << QByteArray("~128~");
    QTest::newRow("minus one, 5") << "-1,5" << QByteArray("~128~");
    QTest::newRow("5") << "5" << QByteArray("~5~");
    QTest::newRow("0") << "0" << QByteArray("~0~");
    QTest::newRow("ascending") << "12,5" << QByteArray("~5,12~");
    QTest::newRow("twice") << "5,5" << QByteArray("~5~");
    QTest::newRow("later 128 not sent") << "5,128" << QByteArray("~5~");
    QTest::newRow("out of range") << "200" << QByteArray("~~");
    QTest::newRow("empty part") << "1,,2" << QByteArray("~1,2~");
    QTest::newRow("letter part") << "1,x" << QByteArray("~1~");
    QTest::newRow("leading blank") << " 5" << QByteArray("~5~");
    QTest::newRow("127") << "127" << QByteArray("~127~");
    QTest::newRow("blanks around") << "1, 2 " << QByteArray("~1,2~");
    QTest::newRow("trailing commas") << "5,,," << QByteArray("~5~");
    // Numbers are rounded after adding one, half to even: 1.6 + 1 = 2.6 gives element 3, which is
    // address 2.
    QTest::newRow("fraction up") << "1.6" << QByteArray("~2~");
    QTest::newRow("half to even down") << "1.5" << QByteArray("~1~");    // 2.5 -> element 2
    QTest::newRow("half to even up") << "2.5" << QByteArray("~3~");      // 3.5 -> element 4
    // -2 is below the -1 that means all signs and is dropped; the later 7 still counts.
    QTest::newRow("below minus one") << "-2,7" << QByteArray("~7~");
    QTest::newRow("plus sign") << "+3" << QByteArray("~3~");
    QTest::newRow("128 as fraction") << "128.0" << QByteArray("~128~");
    QTest::newRow("129 dropped") << "4,129" << QByteArray("~4~");
    // Empty parts after the 130th comma are ignored, whereas any character there refuses the whole
    // text.
    QTest::newRow("commas past 130 parts") << QString("9") + QString(140, ',') << QByteArray("~9~");
}

void TestAddressHeader::header()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, header);
    // parseAddressList returns the marks, while ParseAddressList fills a caller's array; both must
    // agree.
    const comm::AddressParse p = comm::parseAddressList(text);
    QVERIFY2(p.ok, qPrintable(p.error));
    QCOMPARE(comm::buildAddressHeader(p.selection), header);

    // The send window's wrapper fills its marks with the same marks.
    comm::AddrSelection marks{};
    QVERIFY(comm::ParseAddressList(marks, text));
    QVERIFY(marks == p.selection);
}

void TestAddressHeader::refused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blank") << "   ";
    QTest::newRow("letter first") << "x,5";
    QTest::newRow("empty first part") << ",5";
    QTest::newRow("sign only") << "-";
    QTest::newRow("char after 130th comma") << QString("1") + QString(130, ',') + "5";
    QTest::newRow("too large first") << "99999999999";
    QTest::newRow("too large later") << "5,1" + QString(40, '0');
    // Only plain numbers with an optional fraction are read, so "1e2" is refused.
    QTest::newRow("exponent not taken") << "1e2";
}

void TestAddressHeader::refused()
{
    QFETCH(QString, text);
    comm::AddrSelection marks{};
    // A stale mark: a refused text must leave the array all zero.
    marks[6] = 1;   // a mark from an earlier parse
    const comm::AddressParse p = comm::parseAddressList(text);
    QVERIFY(!p.ok);
    QVERIFY(!p.error.isEmpty());
    QString err;
    QVERIFY(!comm::ParseAddressList(marks, text, &err));
    // The wrapper reports the same error text as the parse result.
    QCOMPARE(err, p.error);
    for (int v : marks)
        QCOMPARE(v, 0);
}

void TestAddressHeader::selectionMarks()
{
    // 128 in a later part marks element 129, which the header never shows.
    comm::AddressParse p = comm::parseAddressList("5,128");
    QVERIFY(p.ok);
    QCOMPARE(p.selection[6], 1);
    QCOMPARE(p.selection[129], 1);
    QCOMPARE(p.selection[0], 0);
    // "128" first stops the parse: nothing else is marked.
    p = comm::parseAddressList("128,5");
    QCOMPARE(p.selection[0], 1);
    QCOMPARE(p.selection[6], 0);
}

void TestAddressHeader::parseClearsEarlierMarks()
{
    comm::AddrSelection marks{};
    // Each parse starts from a cleared array, so the marks for 3 and 4 are gone after parsing "7".
    QVERIFY(comm::ParseAddressList(marks, "3,4"));
    QVERIFY(comm::ParseAddressList(marks, "7"));
    QCOMPARE(comm::buildAddressHeader(marks), QByteArray("~7~"));
}

void TestAddressHeader::headerBounds()
{
    comm::AddrSelection none{};
    // With no marks the header is just the two tildes.
    QCOMPARE(comm::buildAddressHeader(none), QByteArray::fromHex("7e7e"));
    comm::AddrSelection all{};
    QStringList every;
    for (int k = 1; k <= 128; ++k) {
        all[size_t(k)] = 1;
        every << QString::number(k - 1);
    }
    const QByteArray h = comm::buildAddressHeader(all);
    // 403 = 2 tildes + 127 commas + 274 digits (10 one-digit, 90 two-digit and 28 three-digit
    // addresses).
    QCOMPARE(h.size(), 403);
    QCOMPARE(h, "~" + every.join(',').toLatin1() + "~");
    // The same through the parser, in reverse order.
    std::reverse(every.begin(), every.end());
    const comm::AddressParse p = comm::parseAddressList(every.join(','));
    QVERIFY(p.ok);
    QCOMPARE(comm::buildAddressHeader(p.selection), h);
}

QTEST_GUILESS_MAIN(TestAddressHeader)
#include "tst_addressheader.moc"
