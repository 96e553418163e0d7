#pragma once

#include <vector>

#include <wx/cmndata.h>
#include <wx/print.h>

#include "PrintLayout.h"

class wxStyledTextCtrl;

// The printout of an edit page's text: the control's own range formatting lays the text
// out on a logical page with the proportions of the printable area inside the margins,
// under a header with the title and a line, over a line and "Page n of m". The text never
// reaches the header or footer lines, and pagination always ends (a line that fits no page
// gets a page of its own, cut at the footer line). An empty text prints one page with its
// title. The control must outlive the printout.
class wxPrinting : public wxPrintout
{
public:
    // `scale`: logical pixels per centimetre of printable paper (the edit page uses 40).
    // US Letter, portrait, 12 mm margins.
    wxPrinting(wxStyledTextCtrl* control, const wxString& title, float scale);

    // Makes the page setup from the current paper, orientation and margins. With
    // `showDialog` it then shows the page-setup dialog: OK takes its paper, orientation
    // and margins; Cancel returns false. Otherwise returns true.
    bool PageSetup(bool showDialog);
    // A copy of the print data of the page setup.
    wxPrintData GetPrintData() const;

    bool OnBeginDocument(int startPage, int endPage) override;
    // Computes the logical page size.
    void OnBeginPrinting() override;
    void OnEndPrinting() override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    // Paginates the text; every page is selected.
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;

    // The pages of the last pagination.
    const std::vector<PageRange>& GetPages() const { return m_pages; }
    int GetPageWidth() const { return m_pageWidth; }
    int GetPageHeight() const { return m_pageHeight; }

private:
    // Scales and centres the logical page on `dc` (the printout's DC, else a measuring
    // DC) and returns where header, text and footer go.
    PageFrame SetUpPageFrame(wxDC& dc);
    void SetHeaderFont(wxDC& dc);

    std::vector<PageRange> m_pages;
    wxPageSetupDialogData m_pageSetup;
    int m_paperId;
    int m_orientation;
    wxStyledTextCtrl* m_editor;
    wxString m_title;
    int m_marginLeft;
    int m_marginRight;
    int m_marginTop;
    int m_marginBottom;
    float m_scale;
    int m_pageWidth;
    int m_pageHeight;
};
