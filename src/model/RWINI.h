#pragma once
// Settings store: "Vantrel.ini" in the program's folder, opened afresh at
// every call and never cached. Section and key names match without regard to
// (ASCII) case; lines that a write does not touch keep their bytes; a write
// rewrites the file through a temporary file, so a crash never truncates it.
// Only a regular file of at most 1 MiB is read: anything else in its place (a
// folder, a FIFO, a device, a huge file) is reported to the user once, reads
// as missing keys and is never written over.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>
#include <utility>

namespace RWINI {

// Longest value a string read returns (the original read through 144 bytes).
inline constexpr int kMaxValueLength = 143;

// The settings file's path (worked out again at every call).
QString IniPath();

// Returns the key's value (at most 143 characters). A missing key, section or
// file, or an empty value, writes the default back and returns it.
QString ReadString(const QString &section, const QString &key, const QString &def);
// Returns the integer the key's value spells, or def for a missing key.
// Writes nothing.
int32_t ReadInt(const QString &section, const QString &key, int32_t def);
// Sets the key's value, creating file, section and key as needed. A failed
// write is silent, as the program's callers expect.
void WriteString(const QString &section, const QString &key, const QString &value);
// Writes " " followed by the decimal digits of |value| (true -1 -> " 1").
void WriteInt(const QString &section, const QString &key, int32_t value);
// The text WriteInt stores for a value.
QString IntText(int32_t value);

// Several keys of one section in one rewrite of the file (same result as the
// single writes in order).
bool WriteMany(const QString &section, const std::vector<std::pair<QString, QString>> &pairs);

// Lower-level profile functions on an explicit file (used by the above and by
// tests). profileString returns false when the key is missing.
bool profileString(const QString &file, const QString &section, const QString &key, QString *value);
bool writeProfileStrings(const QString &file, const QString &section,
                         const std::vector<std::pair<QString, QString>> &pairs);

} // namespace RWINI
