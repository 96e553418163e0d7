// The control's header must come first (see StyledTextCtrl.h).
#include "StyledTextCtrl.h"

#include "Printing.h"

#include <algorithm>
#include <memory>
#include <iostream>

#include <wx/dcmemory.h>
#include <wx/dcps.h>
#include <wx/paper.h>
#include <wx/printdlg.h>

// The page size stays 0 x 0 until OnBeginPrinting computes it; margins are in millimetres, as
// ComputeLogicalPage expects.
wxPrinting::wxPrinting(wxStyledTextCtrl* control, const wxString& title, float scale)
    : wxPrintout(title),
      m_paperId(wxPAPER_LETTER),
      m_orientation(wxPORTRAIT),
      m_editor(control),
      m_title(title),
      m_marginLeft(12),
      m_marginRight(12),
      m_marginTop(12),
      m_marginBottom(12),
      m_scale(scale),
      m_pageWidth(0),
      m_pageHeight(0)
{
}

bool wxPrinting::PageSetup(bool showDialog)
{
    wxPrintData data;
    data.SetPrintMode(wxPRINT_MODE_PRINTER);
    data.SetOrientation(static_cast<wxPrintOrientation>(m_orientation));
    data.SetNoCopies(1);
    data.SetPaperId(static_cast<wxPaperSize>(m_paperId));
    // The setup is rebuilt from the members on each call, so a later call without the dialog
    // reuses what an earlier OK chose; x carries left/right and y carries top/bottom.
    m_pageSetup = wxPageSetupDialogData(data);
    m_pageSetup.SetMarginTopLeft(wxPoint(m_marginLeft, m_marginTop));
    m_pageSetup.SetMarginBottomRight(wxPoint(m_marginRight, m_marginBottom));
    if (!showDialog)
        return true;

    wxPageSetupDialog dialog(nullptr, &m_pageSetup);
    if (dialog.ShowModal() != wxID_OK)
    {
        std::cout << "user canceled at first dialog" << std::endl;
        return false;
    }
    // Only OK copies the dialog's paper, orientation and margins back into the members.
    m_pageSetup = dialog.GetPageSetupData();
    m_orientation = m_pageSetup.GetPrintData().GetOrientation();
    m_paperId = m_pageSetup.GetPaperId();
    m_marginLeft = m_pageSetup.GetMarginTopLeft().x;
    m_marginTop = m_pageSetup.GetMarginTopLeft().y;
    m_marginRight = m_pageSetup.GetMarginBottomRight().x;
    m_marginBottom = m_pageSetup.GetMarginBottomRight().y;
    return true;
}

wxPrintData wxPrinting::GetPrintData() const
{
    return m_pageSetup.GetPrintData();
}

bool wxPrinting::OnBeginDocument(int startPage, int endPage)
{
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

void wxPrinting::OnBeginPrinting()
{
    // When the setup has no paper size, the paper database size is in tenths of a millimetre,
    // hence the division by 10; Letter is the last fallback.
    wxSize paper = m_pageSetup.GetPaperSize();  // millimetres
    if (paper.x <= 0 || paper.y <= 0)
    {
        const wxSize tenths = wxThePrintPaperDatabase->GetSize(static_cast<wxPaperSize>(m_paperId));
        paper = tenths.x > 0 && tenths.y > 0 ? wxSize(tenths.x / 10, tenths.y / 10) : wxSize(215, 279);
    }
    const LogicalPage page =
        ComputeLogicalPage(paper.x, paper.y, m_marginLeft, m_marginRight, m_marginTop, m_marginBottom, m_scale,
                           m_orientation == wxLANDSCAPE);
    m_pageWidth = page.width;
    m_pageHeight = page.height;
}

void wxPrinting::OnEndPrinting()
{
}

bool wxPrinting::HasPage(int page)
{
    // Before Paginate there is no page at all.
    return m_paginated && page >= 1 && page <= m_pageCount;
}

void wxPrinting::SetHeaderFont(wxDC& dc)
{
    dc.SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)));
}

