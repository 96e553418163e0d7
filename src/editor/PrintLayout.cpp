/*
 * Window-free arithmetic for printing. ComputeLogicalPage sizes a logical page from paper, margins
 * and scale, and ComputePageFrame places the header line, the footer line and the body on it.
 * BreakLine, RowsPerPage and PageCount cut measured lines into rows and pages. PrintLineText turns
 * one line's bytes into printed characters with a parallel style string. The functions share no
 * state: the caller measures text, passes the widths in and draws the results.
 */
#include "PrintLayout.h"

#include <algorithm>

#include "TextCodec.h"

LogicalPage ComputeLogicalPage(int paperWidthMm, int paperHeightMm, int marginLeft, int marginRight, int marginTop,
                               int marginBottom, float scale, bool landscape)
{
    // Only which side is longer matters, so 215 x 279 and 279 x 215 give the same page;
    // orientation comes from the flag alone.
    const float longSide = static_cast<float>(std::max(paperWidthMm, paperHeightMm));
    const float shortSide = static_cast<float>(std::min(paperWidthMm, paperHeightMm));
    const float left = static_cast<float>(marginLeft);
    const float right = static_cast<float>(marginRight);
    const float top = static_cast<float>(marginTop);
    const float bottom = static_cast<float>(marginBottom);
    LogicalPage page;
    if (!landscape)
    {
        const float across = shortSide - left - right;
        // Printable height over printable width, or 1 when the side margins use up the whole
        // width; Letter 215 x 279 with 12 mm margins gives 255 / 191, about 1.335.
        const float ratio = across > 0 ? (longSide - top - bottom) / across : 1.0f;
        // Printable width in centimetres times pixels per centimetre, truncated: (21.5 - 1.2 -
        // 1.2) x 40 lands just under 764 in float and gives 763, and 763 x 1.335 gives height
        // 1018.
        page.width = static_cast<int>((shortSide / 10 - left / 10 - right / 10) * scale);
        page.height = static_cast<int>(static_cast<float>(page.width) * ratio);
    }
    else
    {
        // In landscape the short side runs down the page, so top and bottom margins come off it
        // and left and right come off the long side.
        const float down = shortSide - top - bottom;
        const float ratio = down > 0 ? (longSide - left - right) / down : 1.0f;
        page.height = static_cast<int>((shortSide / 10 - top / 10 - bottom / 10) * scale);
        page.width = static_cast<int>(static_cast<float>(page.height) * ratio);
    }
    // At least 1 x 1 even when the margins exceed the paper or the scale is zero.
    page.width = std::max(page.width, 1);
    page.height = std::max(page.height, 1);
    return page;
}

PageFrame ComputePageFrame(int width, int height, int textHeight)
{
    const int gap = 4;
    PageFrame frame;
    frame.width = width;
    frame.height = height;
    // For height 1018 and textHeight 16: header line at 18, footer line at min(1004, 998) = 998,
    // footer text at 1000, body from 22 to 994.
    frame.headerLineY = std::max(14, textHeight + 2);
    frame.footerLineY = std::min(height - 14, height - textHeight - gap);
    frame.footerTextY = frame.footerLineY + 2;
    frame.bodyTop = frame.headerLineY + gap;
    // When header and footer crowd each other, the body still gets one pixel, which keeps bodyTop
    // < bodyBottom.
    frame.bodyBottom = std::max(frame.footerLineY - gap, frame.bodyTop + 1);
    return frame;
}

std::vector<int> BreakLine(const std::vector<int>& extents, int width)
{
    std::vector<int> starts{0};
    int rowStart = 0;
    int rowOffset = 0;  // width of the characters before the row
    for (std::size_t i = 0; i < extents.size(); ++i)
    {
        const int index = static_cast<int>(i);
        // Row width is the cumulative extent minus the extent before the row, and index > rowStart
        // keeps one character per row even if it alone is too wide. Extents {10,20,30,40,50} with
        // width 25 break at 2 and 4, giving {0, 2, 4}; no extents give {0}.
        if (index > rowStart && extents[i] - rowOffset > width)
        {
            starts.push_back(index);
            rowStart = index;
            rowOffset = extents[i - 1];
        }
    }
    return starts;
}

