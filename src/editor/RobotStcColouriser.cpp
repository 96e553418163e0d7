// The control's header must come first (see StyledTextCtrl.h).
#include "StyledTextCtrl.h"

#include "RobotStcColouriser.h"

#include <algorithm>


#include "RobotKeywords.h"

// The lexer is built with type suffixes on.
RobotStcColouriser::RobotStcColouriser(wxStyledTextCtrl* stc) : m_stc(stc), m_lexer(true)
{
    // The packaged control carries no lexer modules: colouring is ours (container lexing).
    m_stc->SetLexer(wxSTC_LEX_CONTAINER);
}

void RobotStcColouriser::SetKeywords(int set, const std::string& words)
{
    m_lexer.SetKeywords(set, words);
}

void RobotStcColouriser::SetUpStyles()
{
    const wxColour background(RobotStyleBackground.r, RobotStyleBackground.g, RobotStyleBackground.b);
    for (int style = 0; style < kRobotStyleCount; ++style)
    {
        // Each style number doubles as the index into RobotStyleForeground.
        const RgbColour& fg = RobotStyleForeground[style];
        m_stc->StyleSetForeground(style, wxColour(fg.r, fg.g, fg.b));
        m_stc->StyleSetBackground(style, background);
    }
}

void RobotStcColouriser::ColourAll()
{
    ColourLines(0, m_stc->GetLength());
}

void RobotStcColouriser::ColourLines(int from, int to)
{
    const int length = m_stc->GetLength();
    if (length <= 0)
        return;
    // Both ends are clamped to the text, with to never before from, then widened to whole lines.
    from = std::clamp(from, 0, length);
    to = std::clamp(to, from, length);
    const int start = m_stc->PositionFromLine(m_stc->LineFromPosition(from));
    const int lastLine = m_stc->LineFromPosition(to);
    // end is the first byte of the line after the one holding to, so its line end is coloured too;
    // on the last line it is the text length. Example: from 5 on a line spanning 0 to 9 and to 12
    // on the next line spanning 10 to 19 give start 0 and end 20.
    const int end = lastLine + 1 < m_stc->GetLineCount() ? m_stc->PositionFromLine(lastLine + 1) : length;
    if (end <= start)
        return;
    // One byte more than the range, when there is one, for the lexer's look-ahead.
    const int span = std::min(end + 1, length) - start;
    // The pointer starts at start, so the lexer works in offsets relative to it: the range is 0 to
    // end - start, and the runs are shifted back afterwards.
    const char* text = m_stc->GetRangePointer(start, span);
    if (text == nullptr)
        return;
    // The style of the byte before the first line is the state carried in; at the text start it is
    // Default.
    const int initState = start > 0 ? (m_stc->GetStyleAt(start - 1) & RobotStyle::kStyleMask) : 0;
    std::vector<StyleRun> runs = m_lexer.Colourise(text, std::size_t(span), 0, std::size_t(end - start), initState);
    for (StyleRun& run : runs)
        run.start += std::size_t(start);
    ApplyRuns(m_stc, runs);
}

void RobotStcColouriser::OnStyleNeeded(wxStyledTextEvent& event)
{
    // GetEndStyled is the first unstyled position, so colouring resumes at the start of its line
    // and reaches the end of the line holding the requested position.
    ColourLines(m_stc->GetEndStyled(), event.GetPosition());
}

void RobotStcColouriser::ApplyRuns(wxStyledTextCtrl* stc, const std::vector<StyleRun>& runs)
{
    if (runs.empty())
        return;
    // The runs are taken to be in order and back to back, as Colourise returns them; one style
    // byte per text byte is written from the first run's start.
    const std::size_t start = runs.front().start;
    const std::size_t end = runs.back().start + runs.back().length;
    std::vector<char> styles(end - start, 0);
    for (const StyleRun& run : runs)
        std::fill_n(styles.begin() + std::ptrdiff_t(run.start - start), run.length, char(run.style));
    stc->StartStyling(int(start));
    stc->SetStyleBytes(int(styles.size()), styles.data());
}
