// Printing an edit page: the printout's pages drawn on the toolkit's PostScript DC, turned
// into a PDF by Ghostscript, and read back page by page.
//
// GTK's own print path prints only through its print dialog here: without a print server
// its dialog-less printing to a file cancels before the first page under Xvfb. The
// printout is driven page by page, as the toolkit's printer drives it: on the PostScript
// context, and (with GTK's headers) on the toolkit's GTK printer context inside GTK's own
// print operation, exporting to PDF as the print dialog's "Print to File" does.

// The control's header must come first (see StyledTextCtrl.h).
#include "StyledTextCtrl.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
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
#ifdef ROVENTA_GTK_PRINT
#include <gtk/gtk.h>
#include <wx/gtk/print.h>
#endif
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

// A printout as read back from its PDF: the words of each page with their boxes, in rows
// from top to bottom.
struct Word
{
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::string text;
};
struct Row
{
    double y = 0;
    double height = 0;
    std::vector<Word> words;
    std::string Text() const
    {
        std::string text;
        for (const Word& w : words)
            text += (text.empty() ? "" : " ") + w.text;
        return text;
    }
};
using PageRows = std::vector<Row>;

std::string WithoutBlanks(const std::string& s)
{
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '\t')
            out += c;
    return out;
}

bool IsNumber(const std::string& s)
{
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

class PrintoutTest : public PrintingTest
{
protected:
    // The rows of every page of `name`.pdf (poppler's word boxes).
    std::vector<PageRows> ReadPages(const wxString& name)
    {
        std::string html;
        EXPECT_TRUE(RunCommand(wxString::Format(wxS("pdftotext -bbox %s/%s.pdf -"), m_files.Dir(), name), &html));
        std::vector<PageRows> pages;
        const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">(.*)</word>");
        std::istringstream lines(html);
        std::string line;
        while (std::getline(lines, line))
        {
            if (line.find("<page ") != std::string::npos)
                pages.emplace_back();
            std::smatch m;
            if (pages.empty() || !std::regex_search(line, m, word))
                continue;
            Word w{std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]};
            PageRows& rows = pages.back();
            // Words of one row start at the same height and are as tall as each other.
            auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) {
                return std::abs(r.y - w.y0) < 1.0 && std::abs(r.height - (w.y1 - w.y0)) < 1.0;
            });
            if (row == rows.end())
                rows.push_back(Row{w.y0, w.y1 - w.y0, {w}});
            else
                row->words.push_back(w);
        }
        for (PageRows& rows : pages)
        {
            std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.y < b.y; });
            for (Row& row : rows)
                std::sort(row.words.begin(), row.words.end(), [](const Word& a, const Word& b) { return a.x0 < b.x0; });
        }
        return pages;
    }

    // Every page holds the title on top, "Page n of m" at the bottom, and between them the
    // lines in order, each with its number in the margin (a wrapped line's further rows
    // with "+"), so that all of `lines` is printed, every character of it.
    void ExpectPrintout(const std::vector<PageRows>& pages, const std::string& title,
                        const std::vector<std::string>& lines)
    {
        std::size_t next = 0;        // the line expected next
        std::string printed;         // what was printed of the current line
        double numberRight = -1;
        const auto finishLine = [&] {
            if (next > 0)
            {
                EXPECT_EQ(printed, WithoutBlanks(lines[next - 1])) << "line " << next;
            }
        };
        for (std::size_t p = 0; p < pages.size(); ++p)
        {
            const PageRows& rows = pages[p];
            ASSERT_GE(rows.size(), 2u) << "page " << p + 1;
            EXPECT_EQ(rows.front().Text(), title) << "page " << p + 1;
            EXPECT_EQ(rows.back().Text(), "Page " + std::to_string(p + 1) + " of " + std::to_string(pages.size()));
            EXPECT_GT(rows.size(), 2u) << "a page without text, page " << p + 1;
            for (std::size_t r = 1; r + 1 < rows.size(); ++r)
            {
                const Row& row = rows[r];
                const Word& mark = row.words.front();
                ASSERT_TRUE(IsNumber(mark.text) || mark.text == "+") << row.Text() << " page " << p + 1;
                if (numberRight < 0)
                    numberRight = mark.x1;
                EXPECT_NEAR(mark.x1, numberRight, 1.0) << "numbers right-aligned in the margin: " << row.Text();
                if (row.words.size() > 1)
                {
                    EXPECT_LT(mark.x1, row.words[1].x0) << row.Text();
                }
                std::string text;
                for (std::size_t i = 1; i < row.words.size(); ++i)
                    text += row.words[i].text;
                if (mark.text == "+")
                {
                    printed += text;
                    continue;
                }
                finishLine();
                ASSERT_EQ(mark.text, std::to_string(next + 1)) << "page " << p + 1;
                ASSERT_LT(next, lines.size());
                printed = text;
                ++next;
            }
        }
        finishLine();
        EXPECT_EQ(next, lines.size()) << "every line printed";
    }

    // Page `page` of `name`.pdf as pixels: the two rules, the title above the first, the
    // footer below the second, and the text between them, clear of both.
    void ExpectPagePixels(const wxString& name, int page)
    {
        const wxString png = wxString::Format(wxS("%s/%s-%d"), m_files.Dir(), name, page);
        ASSERT_TRUE(RunCommand(wxString::Format(wxS("pdftoppm -r 60 -singlefile -png -f %d -l %d %s/%s.pdf %s"), page,
                                                page, m_files.Dir(), name, png)));
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        wxImage image;
        ASSERT_TRUE(image.LoadFile(png + wxS(".png"), wxBITMAP_TYPE_PNG));
        const int width = image.GetWidth(), height = image.GetHeight();
        std::vector<int> rules, inked;
        for (int y = 0; y < height; ++y)
        {
            int dark = 0;
            for (int x = 0; x < width; ++x)
                if (image.GetRed(x, y) < 160 || image.GetGreen(x, y) < 160 || image.GetBlue(x, y) < 160)
                    ++dark;
            if (dark > width / 2)
                rules.push_back(y);
            else if (dark > 0)
                inked.push_back(y);
        }
        ASSERT_GE(rules.size(), 2u) << "page " << page;
        const int header = rules.front(), footer = rules.back();
        int above = 0, inside = 0, below = 0;
        for (int y : inked)
        {
            (y < header ? above : y > footer ? below : inside) += 1;
            EXPECT_FALSE(y > header && y <= header + 1) << "text on the header rule, page " << page;
            EXPECT_FALSE(y < footer && y >= footer - 1) << "text on the footer rule, page " << page;
        }
        EXPECT_GT(above, 0) << "the title, page " << page;
        EXPECT_GT(below, 0) << "the footer, page " << page;
        EXPECT_GT(inside, 0) << "the text, page " << page;
    }
};