PageFrame wxPrinting::SetUpPageFrame(wxDC& dc)
{
    // Only the printout's own DC is scaled: the logical page is fitted into the printable area,
    // then centred by half the leftover of the margins rectangle on each axis.
    if (&dc == GetDC())
    {
        FitThisSizeToPageMargins(wxSize(m_pageWidth, m_pageHeight), m_pageSetup);
        const wxRect margins = GetLogicalPageMarginsRect(m_pageSetup);
        OffsetLogicalOrigin((margins.width - m_pageWidth) / 2, (margins.height - m_pageHeight) / 2);
    }
    SetHeaderFont(dc);
    wxDC& measure = MeasuringDC();
    SetHeaderFont(measure);
    // The text height is taken on the measuring context, so pagination and every printed page get
    // the same frame.
    const int textHeight = measure.GetTextExtent(wxS("Page 0 of 0")).GetHeight();
    return ComputePageFrame(m_pageWidth, m_pageHeight, textHeight);
}

void wxPrinting::LineText(int line, wxString& text, std::string& styles) const
{
    const int start = m_editor->PositionFromLine(line);
    const int end = m_editor->GetLineEndPosition(line);
    if (end <= start)
    {
        text.clear();
        styles.clear();
        return;
    }
    // Pairs of (byte, style) for the line without its line end.
    const wxMemoryBuffer styled = m_editor->GetStyledText(start, end);
    // GetStyledText pairs each byte with its style byte, so half the buffer length is the byte
    // count; splitting gives PrintLineText two parallel arrays.
    const std::size_t count = styled.GetDataLen() / 2;
    const auto* pairs = static_cast<const char*>(styled.GetData());
    std::string bytes(count, '\0'), byteStyles(count, '\0');
    for (std::size_t i = 0; i < count; ++i)
    {
        bytes[i] = pairs[2 * i];
        byteStyles[i] = pairs[2 * i + 1];
    }
    PrintLineText(bytes.data(), byteStyles.data(), count, m_editor->GetTabWidth(), text, styles);
}

void wxPrinting::SetUpTextFont(wxDC& dc, const PageFrame& frame)
{
    const int bodyHeight = frame.bodyBottom - frame.bodyTop;
    const wxString widest = wxString::Format(wxS("%d"), std::max(1, m_editor->GetLineCount()));
    // The size starts at the default style's size plus the print magnification, and is at least 1
    // point.
    int points = std::max(1, m_editor->StyleGetSize(wxSTC_STYLE_DEFAULT) + m_editor->GetPrintMagnification());
    for (;;)
    {
        m_textFont = wxFont(wxFontInfo(points).Family(wxFONTFAMILY_TELETYPE));
        dc.SetFont(m_textFont);
        m_rowHeight = std::max(1, dc.GetTextExtent(wxS("0123456789Mg|")).GetHeight());
        m_numberWidth = dc.GetTextExtent(widest + wxS("  ")).GetWidth();
        // Never a row taller than the page, and room for the number and a few characters
        // beside it: a smaller font prints every character.
        const int wide = m_numberWidth + dc.GetTextExtent(wxS("MMMM")).GetWidth();
        if ((m_rowHeight <= bodyHeight && wide <= frame.width) || points == 1)
            break;
        // Shrinks in proportion to whichever dimension overflows more, always by at least one
        // point and never below 1: 10 points with a 50-pixel row in a 40-pixel body gives 10 x 40
        // / 50 = 8.
        const int byHeight = points * bodyHeight / m_rowHeight;
        const int byWidth = points * frame.width / std::max(1, wide);
        points = std::max(1, std::min(points - 1, std::min(byHeight, byWidth)));
    }
    // Digit, plus and blank widths are cached from the measuring context, so DrawRow can place
    // numbers without measuring on the printer.
    for (int digit = 0; digit < 10; ++digit)
        m_digitWidths[digit] = dc.GetTextExtent(wxString(wxUniChar('0' + digit))).GetWidth();
    m_plusWidth = dc.GetTextExtent(wxS("+")).GetWidth();
    m_blankWidth = dc.GetTextExtent(wxS(" ")).GetWidth();
    const wxString narrow(wxS('i'), 100), wide(wxS('M'), 100);
    const int narrowWidth = dc.GetTextExtent(narrow).GetWidth();
    // The font counts as fixed pitch when 100 'i' and 100 'M' measure alike; dividing by 100 keeps
    // a fractional pitch, which Measure rounds per column.
    m_pitch = narrowWidth == dc.GetTextExtent(wide).GetWidth() ? narrowWidth / 100.0 : 0.0;
    // Every style byte from 0 to 255 gets a colour, since a style byte can take any of these
    // values.
    for (int style = 0; style < 256; ++style)
        m_styleColours[static_cast<std::size_t>(style)] = m_editor->StyleGetForeground(style);
}

