#pragma once
// How the main window opens the send window: modally, owned by the main
// window. The send window sets the caret blink to 10 ms when it loads.
void OpenSendWindow();
