// The edit page's occurrence marks and its double-click navigation to a called program.

// The control's header must come first (see StyledTextCtrl.h).
#include "StyledTextCtrl.h"

#include <string_view>
#include <vector>

#include "EditPanel.h"
#include "ProgramEvents.h"
#include "ProgramNavigation.h"
#include "TextMatcher.h"

// Gives the indicator the look of a see-through rounded box drawn under the text in the given
// colour. It is called again before each fill, so each indicator keeps its own colour: green for
// occurrences here, red for long comments on the signal page.
void wxEditPanel::SetUpIndicator(int indicator, const wxColour& colour)
{
    m_stc->IndicatorSetStyle(indicator, wxSTC_INDIC_ROUNDBOX);
    m_stc->IndicatorSetAlpha(indicator, 100);
    m_stc->IndicatorSetUnder(indicator, true);
    m_stc->IndicatorSetForeground(indicator, colour);
}

void wxEditPanel::HighlightSelection()
{
    // Both indicators are cleared over the whole text first. This way the marks of an earlier
    // selection and any long-comment box go away even when nothing is selected now.
    const int length = m_stc->GetLength();
    for (int indicator : {OccurrenceIndicator, LongCommentIndicator})
    {
        m_stc->SetIndicatorCurrent(indicator);
        m_stc->IndicatorClearRange(0, length);
    }
    const int selStart = m_stc->GetSelectionStart();
    const int selEnd = m_stc->GetSelectionEnd();
    if (selStart >= selEnd)
        return;

    // The control's own buffer, read in place: no copy of the text per update.
    const std::string_view text(m_stc->GetCharacterPointer(), static_cast<std::size_t>(length));
    // Selection positions are byte offsets into the control's buffer, so this substring holds the
    // selection's own bytes.
    const std::string_view selected = text.substr(static_cast<std::size_t>(selStart),
                                                  static_cast<std::size_t>(selEnd - selStart));
    const TextMatcher matcher(wxString::FromUTF8(selected.data(), selected.size()), FindOptions{});
    std::vector<std::pair<int, int>> hits;
    matcher.FindAll(text, hits);

    SetUpIndicator(OccurrenceIndicator, wxColour(0, 255, 0));
    m_stc->SetIndicatorCurrent(OccurrenceIndicator);
    // Every hit is boxed except the one that starts where the selection does. For example,
    // selecting bytes 10..13 in a text where the same three bytes also occur at 40 fills only
    // 40..43, a length of 3.
    for (const auto& hit : hits)
        if (hit.first != selStart)
            m_stc->IndicatorFillRange(hit.first, hit.second - hit.first);
}

void wxEditPanel::OnDoubleClick(wxStyledTextEvent& event)
{
    // Skip lets the control still do its default double-click handling.
    event.Skip();
    const int caret = m_stc->GetCurrentPos();
    const int line = m_stc->LineFromPosition(caret);
    // The caret minus the line's start gives the caret's byte offset within the raw line. For
    // example, caret 105 on a line starting at 100 gives offset 5.
    const wxCharBuffer raw = m_stc->GetLineRaw(line);
    const std::string name =
        ProgramNameAt(std::string_view(raw.data(), raw.length()), caret - m_stc->PositionFromLine(line));
    // An empty name means nothing was found at the caret, and nothing is posted.
    if (!name.empty())
        PostToNotify(wxEVT_OPEN_PROGRAM, wxString::FromUTF8(name.data(), name.size()));
}