// A 16-pixel row moves the text down 2 pixels; the cap at bodyBottom - 1 keeps the height measured
// from it at least 1.
int wxPrinting::TextTop(const PageFrame& frame) const
{
    // A little air under the header line that grows with the font: a printer may set
    // large text a little higher in its box than the measuring context does.
    return std::min(frame.bodyTop + m_rowHeight / 8, frame.bodyBottom - 1);
}

void wxPrinting::Paginate()
{
    // The printer measures its own text best; a PostScript context only estimates it
    // (without font metric files), and it draws text as large as a screen does.
    wxDC* printer = GetDC();
    m_measureOnPrinter = printer != nullptr && printer->IsOk() && !printer->IsKindOf(wxCLASSINFO(wxPostScriptDC));
    // m_measureOnPrinter is set before this call because MeasuringDC reads it.
    wxDC& dc = MeasuringDC();
    const PageFrame frame = SetUpPageFrame(dc);  // scales the printer's context first
    SetUpTextFont(dc, frame);
    // Counted from TextTop, matching where OnPrintPage draws the rows.
    m_rowsPerPage = RowsPerPage(frame.bodyBottom - TextTop(frame), m_rowHeight);
    // The width beside the number margin, at least 1 so BreakLine always has a positive limit.
    const int width = std::max(1, frame.width - m_numberWidth);

    m_rows.clear();
    const int lines = m_editor->GetLineCount();
    m_rows.reserve(static_cast<std::size_t>(lines));
    wxString text;
    std::string styles;
    std::vector<int> widths;
    for (int line = 0; line < lines; ++line)
    {
        // The last line of a text that ends with a line end is empty and shows nothing.
        if (line == lines - 1 && line > 0 && m_editor->PositionFromLine(line) == m_editor->GetLength())
            break;
        LineText(line, text, styles);
        const int length = static_cast<int>(text.length());
        if (length > 0)
            Measure(dc, text, widths);
        // widths.back() is read only for a non-empty line; a line that fits, or is empty, is one
        // row.
        if (length == 0 || widths.back() <= width)
        {
            m_rows.push_back(PrintRow{line, 0, length, false});
            continue;
        }
        const std::vector<int> starts = BreakLine(widths, width);
        for (std::size_t i = 0; i < starts.size(); ++i)
        {
            // Starts {0, 2, 4} on a 6-character line give rows [0, 2), [2, 4) and [4, 6); the last
            // two are marked continued.
            const int end = i + 1 < starts.size() ? starts[i + 1] : length;
            m_rows.push_back(PrintRow{line, starts[i], end, i > 0});
        }
    }
    m_pageCount = PageCount(m_rows.size(), m_rowsPerPage);
    m_paginated = true;
}

void wxPrinting::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo)
{
    // The toolkit asks for the page range again before every page: paginate only once.
    if (!m_paginated)
    {
        // OnBeginPrinting runs first because pagination needs m_pageWidth and m_pageHeight.
        OnBeginPrinting();
        Paginate();
    }
    *minPage = 1;
    *maxPage = m_pageCount;
    *selPageFrom = 1;
    *selPageTo = m_pageCount;
}

wxDC& wxPrinting::MeasuringDC()
{
    wxDC* printer = GetDC();
    // The printer is used only if Paginate chose it and it is still valid; otherwise a memory
    // context on a small bitmap, made once, is used only for measuring.
    if (m_measureOnPrinter && printer != nullptr && printer->IsOk())
        return *printer;
    if (!m_measure)
    {
        m_measureBitmap.Create(16, 16);
        m_measure.reset(new wxMemoryDC(m_measureBitmap));
    }
    return *m_measure;
}

void wxPrinting::DrawRow(wxDC& dc, const PrintRow& row, const wxString& text, const std::string& styles,
                         const std::vector<int>& extents, int y)
{
    const wxString number = row.continued ? wxString(wxS("+")) : wxString::Format(wxS("%d"), row.line + 1);
    dc.SetTextForeground(wxColour(0, 0, 0));
    // Right-aligned one blank short of the margin edge, using the cached widths.
    dc.DrawText(number, m_numberWidth - m_blankWidth - NumberWidth(number), y);

    // Each run where the measuring context puts it, so that its width on the printer
    // (whose own text extents may be rough estimates) never moves the runs after it. A
    // run is as long as the colour stays; blanks take the colour of the run they are in.
    const auto at = [&](int column) { return column > 0 ? extents[static_cast<std::size_t>(column - 1)] : 0; };
    const auto colourAt = [&](int column) {
        return m_styleColours[static_cast<unsigned char>(styles[static_cast<std::size_t>(column)])];
    };
    // at(column) is a column's left edge within the whole line, so subtracting at(row.begin) puts
    // a continued row's first character at the margin edge: with margin 30 and at(2) = 20, origin
    // is 10 and column 2 is drawn at 30.
    const int origin = m_numberWidth - at(row.begin);
    int begin = row.begin;
    while (begin < row.end)
    {
        const wxColour colour = colourAt(begin);
        int end = begin + 1;
        // Blanks join the current run whatever their style, which saves DrawText calls without
        // changing what shows.
        while (end < row.end && (text[static_cast<std::size_t>(end)] == wxS(' ') || colourAt(end) == colour))
            ++end;
        dc.SetTextForeground(colour);
        dc.DrawText(text.Mid(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)),
                    origin + at(begin), y);
        begin = end;
    }
}

