// The message encoder as golden bytes, its refusals, the invariants that the
// senders rely on (over random documents), and the serial write plan.
#include "comm/MessageStream.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// Cuts or blank-pads a text to exactly w bytes, the fixed width of the item Code and Param fields.
QByteArray fixedText(const QByteArray &t, int w)
{
    return t.left(w).leftJustified(w, ' ');
}

// Builds an item list from a small script. Tokens, blank separated:
//   row | para | M<n> (following items belong to message n)
//   <kind>[:<n>][/<font>/<colour>] with kind one of mode sym ext bmp cart beep
//   speed stay user time14 time24 time25 date15 date26 date27 date28 temp
//   chr<code>[/f/c]  a typed character by its byte value
//   <c>[/f/c]        a typed character (one byte)
// Font and colour default to 2 and 1.
struct Doc {
    // Item 0 is always a row start (code 10) on row 1 of message 1, and each Doc begins with it.
    std::vector<CanvasItem> items;
    // One byte per item, in step with items: the typed byte for a typed character, otherwise the
    // item code as a byte, so item 0 adds '\n' (10).
    QByteArray codes;
    // Message number given to the items added next; only M<n> tokens change it.
    int fileNo = 1;
    // Running right edge of the current row; add moves it before storing X.
    int x = 0;
    int row = 1;

    Doc()
    {
        CanvasItem first;
        first.Code = "10";
        first.Param = fixedText("7", 3);
        first.Row = 1;
        first.FileNo = 1;
        first.ParaNo = 1;
        items.push_back(first);
        codes.append('\n');
    }

    int32_t last() const { return int32_t(items.size()) - 1; }

    // Typed characters get their byte as a two-byte Code, other items their decimal code. A row
    // start (10) moves to the next row and resets x, a paragraph end (13) leaves x as it is, and
    // every other item first advances x by width, so X holds the item's right edge and Y is (row -
    // 1) * 28.
    void add(int code, const QByteArray &param, int font, int colour, int width, char typed = 0)
    {
        CanvasItem it;
        it.Code = typed ? fixedText(QByteArray(1, typed), 2) : QByteArray::number(code);
        it.Param = fixedText(param, 3);
        it.FontIndex = font;
        it.ColorIndex = colour;
        it.FileNo = fileNo;
        // Index records the item's position in the list.
        it.Index = int32_t(items.size());
        if (code == 10) {
            ++row;
            x = 0;
        } else if (code != 13) {
            x += width;
        }
        it.X = x;
        it.Row = row;
        it.Y = (row - 1) * 28;
        items.push_back(it);
        codes.append(typed ? typed : char(code));
    }

