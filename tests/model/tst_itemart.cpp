// The stored item pictures: sizes and format, only red dots on black, whole
// 4 x 4 dots, every picture drawn and different from the others of its kind,
// symbols narrower than their cell, the list entries' texts. With
// VORRANT_DUMP_PNG set, a review sheet of every picture is written as a PNG
// (into that folder, or the temporary folder).

#include "model/ItemArt.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QtTest>

#include <functional>

using namespace model::ItemArt;

namespace {

struct Kind {
    const char *name;
    int count;
    int width;
    std::function<QImage(int)> picture;
    std::function<QString(int)> subject;
};

const std::vector<Kind> &kinds()
{
    static const std::vector<Kind> k{
        {"cartoon", kCartoonCount, 80, Cartoon, CartoonSubject},
        {"beep", kBeepCount, 80, Beep, BeepSubject},
        {"built-in graphic", kBuiltInCount, 224, BuiltInGraphic, BuiltInGraphicSubject},
        {"symbol", kSymbolCount, 48, Symbol, SymbolSubject},
    };
    return k;
}

const Kind &kindNamed(const QString &name)
{
    for (const Kind &k : kinds())
        if (name == QLatin1String(k.name))
            return k;
    qFatal("no kind %s", qPrintable(name));
}

int countLit(const QImage &img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == qRgb(255, 0, 0);
    return n;
}

} // namespace

