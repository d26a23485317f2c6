#pragma once
// Document commands of the main window (New, Open, Save, Save As, Clear,
// Exit, Send > Window, Send > File) and the state they share.

#include "model/CanvasItems.h"   // Document::FileLoaded

// Makes closing the main window run the Exit routine (mainWindow().onClose).
void InstallFileCommands();
