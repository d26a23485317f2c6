#include "platform/TextFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <algorithm>
#include <vector>

namespace platform {

namespace {

// A content width far above any style's minimum, so that what the style adds
// to it is its margins alone.
constexpr int kWide = 10000;
// The most a grown control keeps between itself and its frame's right edge.
constexpr int kEdge = 8;
// The room kept between two controls of a row whose texts the fixed layout
// let run into each other (a label's text into the box beside it).
constexpr int kRowGap = 4;
// The line edit's own margin left and right of its text.
constexpr int kLineEditMargin = 2;

int textAdvance(const QWidget *w, const QString &text)
{
    const QFontMetrics fm = w->fontMetrics();
    return std::max(fm.size(Qt::TextShowMnemonic, text).width(), fm.boundingRect(text).width());
}

int labelNeed(const QLabel *l)
{
    if (l->text().isEmpty())
        return 0;
    if (!l->wordWrap())
        return l->sizeHint().width();
    // A wrapped text needs the width at which its lines fit the label's height.
    const int whole = l->sizeHint().width();
    int width = l->width();
    auto fits = [l](int w) { return l->heightForWidth(w) <= l->height(); };
    if (fits(width))
        return width;
    int lo = width, hi = std::max(whole, width + 1);
    if (!fits(hi))
        return hi;   // not even one line fits the height: the text shows on one line
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        (fits(mid) ? hi : lo) = mid;
    }
    return hi;
}

int pushButtonNeed(const QPushButton *b)
{
    if (b->text().isEmpty())
        return 0;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    if (b->autoDefault())
        opt.features |= QStyleOptionButton::AutoDefaultButton;
    if (b->isDefault())
        opt.features |= QStyleOptionButton::DefaultButton;
    if (b->isFlat())
        opt.features |= QStyleOptionButton::Flat;
    const int h = b->fontMetrics().height();
    const int margins = b->style()->sizeFromContents(QStyle::CT_PushButton, &opt, QSize(kWide, h), b).width() - kWide;
    const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
    return textAdvance(b, b->text()) + icon + margins;
}

int comboNeed(const QComboBox *c)
{
    int widest = c->isEditable() ? textAdvance(c, c->currentText()) : 0;
    for (int i = 0; i < c->count(); ++i) {
        const int icon = c->itemIcon(i).isNull() ? 0 : c->iconSize().width() + 4;
        widest = std::max(widest, textAdvance(c, c->itemText(i)) + icon);
    }
    if (widest == 0)
        return 0;
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    const int h = c->fontMetrics().height();
    const int margins = c->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(kWide, h), c).width() - kWide;
    return widest + margins;
}

int lineEditNeed(const QLineEdit *e)
{
    if (e->text().isEmpty() || e->echoMode() != QLineEdit::Normal ||
        qobject_cast<const QComboBox *>(e->parentWidget()))
        return 0;
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    const int h = e->fontMetrics().height();
    const int margins = e->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(kWide, h), e).width() - kWide;
    const QMargins tm = e->textMargins();
    const QMargins cm = e->contentsMargins();
    return textAdvance(e, e->text()) + 2 * kLineEditMargin + tm.left() + tm.right() + cm.left() + cm.right() +
           margins;
}

int groupBoxNeed(const QGroupBox *g)
{
    if (g->title().isEmpty())
        return 0;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.rect.setWidth(kWide);
    opt.text = g->title();
    opt.textAlignment = Qt::AlignLeft;
    opt.lineWidth = 1;
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat())
        opt.features |= QStyleOptionFrame::Flat;
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    // The caption keeps its left indent on the right as well.
    return label.right() + 1 + std::max(label.left(), 0);
}

// A widget whose children this places: a plain panel, a frame, a group box,
// the pages of a tab control. The program's own widgets (pictures, the
// canvas) and the toolkit's composite controls place their parts themselves.
bool placesChildren(const QWidget *w)
{
    const QMetaObject *m = w->metaObject();
    return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject ||
           m == &QGroupBox::staticMetaObject;
}

// A control that shows a text (as opposed to a picture, a panel or a scroll
// bar): two of them in a row must not run into each other.
bool showsText(const QWidget *w)
{
    return qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w) ||
           qobject_cast<const QComboBox *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QGroupBox *>(w);
}

bool isLaidOut(const QWidget *w)
{
    const QWidget *p = w->parentWidget();
    return p && p->layout() && p->layout()->indexOf(const_cast<QWidget *>(w)) >= 0;
}