// A program of `count` lines; every 40th is wider than the page, every 7th starts with a tab.
std::vector<std::string> ProgramBody(int count)
{
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
    {
        std::string line = "LMOVE p" + std::to_string(i) + " ;step " + std::to_string(i);
        if (i % 40 == 39)
            line = "POINT q" + std::to_string(i) + " = TRANS(" + std::string(150, '7') + ") ;wide";
        if (i % 7 == 3)
            line = "\t" + line;
        lines.push_back(line);
    }
    return lines;
}

// The lines as the page shows them (re-indented) are what is printed.
std::vector<std::string> ShownLines(wxEditPanel* page)
{
    std::vector<std::string> lines;
    wxStyledTextCtrl* stc = page->GetTextCtrl();
    for (int i = 0; i < stc->GetLineCount(); ++i)
        lines.push_back(wxEditPanel::StripLineEnd(stc->GetLine(i)).utf8_string());
    return lines;
}

TEST_F(PrintoutTest, EveryPageOfAThreeAndAHundredPagePrintoutIsRight)
{
    for (int count : {130, 5600})
    {
        SectionData section;
        section.m_kind = SectionKind::Program;
        section.m_lines.push_back(".PROGRAM pages()");
        for (const std::string& line : ProgramBody(count))
            section.m_lines.push_back(line);
        section.m_lines.push_back(".END");
        wxEditPanel* page = MakePage(&section);
        const wxString name = wxString::Format(wxS("pages%d"), count);
        const int pages = Print(page, wxS(".PROGRAM pages()"), name);
        if (!HaveGhostscript())
            GTEST_SKIP() << "no Ghostscript to read the printout";
        if (count == 130)
            EXPECT_EQ(pages, 3);
        else
            EXPECT_GE(pages, 100);
        const std::vector<PageRows> read = ReadPages(name);
        ASSERT_EQ(static_cast<int>(read.size()), pages);
        ExpectPrintout(read, ".PROGRAM pages()", ShownLines(page));
        for (int p : {1, pages / 2 + 1, pages})
            ExpectPagePixels(name, p);
        page->Destroy();
    }
}