    static Doc parse(const QString &script)
    {
        // Maps a kind name to its item code and the leading Param characters; the number after ':'
        // is appended, so "sym:3" gives Param "53 " and "temp" gives "30 ".
        static const QHash<QString, QPair<int, QByteArray>> kinds = {
            {"mode", {12, "1"}},   {"sym", {16, "5"}},    {"ext", {23, "5"}},
            {"bmp", {17, "6"}},    {"cart", {18, "8"}},   {"beep", {19, "9"}},
            {"speed", {20, "10"}}, {"stay", {21, "11"}},  {"user", {22, "12"}},
            {"time14", {14, "3"}}, {"time24", {24, "3"}}, {"time25", {25, "3"}},
            {"date15", {15, "4"}}, {"date26", {26, "4"}}, {"date27", {27, "4"}},
            {"date28", {28, "4"}}, {"temp", {30, "30"}},
        };
        Doc d;
        for (const QString &tok : script.split(' ', Qt::SkipEmptyParts)) {
            if (tok == "row") {
                // Row start and paragraph end carry fixed params and no width.
                d.add(10, "7", 2, 1, 0);
                continue;
            }
            if (tok == "para") {
                d.add(13, "2", 2, 1, 0);
                continue;
            }
            // M<n> adds no item; it only sets the message of the items after it.
            if (tok.size() > 1 && tok[0] == 'M' && tok[1].isDigit()) {
                d.fileNo = tok.mid(1).toInt();
                continue;
            }
            // A style suffix is taken only when the token splits into exactly three parts with a
            // non-empty head, so a lone "/" stays a typed character.
            QStringList styled = tok.split('/');
            int font = 2, colour = 1;
            if (styled.size() == 3 && !styled[0].isEmpty()) {
                font = styled[1].toInt();
                colour = styled[2].toInt();
            } else {
                styled = {tok};
            }
            const QString head = styled[0];
            const QString kind = head.section(':', 0, 0);
            if (kinds.contains(kind)) {
                const auto [code, prefix] = kinds.value(kind);
                const QByteArray n = head.contains(':') ? head.section(':', 1).toLatin1() : QByteArray();
                // Mode, speed and stay items are 80 wide and all others 16; only X depends on
                // this.
                const int width = (code == 12 || code == 20 || code == 21) ? 80 : 16;
                d.add(code, prefix + n, font, colour, width);
            } else if (head.startsWith("chr")) {
                // chr<code> gives the typed byte by its value, so bytes with no printable key can
                // be typed.
                d.add(0, "0", font, colour, 16, char(head.mid(3).toInt()));
            } else {
                // Anything else must be a single character, typed as its Latin-1 byte.
                Q_ASSERT(head.size() == 1);
                d.add(0, "0", font, colour, 16, char(head[0].toLatin1()));
            }
        }
        return d;
    }
};

QByteArray hex(const char *spaced)
{
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

// Encodes a document (asserting success).
QByteArray encode(const Doc &d)
{
    // On failure the error is logged and the returned bytes are empty.
    const comm::EncodeResult r = comm::encodeMessageStream(d.items, d.last(), d.codes);
    if (!r.ok)
        qWarning() << r.error;
    return r.stream.bytes;
}

} // namespace

class TestMessageStream : public QObject {
    Q_OBJECT
private slots:
    void golden_data();
    void golden();
    void mappers_data();
    void mappers();
    void refused_data();
    void refused();
    void shortInputsRefused();
    void propertiesOverRandomDocuments();
    void writePlan_data();
    void writePlan();
};

