/*
 * Edits one pixel graphic as a grid of dots, with a preview at half scale in the host's picture
 * box. Mouse input on picContainerView feeds three stroke handlers. A press sets m_fillDot to 0 to
 * open a stroke. Moves paint the cell under the pointer into both the grid and the preview. A
 * release, or a move with no button held, ends the stroke and stores the preview through
 * UserGraphics under the number in the host's label. The arrow keys step that number through the
 * stored graphics and load each one back into the grid.
 */
#include "graphics/DotGrid.h"

#include "model/UserGraphics.h"
#include "platform/ProgramDir.h"
#include "platform/Seam.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QtMath>
#include <algorithm>

namespace {

// Press and release pass the single e->button(), while moves pass the held set e->buttons(), so
// only a move can report two bits at once.
int buttonsOf(Qt::MouseButtons b)
{
    int out = DotGrid::NoButton;
    if (b & Qt::LeftButton)
        out |= DotGrid::Left;
    if (b & Qt::RightButton)
        out |= DotGrid::Right;
    // Any other button counts as the middle one: it paints black as well.
    if (b & ~(Qt::LeftButton | Qt::RightButton))
        out |= DotGrid::Middle;
    return out;
}

// A missing label or text that is not a number both read as 0.
int32_t valueOf(const QLabel *label) { return label ? label->text().trimmed().toInt() : 0; }

// Stands in for a host without a preview.
platform::PictureBox &noPreview()
{
    // A zero-size picture that lives for the whole run, so painting, loading and storing still
    // work when the host gives no preview.
    static platform::PictureBox none(0, 0);
    return none;
}

} // namespace

DotGrid::DotGrid(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    // The view shows picContainer; its callbacks below turn Qt events into the grid's own
    // handlers.
    picContainerView = new graphics::PictureView(picContainer, this);
    picContainerView->setObjectName(QStringLiteral("picContainer"));
    picContainerView->setFocusPolicy(Qt::ClickFocus);
    // Plain moves arrive too: they end a stroke whose release was lost.
    picContainerView->setMouseTracking(true);
    auto at = [](QMouseEvent *e) {
        // Flooring sends a position of -0.5 to -1 rather than 0; cellAt rejects both.
        return QPoint(qFloor(e->position().x()), qFloor(e->position().y()));
    };
    picContainerView->onMousePress = [this, at](QMouseEvent *e) {
        const QPoint p = at(e);
        picContainer_MouseDown(buttonsOf(e->button()), p.x(), p.y());
    };
    picContainerView->onMouseMove = [this, at](QMouseEvent *e) {
        const QPoint p = at(e);
        picContainer_MouseMove(buttonsOf(e->buttons()), p.x(), p.y());
    };
    picContainerView->onMouseRelease = [this, at](QMouseEvent *e) {
        const QPoint p = at(e);
        picContainer_MouseUp(buttonsOf(e->button()), p.x(), p.y());
    };
    picContainerView->onKey = [this](QKeyEvent *e) { picContainer_KeyDown(e->key()); };

    // No stored design: the defaults, each through its write.
    setDotWidth(8);
    setCol(16);
    setRow(16);
    setDotLine(2);
    setDotFillColor(255);
    setFillDot(1);
    setCurrentLM(1);
}

void DotGrid::ReadProperties(const Design &d)
{
    // Columns, rows and dot width are taken together or not at all; a size that does not fit keeps
    // the current one. The other fields are always taken.
    if (fits(d.Col, d.Row, d.DotWidth)) {
        m_col = d.Col;
        m_row = d.Row;
        m_dotWidth = d.DotWidth;
    }
    m_dotLine = d.DotLine;
    m_fillColor = d.DotFillColor;
    m_fillDot = d.FillDot;
    m_currentLM = d.CurrentLM;
    m_totalLM = d.TotalLM;
    Refresh();
}

// ---- properties ------------------------------------------------------------------------

bool DotGrid::fits(int32_t col, int32_t row, int32_t dotWidth) const
{
    if (col < 0 || row < 0 || dotWidth < 1)
        return false;
    // The products are widened to 64 bits so that a large column count cannot overflow. The +1 is
    // the closing grid line: 16 columns of 8 pixels need 129 pixels.
    return int64_t(col) * dotWidth + 1 <= kMaxGridPixels && int64_t(row) * dotWidth + 1 <= kMaxGridPixels;
}

bool DotGrid::setGridSize(int32_t col, int32_t row, int32_t dotWidth)
{
    if (!fits(col, row, dotWidth))
        return false;
    m_col = col;
    m_row = row;
    m_dotWidth = dotWidth;
    Refresh();
    return true;
}