TEST_F(PrintoutTest, NoCharacterIsLostAtAnyFontSize)
{
    SectionData section;
    section.m_kind = SectionKind::Program;
    section.m_lines = {".PROGRAM big()", "A=1", "LMOVE #p[1] ;approach the pallet", "B=2", ".END"};
    wxEditPanel* page = MakePage(&section);
    for (int points : {96, 128})
    {
        page->SetFontSize(points);
        const wxString name = wxString::Format(wxS("big%d"), points);
        const int pages = Print(page, wxS(".PROGRAM big()"), name);
        if (!HaveGhostscript())
            GTEST_SKIP() << "no Ghostscript to read the printout";
        const std::vector<PageRows> read = ReadPages(name);
        ASSERT_EQ(static_cast<int>(read.size()), pages);
        ExpectPrintout(read, ".PROGRAM big()", ShownLines(page));
        ExpectPagePixels(name, 1);
    }
    // Magnified beyond any page: the font is made smaller, and everything still prints.
    page->GetTextCtrl()->SetPrintMagnification(600);
    const int pages = Print(page, wxS(".PROGRAM big()"), wxS("huge"));
    if (HaveGhostscript())
        ExpectPrintout(ReadPages(wxS("huge")), ".PROGRAM big()", ShownLines(page));
    EXPECT_GE(pages, 1);
}

