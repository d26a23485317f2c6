// The widening of cut texts in a window placed by numbers: what is cut grows
// to its text, what stands right of it in its rows moves right by as much,
// everything else stays, the frame at the right edge and the window grow.
#include "platform/TextFit.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// A picture area of the program's own: never resized.
class Picture : public QWidget {
public:
    using QWidget::QWidget;
};

} // namespace

class TstTextFitRows : public QObject {
    Q_OBJECT
private slots:
    void cutControlsGrowAndTheirRowsMove()
    {
        QDialog window;
        window.setFixedSize(400, 200);
        // Row 1: a label, a list box too narrow for its entries, a button.
        auto *label = new QLabel(QStringLiteral("F:"), &window);
        label->setGeometry(8, 12, 30, 17);
        auto *box = new QComboBox(&window);
        box->setObjectName(QStringLiteral("box"));
        box->setGeometry(40, 8, 40, 21);
        box->addItems({QStringLiteral("7*6 [Default]"), QStringLiteral("5*11 Short & Wide")});
        auto *after = new QPushButton(QStringLiteral("Go"), &window);
        after->setGeometry(100, 8, 90, 25);
        // Hidden, right of the box: moves with its row but pushes nothing.
        auto *hidden = new QLabel(QStringLiteral("a long hidden caption, never shown"), &window);
        hidden->setGeometry(200, 8, 20, 17);
        hidden->hide();
        // Row 2: a frame with a cut caption holding a cut button; right of it
        // a picture.
        auto *frame = new QGroupBox(QStringLiteral("A frame caption much wider than the frame"), &window);
        frame->setGeometry(8, 60, 60, 60);
        auto *inner = new QPushButton(QStringLiteral("A button caption"), frame);
        inner->setGeometry(8, 20, 30, 25);
        auto *picture = new Picture(&window);
        picture->setGeometry(80, 60, 100, 28);
        // Row 3: a frame spanning the window, texts that fit, left alone.
        auto *bottom = new QGroupBox(&window);
        bottom->setGeometry(8, 130, 384, 60);
        auto *ok = new QPushButton(QStringLiteral("OK"), bottom);
        ok->setGeometry(16, 16, 81, 33);
        const QRect okWas = ok->geometry();

        platform::fitTexts(&window);

        QCOMPARE(box->width(), platform::textWidthNeeded(box));
        QVERIFY(box->width() > 40);
        const int grown = box->width() - 40;
        QCOMPARE(label->geometry(), QRect(8, 12, 30, 17));
        QCOMPARE(box->pos(), QPoint(40, 8));
        QCOMPARE(after->geometry(), QRect(100 + grown, 8, 90, 25));
        QCOMPARE(hidden->geometry(), QRect(200 + grown, 8, 20, 17));

        QVERIFY(inner->width() >= platform::textWidthNeeded(inner));
        QCOMPARE(inner->pos(), QPoint(8, 20));
        QVERIFY(frame->width() >= platform::textWidthNeeded(frame));
        QVERIFY(frame->width() >= inner->x() + inner->width());
        QCOMPARE(frame->pos(), QPoint(8, 60));
        QCOMPARE(picture->size(), QSize(100, 28));
        QCOMPARE(picture->pos(), QPoint(80 + frame->width() - 60, 60));

        // The window grew to hold the rows, keeping at most 8 pixels right of
        // what moved; the bottom frame keeps its right edge in line.
        const int right = std::max(after->x() + after->width(), picture->x() + picture->width());
        QCOMPARE(window.width(), std::max(400, right + 8));
        QCOMPARE(window.minimumWidth(), window.maximumWidth());
        QCOMPARE(bottom->x() + bottom->width(), window.width() - 8);
        QCOMPARE(ok->geometry(), okWas);

        // Fitted texts stay as they are when fitted again.
        QList<QRect> now;
        for (QWidget *w : window.findChildren<QWidget *>())
            now << w->geometry();
        const QSize size = window.size();
        platform::fitTexts(&window);
        QList<QRect> again;
        for (QWidget *w : window.findChildren<QWidget *>())
            again << w->geometry();
        QCOMPARE(again, now);
        QCOMPARE(window.size(), size);
    }

    void wrappedLabelWidensToItsHeight()
    {
        QDialog window;
        window.setFixedSize(300, 100);
        auto *l = new QLabel(QStringLiteral("Please input the address of the sign that will receive it"), &window);
        l->setWordWrap(true);
        const int lines = 2;
        l->setGeometry(8, 8, 60, l->fontMetrics().lineSpacing() * lines + 2);
        QVERIFY(l->heightForWidth(60) > l->height());
        platform::fitTexts(&window);
        QVERIFY(l->width() > 60);
        QVERIFY(l->heightForWidth(l->width()) <= l->height());
        QVERIFY(l->heightForWidth(l->width() - 1) > l->height());   // no wider than needed
    }

    // A label placed by its corner is measured as it will be shown (its own
    // size, not the default one); where its text runs into the box beside it,
    // the box and the rest of its row move clear of it. A frame around
    // what it holds and pictures that overlap by design stay as they are.
    void textsThatRunIntoTheirNeighbourMoveClear()
    {
        QDialog window;
        window.setFixedSize(400, 120);
        auto *label = new QLabel(QStringLiteral("A label wider than its room:"), &window);
        label->move(8, 12);
        const int labelWidth = label->sizeHint().width();
        auto *box = new QComboBox(&window);
        box->setGeometry(8 + labelWidth - 10, 8, 80, 21);   // 10 pixels under the label's text
        box->addItem(QStringLiteral("x"));
        auto *after = new QPushButton(QStringLiteral("Go"), &window);
        after->setGeometry(box->x() + 80 + 6, 8, 40, 25);
        // A frame around a label: neither moves.
        auto *frame = new QGroupBox(&window);
        frame->setGeometry(8, 50, 200, 60);
        auto *inside = new QLabel(QStringLiteral("In the frame"), &window);
        inside->setGeometry(16, 70, 100, 17);
        // Two pictures of the program's own, one over the other.
        auto *picA = new Picture(&window);
        picA->setGeometry(220, 50, 40, 28);
        auto *picB = new Picture(&window);
        picB->setGeometry(250, 50, 40, 28);

        platform::fitTexts(&window);

        QCOMPARE(label->geometry(), QRect(QPoint(8, 12), label->sizeHint()));
        QCOMPARE(label->width(), labelWidth);
        const int shift = 10 + 4;
        QCOMPARE(box->geometry(), QRect(8 + labelWidth + 4, 8, 80, 21));
        QCOMPARE(after->x(), 8 + labelWidth - 10 + 80 + 6 + shift);
        QVERIFY(!label->geometry().intersects(box->geometry()));
        QCOMPARE(frame->geometry(), QRect(8, 50, 200, 60));
        QCOMPARE(inside->geometry(), QRect(16, 70, 100, 17));
        QCOMPARE(picA->geometry(), QRect(220, 50, 40, 28));
        QCOMPARE(picB->geometry(), QRect(250, 50, 40, 28));
    }
};

QTEST_MAIN(TstTextFitRows)
#include "tst_textfit_rows.moc"
