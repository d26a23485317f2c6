/*
 * Turns graphic-list pictures into sign frames in three steps. ShrinkLatticePicture samples each 4
 * x 4 block down to one pixel per dot. ChangeToBMP thresholds those pixels into four bit planes,
 * and AssembleLatticeFrame wraps the planes in the header, the slot letter and two CRs.
 * BuildLatticeFrame runs that chain for one entry after a width and slot check. BuildLatticeFrames
 * checks the whole list once before building, so a refused list yields no frames at all.
 */
#include "comm/LatticeFrame.h"

#include "platform/Seam.h"

#include <QColor>
#include <algorithm>

namespace comm {

QImage ShrinkLatticePicture(const QImage &entry, int signWidth)
{
    // The work picture is 8 rows high although only 7 rows are encoded; the extra row stays black
    // and ChangeToBMP never reads it. A negative width gives an empty picture.
    QImage work(std::max(signWidth, 0), 8, QImage::Format_RGB32);
    work.fill(qRgb(0, 0, 0));
    // Only whole blocks count, and dots beyond the work picture are dropped: a 42 x 28 picture
    // with signWidth 10 gives min(10, 10) = 10 columns and min(7, 8) = 7 rows.
    const int dotsX = std::min(entry.width() / kLatticeDotPixels, work.width());
    const int dotsY = std::min(entry.height() / kLatticeDotPixels, work.height());
    for (int y = 0; y < dotsY; ++y)
        for (int x = 0; x < dotsX; ++x)
            work.setPixel(x, y, entry.pixel(x * kLatticeDotPixels, y * kLatticeDotPixels));
    return work;
}

QByteArray ChangeToBMP(const QImage &work, int signWidth, int paddedWidth)
{
    const int B = std::max(paddedWidth / 8, 0);
    const int planeBytes = kLatticeRows * B;   // one plane
    QByteArray bits(4 * planeBytes, '\0');
    const int litColumns = std::min(signWidth, work.width());
    const int rows = std::min(kLatticeRows, work.height());
    // i runs on across both levels. Level 1 fills bytes 0 .. planeBytes - 1 (red plane 0, green
    // plane 2 at +2 * planeBytes), and level 2 fills the next planeBytes (red plane 1, green plane
    // 3). With paddedWidth 16, B = 2 and planeBytes = 14, giving 56 bytes.
    int i = 0;
    for (int level = 1; level <= 2; ++level) {
        const int threshold = 64 * level;
        for (int r = 0; r < kLatticeRows; ++r) {
            for (int b = 0; b < B; ++b, ++i) {
                unsigned char red = 0, green = 0, mask = 0x80;
                for (int m = 0; m < 8; ++m, mask >>= 1) {
                    const int c = 8 * b + m;
                    if (c >= litColumns || r >= rows)
                        continue;
                    const QRgb px = work.pixel(c, r);
                    // The test is strict: red 100 sets the bit in level 1 (above 64) but not in
                    // level 2 (not above 128).
                    if (qRed(px) > threshold)
                        red |= mask;
                    if (qGreen(px) > threshold)
                        green |= mask;
                }
                bits[i] = char(red);
                bits[2 * planeBytes + i] = char(green);
            }
        }
    }
    return bits;
}

QByteArray AssembleLatticeFrame(const QByteArray &header, int k, const QByteArray &planes)
{
    QByteArray frame;
    frame.reserve(header.size() + planes.size() + 4);
    frame.append(header);
    frame.append('G');
    // Entry 3 gives the slot letter C.
    frame.append(char('A' + k - 1));
    frame.append(planes);
    frame.append('\r');
    frame.append('\r');
    return frame;
}

QString LatticeRefusal(int entryCount, int paddedWidth)
{
    if (paddedWidth / 8 < 1)
        return QStringLiteral("The sign width is not set (0 dots).");
    if (entryCount > kMaxLatticeEntries)
        return QStringLiteral("The graphic list holds %1 graphics; the sign has %2 graphic slots.")
            .arg(entryCount)
            .arg(kMaxLatticeEntries);
    return {};
}

QByteArray BuildLatticeFrame(const QByteArray &header, int k, const QImage &entryPicture,
                             int signWidth, int paddedWidth, QString *error)
{
    // Passing 0 entries limits LatticeRefusal to the width check. *error is written even on
    // success, so it is emptied then.
    QString reason = LatticeRefusal(0, paddedWidth);
    if (reason.isEmpty() && (k < 1 || k > kMaxLatticeEntries))
        reason = QStringLiteral("There is no graphic slot for graphic %1.").arg(k);
    if (error)
        *error = reason;
    if (!reason.isEmpty())
        return {};
    const QImage work = ShrinkLatticePicture(entryPicture, signWidth);
    return AssembleLatticeFrame(header, k, ChangeToBMP(work, signWidth, paddedWidth));
}

LatticeFrames BuildLatticeFrames(const QByteArray &header, const QList<QImage> &entries,
                                 int signWidth, int paddedWidth)
{
    LatticeFrames out;
    if (entries.isEmpty())
        return out;
    out.error = LatticeRefusal(int(entries.size()), paddedWidth);
    if (!out.ok())
        return out;
    for (int k = 1; k <= entries.size(); ++k)
        out.frames.append(
            BuildLatticeFrame(header, k, entries.at(k - 1), signWidth, paddedWidth));
    return out;
}

void ReportLatticeError(const QString &reason)
{
    platform::seam().msgBox(kLatticeErrorText + reason, platform::OKOnly, platform::Critical,
                            QStringLiteral("Prompt"));
}

} // namespace comm
