// Every user operation on the canvas in one seeded random mix: typing, Enter,
// Ctrl+Enter, Backspace, Delete, caret keys, mouse clicks, double clicks and
// drags, the scroll bar, the font and colour boxes, a selection recoloured by
// a colour choice, the Mode, Speed and Stay Time boxes, time, date and
// temperature items, special-item pickers
// (opened from their menus, an entry or cell chosen and inserted), extended
// characters (in the mixes that have them), label clicks, Combine and
// Delete file, New, Clear, and Save + Open round trips (random ones and one
// every 100 steps). After every step the list invariants, the rules Open
// checks in a saved list, the canvas picture, the labels and the view are
// checked.
// The steps are written as tokens so that a failing run can be replayed and
// cut down to a short regression sequence.
//
// Longer runs by hand: MIX_SEEDS=n MIX_STEPS=n (MIX_PRELUDE=n messages made
// first; MIX_MINIMISE=1 prints the shortest failing sequence found;
// MIX_REPLAY="tokens" replays one sequence and prints the list after each
// step; QTEST_FUNCTION_TIMEOUT for runs past five minutes).
#include "EnterDoc.h"
#include "AppState.h"
#include "EditorDriver.h"
#include "model/MessageFile.h"
#include "mainwindow/MainWindow.h"
#include "model/GraphicList.h"
#include "model/UserGraphics.h"
#include "pickers/ListPickers.h"
#include "pickers/PicturePickers.h"
#include "pickers/ExtendedCharPicker.h"
#include "platform/ProgramDir.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstring>
#include <iterator>

using namespace CanvasItems;

