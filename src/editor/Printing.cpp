// The control's header must come first (see StyledTextCtrl.h).
#include "StyledTextCtrl.h"

#include "Printing.h"

#include <iostream>
#include <memory>

#include <wx/dcmemory.h>
#include <wx/paper.h>
#include <wx/printdlg.h>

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
    return page >= 1 && page <= static_cast<int>(m_pages.size());
}

void wxPrinting::SetHeaderFont(wxDC& dc)
{
    dc.SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)));
}

PageFrame wxPrinting::SetUpPageFrame(wxDC& dc)
{
    if (&dc == GetDC())
    {
        FitThisSizeToPageMargins(wxSize(m_pageWidth, m_pageHeight), m_pageSetup);
        const wxRect margins = GetLogicalPageMarginsRect(m_pageSetup);
        OffsetLogicalOrigin((margins.width - m_pageWidth) / 2, (margins.height - m_pageHeight) / 2);
    }
    SetHeaderFont(dc);
    const int textHeight = dc.GetTextExtent(wxS("Page 0 of 0")).GetHeight();
    return ComputePageFrame(m_pageWidth, m_pageHeight, textHeight);
}

void wxPrinting::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo)
{
    OnBeginPrinting();
    // Measure on the printer's own DC where there is one, so that the pages are cut where
    // the printing will cut them.
    wxBitmap bitmap(16, 16);
    std::unique_ptr<wxMemoryDC> memory;
    wxDC* dc = GetDC();
    if (dc == nullptr || !dc->IsOk())
    {
        memory.reset(new wxMemoryDC(bitmap));
        dc = memory.get();
    }
    const PageFrame frame = SetUpPageFrame(*dc);
    const wxRect body(0, frame.bodyTop, frame.width, frame.bodyBottom - frame.bodyTop);
    const wxRect page(0, 0, frame.width, frame.height);
    const int length = m_editor->GetLength();
    m_pages = Paginate(
        length, [&](int start) { return m_editor->FormatRange(false, start, length, dc, dc, body, page); },
        [&](int pos) {
            const int next = m_editor->LineFromPosition(pos) + 1;
            return next < m_editor->GetLineCount() ? m_editor->PositionFromLine(next) : length;
        });
    *minPage = 1;
    *maxPage = static_cast<int>(m_pages.size());
    *selPageFrom = 1;
    *selPageTo = static_cast<int>(m_pages.size());
}

bool wxPrinting::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (dc == nullptr || !dc->IsOk())
    {
        std::cout << "DC is not Ok, interrupting printing" << std::endl;
        return false;
    }
    if (!HasPage(page))
        return false;
    const PageFrame frame = SetUpPageFrame(*dc);

    dc->SetPen(wxPen(wxColour(0, 0, 0), 1, wxPENSTYLE_SOLID));
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->SetTextForeground(wxColour(0, 0, 0));
    dc->DrawText(m_title, 0, 0);
    dc->DrawText(PageFooterText(page, static_cast<int>(m_pages.size())), 0, frame.footerTextY);
    dc->DrawLine(0, frame.headerLineY, frame.width, frame.headerLineY);
    dc->DrawLine(0, frame.footerLineY, frame.width, frame.footerLineY);

    const PageRange& range = m_pages[static_cast<std::size_t>(page - 1)];
    if (range.last < range.first)
        return true;
    wxRect body(0, frame.bodyTop, frame.width, frame.bodyBottom - frame.bodyTop);
    const wxRect pageRect(0, 0, frame.width, frame.height);
    if (!range.overfull)
    {
        m_editor->FormatRange(true, range.first, range.last + 1, dc, dc, body, pageRect);
        return true;
    }
    // A line that fits no page: give it room to be drawn at all, and cut it at the body.
    dc->SetClippingRegion(body);
    body.height = frame.height * 8;
    m_editor->FormatRange(true, range.first, range.last + 1, dc, dc, body, pageRect);
    dc->DestroyClippingRegion();
    return true;
}