class TstItemArt : public QObject {
    Q_OBJECT

private slots:
    void everyPicture_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("index");
        for (const Kind &k : kinds())
            for (int n = 0; n < k.count; ++n)
                QTest::addRow("%s %d", k.name, n) << QString::fromLatin1(k.name) << n;
    }
    // Size, format, colours, whole dots, enough lit dots, a subject.
    void everyPicture()
    {
        QFETCH(QString, kind);
        QFETCH(int, index);
        const Kind &k = kindNamed(kind);
        const QImage img = k.picture(index);
        QCOMPARE(img.format(), QImage::Format_RGB32);
        QCOMPARE(img.width(), k.width);
        QCOMPARE(img.height(), 28);
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < k.width; ++x) {
                const QRgb c = img.pixel(x, y);
                if (c != qRgb(255, 0, 0) && c != qRgb(0, 0, 0))
                    QFAIL(qPrintable(QStringLiteral("colour %1 at (%2, %3)").arg(c, 8, 16).arg(x).arg(y)));
                // Each 4 x 4 dot is lit or dark as a whole.
                const QRgb dot = img.pixel(x / 4 * 4, y / 4 * 4);
                if (c != dot)
                    QFAIL(qPrintable(QStringLiteral("dot at (%1, %2) is split").arg(x / 4).arg(y / 4)));
            }
        // At least a fifth of a symbol's dots, a tenth of a wider picture's.
        const int dots = countLit(img) / 16;
        const int allDots = k.width / 4 * 7;
        QVERIFY2(dots * (k.width == 48 ? 5 : 10) >= allDots, qPrintable(QString::number(dots)));
        // Lit in the top and the bottom dot row half: the picture uses the height.
        int top = 0, bottom = 0;
        for (int x = 0; x < k.width; ++x) {
            for (int y = 0; y < 12; ++y)
                top += img.pixel(x, y) != qRgb(0, 0, 0);
            for (int y = 16; y < 28; ++y)
                bottom += img.pixel(x, y) != qRgb(0, 0, 0);
        }
        QVERIFY(top > 0 && bottom > 0);
        QVERIFY(!k.subject(index).trimmed().isEmpty());
        // A fresh image per call: drawing on one leaves the next intact.
        QImage scribbled = k.picture(index);
        scribbled.fill(Qt::white);
        QCOMPARE(k.picture(index), img);
    }

    // No two pictures (or subjects) of one kind alike.
    void distinctWithinKind()
    {
        for (const Kind &k : kinds())
            for (int a = 0; a < k.count; ++a)
                for (int b = a + 1; b < k.count; ++b) {
                    QVERIFY2(k.picture(a) != k.picture(b),
                             qPrintable(QStringLiteral("%1 %2 and %3").arg(QLatin1String(k.name)).arg(a).arg(b)));
                    QVERIFY(k.subject(a) != k.subject(b));
                }
    }

    // The stored symbol leaves the right-most columns of its cell black (the
    // two-colour schemes rely on filling them), and every symbol has a lit
    // dot in its left half and its right half.
    void symbolsLeaveRightColumnsDark()
    {
        for (int n = 0; n < kSymbolCount; ++n) {
            const QImage img = Symbol(n);
            int left = 0, right = 0;
            for (int y = 0; y < 28; ++y) {
                for (int x = kSymbolDrawnWidth; x < kSymbolWidth; ++x)
                    QCOMPARE(img.pixel(x, y), qRgb(0, 0, 0));
                for (int x = 0; x < 22; ++x)
                    left += img.pixel(x, y) != qRgb(0, 0, 0);
                for (int x = 22; x < kSymbolDrawnWidth; ++x)
                    right += img.pixel(x, y) != qRgb(0, 0, 0);
            }
            QVERIFY2(left > 0 && right > 0, qPrintable(SymbolSubject(n)));
        }
    }

    void outOfRange_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("index");
        for (const Kind &k : kinds())
            for (int n : {-1, k.count, k.count + 1, INT_MIN, INT_MAX})
                QTest::addRow("%s %d", k.name, n) << QString::fromLatin1(k.name) << n;
    }
    void outOfRange()
    {
        QFETCH(QString, kind);
        QFETCH(int, index);
        const Kind &k = kindNamed(kind);
        QVERIFY(k.picture(index).isNull());
        QVERIFY(k.subject(index).isEmpty());
    }

    // The list texts exactly as the lists show them.
    void entryTexts()
    {
        const QStringList cartoons{"MERRY X'MAS",     "HAPPY NEW YEAR",      "4TH JULY",   "HAPPY EASTER",
                                   "HAPPY HALLOWEEN", "DON'T DRINK & DRIVE", "NO SMOKING", "WELCOME"};
        for (int n = 0; n < kCartoonCount; ++n)
            QCOMPARE(QString::fromLatin1(kCartoonEntries[n]), cartoons[n]);
        const QStringList beeps{"Beep  One", "Beep  Two", "Beep  Three"};
        for (int n = 0; n < kBeepCount; ++n)
            QCOMPARE(QString::fromLatin1(kBeepEntries[n]), beeps[n]);
    }

    // Every picture on one sheet, labelled, none clipped or overdrawn by a
    // label; written when VORRANT_DUMP_PNG is set.
    void reviewSheet()
    {
        std::vector<std::pair<QPoint, QImage>> placed;
        const int pad = 6, labelW = 300, rowH = 28 + pad;
        const int listRows = kCartoonCount + kBeepCount;
        const int symbolCols = 6, symbolRows = (kSymbolCount + symbolCols - 1) / symbolCols;
        const int width = 2 * pad + 224 + labelW;
        const int height = pad + (listRows + kBuiltInCount) * rowH + symbolRows * (rowH + 14) + 3 * 20;
        QImage sheet(width, height, QImage::Format_RGB32);
        sheet.fill(qRgb(48, 48, 48));
        QPainter p(&sheet);
        QFont f = p.font();
        f.setPixelSize(11);
        p.setFont(f);
        p.setPen(Qt::white);
        int y = pad;
        auto heading = [&](const QString &text) {
            p.drawText(pad, y + 12, text);
            y += 20;
        };
        auto row = [&](const QImage &img, const QString &label) {
            p.drawImage(pad, y, img);
            placed.emplace_back(QPoint(pad, y), img);
            p.drawText(QRect(pad * 2 + img.width(), y, width, 28), Qt::AlignVCenter, label);
            y += rowH;
        };
        heading(QStringLiteral("Cartoons and beeps (80 x 28)"));
        for (int n = 0; n < kCartoonCount; ++n)
            row(Cartoon(n), QStringLiteral("%1 \"%2\": %3").arg(n).arg(QLatin1String(kCartoonEntries[n]), CartoonSubject(n)));
        for (int n = 0; n < kBeepCount; ++n)
            row(Beep(n), QStringLiteral("%1 \"%2\": %3").arg(n).arg(QLatin1String(kBeepEntries[n]), BeepSubject(n)));
        heading(QStringLiteral("Built-in graphics (224 x 28)"));
        for (int n = 0; n < kBuiltInCount; ++n)
            row(BuiltInGraphic(n), QStringLiteral("%1 %2").arg(n).arg(BuiltInGraphicSubject(n)));
        heading(QStringLiteral("Symbols (48 x 28)"));
        f.setPixelSize(9);
        p.setFont(f);
        const int cellW = (width - pad) / symbolCols;
        for (int n = 0; n < kSymbolCount; ++n) {
            const int x = pad + (n % symbolCols) * cellW;
            const int top = y + (n / symbolCols) * (rowH + 14);
            p.drawImage(x, top, Symbol(n));
            placed.emplace_back(QPoint(x, top), Symbol(n));
            p.drawText(x, top + 28 + 11, QStringLiteral("%1 %2").arg(n).arg(SymbolSubject(n)));
        }
        p.end();
        QCOMPARE(int(placed.size()), kCartoonCount + kBeepCount + kBuiltInCount + kSymbolCount);
        for (const auto &[at, img] : placed)
            QCOMPARE(sheet.copy(QRect(at, img.size())), img);
        const QByteArray where = qgetenv("VORRANT_DUMP_PNG");
        if (!where.isEmpty()) {
            const QString dir = QFileInfo(QString::fromLocal8Bit(where)).isDir() ? QString::fromLocal8Bit(where)
                                                                                : QDir::tempPath();
            const QString file = QDir(dir).filePath(QStringLiteral("vorrant-item-art.png"));
            QVERIFY(sheet.save(file, "PNG"));
            qInfo("item art sheet written to %s", qPrintable(file));
        }
    }
};

QTEST_MAIN(TstItemArt)
#include "tst_itemart.moc"
