#pragma once

#include <wx/bitmap.h>

// The terminal page's 16 by 15 tool pictures, drawn in code.
enum class TerminalIcon
{
    Connect,     // a red plug
    Disconnect,  // the red plug crossed out in black
    Load,        // an open folder with a green arrow
    Save,        // a floppy disk
    ShowIo       // the green letters IO
};

wxBitmap MakeTerminalIcon(TerminalIcon icon);
