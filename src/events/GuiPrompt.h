#pragma once

#include <wx/string.h>

class wxWindow;

// The windowed side of UserPrompt: every message and question of the program becomes a
// real wxMessageBox here, so the toolkit's modal-dialog hook (used by the GUI tests) sees
// and can answer each one.
namespace GuiPrompt
{
// Shows a wxMessageBox with the given text, caption, style and parent (null: the top
// window) and returns its answer (wxOK, wxYES, wxNO or wxCANCEL).
int Show(const wxString& message, const wxString& caption, long style, wxWindow* parent);

// Makes Show the handler of UserPrompt. Called once at start-up, before any window exists.
void Install();
}
