#pragma once
// Stand-in for the working-time window until the sign command dialogs exist:
// only the six time lists that the send reads, loaded from Info.

#include "platform/Controls.h"

#include <QWidget>

class Frmworktime : public QWidget {
public:
    Frmworktime();
    platform::ListBox *cmbOnH = nullptr, *cmbOnM = nullptr, *cmbOnS = nullptr;
    platform::ListBox *cmbCloseH = nullptr, *cmbCloseM = nullptr, *cmbCloseS = nullptr;
};

Frmworktime &frmworktime();
