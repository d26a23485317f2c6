#pragma once
// How the main window opens the send window: modally, owned by the main
// window. The send window sets the caret blink to 10 ms when it loads.
//
// The send window gets the values of a sign command from the window that
// owns the command through windowValues(): the clock window (loaded hidden
// the first time), the alarm, working-time, schedule and special-command
// windows and the graphic list.

namespace comm {
class SendValueSource;
}

void OpenSendWindow();
// The command windows as the send window's source of values.
comm::SendValueSource &windowValues();
