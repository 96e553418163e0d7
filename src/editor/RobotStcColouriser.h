#pragma once

#include <string>
#include <vector>

#include "RobotLexer.h"

class wxStyledTextCtrl;
class wxStyledTextEvent;

// Hands the robot-language lexer's style runs to a styled-text control. The control is
// set to container lexing: it asks for styles (wxEVT_STC_STYLENEEDED), and this object
// colours whole lines from the first line that is not yet styled. The control must
// outlive this object; the object owns nothing of it.
class RobotStcColouriser
{
public:
    // Switches `stc` to container lexing.
    explicit RobotStcColouriser(wxStyledTextCtrl* stc);

    // Replaces keyword set `set` (0 to 3) with the blank-separated `words`.
    void SetKeywords(int set, const std::string& words);
    // Gives styles 0 to 18 their colours. Colours only: fonts come from the default
    // style (see the edit page).
    void SetUpStyles();

    // Colours the whole text now.
    void ColourAll();
    // Colours from the start of the line holding `from` to the end of the line holding
    // `to` (line ends included).
    void ColourLines(int from, int to);
    // The control asks for styles up to the event's position.
    void OnStyleNeeded(wxStyledTextEvent& event);

    // Writes `runs` (byte offsets of the control's UTF-8 text) into the control's styles.
    static void ApplyRuns(wxStyledTextCtrl* stc, const std::vector<StyleRun>& runs);

    const RobotLexer& Lexer() const { return m_lexer; }

private:
    wxStyledTextCtrl* m_stc;
    RobotLexer m_lexer;
};