void TestMessageStream::golden_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("stream");

    // The worked examples.
    QTest::newRow("empty canvas") << "" << hex("66303141 0D0D0D");
    QTest::newRow("two pages") << "A B para row C" << hex("66303141 5C625C7341 42 0D41 5C625C7343 0D0D0D");
    QTest::newRow("time opens page") << "A para row time14/2/0"
                                     << hex("66303141 5C625C7341 0D41 5C62 5C61 5E44 0D0D0D");
    QTest::newRow("two messages") << "A para M2 row mode:2 B"
                                  << hex("66303141 5C625C7341 0D0D 66303243 5C625C7342 0D0D0D");
    // Lone items in an ongoing page whose colour and font match.
    QTest::newRow("symbol 3") << "A sym:3" << hex("66303141 5C625C7341 5E3639 0D0D0D");
    QTest::newRow("ext 50") << "A ext:50" << hex("66303141 5C625C7341 B3 0D0D0D");
    QTest::newRow("ext 52") << "A ext:52" << hex("66303141 5C625C7341 E0 0D0D0D");
    QTest::newRow("speed 0") << "A speed:0" << hex("66303141 5C625C7341 5C5931 0D0D0D");
    QTest::newRow("stay 7") << "A stay:7" << hex("66303141 5C625C7341 5C5A38 0D0D0D");
    QTest::newRow("cartoon 7") << "A cart:7" << hex("66303141 5C625C7341 5E70 0D0D0D");
    QTest::newRow("beep 2") << "A beep:2" << hex("66303141 5C625C7341 5E73 0D0D0D");
    QTest::newRow("graphic 0") << "A bmp:0" << hex("66303141 5C625C7341 5E51 0D0D0D");
    QTest::newRow("user graphic 1") << "A user:1" << hex("66303141 5C625C7341 5E49 0D0D0D");
    QTest::newRow("special codes")
        << "A time24 time25 date15 date26 date27 date28 temp"
        << hex("66303141 5C625C7341 5E45 5E46 5E41 5E42 5E43 5E61 5E48 0D0D0D");
    QTest::newRow("ext 0 and 65, the pickers' first and last cells")
        << "A ext:0 ext:65" << hex("66303141 5C625C7341 80 ED 0D0D0D");

    // End of stream.
    QTest::newRow("trailing Enter adds nothing") << "A para row"
                                                 << hex("66303141 5C625C7341 0D0D0D");
    QTest::newRow("empty last message keeps its mode byte")
        << "A M2 row" << hex("66303141 5C625C7341 0D66303241 0D0D0D");
    // Pages and messages.
    QTest::newRow("two paragraph ends write one page break")
        << "A para para B" << hex("66303141 5C625C7341 0D41 5C625C7342 0D0D0D");
    QTest::newRow("mode in empty page reaches next header")
        << "A para row mode:5 para M2 row B"
        << hex("66303141 5C625C7341 0D0D 66303246 5C625C7342 0D0D0D");
    QTest::newRow("last mode item of a page wins")
        << "mode:1 A mode:3" << hex("66303144 5C625C7341 0D0D0D");
    QTest::newRow("message after a full page keeps its mode letter")
        << "mode:3 A M2 row B" << hex("66303144 5C625C7341 0D66303244 42 0D0D0D");
    // Message 1 holds only its row start, so its header goes out without the mode byte.
    QTest::newRow("first item in message 2")
        << "M2 A" << hex("663031 0D66303241 5C625C7341 0D0D0D");
    // Message numbers need not follow on: M3 right after message 1 gives a second header carrying
    // 3.
    QTest::newRow("gap in message numbers")
        << "A M3 B" << hex("66303141 5C625C7341 0D66303341 42 0D0D0D");
    QTest::newRow("paragraph end on an empty first page")
        << "para A" << hex("66303141 0D41 5C625C7341 0D0D0D");
    // The force flag after a paragraph end.
    QTest::newRow("symbol after page break: colour only, force cleared")
        << "A para sym:3 B" << hex("66303141 5C625C7341 0D41 5C62 5E3639 42 0D0D0D");
    QTest::newRow("ext after page break: colour only")
        << "A para ext:1 B" << hex("66303141 5C625C7341 0D41 5C62 81 42 0D0D0D");
    QTest::newRow("graphic leaves force set")
        << "A para bmp:0 B" << hex("66303141 5C625C7341 0D41 5E51 5C625C7342 0D0D0D");
    QTest::newRow("cartoon, beep, speed, stay write no style")
        << "A para cart:0/5/5 beep:0/4/4 speed:1/3/3 stay:2/1/1 B"
        << hex("66303141 5C625C7341 0D41 5E69 5E71 5C5932 5C5A33 5C625C7342 0D0D0D");
    // Time, date and temperature items.
    QTest::newRow("time mid-row, same colour") << "A time14" << hex("66303141 5C625C7341 5E44 0D0D0D");
    QTest::newRow("time mid-row, new colour and font")
        << "A time14/3/0" << hex("66303141 5C625C7341 5C61 5C74 5E44 0D0D0D");
    QTest::newRow("date at row start, same colour as three back")
        << "A/2/4 para row date15/2/4" << hex("66303141 5C655C7341 0D41 5C65 5E41 0D0D0D");
    QTest::newRow("temperature second item: no item three back")
        << "row temp/2/1" << hex("66303141 5C625C73 5E48 0D0D0D");
    QTest::newRow("time third item after row start reads item 0")
        << "A/2/5 row time14/2/1" << hex("66303141 5C665C7341 5C61 5C62 5E44 0D0D0D");
    // Styles.
    QTest::newRow("colour change only") << "A B/2/3 C/2/3" << hex("66303141 5C625C7341 5C6442 43 0D0D0D");
    QTest::newRow("font change only") << "A B/5/1" << hex("66303141 5C625C7341 5C7642 0D0D0D");
    QTest::newRow("typed escapes go out as themselves")
        << "\\ ^ ~ f" << hex("66303141 5C625C73 5C 5E 7E 66 0D0D0D");
    QTest::newRow("typed high and low bytes") << "chr31 chr255 chr128"
                                              << hex("66303141 5C625C73 1F FF 80 0D0D0D");
    // Out-of-table values give 0x00 and are kept.
    QTest::newRow("colour outside table, forced") << "A/2/20 B/2/20"
                                                  << hex("66303141 5C005C7341 42 0D0D0D");
    QTest::newRow("colour outside table on a time item is not written")
        << "time14/2/20" << hex("66303141 5C73 5E44 0D0D0D");
    QTest::newRow("font outside table") << "A/9/1" << hex("66303141 5C625C0041 0D0D0D");
    // mode:30 is outside the mode table, so the header's mode byte is 0x00 and the stream is still
    // produced.
    QTest::newRow("mode outside table") << "mode:30" << hex("66303100 0D0D0D");
    QTest::newRow("speed outside table") << "A speed:9" << hex("66303141 5C625C7341 5C5900 0D0D0D");
    QTest::newRow("user graphic 0 and 9") << "A user:0 user:9"
                                          << hex("66303141 5C625C7341 5E00 5E00 0D0D0D");
}

