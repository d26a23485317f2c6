#include "model/SettingsFile.h"
#include "platform/FileReplace.h"
#include "platform/ProgramDir.h"
#include "platform/RegularFile.h"
#include "platform/Seam.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <limits>

namespace SettingsFile {

namespace {

// ASCII-only case folding: the locale must not change how names match.
QByteArray foldAscii(QByteArray s)
{
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

QByteArray trimBlanks(const QByteArray &s)
{
    int b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r'))
        --e;
    return s.mid(b, e - b);
}

QByteArray toBytes(const QString &s) { return s.toLatin1(); }

// Why the last write that wrote nothing failed; empty after a write that
// succeeded.
QString s_lastWriteError;
// True when that failure was the file's own (it could not be written), not a
// refused value or an unreadable settings file.
bool s_lastFailureWasWrite = false;

bool failWith(const QString &why, bool fileWrite = false)
{
    s_lastWriteError = why;
    s_lastFailureWasWrite = fileWrite;
    return false;
}

// What is wrong with a text for the settings file, or an empty string. A
// line break would write lines of its own (a section header or a key where
// the file has none); a character outside the file's code page (Latin-1)
// would be stored as "?", a different value.
QString unstorable(const QString &text)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return QStringLiteral("\"%1\" holds a line break").arg(text);
        if (c.unicode() > 0xFF) {
            // A surrogate pair names its whole character.
            const char32_t code = c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()
                                      ? QChar::surrogateToUcs4(c, text.at(at + 1))
                                      : c.unicode();
            return QStringLiteral("\"%1\" holds the character U+%2, which the settings file cannot hold")
                .arg(text, QString::number(uint(code), 16).toUpper().rightJustified(4, QLatin1Char('0')));
        }
    }
    return QString();
}

// A write whose section, key or value the file cannot hold is refused whole
// (the reason is kept for LastWriteError).
bool refusesText(const QString &section, const std::vector<std::pair<QString, QString>> &pairs)
{
    QString why = unstorable(section);
    for (auto it = pairs.begin(); why.isEmpty() && it != pairs.end(); ++it) {
        why = unstorable(it->first);
        if (why.isEmpty())
            why = unstorable(it->second);
    }
    if (why.isEmpty())
        return false;
    failWith(QStringLiteral("Nothing was written to the settings file: %1.").arg(why));
    return true;
}

struct IniText {
    QList<QByteArray> lines;
    QByteArray eol = "\r\n";
    bool endsWithEol = true;
};

// The settings file is read only when it is a regular file of at most this
// size: the program's own settings take a few kilobytes.
constexpr qint64 kMaxIniBytes = 1024 * 1024;

// The settings file whose refusal has been reported; cleared when it reads
// again (or is gone), so that a new fault is reported again.
QString s_refusalReported;

// What happened to a read of the settings file.
enum class IniRead { Read, Missing, Refused };

// Tells the user once that the settings file cannot be used.
void reportRefused(const QString &path, platform::RegularFile::Problem problem, const QString &why)
{
    if (s_refusalReported == path)
        return;
    s_refusalReported = path;
    const QString reason = problem == platform::RegularFile::TooLarge
                               ? QStringLiteral("it is larger than %1 bytes").arg(kMaxIniBytes)
                               : why;
    platform::seam().msgBox(QStringLiteral("The settings file %1 cannot be read: %2. The program goes on with its "
                                           "default settings and does not change the file.")
                                .arg(path, reason),
                            platform::OKOnly, platform::Exclamation);
}

// The settings file whose failed write has been reported; cleared when a
// write succeeds again, so that a new spell of failures is reported again.
QString s_writeFailureReported;

// Tells the user, once a spell, that the program's settings could not be
// written (a full disk, a file the user may not write ...). Returns ok.
bool reportWrite(const QString &path, bool ok)
{
    if (ok) {
        s_writeFailureReported.clear();
        return true;
    }
    if (!s_lastFailureWasWrite || s_writeFailureReported == path)
        return false;
    s_writeFailureReported = path;
    platform::seam().msgBox(QStringLiteral("The settings could not be saved. %1.\nThe settings file keeps what it "
                                           "held before.")
                                .arg(s_lastWriteError),
                            platform::OKOnly, platform::Exclamation);
    return false;
}

IniText readIni(const QString &path, IniRead *result)
{
    IniText ini;
    QByteArray all;
    platform::RegularFile::Problem problem = platform::RegularFile::NoProblem;
    QString why;
    if (!platform::readRegularFile(path, kMaxIniBytes, &all, &problem, &why)) {
        // A missing file reads as missing keys; anything else that is no
        // readable settings file is neither read nor written over.
        if (problem == platform::RegularFile::Missing) {
            s_refusalReported.clear();
            *result = IniRead::Missing;
        } else {
            reportRefused(path, problem, why);
            *result = IniRead::Refused;
        }
        return ini;
    }
    s_refusalReported.clear();
    *result = IniRead::Read;
    if (!all.contains("\r\n") && all.contains('\n'))
        ini.eol = "\n";
    ini.endsWithEol = all.isEmpty() || all.endsWith('\n');
    QList<QByteArray> raw = all.split('\n');
    if (!raw.isEmpty() && raw.last().isEmpty())
        raw.removeLast();
    for (QByteArray &l : raw) {
        if (l.endsWith('\r'))
            l.chop(1);
        ini.lines.append(l);
    }
    return ini;
}

// Section header name of a line, or null when the line is no header.
QByteArray sectionOf(const QByteArray &line)
{
    const QByteArray t = trimBlanks(line);
    if (t.size() >= 2 && t.startsWith('[')) {
        const int close = t.indexOf(']');
        if (close > 0)
            return trimBlanks(t.mid(1, close - 1));
    }
    return QByteArray();
}

bool isHeader(const QByteArray &line)
{
    const QByteArray t = trimBlanks(line);
    return t.startsWith('[') && t.indexOf(']') > 0;
}

// Finds [first line after header, end) of the first section with that name.
bool findSection(const IniText &ini, const QByteArray &folded, int *begin, int *end)
{
    for (int i = 0; i < ini.lines.size(); ++i) {
        if (isHeader(ini.lines[i]) && foldAscii(sectionOf(ini.lines[i])) == folded) {
            int j = i + 1;
            while (j < ini.lines.size() && !isHeader(ini.lines[j]))
                ++j;
            *begin = i + 1;
            *end = j;
            return true;
        }
    }
    return false;
}

// Index of the key's line within [begin, end), or -1.
int findKey(const IniText &ini, int begin, int end, const QByteArray &foldedKey)
{
    for (int i = begin; i < end; ++i) {
        const QByteArray &l = ini.lines[i];
        const QByteArray t = trimBlanks(l);
        if (t.isEmpty() || t.startsWith(';'))
            continue;
        const int eq = l.indexOf('=');
        if (eq < 0)
            continue;
        if (foldAscii(trimBlanks(l.left(eq))) == foldedKey)
            return i;
    }
    return -1;
}

QByteArray valueOf(const QByteArray &line)
{
    QByteArray v = trimBlanks(line.mid(line.indexOf('=') + 1));
    // A value in matching quotes reads without them.
    if (v.size() >= 2 && ((v.startsWith('"') && v.endsWith('"')) || (v.startsWith('\'') && v.endsWith('\''))))
        v = v.mid(1, v.size() - 2);
    return v;
}

// Writes the lines back through a temporary file that replaces the old one.
bool commitIni(const QString &file, const IniText &ini)
{
    QByteArray out;
    for (int i = 0; i < ini.lines.size(); ++i) {
        out += ini.lines[i];
        if (i + 1 < ini.lines.size() || ini.endsWithEol)
            out += ini.eol;
    }
    // A folder that takes no new file but holds a writable settings file:
    // write it in place rather than not at all.
    if (const int e = platform::replaceFile(file, out, platform::InPlace::WhenFolderIsClosed))
        return failWith(QStringLiteral("Cannot write %1: %2").arg(file, platform::systemErrorText(e)), true);
    s_lastWriteError.clear();
    s_lastFailureWasWrite = false;
    return true;
}

// A settings file that is there but not read is never written over.
bool refusedFile(const QString &file)
{
    return failWith(QStringLiteral("The settings file %1 cannot be read, so it is not written over.").arg(file));
}

} // namespace