namespace {

// ---- The canvas oracle --------------------------------------------------
// Every content item's cell [X(k-1), X(k)) x 28 must look like every other
// cell of the same kind (code, parameter, font, colour, width), wherever it
// stands; the first cell of a kind seen is taken as that kind's look. Each
// paragraph end shows the return mark at its X; everything else on the canvas
// is black.

QHash<QByteArray, QImage> &cells()
{
    static QHash<QByteArray, QImage> c;
    return c;
}

QByteArray cellKey(int k)
{
    const CanvasItem &it = doc().Items[size_t(k)];
    return it.Code + '/' + it.Param + '/' + QByteArray::number(it.FontIndex) + '/' +
           QByteArray::number(it.ColorIndex) + '/' + QByteArray::number(it.X - doc().Items[size_t(k - 1)].X);
}

QString checkCanvasCells()
{
    MainWindow &m = mainWindow();
    const QImage &img = m.picPrint.image();
    if (img.height() < doc().RowCount * 28)
        return QStringLiteral("canvas %1 high for %2 rows").arg(img.height()).arg(doc().RowCount);
    QImage exp(img.size(), QImage::Format_RGB32);
    exp.fill(qRgb(0, 0, 0));
    const QImage mark = m.Editor.picReturn.image().convertToFormat(QImage::Format_RGB32);
    auto blit = [&exp](const QImage &src, int x0, int y0) {
        for (int y = 0; y < src.height() && y0 + y < exp.height(); ++y) {
            QRgb *line = reinterpret_cast<QRgb *>(exp.scanLine(y0 + y));
            const QRgb *s = reinterpret_cast<const QRgb *>(src.constScanLine(y));
            for (int x = 0; x < src.width() && x0 + x < exp.width(); ++x)
                if (x0 + x >= 0)
                    line[x0 + x] = s[x];
        }
    };
    for (int k = 1; k <= doc().LastItem; ++k) {
        const CanvasItem &it = doc().Items[size_t(k)];
        if (it.isRowStart())
            continue;
        if (it.Code == QByteArray("13")) {
            blit(mark.copy(0, 0, 16, 28), it.X, it.Y);
            continue;
        }
        const int left = doc().Items[size_t(k - 1)].X;
        if (it.X <= left)
            return QStringLiteral("item %1 has no width (X %2 after %3)").arg(k).arg(it.X).arg(left);
        const QByteArray key = cellKey(k);
        auto found = cells().constFind(key);
        if (found == cells().constEnd())
            found = cells().insert(key, img.copy(left, it.Y, it.X - left, 28).convertToFormat(QImage::Format_RGB32));
        blit(*found, left, it.Y);
    }
    for (int y = 0; y < img.height(); ++y) {
        const QRgb *have = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        const QRgb *want = reinterpret_cast<const QRgb *>(exp.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((have[x] & 0xffffff) != (want[x] & 0xffffff))
                return QStringLiteral("canvas pixel (%1, %2) on row %3 is %4, expected %5")
                    .arg(x).arg(y).arg(y / 28 + 1)
                    .arg(have[x] & 0xffffff, 6, 16, QLatin1Char('0'))
                    .arg(want[x] & 0xffffff, 6, 16, QLatin1Char('0'));
    }
    return QString();
}

// List rules beyond the model check, the caret and the scroll position.
QString checkRules()
{
    bool onItem = false;
    for (const CanvasItem &it : doc().Items)
        onItem = onItem || (it.X == doc().CurX && it.Y == doc().CurY);
    if (!onItem)
        return QStringLiteral("caret (%1, %2) stands on no item").arg(doc().CurX).arg(doc().CurY);
    for (int j = 1; j <= doc().LastItem; ++j) {
        const CanvasItem &a = doc().Items[size_t(j - 1)], &b = doc().Items[size_t(j)];
        if (b.ParaNo - a.ParaNo != 0 && b.ParaNo - a.ParaNo != 1)
            return QStringLiteral("ParaNo jumps at item %1").arg(j);
        if (b.FileNo - a.FileNo != 0 && b.FileNo - a.FileNo != 1)
            return QStringLiteral("FileNo jumps at item %1").arg(j);
        if (a.Code == QByteArray("13") && !b.isRowStart())
            return QStringLiteral("paragraph end %1 is not followed by a row start").arg(j - 1);
        if (b.ParaNo != a.ParaNo && a.Code != QByteArray("13"))
            return QStringLiteral("paragraph %1 starts without a paragraph end before it").arg(b.ParaNo);
        if (b.FileNo != a.FileNo && !b.isRowStart())
            return QStringLiteral("message %1 starts inside a row").arg(b.FileNo);
        if (b.Row != a.Row && !b.isRowStart())
            return QStringLiteral("row %1 starts without a row start").arg(b.Row);
        if (b.isRowStart() && b.Row != a.Row + 1)
            return QStringLiteral("row start %1 is not on the next row").arg(j);
        if (!b.isRowStart() && b.X < a.X)
            return QStringLiteral("item %1 stands left of the item before it").arg(j);
    }
    if (mainWindow().DeleteNoAsk)
        return QStringLiteral("DeleteNoAsk is left set");
    const MainWindow &m = mainWindow();
    if (m.VScroll1->Value() < 0 || m.VScroll1->Value() > m.VScroll1->Max())
        return QStringLiteral("scroll value %1 out of 0..%2").arg(m.VScroll1->Value()).arg(m.VScroll1->Max());
    return QString();
}

QString checkAll()
{
    QString p = checkModel();
    if (p.isEmpty())
        p = checkRules();
    if (p.isEmpty())
        p = checkOpenRules();
    if (p.isEmpty())
        p = checkCanvasCells();
    if (p.isEmpty())
        p = enterdoc::checkLabels();
    if (p.isEmpty())
        p = enterdoc::checkView();
    return p;
}

// ---- The document as a whole, for the Save + Open round trip ------------

struct Snapshot {
    std::vector<CanvasItem> items;
    QByteArray codes;
    int rows = 0, paras = 0, files = 0, last = 0;
    QImage canvas;
    QList<QPair<bool, int>> labels;
};

Snapshot snapshot()
{
    Snapshot s;
    s.items = doc().Items;
    s.codes = doc().CodeString;
    s.rows = doc().RowCount;
    s.paras = doc().ParaCount;
    s.files = doc().FileCount;
    s.last = doc().LastItem;
    s.canvas = mainWindow().picPrint.image().convertToFormat(QImage::Format_RGB32);
    for (int i = 0; i < 99; ++i)
        s.labels.append({mainWindow().lblFile[size_t(i)].Visible, mainWindow().lblFile[size_t(i)].Top});
    return s;
}

QString differs(const Snapshot &a, const Snapshot &b)
{
    if (a.codes != b.codes)
        return QStringLiteral("code string %1 became %2")
            .arg(QString::fromLatin1(a.codes.toHex(' ')), QString::fromLatin1(b.codes.toHex(' ')));
    if (a.last != b.last || a.rows != b.rows || a.paras != b.paras || a.files != b.files)
        return QStringLiteral("counters (%1 %2 %3 %4) became (%5 %6 %7 %8)")
            .arg(a.last).arg(a.rows).arg(a.paras).arg(a.files).arg(b.last).arg(b.rows).arg(b.paras).arg(b.files);
    for (size_t k = 0; k < a.items.size(); ++k) {
        const CanvasItem &x = a.items[k], &y = b.items[k];
        if (x.Code != y.Code || x.Param != y.Param || x.X != y.X || x.Y != y.Y || x.Row != y.Row ||
            x.Index != y.Index || x.FileNo != y.FileNo || x.ParaNo != y.ParaNo ||
            // Item 0 is not stored: Open's reset records it (font 2, colour
            // 1), whatever the row start that became item 0 carried.
            (k > 0 && (x.FontIndex != y.FontIndex || x.ColorIndex != y.ColorIndex)))
            return QStringLiteral("item %1 differs after the round trip").arg(k);
    }
    if (a.canvas.size() != b.canvas.size())
        return QStringLiteral("canvas %1x%2 became %3x%4")
            .arg(a.canvas.width()).arg(a.canvas.height()).arg(b.canvas.width()).arg(b.canvas.height());
    for (int y = 0; y < a.canvas.height(); ++y)
        for (int x = 0; x < a.canvas.width(); ++x)
            if ((a.canvas.pixel(x, y) & 0xffffff) != (b.canvas.pixel(x, y) & 0xffffff))
            {
                QString row;
                for (const CanvasItem &it : b.items)
                    if (it.Y / 28 == y / 28)
                        row += QStringLiteral(" %1@%2/f%3c%4").arg(QString::fromLatin1(it.Code.trimmed())).arg(it.X).arg(it.FontIndex).arg(it.ColorIndex);
                return QStringLiteral("canvas pixel (%1, %2) changed in the round trip (%3 -> %4) row:%5").arg(x).arg(y)
                    .arg(a.canvas.pixel(x, y) & 0xffffff, 6, 16).arg(b.canvas.pixel(x, y) & 0xffffff, 6, 16).arg(row);
            }
    // An untouched empty document has "FILE 01" hidden; an opened one always
    // shows it.
    for (int i = a.labels[0].first ? 0 : 1; i < 99; ++i)
        if (a.labels[i].first != b.labels[i].first || (a.labels[i].first && a.labels[i].second != b.labels[i].second))
            return QStringLiteral("label %1 changed in the round trip").arg(i);
    return QString();
}

// ---- Opened documents with empty soft-wrapped rows -----------------------
// Open takes a row start with nothing after it on its row (an empty row made
// by a soft row break) anywhere but on row 1. The editor leaves one behind
// at the end of the text; the others come only from files. A start document
// is typed, saved, and given such rows in its file before it is opened: a
// row start after the row start of every chosen kind (or after the last item)
// and the rows below moved down a row, in the list and in the picture.

enum EmptyRowPlace {
    AtEnd = 1,            // after the last item, when it is no paragraph end
    AtMessageStart = 2,   // after the row start that opens a message (not the first)
    AtParagraphStart = 4, // after the row start of a later paragraph of a message
    InParagraph = 8,      // after the row start of a soft-wrapped row
};

struct StartDocument {
    const char *typing;   // steps typed on a fresh canvas
    int places;           // EmptyRowPlace flags
};

// The start documents of the "od:n" step.
const StartDocument kStartDocuments[] = {
    // The first message one empty paragraph, the second opening with an
    // empty soft row.
    {"t:a k:13:2 t:b k:38:0 k:8:0", AtMessageStart},
    // "a", a paragraph end, a row start and an empty soft row at the end.
    {"t:a k:13:0", AtEnd},
    // Every place at once, in three messages.
    {"t:abc k:13:0 t:0123456789012345678901234567890123456789 k:13:2 t:de k:13:0 k:13:0 t:fg k:13:2 t:hi",
     AtEnd | AtMessageStart | AtParagraphStart | InParagraph},
    // Messages that open with an empty soft row, the last one ending in one.
    {"t:x k:13:2 t:yz k:13:2 t:w", AtEnd | AtMessageStart},
    // More rows than the view shows, the last one an empty soft row.
    {"t:ab k:13:0 t:cd k:13:0 t:ef k:13:0 t:gh k:13:2 t:ij k:13:0 t:kl k:13:0 t:mn",
     AtEnd | AtMessageStart | AtParagraphStart},
};

// Items 1 .. N of a list (as Open reads them) with empty soft rows added at
// the chosen places; rowsAdded receives the numbers of the rows that are
// empty afterwards, in order.
std::vector<CanvasItem> withEmptySoftRows(const std::vector<CanvasItem> &read, int places, QList<int> &rowsAdded)
{
    std::vector<CanvasItem> out;
    CanvasItem prev;   // item 0, the row start of row 1
    prev.setCode("10");
    prev.setParam("7");
    prev.Row = 1;
    prev.FileNo = 1;
    prev.ParaNo = 1;
    int shift = 0;
    for (size_t k = 0; k < read.size(); ++k) {
        CanvasItem it = read[k];
        it.Row += shift;
        it.Y += shift * 28;
        out.push_back(it);
        bool add = false;
        if (it.isRowStart()) {
            if (prev.Code == QByteArray("13"))
                add = (places & (it.FileNo != prev.FileNo ? AtMessageStart : AtParagraphStart)) != 0;
            else
                add = (places & InParagraph) != 0;
        }
        if (k + 1 == read.size() && it.Code != QByteArray("13") && (places & AtEnd))
            add = true;
        if (add) {
            CanvasItem rs = it;
            rs.setCode("10");
            rs.setParam("7");
            rs.Row = it.Row + 1;
            rs.Y = it.Y + 28;
            rs.X = 0;
            out.push_back(rs);
            // After a row start that row empties (what it held moves down);
            // after the last item the new row is the empty one.
            rowsAdded << (it.isRowStart() ? it.Row : rs.Row);
            ++shift;
        }
        prev = read[k];
    }
    for (size_t k = 0; k < out.size(); ++k)
        out[k].Index = int(k) + 1;
    return out;
}

// The picture with a black row put in at each of the rows (in order; the
// rows below move down).
QImage withBlackRows(const QImage &picture, const QList<int> &rows)
{
    QImage img = picture.convertToFormat(QImage::Format_RGB32);
    for (int row : rows) {
        QImage taller(img.width(), img.height() + 28, QImage::Format_RGB32);
        taller.fill(qRgb(0, 0, 0));
        const int y0 = (row - 1) * 28;
        for (int y = 0; y < img.height(); ++y)
            std::memcpy(taller.scanLine(y < y0 ? y : y + 28), img.constScanLine(y), size_t(img.bytesPerLine()));
        img = taller;
    }
    return img;
}

// ---- The operations ------------------------------------------------------

struct Runner {
    FakeSeam *seam = nullptr;
    QString dir;
    int saves = 0;
    // "FILE 01" was hidden by Backspace on the empty canvas: once items are
    // back, the caret timer shows it again at its next tick, before the
    // user's next step.
    bool file01HiddenByBackspace = false;

    // File > Open of path, answering "No" to the question whether the open
    // document is to be saved first; an error text when it did not open.
    QString openThroughMenu(const QString &path)
    {
        seam->answers = {int(platform::No)};
        seam->openAnswers = {path};
        mainWindow().mnuFileOpen_Click();
        seam->answers.clear();
        if (!doc().FileLoaded)
            return QStringLiteral("Open failed: %1").arg(seam->messageTexts().join(QLatin1String(" | ")));
        return {};
    }

    // Runs one token; returns an error text, empty when the step went well.
    QString run(const QString &tok)
    {
        MainWindow &m = mainWindow();
        const QStringList p = tok.split(QLatin1Char(':'));
        const QString &op = p[0];
        auto num = [&p](int i) { return p.value(i).toInt(); };
        const int before = int(seam->messages.size());
        bool messagesAllowed = false;
        if (op == QLatin1String("t")) {
            QString text = p.value(1);
            text.replace(QLatin1Char('_'), QLatin1Char(' '));
            typeText(text);
        } else if (op == QLatin1String("k")) {
            // Backspace hides "FILE 01" where the last item stands at the
            // canvas start (an empty canvas, or a lone paragraph end there).
            const CanvasItem &last = doc().Items[size_t(doc().LastItem)];
            const bool emptyCanvas = last.X == 0 && last.Y == 0;
            pressKey(num(1), num(2));
            if (num(1) == 8 && emptyCanvas)
                file01HiddenByBackspace = !m.lblFile[0].Visible;
        } else if (op == QLatin1String("c")) {
            clickCanvas(num(1), num(2));
        } else if (op == QLatin1String("d")) {
            dragCanvas(num(1), num(2), num(3), num(4));
        } else if (op == QLatin1String("dc")) {
            // A double click as the toolkit delivers it: press, release,
            // the second press as a double click, release.
            clickCanvas(num(1), num(2));
            m.picPrint_DblClick();
            m.picPrint_MouseUp();
        } else if (op == QLatin1String("v")) {
            m.VScroll1->setValue(num(1));   // the scroll bar, moved by the user
        } else if (op == QLatin1String("nw") || op == QLatin1String("cl")) {
            // File New answering No to saving first, or Clear answering Yes.
            seam->answers = {op == QLatin1String("nw") ? int(platform::No) : int(platform::Yes)};
            if (op == QLatin1String("nw"))
                m.mnuFileNew_Click();
            else
                m.mnuFileClose_Click();
            seam->answers.clear();
            messagesAllowed = true;
        } else if (op == QLatin1String("f")) {
            m.cmbFont->setListIndex(num(1));
        } else if (op == QLatin1String("o")) {
            m.cmbColor->setListIndex(num(1));
        } else if (op == QLatin1String("rc")) {
            // A drag, then a colour chosen: the selection recoloured.
            dragCanvas(num(1), num(2), num(3), num(4));
            m.cmbColor->setListIndex(num(5));
        } else if (op == QLatin1String("m")) {
            m.lstMethod->setListIndex(num(1));
        } else if (op == QLatin1String("s")) {
            m.lstSpeed->setListIndex(num(1));
        } else if (op == QLatin1String("w")) {
            m.lstDelay->setListIndex(num(1));
        } else if (op == QLatin1String("tm")) {
            m.mnuPopTime_Click(num(1));
        } else if (op == QLatin1String("dt")) {
            m.mnuPopDate_Click(num(1));
        } else if (op == QLatin1String("tp")) {
            m.mnuTemperature_Click();
        } else if (op == QLatin1String("pk")) {
            // A picker opened from its menu: entry or cell n inserted, the
            // picker closed.
            const QString name = p.value(1);
            const int n = num(2);
            static const QHash<QString, QString> menus{
                {"ModePicker", "mnuPopMethod"},   {"SpeedPicker", "mnuPopSpeed"},
                {"StayTimePicker", "mnuPopDelay"},  {"CartoonPicker", "mnuAnimation"},
                {"BeepPicker", "mnuBeep"},          {"BuiltInGraphicPicker", "mnuBuiltGraphic"},
                {"SymbolPicker", "mnuSymbols"},     {"UserGraphicPicker", "insert"}};
            QAction *menu = m.menuItems.value(menus.value(name));
            if (!menu)
                return QStringLiteral("no menu for %1").arg(name);
            bool shown = false;
            seam->onShowModal = [&shown, n](QWidget *w) {
                shown = true;
                if (auto *l = qobject_cast<ListPicker *>(w)) {
                    l->setListIndex(n);
                    l->cmdOk_Click();
                    if (!l->isUnloaded())
                        l->cmdCancel_Click();
                } else if (auto *pp = qobject_cast<PicturePicker *>(w)) {
                    if (pp->cell(n)) {
                        pp->cell(n)->Click(n);
                        pp->cmdInsert_Click();
                    }
                    pp->cmdClose_Click();
                }
            };
            menu->trigger();
            seam->onShowModal = nullptr;
            if (!shown)
                return QStringLiteral("%1 was not shown").arg(name);
        } else if (op == QLatin1String("x")) {
            // "Extended Characters" of country p[1] (offered in the 7-dot
            // fonts only): cell p[2] hovered and clicked, then Insert.
            sign().Country = p.value(1);
            if (m.mnuExtCha->isVisible()) {
                const int cell = num(2);
                seam->onShowModal = [cell](QWidget *w) {
                    if (auto *picker = dynamic_cast<ExtendedCharPicker *>(w)) {
                        picker->picExtendChar_MouseMove(cell);
                        picker->picExtendChar_Click(cell);
                        picker->cmdAdd_Click();
                    }
                };
                m.mnuExtCha_Click();
                seam->onShowModal = {};
            }
        } else if (op == QLatin1String("l")) {
            if (num(1) < doc().FileCount)
                m.lblFile_Click(num(1));
        } else if (op == QLatin1String("lm")) {
            if (num(1) < doc().FileCount) {
                m.lblFile_MouseDown(num(1), 1);
                m.lblFile_Click(num(1));
            }
        } else if (op == QLatin1String("cb") || op == QLatin1String("df")) {
            // The message the user sees selected is the one asked about and
            // combined or deleted.
            const bool yes = p.value(1) == QLatin1String("Y");
            const int sel = m.index_lab(), files = doc().FileCount;
            const bool shown = m.lblFile[0].Visible;
            seam->answers = {yes ? int(platform::Yes) : int(platform::No)};
            QString asked, wanted;
            int filesAfter = files;
            if (op == QLatin1String("cb")) {
                m.mnuFilePopCombine_Click();
                if (sel + 1 < files) {
                    wanted = QStringLiteral("Unit the %1th file with the next file?").arg(sel + 1);
                    filesAfter = yes ? files - 1 : files;
                }
            } else {
                m.mnuFilePopDelete_Click();
                if (shown) {
                    wanted = QStringLiteral("Are you sure you want to delete MSG #%1").arg(sel + 1);
                    filesAfter = yes ? std::max(1, files - 1) : files;
                }
            }
            seam->answers.clear();
            if (int(seam->messages.size()) > before)
                asked = seam->messages.last().text;
            if (int(seam->messages.size()) > before + 1 || asked != wanted)
                return QStringLiteral("asked \"%1\", expected \"%2\"").arg(asked, wanted);
            if (doc().FileCount != filesAfter)
                return QStringLiteral("%1 messages afterwards, expected %2").arg(doc().FileCount).arg(filesAfter);
            messagesAllowed = true;
        } else if (op == QLatin1String("od") || op == QLatin1String("oh")) {
            // Open a document: start document n (see kStartDocuments), or the
            // records in hex with a black picture beside them.
            const QString path = QStringLiteral("%1/START%2.MSG").arg(dir).arg(++saves);
            if (op == QLatin1String("od")) {
                const int n = num(1);
                if (n < 0 || n >= int(std::size(kStartDocuments)))
                    return QStringLiteral("no start document %1").arg(n);
                for (const QString &t : QString::fromLatin1(kStartDocuments[n].typing).split(QLatin1Char(' '))) {
                    const QString q = run(t);
                    if (!q.isEmpty())
                        return QStringLiteral("typing the start document (%1): %2").arg(t, q);
                }
                seam->saveAnswers = {path};
                m.mnuFileSaveAs_Click();
                QFile msg(path);
                if (!msg.open(QIODevice::ReadOnly))
                    return QStringLiteral("Save wrote no file");
                const MessageFile::Decoded read = MessageFile::decode(msg.readAll());
                msg.close();
                if (!read.ok || read.items.empty())
                    return QStringLiteral("the typed start document did not read back");
                QList<int> rows;
                const std::vector<CanvasItem> items = withEmptySoftRows(read.items, kStartDocuments[n].places, rows);
                std::vector<CanvasItem> all{doc().Items[0]};
                all.insert(all.end(), items.begin(), items.end());
                const QString pic = MessageFile::picturePath(path);
                const QImage canvas = withBlackRows(QImage(pic), rows);
                if (!msg.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                    msg.write(MessageFile::encode(all, int(items.size()), read.items[0].PicTag)) != qint64(items.size()) * 41)
                    return QStringLiteral("cannot write %1").arg(path);
                msg.close();
                if (!canvas.save(pic, "BMP"))
                    return QStringLiteral("cannot write %1").arg(pic);
            } else {
                // Black but for the return marks, as the canvas oracle wants.
                QFile msg(path);
                const QByteArray records = QByteArray::fromHex(p.value(1).toLatin1());
                QImage canvas(633, 282, QImage::Format_RGB32);
                canvas.fill(qRgb(0, 0, 0));
                QPainter paint(&canvas);
                for (const CanvasItem &it : MessageFile::decode(records).items)
                    if (it.Code == QByteArray("13"))
                        paint.drawImage(it.X, it.Y, m.Editor.picReturn.image());
                paint.end();
                if (!msg.open(QIODevice::WriteOnly) || msg.write(records) < 0 ||
                    !canvas.save(MessageFile::picturePath(path), "BMP"))
                    return QStringLiteral("cannot write %1").arg(path);
            }
            if (const QString failed = openThroughMenu(path); !failed.isEmpty())
                return failed;
            messagesAllowed = true;
        } else if (op == QLatin1String("so")) {
            const Snapshot was = snapshot();
            const QString path = QStringLiteral("%1/DOC%2.MSG").arg(dir).arg(++saves);
            seam->saveAnswers = {path};
            m.mnuFileSaveAs_Click();
            if (int(seam->messages.size()) != before)
                return QStringLiteral("Save showed \"%1\"").arg(seam->messages.last().text);
            if (!QFile::exists(path))
                return QStringLiteral("Save wrote no file");
            // Something else in between, so that Open has to replace it.
            typeText(QStringLiteral("ZZ"));
            pressKey(vk::Enter);
            if (const QString failed = openThroughMenu(path); !failed.isEmpty())
                return failed;
            const QString d = differs(was, snapshot());
            if (!d.isEmpty())
                return d;
            messagesAllowed = true;   // the "save it or not?" question
        } else {
            return QStringLiteral("unknown step");
        }
        if (!messagesAllowed && int(seam->messages.size()) != before)
            return QStringLiteral("a message box: \"%1\"").arg(seam->messages.last().text);
        if (m.lblFile[0].Visible) {
            file01HiddenByBackspace = false;
        } else if (file01HiddenByBackspace && doc().LastItem > 0) {
            m.caretTimer_Timer();
            if (!m.lblFile[0].Visible)
                return QStringLiteral("the caret timer did not show FILE 01 again");
            file01HiddenByBackspace = false;
        }
        return QString();
    }
};

// A random step for the state the document is in. The message-heavy mix
// makes many short messages (more Ctrl+Enter, label clicks, Combine and
// Delete file) and lets the document grow taller.
QString randomStep(QRandomGenerator &rng, bool messageHeavy, const QString &extCountry = QString())
{
    const MainWindow &m = mainWindow();
    const bool roomy = doc().RowCount < (messageHeavy ? 60 : 26) && doc().LastItem < 1500;
    int r = int(rng.bounded(1000));
    if (messageHeavy && r >= 990) {
        // Swap some of the rare steps in for the message steps.
        static const char *const heavy[] = {"k:13:2", "k:13:2", "cb:Y", "df:Y", "l", "k:13:0"};
        const QString h = QLatin1String(heavy[rng.bounded(6)]);
        if (h == QLatin1String("l"))
            return QStringLiteral("lm:%1").arg(rng.bounded(quint32(std::max(1, doc().FileCount))));
        if (h.startsWith(QLatin1String("k:13")) && !roomy)
            return QStringLiteral("k:8:0");
        return h;
    }
    if (messageHeavy && r >= 960 && r < 990)
        r = 300 + (r - 960);   // Ctrl+Enter instead of some round trips

    const QByteArray alphabet("abcdefghijklmnopqrstuvwxyzABCDEFGHIJ0123456789.,!?-+()_");
    auto pick = [&rng](int n) { return int(rng.bounded(quint32(std::max(1, n)))); };
    if (roomy && r < 80 && !extCountry.isEmpty())
        return QStringLiteral("x:%1:%2").arg(extCountry).arg(pick(model::kExtCharLastIndex + 1));
    if (roomy && r < 240) {
        QString s;
        for (int n = 1 + pick(8); n > 0; --n)
            s += QLatin1Char(alphabet.at(pick(alphabet.size())));
        return QStringLiteral("t:") + s;
    }
    if (roomy && r < 300)
        return QStringLiteral("k:13:0");
    if (roomy && r < 325)
        return QStringLiteral("k:13:2");
    if (r < 440)
        return QStringLiteral("k:8:0");
    if (r < 520)
        return QStringLiteral("k:46:0");
    if (r < 640) {
        static const int keys[] = {37, 37, 38, 39, 39, 40, 35, 36, 33, 34};
        return QStringLiteral("k:%1:0").arg(keys[pick(10)]);
    }
    if (r < 700)
        return QStringLiteral("c:%1:%2").arg(pick(640)).arg(pick(m.picPrint.Height()));
    if (r < 710)
        return QStringLiteral("dc:%1:%2").arg(pick(640)).arg(pick(m.picPrint.Height()));
    if (r < 720)
        return QStringLiteral("v:%1").arg(pick(m.VScroll1->Max() + 1));
    if (r < 740)
        return QStringLiteral("d:%1:%2:%3:%4").arg(pick(600)).arg(pick(m.picPrint.Height()))
            .arg(pick(600)).arg(pick(m.picPrint.Height()));
    if (r < 790)
        return QStringLiteral("f:%1").arg(pick(m.cmbFont->ListCount()));
    if (r < 805)
        return QStringLiteral("o:%1").arg(pick(m.cmbColor->ListCount()));
    if (r < 820)
        return QStringLiteral("rc:%1:%2:%3:%4:%5").arg(pick(600)).arg(pick(m.picPrint.Height()))
            .arg(pick(600)).arg(pick(m.picPrint.Height())).arg(pick(m.cmbColor->ListCount()));
    if (roomy && r < 870 && r >= 850) {
        static const char *const names[] = {"ModePicker", "SpeedPicker",          "StayTimePicker", "CartoonPicker",
                                            "BeepPicker", "BuiltInGraphicPicker", "SymbolPicker",   "UserGraphicPicker"};
        static const int counts[] = {24, 8, 8, 8, 3, 8, 30, 3};
        const int k = pick(8);
        const int n = k == 7 ? 1 + pick(3) : pick(counts[k]);
        return QStringLiteral("pk:%1:%2").arg(QLatin1String(names[k])).arg(n);
    }
    if (roomy && r < 870) {
        static const char *boxes[] = {"m", "s", "w"};
        const int b = pick(3);
        const int n = b == 0 ? m.lstMethod->ListCount() : b == 1 ? m.lstSpeed->ListCount() : m.lstDelay->ListCount();
        return QStringLiteral("%1:%2").arg(QLatin1String(boxes[b])).arg(pick(n));
    }
    if (roomy && r < 920) {
        const int w = pick(8);
        if (w < 3) {
            static const int t[] = {14, 24, 25};
            return QStringLiteral("tm:%1").arg(t[w]);
        }
        if (w < 7) {
            static const int d[] = {15, 26, 27, 28};
            return QStringLiteral("dt:%1").arg(d[w - 3]);
        }
        return QStringLiteral("tp");
    }
    if (r < 950)
        return (pick(2) ? QStringLiteral("l:%1") : QStringLiteral("lm:%1")).arg(pick(doc().FileCount));
    if (r < 970)
        return QStringLiteral("cb:%1").arg(pick(3) ? QLatin1Char('Y') : QLatin1Char('N'));
    if (r < 990)
        return QStringLiteral("df:%1").arg(pick(3) ? QLatin1Char('Y') : QLatin1Char('N'));
    if (r < 997)
        return QStringLiteral("so");
    return pick(2) ? QStringLiteral("nw") : QStringLiteral("cl");
}

} // namespace

class TstEditorMix : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    FakeSeamScope *fake = nullptr;
    Runner runner;