void TestMessageStream::golden()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, stream);
    const Doc d = Doc::parse(script);
    // A copy of the items, to prove that encoding leaves them unchanged.
    const std::vector<CanvasItem> before = d.items;
    const comm::EncodeResult r = comm::encodeMessageStream(d.items, d.last(), d.codes);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.stream.bytes.toHex(' '), stream.toHex(' '));
    QVERIFY(d.items == before);
    // The recorded header starts are exactly where the serial scan cuts.
    std::vector<int32_t> starts{0};
    starts.insert(starts.end(), r.stream.headerStarts.begin(), r.stream.headerStarts.end());
    // scanSegmentStarts finds the segments from the bytes alone; 0 is put in front because
    // headerStarts lists only the headers of messages 2 onward.
    QCOMPARE(comm::scanSegmentStarts(r.stream.bytes), starts);
}

void TestMessageStream::mappers_data()
{
    QTest::addColumn<QString>("mapper");
    QTest::addColumn<QByteArray>("param");
    QTest::addColumn<int>("expected");
    // Params are an item prefix followed by the number, and the expected value is the mapper's
    // result for that number. The blank in "1 5" is skipped, a missing number reads as 0, and a
    // number past a table's end gives 0, or -1 from ReadExChar.
    QTest::newRow("show 0") << "show" << QByteArray("10 ") << int('A');
    QTest::newRow("show 23") << "show" << QByteArray("123") << int('X');
    QTest::newRow("show 24") << "show" << QByteArray("124") << 0;
    QTest::newRow("show blank inside") << "show" << QByteArray("1 5") << int('F');
    QTest::newRow("symbols 29") << "symbols" << QByteArray("529") << 95;
    QTest::newRow("symbols 30") << "symbols" << QByteArray("530") << 0;
    QTest::newRow("exchar 49") << "exchar" << QByteArray("549") << 0xB1;
    // The extended table is not a plain offset: 49, 50 and 51 give 0xB1, 0xB3 and 0xB4.
    QTest::newRow("exchar 51") << "exchar" << QByteArray("551") << 0xB4;
    QTest::newRow("exchar 65") << "exchar" << QByteArray("565") << 0xED;
    QTest::newRow("exchar 83") << "exchar" << QByteArray("583") << 0xFF;
    QTest::newRow("exchar 84") << "exchar" << QByteArray("584") << -1;
    QTest::newRow("exchar kind digit ignored") << "exchar" << QByteArray("07 ") << 0x87;
    QTest::newRow("userbmp 8") << "userbmp" << QByteArray("128") << int('P');
    QTest::newRow("bmp 7") << "bmp" << QByteArray("67 ") << int('X');
    QTest::newRow("cartoon 0") << "cartoon" << QByteArray("80 ") << int('i');
    QTest::newRow("beep 3") << "beep" << QByteArray("93 ") << 0;
    QTest::newRow("speed 7") << "speed" << QByteArray("107") << int('8');
    QTest::newRow("pauses 0") << "pauses" << QByteArray("110") << int('1');
    QTest::newRow("no digit") << "pauses" << QByteArray("11x") << int('1');
    QTest::newRow("symbol without digits is symbol 0") << "symbols" << QByteArray("5  ") << 66;
}

