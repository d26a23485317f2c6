#pragma once
// The special-item pickers, until they are built: each
// is its own window, opened modally by the main window's Insert Special menu.
// The pickers leave the caret timer alone.

#include "platform/StandInDialog.h"

class FrmBeep : public StandInDialog {
public:
    FrmBeep() : StandInDialog(QStringLiteral("frmBeep"), QStringLiteral("Beep")) {}
};
class FrmSymbol : public StandInDialog {
public:
    FrmSymbol() : StandInDialog(QStringLiteral("frmSymbol"), QStringLiteral("Symbols")) {}
};
class FrmBitMap : public StandInDialog {
public:
    FrmBitMap() : StandInDialog(QStringLiteral("frmBitMap"), QStringLiteral("Built-in Graphic")) {}
};
class FrmCartoon : public StandInDialog {
public:
    FrmCartoon() : StandInDialog(QStringLiteral("frmCartoon"), QStringLiteral("Cartoon")) {}
};
// Shows the graphics of the current graphic set (model::app().Inserts.GraphicSetFile).
class FrmUserBitMap : public StandInDialog {
public:
    FrmUserBitMap() : StandInDialog(QStringLiteral("frmUserBitMap"), QStringLiteral("User's Graphic")) {}
};
// The loaded window of each picker (loaded on first use).
FrmBeep &frmBeep();
FrmSymbol &frmSymbol();
FrmBitMap &frmBitMap();
FrmCartoon &frmCartoon();
FrmUserBitMap &frmUserBitMap();
