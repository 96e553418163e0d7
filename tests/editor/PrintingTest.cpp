// Printing an edit page: the printout's pages drawn on the toolkit's PostScript DC, turned
// into a PDF by Ghostscript, and read back page by page.
//
// GTK's own print path prints only through its print dialog here: without a print server
// its dialog-less printing to a file cancels before the first page under Xvfb. The
// printout is driven page by page, as the toolkit's printer drives it.

// The control's header must come first (see StyledTextCtrl.h).
#include "StyledTextCtrl.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <wx/dcmemory.h>
#include <wx/dcps.h>
#include <wx/image.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "EditPanel.h"
#include "EditorTestFiles.h"
#include "GuiTest.h"
#include "Printing.h"
#include "SectionData.h"
#include "SectionKind.h"

namespace
{
bool RunCommand(const wxString& command, std::string* output = nullptr)
{
    wxArrayString out, errors;
    if (wxExecute(command, out, errors, wxEXEC_SYNC) != 0)
        return false;
    if (output != nullptr)
        for (const wxString& line : out)
            *output += line.utf8_string() + "\n";
    return true;
}

bool HaveGhostscript()
{
    return RunCommand(wxS("gs --version"));
}

class PrintingTest : public GuiTest
{
protected:

    wxEditPanel* MakePage(SectionData* section)
    {
        auto* page = new wxEditPanel(TestParent(), nullptr);
        page->LoadSection(section);
        return page;
    }

    // Prints the page's text into `name`.ps and, with Ghostscript, `name`.pdf; returns
    // the number of pages printed.
    int Print(wxEditPanel* page, const wxString& title, const wxString& name, bool makePdf = true)
    {
        wxPrinting printout(page->GetTextCtrl(), title, 40.0f);
        EXPECT_TRUE(printout.PageSetup(false));
        wxPrintData data = printout.GetPrintData();
        data.SetFilename(m_files.Dir() + wxS("/") + name + wxS(".ps"));
        data.SetPrintMode(wxPRINT_MODE_FILE);
        wxPostScriptDC dc(data);
        EXPECT_TRUE(dc.IsOk());

        // What the toolkit's printer tells a printout before it asks for pages.
        printout.SetDC(&dc);
        const wxSize ppi = dc.GetPPI();
        printout.SetPPIScreen(ppi.x, ppi.y);
        printout.SetPPIPrinter(ppi.x, ppi.y);
        int w = 0, h = 0;
        dc.GetSize(&w, &h);
        printout.SetPageSizePixels(w, h);
        printout.SetPaperRectPixels(wxRect(0, 0, w, h));
        dc.GetSizeMM(&w, &h);
        printout.SetPageSizeMM(w, h);

        printout.OnPreparePrinting();
        int minPage = 0, maxPage = 0, from = 0, to = 0;
        printout.GetPageInfo(&minPage, &maxPage, &from, &to);
        EXPECT_EQ(minPage, 1);
        EXPECT_GE(maxPage, 1);
        printout.OnBeginPrinting();
        dc.StartDoc(title);
        EXPECT_TRUE(printout.OnBeginDocument(from, to));
        int printed = 0;
        for (int p = from; p <= to && printout.HasPage(p); ++p)
        {
            dc.StartPage();
            EXPECT_TRUE(printout.OnPrintPage(p));
            dc.EndPage();
            ++printed;
        }
        EXPECT_FALSE(printout.HasPage(to + 1));
        printout.OnEndDocument();
        dc.EndDoc();
        printout.OnEndPrinting();
        if (makePdf && HaveGhostscript())
        {
            EXPECT_TRUE(RunCommand(wxString::Format(wxS("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sOutputFile=%s/%s.pdf %s/%s.ps"),
                                             m_files.Dir(), name, m_files.Dir(), name)));
        }
        return printed;
    }

    // The text of each page of `name`.pdf, through Ghostscript's text device.
    std::vector<std::string> PageTexts(const wxString& name, int pages)
    {
        std::vector<std::string> texts;
        for (int page = 1; page <= pages; ++page)
        {
            std::string text;
            EXPECT_TRUE(RunCommand(wxString::Format(wxS("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -dFirstPage=%d ")
                                                 wxS("-dLastPage=%d -sOutputFile=- %s/%s.pdf"),
                                             page, page, m_files.Dir(), name),
                            &text));
            texts.push_back(text);
        }
        return texts;
    }