void TestMessageStream::mappers()
{
    QFETCH(QString, mapper);
    QFETCH(QByteArray, param);
    QFETCH(int, expected);
    // -2 matches no expected value, so an unknown mapper name fails the row.
    int got = -2;
    if (mapper == "show") got = uint8_t(comm::ReadShow(param));
    else if (mapper == "symbols") got = comm::ReadSymbols(param);
    else if (mapper == "exchar") got = comm::ReadExChar(param);
    else if (mapper == "userbmp") got = uint8_t(comm::ReadUserBMP(param));
    else if (mapper == "bmp") got = uint8_t(comm::ReadBMP(param));
    else if (mapper == "cartoon") got = uint8_t(comm::ReadCartoon(param));
    else if (mapper == "beep") got = uint8_t(comm::ReadBeep(param));
    else if (mapper == "speed") got = uint8_t(comm::ReadSpeed(param));
    else if (mapper == "pauses") got = uint8_t(comm::ReadPauses(param));
    QCOMPARE(got, expected);
    // 15 is the last colour and 6 the last font; past those ends, or below 0, the value is 0.
    QCOMPARE(comm::ReadColorValue(15), 'p');
    QCOMPARE(comm::ReadColorValue(16), char(0));
    QCOMPARE(comm::ReadColorValue(-1), char(0));
    QCOMPARE(comm::ReadFontValue(6), 'w');
    QCOMPARE(comm::ReadFontValue(7), char(0));
}

void TestMessageStream::refused_data()
{
    QTest::addColumn<QString>("script");
    // Values the pickers cannot make: symbols from 30, extended characters from 66 even where
    // ReadExChar still has a value, the typed codes 5, 11, 29 and 127, and message numbers above
    // 99.
    QTest::newRow("symbol 30") << "A sym:30";
    QTest::newRow("ext 66, beyond every picker") << "A ext:66";
    QTest::newRow("ext 83, beyond every picker") << "A ext:83";
    QTest::newRow("ext 84") << "A ext:84";
    QTest::newRow("ext 99") << "A ext:99";
    QTest::newRow("typed code 5") << "A chr5";
    QTest::newRow("typed code 11") << "A chr11";
    QTest::newRow("typed code 29") << "chr29";
    QTest::newRow("typed DEL") << "A chr127";
    QTest::newRow("message 100") << "A M100 B";
}

void TestMessageStream::refused()
{
    QFETCH(QString, script);
    const Doc d = Doc::parse(script);
    const comm::EncodeResult r = comm::encodeMessageStream(d.items, d.last(), d.codes);
    QVERIFY(!r.ok);
    // A refusal returns no partial bytes and no header starts, and its text says that the item
    // cannot be sent.
    QVERIFY(r.error.contains("cannot be sent"));
    QVERIFY(r.stream.bytes.isEmpty());
    QVERIFY(r.stream.headerStarts.empty());
}