int RowsPerPage(int bodyHeight, int rowHeight)
{
    if (rowHeight <= 0)
        return 1;
    // Floored, e.g. 972 / 16 = 60, and never below 1.
    return std::max(1, bodyHeight / rowHeight);
}

int PageCount(std::size_t rows, int perPage)
{
    perPage = std::max(1, perPage);
    // Ceiling division: 121 rows at 60 per page give (121 + 59) / 60 = 3; zero rows give one page.
    return std::max<int>(1, static_cast<int>((rows + static_cast<std::size_t>(perPage) - 1) /
                                             static_cast<std::size_t>(perPage)));
}

namespace
{
// The length of the UTF-8 sequence at `s` (at most `left` bytes), 0 when it is none.
std::size_t Utf8Length(const unsigned char* s, std::size_t left)
{
    const unsigned char c = s[0];
    std::size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || n > left)
        return 0;
    // Each following byte must have the form 10xxxxxx; otherwise 0 is returned and the caller
    // decodes a single byte through the code page.
    for (std::size_t i = 1; i < n; ++i)
        if ((s[i] & 0xC0) != 0x80)
            return 0;
    return n;
}
}  // namespace

void PrintLineText(const char* bytes, const char* styles, std::size_t length, int tabWidth, wxString& text,
                   std::string& textStyles)
{
    text.clear();
    textStyles.clear();
    tabWidth = std::max(1, tabWidth);
    text.reserve(length);
    textStyles.reserve(length);
    const auto* s = reinterpret_cast<const unsigned char*>(bytes);
    std::size_t i = 0;
    while (i < length)
    {
        const char style = styles ? styles[i] : 0;
        // Printable ASCII maps byte to character directly; control bytes and DEL take the path
        // below so they can print as ^x.
        if (s[i] >= 0x20 && s[i] < 0x7F)
        {
            text += static_cast<wxChar>(s[i]);
            textStyles += style;
            ++i;
            continue;
        }
        // n counts input bytes consumed, not characters produced; an invalid sequence consumes
        // exactly one byte.
        std::size_t n = Utf8Length(s + i, length - i);
        wxString piece;
        if (n == 0)
        {
            piece = SystemCodePage::Decode(std::string(1, bytes[i]));
            n = 1;
        }
        else
            piece = wxString::FromUTF8(bytes + i, n);
        if (piece.empty())
            piece = SystemCodePage::Decode(std::string(bytes + i, n));
        // Every character from one input sequence takes that sequence's first style byte, so
        // textStyles stays as long as text.
        for (wxUniChar c : piece)
        {
            const wxUint32 code = c.GetValue();
            if (code == '\t')
            {
                // Columns count characters already in text, including earlier tab blanks and ^x
                // pairs: with tabWidth 8, a tab after 5 characters adds 3 blanks, and after 8
                // characters it adds a full 8.
                const std::size_t blanks = static_cast<std::size_t>(tabWidth) - text.length() % static_cast<std::size_t>(tabWidth);
                text.append(blanks, wxS(' '));
                textStyles.append(blanks, style);
            }
            else if (code < 0x20 || code == 0x7F)
            {
                text += wxS('^');
                // The control code plus 0x40 gives its caret letter (0x01 prints as ^A, 0x1B as
                // ^[), and DEL prints as ^?.
                text += wxUniChar(code == 0x7F ? '?' : code + 0x40);
                textStyles.append(2, style);
            }
            else
            {
                text += c;
                textStyles += style;
            }
        }
        i += n;
    }
}

wxString PageFooterText(int page, int pageCount)
{
    return wxString::Format(wxS("Page %d of %d"), page, pageCount);
}
