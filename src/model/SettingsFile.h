#pragma once
// Settings store: "Vantrel.ini" in the program's folder, opened afresh at
// every call and never cached. Section and key names match without regard to
// (ASCII) case; lines that a write does not touch keep their bytes; a write
// rewrites the file through a temporary file checked to the end (written,
// synced, closed) before it replaces the old one, so neither a crash nor a
// full disk truncates it: a failed write leaves the file as it was.
// Only a regular file of at most 1 MiB is read: anything else in its place (a
// folder, a FIFO, a device, a huge file) is reported to the user once, reads
// as missing keys and is never written over.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>
#include <utility>

namespace SettingsFile {

// Longest value a string read returns; a longer stored value is cut.
inline constexpr int kMaxValueLength = 143;

// The settings file's path (worked out again at every call).
QString IniPath();

// Returns the key's value (at most 143 characters). A missing key, section or
// file, or an empty value, writes the default back and returns it.
QString ReadString(const QString &section, const QString &key, const QString &def);
// Returns the integer the key's value spells, or def for a missing key.
// Writes nothing.
int32_t ReadInt(const QString &section, const QString &key, int32_t def);
// The integer a stored value spells, as ReadInt reads it (def for an empty value).
int32_t IntOf(const QString &value, int32_t def);
// Sets the key's value, creating file, section and key as needed. False when
// nothing was written: the file could not be written, or a section, key or
// value holds a line break (it would add lines of its own to the file) or a
// character outside the file's code page, Latin-1 (it would be stored as
// "?"). LastWriteError says which.
//
// The writes on the program's settings file (WriteString .. ReplaceSection)
// tell the user when the file itself cannot be written, with the system's
// reason, once until a write succeeds again; a refused value is not shown
// (the callers check what they store). The explicit-file functions below
// show nothing.
bool WriteString(const QString &section, const QString &key, const QString &value);
// Writes " " followed by the decimal digits of |value| (true -1 -> " 1").
bool WriteInt(const QString &section, const QString &key, int32_t value);
// The text WriteInt stores for a value.
QString IntText(int32_t value);

// Several keys of one section in one rewrite of the file (same result as the
// single writes in order); a text refused anywhere writes none of them.
bool WriteMany(const QString &section, const std::vector<std::pair<QString, QString>> &pairs);

// Keys of several sections, in order, in one rewrite of the file: the same
// result as one WriteMany per entry in turn; a text refused anywhere writes
// nothing.
struct SectionKeys {
    QString section;
    std::vector<std::pair<QString, QString>> pairs;
};
bool WriteSections(const std::vector<SectionKeys> &writes);

// Lower-level profile functions on an explicit file (used by the above and by
// tests). profileString returns false when the key is missing;
// writeProfileStrings false when nothing was written.
bool profileString(const QString &file, const QString &section, const QString &key, QString *value);
bool writeProfileStrings(const QString &file, const QString &section,
                         const std::vector<std::pair<QString, QString>> &pairs);

// Removes the whole section (every section of that name: header, keys and
// comments) in one rewrite. True when no such section is left; a file or
// section that is missing is left as it is.
bool RemoveSection(const QString &section);
// Drops the section's old content and writes exactly these keys, in this
// order, in one rewrite: a crash leaves the old section or the new one. A
// text refused in any of them writes nothing (false), as for WriteString.
bool ReplaceSection(const QString &section, const std::vector<std::pair<QString, QString>> &pairs);

// Why the last write that returned false wrote nothing ("Cannot write
// <path>: No space left on device", a refused value ...); empty after a
// write that succeeded.
QString LastWriteError();

// Explicit-file forms of the section operations above, plus:
// profileSection gives the keys of a section in file order, each once (the
// first entry of a key wins, as in lookups), values read as profileString
// reads them; false when the file or section is missing.
// writeProfileKeys writes several keys of one section in one rewrite, like
// writeProfileStrings, in time linear in the file's size (for long
// sections); with replaceSection the section's old content goes first.
bool profileSection(const QString &file, const QString &section,
                    std::vector<std::pair<QString, QString>> *pairs);
bool removeProfileSection(const QString &file, const QString &section);
bool writeProfileKeys(const QString &file, const QString &section,
                      const std::vector<std::pair<QString, QString>> &pairs, bool replaceSection = false);
bool writeProfileSections(const QString &file, const std::vector<SectionKeys> &writes);

} // namespace SettingsFile
