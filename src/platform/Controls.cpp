/*
 * Wraps Qt's combo box and scroll bar so that handlers kept as plain function members run on user
 * choices and value changes, and adds a validator that refuses control characters.
 */
#include "platform/Controls.h"

#include <QLineEdit>
#include <QWheelEvent>

namespace platform {

ListBox::ListBox(QWidget *parent) : QComboBox(parent)
{
    // A user's choice (also of the entry already shown) runs Click.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (Click)
            Click();
    });
}

void ListBox::setListIndex(int i)
{
    if (i < -1 || i >= count())
        return;
    // setCurrentIndex alone does not emit activated, so Click is run here by hand; that is why it
    // runs even when i was already chosen.
    setCurrentIndex(i);
    if (Click)
        Click();
}

void ListBox::showEntry(int i)
{
    if (i >= 0 && i < count())
        setCurrentIndex(i);
}

void ListBox::Clear()
{
    clear();
}

void ListBox::wheelEvent(QWheelEvent *e)
{
    if (m_wheelChooses) {
        QComboBox::wheelEvent(e);
        return;
    }
    // Nothing is chosen; the wheel goes on to the window beneath.
    e->ignore();
}

QValidator::State NoControlCharacters::validate(QString &input, int &pos) const
{
    (void)pos;
    for (const QChar c : input) {
        const QChar::Category cat = c.category();
        // Other_Control covers tab, line feed and carriage return; returning Invalid makes the
        // line edit reject the whole edit.
        if (cat == QChar::Other_Control || cat == QChar::Separator_Line || cat == QChar::Separator_Paragraph)
            return Invalid;
    }
    return Acceptable;
}

void refuseControlCharacters(QLineEdit *edit)
{
    edit->setValidator(new NoControlCharacters(edit));
}

ScrollBar::ScrollBar(QWidget *parent) : QScrollBar(Qt::Vertical, parent)
{
    connect(this, &QScrollBar::valueChanged, this, [this](int) {
        if (Change)
            Change();
    });
}

} // namespace platform