bool DotGrid::setCol(int32_t v) { return setGridSize(v, m_row, m_dotWidth); }
bool DotGrid::setRow(int32_t v) { return setGridSize(m_col, v, m_dotWidth); }
bool DotGrid::setDotWidth(int32_t v) { return setGridSize(m_col, m_row, v); }

void DotGrid::setDotLine(int32_t v)
{
    m_dotLine = v;
    Refresh();
}

void DotGrid::setDotFillColor(uint32_t vbColor)
{
    m_fillColor = vbColor & 0xffffffu;
    Refresh();
}

void DotGrid::setFillDot(int32_t v)
{
    m_fillDot = v;
    Refresh();
}

// ---- drawing ---------------------------------------------------------------------------

void DotGrid::Refresh() { PaintDraw(); }

void DotGrid::PaintDraw()
{
    // With 16 columns of 8 pixels, w is 129 and lines fall on x = 0, 8, …, 128.
    const int w = m_col * m_dotWidth + 1;
    const int h = m_row * m_dotWidth + 1;
    picContainer.setSize(w, h);
    picContainerView->resize(w, h);
    auto horizontal = [&] {
        for (int y = 0; y <= h; y += m_dotWidth)
            picContainer.FillRect(0, y, w, 1, kLineColor);
    };
    auto vertical = [&] {
        for (int x = 0; x <= w; x += m_dotWidth)
            picContainer.FillRect(x, 0, 1, h, kLineColor);
    };
    // A value of 0 draws only vertical lines, 1 only horizontal ones, 2 both, and any other value
    // none.
    switch (m_dotLine) {
    case 0: vertical(); break;
    case 1: horizontal(); break;
    case 2:
        horizontal();
        vertical();
        break;
    default: break;
    }
    picContainer.Refresh();
}

void DotGrid::paintCell(int c, int r, QRgb color)
{
    // The fill starts one pixel past the grid line. For cell (3, 2) at width 8, the grid fills 7×7
    // pixels at (25, 17) and the preview fills 4×4 at (12, 8).
    const int p = m_dotWidth * c;
    const int q = m_dotWidth * r;
    picContainer.FillRect(p + 1, q + 1, m_dotWidth - 1, m_dotWidth - 1, color);
    picContainer.Refresh();
    platform::PictureBox &preview = hostPreview();
    preview.FillRect(p / 2, q / 2, m_dotWidth / 2, m_dotWidth / 2, color);
    preview.Refresh();
}

bool DotGrid::cellAt(int x, int y, int *c, int *r) const
{
    // A coordinate that is a multiple of the dot width lies on a grid line and hits no cell. With
    // width 8, x = 16 is a line and x = 17 is in column 2.
    if (x <= 0 || y <= 0)
        return false;
    const int cc = x / m_dotWidth;
    const int rr = y / m_dotWidth;
    if (cc >= m_col || rr >= m_row || x % m_dotWidth == 0 || y % m_dotWidth == 0)
        return false;
    *c = cc;
    *r = rr;
    return true;
}

void DotGrid::NewDot()
{
    platform::PictureBox &preview = hostPreview();
    preview.Cls();
    preview.Refresh();
    picContainer.Cls();
    // A new graphic takes the number after the last stored one.
    m_currentLM = m_totalLM + 1;
    Refresh();
}

void DotGrid::EditOldDot(const QString &LMNumber)
{
    platform::PictureBox &preview = hostPreview();
    preview.Cls();
    preview.Refresh();
    // The number the text begins with ("03" is 3); the prompt gives digits only.
    int32_t k = 0;
    for (QChar ch : LMNumber.trimmed()) {
        // Reading stops once k passes kMaxTotal, so a long run of digits cannot overflow and is
        // then rejected by the range check.
        if (!ch.isDigit() || k > UserGraphics::kMaxTotal)
            break;
        k = k * 10 + ch.digitValue();
    }
    if (k >= 1 && k <= UserGraphics::kMaxTotal)
        ShowStoredGraphic(k);
}

void DotGrid::ClearDot()
{
    picContainer.Cls();
    PaintDraw();
}