void wxPrinting::Measure(wxDC& dc, const wxString& text, std::vector<int>& extents) const
{
    extents.resize(text.length());
    // The fast path needs a fixed pitch and only characters below 0x7F; PrintLineText has already
    // turned control characters into ^x.
    bool ascii = m_pitch > 0;
    for (std::size_t i = 0; ascii && i < text.length(); ++i)
        ascii = text[i].GetValue() < 0x7F;
    if (ascii)
    {
        // A fixed-pitch font: every printable ASCII character is as wide as the next.
        for (std::size_t i = 0; i < extents.size(); ++i)
            extents[i] = static_cast<int>(m_pitch * static_cast<double>(i + 1) + 0.5);
        return;
    }
    wxArrayInt measured;
    dc.GetPartialTextExtents(text, measured);
    for (std::size_t i = 0; i < extents.size(); ++i)
        extents[i] = i < measured.size() ? measured[i] : (i > 0 ? extents[i - 1] : 0);
}

int wxPrinting::NumberWidth(const wxString& number) const
{
    int width = 0;
    for (wxUniChar c : number)
    {
        const wxUint32 code = c.GetValue();
        // A non-digit is taken as '+', the only other character DrawRow passes.
        width += code >= '0' && code <= '9' ? m_digitWidths[code - '0'] : m_plusWidth;
    }
    return width;
}

bool wxPrinting::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (dc == nullptr || !dc->IsOk())
    {
        std::cout << "DC is not Ok, interrupting printing" << std::endl;
        return false;
    }
    // Covers printing without a prior request for the page range.
    if (!m_paginated)
    {
        int minPage = 0, maxPage = 0, from = 0, to = 0;
        GetPageInfo(&minPage, &maxPage, &from, &to);
    }
    if (!HasPage(page))
        return false;
    // Runs on each page, which scales and centres the printer's DC for that page.
    const PageFrame frame = SetUpPageFrame(*dc);

    dc->SetPen(wxPen(wxColour(0, 0, 0), 1, wxPENSTYLE_SOLID));
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->SetTextForeground(wxColour(0, 0, 0));
    dc->DrawText(m_title, 0, 0);
    dc->DrawText(PageFooterText(page, m_pageCount), 0, frame.footerTextY);
    dc->DrawLine(0, frame.headerLineY, frame.width, frame.headerLineY);
    dc->DrawLine(0, frame.footerLineY, frame.width, frame.footerLineY);

    dc->SetFont(m_textFont);
    wxDC& measure = MeasuringDC();
    measure.SetFont(m_textFont);
    const int bodyHeight = frame.bodyBottom - TextTop(frame);
    // This is the full row height unless the body is shorter than one row, in which case the step
    // shrinks to the body height.
    const int step = std::min(m_rowHeight, std::max(1, bodyHeight / m_rowsPerPage));
    // With 60 rows per page and 121 rows, page 3 holds only row 120.
    const std::size_t first = static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(m_rowsPerPage);
    const std::size_t last = std::min(m_rows.size(), first + static_cast<std::size_t>(m_rowsPerPage));
    wxString text;
    std::string styles;
    std::vector<int> extents;
    int textLine = -1;
    for (std::size_t i = first; i < last; ++i)
    {
        const PrintRow& row = m_rows[i];
        // Wrapped rows of one line reuse its text and extents; measuring on the same context as
        // Paginate keeps the columns matching the breaks.
        if (row.line != textLine)
        {
            LineText(row.line, text, styles);
            Measure(measure, text, extents);
            textLine = row.line;
        }
        DrawRow(*dc, row, text, styles, extents, TextTop(frame) + static_cast<int>(i - first) * step);
    }
    return true;
}
