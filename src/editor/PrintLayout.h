#pragma once

#include <functional>
#include <vector>

#include <wx/string.h>

// The page arithmetic of printing an editor page, window-free: the logical page, where the
// header, the footer and the text go on it, and how the text is cut into pages.

// The logical page (pixels) for a paper of `paperWidthMm` x `paperHeightMm` with the four
// margins in millimetres: it has the proportions of the printable area inside the margins,
// and its short side holds `scale` pixels per centimetre. US Letter (215 x 279) with
// 12 mm margins and scale 40 gives 763 x 1018 in portrait, 1018 x 763 in landscape.
struct LogicalPage
{
    int width = 0;
    int height = 0;
};
LogicalPage ComputeLogicalPage(int paperWidthMm, int paperHeightMm, int marginLeft, int marginRight, int marginTop,
                               int marginBottom, float scale, bool landscape);

// Where things go on a logical page of `width` x `height`: the title at (0, 0) above the
// header line, "Page n of m" below the footer line, and the text between the two lines,
// clear of both. `textHeight` is the height of one line of the header/footer font.
struct PageFrame
{
    int width = 0;
    int height = 0;
    int headerLineY = 0;
    int footerLineY = 0;
    int footerTextY = 0;
    int bodyTop = 0;     // the text starts here...
    int bodyBottom = 0;  // ...and never reaches below here (bodyTop < bodyBottom always)
};
PageFrame ComputePageFrame(int width, int height, int textHeight);

// One printed page: the text positions from `first` to `last` (both included; last is
// first - 1 for the one page of an empty text). `overfull` marks a page that holds a line
// that does not fit the body at all: it is printed alone, cut at the body's bottom.
struct PageRange
{
    int first = 0;
    int last = -1;
    bool overfull = false;
};

// Cuts a text of `length` positions into pages. `fit(start)` returns the position after the
// last character that fits a page starting at `start` (the control's range formatting);
// `nextLineStart(pos)` the start of the line after the one holding `pos` (or `length`).
// Always ends and always gives at least one page: a start from which nothing fits, or a
// fit that goes backwards or past the end, puts that one line on a page of its own.
std::vector<PageRange> Paginate(int length, const std::function<int(int)>& fit,
                                const std::function<int(int)>& nextLineStart);

// "Page n of m".
wxString PageFooterText(int page, int pageCount);
