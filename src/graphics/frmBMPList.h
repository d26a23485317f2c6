#pragma once
// Stand-in for the graphic-list window until the user-graphics subsystem
// exists: only what a graphics send reads and writes. picChoose[0] is the
// template; entries 1..n are the graphics to send (each 4 x 4 pixels per dot,
// 28 pixels high); Image1 is the arrow beside the entry being sent.

#include "platform/PictureBox.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <vector>

class FrmBMPList : public QWidget {
public:
    FrmBMPList();
    std::vector<platform::PictureBox> picChoose;   // [0] template, [1..n] entries
    QWidget *Picture2 = nullptr;                   // container of the entry rows
    QLabel *Image1 = nullptr;                      // the arrow, hidden at start
    QPushButton *cmdSend = nullptr;                // "Send..."

    // n: the highest index of picChoose (0 for an empty list).
    int EntryCount() const { return int(picChoose.size()) - 1; }
};

FrmBMPList &frmBMPList();
