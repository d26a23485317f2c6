#pragma once
// A temporary program folder for the user-graphic store: the settings file's
// exact bytes, the files in the folder, and pictures of dots in the palette
// colours (4 x 4 pixels per dot, as the editors' preview holds them).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <utility>
#include <vector>

class StoreFolder {
public:
    QTemporaryDir tmp;

    QString dir() const { return tmp.path(); }
    QString path(const QString &name) const { return QDir(tmp.path()).filePath(name); }
    QString iniPath() const { return path(QStringLiteral("Vantrel.ini")); }

    QByteArray ini() const { return read(iniPath()); }
    void setIni(const QByteArray &bytes) const { write(iniPath(), bytes); }

    static QByteArray read(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void write(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(file));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    void put(const QString &name, const QByteArray &bytes = QByteArray("x")) const { write(path(name), bytes); }
    bool has(const QString &name) const { return QFileInfo::exists(path(name)); }

    // Every entry of the folder but the settings file, sorted.
    QStringList files() const
    {
        QStringList l = QDir(dir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                              QDir::Name);
        l.removeAll(QStringLiteral("Vantrel.ini"));
        return l;
    }

    // The [Lattic] section as a settings file holding only it.
    static QByteArray lattic(const std::vector<std::pair<const char *, const char *>> &keys)
    {
        QByteArray s = "[Lattic]\r\n";
        for (const auto &[k, v] : keys)
            s += QByteArray(k) + "=" + v + "\r\n";
        return s;
    }
};

// A graphic of a sign signWidth dots wide with the given dots lit:
// (column, row, colour).
struct Dot {
    int c, r;
    QRgb color;
};
inline QImage dotPicture(int signWidth, const std::vector<Dot> &dots)
{
    QImage img(signWidth * 4, 28, QImage::Format_RGB32);
    img.fill(qRgb(0, 0, 0));
    for (const Dot &d : dots)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                img.setPixel(4 * d.c + x, 4 * d.r + y, d.color);
    return img;
}

// The editors' palette.
inline const QRgb kPalette[8] = {qRgb(255, 0, 0),   qRgb(0, 255, 0), qRgb(255, 255, 0), qRgb(187, 106, 0),
                                 qRgb(128, 0, 0),   qRgb(0, 128, 0), qRgb(128, 128, 0), qRgb(255, 128, 0)};

// Compares two pictures pixel for pixel (RGB only), naming the first difference.
inline bool samePixels(const QImage &a, const QImage &b, QString *why)
{
    if (a.size() != b.size()) {
        *why = QStringLiteral("size %1x%2 vs %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
        return false;
    }
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xffffff) != (b.pixel(x, y) & 0xffffff)) {
                *why = QStringLiteral("pixel (%1, %2): %3 vs %4")
                           .arg(x)
                           .arg(y)
                           .arg(a.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'))
                           .arg(b.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'));
                return false;
            }
    return true;
}
#define COMPARE_PIXELS(a, b)                                                                                \
    do {                                                                                                    \
        QString why_;                                                                                       \
        QVERIFY2(samePixels((a), (b), &why_), qPrintable(why_));                                            \
    } while (0)
