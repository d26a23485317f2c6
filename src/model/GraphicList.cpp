/*
 * Reads, checks and writes graphic list files. ParseList keeps the first field of the first line,
 * splits it on ";", drops what follows the last ";" and runs CheckEntry on each remaining piece.
 * ReadListFile adds the file checks and a bounded read before parsing. LoadForBrowse and
 * LoadGraphicSet apply their own rules to ReadListFile's entries and load graphics through
 * UserGraphics. EncodeList builds the quoted line, and WriteListFile hands it to
 * platform::replaceFile.
 */
#include "model/GraphicList.h"
#include "platform/FileReplace.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace GraphicList {

namespace {

ReadResult failed(ReadError e, const QString &message)
{
    ReadResult r;
    r.error = e;
    r.message = message;
    return r;
}

// Gives the reason text for an entry's problem, completing sentences such as "Entry 2 of the list
// ("03") is not a graphic number"; None gives an empty string.
QString entryWhy(const Entry &e)
{
    switch (e.problem) {
    case EntryProblem::Empty: return QStringLiteral("is empty");
    case EntryProblem::NotDigits: return QStringLiteral("is not a number");
    case EntryProblem::LeadingZero: return QStringLiteral("is not a graphic number (a leading zero or 0)");
    case EntryProblem::TooLong: return QStringLiteral("has more than %1 digits").arg(kMaxIsnDigits);
    case EntryProblem::AboveTotal: return QStringLiteral("is above the number of stored graphics");
    case EntryProblem::None: break;
    }
    return QString();
}

} // namespace

std::vector<int> ReadResult::badEntries() const
{
    // Positions are 1-based, so a bad first entry reports 1.
    std::vector<int> bad;
    for (size_t i = 0; i < entries.size(); ++i)
        if (!entries[i].ok())
            bad.push_back(int(i) + 1);
    return bad;
}

EntryProblem CheckEntry(const QByteArray &text, int32_t total, int32_t *isn)
{
    *isn = 0;
    // The checks run in this order, so "03" is LeadingZero with isn 0 and "123456" is TooLong,
    // never parsed. An ISN above total still leaves *isn set (e.g. "12" with total 10 gives 12),
    // so namesKey() is true for AboveTotal entries.
    if (text.isEmpty())
        return EntryProblem::Empty;
    for (char c : text)
        if (c < '0' || c > '9')
            return EntryProblem::NotDigits;
    if (text.startsWith('0'))
        return EntryProblem::LeadingZero;
    if (text.size() > kMaxIsnDigits)
        return EntryProblem::TooLong;
    *isn = text.toInt();
    if (total >= 0 && *isn > total)
        return EntryProblem::AboveTotal;
    return EntryProblem::None;
}

ReadResult ParseList(const QByteArray &bytes, int32_t total)
{
    if (bytes.isEmpty())
        return failed(ReadError::Empty, QStringLiteral("The list file is empty."));
    qsizetype end = 0;
    // The line ends at the first CR or LF. If ReadListFile's 4097 bytes hold none, end is 4097 and
    // the file is TooLarge; a 4096-byte file without a line end still parses.
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
        ++end;
    if (end > kMaxLineBytes)
        return failed(ReadError::TooLarge,
                      QStringLiteral("The list file's first line is longer than %1 bytes.").arg(kMaxLineBytes));
    const QByteArray line = bytes.left(end);
    qsizetype at = 0;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    ReadResult r;
    // A quoted field must close on this line; an unquoted one runs to the first comma, or to the
    // line end when mid gets -1.
    if (at < line.size() && line[at] == '"') {
        const qsizetype close = line.indexOf('"', at + 1);
        if (close < 0)
            return failed(ReadError::NoClosingQuote,
                          QStringLiteral("The list file is damaged: its text has no closing quote on its first line."));
        r.listText = line.mid(at + 1, close - at - 1);
    } else {
        const qsizetype comma = line.indexOf(',', at);
        r.listText = line.mid(at, comma < 0 ? -1 : comma - at);
    }
    QList<QByteArray> parts = r.listText.split(';');
    // For "3;1;3;" the split gives "3", "1", "3", "" and the empty tail is dropped, leaving three
    // entries. For "3;1" only "3" remains, and a text without ";" yields no entries.
    parts.removeLast();   // what follows the last ";" (all of a text without ";")
    r.entries.reserve(size_t(parts.size()));
    for (const QByteArray &p : parts) {
        Entry e;
        e.text = p;
        e.problem = CheckEntry(p, total, &e.isn);
        r.entries.push_back(e);
    }
    return r;
}

