#pragma once
// User-graphic frames: a graphic of the graphic list goes to one of the sign's
// eight graphic slots dot by dot, as four bit planes (red level 1, red level 2,
// green level 1, green level 2) of 7 rows x W/8 bytes, W being the sign width
// rounded up to a multiple of 8.
//
// Frame: address header, "G", slot letter ("A" for entry 1 .. "H" for entry 8),
// the 28 * W/8 plane bytes, CR CR.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace comm {

// The sign's graphic slots; a list with more entries is refused.
inline constexpr int kMaxLatticeEntries = 8;
inline constexpr int kLatticeRows = 7;
// Pixels per dot in a graphic-list picture (each dot a 4 x 4 block).
inline constexpr int kLatticeDotPixels = 4;

// Start of the message shown when graphics cannot be converted; the reason
// follows it directly.
inline const QString kLatticeErrorText = QStringLiteral("Conversion Lattic to BMP,Error!");

// Shrinks a graphic-list picture (4 x 4 pixels per dot) to the work picture
// of one pixel per dot: signWidth x 8 pixels, black, with the picture's
// (width / 4) x (height / 4) dots painted at (0, 0). Each dot takes the colour
// of one pixel of its block (no smoothing, which would blend colours across
// the brightness thresholds).
QImage ShrinkLatticePicture(const QImage &entry, int signWidth);

// The bit planes (28 * (paddedWidth / 8) bytes) of a work picture: plane q
// (0 red level 1, 1 red level 2, 2 green level 1, 3 green level 2), row r
// (0 top .. 6), byte b; the dot in column c is bit 7 - c % 8 of byte
// (7q + r) * B + c / 8. A bit is set when the pixel's red (planes 0, 1) or green
// (planes 2, 3) component is above 64 (level 1) or above 128 (level 2); blue is
// never used. Columns from signWidth on (the padding up to the multiple of 8)
// and columns or rows outside the picture are dark.
QByteArray ChangeToBMP(const QImage &work, int signWidth, int paddedWidth);

// The LatticeFrame of entry k (1-based) from the address header and the plane
// bytes: header, "G", "A" + k - 1, planes, CR CR.
QByteArray AssembleLatticeFrame(const QByteArray &header, int k, const QByteArray &planes);

// Reason a graphics send is refused, or an empty text when it can go ahead:
// a padded width below 8 (no bytes per row) or more than 8 entries.
QString LatticeRefusal(int entryCount, int paddedWidth);

// The frame of entry k (1-based) from its graphic-list picture
// (signWidth * 4 x 28 pixels). Empty, with *error set to the reason, when
// k is outside 1 .. 8 or the padded width gives no bytes per row.
QByteArray BuildLatticeFrame(const QByteArray &header, int k, const QImage &entryPicture,
                             int signWidth, int paddedWidth, QString *error = nullptr);

// All frames of a graphic list, built before anything is sent. When the list
// is refused (LatticeRefusal) no frame is built and `error` holds the reason.
// An empty list gives no frames and no error.
struct LatticeFrames {
    QList<QByteArray> frames;   // frames[k - 1] is the frame of entry k
    QString error;
    bool ok() const { return error.isEmpty(); }
};
LatticeFrames BuildLatticeFrames(const QByteArray &header, const QList<QImage> &entries,
                                 int signWidth, int paddedWidth);

// Shows "Conversion Lattic to BMP,Error!" followed by the reason (critical
// icon, OK, title "Prompt") through the platform seam.
void ReportLatticeError(const QString &reason);

} // namespace comm
