// Graphic list files: the bytes written, the reading table, and the two
// readers over a real store (Browse: all or nothing, no key read for a bad
// entry; the picker's graphic set: black rows, no key read for an entry that
// is no ISN).
#include "StoreFolder.h"
#include "model/GraphicList.h"
#include "model/UserGraphics.h"

#include <QtTest>
#include <sys/stat.h>

using namespace GraphicList;

Q_DECLARE_METATYPE(std::vector<int>)

namespace {
QString texts(const std::vector<Entry> &entries)
{
    QStringList l;
    for (const Entry &e : entries)
        l << QString::fromLatin1(e.text);
    return l.join('|');
}
std::vector<int> problems(const std::vector<Entry> &entries)
{
    std::vector<int> p;
    for (const Entry &e : entries)
        p.push_back(int(e.problem));
    return p;
}
} // namespace

class TstGraphicList : public QObject {
    Q_OBJECT
    StoreFolder *f = nullptr;

    // A store of n graphics: graphic i has one dot in column i - 1, colour i.
    void makeStore(int n)
    {
        for (int i = 1; i <= n; ++i)
            QVERIFY(UserGraphics::StoreGraphic(f->dir(), i, i - 1, graphic(i), 80).ok);
    }
    static QImage graphic(int i) { return dotPicture(80, {{i - 1, i % 7, kPalette[i % 8]}}); }
    QString list(const QByteArray &bytes, const QString &name = "set.Lst")
    {
        f->put(name, bytes);
        return f->path(name);
    }

private slots:
    void init()
    {
        delete f;
        f = new StoreFolder;
    }
    void cleanupTestCase() { delete f; }

    // ---- writing -------------------------------------------------------------

    void bytesWritten()
    {
        QCOMPARE(EncodeList({3, 1, 3}), QByteArray::fromHex("22333b313b333b220d0a"));
        QCOMPARE(EncodeList({}), QByteArray("\"\"\r\n"));
        QCOMPARE(EncodeList({12, 99999, 1, 2, 3, 4, 5, 6}), QByteArray("\"12;99999;1;2;3;4;5;6;\"\r\n"));
        QVERIFY(EncodeList({1, 2, 3, 4, 5, 6, 7, 8, 9}).isEmpty());
        QVERIFY(EncodeList({0}).isEmpty());
        QVERIFY(EncodeList({100000}).isEmpty());
        QCOMPARE(ListTextOf({3, 1, 3}), QString("3;1;3;"));
    }

    void roundTrip()
    {
        const QString path = f->path("a.Lst");
        f->put("a.Lst", "an older list that is longer than the new one");
        QCOMPARE(WriteListFile(path, {3, 1, 3}), QString());
        QCOMPARE(StoreFolder::read(path), QByteArray::fromHex("22333b313b333b220d0a"));
        const ReadResult r = ReadListFile(path, 3);
        QVERIFY(r.ok());
        QCOMPARE(r.listText, QByteArray("3;1;3;"));
        QCOMPARE(texts(r.entries), QString("3|1|3"));
        QVERIFY(r.badEntries().empty());
        // An emptied list reads back as empty.
        QCOMPARE(WriteListFile(path, {}), QString());
        QCOMPARE(StoreFolder::read(path), QByteArray("\"\"\r\n"));
        QVERIFY(ReadListFile(path).ok());
        QVERIFY(ReadListFile(path).entries.empty());
    }

    void failedWriteKeepsTheOldFile()
    {
        f->put("plain", "a regular file");
        const QString err = WriteListFile(f->path("plain/a.Lst"), {1});
        QVERIFY2(err.contains("Cannot write"), qPrintable(err));
        QVERIFY(QDir(f->dir()).mkdir("dir.Lst"));   // a folder in the way
        QVERIFY(!WriteListFile(f->path("dir.Lst"), {1}).isEmpty());
        QVERIFY(QFileInfo(f->path("dir.Lst")).isDir());
        QVERIFY(!WriteListFile(f->path("b.Lst"), {1, 2, 3, 4, 5, 6, 7, 8, 9}).isEmpty());
        QVERIFY(!f->has("b.Lst"));
    }

    // ---- reading ---------------------------------------------------------------

