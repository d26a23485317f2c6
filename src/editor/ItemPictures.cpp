// The stored item pictures of the main window (mode, speed and stay-time
// labels, the temperature picture, the return mark), the date and time texts
// and the glyph drawing of those texts.
#include "editor/ItemPictures.h"

#include "editor/CanvasEditor.h"
#include "model/GlyphRenderer.h"
#include "platform/PictureBox.h"

#include <QLocale>
#include <QPainter>


namespace {

// An 80 x 28 black cell with the text centred in 11-pixel, non-antialiased type. 80 is the width
// that insertBoxItem gives each mode, speed and stay-time item.
void drawLabel(platform::PictureBox &box, const QString &text, QRgb colour)
{
    box.setSize(80, 28);
    box.image().fill(qRgb(0, 0, 0));
    QPainter p(&box.image());
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    f.setStyleStrategy(QFont::NoAntialias);
    p.setFont(f);
    p.setPen(QColor(colour));
    p.drawText(QRect(0, 0, 80, 28), Qt::AlignCenter, text);
}

// A 48 x 28 picture: a white tube with a red column and bulb, a degree ring, a yellow bold C and a
// green bar under it.
void drawTemperature(platform::PictureBox &box)
{
    box.setSize(48, 28);
    box.image().fill(qRgb(0, 0, 0));
    QPainter p(&box.image());
    const QColor red(255, 0, 0), white(255, 255, 255);
    // Thermometer: a tube with a bulb.
    p.setPen(white);
    p.drawRect(5, 2, 5, 17);
    p.setBrush(red);
    p.setPen(red);
    p.drawRect(7, 9, 1, 11);
    p.drawEllipse(3, 18, 9, 8);
    // Degree Celsius sign.
    p.setBrush(Qt::NoBrush);
    p.setPen(white);
    p.drawEllipse(17, 2, 4, 4);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(15);
    f.setBold(true);
    f.setStyleStrategy(QFont::NoAntialias);
    p.setFont(f);
    p.setPen(QColor(255, 255, 0));
    p.drawText(QRect(22, 0, 26, 18), Qt::AlignCenter, QStringLiteral("C"));
    // The bar under it.
    p.fillRect(17, 21, 29, 3, QColor(0, 255, 0));
}

// 16 x 28, the same size as one glyph cell and as the default blank, so it fits where a paragraph
// end sits.
void paintReturnMark(platform::PictureBox &box)
{
    box.setSize(16, 28);
    box.image().fill(qRgb(0, 0, 0));
    QPainter p(&box.image());
    const QColor c(0, 128, 255);
    p.setPen(c);
    // A bent arrow: down from the top right, then left to an arrow head.
    p.drawLine(12, 6, 12, 18);
    p.drawLine(3, 18, 12, 18);
    p.drawLine(3, 18, 7, 14);
    p.drawLine(3, 18, 7, 22);
}

// Returns the first character of format that is not a letter, digit, space, field letter or quote.
// Quotes are skipped because they enclose literal text in locale format strings. For example,
// "dd.MM.yyyy" gives '.', and a format with no such character gives fallback.
QChar separatorFrom(const QString &format, const QString &fieldLetters, QChar fallback)
{
    for (QChar ch : format) {
        if (!ch.isLetterOrNumber() && !ch.isSpace() && !fieldLetters.contains(ch) && ch != QLatin1Char('\''))
            return ch;
    }
    return fallback;
}

} // namespace

// Sets up 25 mode pictures and 8 each for speed and stay time, numbered from 1 in their text.
// insertBoxItem calls this once, the first time it runs, before indexing these lists; an n outside
// them inserts nothing.
void editor::CanvasEditor::InitItemPictures()
{
    picMethod.resize(25, platform::PictureBox(80, 28));
    picSpeed.resize(8, platform::PictureBox(80, 28));
    picPause.resize(8, platform::PictureBox(80, 28));
    for (int n = 0; n < 25; ++n)
        drawLabel(picMethod[size_t(n)], QStringLiteral("[Method %1]").arg(n + 1), qRgb(0, 128, 255));
    for (int n = 0; n < 8; ++n) {
        drawLabel(picSpeed[size_t(n)], QStringLiteral("[Speed %1]").arg(n + 1), qRgb(255, 255, 255));
        drawLabel(picPause[size_t(n)], QStringLiteral("[Pause %1]").arg(n + 1), qRgb(255, 255, 255));
    }
    drawTemperature(picTemperature);
    paintReturnMark(picReturn);
    // These two stay blank here; the date and time texts are drawn into them later.
    picDate.setSize(592, 28);
    picTime.setSize(CanvasItems::kCanvasWidth, 28);
    itemPicturesReady = true;
}

