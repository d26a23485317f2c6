#pragma once
// The About box: product name and maker, opened by the main window's About
// item (which is hidden). The link to the maker's web page is kept hidden and
// carries no address, so the box never opens anything.

#include <QDialog>
#include <QPointer>

class QLabel;
class QFrame;
class QPushButton;

class AboutBox : public QDialog {
public:
    explicit AboutBox(QWidget *parent = nullptr);

    QLabel *lblTitle = nullptr;
    QLabel *lblMaker = nullptr;
    QLabel *lblLink = nullptr;          // hidden, never shown
    QFrame *linkLines[4] = {};          // its frame lines, hidden
    QPushButton *cmdOK = nullptr;
};

// The About box (created on first use).
AboutBox &aboutBox();
