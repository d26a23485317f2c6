#pragma once
// Document commands of the main window (New, Open, Save, Save As, Clear,
// Exit, Send > Window, Send > File) and the state they share.

namespace Module1 {
// The last Open read its records; cleared at the start of every Open and by
// Send > File once it has used it.
inline bool g_FileLoaded = false;
} // namespace Module1

// Makes closing the main window run the Exit routine (frmMain().onClose).
void InstallFileCommands();
