#pragma once

#include <string>

// The bytes that a key sends to the controller, from the toolkit's key code (WXK_*, or the
// upper-case letter / character code), the modifiers held with it (wxMOD_SHIFT,
// wxMOD_CONTROL, wxMOD_ALT; others are ignored) and the Caps Lock state:
//   any key with Ctrl or Alt (a chord such as Ctrl+C, Ctrl+Return, Alt+Left) nothing;
//   Enter CR LF, Backspace 08, Left 14, Right 12, Up 0C, Down 0E;
//   A-Z the lower-case letter, upper-case with Shift or Caps Lock (or both);
//   other codes 32-127 themselves, with Shift the US layout's shifted character;
//   anything else (function keys, Tab, Escape, Home, the keypad) nothing.
std::string TerminalKeyBytes(int keyCode, int modifiers, bool capsLock);

// True for the keys with which the toolkit's keyboard navigation moves the focus (Tab and
// the arrows, also on the keypad): the page must keep them, so they are never passed on.
bool TerminalKeyMovesFocus(int keyCode);