QString IniPath() { return platform::programFile(QStringLiteral("Vantrel.ini")); }

bool profileString(const QString &file, const QString &section, const QString &key, QString *value)
{
    IniRead read = IniRead::Missing;
    const IniText ini = readIni(file, &read);
    if (read != IniRead::Read)
        return false;
    int b = 0, e = 0;
    if (!findSection(ini, foldAscii(toBytes(section)), &b, &e))
        return false;
    const int k = findKey(ini, b, e, foldAscii(toBytes(key)));
    if (k < 0)
        return false;
    if (value)
        *value = QString::fromLatin1(valueOf(ini.lines[k]));
    return true;
}

bool writeProfileStrings(const QString &file, const QString &section,
                         const std::vector<std::pair<QString, QString>> &pairs)
{
    if (refusesText(section, pairs))
        return false;
    IniRead read = IniRead::Missing;
    IniText ini = readIni(file, &read);
    if (read == IniRead::Refused)
        return refusedFile(file);
    const QByteArray sec = toBytes(section);
    int b = 0, e = 0;
    if (!findSection(ini, foldAscii(sec), &b, &e)) {
        ini.lines.append("[" + sec + "]");
        b = e = ini.lines.size();
    }
    for (const auto &[key, value] : pairs) {
        const QByteArray k = toBytes(key);
        const QByteArray line = k + "=" + toBytes(value);
        const int at = findKey(ini, b, e, foldAscii(k));
        if (at >= 0) {
            // The entry keeps the spelling it was first written with.
            const QByteArray &old = ini.lines[at];
            ini.lines[at] = trimBlanks(old.left(old.indexOf('='))) + "=" + toBytes(value);
        } else {
            // New keys go after the section's last non-blank line.
            int pos = e;
            while (pos > b && trimBlanks(ini.lines[pos - 1]).isEmpty())
                --pos;
            ini.lines.insert(pos, line);
            ++e;
        }
    }
    return commitIni(file, ini);
}

