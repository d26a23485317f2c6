#pragma once
// Sign addressing: the comma-separated address list that the user types in
// the send window and the address header that goes in front of every
// transmission. Pure functions; no window is needed.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace comm {

// Marks of the chosen signs: element 0 = all signs, element k (1..128) =
// sign address k - 1, element 129 = a later "128" (never sent).
inline constexpr int kAddrSlots = 130;
using AddrSelection = std::array<int32_t, kAddrSlots>;

struct AddressParse {
    bool ok = false;
    AddrSelection selection{};   // all zero when the parse failed
    QString error;               // why the text was refused (empty when ok)
};

// Parses the address text. Fails for an empty or blank text, a first part
// (up to the first comma) that is empty or not a number, a character other
// than a comma after the 130th comma, and a number too large for an integer.
// Later parts that are no number or out of range are skipped.
AddressParse parseAddressList(const QString &text);

// The address header for a selection: "~128~" for all signs, else "~" and the
// chosen addresses ascending, separated by ",", then "~" (2..403 bytes).
QByteArray buildAddressHeader(const AddrSelection &selection);

// Reads a number the way a typed number is read: blanks around it, an
// optional sign, digits with an optional decimal fraction. False when the
// text is no such number.
bool parseTypedNumber(const QString &text, double *value);

} // namespace comm

namespace comm {
// Rebuilds the marks from the text (cleared first, so a failed parse leaves
// nothing marked). Returns false and sets *error when the text is refused.
bool ParseAddressList(comm::AddrSelection &marks, const QString &text, QString *error = nullptr);
} // namespace comm
