// Document commands on the main window: save and open round trip, refused
// files, failed saves, the save questions of every command, and the repaint
// of an opened document.
#include "DocBuilder.h"
#include "FakeSeam.h"
#include "AppState.h"
#include "Fifo.h"
#include "ModelCheck.h"
#include "model/MessageFile.h"
#include "mainwindow/MessageFiles.h"
#include "mainwindow/MainWindow.h"
#include "model/CanvasItems.h"
#include "platform/ProgramDir.h"

#include <QCloseEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <QDir>
#include <QElapsedTimer>

#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

using namespace CanvasItems;

namespace {

// Builds documents through the append protocol, drawing a pattern of its
// own into every item's cell so that the picture round trip is checked.
struct Doc {
    // Counter behind each painted cell's colour and odd pixel. It rises by one per painted cell,
    // so neighbouring items never share both colour and pixel place.
    int seed = 1;

    // Builds each channel from the seed and masks it to 0..255. For example, s = 1 gives (37, 131,
    // 60) and s = 2 gives (74, 222, 113).
    static QRgb colourOf(int s) { return qRgb((s * 37) & 0xff, (s * 91 + 40) & 0xff, (s * 53 + 7) & 0xff); }

    // docbuild calls this for every cell an item takes. It fills the full 28-pixel-high cell and
    // then marks one pixel, so a round trip that shifts, drops or swaps a cell shows up in the
    // canvas compare.
    void paint(int x, int y, int w)
    {
        // The std::max(1, w) keeps the modulo from dividing by zero for a zero-width cell. With
        // seed 3 and w 16, the odd pixel lands at x + 3, y + 3.
        PictureBoxFill(x, y, w, colourOf(seed));
        // One odd pixel at a place that moves with the item.
        mainWindow().picPrint.PSet(x + seed % std::max(1, w), y + seed % 28, qRgb(255, 255, 255 - seed % 200));
        ++seed;
    }
    // Fills one full row height (28 pixels) of width w at x, y on the main window's print picture.
    static void PictureBoxFill(int x, int y, int w, QRgb c) { mainWindow().picPrint.FillRect(x, y, w, 28, c); }

    // A character or picture item of width w at the end.
    void item(int code, int n, int w, int font = 2, int colour = 1)
    {
        // The combos are set first because append reads the font and colour back through
        // ListIndex. An index the combo does not accept shows up as a different item in the model.
        MainWindow &m = mainWindow();
        m.cmbFont->setListIndex(font);
        m.cmbColor->setListIndex(colour);
        // Appends at the end with Wrap::Fits and paints each new cell through paint(). The
        // returned change goes to followRowBreak before the caret is placed.
        const model::Change ch =
            docbuild::append(doc(), code, n, w, docbuild::Wrap::Fits, m.cmbFont->ListIndex(), m.cmbColor->ListIndex(),
                             [this](platform::PictureBox &, const CanvasItem &, int x, int y, int width) {
                                 paint(x, y, width);
                             });
        m.Editor.followRowBreak(ch);
        mainWindow().Editor.PlaceCaret();
        // IsUntouched is read after the append. Only the first item added to an untouched document
        // runs FirstEditBlock.
        if (doc().IsUntouched)
            m.FirstEditBlock();
    }
    void text(const char *s)
    {
        // Each character becomes a 16-pixel item with parameter 0 and the default font 2 and
        // colour 1. The uchar cast keeps codes above 127 from turning negative.
        for (; *s; ++s)
            item(uchar(*s), 0, 16);
    }
    // Paragraph end (its 16-pixel mark at the caret) and the next row start,
    // in a new message when newMessage.
    void enter(bool newMessage = false)
    {
        // Paints the paragraph end's mark through the same callback, so its cell also takes part
        // in the canvas compare.
        MainWindow &m = mainWindow();
        docbuild::paragraphEnd(doc(), m.cmbFont->ListIndex(), m.cmbColor->ListIndex(),
                               [this](platform::PictureBox &, const CanvasItem &, int x, int y, int width) {
                                   paint(x, y, width);
                               });
        // FileCount - 1 still names the message being closed. Its label is made transparent with
        // the blue text that the round trip expects on every label but the last.
        if (newMessage) {
            m.lblFile[size_t(doc().FileCount - 1)].Opaque = false;
            m.lblFile[size_t(doc().FileCount - 1)].ForeColor = qRgb(0, 128, 255);
        }
        // nextParagraph raises FileCount when newMessage is set, so after it FileCount - 1 names
        // the new message's label.
        docbuild::nextParagraph(doc(), newMessage, m.cmbFont->ListIndex(), m.cmbColor->ListIndex());
        // The new label is placed 6 pixels below the new row's top and shown.
        if (newMessage) {
            m.lblFile[size_t(doc().FileCount - 1)].Top = doc().CurY + 6;
            m.showLabel(doc().FileCount - 1, true);
        }
        mainWindow().Editor.PlaceCaret();
    }
};

// What a document looks like, to compare before and after.
struct Snapshot {
    // Copies, not references, so later edits or a reopen cannot change what was taken.
    std::vector<CanvasItem> items;
    QByteArray code;
    int rows = 0, paras = 0, files = 0, curX = 0, curY = 0;
    QImage canvas;   // the rows of the document
    QList<bool> labelsShown;
    QList<int> labelTops;
    QString docPath;
    bool untouched = false, saved = false, fresh = false;

    // Takes the model fields, the used canvas rows, all label states, the path and the three
    // document flags, all at one moment.
    static Snapshot take()
    {
        Snapshot s;
        MainWindow &m = mainWindow();
        s.items = doc().Items;
        s.code = doc().CodeString;
        s.rows = doc().RowCount;
        s.paras = doc().ParaCount;
        s.files = doc().FileCount;
        s.curX = doc().CurX;
        s.curY = doc().CurY;
        // Cuts the canvas to 633 pixels wide and 28 per row. For three rows that is 633 x 84, so
        // picture area below the document takes no part in comparisons.
        s.canvas = m.picPrint.image().copy(0, 0, 633, 28 * doc().RowCount);
        // Records all 99 file labels. A hidden label's Top is stored as -1, so the position of a
        // hidden label never makes two snapshots differ.
        for (int i = 0; i < 99; ++i) {
            s.labelsShown << m.lblFile[size_t(i)].Visible;
            s.labelTops << (m.lblFile[size_t(i)].Visible ? m.lblFile[size_t(i)].Top : -1);
        }
        s.docPath = m.DocPath;
        s.untouched = doc().IsUntouched;
        s.saved = doc().IsSaved;
        s.fresh = doc().IsFresh;
        return s;
    }
};

// Items equal but for PicTag (which only Save writes).
bool sameItems(std::vector<CanvasItem> a, std::vector<CanvasItem> b)
{
    // A different item count fails at once, before any item is touched.
    if (a.size() != b.size())
        return false;
    for (size_t k = 0; k < a.size(); ++k) {
        // Both vectors are taken by value, so blanking PicTag here leaves the caller's items as
        // they were.
        a[k].PicTag = b[k].PicTag = "    ";
        if (!(a[k] == b[k]))
            return false;
    }
    return true;
}

// Returns "<missing>" when the file cannot be opened, so a missing file never compares equal to an
// empty one. A size check then reads 9, not 0.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// True only when the file opened and every byte was written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

// init gives each test, and each data row, a fresh fake seam, a fresh temporary folder and a fresh
// main window. prog is the program folder for the whole run.
class TstDocuments : public QObject {
    Q_OBJECT
    QTemporaryDir prog;
    // Created in init and deleted in cleanup, so files written by one row never meet the next.
    QTemporaryDir *dir = nullptr;
    // Owned the same way. Deleting it drops the queued answers and the recorded messages of the
    // row just run.
    FakeSeamScope *fake = nullptr;

