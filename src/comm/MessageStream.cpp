/*
 * Encodes canvas items into the sign's message byte stream and plans how a serial link writes it.
 * Small table mappers turn colour, font and Param numbers into stream bytes. The Encoder walks
 * items 1..lastItem in order, keeping the mode byte position, the current colour and font and a
 * force flag. It opens a header whenever FileNo rises and records each header's CR.
 * serialWritePlan splits the finished stream into chunked writes bounded by those CR positions.
 */
#include "comm/MessageStream.h"

#include "model/ExtendedChars.h"

namespace comm {

namespace {

constexpr char CR = 0x0D;
constexpr int32_t kExCharLastOffered = model::kExtCharLastIndex;   // the last cell any picker shows

char tableByte(int32_t n, int32_t lo, int32_t hi, char first)
{
    // Maps lo..hi onto consecutive bytes from first: ReadColorValue(3) gives 'a' + 3 = 'd'.
    // Anything outside, such as ReadUserBMP on 0, gives 0.
    return (n >= lo && n <= hi) ? char(first + (n - lo)) : char(0);
}

} // namespace

int32_t paramNumber(const QByteArray &param, int from) { return CanvasItems::ParamNumber(param, from); }

char ReadColorValue(int32_t intColor) { return tableByte(intColor, 0, 15, 'a'); }
char ReadFontValue(int32_t intFont) { return tableByte(intFont, 0, 6, 'q'); }
char ReadShow(const QByteArray &strShow) { return tableByte(paramNumber(strShow, 2), 0, 23, 'A'); }

int32_t ReadSymbols(const QByteArray &strSymbols)
{
    const int32_t n = paramNumber(strSymbols, 2);
    // Symbols become numbers 66..95 (symbol 5 gives 71), so 0 can stand for an out-of-range
    // symbol.
    return (n >= 0 && n <= 29) ? 66 + n : 0;
}

int32_t ReadExChar(const QByteArray &strExChar) { return model::extCharByte(paramNumber(strExChar, 2)); }

char ReadUserBMP(const QByteArray &strBMP) { return tableByte(paramNumber(strBMP, 3), 1, 8, 'I'); }
char ReadBMP(const QByteArray &strBMP) { return tableByte(paramNumber(strBMP, 2), 0, 7, 'Q'); }
char ReadCartoon(const QByteArray &strCartoon) { return tableByte(paramNumber(strCartoon, 2), 0, 7, 'i'); }
char ReadBeep(const QByteArray &strBeep) { return tableByte(paramNumber(strBeep, 2), 0, 2, 'q'); }
char ReadSpeed(const QByteArray &strSpeed) { return tableByte(paramNumber(strSpeed, 3), 0, 7, '1'); }
char ReadPauses(const QByteArray &strPauses) { return tableByte(paramNumber(strPauses, 3), 0, 7, '1'); }

namespace {

char specialCode(int code)
{
    // Only the special codes listed in Encoder::item reach here; each maps to the letter written
    // after '^'.
    switch (code) {
    case 14: return 'D';
    case 24: return 'E';
    case 25: return 'F';
    case 15: return 'A';
    case 26: return 'B';
    case 27: return 'C';
    case 28: return 'a';
    case 30: return 'H';
    default: return 0;
    }
}

class Encoder {
public:
    Encoder(const std::vector<CanvasItem> &items, const QByteArray &codes)
        : m_items(items), m_codes(codes) {}

    bool run(int32_t lastItem, QString *error)
    {
        // Every stream starts as message 01 in mode A. The mode byte sits at index 3 so a later
        // mode item can overwrite it.
        m_out = QByteArray("f01A");
        m_mode = 'A';
        m_modePos = 3;
        m_color = 0;
        m_font = 0;
        // m_force makes the first visible character restate colour and font even when they match
        // the remembered ones.
        m_force = true;
        // Item 0 is not encoded; it only serves as the FileNo that item 1 is compared with. Only a
        // rising FileNo opens a header; a falling one does not.
        for (int32_t i = 1; i <= lastItem; ++i) {
            if (m_items[size_t(i)].FileNo > m_items[size_t(i - 1)].FileNo && !header(i, error))
                return false;
            if (!item(i, error))
                return false;
        }
        streamEnd();
        return true;
    }

    MessageStream take() { return MessageStream{m_out, m_headerStarts}; }

private:
    static QString itemError(int32_t i, const char *why)
    {
        return QStringLiteral("The message cannot be sent: item %1 %2.").arg(i).arg(QLatin1String(why));
    }