QString ReadString(const QString &section, const QString &key, const QString &def)
{
    QString v;
    const bool found = profileString(IniPath(), section, key, &v);
    if (!found || v.isEmpty()) {
        WriteString(section, key, def);
        return def;
    }
    return v.left(kMaxValueLength);
}

int32_t ReadInt(const QString &section, const QString &key, int32_t def)
{
    QString v;
    if (!profileString(IniPath(), section, key, &v))
        return def;
    return IntOf(v, def);
}

int32_t IntOf(const QString &v, int32_t def)
{
    // Leading blanks, an optional sign, then digits; anything after is ignored.
    const QByteArray t = trimBlanks(v.toLatin1());
    if (t.isEmpty())
        return def;
    int i = 0;
    bool neg = false;
    if (t[i] == '-' || t[i] == '+') {
        neg = t[i] == '-';
        ++i;
    }
    long long n = 0;
    bool any = false;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        any = true;
        n = n * 10 + (t[i] - '0');
        if (n > std::numeric_limits<int32_t>::max())
            n = std::numeric_limits<int32_t>::max();
    }
    if (!any)
        return 0;
    return int32_t(neg ? -n : n);
}

bool WriteString(const QString &section, const QString &key, const QString &value)
{
    const QString path = IniPath();
    return reportWrite(path, writeProfileStrings(path, section, {{key, value}}));
}

QString IntText(int32_t value)
{
    const long long a = value < 0 ? -(long long)value : (long long)value;
    return QStringLiteral(" ") + QString::number(a);
}

bool WriteInt(const QString &section, const QString &key, int32_t value)
{
    return WriteString(section, key, IntText(value));
}

bool WriteMany(const QString &section, const std::vector<std::pair<QString, QString>> &pairs)
{
    const QString path = IniPath();
    return reportWrite(path, writeProfileStrings(path, section, pairs));
}

// ---- whole sections and long key runs --------------------------------------

namespace {

// Reads the file for a rewrite; false when it exists but cannot be read
// (a rewrite would then drop what it holds).
bool readForRewrite(const QString &file, IniText *ini)
{
    IniRead read = IniRead::Missing;
    *ini = readIni(file, &read);
    return read != IniRead::Refused || refusedFile(file);
}

// The key of an entry line (not blank, no comment, has "=").
bool keyOfLine(const QByteArray &line, QByteArray *key)
{
    const QByteArray t = trimBlanks(line);
    const int eq = line.indexOf('=');
    if (t.isEmpty() || t.startsWith(';') || eq < 0)
        return false;
    *key = trimBlanks(line.left(eq));
    return true;
}

// Removes every section named folded; returns the line where the first one
// began, or -1 when there was none.
int dropSections(IniText &ini, const QByteArray &folded)
{
    int first = -1;
    QList<QByteArray> kept;
    kept.reserve(ini.lines.size());
    bool inside = false;
    for (const QByteArray &l : ini.lines) {
        if (isHeader(l)) {
            inside = foldAscii(sectionOf(l)) == folded;
            if (inside && first < 0)
                first = int(kept.size());
        }
        if (!inside)
            kept.append(l);
    }
    ini.lines = kept;
    return first;
}

} // namespace

