#include "platform/Controls.h"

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
    setCurrentIndex(i);
    if (Click)
        Click();
}

void ListBox::Clear()
{
    clear();
}

ScrollBar::ScrollBar(QWidget *parent) : QScrollBar(Qt::Vertical, parent)
{
    connect(this, &QScrollBar::valueChanged, this, [this](int) {
        if (Change)
            Change();
    });
}

} // namespace platform