int fitChildren(QWidget *c);

// The width w should have: its text's, or what its children need.
int wantedWidth(QWidget *w)
{
    int want = std::max(w->width(), textWidthNeeded(w));
    if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget *page = tabs->widget(i);
            if (placesChildren(page) && page->width() > 0)
                want = std::max(want, w->width() + fitChildren(page) - page->width());
        }
    } else if (placesChildren(w)) {
        want = std::max(want, fitChildren(w));
    }
    return want;
}

// Fits c's children (placed by numbers) and returns the width c needs.
int fitChildren(QWidget *c)
{
    struct Child {
        QWidget *w;
        QRect was;
        QRect now;
    };
    std::vector<Child> kids;
    for (QObject *o : c->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow() || isLaidOut(w))
            continue;
        // A control placed without a size takes its natural size when it is
        // first shown (a label placed by its corner): measure it so.
        if (!w->isHidden() && !w->testAttribute(Qt::WA_Resized)) {
            w->adjustSize();
            w->setAttribute(Qt::WA_Resized, false);
        }
        kids.push_back({w, w->geometry(), w->geometry()});
    }
    if (kids.empty())
        return c->width();
    for (Child &k : kids)
        if (!k.w->isHidden())
            k.now.setWidth(wantedWidth(k.w));
    // Left to right: each child keeps its gap to every shown child that stood
    // wholly left of it in the same rows; a text whose neighbour on the left
    // ran into it (neither a frame around the other) moves clear of it.
    std::stable_sort(kids.begin(), kids.end(), [](const Child &a, const Child &b) { return a.was.x() < b.was.x(); });
    for (size_t j = 0; j < kids.size(); ++j) {
        Child &b = kids[j];
        int x = b.was.x();
        for (size_t i = 0; i < j; ++i) {
            const Child &a = kids[i];
            if (a.w->isHidden() || a.was.x() >= b.was.x())
                continue;
            if (a.was.y() >= b.was.y() + b.was.height() || b.was.y() >= a.was.y() + a.was.height())
                continue;
            const int gap = b.was.x() - (a.was.x() + a.was.width());
            if (gap >= 0)
                x = std::max(x, a.now.x() + a.now.width() + gap);
            else if (showsText(a.w) && showsText(b.w) && !a.was.contains(b.was) && !b.was.contains(a.was))
                x = std::max(x, a.now.x() + a.now.width() + kRowGap);
        }
        b.now.moveLeft(x);
    }
    int need = c->width();
    int rightmost = 0;
    for (const Child &k : kids) {
        const int margin = c->width() - (k.was.x() + k.was.width());
        if (k.w->isHidden() || margin < 0)
            continue;   // beyond the edge: never shown, needs no room
        rightmost = std::max(rightmost, k.was.x() + k.was.width());
        if (k.now != k.was)
            need = std::max(need, k.now.x() + k.now.width() + std::min(margin, kEdge));
    }
    // A panel or frame that reached the right edge of the others grows with
    // its frame, so that the right edges stay in line.
    const int growth = need - c->width();
    for (Child &k : kids) {
        if (growth > 0 && k.now == k.was && placesChildren(k.w) && k.was.x() + k.was.width() == rightmost)
            k.now.setWidth(k.now.width() + growth);
        if (k.now != k.was)
            k.w->setGeometry(k.now);
    }
    return need;
}

} // namespace

int textWidthNeeded(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w))
        return labelNeed(l);
    if (auto *b = qobject_cast<const QPushButton *>(w))
        return pushButtonNeed(b);
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w))
        return static_cast<const QAbstractButton *>(w)->text().isEmpty() ? 0 : w->sizeHint().width();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return comboNeed(c);
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return lineEditNeed(e);
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return groupBoxNeed(g);
    return 0;
}

void fitTexts(QWidget *window)
{
    QWidget *area = window;
    if (auto *main = qobject_cast<QMainWindow *>(window))
        area = main->centralWidget();
    if (!area || (area == window && window->layout()))
        return;   // a window laid out by its layout sizes its controls itself
    const int need = fitChildren(area);
    const int growth = need - area->width();
    if (growth <= 0)
        return;
    const int width = window->width() + growth;
    if (window->minimumWidth() == window->maximumWidth())
        window->setFixedWidth(width);
    else
        window->resize(width, window->height());
    if (area != window)
        area->resize(need, area->height());
}

} // namespace platform