void TestMessageStream::shortInputsRefused()
{
    const Doc d = Doc::parse("A B C");
    // Fewer codes than items 0..last, or fewer items, are refused instead of being read past their
    // end.
    comm::EncodeResult r = comm::encodeMessageStream(d.items, d.last(), d.codes.left(3));
    QVERIFY(!r.ok);
    QVERIFY(r.stream.bytes.isEmpty());
    std::vector<CanvasItem> fewer(d.items.begin(), d.items.end() - 1);
    r = comm::encodeMessageStream(fewer, d.last(), d.codes);
    QVERIFY(!r.ok);
    // A longer code string than needed is fine: only items 0..last count.
    r = comm::encodeMessageStream(d.items, 2, d.codes);
    QVERIFY(r.ok);
    QCOMPARE(r.stream.bytes, hex("66303141 5C625C7341 42 0D0D0D"));
}

void TestMessageStream::propertiesOverRandomDocuments()
{
    // Random documents of legal items: what the pickers, the keyboard and the
    // boxes can make, in up to 99 messages.
    QRandomGenerator rng(20240229);
    const QStringList specials = {"time14", "time24", "time25", "date15", "date26",
                                  "date27", "date28", "temp"};
    for (int round = 0; round < 400; ++round) {
        QStringList toks;
        int file = 1;
        // Up to 119 tokens per document; 0 tokens gives the empty canvas.
        const int n = int(rng.bounded(120));
        for (int k = 0; k < n; ++k) {
            const QString style = QString("/%1/%2").arg(rng.bounded(7)).arg(rng.bounded(16));
            // Item values stay in the ranges the encoder accepts: symbols below 30, extended
            // characters below 66 and user graphics 1 to 8.
            switch (rng.bounded(14)) {
            case 0: toks << "para"; break;
            case 1: toks << "row"; break;
            case 2:
                // A new message starts a third of the time, one or two numbers on and capped at
                // 99, always with a row start, sometimes after a paragraph end.
                if (file < 99 && rng.bounded(3) == 0) {
                    file += 1 + (rng.bounded(5) == 0 ? 1 : 0);
                    file = std::min(file, 99);
                    toks << QString("M%1").arg(file);
                    if (rng.bounded(2)) toks << "para";
                    toks << "row";
                }
                break;
            case 3: toks << QString("mode:%1").arg(rng.bounded(24)) + style; break;
            case 4: toks << QString("sym:%1").arg(rng.bounded(30)) + style; break;
            case 5: toks << QString("ext:%1").arg(rng.bounded(66)) + style; break;
            case 6: toks << QString("bmp:%1").arg(rng.bounded(8)) + style; break;
            case 7: toks << QString("cart:%1").arg(rng.bounded(8)) + style; break;
            case 8: toks << QString("beep:%1").arg(rng.bounded(3)) + style; break;
            case 9: toks << QString("speed:%1").arg(rng.bounded(8)) + style; break;
            case 10: toks << QString("stay:%1").arg(rng.bounded(8)) + style; break;
            case 11: toks << QString("user:%1").arg(1 + rng.bounded(8)) + style; break;
            case 12: toks << specials[int(rng.bounded(specials.size()))] + style; break;
            default: {
                int c = 32 + int(rng.bounded(224));
                // 127 would be refused, so it is replaced by 'f'.
                if (c == 127) c = 'f';
                toks << QString("chr%1").arg(c) + style;
            }
            }
        }
        const Doc d = Doc::parse(toks.join(' '));
        const std::vector<CanvasItem> before = d.items;
        const comm::EncodeResult r = comm::encodeMessageStream(d.items, d.last(), d.codes);
        QVERIFY2(r.ok, qPrintable(r.error + " in " + toks.join(' ')));
        const QByteArray &s = r.stream.bytes;
        // 7 bytes is the empty canvas: four header bytes and three CRs.
        QVERIFY(s.size() >= 7);
        QVERIFY(s.startsWith("f01"));
        QVERIFY(s.endsWith("\r\r\r"));
        // Three CRs in a row appear only at the very end.
        QCOMPARE(s.indexOf("\r\r\r"), s.size() - 3);

        // CR "f" stands exactly in front of the headers of messages 2..n.
        int headers = 0;
        // One header for each rise in message number between neighbouring items; Doc never lowers
        // the number.
        for (int i = 1; i <= d.last(); ++i)
            headers += d.items[size_t(i)].FileNo > d.items[size_t(i - 1)].FileNo ? 1 : 0;
        QCOMPARE(int(r.stream.headerStarts.size()), headers);
        std::vector<int32_t> starts{0};
        starts.insert(starts.end(), r.stream.headerStarts.begin(), r.stream.headerStarts.end());
        QCOMPARE(comm::scanSegmentStarts(s), starts);
        int expectFile = 1;
        // Each recorded start is the CR in front of an 'f', followed by the message number in two
        // digits, rising from one header to the next.
        for (int32_t h : r.stream.headerStarts) {
            QCOMPARE(s[h], '\r');
            QCOMPARE(s[h + 1], 'f');
            const int no = s.mid(h + 2, 2).toInt();
            QVERIFY(no > expectFile);
            expectFile = no;
        }

        // Same bytes again; the items untouched.
        QCOMPARE(comm::encodeMessageStream(d.items, d.last(), d.codes).stream.bytes, s);
        QVERIFY(d.items == before);

        // The serial write plan covers the stream in order, never crosses a
        // message boundary and never writes more than 400 bytes.
        const std::vector<comm::SerialWrite> plan = comm::serialWritePlan(r.stream);
        int32_t pos = 0;
        for (const comm::SerialWrite &w : plan) {
            QCOMPARE(w.offset, pos);
            QVERIFY(w.length > 0 && w.length <= 400);
            for (int32_t h : r.stream.headerStarts)
                QVERIFY(!(h > w.offset && h < w.offset + w.length));
            pos += w.length;
        }
        QCOMPARE(pos, int32_t(s.size()));
        // The final write is always followed by a pause.
        QVERIFY(plan.back().pauseAfter);
    }
}