    void reading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("listText");
        QTest::addColumn<QString>("entries");
        QTest::addColumn<std::vector<int>>("problems");
        const int ok = int(EntryProblem::None), digits = int(EntryProblem::NotDigits),
                  zero = int(EntryProblem::LeadingZero), above = int(EntryProblem::AboveTotal),
                  empty = int(EntryProblem::Empty), tooLong = int(EntryProblem::TooLong);
        const int fine = int(ReadError::None);
        QTest::newRow("3;1;3;") << QByteArray("\"3;1;3;\"\r\n") << 3 << fine << QByteArray("3;1;3;") << "3|1|3"
                                << std::vector<int>{ok, ok, ok};
        QTest::newRow("no final ;") << QByteArray("\"3;1\"\r\n") << 3 << fine << QByteArray("3;1") << "3"
                                    << std::vector<int>{ok};
        QTest::newRow("no ; at all") << QByteArray("\"3\"\r\n") << 3 << fine << QByteArray("3") << ""
                                     << std::vector<int>{};
        QTest::newRow("empty file") << QByteArray() << 3 << int(ReadError::Empty) << QByteArray() << ""
                                    << std::vector<int>{};
        QTest::newRow("two quotes") << QByteArray("\"\"\r\n") << 3 << fine << QByteArray() << ""
                                    << std::vector<int>{};
        QTest::newRow("two quotes, then more") << QByteArray("\"\"3;\"\r\n") << 3 << fine << QByteArray() << ""
                                               << std::vector<int>{};
        QTest::newRow("03") << QByteArray("\"03;\"\r\n") << 3 << fine << QByteArray("03;") << "03"
                            << std::vector<int>{zero};
        QTest::newRow("0") << QByteArray("\"0;1;\"\r\n") << 3 << fine << QByteArray("0;1;") << "0|1"
                           << std::vector<int>{zero, ok};
        QTest::newRow("blank before 3") << QByteArray("\" 3;\"\r\n") << 3 << fine << QByteArray(" 3;") << " 3"
                                        << std::vector<int>{digits};
        QTest::newRow("blanks before the quote") << QByteArray("  \"3;\"\r\n") << 3 << fine << QByteArray("3;")
                                                 << "3" << std::vector<int>{ok};
        QTest::newRow("9 entries") << QByteArray("\"1;2;3;4;5;6;7;8;9;\"\r\n") << 9 << fine
                                   << QByteArray("1;2;3;4;5;6;7;8;9;") << "1|2|3|4|5|6|7|8|9"
                                   << std::vector<int>(9, ok);
        QTest::newRow("above Total") << QByteArray("\"2;4;\"\r\n") << 3 << fine << QByteArray("2;4;") << "2|4"
                                     << std::vector<int>{ok, above};
        QTest::newRow("1=2") << QByteArray("\"1=2;\"\r\n") << 3 << fine << QByteArray("1=2;") << "1=2"
                             << std::vector<int>{digits};
        QTest::newRow("3]") << QByteArray("\"3];-1;+1;\"\r\n") << 3 << fine << QByteArray("3];-1;+1;")
                            << "3]|-1|+1" << std::vector<int>{digits, digits, digits};
        QTest::newRow("empty entry") << QByteArray("\";1;;\"\r\n") << 3 << fine << QByteArray(";1;;") << "|1|"
                                     << std::vector<int>{empty, ok, empty};
        QTest::newRow("six digits") << QByteArray("\"123456;99999;\"\r\n") << 99999 << fine
                                    << QByteArray("123456;99999;") << "123456|99999" << std::vector<int>{tooLong, ok};
        QTest::newRow("line break inside the quotes") << QByteArray("\"3;\r\n1;\"\r\n") << 3
                                                      << int(ReadError::NoClosingQuote) << QByteArray() << ""
                                                      << std::vector<int>{};
        QTest::newRow("no closing quote") << QByteArray("\"3;1;") << 3 << int(ReadError::NoClosingQuote)
                                          << QByteArray() << "" << std::vector<int>{};
        QTest::newRow("unquoted, to the comma") << QByteArray("3;1;,2;\r\n") << 3 << fine << QByteArray("3;1;")
                                                << "3|1" << std::vector<int>{ok, ok};
        QTest::newRow("unquoted, to the line end") << QByteArray("3;\n1;\n") << 3 << fine << QByteArray("3;")
                                                   << "3" << std::vector<int>{ok};
        QTest::newRow("first line empty") << QByteArray("\r\n\"3;\"\r\n") << 3 << fine << QByteArray() << ""
                                          << std::vector<int>{};
        QTest::newRow("4 KiB line") << "\"" + QByteArray(4093, '1') + "\"\r\n" << 3 << fine
                                    << QByteArray(4093, '1') << "" << std::vector<int>{};
        QTest::newRow("longer line") << "\"" + QByteArray(5000, '1') + ";\"\r\n" << 3 << int(ReadError::TooLarge)
                                     << QByteArray() << "" << std::vector<int>{};
    }
    void reading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, total);
        QFETCH(int, error);
        QFETCH(QByteArray, listText);
        QFETCH(QString, entries);
        QFETCH(std::vector<int>, problems);
        const ReadResult r = ReadListFile(list(bytes), total);
        QCOMPARE(int(r.error), error);
        QCOMPARE(r.ok(), r.message.isEmpty());
        QCOMPARE(r.listText, listText);
        QCOMPARE(texts(r.entries), entries);
        QCOMPARE(::problems(r.entries), problems);
        for (const Entry &e : r.entries)   // a plain ISN keeps its value, above Total too
            QCOMPARE(e.isn, e.ok() || e.problem == EntryProblem::AboveTotal ? e.text.toInt() : 0);
    }

    void onlyTheFirstLineIsRead()
    {
        // A short first line and a great deal after it: read, bounded.
        const ReadResult r = ReadListFile(list("\"2;\"\r\n" + QByteArray(1 << 20, 'x')));
        QVERIFY(r.ok());
        QCOMPARE(texts(r.entries), QString("2"));
    }

    void regularFilesOnly()
    {
        QCOMPARE(ReadListFile(f->path("none.Lst")).error, ReadError::Missing);
        QVERIFY(QDir(f->dir()).mkdir("d.Lst"));
        QCOMPARE(ReadListFile(f->path("d.Lst")).error, ReadError::NotAFile);
        QCOMPARE(::mkfifo(qPrintable(f->path("p.Lst")), 0600), 0);
        QCOMPARE(ReadListFile(f->path("p.Lst")).error, ReadError::NotAFile);   // and did not block
        QVERIFY(QFile::link("/dev/zero", f->path("z.Lst")));
        QCOMPARE(ReadListFile(f->path("z.Lst")).error, ReadError::NotAFile);
    }

    // ---- Browse -----------------------------------------------------------------

    void browseTakesAGoodList()
    {
        makeStore(3);
        const QByteArray ini = f->ini();
        const BrowseResult b = LoadForBrowse(f->dir(), list("\"3;1;3;\"\r\n"), 80);
        QVERIFY2(b.ok, qPrintable(b.error));
        QCOMPARE(b.isns, std::vector<int32_t>({3, 1, 3}));
        QCOMPARE(b.listText, QString("3;1;3;"));
        QCOMPARE(int(b.images.size()), 3);
        COMPARE_PIXELS(b.images[0], graphic(3));
        COMPARE_PIXELS(b.images[1], graphic(1));
        COMPARE_PIXELS(b.images[2], graphic(3));
        QCOMPARE(f->ini(), ini);
        // The text stands for the rows: "3;1" loads one row and says "3;".
        const BrowseResult cut = LoadForBrowse(f->dir(), list("\"3;1\"\r\n"), 80);
        QVERIFY(cut.ok);
        QCOMPARE(cut.isns, std::vector<int32_t>({3}));
        QCOMPARE(cut.listText, QString("3;"));
        // An empty list is a list.
        const BrowseResult none = LoadForBrowse(f->dir(), list("\"\"\r\n"), 80);
        QVERIFY(none.ok);
        QVERIFY(none.isns.empty());
    }

    void browseRefuses_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("inError");
        QTest::newRow("9 entries") << QByteArray("\"1;1;1;1;1;1;1;1;1;\"\r\n") << "at most 8";
        QTest::newRow("above Total") << QByteArray("\"1;4;\"\r\n") << "Entry 2";
        QTest::newRow("1=2") << QByteArray("\"1=2;\"\r\n") << "not a number";
        QTest::newRow("03") << QByteArray("\"1;03;\"\r\n") << "leading zero";
        QTest::newRow(" 3") << QByteArray("\" 3;\"\r\n") << "not a number";
        QTest::newRow("empty file") << QByteArray() << "empty";
        QTest::newRow("line break") << QByteArray("\"1;\r\n2;\"\r\n") << "closing quote";
        QTest::newRow("missing bitmap") << QByteArray("\"1;2;\"\r\n") << "Graphic 2";
        QTest::newRow("empty name") << QByteArray("\"3;\"\r\n") << "Graphic 3";
    }
    void browseRefuses()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, inError);
        makeStore(3);
        QVERIFY(QFile::remove(f->path(UserGraphics::ReadName(f->dir(), 2))));
        f->setIni(f->ini().replace("CurrentLM3=dzd3.tmp", "CurrentLM3="));
        const QByteArray ini = f->ini();
        const BrowseResult b = LoadForBrowse(f->dir(), list(bytes), 80);
        QVERIFY(!b.ok);
        QVERIFY2(b.error.contains(inError), qPrintable(b.error));
        QVERIFY(b.isns.empty());
        QVERIFY(b.images.empty());
        QCOMPARE(f->ini(), ini);   // no key read, none written
    }

    // ---- the picker's graphic set ------------------------------------------------

    void graphicSet_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");   // per row: the graphic shown, 0 for black
        QTest::newRow("3;5;7;") << 7 << QByteArray("\"3;5;7;\"\r\n") << "3 5 7";
        QTest::newRow("3;5") << 7 << QByteArray("\"3;5\"\r\n") << "3";
        QTest::newRow("Total 2: two rows") << 2 << QByteArray("\"4;4;1;\"\r\n") << "4 4";
        QTest::newRow("Total 0: none") << 0 << QByteArray("\"1;\"\r\n") << "";
        QTest::newRow("9 entries: 8 rows") << 9 << QByteArray("\"1;2;3;4;5;6;7;8;9;\"\r\n") << "1 2 3 4 5 6 7 8";
        QTest::newRow("bad entries are black") << 7 << QByteArray("\"x=y;03; 3;3];2;\"\r\n") << "0 0 0 0 2";
        QTest::newRow("cannot be read") << 7 << QByteArray("\"3;") << "";
        QTest::newRow("empty file") << 7 << QByteArray() << "";
    }
    void graphicSet()
    {
        QFETCH(int, total);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        makeStore(9);
        f->setIni(f->ini().replace("TotalLM= 9", "TotalLM= " + QByteArray::number(total)));
        const QByteArray ini = f->ini();
        const std::vector<SetRow> rows = LoadGraphicSet(f->dir(), list(bytes), 80);
        const QStringList want = shown.split(' ', Qt::SkipEmptyParts);
        QCOMPARE(int(rows.size()), int(want.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            const int g = want[int(i)].toInt();
            QCOMPARE(rows[i].graphic.ok(), g > 0);
            COMPARE_PIXELS(rows[i].graphic.image, g > 0 ? graphic(g) : dotPicture(80, {}));
        }
        QCOMPARE(f->ini(), ini);   // every key read was there, and no bad entry read one
    }

    void graphicSetBlackRows()
    {
        // A path for a name, an oversized picture, a missing file, a missing
        // key (written back empty, as specified): black rows, in place.
        makeStore(2);
        f->put("big.tmp", QByteArray::fromHex("424d") + QByteArray(12, '\0') +
                              QByteArray::fromHex("28000000" "e1010000" "1c000000") + QByteArray(28, '\0'));
        const QByteArray absolute = f->path("dzd1.tmp").toLatin1();   // a good bitmap, named by its path
        f->setIni(StoreFolder::lattic({{"TotalLM", " 6"}, {"CurrentLM1", "dzd1.tmp"}, {"CurrentLM2", absolute.constData()},
                                       {"CurrentLM3", "big.tmp"}, {"CurrentLM4", "gone.tmp"}, {"CurrentLM6", "dzd2.tmp"}}));
        const QByteArray ini = f->ini();
        const std::vector<SetRow> rows = LoadGraphicSet(f->dir(), list("\"2;3;4;5;6;1;\"\r\n"), 80);
        QCOMPARE(int(rows.size()), 6);
        QCOMPARE(rows[0].graphic.error, UserGraphics::LoadError::RefusedName);
        QCOMPARE(rows[1].graphic.error, UserGraphics::LoadError::TooLarge);
        QCOMPARE(rows[2].graphic.error, UserGraphics::LoadError::Missing);
        QCOMPARE(rows[3].graphic.error, UserGraphics::LoadError::EmptyName);
        QVERIFY(rows[4].graphic.ok());
        COMPARE_PIXELS(rows[4].graphic.image, graphic(2));
        COMPARE_PIXELS(rows[5].graphic.image, graphic(1));
        for (int i = 0; i < 4; ++i)
            COMPARE_PIXELS(rows[i].graphic.image, dotPicture(80, {}));
        QCOMPARE(f->ini(), ini + "CurrentLM5=\r\n");
    }
};

QTEST_MAIN(TstGraphicList)
#include "tst_graphiclist.moc"
