// The control's header must come first (see StyledTextCtrl.h).
#include "StyledTextCtrl.h"

#include "EditPanelSig.h"

#include <string_view>

#include "SignalCommentCheck.h"

wxEditPanel_Sig::wxEditPanel_Sig(wxWindow* parent, wxWindow* notifyWindow, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxEditPanel(parent, notifyWindow, id, pos, size, style)
{
    // The tip is a window of its own above every page: it goes when this page is hidden
    // (another tab chosen) or the text loses the focus, and comes back with the focus.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (!event.IsShown())
            HideWarning();
    });
    m_stc->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        HideWarning();
    });
    m_stc->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        if (m_firstUpdateSeen)
            CallAfter(&wxEditPanel_Sig::CheckCaretLine);
    });
}

void wxEditPanel_Sig::HideWarning()
{
    if (m_stc->CallTipActive())
        m_stc->CallTipCancel();
}

void wxEditPanel_Sig::OnUpdateUI(wxStyledTextEvent& event)
{
    const bool first = !m_firstUpdateSeen;
    wxEditPanel::OnUpdateUI(event);
    if (!first)
        CheckCaretLine();
}

void wxEditPanel_Sig::CheckCaretLine()
{
    const int caret = m_stc->GetCurrentPos();
    const int line = m_stc->LineFromPosition(caret);
    const int lineStart = m_stc->PositionFromLine(line);
    const wxCharBuffer raw = m_stc->GetLineRaw(line);
    const SignalCommentCheck check = CheckSignalComment(std::string_view(raw.data(), raw.length()));
    if (!check.tooLong)
    {
        HideWarning();
        return;
    }
    if (!IsShown())
        HideWarning();
    else if (!m_stc->CallTipActive() || m_stc->CallTipPosAtStart() != caret)
        m_stc->CallTipShow(caret, _("Comment is too long (> 30 chars)"));
    SetUpIndicator(LongCommentIndicator, wxColour(255, 0, 0));
    m_stc->SetIndicatorCurrent(LongCommentIndicator);
    m_stc->IndicatorFillRange(lineStart + check.markStart, check.markEnd - check.markStart);
}