    void fresh(bool singleColor = false)
    {
        delete fake;
        fake = new FakeSeamScope;
        resetExtCharPickers();
        freshMainWindow(singleColor);
        mainWindow().InstallLabelHandlers();
        cells().clear();
        runner.seam = &fake->seam;
        runner.dir = dir.path();
        runner.file01HiddenByBackspace = false;
        // User graphics come from this graphic set.
        inserts().GraphicSetFile = QDir(dir.path()).filePath(QStringLiteral("mix.Lst"));
        mainWindow().GraphicSetChosen = true;
    }

    bool singleColorSign = false;   // the sign replays and the mix start with

    // Runs a sequence of steps from a fresh window; returns the first
    // failure as "step N (token): what", or an empty string.
    QString replay(const QStringList &steps)
    {
        fresh(singleColorSign);
        QString p = checkAll();
        if (!p.isEmpty())
            return QStringLiteral("at the start: ") + p;
        for (int i = 0; i < steps.size(); ++i) {
            p = runner.run(steps[i]);
            if (p.isEmpty())
                p = checkAll();
            if (!p.isEmpty())
                return QStringLiteral("step %1 (%2): %3").arg(i).arg(steps[i], p);
        }
        return QString();
    }

    // Cuts a failing sequence down to a short one that still fails (for
    // the report; the regression cases below were found so).
    QStringList minimise(QStringList steps)
    {
        const QString first = replay(steps);
        const QString what = first.mid(first.indexOf(QLatin1String("): ")) + 3).section(QLatin1Char(' '), 0, 1);
        auto stillFails = [&](const QStringList &s) {
            const QString r = replay(s);
            return !r.isEmpty() && r.contains(what);
        };
        int chunk = std::max(1, int(steps.size()) / 2);
        while (chunk >= 1) {
            bool cut = false;
            for (int at = 0; at < steps.size();) {
                QStringList tryIt = steps;
                tryIt.erase(tryIt.begin() + at, tryIt.begin() + std::min(int(steps.size()), at + chunk));
                if (stillFails(tryIt)) {
                    steps = tryIt;
                    cut = true;
                } else {
                    at += chunk;
                }
            }
            if (!cut)
                chunk /= 2;
        }
        return steps;
    }

