/*
 * Keeps user graphics as 24-bit bitmap files named "dzd...tmp" in the program's folder, each named
 * by a CurrentLM<n> key of one settings section next to a total key. A store encodes the picture,
 * reads the section, claims a fresh file name by creating it exclusively, writes the bytes through
 * a temporary file, writes the key and the total in one rewrite, and only then deletes the file
 * the key named before. Reads write empty keys back for numbers the total covers but the file
 * lacks. DecodeGraphic checks the bitmap header before Qt decodes it. A one-shot fault and a claim
 * limit, both file-wide globals, let tests force failures.
 */
#include "model/SettingsFile.h"
#include "model/UserGraphics.h"
#include "platform/FileReplace.h"
#include "platform/RegularFile.h"
#include "platform/Seam.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <random>

namespace UserGraphics {

namespace {

// One-shot test fault: takeFault clears it when it fires, so only the next matching step fails.
testing::Fault g_fault = testing::Fault::None;
// Zero means the full numbering range up to kMaxFileNumber.
uint32_t g_claimLimit = 0;

bool takeFault(testing::Fault f)
{
    if (g_fault != f)
        return false;
    g_fault = testing::Fault::None;
    return true;
}

QString section() { return QString::fromLatin1(kSection); }
QString totalKey() { return QString::fromLatin1(kTotalKey); }

// A value as a settings read gives it.
QString asRead(const QString &v) { return v.left(SettingsFile::kMaxValueLength); }

// Keys and file names are compared in this lowered form, so "CurrentLM3" and "currentlm3" are one
// key.
QString folded(const QString &s) { return s.toLower(); }


// Every failure still carries a blank graphic of the sign's width, so a caller always has an image
// to show.
Loaded failed(LoadError e, const QString &message, int32_t signWidth)
{
    Loaded l;
    l.error = e;
    l.message = message;
    l.image = BlankGraphic(signWidth);
    return l;
}

// The section's keys by folded name, values as read; empty when missing.
QHash<QString, QString> readSection(const QString &programDir)
{
    // A missing file or section leaves pairs empty and gives an empty hash.
    std::vector<std::pair<QString, QString>> pairs;
    SettingsFile::profileSection(IniPathIn(programDir), section(), &pairs);
    QHash<QString, QString> byKey;
    byKey.reserve(int(pairs.size()));
    for (const auto &[k, v] : pairs)
        byKey.insert(folded(k), asRead(v));
    return byKey;
}

// A path that names something, a dangling link included.
bool taken(const QString &path)
{
    const QFileInfo fi(path);
    // exists() follows links and is false for a dangling one, hence the separate isSymLink test.
    return fi.exists() || fi.isSymLink();
}

// Creates name exclusively. 1: created, 0: taken, -1: cannot create here.
int createExclusive(const QString &programDir, const QString &name, QString *error)
{
    const QString path = QDir(programDir).filePath(name);
    if (taken(path))
        return 0;
    QFile f(path);
    // NewOnly fails on an existing name, so two claims cannot both get one file; the empty file
    // stays when f closes.
    if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return 1;
    // Checked again to tell a name created by someone else since the first check (0) from a folder
    // that refuses the file (-1).
    if (taken(path))
        return 0;
    *error = QStringLiteral("Cannot create the graphic file %1: %2").arg(QDir::toNativeSeparators(path),
                                                                          f.errorString());
    return -1;
}

// Claims the first free name of count candidates: its empty file now exists
// and no other key names it (a name kept by another graphic whose file went
// missing stays its own). Empty when none is free (*error set only when the
// folder takes no file at all).
template <typename NameAt>
QString claimFirst(const QString &programDir, const QSet<QString> &namedElsewhere, uint32_t count, NameAt nameAt,
                   QString *error)
{
    for (uint32_t i = 0; i < count; ++i) {
        const QString name = nameAt(i);
        // Names are skipped even when their file is gone, so a graphic whose file went missing
        // keeps its name.
        if (namedElsewhere.contains(folded(name)))
            continue;
        const int r = createExclusive(programDir, name, error);
        if (r > 0)
            return name;
        // A refusing folder stops the search at once: later names would fail alike.
        if (r < 0)
            return QString();
    }
    return QString();
}

// Claims a store number ("dzd" + hex + ".tmp"), from 1 up.
QString claimNumber(const QString &programDir, const QSet<QString> &namedElsewhere, QString *error)
{
    // Candidates are UserGraphicFile(1) up to UserGraphicFile(last), lowest first.
    const uint32_t last = g_claimLimit ? g_claimLimit : kMaxFileNumber;
    const QString name = claimFirst(programDir, namedElsewhere, last,
                                    [](uint32_t i) { return UserGraphicFile(i + 1); }, error);
    // error is set already when the folder refused a file; otherwise every candidate was taken or
    // named elsewhere.
    if (name.isEmpty() && error->isEmpty())
        *error = QStringLiteral("No free name for a new graphic file in %1: %2 .. %3 are all taken.")
                     .arg(QDir::toNativeSeparators(programDir), UserGraphicFile(1), UserGraphicFile(last));
    return name;
}

// The names that keys other than ownKey give (folded).
QSet<QString> namesElsewhere(const QHash<QString, QString> &keys, const QString &ownKey)
{
    QSet<QString> names;
    // Only keys starting "currentlm" with a non-empty value name a file; the exact own key is left
    // out, so the name it holds may be reused.
    for (auto it = keys.constBegin(); it != keys.constEnd(); ++it)
        if (it.key() != folded(ownKey) && it.key().startsWith(QLatin1String("currentlm")) && !it.value().isEmpty())
            names.insert(folded(it.value()));
    return names;
}

// Writes bytes over the claimed file through a temporary file.
bool writeBitmap(const QString &path, const QByteArray &bytes, QString *error)
{
    // replaceFile returns an errno-style code, 0 on success; an injected fault reports EIO.
    const int e = takeFault(testing::Fault::BitmapWrite) ? EIO : platform::replaceFile(path, bytes);
    if (e != 0) {
        *error = QStringLiteral("Cannot write the graphic file %1: %2")
                     .arg(QDir::toNativeSeparators(path), platform::systemErrorText(e));
        return false;
    }
    return true;
}

// Deletes the file name in the program folder when the store may: a store
// file name, a regular file (no link), not keep.
void deleteOldFile(const QString &programDir, const QString &name, const QString &keep)
{
    // Only a bare store-file name other than keep is deleted, so a key edited by hand to name
    // another file, or a path, deletes nothing.
    if (!IsBareName(name) || !IsStoreFileName(name) || folded(name) == folded(keep))
        return;
    const QString path = QDir(programDir).filePath(name);
    const QFileInfo fi(path);
    // A link or anything other than a regular file is left in place.
    if (fi.isSymLink() || !fi.isFile())
        return;
    QFile::remove(path);   // a file that stays is harmless: Clear All takes it
}

// Writes the claimed file, then the keys, then drops the old file. claim
// gives the new name (its empty file created) or empty with *error.
template <typename Claim>
StoreResult storeUnder(const QString &programDir, int32_t isn, int32_t oldTotal, int32_t newTotal,
                       const QImage &picture, int32_t signWidth, Claim claim)
{
    StoreResult r;
    r.total = oldTotal;
    // The number is checked before anything is claimed or written, so a refused number leaves the
    // folder and the file untouched.
    if (isn < 1 || isn > kMaxTotal) {
        r.error = QStringLiteral("Graphic number %1 is outside 1 .. %2.").arg(isn).arg(kMaxTotal);
        return r;
    }
    const QByteArray bytes = EncodeGraphic(picture, signWidth);
    if (bytes.isEmpty()) {
        r.error = QStringLiteral("A sign %1 dots wide has no graphic to store.").arg(signWidth);
        return r;
    }
    const QString ownKey = CurrentKey(isn);
    // One read serves both the names to avoid and the old name of this key.
    const QHash<QString, QString> keys = readSection(programDir);
    QString error;
    const QString name = claim(namesElsewhere(keys, ownKey), &error);
    if (name.isEmpty()) {
        r.error = error;
        return r;
    }
    const QString path = QDir(programDir).filePath(name);
    // A failed write removes the claimed empty file again.
    if (!writeBitmap(path, bytes, &error)) {
        QFile::remove(path);
        r.error = error;
        return r;
    }
    // Read before the keys change: it is the file to drop once the key names the new one.
    const QString old = keys.value(folded(ownKey));
    const QString iniPath = IniPathIn(programDir);
    QString why;
    // Key and total go in one rewrite, so the file never names the new graphic without counting
    // it.
    if (takeFault(testing::Fault::KeyWrite))
        why = QStringLiteral("Cannot write %1: %2").arg(iniPath, platform::systemErrorText(EIO));
    else if (!SettingsFile::writeProfileKeys(iniPath, section(),
                                             {{ownKey, name}, {totalKey(), SettingsFile::IntText(newTotal)}}))
        why = SettingsFile::LastWriteError();
    // On failure the new file is removed and the key still names the old file, which is left as it
    // was.
    if (!why.isEmpty()) {
        QFile::remove(path);
        r.error = QStringLiteral("Cannot write the settings file %1; the graphic was not stored.\n%2")
                      .arg(QDir::toNativeSeparators(iniPath), why);
        return r;
    }
    // Deleted only after the keys name the new file, so a crash at any step leaves a key whose
    // file exists.
    deleteOldFile(programDir, old, name);
    r.ok = true;
    r.fileName = name;
    r.total = newTotal;
    return r;
}

int32_t readLe32(const QByteArray &b, int at) { return qFromLittleEndian<qint32>(b.constData() + at); }
// The 16-bit field is read unsigned, so 65535 gives 65535, not -1.
int32_t readLe16(const QByteArray &b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }

void putLe32(QByteArray &b, int at, uint32_t v) { qToLittleEndian<quint32>(v, b.data() + at); }
void putLe16(QByteArray &b, int at, uint16_t v) { qToLittleEndian<quint16>(v, b.data() + at); }

} // namespace

// Isn 3 gives "CurrentLM3"; the number is decimal.
QString CurrentKey(int32_t isn) { return QStringLiteral("CurrentLM") + QString::number(isn); }

QString IniPathIn(const QString &programDir) { return QDir(programDir).filePath(QStringLiteral("Vantrel.ini")); }

QString UserGraphicFile(uint32_t number)
{
    // The number is hexadecimal in capitals: 26 gives "dzd1A.tmp".
    return QStringLiteral("dzd") + QString::number(number, 16).toUpper() + QStringLiteral(".tmp");
}

// True only for a name that stays inside the folder it is joined to: no separator, NUL, drive
// prefix, "." or "..".
bool IsBareName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return false;
    // A drive prefix ("C:x") is absolute or drive-relative elsewhere.
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter())
        return false;
    return !QDir::isAbsolutePath(name);
}

