#include "model/Recolor.h"

#include "model/GlyphRenderer.h"
#include "platform/PictureBox.h"

namespace model::Recolor {

namespace {

using platform::PictureBox;

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kRed = qRgb(255, 0, 0);

void sizeLike(PictureBox &box, const PictureBox &model)
{
    if (box.Width() != model.Width() || box.Height() != model.Height())
        box.setSize(model.Width(), model.Height());
}

// Entries 8..11: the pattern's colours ORed into the pure red pixels.
void fillWithPattern(const Pictures &p, int colorIndex)
{
    PictureBox pattern;
    pattern.setImage(GlyphCells::PatternImage(colorIndex));
    const int w = p.picInsert.Width();
    const int h = p.picInsert.Height();

    // 1. The pattern's top-left part, as large as the picture, into Pic2
    //    (black first where a picture larger than the pattern reaches past it).
    p.Pic2.FillRect(0, 0, w, h, kBlack);
    platform::BitBlt(p.Pic2, 0, 0, w, h, pattern, 0, 0, platform::SRCCOPY);
    // 2. Red stays, everything else white.
    RecolorExcept(p.picInsert, p.picSprite, kWhite, kRed);
    // 3., 4. Red OR pattern gives red or yellow; white OR anything stays white.
    platform::BitBlt(p.picSprite, 0, 0, w, h, p.picInsert, 0, 0, platform::SRCCOPY);
    platform::BitBlt(p.Pic2, 0, 0, w, h, p.picSprite, 0, 0, platform::SRCPAINT);
    // 5. Back over the picture, white transparent.
    platform::TransparentBlt(p.picInsert, 0, 0, p.Pic2.Width(), p.Pic2.Height(), p.Pic2, 0, 0,
                             p.Pic2.Width(), p.Pic2.Height(), kWhite);
    // 6. The white background turns black again.
    for (int x = 0; x < p.picSprite.Width(); ++x)
        for (int y = 0; y < p.picSprite.Height(); ++y)
            if (p.picInsert.Point(x, y) == kWhite)
                p.picInsert.PSet(x, y, kBlack);
    p.picInsert.Refresh();
}

} // namespace

void RecolorExcept(PictureBox &picInsert, const PictureBox &picSprite, QRgb newColor, QRgb keepColor)
{
    const QRgb keep = keepColor | 0xff000000u;
    for (int x = 0; x < picSprite.Width(); ++x)
        for (int y = 0; y < picSprite.Height(); ++y)
            if (picInsert.Point(x, y) != keep)
                picInsert.PSet(x, y, newColor);
}

void LoadColor(const Pictures &pics, int colorIndex)
{
    if (colorIndex < 0 || colorIndex >= kColorCount)
        return;
    sizeLike(pics.picSprite, pics.picInsert);
    sizeLike(pics.Pic2, pics.picInsert);
    if (colorIndex < 8) {
        RecolorExcept(pics.picInsert, pics.picSprite, kPlainColors[size_t(colorIndex)], kBlack);
    } else if (colorIndex < 12) {
        fillWithPattern(pics, colorIndex);
    } else {
        const TwoColors c = kTwoColorSchemes[size_t(colorIndex - 12)];
        RecolorExcept(pics.picInsert, pics.picSprite, c.item, kBlack);
        RecolorExcept(pics.picInsert, pics.picSprite, c.cell, c.item);
    }
}

} // namespace model::Recolor
