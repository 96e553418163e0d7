#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/print.h>

#include "PrintLayout.h"

class wxStyledTextCtrl;

// The printout of an edit page's text, laid out on a logical page with the proportions of
// the printable area inside the margins: the title above a line, "Page n of m" below a
// line, and between them the text in the control's font, size and colours, each line with
// its number in a margin on the left. A line wider than the page is wrapped (its further
// rows carry "+" in the number margin); a font too large for the page is made smaller
// until a row fits, so no character is ever lost. The text is paginated once per
// printout, when the page range is first asked for. The control must outlive the printout.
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
    // Paginates the text (once per printout); every page is selected.
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;

    // The rows of the pagination (empty before it) and the number of pages.
    const std::vector<PrintRow>& GetRows() const { return m_rows; }
    int GetPageCount() const { return m_pageCount; }
    int GetRowsPerPage() const { return m_rowsPerPage; }
    int GetPageWidth() const { return m_pageWidth; }
    int GetPageHeight() const { return m_pageHeight; }

private:
    // Scales and centres the logical page on `dc` (the printout's DC, else a measuring
    // DC) and returns where header, text and footer go.
    PageFrame SetUpPageFrame(wxDC& dc);
    void SetHeaderFont(wxDC& dc);
    // Chooses the text font (the control's, made smaller while a row would not fit the
    // body) and measures the rows and the number margin on `dc`.
    void SetUpTextFont(wxDC& dc, const PageFrame& frame);
    // Where the first row of text starts on the page.
    int TextTop(const PageFrame& frame) const;
    // Lays the text out in rows, measured on MeasuringDC.
    void Paginate();
    // Where text is measured: the printer's own context, or, without one or for a
    // PostScript context (which only estimates its text extents, and draws text as
    // large as a screen does), a screen-like memory context. Chosen by Paginate.
    wxDC& MeasuringDC();
    // The print text of line `line` and the style of each of its characters.
    void LineText(int line, wxString& text, std::string& styles) const;
    // The measured width of a line number (or "+").
    int NumberWidth(const wxString& number) const;
    // `extents`: the measured partial extents of `text`.
    void DrawRow(wxDC& dc, const PrintRow& row, const wxString& text, const std::string& styles,
                 const std::vector<int>& extents, int y);
    // The width of the first i + 1 characters of `text`, for each i.
    void Measure(wxDC& dc, const wxString& text, std::vector<int>& extents) const;

    std::vector<PrintRow> m_rows;
    bool m_paginated = false;
    int m_pageCount = 1;
    int m_rowsPerPage = 1;
    wxFont m_textFont;
    int m_rowHeight = 0;
    int m_numberWidth = 0;  // the number margin, its gap included
    int m_digitWidths[10] = {};
    int m_plusWidth = 0;
    int m_blankWidth = 0;
    double m_pitch = 0;  // the width of an ASCII character of a fixed-pitch font, else 0
    std::array<wxColour, 256> m_styleColours;
    bool m_measureOnPrinter = false;
    wxBitmap m_measureBitmap;
    std::unique_ptr<wxMemoryDC> m_measure;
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
