// The control's header must come first (see StyledTextCtrl.h).
#include "StyledTextCtrl.h"

#include "EditPanelSig.h"

#include <string_view>

#include "Sections.h"
#include "SignalCommentCheck.h"
#include "UserPrompt.h"

wxEditPanel_Sig::wxEditPanel_Sig(wxWindow* parent, wxWindow* notifyWindow, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxEditPanel(parent, notifyWindow, id, pos, size, style)
{
    // The tip is a window of its own above every page: it goes when this page is hidden
    // (another tab chosen) or the text loses the focus, and comes back with the focus.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        // Each handler skips the event so that other handlers and the default processing still
        // run.
        event.Skip();
        // Only hiding is done here; the tip comes back through the focus handler or a later
        // update.
        if (!event.IsShown())
            HideWarning();
    });
    m_stc->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        HideWarning();
    });
    m_stc->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        // No check is made before the first UI update. CallAfter runs the check after the current
        // event's handling has returned.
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
    // The flag is read before the base handler runs, so the first update does only the base work
    // and later ones also check the caret line.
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
    // On a hidden page the tip is never shown, but the box is still filled. The tip is shown again
    // only when none is active or it sits at another position, so repeated updates at the same
    // caret leave it alone.
    if (!IsShown())
        HideWarning();
    else if (!m_stc->CallTipActive() || m_stc->CallTipPosAtStart() != caret)
        m_stc->CallTipShow(caret, _("Comment is too long (> 30 chars)"));
    SetUpIndicator(LongCommentIndicator, wxColour(255, 0, 0));
    m_stc->SetIndicatorCurrent(LongCommentIndicator);
    // The mark offsets are relative to the line and become document positions by adding the line
    // start. For example, line start 200 with marks 31..40 boxes 231..240.
    m_stc->IndicatorFillRange(lineStart + check.markStart, check.markEnd - check.markStart);
}

bool wxEditPanel_Sig::MayWrite(const WrittenText& written)
{
    std::vector<bool> edited(written.lines.size(), false);
    for (std::size_t line : written.changed)
        edited[written.first + line] = true;
    const std::vector<SigCommentLoss> lost = SigCommentLostLines(written.lines, edited);
    if (lost.empty())
        return true;
    // Turns a full-list index back into the shown numbering; the +1 in the message makes it
    // 1-based.
    const auto shownLine = [&written](std::size_t line) { return line - written.first; };
    const wxString list = ListRows(lost.size(), [&](std::size_t i) {
        const SigCommentLoss& loss = lost[i];
        const wxString why =
            loss.why == SigCommentLoss::Why::NoEntry
                ? _("not a signal, a blank and a comment")
                : wxString::Format(_("replaced by line %d, the same signal's comment"),
                                   int(shownLine(loss.replacedBy) + 1));
        return LineRow(written.shown, shownLine(loss.line)) + wxS("  (") + why + wxS(")");
    });
    // Any answer but Yes returns false, so nothing is written for this page.
    const wxString question =
        wxString::Format(_("Some lines of the page \"%s\" would not be kept: the signal comments are saved as one "
                           "line of a signal, a blank and its comment for each signal, the last one where a signal "
                           "has several.\n\n"),
                         GetPageTitle()) +
        list + _("\nYes = Save without these lines\nNo = Do not save this page and go back to it (its text stays "
                 "as it is)");
    // Yes loses lines the user typed: only a deliberate choice gives it, never a Return
    // meant for the page.
    return UserPrompt::Show(question, _("Question"), UserPrompt::DiscardingQuestion, this) == wxYES;
}
