#pragma once

#include "EditPanel.h"

// The edit page of the signal-comment section (".SIG_COMMENT"): an edit page that also
// warns while the signal comment on the caret's line is longer than 30 characters, with a
// call tip at the caret and a red box under the characters beyond the 30th. The tip shows
// only while the page is shown: hiding the page or taking the focus from its text hides
// it, and it comes back when the text has the focus again on a long comment. Before a save
// it asks about the lines that the section's writer would not keep. It has no class
// information of its own: asked for its class, it answers wxEditPanel.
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

protected:
    // The writer of the section keeps one comment per signal, from lines of a signal, a
    // blank and the comment (SigCommentLostLines). When lines that the user changed or
    // added would be dropped, or would replace another line's comment or be replaced,
    // asks (Yes/No), naming them: Yes saves as the writer keeps them; No goes back to the
    // page with its text as it is.
    bool MayWrite(const WrittenText& written) override;
};