    TempIniDir m_files{true};
};

TEST_F(PrintingTest, LongProgramPrintsEveryPageWithItsFooter)
{
    SectionData section;
    section.m_kind = SectionKind::Program;
    section.m_lines.push_back(".PROGRAM long()");
    for (int i = 0; i < 300; ++i)
        section.m_lines.push_back("LMOVE p" + std::to_string(i) + " ;step " + std::to_string(i));
    section.m_lines.push_back(".END");
    wxEditPanel* page = MakePage(&section);

    const int pages = Print(page, wxS(".PROGRAM long()"), wxS("long"));
    EXPECT_GT(pages, 1);
    if (!HaveGhostscript())
        GTEST_SKIP() << "no Ghostscript to read the printout";
    const std::string pdf = ReadFile(m_files.Dir() + wxS("/long.pdf"));
    const std::regex pageObject("/Type\\s*/Page[^s]");
    EXPECT_EQ(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), pageObject), std::sregex_iterator()), pages);

    const std::vector<std::string> texts = PageTexts(wxS("long"), pages);
    std::string all;
    for (int i = 0; i < pages; ++i)
    {
        EXPECT_NE(texts[i].find(".PROGRAM long()"), std::string::npos) << texts[i];
        EXPECT_NE(texts[i].find("Page " + std::to_string(i + 1) + " of " + std::to_string(pages)), std::string::npos)
            << texts[i];
        all += texts[i];
    }
    // Every line printed once, none lost between pages.
    for (int i = 0; i < 300; ++i)
    {
        const std::string line = "LMOVE p" + std::to_string(i) + " ;step " + std::to_string(i) + "\n";
        EXPECT_NE(all.find(line), std::string::npos) << line;
    }
}

// A page drawn on a bitmap, as a print preview draws it: the text stays between the
// header line and the footer line.
TEST_F(PrintingTest, TextStaysBetweenHeaderAndFooterLines)
{
    SectionData section;
    section.m_kind = SectionKind::Program;
    section.m_lines.push_back(".PROGRAM lines()");
    for (int i = 0; i < 200; ++i)
        section.m_lines.push_back("POINT p" + std::to_string(i) + " = TRANS(1,2,3,4,5,6) ;" + std::string(40, 'x'));
    section.m_lines.push_back(".END");
    wxEditPanel* page = MakePage(&section);

    wxPrinting printout(page->GetTextCtrl(), wxS(".PROGRAM lines()"), 40.0f);
    ASSERT_TRUE(printout.PageSetup(false));
    const int width = 850, height = 1100;  // US Letter at 100 pixels per inch
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    printout.SetDC(&dc);
    printout.SetPPIScreen(100, 100);
    printout.SetPPIPrinter(100, 100);
    printout.SetPageSizePixels(width, height);
    printout.SetPaperRectPixels(wxRect(0, 0, width, height));
    printout.SetPageSizeMM(215, 279);
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    ASSERT_GE(maxPage, 2);
    for (int p = 1; p <= maxPage; ++p)
    {
        dc.SetDeviceOrigin(0, 0);
        dc.SetUserScale(1, 1);
        dc.SetLogicalOrigin(0, 0);
        dc.Clear();
        ASSERT_TRUE(printout.OnPrintPage(p));
        dc.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        if (getenv("ROVENTA_KEEP_TEST_FILES") != nullptr)
        {
            if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
                wxImage::AddHandler(new wxPNGHandler);
            image.SaveFile(m_files.Dir() + wxString::Format(wxS("/preview%d.png"), p), wxBITMAP_TYPE_PNG);
        }
        // Rows that are dark most of the way across are the two rules.
        std::vector<int> rules;
        std::vector<int> inked;
        for (int y = 0; y < height; ++y)
        {
            int dark = 0;
            for (int x = 0; x < width; ++x)
                if (image.GetRed(x, y) < 128 && image.GetGreen(x, y) < 128 && image.GetBlue(x, y) < 128)
                    ++dark;
            if (dark > width / 2)
                rules.push_back(y);
            else if (dark > 0)
                inked.push_back(y);
        }
        ASSERT_GE(rules.size(), 2u) << "page " << p;
        const int header = rules.front(), footer = rules.back();
        int inside = 0;
        for (int y : inked)
        {
            if (y > header && y < footer)
                ++inside;
        }
        EXPECT_GT(inside, 100) << "page " << p;
        // Just inside the rules there is white: no body text touches them.
        for (int y : inked)
        {
            EXPECT_FALSE(y > header && y <= header + 2) << "text on the header rule, page " << p;
            EXPECT_FALSE(y < footer && y >= footer - 2) << "text on the footer rule, page " << p;
        }
        dc.SelectObject(bitmap);
    }
}

TEST_F(PrintingTest, EmptyPagePrintsOnePageWithItsTitle)
{
    SectionData section;
    section.m_kind = SectionKind::Program;
    section.m_lines = {".PROGRAM empty()", ".END"};
    wxEditPanel* page = MakePage(&section);
    EXPECT_EQ(Print(page, wxS(".PROGRAM empty()"), wxS("empty")), 1);
    if (!HaveGhostscript())
        GTEST_SKIP() << "no Ghostscript to read the printout";
    const std::vector<std::string> texts = PageTexts(wxS("empty"), 1);
    EXPECT_NE(texts[0].find(".PROGRAM empty()"), std::string::npos);
    EXPECT_NE(texts[0].find("Page 1 of 1"), std::string::npos);
}

TEST_F(PrintingTest, AFontTooLargeForThePageStillEnds)
{
    SectionData section;
    section.m_kind = SectionKind::Program;
    section.m_lines = {".PROGRAM big()", "A=1", "B=2", "C=3", ".END"};
    wxEditPanel* page = MakePage(&section);
    page->SetFontSize(128);
    page->GetTextCtrl()->SetPrintMagnification(600);  // no line fits the page any more
    const int pages = Print(page, wxS(".PROGRAM big()"), wxS("big"), false);
    EXPECT_EQ(pages, 3);  // one page per line, each cut at the footer
}
}