    // Valid only between init and cleanup, when fake is set.
    FakeSeam &seam() { return fake->seam; }
    // Every file a test names lives in the current row's temporary folder.
    QString path(const QString &name) const { return dir->filePath(name); }

    // A small two-message document, saved to name (empty: left unsaved).
    void buildSmall(const QString &name = QString())
    {
        // Writes "AB C", an 80-wide item of code 12 with parameter 5, font 3 and colour 9, then
        // starts a new message and writes "xyz".
        Doc d;
        d.text("AB C");
        d.item(12, 5, 80, 3, 9);
        d.enter(true);
        d.text("xyz");
        VERIFY_MODEL();
        // With a name, DocPath is set and SaveDocument is called directly. The QCOMPARE stops the
        // test unless it reports Saved.
        if (!name.isEmpty()) {
            mainWindow().DocPath = path(name);
            QCOMPARE(mainWindow().SaveDocument(false), MainWindow::Saved);
        }
    }

    // A second document saved as name; the window is back to start-up after it.
    void makeOtherFile(const QString &name)
    {
        // "Other", a paragraph end, then "doc". That gives two rows in one message.
        Doc d;
        d.text("Other");
        d.enter();
        d.text("doc");
        mainWindow().DocPath = path(name);
        QCOMPARE(mainWindow().SaveDocument(false), MainWindow::Saved);
        // Back to a start-up window with FileLoaded cleared, as init leaves it, so later steps
        // start from the same state whatever this file held.
        freshMainWindow();
        doc().FileLoaded = false;
    }

private slots:
    // Sets the program folder once for all tests.
    void initTestCase() { platform::setProgramDir(prog.path()); }
    // FileLoaded is cleared by hand because tests read it to tell whether an open took effect.
    void init()
    {
        fake = new FakeSeamScope;
        dir = new QTemporaryDir;
        freshMainWindow();
        doc().FileLoaded = false;
    }
    // Deleting the folder removes every file the row wrote. Both pointers are cleared so no later
    // access reaches freed objects.
    void cleanup()
    {
        delete dir;
        delete fake;
        dir = nullptr;
        fake = nullptr;
    }

    // ---- round trip ---------------------------------------------------------------

    void roundTrip_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("messages");
        QTest::addColumn<int>("height");   // canvas height after open
        // The canvas is 282 pixels high for up to ten rows (10 x 28 + 2). Each further row adds
        // 28, so eleven rows give 310.
        QTest::newRow("three characters") << 0 << 1 << 1 << 282;
        QTest::newRow("three messages") << 1 << 3 << 3 << 282;
        QTest::newRow("nine rows") << 2 << 9 << 1 << 282;
        QTest::newRow("ten rows") << 2 << 10 << 1 << 282;
        QTest::newRow("eleven rows") << 2 << 11 << 1 << 310;
        QTest::newRow("mixed items") << 3 << 5 << 2 << 282;
    }
    // Builds a document of the chosen kind, saves it through the menu, reopens it in a fresh
    // window and checks that model, canvas, labels, caret, flags and combos all come back.
    void roundTrip()
    {
        QFETCH(int, kind);
        QFETCH(int, rows);
        QFETCH(int, messages);
        QFETCH(int, height);
        Doc d;
        if (kind == 0) {
            d.text("abc");
        } else if (kind == 1) {
            d.text("one");
            d.enter(true);
            d.text("two");
            d.enter(true);
            d.text("3");
        } else if (kind == 2) {
            // Writes rows - 1 rows, each ended by a paragraph end, then a last row. For rows = 11
            // that is ten "row" rows and "end".
            for (int r = 1; r < rows; ++r) {
                d.text("row");
                d.enter();
            }
            d.text("end");
        } else {
            // Every font width, blanks, colours, picture items, a soft row
            // break, an empty paragraph and a second message.
            d.item('W', 0, 48, 5, 15);
            d.item(' ', 0, 16, 2, 0);
            d.item('m', 0, 32, 1, 12);
            // For i = 0..5 this gives codes 12, 20, 28, 12, 20, 28 with parameters 0..5, fonts
            // 0..5 and colours 2..7.
            for (int i = 0; i < 6; ++i)
                d.item(12 + (i % 3) * 8, i, 80, i % 7, i + 2);   // modes, speeds, stay times
            // A second enter right after the first leaves an empty paragraph. The third opens the
            // second message.
            d.enter();
            d.enter();
            d.enter(true);
            d.item(30, 0, 48, 2, 4);
            d.text("  ");
        }
        VERIFY_MODEL();
        QCOMPARE(doc().RowCount, rows);
        QCOMPARE(doc().FileCount, messages);
        // Taken before saving, because Save writes PicTag into the items.
        const Snapshot before = Snapshot::take();

        // The document has no path yet, so Save goes through the save dialog. The filter check
        // below proves the dialog was asked.
        seam().saveAnswers << path("doc.MSG");
        mainWindow().mnuFileSave_Click();
        QCOMPARE(seam().saveFilters, QStringList{"Custom file(*.MSG)|*.MSG"});
        // The message file holds 41 bytes per item. For example, three items give 123 bytes. The
        // picture goes to a .DAT file of the same base name.
        QCOMPARE(readAll(path("doc.MSG")).size(), 41 * doc().LastItem);
        QVERIFY(QFile::exists(path("doc.DAT")));
        QVERIFY(doc().IsSaved && doc().IsUntouched);
        // Right after a save, both Save and Save As stay disabled until the next change.
        QVERIFY(!mainWindow().mnuFileSave->isEnabled() && !mainWindow().mnuFileSaveAs->isEnabled());
        QCOMPARE(mainWindow().DocPath, path("doc.MSG"));
        // Item 1's PicTag holds the first four bytes of the picture file's path in the file-name
        // encoding.
        QCOMPARE(doc().Items[1].PicTag, QFile::encodeName(path("doc.DAT")).left(4));

        // A fresh window first, so the comparison cannot pass on state left from the build.
        freshMainWindow();
        seam().openAnswers << path("doc.MSG");
        mainWindow().mnuFileOpen_Click();
        // Any message shown by the open fails the test, with all texts joined by '|'.
        QVERIFY2(seam().messages.isEmpty(), qPrintable(seam().messageTexts().join('|')));
        QCOMPARE(seam().openFilters, QStringList{"Custom file(*.MSG)|*.MSG"});
        VERIFY_MODEL();
        const Snapshot after = Snapshot::take();
        QVERIFY(sameItems(after.items, before.items));
        QCOMPARE(after.code, before.code);
        QCOMPARE(after.rows, before.rows);
        QCOMPARE(after.paras, before.paras);
        QCOMPARE(after.files, before.files);
        QCOMPARE(after.curX, before.curX);
        QCOMPARE(after.curY, before.curY);
        QCOMPARE(after.labelsShown, before.labelsShown);
        // Label tops are compared from label 1 on, since label 0's Top is left out of the check.
        QCOMPARE(after.labelTops.mid(1), before.labelTops.mid(1));
        QVERIFY(after.canvas == before.canvas);
        QCOMPARE(mainWindow().picPrint.Height(), height);
        // The last message's label selected, the others not.
        for (int i = 0; i < messages; ++i) {
            const auto &l = mainWindow().lblFile[size_t(i)];
            const bool last = i == messages - 1;
            QCOMPARE(l.Opaque, last);
            QCOMPARE(l.ForeColor, last ? qRgb(255, 255, 255) : qRgb(0, 128, 255));
        }
        // The caret widget sits exactly at the model's current position.
        QCOMPARE(mainWindow().Cur.Left, doc().CurX);
        QCOMPARE(mainWindow().Cur.Top, doc().CurY);
        // Opened: saved, untouched, no longer fresh; Save stays disabled.
        QVERIFY(doc().IsSaved && doc().IsUntouched && !doc().IsFresh);
        QVERIFY(doc().FileLoaded);
        QVERIFY(mainWindow().ComboInsertOn);
        QVERIFY(!mainWindow().mnuFileSave->isEnabled());
        QCOMPARE(mainWindow().DocPath, path("doc.MSG"));
        QCOMPARE(mainWindow().cmbFont->ListIndex(), 2);
        QCOMPARE(mainWindow().cmbColor->ListIndex(), 1);
    }