ReadResult ReadListFile(const QString &path, int32_t total)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo fi(path);
    if (!fi.exists())
        return failed(ReadError::Missing, QStringLiteral("The list file %1 is missing.").arg(shown));
    if (!fi.isFile())
        return failed(ReadError::NotAFile, QStringLiteral("%1 is not a list file.").arg(shown));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return failed(ReadError::Unreadable,
                      QStringLiteral("The list file %1 cannot be read: %2").arg(shown, f.errorString()));
    // Only one byte past the line limit is needed to tell an overlong first line from one that
    // just fits.
    const QByteArray bytes = f.read(kMaxLineBytes + 1);
    if (f.error() != QFileDevice::NoError)
        return failed(ReadError::Unreadable,
                      QStringLiteral("The list file %1 cannot be read: %2").arg(shown, f.errorString()));
    ReadResult r = ParseList(bytes, total);
    // Only parse failures get the path prefixed; the file-level failures above already name it.
    if (!r.ok())
        r.message = QStringLiteral("%1\n%2").arg(shown, r.message);
    return r;
}

QString ListTextOf(const std::vector<int32_t> &isns)
{
    QString s;
    for (int32_t n : isns)
        s += QString::number(n) + QLatin1Char(';');
    return s;
}

QByteArray EncodeList(const std::vector<int32_t> &isns)
{
    // An empty list still encodes to a quoted empty field plus CR LF, so an empty result always
    // means refusal.
    if (isns.size() > size_t(kMaxEntries))
        return QByteArray();
    for (int32_t n : isns)
        if (n < 1 || n > 99999)
            return QByteArray();
    return "\"" + ListTextOf(isns).toLatin1() + "\"\r\n";
}

QString WriteListFile(const QString &path, const std::vector<int32_t> &isns)
{
    const QByteArray bytes = EncodeList(isns);
    if (bytes.isEmpty())
        return QStringLiteral("A list holds at most %1 stored graphics.").arg(kMaxEntries);
    // replaceFile returns a nonzero system error code on failure, which systemErrorText turns into
    // the reason.
    if (const int e = platform::replaceFile(path, bytes))
        return QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), platform::systemErrorText(e));
    return QString();
}

// ---- the two readers ----------------------------------------------------------

BrowseResult LoadForBrowse(const QString &programDir, const QString &path, int32_t signWidth)
{
    // Every refusal returns before isns and images are filled, so a failed result never carries
    // partial rows.
    BrowseResult b;
    const int32_t total = UserGraphics::ReadTotal(programDir);
    const ReadResult r = ReadListFile(path, total);
    if (!r.ok()) {
        b.error = r.message;
        return b;
    }
    // The count is checked before any entry, so a nine-entry file is refused for its size even if
    // its entries are bad too.
    if (r.entries.size() > size_t(kMaxEntries)) {
        b.error = QStringLiteral("The list holds %1 graphics; the sign takes at most %2.")
                      .arg(r.entries.size())
                      .arg(kMaxEntries);
        return b;
    }
    for (size_t i = 0; i < r.entries.size(); ++i) {
        const Entry &e = r.entries[i];
        if (!e.ok()) {
            b.error = QStringLiteral("Entry %1 of the list (\"%2\") %3; there are %4 stored graphics.")
                          .arg(i + 1)
                          .arg(QString::fromLatin1(e.text), entryWhy(e))
                          .arg(total);
            return b;
        }
    }
    std::vector<int32_t> isns;
    std::vector<QImage> images;
    for (const Entry &e : r.entries) {
        UserGraphics::Loaded g = UserGraphics::LoadStoredGraphic(programDir, e.isn, signWidth);
        if (!g.ok()) {
            b.error = QStringLiteral("Graphic %1 of the list cannot be shown: %2").arg(e.isn).arg(g.message);
            return b;
        }
        isns.push_back(e.isn);
        images.push_back(g.image);
    }
    b.isns = std::move(isns);
    b.images = std::move(images);
    // The list text is rebuilt from the ISNs, so anything after the last ";" in the file is not
    // kept.
    b.listText = ListTextOf(b.isns);
    b.ok = true;
    return b;
}

std::vector<SetRow> LoadGraphicSet(const QString &programDir, const QString &path, int32_t signWidth)
{
    std::vector<SetRow> rows;
    const int32_t total = UserGraphics::ReadTotal(programDir);
    if (total <= 0)
        return rows;
    // No total is passed, so no entry becomes AboveTotal here; the row count is capped by total
    // instead.
    const ReadResult r = ReadListFile(path);
    if (!r.ok())
        return rows;
    // With 10 entries and Total 5, only the first five become rows.
    const size_t n = std::min({r.entries.size(), size_t(kMaxEntries), size_t(total)});
    for (size_t i = 0; i < n; ++i) {
        SetRow row;
        row.entry = r.entries[i];
        // Only entries with a nonzero isn reach the loader; every other entry gets a RefusedName
        // row with a blank graphic of the sign's width.
        if (row.entry.namesKey())
            row.graphic = UserGraphics::LoadStoredGraphic(programDir, row.entry.isn, signWidth);
        else
            row.graphic = {UserGraphics::LoadError::RefusedName,
                           QStringLiteral("Entry \"%1\" %2.").arg(QString::fromLatin1(row.entry.text), entryWhy(row.entry)),
                           UserGraphics::BlankGraphic(signWidth)};
        rows.push_back(row);
    }
    return rows;
}

} // namespace GraphicList
