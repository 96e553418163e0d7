#pragma once

#include <cstddef>
#include <string>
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

// One printed row: the characters [begin, end) of the print text (PrintLineText) of line
// `line`. `continued` marks the rows after the first of a line wider than the page.
struct PrintRow
{
    int line = 0;
    int begin = 0;
    int end = 0;
    bool continued = false;
};

// Where a line is broken so that no row is wider than `width`: `extents[i]` is the width of
// the line's first i + 1 characters (as the drawing context measures them). Returns the
// start of each row; every row holds at least one character, so a line always ends, and
// an empty line is one row.
std::vector<int> BreakLine(const std::vector<int>& extents, int width);

// The rows of a page of `bodyHeight` with rows of `rowHeight`: at least one.
int RowsPerPage(int bodyHeight, int rowHeight);

// The number of pages for `rows` rows, `perPage` on a page: at least one (an empty text
// prints one page with its title).
int PageCount(std::size_t rows, int perPage);

// A line of the control's text (UTF-8 bytes, no line end) as it is printed, with the style
// byte of each character: a byte that is not UTF-8 shows as the system code page would,
// a tab becomes the blanks to the next multiple of `tabWidth` columns, and any other
// control character shows as "^" and its letter, so that nothing typed is lost on paper.
// `styles` (may be null) holds one style per byte.
void PrintLineText(const char* bytes, const char* styles, std::size_t length, int tabWidth, wxString& text,
                   std::string& textStyles);

// "Page n of m".
wxString PageFooterText(int page, int pageCount);