    // Known fault of the re-layout of an insertion inside the text (being
    // reworked elsewhere, reported): its canvas height does not follow the
    // row count. The insertion that makes the tenth row grows the canvas to
    // 310 pixels (ten rows take 282 everywhere else), a repack that drops the
    // empty soft row at the end of the text grows it with the row count
    // unchanged, and a repack that saves a row does not shrink it. While the
    // first sequence below still shows it, the mix re-fits the canvas through
    // the program's own routine after an insertion step whose canvas height
    // is off, and counts it; every other step is checked as it is.
    static QStringList tenthRowByInsertion()
    {
        QStringList s{QStringLiteral("t:") + QString(35, QLatin1Char('a'))};
        for (int i = 0; i < 8; ++i)
            s << QStringLiteral("k:13:0");
        s << QStringLiteral("c:100:10") << QStringLiteral("t:x");
        return s;
    }
    static QStringList trailingEmptyRowRepacked()
    {
        return QStringLiteral("t:yBhx k:13:0 k:13:2 f:5 k:13:0 t:xH1t5DGE t:l+dc k:13:0 dt:27 k:36:0 "
                              "t:t8,r8a_q c:443:385 t:cFb tm:24 w:6 k:8:0 c:457:166 t:,+Dxm")
            .split(QLatin1Char(' '));
    }
private slots:
    void initTestCase()
    {
        platform::setProgramDir(dir.path());
        // Three stored user graphics and a graphic set of them.
        for (int i = 1; i <= 3; ++i) {
            QImage g(320, 28, QImage::Format_RGB32);
            g.fill(qRgb(0, 0, 0));
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    g.setPixel(8 * i + x, 4 * i + y, qRgb(0, 255, 0));
            QVERIFY(UserGraphics::StoreGraphic(dir.path(), i, i - 1, g, 80).ok);
        }
        QVERIFY(GraphicList::WriteListFile(QDir(dir.path()).filePath(QStringLiteral("mix.Lst")), {2, 3, 1}).isEmpty());
    }