    // A typed blank comes back as a blank, a paragraph end as its 16-pixel
    // mark, a row start as nothing: only the cells of items are copied.
    void repaintCopiesOnlyItemCells()
    {
        // Row 1 holds "a b" in three 16-pixel cells (x 0 to 48) and the paragraph end at x 48. Row
        // 2 holds "c" at y 28.
        Doc d;
        d.text("a b");
        d.enter();
        d.text("c");
        // Paint outside every item cell: must not come back.
        mainWindow().picPrint.FillRect(300, 0, 20, 28, qRgb(9, 9, 9));
        const Snapshot before = Snapshot::take();
        mainWindow().DocPath = path("b.MSG");
        QCOMPARE(mainWindow().SaveDocument(false), MainWindow::Saved);
        freshMainWindow();
        seam().openAnswers << path("b.MSG");
        QVERIFY(mainWindow().OpenDocument());
        // The expected code string shows how the typed text, the paragraph end and the row start
        // are stored.
        QCOMPARE(doc().CodeString, QByteArray("\na b\r\nc"));
        // The 9,9,9 fill at x 300..319 is outside every item cell, so after reopening that point
        // reads black.
        QCOMPARE(mainWindow().picPrint.Point(305, 5), qRgb(0, 0, 0));
        const QImage img = mainWindow().picPrint.image();
        // The paragraph end's mark (16 wide at x 48) and the cell of "c".
        QCOMPARE(QImage(img.copy(48, 0, 16, 28)), before.canvas.copy(48, 0, 16, 28));
        QCOMPARE(QImage(img.copy(0, 28, 16, 28)), before.canvas.copy(0, 28, 16, 28));
    }

    // New, Save, Open of an empty document: an empty file and its picture.
    void emptyDocumentRoundTrip()
    {
        // Builds unsaved content, then answers No to New's question, so the content is dropped
        // without a save dialog.
        buildSmall();
        seam().answers << platform::No;
        mainWindow().mnuFileNew_Click();
        QCOMPARE(doc().LastItem, 0);
        // An empty document still saves through the dialog and gives a records file of 0 bytes.
        seam().saveAnswers << path("empty.MSG");
        mainWindow().mnuFileSave_Click();
        QCOMPARE(readAll(path("empty.MSG")).size(), 0);
        // Changed content again, so Open asks first. No discards it before the empty file is read.
        buildSmall();
        seam().answers << platform::No;
        seam().openAnswers << path("empty.MSG");
        mainWindow().mnuFileOpen_Click();
        QCOMPARE(doc().LastItem, 0);
        QVERIFY(doc().FileLoaded);
        // Even with no items, the opened document shows label 0 for its one message.
        QVERIFY(mainWindow().lblFile[0].Visible);
        VERIFY_MODEL();
    }

    // ---- refused files ------------------------------------------------------------