    bool header(int32_t i, QString *error)
    {
        const int32_t fileNo = m_items[size_t(i)].FileNo;
        if (fileNo < 1 || fileNo > 99) {
            *error = itemError(i, "has a message number outside 1..99");
            return false;
        }
        const QByteArray digits = QByteArray::number(fileNo).rightJustified(2, '0');
        // When the mode byte is still the last byte, nothing was written on the page, so that byte
        // becomes the new header's CR. For example, f01A turns into f01 plus CR, and f02A follows.
        if (m_modePos == m_out.size() - 1) {
            m_out[m_modePos] = CR;
            m_headerStarts.push_back(m_modePos);
        } else {
            m_headerStarts.push_back(int32_t(m_out.size()));
            m_out += CR;
        }
        m_out += 'f';
        m_out += digits;
        m_out += m_mode;
        m_modePos = int32_t(m_out.size() - 1);
        return true;
    }

    // True right after a page opened (a CR, then the mode byte), which means the page is still
    // empty.
    bool beforeLastIsCR() const { return m_out.size() >= 2 && m_out[m_out.size() - 2] == CR; }

    void colorStep(const CanvasItem &it, bool forced)
    {
        const char c = ReadColorValue(it.ColorIndex);
        // An escape is written only on a change, or when the caller forces it and m_force is still
        // set.
        if (c != m_color || (forced && m_force)) {
            m_out += '\\';
            m_out += c;
            m_color = c;
        }
    }
    void fontStep(const CanvasItem &it, bool forced)
    {
        const char f = ReadFontValue(it.FontIndex);
        if (f != m_font || (forced && m_force)) {
            m_out += '\\';
            m_out += f;
            m_font = f;
        }
    }

    bool item(int32_t i, QString *error)
    {
        const CanvasItem &it = m_items[size_t(i)];
        const int code = uint8_t(m_codes[i]);
        switch (code) {
        case 10:   // row start
            return true;
        case 12: {   // mode: the page's mode byte, the last one of the page wins
            m_mode = ReadShow(it.Param);
            m_out[m_modePos] = m_mode;
            return true;
        }
        case 13:   // paragraph end: a new page unless the current one is empty
            // A CR just before the last byte means the current page holds nothing, so no second
            // page is opened. m_force is set either way.
            if (!beforeLastIsCR()) {
                m_out += CR;
                m_out += 'A';
                m_mode = 'A';
                m_modePos = int32_t(m_out.size() - 1);
            }
            m_force = true;
            return true;
        case 14: case 24: case 25: case 15: case 26: case 27: case 28: case 30:
            // At the start of a row the colour of the item three places back
            // goes first (skipped when there is no such item).
            if (i > 1 && m_items[size_t(i - 1)].X < 5 && i - 3 >= 0) {
                const char c = ReadColorValue(m_items[size_t(i - 3)].ColorIndex);
                m_out += '\\';
                m_out += c;
                m_color = c;
            }
            colorStep(it, false);
            fontStep(it, false);
            m_out += '^';
            m_out += specialCode(code);
            return true;
        case 16: {   // symbol
            const int32_t n = ReadSymbols(it.Param);
            if (n == 0) {
                *error = itemError(i, "is a symbol without a number 0..29");
                return false;
            }
            colorStep(it, true);
            fontStep(it, false);
            m_out += '^';
            // The symbol goes out as decimal text, so symbol 0 writes ^66.
            m_out += QByteArray::number(n);
            m_force = false;
            return true;
        }
        case 17:
            colorStep(it, false);
            fontStep(it, false);
            m_out += '^';
            m_out += ReadBMP(it.Param);
            return true;
        case 18:
            m_out += '^';
            m_out += ReadCartoon(it.Param);
            return true;
        case 19:
            m_out += '^';
            m_out += ReadBeep(it.Param);
            return true;
        // Speed and pause are backslash escapes rather than '^' items, and they leave m_force as
        // it is.
        case 20:
            m_out += "\\Y";
            m_out += ReadSpeed(it.Param);
            return true;
        case 21:
            m_out += "\\Z";
            m_out += ReadPauses(it.Param);
            return true;
        case 22:
            colorStep(it, false);
            fontStep(it, false);
            m_out += '^';
            m_out += ReadUserBMP(it.Param);
            return true;
        case 23: {   // extended character
            // The pickers offer cells 0..65 in every country's set; a higher
            // number only comes from a hand-made file and has no letter.
            const int32_t b = paramNumber(it.Param, 2) <= kExCharLastOffered ? ReadExChar(it.Param) : -1;
            if (b < 0) {
                *error = itemError(i, "is an extended character the sign does not have");
                return false;
            }
            colorStep(it, true);
            fontStep(it, false);
            m_out += char(b);
            m_force = false;
            return true;
        }
        default:   // typed character
            // Control codes below 31 and DEL (127) are refused; every other code is written as its
            // own byte.
            if (code < 31 || code == 127) {
                *error = itemError(i, "is a character the sign cannot show");
                return false;
            }
            colorStep(it, true);
            fontStep(it, true);
            m_out += char(code);
            m_force = false;
            return true;
        }
    }