namespace ItemPictures {

QChar SystemDateSeparator()
{
    // Based on the system locale's short date format; '/' when that format has no separator.
    return separatorFrom(QLocale::system().dateFormat(QLocale::ShortFormat), QStringLiteral("dMyg"),
                         QLatin1Char('/'));
}

QChar SystemTimeSeparator()
{
    return separatorFrom(QLocale::system().timeFormat(QLocale::ShortFormat), QStringLiteral("hHmsapAPt"),
                         QLatin1Char(':'));
}

// Day and month are padded to two digits and the year to four, so a 7 becomes "07". Codes 26, 27
// and 28 have fixed orders and separators. Any other code gives month, day, year joined by
// dateSep, with a '-' separator shown as '/'.
QByteArray DateText(int code, const QDateTime &when, QChar dateSep)
{
    const QDate d = when.date();
    const QByteArray dd = QByteArray::number(d.day()).rightJustified(2, '0');
    const QByteArray mm = QByteArray::number(d.month()).rightJustified(2, '0');
    const QByteArray yyyy = QByteArray::number(d.year()).rightJustified(4, '0');
    switch (code) {
    case 26:
        return yyyy + '-' + mm + '-' + dd;
    case 27:
        return mm + '-' + dd + '-' + yyyy;
    case 28:
        return dd + '/' + mm + '/' + yyyy;
    default: {
        const char sep = dateSep == QLatin1Char('-') ? '/' : char(dateSep.toLatin1());
        return mm + sep + dd + sep + yyyy;
    }
    }
}

QByteArray TimeText(int code, const QDateTime &when, QChar timeSep)
{
    static const char *const kDays[] = {"MON ", "TUE ", "WED ", "THU ", "FRI ", "SAT ", "SUN "};
    const QTime t = when.time();
    // Qt numbers weekdays from Monday as 1; a value outside 1..7 falls back to "MON ".
    const int dow = when.date().dayOfWeek();   // Monday 1
    QByteArray text = kDays[(dow >= 1 && dow <= 7) ? dow - 1 : 0];
    const char sep = char(timeSep.toLatin1());
    const QByteArray mm = QByteArray::number(t.minute()).rightJustified(2, '0');
    if (code == 25)
        return text + QByteArray::number(t.hour()).rightJustified(2, '0') + sep + mm;
    // Hours 0 and 12 both show as 12, and 13 shows as 01. Code 24 appends AM or PM with no space,
    // for example "MON 01:05PM"; other codes other than 25 show the 12-hour time with no suffix.
    const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    text += QByteArray::number(h12).rightJustified(2, '0') + sep + mm;
    if (code == 24)
        text += t.hour() < 12 ? "AM" : "PM";
    return text;
}

int DrawTextGlyphs(GlyphCells::GlyphRenderer &glyphs, platform::PictureBox &cell, platform::PictureBox &box,
                   const QByteArray &text, int fontIndex, int colorIndex)
{
    int x = 0;
    for (char ch : text) {
        // RenderGlyphCell returns the width of the glyph it draws into cell. Each cell is copied
        // so that it ends at the running x: widths 16 then 12 are placed at 0 and 16, and 28 is
        // returned.
        x += GlyphCells::RenderGlyphCell(glyphs, cell, uchar(ch), fontIndex, colorIndex);
        platform::BitBlt(box, x - cell.Width(), 0, cell.Width(), cell.Height(), cell, 0, 0);
    }
    // The cell goes back to the 16 x 28 size of a single glyph for its next use.
    cell.setSize(16, 28);
    box.Refresh();
    return x;
}

} // namespace ItemPictures
