#pragma once
// Small controls with the behaviour the program relies on: a list box whose
// chosen entry, set from code, runs its choice handler at once (also when the
// entry does not change); a scroll bar with a Change handler; message labels
// drawn by their strip; text boxes that take no control characters.

#include <QComboBox>
#include <QRgb>
#include <QScrollBar>
#include <QString>
#include <QValidator>
#include <functional>

class QLineEdit;

namespace platform {

class ListBox : public QComboBox {
    Q_OBJECT
public:
    explicit ListBox(QWidget *parent = nullptr);
    int ListIndex() const { return currentIndex(); }
    // Chooses entry i and runs Click, also when i is already chosen. An index
    // outside the entries leaves the box unchanged and runs nothing. -1
    // clears the choice.
    void setListIndex(int i);
    // Shows entry i without running Click (an index outside the entries
    // changes nothing).
    void showEntry(int i);
    int ListCount() const { return count(); }
    QString Text() const { return currentText(); }
    void AddItem(const QString &s) { addItem(s); }
    void Clear();

    std::function<void()> Click;   // the choice handler

    // Whether the mouse wheel over the closed box chooses the next or
    // previous entry (and runs Click), as a combo box does by default. A box
    // whose choice is a command, not a setting, turns it off: then only a
    // choice from the open list or with the keyboard runs Click.
    void setWheelChooses(bool on) { m_wheelChooses = on; }
    bool wheelChooses() const { return m_wheelChooses; }

protected:
    void wheelEvent(QWheelEvent *e) override;

private:
    bool m_fromCode = false;
    bool m_wheelChooses = true;
};

// Refuses any text with a control character (a line break, a tab ...) or a
// line or paragraph separator: typing, a paste or a drop that would bring one
// in changes nothing. Text set by the program is not checked.
class NoControlCharacters : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

// Gives a text box (one whose text goes into the settings file) the
// NoControlCharacters check.
void refuseControlCharacters(QLineEdit *edit);

class ScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit ScrollBar(QWidget *parent = nullptr);
    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    int Value() const { return value(); }
    void setMin(int v) { setMinimum(v); }
    void setMax(int v) { setMaximum(v); }
    void setValue(int v) { QScrollBar::setValue(v); }
    void setSmallChange(int v) { setSingleStep(v); }
    void setLargeChange(int v) { setPageStep(v); }

    std::function<void()> Change;   // runs on every change of the value
};

// One of the message labels of the strip left of the canvas.
struct FileLabel {
    QString Caption;
    int Left = 16;
    int Top = 0;
    int Width = 56;
    int Height = 17;
    bool Visible = false;
    bool Opaque = true;                       // background painted (selected look)
    QRgb BackColor = qRgb(0, 0, 255);
    QRgb ForeColor = qRgb(255, 255, 255);
};

} // namespace platform