bool profileSection(const QString &file, const QString &section,
                    std::vector<std::pair<QString, QString>> *pairs)
{
    IniRead read = IniRead::Missing;
    const IniText ini = readIni(file, &read);
    int b = 0, e = 0;
    if (read != IniRead::Read || !findSection(ini, foldAscii(toBytes(section)), &b, &e))
        return false;
    QSet<QByteArray> seen;
    for (int i = b; i < e; ++i) {
        QByteArray key;
        if (!keyOfLine(ini.lines[i], &key) || seen.contains(foldAscii(key)))
            continue;
        seen.insert(foldAscii(key));
        if (pairs)
            pairs->emplace_back(QString::fromLatin1(key), QString::fromLatin1(valueOf(ini.lines[i])));
    }
    return true;
}

bool removeProfileSection(const QString &file, const QString &section)
{
    IniText ini;
    if (!readForRewrite(file, &ini))
        return false;
    if (dropSections(ini, foldAscii(toBytes(section))) < 0)
        return true;   // nothing to remove: the file keeps its bytes
    return commitIni(file, ini);
}

namespace {

// Writes the keys into the read file's lines (the work of writeProfileKeys).
void applyKeys(IniText &ini, const QString &section, const std::vector<std::pair<QString, QString>> &pairs,
               bool replaceSection)
{
    const QByteArray sec = toBytes(section);
    int b = 0, e = 0;
    if (replaceSection) {
        const int at = dropSections(ini, foldAscii(sec));
        b = e = at < 0 ? int(ini.lines.size()) : at;
        ini.lines.insert(b, "[" + sec + "]");
        b = e = b + 1;
    } else if (!findSection(ini, foldAscii(sec), &b, &e)) {
        ini.lines.append("[" + sec + "]");
        b = e = int(ini.lines.size());
    }
    // The section's keys by folded name (first entry wins, as in lookups).
    QHash<QByteArray, int> lineOf;
    for (int i = b; i < e; ++i) {
        QByteArray key;
        if (keyOfLine(ini.lines[i], &key) && !lineOf.contains(foldAscii(key)))
            lineOf.insert(foldAscii(key), i);
    }
    QList<QByteArray> added;
    QHash<QByteArray, int> addedAt;
    for (const auto &[key, value] : pairs) {
        const QByteArray k = toBytes(key);
        const QByteArray folded = foldAscii(k);
        if (const auto it = lineOf.constFind(folded); it != lineOf.constEnd()) {
            // The entry keeps the spelling it was first written with.
            QByteArray &line = ini.lines[*it];
            line = trimBlanks(line.left(line.indexOf('='))) + "=" + toBytes(value);
        } else if (const auto at = addedAt.constFind(folded); at != addedAt.constEnd()) {
            QByteArray &line = added[*at];
            line = line.left(line.indexOf('=')) + "=" + toBytes(value);
        } else {
            addedAt.insert(folded, int(added.size()));
            added.append(k + "=" + toBytes(value));
        }
    }
    // New keys go after the section's last non-blank line.
    int pos = e;
    while (pos > b && trimBlanks(ini.lines[pos - 1]).isEmpty())
        --pos;
    QList<QByteArray> lines;
    lines.reserve(ini.lines.size() + added.size());
    lines.append(ini.lines.mid(0, pos));
    lines.append(added);
    lines.append(ini.lines.mid(pos));
    ini.lines = lines;
}

} // namespace

bool writeProfileKeys(const QString &file, const QString &section,
                      const std::vector<std::pair<QString, QString>> &pairs, bool replaceSection)
{
    if (refusesText(section, pairs))
        return false;
    IniText ini;
    if (!readForRewrite(file, &ini))
        return false;
    applyKeys(ini, section, pairs, replaceSection);
    return commitIni(file, ini);
}

bool writeProfileSections(const QString &file, const std::vector<SectionKeys> &writes)
{
    for (const SectionKeys &w : writes)
        if (refusesText(w.section, w.pairs))
            return false;
    IniText ini;
    if (!readForRewrite(file, &ini))
        return false;
    for (const SectionKeys &w : writes)
        applyKeys(ini, w.section, w.pairs, false);
    return commitIni(file, ini);
}

bool RemoveSection(const QString &section)
{
    const QString path = IniPath();
    return reportWrite(path, removeProfileSection(path, section));
}

bool WriteSections(const std::vector<SectionKeys> &writes)
{
    const QString path = IniPath();
    return reportWrite(path, writeProfileSections(path, writes));
}

bool ReplaceSection(const QString &section, const std::vector<std::pair<QString, QString>> &pairs)
{
    const QString path = IniPath();
    return reportWrite(path, writeProfileKeys(path, section, pairs, true));
}

QString LastWriteError() { return s_lastWriteError; }

} // namespace SettingsFile