    // Sequences the mix found, each with the fault it showed (all oracles
    // after every step).
    void regressions_data()
    {
        QTest::addColumn<QString>("steps");
        const QString ab35 = QStringLiteral("t:") + QString(35, QLatin1Char('a'));
        // A drag ends in another message than the selected label's; Up then
        // selected a second label.
        QTest::newRow("drag into the next message, Up") << "t:ab k:13:2 t:cd k:13:0 d:20:10:100:200 k:38:0";
        // A click below the text leaves the labels; Backspace of the last
        // message's row start then selected a second label.
        QTest::newRow("click below the text, Backspace of a message start")
            << "t:ab k:13:2 k:13:2 c:10:10 c:100:200 k:8:0";
        // Delete file left one empty message; Backspace hid FILE 01 and the
        // typing after it never showed it again (the caret timer does).
        QTest::newRow("empty message after Delete file, Backspace, Enter, typing")
            << "t:1tD k:13:2 l:0 df:Y k:8:0 k:13:0 t:a";
        // An empty document opened, Backspace hid FILE 01, Enter then made
        // paragraphs, whose label the caret timer shows.
        QTest::newRow("empty document opened, Backspace, Enter") << "so k:8:0 k:13:0";
        // An opened document whose last message is one empty paragraph
        // without a row start after it; its first message deleted, the
        // canvas holds a row start and a paragraph end at x 0, and
        // Backspace there hides FILE 01 like on an empty canvas.
        QTest::newRow("lone paragraph end left by Delete file, Backspace")
            << "t:k k:13:2 dt:15 lm:0 f:5 df:Y dt:27 k:13:2 c:463:52 k:13:2 k:13:0 so df:Y k:8:0 lm:0 df:Y k:8:0";
        // The same lone paragraph end reached by Enter, Backspace and
        // Delete; typing after the Backspace that hid FILE 01 shows it at
        // the caret timer's next tick.
        QTest::newRow("lone paragraph end, Backspace, typing")
            << "pk:SpeedPicker:0 k:13:0 k:8:0 c:4:6 k:46:0 k:8:0 t:x";
        QTest::newRow("lone paragraph end after Delete file, Backspace, Ctrl+Enter")
            << "t:+F0J_ k:13:2 k:13:2 df:Y k:13:0 k:13:2 df:Y k:8:0 lm:0 df:Y k:8:0 k:13:2";
        // An opened ten-row document came back one row taller.
        QTest::newRow("ten rows saved and opened")
            << "t:a k:13:0 k:13:0 k:13:0 k:13:0 k:13:0 k:13:0 k:13:0 k:13:0 k:13:0 so";
        // The round trip's picture of the canvas, taken before an insertion
        // that grew the canvas in place, changed with the canvas.
        QTest::newRow("canvas picture kept across a growth")
            << ab35 + " k:13:0 k:13:0 k:13:0 k:13:0 k:13:0 k:13:0 k:13:0 k:13:0 k:13:0 k:13:0 c:100:10 so";
    }
    void regressions()
    {
        QFETCH(QString, steps);
        const QString r = replay(steps.split(QLatin1Char(' '), Qt::SkipEmptyParts));
        QVERIFY2(r.isEmpty(), qPrintable(r));
    }

