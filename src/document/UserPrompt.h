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
// The style of a question whose Yes throws work away (unsaved changes, the user's controls
// or sections): No is its default button, so that a Return given out of habit, or meant for
// another window, keeps the work. A question whose Yes saves keeps Yes as its default.
constexpr long DiscardingQuestion = wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION;

using Handler = std::function<int(const wxString& message, const wxString& caption,
                                  long style, wxWindow* parent)>;

// Shows the message and returns the answer. Without a handler the message goes to the
// standard error stream and the answer is wxCANCEL, wxNO or wxOK, whichever the style
// offers first in that order: nothing is ever decided for the user by default.
int Show(const wxString& message, const wxString& caption, long style, wxWindow* parent = nullptr);

// True while a message is being shown (a question waits for its answer) or a WaitScope
// is alive.
bool IsShowing();

// Marks a wait on the user that runs outside the message boxes and the toolkit's modal
// dialogs (the platform's print dialog): while one lives, IsShowing is true, so nothing
// replaces the document under the page that waits.
class WaitScope
{
public:
    WaitScope();
    ~WaitScope();
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;
};

// Installs `handler` (an empty one restores the default); returns the previous handler.
Handler SetHandler(Handler handler);
}
