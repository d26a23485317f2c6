#pragma once
// The graphic-number prompt "Please input ISN:": the user types the ISN of a
// stored graphic; OK (or Enter in the box) opens it in the editor that opened
// the prompt (its grid's EditOldDot, then its lblISN) when 0 < ISN <= Total
// ([Lattic] TotalLM, 1 when missing), else selects the text for retyping.
// The box keeps at most four digits whatever comes in (typing or pasting);
// neither button is a default or cancel button, and Esc does nothing.

#include "platform/LoadedDialog.h"

#include <QValidator>

class GraphicEditorWindow;
class QLabel;
class QLineEdit;
class QPushButton;

namespace graphics {
// Keeps the digits of any change and refuses one that would leave more than
// four of them.
class IsnDigits : public QValidator {
public:
    using QValidator::QValidator;
    static constexpr int kMaxDigits = 4;
    State validate(QString &input, int &pos) const override;
};
} // namespace graphics

class GraphicNumberPrompt : public LoadedDialog {
    Q_OBJECT
public:
    explicit GraphicNumberPrompt(GraphicEditorWindow &editor, QWidget *parent = nullptr);

    QLabel *promptLabel = nullptr;
    QLineEdit *txtISN = nullptr;
    QPushButton *CmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    void Form_Load();
    // Opens the typed graphic in the editor and closes, or selects the text.
    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    GraphicEditorWindow &m_editor;
};
