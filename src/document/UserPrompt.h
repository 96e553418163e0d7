#pragma once

#include <functional>

#include <wx/defs.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_CORE wxWindow;

// The one place through which every message box and question of the program reaches the
// user. The application installs a handler that shows a real message box; tests install
// one that answers and records. Style flags and answers are wxMessageBox's
// (wxOK, wxYES_NO, wxCANCEL, wxICON_*; wxOK, wxYES, wxNO, wxCANCEL).
namespace UserPrompt
{
using Handler = std::function<int(const wxString& message, const wxString& caption,
                                  long style, wxWindow* parent)>;

// Shows the message and returns the answer. Without a handler the message goes to the
// standard error stream and the answer is wxCANCEL, wxNO or wxOK, whichever the style
// offers first in that order: nothing is ever decided for the user by default.
int Show(const wxString& message, const wxString& caption, long style, wxWindow* parent = nullptr);

// True while a message is being shown (a question waits for its answer).
bool IsShowing();

// Installs `handler` (an empty one restores the default); returns the previous handler.
Handler SetHandler(Handler handler);
}
