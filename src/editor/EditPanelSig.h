#pragma once

#include "EditPanel.h"

// The edit page of the signal-comment section (".SIG_COMMENT"): an edit page that also
// warns while the signal comment on the caret's line is longer than 30 characters, with a
// call tip at the caret and a red box under the characters beyond the 30th. The tip shows
// only while the page is shown: hiding the page or taking the focus from its text hides
// it, and it comes back when the text has the focus again on a long comment. It has no
// class information of its own: asked for its class, it answers wxEditPanel.
class wxEditPanel_Sig : public wxEditPanel
{
public:
    wxEditPanel_Sig(wxWindow* parent, wxWindow* notifyWindow, wxWindowID id = wxID_ANY,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    // As the edit page's, then the comment check of the caret's line.
    void OnUpdateUI(wxStyledTextEvent& event) override;

    // Checks the comment on the caret's line now: shows or hides the warning.
    void CheckCaretLine();
    // Hides the call tip (the red box stays with its characters).
    void HideWarning();
};