    // Documents that Open takes, with empty soft-wrapped rows, edited and
    // saved: every step keeps a list that Open takes again (all oracles after
    // every step; "so" saves, reopens and compares).
    void emptySoftRows_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("lastItem");   // afterwards
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("messages");
        const QString firstEmpty = QStringLiteral(
            "oh:313301000000000000000000000000000000020000000100000032202001000000010000002020202031300200000000000000"
            "000000001c000000020000000100000037202002000000020000002020202031300300000000000000000000003800000002000000"
            "010000003720200200000002000000202020206220030000000000000010000000380000000200000001000000302020020000000200"
            "000020202020");
        const QString endsEmpty = QStringLiteral(
            "oh:612001000000000000001000000000000000020000000100000030202001000000010000002020202031330100000000000000"
            "1000000000000000020000000100000032202001000000010000002020202031300200000000000000000000001c00000002000000"
            "010000003720200100000002000000202020203130030000000000000000000000380000000200000001000000372020010000000200"
            "000020202020");
        // The first message is one empty paragraph; Backspace at the second
        // message's start deletes the first, and the second's empty first
        // row goes with it ("Record 1 is not on the first row." on reopening).
        QTest::newRow("first message empty, second opening with an empty soft row: Up, Backspace")
            << firstEmpty + " k:38:0 k:8:0 so" << 1 << 1 << 1;
        QTest::newRow("the same message deleted by Delete file") << firstEmpty + " lm:0 df:Y so" << 1 << 1 << 1;
        // Delete of the trailing row start takes its row with it ("Record 6:
        // row 4 at height 56." on reopening).
        QTest::newRow("empty soft row at the end: Up, Enter, Delete, typing")
            << endsEmpty + " k:38:0 k:13:0 k:46:0 t:x so" << 6 << 3 << 1;
        QTest::newRow("empty soft row at the end: Up, Delete") << endsEmpty + " k:38:0 k:46:0 so" << 3 << 2 << 1;
        // The same shapes made from typed documents (the cells have their
        // own pictures).
        QTest::newRow("typed: first message empty, Up, Backspace") << "od:0 k:38:0 k:8:0 so" << 1 << 1 << 1;
        QTest::newRow("typed: empty soft row at the end, Up, Enter, Delete, typing")
            << "od:1 k:38:0 k:13:0 k:46:0 t:x so" << 6 << 3 << 1;
    }
    void emptySoftRows()
    {
        QFETCH(QString, steps);
        QFETCH(int, lastItem);
        QFETCH(int, rows);
        QFETCH(int, messages);
        const QString r = replay(steps.split(QLatin1Char(' '), Qt::SkipEmptyParts));
        QVERIFY2(r.isEmpty(), qPrintable(r));
        QCOMPARE(doc().LastItem, lastItem);
        QCOMPARE(doc().RowCount, rows);
        QCOMPARE(doc().FileCount, messages);
        VERIFY_MODEL();
        VERIFY_OPENS();
    }

    // Insertions inside the text keep the canvas height to the last row.
    void reflowCanvasHeight_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("insertion making the tenth row") << tenthRowByInsertion();
        QTest::newRow("repack dropping the empty last row") << trailingEmptyRowRepacked();
    }
    void reflowCanvasHeight()
    {
        QFETCH(QStringList, steps);
        const QString r = replay(steps);
        QVERIFY2(r.isEmpty(), qPrintable(r));
    }

    // MIX_REPLAY="tok tok ..." replays one sequence and prints the list
    // after every step (a tool for cutting down failures; skipped otherwise).
    void replayFromEnvironment()
    {
        const QString seq = qEnvironmentVariable("MIX_REPLAY");
        if (seq.isEmpty())
            QSKIP("MIX_REPLAY not set");
        fresh();
        const QStringList steps = seq.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (int i = 0; i < steps.size(); ++i) {
            QString p = runner.run(steps[i]);
            if (p.isEmpty())
                p = checkAll();
            QString items;
            for (const CanvasItem &it : doc().Items)
                items += QStringLiteral(" %1@%2,%3f%4p%5").arg(QString::fromLatin1(it.Code.trimmed())).arg(it.X).arg(it.Row)
                             .arg(it.FileNo).arg(it.ParaNo);
            qInfo().noquote() << i << steps[i] << "caret" << doc().CurX << doc().CurY << "rows" << doc().RowCount << "h"
                              << mainWindow().picPrint.Height() << "sel" << mainWindow().index_lab() << "|" << items
                              << (p.isEmpty() ? QString() : QStringLiteral("\n   FAIL: ") + p);
        }
    }

    void randomMix_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("messageHeavy");
        QTest::addColumn<bool>("singleColor");
        QTest::addColumn<int>("prelude");   // messages made before the mix
        QTest::addColumn<QString>("extCountry");   // extended characters of this country in the mix
        QTest::addColumn<QString>("start");   // steps run first (an opened document)
        const int n = qEnvironmentVariableIntValue("MIX_STEPS") > 0 ? qEnvironmentVariableIntValue("MIX_STEPS") : 600;
        const int seeds = qEnvironmentVariableIntValue("MIX_SEEDS") > 0 ? qEnvironmentVariableIntValue("MIX_SEEDS") : 8;
        for (int s = 1; s <= seeds; ++s) {
            const bool heavy = s % 3 == 0, single = s % 4 == 0;
            QTest::newRow(qPrintable(QStringLiteral("seed %1%2%3").arg(s)
                                         .arg(heavy ? QStringLiteral(", many messages") : QString())
                                         .arg(single ? QStringLiteral(", single-colour sign") : QString())))
                << quint32(s) << n << heavy << single << qEnvironmentVariableIntValue("MIX_PRELUDE") << QString()
                << QString();
        }
        QTest::newRow("seed 1, near the message limit") << 1u << n / 2 << true << false << 96 << QString() << QString();
        // Extended characters of each set among the other steps.
        const char *const countries[] = {"Greek", "West Europe", "Bulgaria", "Turkey"};
        for (int c = 0; c < 4; ++c)
            QTest::newRow(qPrintable(QStringLiteral("seed %1, extended characters (%2)").arg(20 + c).arg(countries[c])))
                << quint32(20 + c) << n << (c == 2) << (c == 3) << 0 << QString::fromLatin1(countries[c])
                << QString();
        // Opened documents with empty soft-wrapped rows (at the end, at a
        // message's start, in a paragraph). MIX_START_SEEDS=n runs n seeds
        // from each.
        const int startSeeds = std::max(1, qEnvironmentVariableIntValue("MIX_START_SEEDS"));
        const int startSteps = qEnvironmentVariableIntValue("MIX_STEPS") > 0 ? n : 150;
        for (int d = 0; d < int(std::size(kStartDocuments)); ++d)
            for (int s = 0; s < startSeeds; ++s)
                QTest::newRow(qPrintable(QStringLiteral("seed %1, opened document %2 with empty soft rows").arg(40 + 100 * s + d).arg(d)))
                    << quint32(40 + 100 * s + d) << startSteps << (d % 2 == 1) << false << 0 << QString()
                    << QStringLiteral("od:%1").arg(d);
    }
    void randomMix()
    {
        QFETCH(quint32, seed);
        QFETCH(int, steps);
        QFETCH(bool, messageHeavy);
        QFETCH(bool, singleColor);
        QFETCH(int, prelude);
        QFETCH(QString, extCountry);
        QFETCH(QString, start);
        QRandomGenerator rng(seed);
        singleColorSign = singleColor;
        fresh(singleColor);
        QVERIFY2(checkAll().isEmpty(), qPrintable(checkAll()));
        QStringList done;
        // Near the message limit: messages made first, one typed character
        // and a Ctrl+Enter each.
        for (int k = 0; k < prelude; ++k) {
            for (const QString &tok : {QStringLiteral("t:m"), QStringLiteral("k:13:2")}) {
                done << tok;
                const QString p = runner.run(tok);
                QVERIFY2(p.isEmpty(), qPrintable(p));
            }
        }
        QVERIFY2(checkAll().isEmpty(), qPrintable(checkAll()));
        for (const QString &tok : start.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            done << tok;
            QString p = runner.run(tok);
            if (p.isEmpty())
                p = checkAll();
            QVERIFY2(p.isEmpty(), qPrintable(tok + QStringLiteral(": ") + p));
        }
        for (int i = 0; i < steps; ++i) {
            QStringList toks{randomStep(rng, messageHeavy, extCountry)};
            // Every 100 steps and at the end the document is also saved and
            // opened again (and compared), besides the random round trips.
            if ((i + 1) % 100 == 0 || i + 1 == steps)
                toks << QStringLiteral("so");
            for (const QString &tok : toks) {
                done << tok;
                QString p = runner.run(tok);
                if (p.isEmpty())
                    p = checkAll();
                if (!p.isEmpty()) {
                    QString msg = QStringLiteral("seed %1 step %2 (%3): %4").arg(seed).arg(i).arg(tok, p);
                    if (qEnvironmentVariableIsSet("MIX_MINIMISE"))
                        msg += QStringLiteral("\nshortest failing sequence: ") + minimise(done).join(QLatin1Char(' '));
                    QFAIL(qPrintable(msg));
                }
            }
        }
        singleColorSign = false;
    }
};

QTEST_MAIN(TstEditorMix)
#include "tst_editor_mix.moc"
