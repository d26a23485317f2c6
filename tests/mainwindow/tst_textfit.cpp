// Every window, as it is shown, is whole: each label, button, option and
// check box, list box (every entry), text box, frame caption and tab shows
// its text whole; no control overlaps another of its container (a frame,
// shape or panel drawn around what it holds aside); none lies, wholly or in
// part, outside its container and so outside its window; every tab of a tab
// strip is in view. The main window's scroll bar stands at the panel's right
// edge, wherever the fit puts that edge, and ends inside the window.
#include "AppState.h"
#include "FakeSeam.h"
#include "WindowCases.h"
#include "comm/SendWindow.h"
#include "mainwindow/CanvasView.h"
#include "mainwindow/MainWindow.h"
#include "platform/ProgramDir.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>
#include <functional>

namespace {

QString describe(const QWidget *w, const QString &text)
{
    const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                   : w->objectName();
    return QStringLiteral("%1 \"%2\"").arg(name, text);
}

QString plainText(const QLabel *l)
{
    if (l->textFormat() == Qt::RichText ||
        (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()))) {
        QTextDocument d;
        d.setHtml(l->text());
        return d.toPlainText();
    }
    return l->text();
}

// The width of text in w's font, widest line; a button's or frame's
// shortcut marks (a single '&') take no room.
int advance(const QWidget *w, const QString &text)
{
    int widest = 0;
    QString shown = text;
    if (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QGroupBox *>(w))
        shown.remove(QRegularExpression(QStringLiteral("&(?=[^&])")));
    for (const QString &line : shown.split(QLatin1Char('\n')))
        widest = std::max(widest, w->fontMetrics().horizontalAdvance(line));
    return widest;
}

// What does not fit in control w: one line per text cut, empty when all fit.
// The room is where the style draws the text (its margins, frame, arrow and
// indicator taken off).
QStringList cutTexts(const QWidget *w)
{
    QStringList cut;
    QStyle *st = w->style();
    auto check = [&](const QString &text, int room) {
        const int need = advance(w, text);
        if (need > room)
            cut << QStringLiteral("%1 needs %2 pixels, has %3").arg(describe(w, text)).arg(need).arg(room);
    };
    if (auto *l = qobject_cast<const QLabel *>(w)) {
        const QString text = plainText(l);
        if (text.trimmed().isEmpty())
            return cut;
        const int room = l->contentsRect().width() - 2 * l->margin() - std::max(l->indent(), 0);
        if (!l->wordWrap()) {
            check(text, room);
        } else {
            for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                check(word, room);
            if (l->heightForWidth(l->width()) > l->height())
                cut << QStringLiteral("%1 needs %2 pixels of height, has %3")
                           .arg(describe(w, text))
                           .arg(l->heightForWidth(l->width()))
                           .arg(l->height());
        }
    } else if (auto *b = qobject_cast<const QAbstractButton *>(w)) {
        if (b->text().isEmpty())
            return cut;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        QStyle::SubElement e = QStyle::SE_PushButtonContents;
        if (qobject_cast<const QCheckBox *>(b))
            e = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<const QRadioButton *>(b))
            e = QStyle::SE_RadioButtonContents;
        else if (!qobject_cast<const QPushButton *>(b))
            return cut;   // tool buttons: laid out by their tool bar
        check(b->text(), st->subElementRect(e, &opt, b).width() - icon);
    } else if (auto *c = qobject_cast<const QComboBox *>(w)) {
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        opt.frame = c->hasFrame();
        const int room = st->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width() - 2;
        for (int i = 0; i < c->count(); ++i)
            check(c->itemText(i), room);
        if (c->isEditable())
            check(c->currentText(), room);
    } else if (auto *e = qobject_cast<const QLineEdit *>(w)) {
        if (e->text().isEmpty() || e->echoMode() != QLineEdit::Normal)
            return cut;
        if (qobject_cast<const QComboBox *>(e->parentWidget()))
            return cut;   // a list box's own text box: checked with the box
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.lineWidth = e->hasFrame() ? st->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        const QMargins tm = e->textMargins();
        const int room =
            st->subElementRect(QStyle::SE_LineEditContents, &opt, e).width() - 2 * 2 - tm.left() - tm.right();
        check(e->text(), room);
    } else if (auto *g = qobject_cast<const QGroupBox *>(w)) {
        if (g->title().isEmpty())
            return cut;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.textAlignment = g->alignment();
        opt.lineWidth = 1;
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (g->isFlat())
            opt.features |= QStyleOptionFrame::Flat;
        const QRect label = st->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        // The caption keeps the frame's left indent on its right too.
        check(g->title(), g->width() - 2 * std::max(label.left(), 0));
    } else if (auto *t = qobject_cast<const QTabBar *>(w)) {
        const int space = st->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
        for (int i = 0; i < t->count(); ++i)
            if (t->isTabVisible(i)) {
                check(t->tabText(i).trimmed(), t->tabRect(i).width() - space);
                if (!t->rect().contains(t->tabRect(i)))
                    cut << QStringLiteral("%1 lies outside its tab strip (tab %2,%3 %4 wide, strip %5 wide)")
                               .arg(describe(w, t->tabText(i).trimmed()))
                               .arg(t->tabRect(i).x())
                               .arg(t->tabRect(i).y())
                               .arg(t->tabRect(i).width())
                               .arg(t->width());
            }
    }
    return cut;
}

