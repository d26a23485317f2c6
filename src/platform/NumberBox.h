#pragma once
// Number boxes: text boxes that hold only decimal digits, up to their length,
// whether the digits are typed or pasted (Ctrl+V, the context menu, a drop).
// An edit that would bring in anything else changes nothing. A box may hold
// its value to a cap (a larger value becomes the cap at once) and may refuse
// Backspace. Text set by the program is not checked.

#include <QValidator>

class QLineEdit;

namespace platform {

// Accepts an empty text or digits only; with a cap, a value above it is
// replaced by the cap.
class DigitsOnly : public QValidator {
    Q_OBJECT
public:
    explicit DigitsOnly(QObject *parent = nullptr, int cap = -1) : QValidator(parent), m_cap(cap) {}
    State validate(QString &input, int &pos) const override;

private:
    int m_cap;   // -1: none
};

struct NumberBoxOptions {
    int maxLength = 3;
    int cap = -1;             // the largest value it holds (-1: only its length limits it)
    bool backspace = true;    // false: Backspace is refused (Delete still works)
};

// Makes `edit` a number box.
void makeNumberBox(QLineEdit *edit, const NumberBoxOptions &options);

} // namespace platform
