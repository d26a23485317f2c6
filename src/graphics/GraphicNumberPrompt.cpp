/*
 * Shows a prompt for the number of a stored graphic and opens that graphic in the editor that owns
 * the prompt. IsnDigits reduces whatever reaches the box to at most four digits. Form_Load puts
 * the valid range into the label text. OK reads the total again and checks the typed number
 * against it. If the number is in range, OK hands it to the editor's grid and label and closes the
 * prompt; otherwise it selects the text for retyping. The dialog swallows Esc and Enter, while an
 * event filter on the box turns Enter into OK.
 */
#include "graphics/GraphicNumberPrompt.h"

#include "graphics/GraphicEditorWindow.h"
#include "model/UserGraphics.h"
#include "platform/ProgramDir.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace graphics {

// Non-digits are dropped instead of refused, and the cursor moves back by the dropped characters
// before it. For example, input "1a23" with pos 3 gives "123" with pos 2, so the cursor stays
// after the '2'. The result is never Intermediate, so an empty box is Acceptable and the check for
// empty text falls to OK.
QValidator::State IsnDigits::validate(QString &input, int &pos) const
{
    QString digits;
    int newPos = 0;
    for (int i = 0; i < input.size(); ++i) {
        if (input[i] >= u'0' && input[i] <= u'9') {
            digits += input[i];
            if (i < pos)
                ++newPos;
        }
    }
    // Returning Invalid refuses the whole edit, so the box keeps its previous text rather than
    // being cut to four digits.
    if (digits.size() > kMaxDigits)
        return Invalid;
    input = digits;
    pos = newPos;
    return Acceptable;
}

} // namespace graphics

namespace {
QFont umingFont(double points)
{
    QFont f(QStringLiteral("AR PL UMing CN"));
    f.setPointSizeF(points);
    return f;
}
} // namespace

GraphicNumberPrompt::GraphicNumberPrompt(GraphicEditorWindow &editor, QWidget *parent)
    : LoadedDialog(platform::Placement::OnScreen, parent), m_editor(editor)
{
    setObjectName(QStringLiteral("GraphicNumberPrompt"));
    setWindowTitle(QStringLiteral("Please input ISN:"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(395, 114);

    promptLabel = new QLabel(QStringLiteral("Please input the ISN that you want to edit:"), this);
    promptLabel->setGeometry(24, 16, 249, 40);   // ends above the number box
    promptLabel->setFont(umingFont(10.5));
    promptLabel->setWordWrap(true);
    promptLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    txtISN = new QLineEdit(this);
    txtISN->setObjectName(QStringLiteral("txtISN"));
    txtISN->setGeometry(88, 56, 73, 25);
    txtISN->setFont(umingFont(12));
    // Qt deletes the validator along with its parent txtISN.
    txtISN->setValidator(new graphics::IsnDigits(txtISN));
    // The filter lets Enter typed in the box reach OK before either the box or the dialog sees it.
    txtISN->installEventFilter(this);
    CmdOK = new QPushButton(QStringLiteral("Ok"), this);
    CmdOK->setGeometry(312, 32, 65, 25);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setGeometry(312, 72, 65, 25);
    // Push buttons in a dialog are auto-default otherwise, so Enter would press whichever button
    // has focus.
    for (QPushButton *b : {CmdOK, cmdCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(CmdOK, &QPushButton::clicked, this, &GraphicNumberPrompt::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &GraphicNumberPrompt::cmdCancel_Click);
    // The label must exist before Form_Load, because Form_Load replaces its text with one that
    // shows the range.
    Form_Load();
    txtISN->setFocus();
}

void GraphicNumberPrompt::Form_Load()
{
    const int32_t n = UserGraphics::ReadTotal(platform::programDir(), 1);
    promptLabel->setText(QStringLiteral("Please input the ISN(1---%1 )that you want to edit:").arg(n));
}

void GraphicNumberPrompt::cmdOk_Click()
{
    const int32_t total = UserGraphics::ReadTotal(platform::programDir(), 1);
    const QString text = txtISN->text();
    // Text of at most four digits cannot overflow toInt. A number outside the range is refused;
    // for example, "0" fails, and "013" fails when the total is 12.
    const int32_t v = text.toInt();
    if (text.isEmpty() || v < 1 || v > total) {
        txtISN->setSelection(0, int(text.size()));
        txtISN->setFocus();
        return;
    }
    // The grid gets the text as typed, leading zeros included, while the label shows the number
    // without them.
    m_editor.dotGrid->EditOldDot(text);
    m_editor.lblISN->setText(QString::number(v));
    // The label is resized so its width fits the new number.
    m_editor.lblISN->adjustSize();
    close();
}

void GraphicNumberPrompt::cmdCancel_Click() { close(); }

void GraphicNumberPrompt::keyPressEvent(QKeyEvent *e)
{
    // Esc does nothing; Enter reaches OK only from the box.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Returning without calling the base stops QDialog from rejecting on Esc or pressing a
        // default button on Enter.
        e->accept();
        return;
    }
    LoadedDialog::keyPressEvent(e);
}

bool GraphicNumberPrompt::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtISN && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            cmdOk_Click();
            // Returning true consumes the key, so neither the line edit nor keyPressEvent sees
            // this Enter.
            return true;
        }
    }
    return LoadedDialog::eventFilter(o, e);
}