bool isControl(const QWidget *w)
{
    return qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w) ||
           qobject_cast<const QComboBox *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QGroupBox *>(w) || qobject_cast<const QTabBar *>(w);
}

// A widget whose children stand in it one by one, each a control of its
// own: a window, a plain panel, a frame, the pages of a tab control. Anything
// else (a list box, a scroll bar, a picture of the program's own, the tab
// strip) is one control, whatever it is made of inside.
bool holdsControls(const QWidget *w)
{
    const QMetaObject *m = w->metaObject();
    return w->isWindow() || m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject ||
           m == &QGroupBox::staticMetaObject || m == &QStackedWidget::staticMetaObject ||
           qobject_cast<const QTabWidget *>(w);
}

// The shown controls that stand in container c, and in those of them that
// hold controls, all the way down.
void shownControls(QWidget *c, QList<QWidget *> &out)
{
    for (QObject *o : c->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow() || !w->isVisible())
            continue;
        out << w;
        if (holdsControls(w))
            shownControls(w, out);
    }
}

QString where(const QWidget *w)
{
    const QRect r = w->geometry();
    return QStringLiteral("%1 at %2,%3 %4x%5")
        .arg(describe(w, w->property(qobject_cast<const QGroupBox *>(w) ? "title" : "text").toString()))
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

// What a user would see as broken in the placing of window's controls: one
// control over another, a control cut by the edge of its container.
QStringList misplaced(QWidget *window)
{
    QStringList faults;
    QList<QWidget *> shown;
    shownControls(window, shown);
    for (QWidget *w : shown) {
        const QWidget *p = w->parentWidget();
        if (!p->rect().contains(w->geometry()))
            faults << QStringLiteral("%1 lies outside %2 (%3x%4)")
                          .arg(where(w), p == window ? QStringLiteral("the window") : where(p))
                          .arg(p->width())
                          .arg(p->height());
    }
    for (int i = 0; i < shown.size(); ++i) {
        const QWidget *a = shown[i];
        for (int j = i + 1; j < shown.size(); ++j) {
            const QWidget *b = shown[j];
            if (b->parentWidget() != a->parentWidget() || !a->geometry().intersects(b->geometry()))
                continue;
            // A frame, a shape or a panel around what it holds.
            if (a->geometry().contains(b->geometry()) || b->geometry().contains(a->geometry()))
                continue;
            faults << QStringLiteral("%1 overlaps %2").arg(where(a), where(b));
        }
    }
    return faults;
}

// Makes and shows the window of the case, with the program's state reset.
QPointer<QWidget> showCase(const WindowCase &wc)
{
    destroyMainWindow();
    destroySendWindow();
    model::app().Reset();
    sign().SignWidth = 80;
    sign().SignWidthPadded = 80;
    sign().IsSingleColor = false;
    QPointer<QWidget> window = wc.make();
    if (window) {
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return nullptr;
        QCoreApplication::processEvents();
    }
    return window;
}

void dropCase(const WindowCase &wc, QPointer<QWidget> window)
{
    if (!window)
        return;
    window->hide();
    if (wc.madeWithNew)
        delete window.data();
    else if (auto *d = qobject_cast<QDialog *>(window.data()); d && window != &sendWindow())
        d->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TstTextFit : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    FakeSeamScope *fake = nullptr;

private slots:
    void initTestCase() { platform::setProgramDir(dir.path()); }
    void cleanupTestCase()
    {
        delete fake;
        destroyMainWindow();
    }

    void everyWindowIsWhole_data()
    {
        QTest::addColumn<int>("index");
        const QList<WindowCase> cases = windowCases();
        for (int i = 0; i < cases.size(); ++i)
            QTest::newRow(cases[i].name) << i;
    }
    void everyWindowIsWhole()
    {
        QFETCH(int, index);
        delete fake;
        fake = new FakeSeamScope;
        const WindowCase wc = windowCases().at(index);
        QPointer<QWidget> window = showCase(wc);
        QVERIFY(window);

        QStringList faults;
        for (QWidget *w : window->findChildren<QWidget *>()) {
            if (w->isVisible() && isControl(w))
                faults << cutTexts(w);
        }
        faults << misplaced(window);
        dropCase(wc, window);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1:\n  %2").arg(QString::fromLatin1(wc.name), faults.join(QStringLiteral("\n  ")))));
    }

    // The canvas's scroll bar is the right edge of the black panel, which is
    // the window's, and shows both its arrows; the window keeps its height
    // and ten canvas rows stay in view.
    void mainWindowScrollBarIsWholeAtTheRightEdge_data()
    {
        QTest::addColumn<bool>("singleColor");
        QTest::newRow("single colour") << true;
        QTest::newRow("double colour") << false;
    }
    void mainWindowScrollBarIsWholeAtTheRightEdge()
    {
        QFETCH(bool, singleColor);
        delete fake;
        fake = new FakeSeamScope;
        destroyMainWindow();
        model::app().Reset();
        sign().IsSingleColor = singleColor;
        MainWindow &m = mainWindow();
        m.Form_Load();
        const int builtHeight = m.height();
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        QCoreApplication::processEvents();
        const QRect window = m.rect();
        const QRect panel(m.picBack->mapTo(&m, QPoint(0, 0)), m.picBack->size());
        const QRect bar(m.VScroll1->mapTo(&m, QPoint(0, 0)), m.VScroll1->size());
        const bool barShown = m.VScroll1->isVisible();
        const QRect view(m.canvasView->mapTo(&m, QPoint(0, 0)), m.canvasView->size());
        const int canvasTop = m.picPrint.Top;
        m.hide();
        destroyMainWindow();

        QCOMPARE(window.height(), builtHeight);
        QVERIFY2(window.width() > 716, "the fit widens the window");
        QCOMPARE(panel.right(), window.right());
        QCOMPARE(bar.right(), panel.right());
        QCOMPARE(bar.width(), 17);
        QCOMPARE(bar.top(), panel.top());
        QVERIFY(barShown);
        QVERIFY2(bar.bottom() <= window.bottom(),
                 qPrintable(QStringLiteral("the bar ends at %1, the window at %2").arg(bar.bottom()).arg(window.bottom())));
        // Ten rows of 28 below the canvas's top are in view.
        QVERIFY(window.contains(view));
        QVERIFY2(view.height() >= canvasTop + 10 * 28,
                 qPrintable(QStringLiteral("%1 pixels of canvas in view").arg(view.height())));
    }
};

QTEST_MAIN(TstTextFit)
#include "tst_textfit.moc"
