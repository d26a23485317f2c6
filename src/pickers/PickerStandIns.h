#pragma once
// The extended-character pickers, until they are built: each is its own
// window, opened modally by the main window's Insert Special menu.
// The pickers leave the caret timer alone.

#include "platform/StandInDialog.h"

class FrmEuropeExtendchar : public StandInDialog {
public:
    FrmEuropeExtendchar()
        : StandInDialog(QStringLiteral("frmEuropeExtendchar"), QStringLiteral("West European Characters")) {}
};
class FrmGreekExtendChar : public StandInDialog {
public:
    FrmGreekExtendChar() : StandInDialog(QStringLiteral("frmGreekExtendChar"), QStringLiteral("Greek Characters")) {}
};
class FrmBulExtendChar : public StandInDialog {
public:
    FrmBulExtendChar() : StandInDialog(QStringLiteral("frmBulExtendChar"), QStringLiteral("Bulgarian Characters")) {}
};
class FrmTEQExtendchar : public StandInDialog {
public:
    FrmTEQExtendchar() : StandInDialog(QStringLiteral("frmTEQExtendchar"), QStringLiteral("Turkish Characters")) {}
};

// The loaded window of each picker (loaded on first use).
FrmEuropeExtendchar &frmEuropeExtendchar();
FrmGreekExtendChar &frmGreekExtendChar();
FrmBulExtendChar &frmBulExtendChar();
FrmTEQExtendchar &frmTEQExtendchar();