bool IsStoreFileName(const QString &name)
{
    // One to four hex digits in any case, so the names of UserGraphicFile and the four-digit
    // random names both match.
    static const QRegularExpression re(QStringLiteral("^dzd[0-9a-f]{1,4}\\.tmp$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(name).hasMatch();
}

bool MatchesStorePattern(const QString &name)
{
    // Looser than IsStoreFileName: any name of at least seven characters between "dzd" and ".tmp"
    // matches, "dzd.tmp" included; Clear All deletes by this test.
    return name.size() >= 7 && name.startsWith(QLatin1String("dzd"), Qt::CaseInsensitive) &&
           name.endsWith(QLatin1String(".tmp"), Qt::CaseInsensitive);
}

// ---- bitmaps ------------------------------------------------------------------

QImage BlankGraphic(int32_t signWidth)
{
    if (signWidth < 1)
        return QImage();
    // The product is taken in 64 bits before the cap to kMaxGraphicWidth, so a huge sign width
    // cannot overflow int.
    QImage img(int(std::min<int64_t>(int64_t(signWidth) * kDotPixels, kMaxGraphicWidth)), kGraphicHeight,
               QImage::Format_RGB32);
    img.fill(qRgb(0, 0, 0));
    return img;
}

Loaded DecodeGraphic(const QByteArray &bytes, int32_t signWidth, const QString &name)
{
    const QString what = name.isEmpty() ? QStringLiteral("The graphic file")
                                        : QStringLiteral("The graphic file %1").arg(name);
    // File header (14 bytes), then the size of the info header and the size.
    if (bytes.size() < 26 || !bytes.startsWith("BM"))
        return failed(LoadError::Damaged, what + QStringLiteral(" is damaged: it is no bitmap."), signWidth);
    const int32_t infoSize = readLe32(bytes, 14);
    int64_t w = 0, h = 0;
    // A 12-byte header holds 16-bit width and height at 18 and 20; a header of 40 or more bytes
    // holds 32-bit ones at 18 and 22 and needs 54 bytes in all.
    if (infoSize == 12) {
        w = readLe16(bytes, 18);
        h = readLe16(bytes, 20);
    } else if (infoSize >= 40 && bytes.size() >= 14 + 40) {
        w = readLe32(bytes, 18);
        h = readLe32(bytes, 22);
        h = std::llabs(h);   // a negative height stores the rows top-down
    } else {
        return failed(LoadError::Damaged, what + QStringLiteral(" is damaged: its header is broken."), signWidth);
    }
    // A negative 32-bit width is caught here as below 1.
    if (w < 1 || h < 1)
        return failed(LoadError::Damaged, what + QStringLiteral(" is damaged: it declares no pixels."), signWidth);
    if (w > kMaxGraphicWidth || h > kGraphicHeight)
        return failed(LoadError::TooLarge,
                      what + QStringLiteral(" is %1 x %2 pixels; a graphic is at most %3 x %4.")
                                 .arg(w)
                                 .arg(h)
                                 .arg(kMaxGraphicWidth)
                                 .arg(kGraphicHeight),
                      signWidth);
    // Uncompressed rows must all be there (a cut file would decode partly).
    const int32_t bpp = infoSize == 12 ? readLe16(bytes, 24) : readLe16(bytes, 28);
    const int32_t compression = infoSize == 12 ? 0 : readLe32(bytes, 30);
    if (compression == 0 || compression == 3) {
        // Rows are padded to 4 bytes: a width of 10 at 24 bits gives (240 + 31) / 32 * 4 = 32
        // bytes.
        const int64_t stride = (w * bpp + 31) / 32 * 4;
        // The pixel offset at byte 10 is read unsigned; the rows it starts must fit inside the
        // bytes.
        if (int64_t(uint32_t(readLe32(bytes, 10))) + stride * h > bytes.size())
            return failed(LoadError::Damaged, what + QStringLiteral(" is damaged: its pixels are cut off."),
                          signWidth);
    }
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    QImageReader reader(&buf, "bmp");
    // The data is decoded as a bitmap only, whatever its content resembles.
    reader.setDecideFormatFromContent(false);
    QImage src = reader.read();
    // A decoded size other than the header's counts as damage.
    if (src.isNull() || src.width() != w || src.height() != h)
        return failed(LoadError::Damaged,
                      what + QStringLiteral(" is damaged: %1.")
                                 .arg(src.isNull() ? reader.errorString() : QStringLiteral("its size does not match")),
                      signWidth);
    if (src.format() != QImage::Format_RGB32)
        src = src.convertToFormat(QImage::Format_RGB32);
    Loaded l;
    l.image = BlankGraphic(signWidth);
    // The picture is copied into a blank graphic of the sign's width: a wider bitmap is cut, a
    // narrower one is padded with black.
    const int cw = std::min(l.image.width(), src.width());
    const int ch = std::min(l.image.height(), src.height());
    for (int y = 0; y < ch; ++y) {
        const QRgb *from = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        QRgb *to = reinterpret_cast<QRgb *>(l.image.scanLine(y));
        for (int x = 0; x < cw; ++x)
            to[x] = from[x] | 0xff000000u;
    }
    return l;
}

Loaded LoadGraphic(const QString &programDir, const QString &name, int32_t signWidth)
{
    if (name.isEmpty())
        return failed(LoadError::EmptyName, QStringLiteral("No bitmap file is recorded for this graphic."),
                      signWidth);
    if (!IsBareName(name))
        return failed(LoadError::RefusedName,
                      QStringLiteral("The graphic's file name \"%1\" is not a file of the program's folder.").arg(name),
                      signWidth);
    const QString path = QDir(programDir).filePath(name);
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo fi(path);
    if (!fi.exists())
        return failed(LoadError::Missing, QStringLiteral("The graphic file %1 is missing.").arg(shown), signWidth);
    if (!fi.isFile())
        return failed(LoadError::NotAFile, QStringLiteral("%1 is not a graphic file.").arg(shown), signWidth);
    // The size checked here may change before the read, hence the second check below.
    if (fi.size() > kMaxBitmapBytes)
        return failed(LoadError::TooLarge, QStringLiteral("The graphic file %1 is too large.").arg(shown), signWidth);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return failed(LoadError::Damaged,
                      QStringLiteral("The graphic file %1 cannot be read: %2").arg(shown, f.errorString()), signWidth);
    // Reading one byte past the limit shows a file that grew since it was checked.
    const QByteArray bytes = f.read(kMaxBitmapBytes + 1);
    if (bytes.size() > kMaxBitmapBytes)
        return failed(LoadError::TooLarge, QStringLiteral("The graphic file %1 is too large.").arg(shown), signWidth);
    return DecodeGraphic(bytes, signWidth, shown);
}

QByteArray EncodeGraphic(const QImage &picture, int32_t signWidth)
{
    // An empty result means the sign's width in pixels does not fit in a graphic.
    if (signWidth < 1 || int64_t(signWidth) * kDotPixels > kMaxGraphicWidth)
        return QByteArray();
    const int w = signWidth * kDotPixels;
    const int h = kGraphicHeight;
    // Each 24-bit row is padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, padded to
    // 16.
    const int stride = (w * 3 + 3) & ~3;
    const int offset = 14 + 40;
    // The buffer starts zeroed, so compression (0, uncompressed) and the unused header fields need
    // no writes.
    QByteArray b(offset + stride * h, '\0');
    b[0] = 'B';
    b[1] = 'M';
    putLe32(b, 2, uint32_t(b.size()));
    putLe32(b, 10, offset);
    putLe32(b, 14, 40);
    putLe32(b, 18, uint32_t(w));
    putLe32(b, 22, uint32_t(h));   // positive: rows bottom-up
    putLe16(b, 26, 1);             // planes
    putLe16(b, 28, 24);            // bits per pixel
    putLe32(b, 34, uint32_t(stride * h));
    putLe32(b, 38, 3780);          // 96 dots per inch
    putLe32(b, 42, 3780);
    const QImage src = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        // Picture row y goes to file row h - 1 - y because the positive height stores rows
        // bottom-up.
        char *row = b.data() + offset + (h - 1 - y) * stride;
        const QRgb *from = y < src.height() ? reinterpret_cast<const QRgb *>(src.constScanLine(y)) : nullptr;
        for (int x = 0; x < w; ++x) {
            // Pixels beyond the picture, or every pixel of a null picture, are black.
            const QRgb c = from && x < src.width() ? from[x] : qRgb(0, 0, 0);
            // Bitmap pixels are stored blue, green, red.
            row[3 * x] = char(qBlue(c));
            row[3 * x + 1] = char(qGreen(c));
            row[3 * x + 2] = char(qRed(c));
        }
    }
    return b;
}

// ---- reading [Lattic] ---------------------------------------------------------

int32_t ReadTotal(const QString &programDir, int32_t def)
{
    QString v;
    int32_t total = def;
    // profileString is false for a missing key, which keeps def; an empty value also gives def
    // through IntOf.
    if (SettingsFile::profileString(IniPathIn(programDir), section(), totalKey(), &v))
        total = SettingsFile::IntOf(v, def);
    // A hand-edited total outside 0 .. kMaxTotal is held to that range.
    return std::clamp<int32_t>(total, 0, kMaxTotal);
}

QString ReadName(const QString &programDir, int32_t isn)
{
    QString v;
    if (SettingsFile::profileString(IniPathIn(programDir), section(), CurrentKey(isn), &v))
        return asRead(v);
    // A missing key is written back empty, so the file then shows every key the numbers use.
    SettingsFile::writeProfileKeys(IniPathIn(programDir), section(), {{CurrentKey(isn), QString()}});
    return QString();
}

Listing ReadListing(const QString &programDir)
{
    Listing l;
    const QHash<QString, QString> keys = readSection(programDir);
    const auto t = keys.constFind(folded(totalKey()));
    // A missing total gives 0 graphics; names[n - 1] belongs to graphic n.
    l.total = t == keys.constEnd() ? 0 : std::clamp<int32_t>(SettingsFile::IntOf(*t, 0), 0, kMaxTotal);
    l.names.reserve(size_t(l.total));
    std::vector<std::pair<QString, QString>> missing;
    for (int32_t n = 1; n <= l.total; ++n) {
        const auto it = keys.constFind(folded(CurrentKey(n)));
        if (it == keys.constEnd()) {
            missing.emplace_back(CurrentKey(n), QString());
            l.names.emplace_back();
        } else {
            l.names.push_back(*it);
        }
    }
    // All missing keys are added in one rewrite, and only when some are missing.
    if (!missing.empty())
        SettingsFile::writeProfileKeys(IniPathIn(programDir), section(), missing);
    return l;
}

Loaded LoadStoredGraphic(const QString &programDir, int32_t isn, int32_t signWidth)
{
    return LoadGraphic(programDir, ReadName(programDir, isn), signWidth);
}

// ---- writing ------------------------------------------------------------------

StoreResult StoreGraphic(const QString &programDir, int32_t isn, int32_t total, const QImage &picture,
                         int32_t signWidth)
{
    // A negative total counts as 0; storing past the total raises it to isn: total 4 and isn 6
    // give 6.
    total = std::max<int32_t>(total, 0);
    return storeUnder(programDir, isn, total, std::max(total, isn), picture, signWidth,
                      [&](const QSet<QString> &elsewhere, QString *error) {
                          return claimNumber(programDir, elsewhere, error);
                      });
}

StoreResult SaveGraphicCopy(const QString &programDir, int32_t isn, int32_t total, const QImage &picture,
                            int32_t signWidth)
{
    total = std::max<int32_t>(total, 0);
    // Both branches give total + 1, so the copy is always appended after the last graphic.
    const int32_t m = isn == total + 1 ? isn : total + 1;
    constexpr uint32_t kDraws = 3;
    return storeUnder(programDir, m, total, m, picture, signWidth,
                      [&](const QSet<QString> &elsewhere, QString *error) {
                          // Three random four-digit names are tried first; the fallback is the
                          // lowest free number.
                          const QString drawn = claimFirst(programDir, elsewhere, kDraws, [](uint32_t) {
                              return QStringLiteral("dzd") + RandomDigits() + QStringLiteral(".tmp");
                          }, error);
                          // A folder that refused a file ends the claim with its error rather than
                          // trying numbers.
                          if (!drawn.isEmpty() || !error->isEmpty())
                              return drawn;
                          return claimNumber(programDir, elsewhere, error);
                      });
}

QString FailureSpell::messageFor(const StoreResult &r)
{
    // A success re-arms the report, so the next failure is shown again.
    if (r.ok) {
        m_reported = false;
        return QString();
    }
    // Failures after the first one report nothing until a store succeeds: fail gives the error,
    // fail gives empty, success gives empty, fail gives the error again.
    if (m_reported)
        return QString();
    m_reported = true;
    return r.error;
}

bool RemoveGraphic(const QString &programDir, int32_t n, int32_t total)
{
    // A total above kMaxTotal, or a number outside 1 .. total, writes nothing and gives false.
    if (n < 1 || n > total || total > kMaxTotal)
        return false;
    std::vector<std::pair<QString, QString>> pairs;
    pairs.emplace_back(totalKey(), SettingsFile::IntText(total - 1));
    // Removing graphic 2 of 4 writes total 3, the removed key 2, CurrentLM2 and CurrentLM3 from
    // the old 3 and 4, and CurrentLM4 empty; removing the last changes only the total.
    if (n < total) {
        const QHash<QString, QString> keys = readSection(programDir);
        pairs.emplace_back(QString::fromLatin1(kRemovedKey), SettingsFile::IntText(n));
        for (int32_t k = n; k < total; ++k)
            pairs.emplace_back(CurrentKey(k), keys.value(folded(CurrentKey(k + 1))));
        pairs.emplace_back(CurrentKey(total), QString());
    }
    // Every change goes in one rewrite; no graphic file is deleted here.
    return SettingsFile::writeProfileKeys(IniPathIn(programDir), section(), pairs);
}

RemoveAllResult RemoveAllGraphics(const QString &programDir)
{
    RemoveAllResult r;
    // The section is replaced by a total of 0 alone; when that fails, no file is deleted and ok
    // stays false.
    if (!SettingsFile::writeProfileKeys(IniPathIn(programDir), section(), {{totalKey(), SettingsFile::IntText(0)}}, true))
        return r;
    r.ok = true;
    const QDir dir(programDir);
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        if (!MatchesStorePattern(name))
            continue;
        const QFileInfo fi(dir.filePath(name));
        // Links and anything other than a regular file are skipped.
        if (fi.isSymLink() || !fi.isFile())
            continue;
        if (!QFile::remove(fi.filePath()))
            r.notDeleted.append(name);
    }
    return r;
}

// ---- random digits -----------------------------------------------------------

int DigitOf(double r)
{
    // r in [0, 1) is scaled to [0, 9) and rounded half to even: 0.5 gives 4.5, which becomes 4,
    // and 0.75 gives 6.75, which becomes 7.
    const double v = r * 9.0;
    double whole = std::floor(v);
    const double frac = v - whole;
    if (frac > 0.5 || (frac == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    return std::clamp(int(whole), 0, 9);
}

QString RandomDigits(uint64_t seed)
{
    // The same seed always gives the same four digits.
    std::mt19937_64 gen(seed);
    QString s;
    for (int i = 0; i < 4; ++i)
        s += QChar(u'0' + DigitOf(std::generate_canonical<double, 53>(gen)));
    return s;
}

// Seeded from the seam's clock in milliseconds.
QString RandomDigits() { return RandomDigits(uint64_t(platform::seam().now().toMSecsSinceEpoch())); }

namespace testing {
// Set before a call; the first step that checks this fault fails and clears it.
void injectFault(Fault f) { g_fault = f; }
// Zero restores the full range up to kMaxFileNumber.
void setClaimLimit(uint32_t last) { g_claimLimit = last; }
} // namespace testing

} // namespace UserGraphics
