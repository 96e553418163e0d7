#pragma once

#include <string_view>

// The length check of the signal-comment page. Window-free; works on the UTF-8 text of one
// line, so offsets are positions of the styled-text control relative to the line start.
//
// A signal-comment line is a signal name, blanks and a quoted comment: X1 "Start button".
// The comment is the text after the line's first double quote up to the next one, or up to
// the end of the line (its line end not counted) while the closing quote is not typed yet.

// Comments longer than this many characters are too long for the controller.
constexpr int MaxSignalCommentLength = 30;

struct SignalCommentCheck
{
    bool tooLong = false;
    int length = 0;     // the comment's length in characters (0 without a comment)
    int markStart = 0;  // the characters beyond the 30th, as byte offsets in the line:
    int markEnd = 0;    // markStart <= markEnd, both inside the line; empty unless tooLong
};

SignalCommentCheck CheckSignalComment(std::string_view line);
