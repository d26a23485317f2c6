#pragma once
// The message encoder: turns the canvas's item list into the byte stream the
// sign renders (message headers, pages, colour and font escapes, special
// items, three CR at the end), and the serial write plan that cuts that
// stream into writes at message boundaries. Pure functions; no window needed.

#include "model/CanvasItems.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace comm {

// --- the eleven byte mappers ------------------------------------------------
// Each returns the byte the stream carries for an item's colour, font or
// Param. The Param mappers read the number that starts at the given (1-based)
// character of Param: blanks skipped, digits until the first other character,
// no digit gives 0. A number outside a table gives 0x00.
char ReadColorValue(int32_t intColor);        // 0..15 -> 'a'..'p'
char ReadFontValue(int32_t intFont);          // 0..6  -> 'q'..'w'
char ReadShow(const QByteArray &strShow);     // mode 0..23 -> 'A'..'X'
int32_t ReadSymbols(const QByteArray &strSymbols);   // 0..29 -> 66..95, else 0
// Extended character 0..83 -> its byte (model::extCharByte); -1 for a number that has none.
int32_t ReadExChar(const QByteArray &strExChar);
char ReadUserBMP(const QByteArray &strBMP);   // 1..8 -> 'I'..'P'
char ReadBMP(const QByteArray &strBMP);       // 0..7 -> 'Q'..'X'
char ReadCartoon(const QByteArray &strCartoon);   // 0..7 -> 'i'..'p'
char ReadBeep(const QByteArray &strBeep);     // 0..2 -> 'q'..'s'
char ReadSpeed(const QByteArray &strSpeed);   // 0..7 -> '1'..'8'
char ReadPauses(const QByteArray &strPauses); // 0..7 -> '1'..'8'

// The number a Param mapper reads, from the 1-based character `from` on.
int32_t paramNumber(const QByteArray &param, int from);

// --- the stream ----------------------------------------------------------------
struct MessageStream {
    QByteArray bytes;
    // Index of the CR that opens the header of each message after the first,
    // ascending. The serial sender cuts its writes there.
    std::vector<int32_t> headerStarts;
};

struct EncodeResult {
    bool ok = false;
    MessageStream stream;   // empty when the encoding was refused
    QString error;          // why it was refused
};

// Encodes items 1..lastItem (item 0 is the row start of row 1). The code
// string decides each item's kind (byte k for item k). Refuses, with nothing
// half-built, a list it cannot encode: a code string or item list shorter than
// lastItem + 1, a symbol outside 0..29, an extended character outside the
// pickers' cells 0..65, a typed code below 31 or 127, a message number outside
// 1..99 at a header.
EncodeResult encodeMessageStream(const std::vector<CanvasItem> &items, int32_t lastItem,
                                 const QByteArray &codeString);

// Where the stream's message segments begin, found by scanning the bytes: 0,
// then every CR followed by "f". Equals 0 + headerStarts for an encoded stream.
std::vector<int32_t> scanSegmentStarts(const QByteArray &stream);

// --- the serial write plan ------------------------------------------------------
inline constexpr int kSerialChunk = 400;

struct SerialWrite {
    int32_t offset = 0;
    int32_t length = 0;
    bool pauseAfter = false;   // 50 ms after this write
};

// Cuts the stream into writes: one segment per message (segment starts as
// given, the first at 0); within a segment writes of `chunk` bytes, each
// followed by a pause; a segment's shorter last write is followed by a pause
// only when it is the stream's last write.
std::vector<SerialWrite> serialWritePlan(int32_t streamLength,
                                         const std::vector<int32_t> &segmentStarts,
                                         int chunk = kSerialChunk);
// The plan for an encoded stream.
std::vector<SerialWrite> serialWritePlan(const MessageStream &stream, int chunk = kSerialChunk);

} // namespace comm
