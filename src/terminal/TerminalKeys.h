#pragma once

#include <string>

// The bytes that a key sends to the controller, from the toolkit's key code (WXK_*, or the
// upper-case letter / character code) and the Shift and Caps Lock states:
//   Enter CR LF, Backspace 08, Left 14, Right 12, Up 0C, Down 0E;
//   A-Z the lower-case letter, upper-case with Shift or Caps Lock (or both);
//   other codes 32-127 themselves, with Shift the US layout's shifted character;
//   anything else (function keys, Tab, Escape, Home, the keypad) nothing.
std::string TerminalKeyBytes(int keyCode, bool shift, bool capsLock);

// True for the keys with which the toolkit's keyboard navigation moves the focus (Tab and
// the arrows, also on the keypad): the page must keep them, so they are never passed on.
bool TerminalKeyMovesFocus(int keyCode);