    void refusedOpen_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("truncated") << "truncated";
        QTest::newRow("20 bytes more") << "plus20";
        QTest::newRow("0 bytes, no picture") << "zero";
        QTest::newRow("FileNo 0") << "file0";
        QTest::newRow("FileNo 100") << "file100";
        QTest::newRow("Row 0") << "row0";
        QTest::newRow("Row huge") << "rowhuge";
        QTest::newRow("missing picture") << "nopic";
        QTest::newRow("picture not a bitmap") << "garbagepic";
        QTest::newRow("picture of the wrong width") << "narrowpic";
        QTest::newRow("picture too short") << "shortpic";
        QTest::newRow("unreadable message file") << "unreadable";
    }
    // Each row damages one part of a saved two-row pair. Opening it must show one Error naming the
    // file and leave the current document exactly as it was.
    void refusedOpen()
    {
        QFETCH(QString, damage);
        // The file to damage: two rows, saved.
        Doc d;
        d.text("hello");
        d.enter();
        d.text("w");
        mainWindow().DocPath = path("bad.MSG");
        QCOMPARE(mainWindow().SaveDocument(false), MainWindow::Saved);
        QByteArray bytes = readAll(path("bad.MSG"));
        // Writes v as four little-endian bytes at a byte offset inside 1-based record number
        // record. For example, record 3, offset 29 covers bytes 111 to 114.
        auto setInt = [&bytes](int record, int offset, quint32 v) {
            for (int i = 0; i < 4; ++i)
                bytes[(record - 1) * 41 + offset + i] = char((v >> (8 * i)) & 0xff);
        };
        // Cutting 7 bytes, or adding 20, leaves a size that is not a multiple of 41.
        if (damage == "truncated") bytes.chop(7);
        if (damage == "plus20") bytes.append(QByteArray(20, '\0'));
        if (damage == "zero") { bytes.clear(); QFile::remove(path("bad.DAT")); }
        if (damage == "file0") setInt(3, 29, 0);
        if (damage == "file100") setInt(3, 29, 100);
        if (damage == "row0") setInt(2, 2, 0);
        // The u suffix keeps 27 x 100000000 = 2,700,000,000 unsigned. It fits a quint32 but would
        // overflow an int.
        if (damage == "rowhuge") { setInt(7, 2, 100000000); setInt(7, 14, 27 * 100000000u); }
        if (damage == "nopic") QFile::remove(path("bad.DAT"));
        if (damage == "garbagepic") QVERIFY(writeFile(path("bad.DAT"), QByteArray(5000, 'z')));
        if (damage == "narrowpic" || damage == "shortpic") {
            // narrowpic is 600 x 282 and shortpic is 633 x 40, against the 633-wide, 282-high
            // canvas.
            QImage img(damage == "narrowpic" ? 600 : 633, damage == "narrowpic" ? 282 : 40, QImage::Format_RGB32);
            img.fill(Qt::red);
            QVERIFY(img.save(path("bad.DAT"), "BMP"));
        }
        // The records are written back in every row, unchanged in the picture-only rows.
        QVERIFY(writeFile(path("bad.MSG"), bytes));
        // Replacing the file with a folder gives a name that exists but cannot be read as a file.
        if (damage == "unreadable") {
            QFile::remove(path("bad.MSG"));
            QVERIFY(QDir().mkdir(path("bad.MSG")));   // a folder where the file should be
        }

        // The current document: saved elsewhere, with a selection-free canvas.
        freshMainWindow();
        buildSmall("current.MSG");
        const Snapshot before = Snapshot::take();
        seam().openAnswers << path("bad.MSG");
        mainWindow().mnuFileOpen_Click();
        // Exactly one message: an Error whose text contains the damaged file's path.
        QCOMPARE(seam().messages.size(), 1);
        QCOMPARE(seam().messages[0].title, QStringLiteral("Error"));
        QVERIFY(seam().messages[0].text.contains(path("bad.MSG")));
        const Snapshot after = Snapshot::take();
        QVERIFY(sameItems(after.items, before.items));
        QCOMPARE(after.code, before.code);
        QVERIFY(after.canvas == before.canvas);
        QCOMPARE(after.labelsShown, before.labelsShown);
        QCOMPARE(after.docPath, before.docPath);
        QCOMPARE(after.saved, before.saved);
        QCOMPARE(after.untouched, before.untouched);
        QCOMPARE(after.fresh, before.fresh);
        QVERIFY(!doc().FileLoaded);
        VERIFY_MODEL();
    }

    // Lists the editor could not have made: refused with the file and the
    // first broken record named, the current document unchanged. The first
    // one crashed Backspace; the others broke the counters or led to a file
    // that the program refused after the next Save.
    void brokenListsAreRefused_data()
    {
        // Each row is one or more 41-byte records written as 82 hex digits apiece. record is the
        // 1-based position that the error must name.
        QTest::addColumn<QByteArray>("hex");
        QTest::addColumn<int>("record");   // the record the message names
        QTest::newRow("typed character with the paragraph end's parameter")
            << QByteArray("412001000000000000001000000000000000020000000100000032202001000000010000002f746d70") << 1;
        QTest::newRow("X going backwards")
            << QByteArray("412001000000000000002000000000000000020000000100000030202001000000010000002f746d70"
                          "422001000000000000001000000000000000020000000100000030202001000000010000002f746d70") << 2;
        QTest::newRow("paragraph end not followed by a row start")
            << QByteArray("412001000000000000001000000000000000020000000100000030202001000000010000002f746d70"
                          "313301000000000000001000000000000000020000000100000032202001000000010000002f746d70"
                          "422001000000000000002000000000000000020000000100000030202001000000010000002f746d70") << 3;
        QTest::newRow("row change without a row start")
            << QByteArray("412001000000000000001000000000000000020000000100000030202001000000010000002f746d70"
                          "42200200000000000000100000001c000000020000000100000030202001000000010000002f746d70") << 2;
        QTest::newRow("row start on the same row")
            << QByteArray("412001000000000000001000000000000000020000000100000030202001000000010000002f746d70"
                          "313001000000000000000000000000000000020000000100000037202001000000010000002f746d70") << 2;
        QTest::newRow("row start not at x 0")
            << QByteArray("412001000000000000001000000000000000020000000100000030202001000000010000002f746d70"
                          "313301000000000000001000000000000000020000000100000032202001000000010000002f746d70"
                          "31300200000000000000100000001c000000020000000100000037202001000000020000002f746d70") << 3;
        QTest::newRow("X past the row")
            << QByteArray("412001000000000000004002000000000000020000000100000030202001000000010000002f746d70") << 1;
        QTest::newRow("item starting at the row's end")
            << QByteArray("313201000000000000003002000000000000020000000100000031302001000000010000002f746d70"
                          "412001000000000000003f02000000000000020000000100000030202001000000010000002f746d70") << 2;
        QTest::newRow("paragraph end away from the item before it")
            << QByteArray("412001000000000000001000000000000000020000000100000030202001000000010000002f746d70"
                          "313301000000000000002000000000000000020000000100000032202001000000010000002f746d70") << 2;
        QTest::newRow("paragraph starting mid-row")
            << QByteArray("412001000000000000001000000000000000020000000100000030202001000000010000002f746d70"
                          "422001000000000000002000000000000000020000000100000030202001000000020000002f746d70") << 2;
        QTest::newRow("message starting mid-row")
            << QByteArray("412001000000000000001000000000000000020000000100000030202001000000010000002f746d70"
                          "422001000000000000002000000000000000020000000100000030202002000000010000002f746d70") << 2;
        QTest::newRow("paragraph starting at a soft row break")
            << QByteArray("412001000000000000001000000000000000020000000100000030202001000000010000002f746d70"
                          "31300200000000000000000000001c000000020000000100000037202001000000020000002f746d70") << 2;
        QTest::newRow("message starting at a soft row break")
            << QByteArray("412001000000000000001000000000000000020000000100000030202001000000010000002f746d70"
                          "31300200000000000000000000001c000000020000000100000037202002000000010000002f746d70") << 2;
        QTest::newRow("paragraph end not closing its paragraph")
            << QByteArray("412001000000000000001000000000000000020000000100000030202001000000010000002f746d70"
                          "313301000000000000001000000000000000020000000100000032202001000000010000002f746d70"
                          "31300200000000000000000000001c000000020000000100000037202001000000010000002f746d70") << 3;
        QTest::newRow("mode with a typed character's parameter")
            << QByteArray("313201000000000000005000000000000000020000000100000030202001000000010000002f746d70") << 1;
        QTest::newRow("typed character with a row start's parameter")
            << QByteArray("412001000000000000001000000000000000020000000100000037202001000000010000002f746d70") << 1;
        QTest::newRow("row start with a paragraph end's parameter")
            << QByteArray("412001000000000000001000000000000000020000000100000030202001000000010000002f746d70"
                          "313301000000000000001000000000000000020000000100000032202001000000010000002f746d70"
                          "31300200000000000000000000001c000000020000000100000032202001000000020000002f746d70") << 3;
        QTest::newRow("mode 24 of 24")
            << QByteArray("313201000000000000005000000000000000020000000100000031323401000000010000002f746d70") << 1;
        QTest::newRow("speed without its index")
            << QByteArray("323001000000000000005000000000000000020000000100000031302001000000010000002f746d70") << 1;
    }
    // Writes the records beside a valid 633 x 282 bitmap, so only the records themselves can be
    // the reason for a refusal.
    void brokenListsAreRefused()
    {
        QFETCH(QByteArray, hex);
        QFETCH(int, record);
        QVERIFY(writeFile(path("bad.MSG"), QByteArray::fromHex(hex)));
        QImage pic(633, 282, QImage::Format_RGB32);
        pic.fill(Qt::darkGreen);
        QVERIFY(pic.save(path("bad.DAT"), "BMP"));
        buildSmall("current.MSG");
        const Snapshot before = Snapshot::take();
        seam().openAnswers << path("bad.MSG");
        mainWindow().mnuFileOpen_Click();
        QCOMPARE(seam().messages.size(), 1);
        const QString text = seam().messages[0].text;
        QCOMPARE(seam().messages[0].title, QStringLiteral("Error"));
        // The text must name the file and contain "Record N:" for the expected N, and it is
        // printed when it does not.
        QVERIFY2(text.contains(path("bad.MSG")) && text.contains(QStringLiteral("Record %1:").arg(record)), qPrintable(text));
        const Snapshot after = Snapshot::take();
        QVERIFY(sameItems(after.items, before.items));
        QCOMPARE(after.code, before.code);
        QVERIFY(after.canvas == before.canvas);
        QCOMPARE(after.docPath, before.docPath);
        QVERIFY(!doc().FileLoaded);
        VERIFY_MODEL();
        // The document still edits as before.
        const int last = doc().LastItem;
        mainWindow().picPrint_KeyDown(8, 0);
        QCOMPARE(doc().LastItem, last - 1);
        VERIFY_MODEL();
    }

    // Open reads only a regular file of a message file's size: a FIFO does
    // not block it, /dev/zero is not read without end, a folder is named as
    // such; the document stays.
    void openReadsOnlyRegularFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a FIFO") << "fifo" << "not a regular file";
        QTest::newRow("a link to /dev/zero") << "zero" << "not a regular file";
        QTest::newRow("a folder") << "folder" << "is a folder";
        QTest::newRow("longer than any message file") << "huge" << "larger than a message file can be";
        QTest::newRow("picture file a folder") << "picfolder" << "is a folder";
    }
    // Each row puts something other than a usable message file at odd.MSG, or a folder in place of
    // its picture. Open must refuse it with a message naming the path and the reason.
    void openReadsOnlyRegularFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
        const QString name = path("odd.MSG");
        // Constructed only in the FIFO row and destroyed when the test returns.
        std::optional<FifoWithRescue> fifo;
        if (kind == "fifo")
            QVERIFY(fifo.emplace(name).made());
        if (kind == "zero")
            QVERIFY(QFile::link("/dev/zero", name));
        if (kind == "folder")
            QVERIFY(QDir().mkdir(name));
        // The qint64 cast keeps the record count times the record size from overflowing int.
        if (kind == "huge") {
            // One record more than a message file may hold.
            QFile f(name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize((MessageFile::kMaxRecords + 1) * qint64(MessageFile::kRecordSize)));
        }
        // A real saved pair whose .DAT is then replaced by a folder. Only the picture is at fault.
        if (kind == "picfolder") {
            makeOtherFile("odd.MSG");
            QVERIFY(QFile::remove(path("odd.DAT")));
            QVERIFY(QDir().mkdir(path("odd.DAT")));
        }
        buildSmall("current.MSG");
        const Snapshot before = Snapshot::take();
        seam().openAnswers << name;
        // The open must return within one second, so a blocking read of the FIFO or an endless
        // read of /dev/zero fails the test.
        QElapsedTimer t;
        t.start();
        mainWindow().mnuFileOpen_Click();
        const qint64 ms = t.elapsed();
        QVERIFY2(ms < 1000, qPrintable(QStringLiteral("Open took %1 ms").arg(ms)));
        QCOMPARE(seam().messages.size(), 1);
        const QString text = seam().messages[0].text;
        QVERIFY2(text.contains(name) && text.contains(refusal), qPrintable(text));
        // A refused file that exists must not be reported as missing.
        QVERIFY(!text.contains(QLatin1String("missing")));
        const Snapshot after = Snapshot::take();
        QVERIFY(sameItems(after.items, before.items));
        QVERIFY(after.canvas == before.canvas);
        QVERIFY(!doc().FileLoaded);
    }

    // A 1,080-byte bitmap declaring 633 x 424,000 pixels beside a one-record
    // message file: refused at once, without its pixels being allocated.
    void pictureBombBesideARecord()
    {
        // The single record beside the bitmap gives the open a valid list, so only the picture can
        // stop it.
        QVERIFY(writeFile(path("bomb.MSG"),
                          QByteArray::fromHex("412001000000000000001000000000000000020000000100000030202001000000010000002f746d70")));
        QByteArray bomb("BM");
        // Appends each value as four little-endian bytes. The sum is 2 + 6 x 4 + 4 + 6 x 4 + 1024
        // + 2 = 1080, which the QCOMPARE checks.
        auto le = [&bomb](quint32 v) {
            for (int i = 0; i < 4; ++i)
                bomb += char((v >> (8 * i)) & 0xff);
        };
        le(1080); le(0); le(1078); le(40); le(633); le(424000);
        bomb += QByteArray::fromHex("01000800");   // one plane, 8 bits
        le(1); le(2); le(0); le(0); le(256); le(0);  // RLE8
        bomb += QByteArray(1024, '\0');
        bomb += QByteArray::fromHex("0001");         // end of the bitmap
        QCOMPARE(bomb.size(), 1080);
        QVERIFY(writeFile(path("bomb.DAT"), bomb));
        buildSmall("current.MSG");
        // ru_maxrss is the peak resident size, in kilobytes on Linux. The allowed growth of 64 x
        // 1024 kB is far below what 633 x 424,000 = 268,392,000 pixels would need.
        struct rusage u {};
        getrusage(RUSAGE_SELF, &u);
        const long before = u.ru_maxrss;
        seam().openAnswers << path("bomb.MSG");
        QElapsedTimer t;
        t.start();
        mainWindow().mnuFileOpen_Click();
        const qint64 ms = t.elapsed();
        getrusage(RUSAGE_SELF, &u);
        QCOMPARE(seam().messages.size(), 1);
        QVERIFY2(seam().messages[0].text.contains(path("bomb.DAT")), qPrintable(seam().messages[0].text));
        // A 50 ms limit: the declared size must be rejected before any decoding work starts.
        QVERIFY2(ms < 50, qPrintable(QStringLiteral("%1 ms").arg(ms)));
        QVERIFY2(u.ru_maxrss - before < 64 * 1024, qPrintable(QStringLiteral("%1 kB more").arg(u.ru_maxrss - before)));
        QVERIFY(!doc().FileLoaded);
    }

    // ---- failed saves -----------------------------------------------------------------

    void failedSave_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("read-only folder") << "readonly";
        QTest::newRow("disk full") << "full";
        QTest::newRow("folder missing") << "nofolder";
        QTest::newRow("name of the picture file") << "datname";
    }
    // Each row makes saving over an existing pair fail. It checks for one Error saying "not
    // saved", the old files byte for byte, no extra files, and the document still unsaved under
    // the same path.
    void failedSave()
    {
        QFETCH(QString, fault);
        // An older document in the folder.
        QDir().mkdir(path("docs"));
        // In the datname row the document path is the existing picture file's own name,
        // docs/old.DAT.
        const QString msg = path(fault == "datname" ? "docs/old.DAT" : "docs/old.MSG");
        makeOtherFile("docs/old.MSG");
        const QByteArray oldMsg = readAll(path("docs/old.MSG"));
        const QByteArray oldPic = readAll(path("docs/old.DAT"));
        QVERIFY(oldMsg.size() > 0 && oldPic.size() > 0);

        buildSmall();
        // The nofolder row points at a folder that was never made.
        mainWindow().DocPath = fault == "nofolder" ? path("gone/old.MSG") : msg;
        QString target = mainWindow().DocPath;

        // Holds the current file-size limit so it can be put back after the save.
        struct rlimit saved {};
        if (fault == "readonly") {
            QFile::setPermissions(path("docs"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            // When a file can still be created in the read-only folder, the rights are restored
            // and the row is skipped, since the fault cannot be produced.
            if (QFile probe(path("docs/probe")); probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QFile::setPermissions(path("docs"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
                QSKIP("running with rights that write into read-only folders; the disk-full row covers the fault");
            }
        }
        if (fault == "full") {
            // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending
            // the test process.
            std::signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &saved);
            struct rlimit small = saved;
            // Any write that would grow a file past 2000 bytes now fails.
            small.rlim_cur = 2000;
            setrlimit(RLIMIT_FSIZE, &small);
        }
        mainWindow().mnuFileSave_Click();
        // The limit and the rights are restored before anything is checked, so reading the files
        // and deleting the folder in cleanup still work.
        if (fault == "full")
            setrlimit(RLIMIT_FSIZE, &saved);
        if (fault == "readonly")
            QFile::setPermissions(path("docs"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        QCOMPARE(seam().messages.size(), 1);
        QCOMPARE(seam().messages[0].title, QStringLiteral("Error"));
        QVERIFY(seam().messages[0].text.contains(QStringLiteral("not saved")));
        // Old pair intact, no temporaries left, the document still unsaved.
        QCOMPARE(readAll(path("docs/old.MSG")), oldMsg);
        QCOMPARE(readAll(path("docs/old.DAT")), oldPic);
        // Only old.MSG and old.DAT remain, so no temporary file was left behind.
        QCOMPARE(QDir(path("docs")).entryList(QDir::Files).size(), 2);
        QVERIFY(!doc().IsSaved);
        QVERIFY(mainWindow().mnuFileSave->isEnabled());
        QCOMPARE(mainWindow().DocPath, target);
    }

    // A Save As to a new name that fails keeps the old document path.
    void failedSaveAsKeepsPath()
    {
        // Saved as first.MSG, then changed, so Save As has something new to write.
        buildSmall("first.MSG");
        Doc().text("more");
        seam().saveAnswers << path("gone/second.MSG");
        mainWindow().mnuFileSaveAs_Click();
        QCOMPARE(seam().messages.size(), 1);
        QCOMPARE(mainWindow().DocPath, path("first.MSG"));
        // Save again writes to the first file without a dialog.
        mainWindow().mnuFileSave_Click();
        QCOMPARE(seam().saveTitles.size(), 1);
        QCOMPARE(readAll(path("first.MSG")).size(), 41 * doc().LastItem);
    }

    void saveAgainWithoutDialog()
    {
        buildSmall();
        // Two names are queued. The first Save takes s.MSG, and the later Save after a change asks
        // no dialog, so t.MSG is still queued for the Save As.
        seam().saveAnswers << path("s.MSG") << path("t.MSG");
        mainWindow().mnuFileSave_Click();
        Doc().text("q");
        mainWindow().mnuFileSave_Click();
        QCOMPARE(seam().saveTitles.size(), 1);
        QCOMPARE(readAll(path("s.MSG")).size(), 41 * doc().LastItem);
        mainWindow().mnuFileSaveAs_Click();
        QCOMPARE(seam().saveTitles.size(), 2);
        QCOMPARE(mainWindow().DocPath, path("t.MSG"));
        // A name without an ending: records there, the picture beside it.
        seam().saveAnswers << path("plain");
        mainWindow().mnuFileSaveAs_Click();
        QCOMPARE(readAll(path("plain")).size(), 41 * doc().LastItem);
        QVERIFY(QFile::exists(path("plain.DAT")));
    }

    // ---- questions ---------------------------------------------------------------------

    void questions_data()
    {
        // Each row runs one command on a saved or unsaved document. It checks the questions asked,
        // the dialogs opened, the resulting document, whether s.MSG was written, and the quit and
        // send-window counts.
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("answer");        // to the first question (0: none queued)
        QTest::addColumn<QString>("saveTo");    // save dialog answer ("" = cancelled)
        QTest::addColumn<QString>("openName");  // open dialog answer
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<int>("saveDialogs");
        QTest::addColumn<int>("openDialogs");
        QTest::addColumn<QString>("result");    // kept, other, empty
        QTest::addColumn<bool>("written");      // the save went to saveTo
        QTest::addColumn<int>("quits");
        QTest::addColumn<int>("sends");

        const QString openQ = "Current file has been changed, save it or not?";
        const QString exitQ = "Current file has changed,Save it or no?";
        const QString sendQ = "The current content was changed, save it or not?";
        const QString clearQ = "Clear all content?";
        const QString emptyQ = "The window is empty. Do you want to send from file instead?";
        const int Y = platform::Yes, N = platform::No, C = platform::Cancel;
        auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };

        // For example, "Open unsaved Yes" asks openQ, shows one save dialog that writes s.MSG,
        // then one open dialog that loads other.MSG.
        row("Open saved") << "Open" << true << 0 << "" << "other.MSG" << QStringList{} << 0 << 1 << "other" << false << 0 << 0;
        row("Open unsaved Yes") << "Open" << false << Y << "s.MSG" << "other.MSG" << QStringList{openQ} << 1 << 1 << "other" << true << 0 << 0;
        // When the save dialog is cancelled, no open dialog follows and the document is kept.
        row("Open unsaved Yes, dialog cancelled") << "Open" << false << Y << "" << "other.MSG" << QStringList{openQ} << 1 << 0 << "kept" << false << 0 << 0;
        row("Open unsaved No") << "Open" << false << N << "s.MSG" << "other.MSG" << QStringList{openQ} << 0 << 1 << "other" << false << 0 << 0;
        row("Open dialog cancelled") << "Open" << true << 0 << "" << "" << QStringList{} << 0 << 1 << "kept" << false << 0 << 0;

        row("New saved") << "New" << true << 0 << "" << "" << QStringList{} << 0 << 0 << "empty" << false << 0 << 0;
        row("New unsaved Yes") << "New" << false << Y << "s.MSG" << "" << QStringList{openQ} << 1 << 0 << "empty" << true << 0 << 0;
        row("New unsaved Yes, dialog cancelled") << "New" << false << Y << "" << "" << QStringList{openQ} << 1 << 0 << "kept" << false << 0 << 0;
        row("New unsaved No") << "New" << false << N << "" << "" << QStringList{openQ} << 0 << 0 << "empty" << false << 0 << 0;

        // Clear asks its question whether or not the document is saved, and never offers a save.
        row("Clear saved Yes") << "Clear" << true << Y << "" << "" << QStringList{clearQ} << 0 << 0 << "empty" << false << 0 << 0;
        row("Clear saved No") << "Clear" << true << N << "" << "" << QStringList{clearQ} << 0 << 0 << "kept" << false << 0 << 0;
        row("Clear unsaved Yes") << "Clear" << false << Y << "" << "" << QStringList{clearQ} << 0 << 0 << "empty" << false << 0 << 0;
        row("Clear unsaved No") << "Clear" << false << N << "" << "" << QStringList{clearQ} << 0 << 0 << "kept" << false << 0 << 0;

        // Every Exit row quits once, even when the save dialog is cancelled.
        row("Exit saved") << "Exit" << true << 0 << "" << "" << QStringList{} << 0 << 0 << "kept" << false << 1 << 0;
        row("Exit unsaved Yes") << "Exit" << false << Y << "s.MSG" << "" << QStringList{exitQ} << 1 << 0 << "kept" << true << 1 << 0;
        row("Exit unsaved Yes, dialog cancelled") << "Exit" << false << Y << "" << "" << QStringList{exitQ} << 1 << 0 << "kept" << false << 1 << 0;
        row("Exit unsaved No") << "Exit" << false << N << "" << "" << QStringList{exitQ} << 0 << 0 << "kept" << false << 1 << 0;

        row("Send File saved") << "SendFile" << true << 0 << "" << "other.MSG" << QStringList{} << 0 << 1 << "other" << false << 0 << 1;
        row("Send File saved, open cancelled") << "SendFile" << true << 0 << "" << "" << QStringList{} << 0 << 1 << "kept" << false << 0 << 0;
        row("Send File unsaved Yes") << "SendFile" << false << Y << "s.MSG" << "other.MSG" << QStringList{sendQ} << 1 << 1 << "other" << true << 0 << 1;
        row("Send File unsaved Yes, dialog cancelled") << "SendFile" << false << Y << "" << "other.MSG" << QStringList{sendQ} << 1 << 0 << "kept" << false << 0 << 0;
        row("Send File unsaved No") << "SendFile" << false << N << "" << "other.MSG" << QStringList{sendQ} << 0 << 1 << "other" << false << 0 << 1;
        row("Send File unsaved No, open cancelled") << "SendFile" << false << N << "" << "" << QStringList{sendQ} << 0 << 1 << "kept" << false << 0 << 0;
        // The refused open adds a second message, which questions() rewrites to "<error>".
        row("Send File unsaved No, open refused") << "SendFile" << false << N << "" << "missing.MSG" << QStringList{sendQ, "<error>"} << 0 << 1 << "kept" << false << 0 << 0;
        row("Send File unsaved Cancel") << "SendFile" << false << C << "" << "other.MSG" << QStringList{sendQ} << 0 << 0 << "kept" << false << 0 << 0;

        // With content in the window, the send window opens once and nothing is asked.
        row("Send Window with content") << "SendWindow" << false << 0 << "" << "" << QStringList{} << 0 << 0 << "kept" << false << 0 << 1;
        // The empty rows skip buildSmall and work on the start-up state. "start" means it is left
        // as it was.
        row("Send Window empty No") << "SendWindowEmpty" << true << N << "" << "other.MSG" << QStringList{emptyQ} << 0 << 0 << "start" << false << 0 << 0;
        row("Send Window empty Yes") << "SendWindowEmpty" << true << Y << "" << "other.MSG" << QStringList{emptyQ} << 0 << 1 << "other" << false << 0 << 1;
        row("Send Window empty Yes, cancelled") << "SendWindowEmpty" << true << Y << "" << "" << QStringList{emptyQ} << 0 << 1 << "start" << false << 0 << 0;
    }
    void questions()
    {
        QFETCH(QString, command);
        QFETCH(bool, saved);
        QFETCH(int, answer);
        QFETCH(QString, saveTo);
        QFETCH(QString, openName);
        QFETCH(QStringList, asked);
        QFETCH(int, saveDialogs);
        QFETCH(int, openDialogs);
        QFETCH(QString, result);
        QFETCH(bool, written);
        QFETCH(int, quits);
        QFETCH(int, sends);

        // other.MSG exists for every row. otherLast is its item count, its byte size over 41.
        makeOtherFile("other.MSG");
        const int otherLast = int(readAll(path("other.MSG")).size() / 41);
        MainWindow &m = mainWindow();
        if (command != "SendWindowEmpty") {
            buildSmall(saved ? "current.MSG" : "");
            if (saved)
                m.DocPath.clear();   // a Yes would have to ask for a name
        }
        const Snapshot before = Snapshot::take();
        // 0 queues no answer. defaultAnswer then gives Cancel to any question beyond the queue.
        if (answer)
            seam().answers << answer;
        // An empty entry is queued as a null string, which the fake seam treats as a cancelled
        // dialog.
        seam().saveAnswers << (saveTo.isEmpty() ? QString() : path(saveTo));
        seam().openAnswers << (openName.isEmpty() ? QString() : path(openName));
        seam().defaultAnswer = platform::Cancel;

        if (command == "Open") m.mnuFileOpen_Click();
        else if (command == "New") m.mnuFileNew_Click();
        else if (command == "Clear") m.mnuFileClose_Click();
        else if (command == "Exit") m.mnuFileExit_Click();
        else if (command == "SendFile") m.mnuMSSendDisk_Click();
        else m.mnuMSSendText_Click();

        // Any "Cannot open" text becomes "<error>", because its text holds a temporary path.
        QStringList texts = seam().messageTexts();
        for (QString &t : texts)
            if (t.startsWith("Cannot open"))
                t = "<error>";
        QCOMPARE(texts, asked);
        QCOMPARE(seam().saveTitles.size(), saveDialogs);
        QCOMPARE(seam().openTitles.size(), openDialogs);
        // s.MSG exists only when the row says the save went there.
        QCOMPARE(QFile::exists(path("s.MSG")), written);
        QCOMPARE(seam().quitCalls, quits);
        QCOMPARE(int(seam().shownWindows.count("SendWindow")), sends);
        VERIFY_MODEL();
        const Snapshot after = Snapshot::take();
        // A kept document takes the new path and saved flag only when the save happened.
        if (result == "kept" || result == "start") {
            QVERIFY(sameItems(after.items, before.items));
            QVERIFY(after.canvas == before.canvas);
            QCOMPARE(after.docPath, written ? path("s.MSG") : before.docPath);
            QCOMPARE(after.saved, written ? true : before.saved);
        } else if (result == "other") {
            QCOMPARE(doc().LastItem, otherLast);
            QCOMPARE(m.DocPath, path("other.MSG"));
            QVERIFY(doc().IsSaved);
        } else {
            QCOMPARE(doc().LastItem, 0);
            QVERIFY(m.lblFile[0].Visible);
            QVERIFY(doc().IsSaved && !doc().IsFresh && !doc().IsUntouched);
            QVERIFY(m.mnuFileSave->isEnabled());
            QVERIFY(m.DocPath.isEmpty());
            QVERIFY(m.ComboInsertOn);
        }
        // Sending from a file never leaves FileLoaded set, even after other.MSG was loaded.
        if (command == "SendFile")
            QVERIFY(!doc().FileLoaded);
    }

    // New and Clear on the state right after start-up do nothing.
    void newAndClearAfterStartUp()
    {
        // Right after start-up, neither New nor Clear asks anything, shows label 0, or ends the
        // fresh state.
        const Snapshot before = Snapshot::take();
        mainWindow().mnuFileNew_Click();
        mainWindow().mnuFileClose_Click();
        QVERIFY(seam().messages.isEmpty());
        QVERIFY(!mainWindow().lblFile[0].Visible);
        QVERIFY(doc().IsFresh);
        QCOMPARE(Snapshot::take().code, before.code);
    }

    // ---- Exit and the window's close ---------------------------------------------

    void closeRunsExit_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("failWrite");
        QTest::addColumn<bool>("closed");
        QTest::newRow("No") << int(platform::No) << false << true;
        QTest::newRow("Yes, written") << int(platform::Yes) << false << true;
        QTest::newRow("Yes, write fails") << int(platform::Yes) << true << false;
    }
    // Calls the close handler with a built close event. The window closes and quits only when the
    // document was dropped or written. A failed write adds an Error, keeps the window open, and
    // leaves the document unsaved.
    void closeRunsExit()
    {
        QFETCH(int, answer);
        QFETCH(bool, failWrite);
        QFETCH(bool, closed);
        InstallFileCommands();
        buildSmall();
        // The gone folder does not exist, so the answered Yes ends in a failed write.
        mainWindow().DocPath = failWrite ? path("gone/x.MSG") : path("x.MSG");
        seam().answers << answer;
        QCloseEvent e;
        mainWindow().onClose(&e);
        QCOMPARE(e.isAccepted(), closed);
        QCOMPARE(seam().quitCalls, closed ? 1 : 0);
        // One message for the question, plus the Error when the write fails.
        QCOMPARE(seam().messages.size(), failWrite ? 2 : 1);
        QCOMPARE(QFile::exists(path("x.MSG")), answer == platform::Yes && !failWrite);
        if (failWrite) {
            QCOMPARE(seam().messages[1].title, QStringLiteral("Error"));
            QVERIFY(!doc().IsSaved);
        }
    }

    // Even with unsaved content, a second instance closes and quits without any message.
    void secondInstanceExitsWithoutQuestion()
    {
        InstallFileCommands();
        buildSmall();
        mainWindow().IsSecondInstance = true;
        QCloseEvent e;
        mainWindow().onClose(&e);
        QVERIFY(e.isAccepted());
        QCOMPARE(seam().quitCalls, 1);
        QVERIFY(seam().messages.isEmpty());
        // Cleared again so later steps run as a first instance.
        mainWindow().IsSecondInstance = false;
    }
};

// Creates the application and runs each private slot in turn, with init and cleanup around every
// test function and every data row.
QTEST_MAIN(TstDocuments)
#include "tst_documents.moc"