#ifdef ROVENTA_GTK_PRINT
// The printout through the toolkit's own GTK printer context, as the print dialog's
// "Print to File" drives it: GTK's print operation exports to PDF, and the printout is
// set up, asked for the page range before each page and given each page as the
// toolkit's GTK printer does.
class GtkPrintRun
{
public:
    GtkPrintRun(wxPrinting& printout, const wxString& pdf) : m_printout(printout), m_data(printout.GetPrintData())
    {
        GtkPrintOperation* operation = gtk_print_operation_new();
        gtk_print_operation_set_export_filename(operation, pdf.utf8_str());
        g_signal_connect(operation, "begin-print", G_CALLBACK(&GtkPrintRun::Begin), this);
        g_signal_connect(operation, "draw-page", G_CALLBACK(&GtkPrintRun::Draw), this);
        GError* error = nullptr;
        result = gtk_print_operation_run(operation, GTK_PRINT_OPERATION_ACTION_EXPORT, nullptr, &error);
        if (error != nullptr)
            g_error_free(error);
        g_object_unref(operation);
        if (m_dc)
        {
            m_printout.OnEndDocument();
            m_printout.OnEndPrinting();
        }
    }
    GtkPrintOperationResult result = GTK_PRINT_OPERATION_RESULT_ERROR;
    int pages = 0;
    int asked = 0;

private:
    static void Begin(GtkPrintOperation* operation, GtkPrintContext* context, GtkPrintRun* run)
    {
        static_cast<wxGtkPrintNativeData*>(run->m_data.GetNativeData())->SetPrintContext(context);
        run->m_dc.reset(new wxPrinterDC(run->m_data));
        wxPrinting& printout = run->m_printout;
        printout.SetPPIScreen(96, 96);
        const wxSize ppi = run->m_dc->GetPPI();
        printout.SetPPIPrinter(ppi.x, ppi.y);
        int w = 0, h = 0;
        run->m_dc->GetSize(&w, &h);
        printout.SetPageSizePixels(w, h);
        printout.SetPaperRectPixels(wxRect(0, 0, w, h));
        run->m_dc->GetSizeMM(&w, &h);
        printout.SetPageSizeMM(w, h);
        printout.SetDC(run->m_dc.get());
        printout.OnPreparePrinting();
        int minPage = 0, from = 0, to = 0;
        printout.GetPageInfo(&minPage, &run->pages, &from, &to);
        ++run->asked;
        gtk_print_operation_set_n_pages(operation, run->pages);
        printout.OnBeginPrinting();
        printout.OnBeginDocument(from, to);
    }
    static void Draw(GtkPrintOperation*, GtkPrintContext*, gint page, GtkPrintRun* run)
    {
        int minPage = 0, maxPage = 0, from = 0, to = 0;
        run->m_printout.GetPageInfo(&minPage, &maxPage, &from, &to);
        ++run->asked;
        run->m_dc->StartPage();
        EXPECT_TRUE(run->m_printout.OnPrintPage(page + 1));
        run->m_dc->EndPage();
    }

    wxPrinting& m_printout;
    wxPrintData m_data;
    std::unique_ptr<wxPrinterDC> m_dc;
};

TEST_F(PrintoutTest, EveryPageIsRightThroughTheGtkPrinter)
{
    SectionData section;
    section.m_kind = SectionKind::Program;
    section.m_lines.push_back(".PROGRAM gtk()");
    for (const std::string& line : ProgramBody(130))
        section.m_lines.push_back(line);
    section.m_lines.push_back(".END");
    wxEditPanel* page = MakePage(&section);
    for (int points : {10, 128})
    {
        page->SetFontSize(points);
        const wxString name = wxString::Format(wxS("gtk%d"), points);
        wxPrinting printout(page->GetTextCtrl(), wxS(".PROGRAM gtk()"), 40.0f);
        ASSERT_TRUE(printout.PageSetup(false));
        GtkPrintRun run(printout, m_files.Dir() + wxS("/") + name + wxS(".pdf"));
        ASSERT_EQ(run.result, GTK_PRINT_OPERATION_RESULT_APPLY);
        EXPECT_EQ(run.asked, run.pages + 1) << "asked before every page";
        if (points == 10)
        {
            EXPECT_EQ(run.pages, 3);
        }
        const std::vector<PageRows> read = ReadPages(name);
        ASSERT_EQ(static_cast<int>(read.size()), run.pages);
        ExpectPrintout(read, ".PROGRAM gtk()", ShownLines(page));
        for (int p : {1, run.pages})
            ExpectPagePixels(name, p);
    }
}
#endif

TEST_F(PrintingTest, PaginatesOncePerPrintout)
{
    SectionData section;
    section.m_kind = SectionKind::Program;
    section.m_lines = {".PROGRAM once()", "A=1", ".END"};
    wxEditPanel* page = MakePage(&section);
    wxPrinting printout(page->GetTextCtrl(), wxS(".PROGRAM once()"), 40.0f);
    ASSERT_TRUE(printout.PageSetup(false));
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(maxPage, 1);
    // The toolkit asks again before every page: the pages of the first answer are kept.
    for (int i = 0; i < 300; ++i)
        page->GetTextCtrl()->AppendText(wxS("\r\nB=2"));
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(maxPage, 1);
    EXPECT_EQ(printout.GetRows().size(), 1u);
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_FALSE(printout.HasPage(2));
}
}
