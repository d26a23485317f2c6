#pragma once
// Builds canvas documents of a given layout with the shared document builder
// (for tests that need it without going through every routine that makes
// it): rows of typed items with chosen widths, paragraph ends and message
// starts, shown in the main window.

#include "DocBuilder.h"
#include "mainwindow/MainWindow.h"
#include "AppState.h"
#include "model/CanvasItems.h"

#include <vector>

using docbuild::RowPlan;
using docbuild::typedRows;

// A row plan in one expression.
inline RowPlan row(std::vector<int> widths, bool paraEnd = false, bool newMessage = false,
                   int font = 2, int color = 1)
{
    RowPlan r;
    r.widths = std::move(widths);
    r.paragraphEnd = paraEnd;
    r.newMessage = newMessage;
    r.font = font;
    r.color = color;
    return r;
}

// Replaces the document by rows (the first row's newMessage is ignored) and
// puts the caret at the end. The canvas grows and the scroll bar is placed
// for the row count.
inline void buildDocument(const std::vector<RowPlan> &rows)
{
    docbuild::buildRows(doc(), rows);
    MainWindow &m = mainWindow();
    for (int f = 1; f <= doc().FileCount; ++f)
        m.lblFile[size_t(f - 1)].Visible = true;
    m.ResetVscroll();
    mainWindow().Editor.PlaceCaret();
}

// Moves the caret to the end of item k.
inline void caretTo(int k)
{
    doc().CurX = doc().Items[size_t(k)].X;
    doc().CurY = doc().Items[size_t(k)].Y;
    mainWindow().Editor.PlaceCaret();
}
