#pragma once
// Program-wide model of the message canvas: the item list behind the canvas,
// its code string, counters and caret, plus the sign settings chosen in
// "Sign Setup". Everything lives in namespace Module1 so that the names match
// what the rest of the program reads and writes directly.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// One item of the canvas: a typed character, a picture item, a row start or a
// paragraph end. The three texts hold single-byte characters and are always
// exactly 2, 3 and 4 bytes long (left-aligned, padded with blanks).
struct CanvasItem {
    QByteArray Code = QByteArray(2, ' ');   // "A " for a typed A, "10" for a row start ...
    int32_t Row = 0;                        // canvas row, from 1
    int32_t Index = 0;                      // position in g_Items when recorded
    int32_t X = 0;                          // right edge in pixels (caret stop after it)
    int32_t Y = 0;                          // top of the row: (Row - 1) * 28
    int32_t FontIndex = 0;                  // cmbFont index when recorded
    int32_t ColorIndex = 0;                 // cmbColor index when recorded
    QByteArray Param = QByteArray(3, ' ');  // kind prefix + picker index ("7", "2", "15" ...)
    int32_t FileNo = 0;                     // message number 1..99
    int32_t ParaNo = 0;                     // paragraph number over the whole canvas
    QByteArray PicTag = QByteArray(4, ' '); // only written on save

    bool operator==(const CanvasItem &o) const = default;

    // Assigns a text to a fixed-width field: cut or blank-padded on the right.
    static QByteArray fixed(const QByteArray &text, int width);
    void setCode(const QByteArray &c) { Code = fixed(c, 2); }
    void setParam(const QByteArray &p) { Param = fixed(p, 3); }
    void setPicTag(const QByteArray &t) { PicTag = fixed(t, 4); }

    bool isParagraphEnd() const { return Param == QByteArray("2  "); }
    bool isRowStart() const { return Code == QByteArray("10"); }
};

namespace Module1 {

// Geometry of the canvas.
inline constexpr int kRowHeight = 28;
inline constexpr int kRowWidth = 560;
inline constexpr int kVisibleRows = 10;
inline constexpr int kMaxTypedItem = 7270;   // typing refused once g_LastItem exceeds this
inline constexpr int kMaxMessages = 99;

// --- item list and companions -------------------------------------------
inline std::vector<CanvasItem> g_Items;
inline std::vector<CanvasItem> g_ScratchItems;
inline int32_t g_LastItem = 0;
inline QByteArray g_CodeString;      // one byte per item (item k is byte k)
inline int32_t g_RowCount = 0;
inline int32_t g_ParaCount = 0;
inline int32_t g_FileCount = 0;
inline int32_t g_CurX = 0;
inline int32_t g_CurY = 0;
inline int32_t g_SavedCurX = 0;
inline int32_t g_SavedCurY = 0;
inline int32_t g_ScrollMaxPx = 0;

// --- document flags ----------------------------------------------------------
inline bool g_IsUntouched = true;
inline bool g_IsFresh = true;
inline bool g_IsSaved = true;
// The last Open read its records; cleared at the start of every Open and by
// Send > File once it has used it.
inline bool g_FileLoaded = false;

// --- sign settings ("Sign Setup") ----------------------------------------
inline int32_t g_SignWidth = 0;
inline int32_t g_SignWidthPadded = 0;
inline bool g_IsSingleColor = false;
inline int32_t g_IniSingleColor = 0;
inline QString g_Country;

// --- insert formats and graphic set --------------------------------------
inline int32_t g_TimeFormatCode = 14;
inline int32_t g_DateFormatCode = 15;
inline QString g_GraphicSetFile;
inline bool g_DeleteNoAsk = false;

// --- request flags for the send window -----------------------------------
inline bool g_ReqTest = false;
inline bool g_ReqHourlyAlarm = false;
inline bool g_ReqSetTime = false;
inline bool g_ReqAlarm = false;
inline bool g_ReqWorkTimeOff = false;
inline bool g_ReqWorkTimeOn = false;
inline bool g_ReqSchedule = false;
inline bool g_ReqGraphics = false;
inline bool g_ReqRunFile = false;
inline bool g_ReqTempAdjust = false;
inline bool g_ReqTempCancel = false;
inline bool g_HourlyAlarmOn = false;

// --- selection on the canvas ----------------------------------------------
inline int32_t g_SelStart = 0;
inline int32_t g_SelEnd = 0;
inline bool g_SelDragging = false;
inline bool g_SelActive = false;

// The code-string character of an item, by the rebuild rule: a typed
// character (Code trimmed shorter than 2) gives its own byte, every other
// item the byte whose value is the number in Code.
char CodeCharOf(const CanvasItem &item);
// Rebuilds g_CodeString from g_Items[0..g_LastItem].
void RebuildCodeString();
// Builds the code string of any list (used by the rebuild and by checks).
QByteArray CodeStringOf(const std::vector<CanvasItem> &items, int32_t last);

// The Param text of an item code with picker index n (already cut to 3).
QByteArray ParamFor(int code, int n);
// The Code text of an item code: two digits for 10, 12..28, 30; else the
// character followed by a blank.
QByteArray CodeFor(int code);

// Fills the last element of g_Items for an append (code, n); reads the font
// and colour selections of the main window's boxes.
void RecordItem(int code, int n);
// Places the caret shape at (g_CurX, g_CurY).
void PlaceCaret();
// Soft row break on the append path before an item with code-string char code.
void NewRow(int code);

// Sets every variable of this namespace back to its start value (program
// start; tests use it between cases).
void ResetState();

} // namespace Module1