void TestMessageStream::writePlan_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QList<int>>("starts");
    QTest::addColumn<QString>("plan");   // length, P for a pause after it
    // A write ends at every header start and after at most 400 bytes; a pause follows each full
    // 400-byte write and the very last write, but not a shorter write that ends a message before
    // the next one.
    QTest::newRow("1000 bytes") << 1000 << QList<int>{} << "400P 400P 200P";
    QTest::newRow("250 + 300") << 550 << QList<int>{250} << "250 300P";
    QTest::newRow("first segment of 800") << 1000 << QList<int>{800} << "400P 400P 200P";
    QTest::newRow("exactly 400") << 400 << QList<int>{} << "400P";
    QTest::newRow("three short messages") << 30 << QList<int>{3, 17} << "3 14 13P";
    // The middle segment from 100 to 1050 is 950 bytes: 400P, 400P and a last 150 with no pause,
    // because another message follows.
    QTest::newRow("long middle message") << 1300 << QList<int>{100, 1050}
                                         << "100 400P 400P 150 250P";
    // The last segment ends on a full write, which carries the final pause.
    QTest::newRow("last segment multiple of 400") << 900 << QList<int>{100} << "100 400P 400P";
}

void TestMessageStream::writePlan()
{
    QFETCH(int, length);
    QFETCH(QList<int>, starts);
    QFETCH(QString, plan);
    std::vector<int32_t> s(starts.begin(), starts.end());
    QStringList got;
    int32_t pos = 0;
    // This overload takes a length and header starts, so plans can be checked without a real
    // stream.
    for (const comm::SerialWrite &w : comm::serialWritePlan(length, s)) {
        QCOMPARE(w.offset, pos);
        pos += w.length;
        got << QString::number(w.length) + (w.pauseAfter ? "P" : "");
    }
    QCOMPARE(got.join(' '), plan);
}

QTEST_GUILESS_MAIN(TestMessageStream)
#include "tst_messagestream.moc"