    void streamEnd()
    {
        // Each case leaves the stream ending in three CRs. A trailing CR plus mode byte becomes CR
        // CR, and one more CR is added. A trailing CR gets two more, and anything else gets three.
        if (beforeLastIsCR()) {
            m_out[m_out.size() - 1] = CR;
            m_out += CR;
        } else if (m_out.endsWith(CR)) {
            m_out += QByteArray(2, CR);
        } else {
            m_out += QByteArray(3, CR);
        }
    }

    const std::vector<CanvasItem> &m_items;
    const QByteArray &m_codes;
    QByteArray m_out;
    std::vector<int32_t> m_headerStarts;
    char m_mode = 'A';
    int32_t m_modePos = 3;
    char m_color = 0;
    char m_font = 0;
    bool m_force = true;
};

} // namespace

EncodeResult encodeMessageStream(const std::vector<CanvasItem> &items, int32_t lastItem,
                                 const QByteArray &codeString)
{
    EncodeResult r;
    // A negative lastItem is treated as 0, which encodes no item and gives f01A followed by three
    // CRs.
    if (lastItem < 0)
        lastItem = 0;
    // Comparing in 64 bits keeps lastItem + 1 from overflowing when lastItem is the largest
    // int32_t.
    if (int64_t(items.size()) < int64_t(lastItem) + 1 || int64_t(codeString.size()) < int64_t(lastItem) + 1) {
        r.error = QStringLiteral("The message cannot be sent: its item list is incomplete.");
        return r;
    }
    Encoder enc(items, codeString);
    // On refusal r.stream stays empty and r.error holds the reason the encoder wrote.
    if (!enc.run(lastItem, &r.error))
        return r;
    r.stream = enc.take();
    r.ok = true;
    return r;
}

std::vector<int32_t> scanSegmentStarts(const QByteArray &stream)
{
    std::vector<int32_t> starts{0};
    for (int32_t i = 0; i + 1 < stream.size(); ++i) {
        if (stream[i] == CR && stream[i + 1] == 'f')
            starts.push_back(i);
    }
    return starts;
}

std::vector<SerialWrite> serialWritePlan(int32_t streamLength, const std::vector<int32_t> &segmentStarts,
                                         int chunk)
{
    std::vector<int32_t> bounds;
    bounds.push_back(0);
    // Starts that are not above the previous bound or not inside the stream are dropped.
    // Duplicates, out-of-order values and a start at 0 therefore add no empty segment.
    for (int32_t s : segmentStarts)
        if (s > bounds.back() && s < streamLength)
            bounds.push_back(s);
    bounds.push_back(streamLength);

    std::vector<SerialWrite> plan;
    for (size_t seg = 0; seg + 1 < bounds.size(); ++seg) {
        const bool lastSegment = seg + 2 == bounds.size();
        int32_t pos = bounds[seg];
        const int32_t end = bounds[seg + 1];
        // Example with chunk 400, a 1000-byte stream and a start at 500. The first segment gives
        // 0/400 with a pause, then 400/100 without one. The last segment gives 500/400 and
        // 900/100, both with a pause.
        while (end - pos >= chunk) {
            plan.push_back({pos, chunk, true});
            pos += chunk;
        }
        if (pos < end)
            plan.push_back({pos, end - pos, lastSegment});
    }
    return plan;
}

std::vector<SerialWrite> serialWritePlan(const MessageStream &stream, int chunk)
{
    return serialWritePlan(int32_t(stream.bytes.size()), stream.headerStarts, chunk);
}

} // namespace comm