void DotGrid::ShowStoredGraphic(int32_t k)
{
    const QString dir = platform::programDir();
    const UserGraphics::Loaded g = UserGraphics::LoadGraphic(dir, UserGraphics::ReadName(dir, k), m_col);
    platform::PictureBox &preview = hostPreview();
    // Loading replaces the preview's picture and its drawing.
    preview.setPicture(g.image);
    preview.Cls();
    preview.Refresh();
    // Each cell shows the stored pixel at the top left of its dot.
    picContainer.Cls();
    const QImage &shown = preview.image();
    for (int r = 0; r < m_row; ++r)
        for (int c = 0; c < m_col; ++c) {
            // Each dot samples the preview at half scale. A black pixel leaves its cell empty. The
            // block is width+1 wide so it covers its lines, and PaintDraw draws the lines over it
            // afterwards.
            const int x = m_dotWidth * c / 2, y = m_dotWidth * r / 2;
            const QRgb px = x < shown.width() && y < shown.height() ? shown.pixel(x, y) : qRgb(0, 0, 0);
            if ((px & 0xffffff) != 0)
                picContainer.FillRect(m_dotWidth * c, m_dotWidth * r, m_dotWidth + 1, m_dotWidth + 1, px);
        }
    PaintDraw();
    // The message comes after drawing, so a graphic that fails to load is already shown empty
    // behind it.
    if (!g.ok())
        platform::seam().msgBox(QStringLiteral("Graphic %1 cannot be shown; it is shown empty.\n%2").arg(k).arg(g.message),
                                platform::OKOnly, platform::Exclamation, QStringLiteral("Prompt:"));
}

// ---- strokes -------------------------------------------------------------------------------

void DotGrid::picContainer_MouseDown(int button, int x, int y)
{
    // Opening a stroke; any button but the left one is passed on as Right and paints black.
    m_fillDot = 0;
    if (Host.enableEditItems)
        Host.enableEditItems();
    picContainer_MouseMove(button == Left ? Left : Right, x, y);
}

void DotGrid::picContainer_MouseMove(int buttons, int x, int y)
{
    // A nonzero m_fillDot means no stroke is open, so plain tracking moves do nothing.
    if (m_fillDot != 0)
        return;
    if (buttons == NoButton) {
        // The stroke's release never came (the pointer left the window while
        // another took the mouse ...): end it as the release would.
        endStroke();
        return;
    }
    // The left button paints the fill colour; every other combination paints black.
    const QRgb color = buttons == Left ? platform::fromVbColor(m_fillColor) : qRgb(0, 0, 0);
    int c = 0, r = 0;
    if (cellAt(x, y, &c, &r))
        paintCell(c, r, color);
}

void DotGrid::picContainer_MouseUp(int, int, int)
{
    // Every release stores, also that of a second button let go after the
    // first release ended the stroke (the store writes the new file before it
    // drops the old one, so storing again loses nothing).
    endStroke();
}

void DotGrid::endStroke()
{
    m_fillDot = 1;
    // The graphic being drawn now counts toward the total, so a new graphic from NewDot raises it
    // by one.
    m_totalLM = m_currentLM;
    StoreGraphic();
}

void DotGrid::StoreGraphic()
{
    if (m_col < 1)
        return;   // a sign without columns has no graphic
    QLabel *isnLabel = Host.lblISN;
    QLabel *totalLabel = Host.lblTotal;
    const int32_t isn = valueOf(isnLabel);
    const int32_t total = valueOf(totalLabel);
    const UserGraphics::StoreResult r =
        UserGraphics::StoreGraphic(platform::programDir(), isn, total, hostPreview().image(), m_col);
    // A full disk fails every stroke: the user is told once, until a store
    // goes through again.
    const QString message = m_storeFailures.messageFor(r);
    if (!message.isEmpty())
        platform::seam().msgBox(message, platform::OKOnly, platform::Critical, QStringLiteral("Error"));
    if (!r.ok)
        return;
    // The label changes only when the store reports a total that differs from the one it was
    // given.
    if (totalLabel && r.total != total)
        totalLabel->setText(QString::number(r.total));
}

void DotGrid::picContainer_KeyDown(int key)
{
    if (!Host.lblISN)
        return;
    const int32_t n = valueOf(Host.lblISN);
    const int32_t t = valueOf(Host.lblTotal);
    int32_t next = 0;
    // Left and Up step back and Right and Down step forward, staying within 1..total. Any other
    // key, or a step past either end, leaves next at 0.
    if ((key == Qt::Key_Left || key == Qt::Key_Up) && n > 1)
        next = n - 1;
    else if ((key == Qt::Key_Right || key == Qt::Key_Down) && n < t)
        next = n + 1;
    if (next < 1)
        return;
    Host.lblISN->setText(QString::number(next));
    ShowStoredGraphic(next);
}

platform::PictureBox &DotGrid::hostPreview() { return Host.picPrive ? *Host.picPrive : noPreview(); }
