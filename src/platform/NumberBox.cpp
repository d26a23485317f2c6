/*
 * Turns a line edit into a digits-only box capped at an optional value, and optionally deaf to
 * Backspace through an event filter.
 */
#include "platform/NumberBox.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace platform {

namespace {

// Swallows Backspace on the box it watches.
class NoBackspace : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) {
            const auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Backspace) {
                e->accept();
                // Accepting the shortcut override keeps any shortcut from taking Backspace, so it
                // arrives as a key press, which returning true then swallows.
                return e->type() == QEvent::KeyPress;
            }
        }
        return QObject::eventFilter(o, e);
    }
};

} // namespace

QValidator::State DigitsOnly::validate(QString &input, int &pos) const
{
    for (const QChar c : input)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return Invalid;
    if (m_cap >= 0 && !input.isEmpty()) {
        // Leading zeros do not make a value large.
        int v = 0;
        for (const QChar c : input) {
            v = v * 10 + (c.unicode() - '0');
            // Stopping at the first value past the cap keeps a long run of digits from overflowing
            // int.
            if (v > m_cap)
                break;
        }
        if (v > m_cap) {
            // With cap 255, typing 300 turns the text into 255 with the caret at its end.
            input = QString::number(m_cap);
            pos = int(input.size());
        }
    }
    return Acceptable;
}

void makeNumberBox(QLineEdit *edit, const NumberBoxOptions &options)
{
    edit->setMaxLength(options.maxLength);
    edit->setValidator(new DigitsOnly(edit, options.cap));
    if (!options.backspace)
        edit->installEventFilter(new NoBackspace(edit));
}

} // namespace platform
