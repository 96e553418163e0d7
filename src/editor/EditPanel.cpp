// The control's header must come first (see StyledTextCtrl.h).
#include "StyledTextCtrl.h"

#include "EditPanel.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <vector>

#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include "BlockIndent.h"
#include "EditPanelIcons.h"
#include "FindEngine.h"
#include "Preferences.h"
#include "ProgramEvents.h"
#include "RobotKeywords.h"
#include "RobotStcColouriser.h"
#include "SectionLines.h"
#include "SectionData.h"
#include "SectionKind.h"
#include "TextCodec.h"
#include "UserPrompt.h"

namespace
{
constexpr int kDefaultFontSize = 10;
constexpr int kMinFontSize = 1;
constexpr int kMaxFontSize = 128;
// Changes of the text kept in mind for Undo and Redo, at most; older ones are dropped
// (their lines then fare under Undo and Redo as in a new edit).
constexpr std::size_t kMaxLineChanges = 100000;

bool StartsWith(const std::string& s, const char* prefix)
{
    return s.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// The lines of the control's UTF-8 text. Lines end at CR LF or LF; a lone CR stays in
// its line, as it was in the section line that brought it.
std::vector<std::string> SplitLines(const char* text, std::size_t length, std::vector<std::size_t>& starts)
{
    std::vector<std::string> lines;
    starts.assign(1, 0);
    std::size_t begin = 0;
    for (std::size_t i = 0; i < length; ++i)
    {
        if (text[i] != '\n')
            continue;
        std::size_t stop = (i > begin && text[i - 1] == '\r') ? i - 1 : i;
        lines.emplace_back(text + begin, stop - begin);
        begin = i + 1;
        starts.push_back(begin);
    }
    lines.emplace_back(text + begin, length - begin);
    return lines;
}

}

wxBEGIN_EVENT_TABLE(wxEditPanel, wxPanel)
    EVT_STC_MODIFIED(wxID_ANY, wxEditPanel::OnTextChange)
    EVT_STC_SAVEPOINTLEFT(wxID_ANY, wxEditPanel::OnSavePoint)
    EVT_STC_SAVEPOINTREACHED(wxID_ANY, wxEditPanel::OnSavePoint)
    EVT_STC_STYLENEEDED(wxID_ANY, wxEditPanel::OnStyleNeeded)
    EVT_STC_UPDATEUI(wxID_ANY, wxEditPanel::OnUpdateUI)
    EVT_STC_DOUBLECLICK(wxID_ANY, wxEditPanel::OnDoubleClick)
    EVT_STC_DO_DROP(wxID_ANY, wxEditPanel::OnDropText)
    EVT_STC_START_DRAG(wxID_ANY, wxEditPanel::OnStartDrag)
    EVT_STC_CLIPBOARD_COPY(wxID_ANY, wxEditPanel::OnClipboardCopy)
    EVT_STC_CLIPBOARD_PASTE(wxID_ANY, wxEditPanel::OnClipboardPaste)
    EVT_MENU(wxID_ANY, wxEditPanel::OnTool)
    EVT_COMBOBOX(wxEditPanel::ID_FONT_SIZE, wxEditPanel::OnTool)
    EVT_TEXT(wxEditPanel::ID_FONT_SIZE, wxEditPanel::OnTool)
wxEND_EVENT_TABLE()

wxIMPLEMENT_DYNAMIC_CLASS(wxEditPanel, wxPanel);

wxEditPanel::wxEditPanel() = default;

wxEditPanel::wxEditPanel(wxWindow* parent, wxWindow* notifyWindow, wxWindowID id, const wxPoint& pos,
                         const wxSize& size, long style)
{
    Create(parent, notifyWindow, id, pos, size, style);
}

wxEditPanel::~wxEditPanel() = default;

bool wxEditPanel::Create(wxWindow* parent, wxWindow* notifyWindow, wxWindowID id, const wxPoint& pos,
                         const wxSize& size, long style)
{
    if (!wxPanel::Create(parent, id, pos, size, style, wxS("wxEditPanel")))
        return false;
    m_notifyWindow = notifyWindow;
    m_prefs.reset(new Preferences());

    BuildTextCtrl();
    BuildToolBar();

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_toolBar, 0, 0, 0);
    sizer->Add(m_stc, 1, wxEXPAND | wxALL, 1);
    SetSizer(sizer);
    Layout();

    m_constructed = true;
    return true;
}

void wxEditPanel::BuildTextCtrl()
{
    m_stc = new wxStyledTextCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, wxS("stcwindow"));
    m_colouriser.reset(new RobotStcColouriser(m_stc));

    m_stc->SetMarginType(0, wxSTC_MARGIN_NUMBER);
    m_stc->SetMarginWidth(1, 0);
    m_stc->SetTabWidth(3);
    m_stc->SetUseTabs(false);
    m_stc->SetTabIndents(true);
    m_stc->SetBackSpaceUnIndents(true);
    m_stc->SetIndent(3);
    m_stc->SetScrollWidth(2700);
    m_stc->SetCodePage(wxSTC_CP_UTF8);
    // Section lines go back to the file with CR LF; new lines are made the same way.
    m_stc->SetEOLMode(wxSTC_EOL_CRLF);
    // The toolkit already gives pasted text CR LF; the page's own lines come back from the
    // clipboard with their lone CRs, which must stay inside their line.
    m_stc->SetPasteConvertEndings(false);
    m_stc->Bind(wxEVT_KEY_DOWN, &wxEditPanel::OnTextKeyDown, this);
    ApplyFont(kDefaultFontSize);
    m_colouriser->SetUpStyles();
}

void wxEditPanel::BuildToolBar()
{
    m_toolBar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTB_HORIZONTAL | wxTB_NODIVIDER | wxTB_FLAT, wxS("toolbar"));
    m_toolBar->SetToolBitmapSize(wxSize(16, 16));
    m_toolBar->AddTool(ID_EXPORT, wxString(), wxBitmap(edit_export_xpm), _("Export"));
    m_toolBar->AddTool(ID_COPY, wxString(), wxBitmap(edit_copy_xpm), _("Copy"));
    m_toolBar->AddTool(ID_PASTE, wxString(), wxBitmap(edit_paste_xpm), _("Paste"));
    m_toolBar->AddTool(ID_CUT, wxString(), wxBitmap(edit_cut_xpm), _("Cut"));
    m_toolBar->AddTool(ID_UNDO, wxString(), wxBitmap(edit_undo_xpm), _("Undo"));
    m_toolBar->AddTool(ID_PRINT, wxString(), wxBitmap(edit_print_xpm), _("Print..."));
    m_toolBar->AddSeparator();
    m_toolBar->AddTool(ID_EDIT_DISABLE, wxString(), wxBitmap(edit_disable_xpm), _("Edit Disable"),
                       wxITEM_CHECK);
    m_toolBar->AddSeparator();

    const wxString sizes[] = {wxS("10"), wxS("12"), wxS("14"), wxS("16"), wxS("32")};
    m_fontSizeBox = new wxComboBox(m_toolBar, ID_FONT_SIZE, wxS("10"), wxDefaultPosition, wxDefaultSize,
                                   WXSIZEOF(sizes), sizes, wxCB_DROPDOWN, wxDefaultValidator,
                                   wxS("comboBox"));
    m_toolBar->AddControl(m_fontSizeBox);
    m_toolBar->Realize();
}

void wxEditPanel::ApplyFont(int points)
{
    const wxFont font(wxFontInfo(points).Family(wxFONTFAMILY_MODERN));
    m_stc->StyleSetFont(wxSTC_STYLE_DEFAULT, font);
    // A change of the default style does not reach styles already set: copy it to every
    // style, then give the lexer's styles their colours again.
    m_stc->StyleClearAll();
    if (m_colouriser)
        m_colouriser->SetUpStyles();
    m_fontSize = points;
    FitNumberMargin();
}

void wxEditPanel::FitNumberMargin()
{
    // 3 pixels per point, or wider when the largest line number would not fit.
    const wxString widest = wxS("_") + wxString(wxS('9'), wxString::Format(wxS("%d"), m_stc->GetLineCount()).length());
    const int needed = m_stc->TextWidth(wxSTC_STYLE_LINENUMBER, widest);
    m_stc->SetMarginWidth(0, std::max(3 * m_fontSize, needed));
}

void wxEditPanel::SetFontSize(int points)
{
    ApplyFont(std::clamp(points, kMinFontSize, kMaxFontSize));
}

void wxEditPanel::LoadSection(SectionData* section)
{
    m_section = section;
    m_sectionStamp = section ? StoredLinesStamp(*section) : 0;
    m_loaded.clear();
    ForgetChanges();
    // Line numbers handed out before count no more here: lines coming back take the loaded
    // lines they carry, as lines from another page do.
    static std::uint64_t loads = 0;
    m_load = ++loads;
    m_transferArmed = false;
    if (!section)
    {
        m_modified = false;
        return;
    }

    const std::vector<std::string>& lines = section->m_lines;
    const bool header = section->m_kind == SectionKind::Header;
    m_hasKeywordLine = !header && !lines.empty();
    m_hasEndLine = !header && lines.size() >= 2 && StartsWith(lines.back(), ".END");
    const std::size_t first = m_hasKeywordLine ? 1 : 0;
    const std::size_t last = m_hasEndLine ? lines.size() - 1 : lines.size();

    std::vector<std::string> shown;
    shown.reserve(last > first ? last - first : 0);
    for (std::size_t i = first; i < last; ++i)
        shown.push_back(m_prefs->BytesToText(lines[i]).utf8_string());
    const std::vector<int> levels = ComputeBlockLevels(shown);
    const int unit = m_stc->GetIndent();

    std::string text;
    std::vector<std::size_t> starts;
    starts.reserve(shown.size());
    m_loaded.reserve(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i)
    {
        const std::string& original = lines[first + i];
        std::string line = IndentLine(shown[i], levels[i] * unit);
        std::string bytes = IndentLine(original, levels[i] * unit);
        // A line that the file held behind a blank stays behind it: without, it would
        // read back as a keyword or ".END" line.
        const bool headerEnd = header && i + 1 == shown.size() && StartsWith(original, ".END");
        if (!headerEnd && IsSectionBoundaryLine(bytes))
        {
            line.insert(0, 1, ' ');
            bytes.insert(0, 1, ' ');
        }
        starts.push_back(text.size());
        text += line;
        if (i + 1 < shown.size() && (line.empty() || line.back() != '\n'))
            text += "\r\n";
        m_loaded.push_back(MakeLoadedLine(std::move(line), std::move(bytes)));
    }

    m_loading = true;
    const bool readOnly = m_stc->GetReadOnly();
    m_stc->SetReadOnly(false);
    m_stc->ClearAll();
    m_stc->AddTextRaw(text.data(), int(text.size()));
    m_stc->SetReadOnly(readOnly);
    for (int set = 0; set < 4; ++set)
        m_colouriser->SetKeywords(set, set == 0 ? RobotKeywordList
                                       : set == 1 ? MotionKeywordList
                                       : set == 2 ? OperatorKeywordList : "");
    m_colouriser->SetUpStyles();
    m_colouriser->ColourAll();
    NumberLines(starts);
    m_stc->EmptyUndoBuffer();
    m_stc->SetSavePoint();
    m_stc->GotoPos(0);
    FitNumberMargin();
    m_loading = false;
    m_modified = false;
}

wxEditPanel::LoadedLine wxEditPanel::MakeLoadedLine(std::string text, std::string bytes) const
{
    LoadedLine loaded;
    const LineForm form = LineFormOf(bytes);
    loaded.own = form != LineForm::Plain;
    if (form == LineForm::Utf8 && m_prefs->GetEncoding() == 0)
        loaded.encoding = LineEncoding::Utf8;
    loaded.text = std::move(text);
    loaded.bytes = std::move(bytes);
    return loaded;
}

void wxEditPanel::NumberLines(const std::vector<std::size_t>& starts)
{
    // A lone CR ends a line for the control but not for the section: such a line's
    // continuation takes no number.
    std::size_t next = 0;
    const int count = m_stc->GetLineCount();
    for (int line = 0; line < count; ++line)
    {
        int number = 0;
        if (next < starts.size() && m_stc->LineFromPosition(static_cast<int>(starts[next])) == line)
            number = static_cast<int>(++next);
        m_stc->SetLineState(line, number);
    }
}

void wxEditPanel::ForgetChanges()
{
    m_changes.clear();
    m_changesDone = 0;
}

std::vector<int> wxEditPanel::LineNumbers(int first, int count) const
{
    std::vector<int> numbers;
    numbers.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        numbers.push_back(m_stc->GetLineState(first + i));
    return numbers;
}

void wxEditPanel::SetLineNumbers(int first, const std::vector<int>& numbers)
{
    for (std::size_t i = 0; i < numbers.size(); ++i)
        m_stc->SetLineState(first + static_cast<int>(i), numbers[i]);
}

void wxEditPanel::FollowLineNumbers(wxStyledTextEvent& event)
{
    const int type = event.GetModificationType();
    if (!(type & (wxSTC_MOD_BEFOREINSERT | wxSTC_MOD_BEFOREDELETE | wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT)))
        return;
    const int pos = event.GetPosition();
    const int end = pos + event.GetLength();
    const int line = m_stc->LineFromPosition(pos);
    const bool insert = (type & (wxSTC_MOD_BEFOREINSERT | wxSTC_MOD_INSERTTEXT)) != 0;
    const bool before = (type & (wxSTC_MOD_BEFOREINSERT | wxSTC_MOD_BEFOREDELETE)) != 0;
    // What the control does with the line states of any change, put right: whole lines
    // deleted from the start of a line leave the first one's number to the line that
    // follows them, which is another line; new lines get a copy of a neighbour's, and are new.
    const auto keepNumberAfterWholeLines = [&] {
        const int last = m_stc->LineFromPosition(end);
        if (!insert && last > line && pos == m_stc->PositionFromLine(line) && end == m_stc->PositionFromLine(last))
            m_stc->SetLineState(line, m_stc->GetLineState(last));
    };
    const auto clearNewLines = [&] {
        const int firstNew = pos == m_stc->PositionFromLine(line) ? line : line + 1;
        for (int i = 0; i < event.GetLinesAdded(); ++i)
            m_stc->SetLineState(firstNew + i, 0);
    };

    // Undo and Redo take the text back to what it was before or after one of the user's
    // changes: its lines take back the numbers they had then, whatever their text.
    if (type & (wxSTC_PERFORMED_UNDO | wxSTC_PERFORMED_REDO))
    {
        // Should the history not know the change, its lines fare as in a new edit; when it
        // does, their numbers are set below.
        if (before)
        {
            keepNumberAfterWholeLines();
            return;
        }
        const bool undo = (type & wxSTC_PERFORMED_UNDO) != 0;
        // An undone insertion is a deletion, an undone deletion an insertion.
        const bool wasInsert = undo ? !insert : insert;
        // A change made before the history began, or one out of step with the control.
        const bool known = undo ? m_changesDone > 0 : m_changesDone < m_changes.size();
        const LineChange* change = known ? &m_changes[undo ? m_changesDone - 1 : m_changesDone] : nullptr;
        if (!change || change->insert != wasInsert || change->position != pos || change->length != event.GetLength())
        {
            if (insert)
                clearNewLines();
            ForgetChanges();
            return;
        }
        SetLineNumbers(line, undo ? change->before : change->after);
        m_changesDone += undo ? -1 : 1;
        return;
    }

    const bool recorded = m_stc->GetUndoCollection();
    if (before)
    {
        const int last = m_stc->LineFromPosition(end);
        m_pendingChange = LineChange();
        m_pendingChange.insert = insert;
        m_pendingChange.position = pos;
        m_pendingChange.length = event.GetLength();
        m_pendingChange.before = LineNumbers(line, insert ? 1 : last - line + 1);
        keepNumberAfterWholeLines();
        return;
    }

    if (insert)
    {
        const int lastLine = m_stc->LineFromPosition(end);
        clearNewLines();
        // Lines pasted or dropped whole are the lines they were copied from: from this page
        // as loaded now, by their numbers; from another page (or an earlier load of this
        // one), as loaded lines of their own here, with the bytes they were read from.
        const LineTransfer& transfer = Transfer();
        if (m_transferArmed)
        {
            m_transferArmed = false;
            const wxCharBuffer raw = m_stc->GetTextRangeRaw(pos, end);
            if (std::string(raw.data(), raw.length()) == transfer.text &&
                transfer.numbers.size() == static_cast<std::size_t>(lastLine - line + 1))
            {
                const bool here = transfer.load == m_load;
                for (int k = line; k <= lastLine; ++k)
                {
                    const std::size_t i = static_cast<std::size_t>(k - line);
                    int number = transfer.numbers[i];
                    if (number < 0 || m_stc->PositionFromLine(k) < pos || m_stc->GetLineEndPosition(k) > end)
                        continue;
                    if (number > 0 && !here)
                    {
                        number = 0;  // bytes of another encoding mean other characters here
                        if (transfer.encoding == m_prefs->GetEncoding())
                        {
                            m_loaded.push_back(transfer.lines[i]);
                            number = static_cast<int>(m_loaded.size());
                        }
                    }
                    m_stc->SetLineState(k, number);
                }
            }
        }
    }
    if (!recorded)
    {
        ForgetChanges();
        return;
    }
    LineChange change = std::move(m_pendingChange);
    m_pendingChange = LineChange();
    if (change.insert != insert || change.position != pos || change.length != event.GetLength())
    {
        ForgetChanges();
        return;
    }
    change.after = LineNumbers(line, insert ? m_stc->LineFromPosition(end) - line + 1 : 1);
    // A new change drops the undone ones, as the control's history does.
    m_changes.resize(m_changesDone);
    if (m_changes.size() >= kMaxLineChanges)
    {
        m_changes.erase(m_changes.begin(), m_changes.begin() + static_cast<std::ptrdiff_t>(kMaxLineChanges / 2));
    }
    m_changes.push_back(std::move(change));
    m_changesDone = m_changes.size();
}

void wxEditPanel::AmendLineNumber(int line, int number, std::size_t since)
{
    m_stc->SetLineState(line, number);
    // The latest change of this edit that left the line where it is.
    for (std::size_t k = m_changesDone; k > since; --k)
    {
        LineChange& change = m_changes[k - 1];
        const int first = m_stc->LineFromPosition(change.position);
        if (line >= first && line < first + static_cast<int>(change.after.size()))
        {
            change.after[static_cast<std::size_t>(line - first)] = number;
            return;
        }
    }
}

namespace
{
// A text as the clipboard or a drag carries it: with the system's line ends, and each
// NUL made a blank on the way.
wxString Carried(const wxString& text)
{
    wxString carried(text);
    carried.Replace(wxS("\r\n"), wxS("\n"));
    carried.Replace(wxS("\r"), wxS("\n"));
    carried.Replace(wxString(wxUniChar(0)), wxS(" "));
    return carried;
}
}

bool wxEditPanel::RememberTransfer(int start, int end, const wxString& handed)
{
    if (start >= end)
        return false;
    const wxCharBuffer raw = m_stc->GetTextRangeRaw(start, end);
    std::string text(raw.data(), raw.length());
    if (Carried(wxString::FromUTF8(text.data(), text.size())) != Carried(handed))
        return false;
    LineTransfer& transfer = Transfer();
    transfer.text = std::move(text);
    transfer.handed = handed;
    transfer.numbers.clear();
    transfer.lines.clear();
    transfer.load = m_load;
    transfer.encoding = m_prefs->GetEncoding();
    const int first = m_stc->LineFromPosition(start);
    const int last = m_stc->LineFromPosition(end);
    for (int k = first; k <= last; ++k)
    {
        const bool whole = m_stc->PositionFromLine(k) >= start && m_stc->GetLineEndPosition(k) <= end &&
                           m_stc->PositionFromLine(k) < m_stc->GetLineEndPosition(k);
        const int number = whole ? m_stc->GetLineState(k) : -1;
        transfer.numbers.push_back(number);
        const bool loaded = number > 0 && static_cast<std::size_t>(number) <= m_loaded.size();
        transfer.lines.push_back(loaded ? m_loaded[static_cast<std::size_t>(number - 1)] : LoadedLine());
    }
    return true;
}

wxEditPanel::LineTransfer& wxEditPanel::Transfer()
{
    static LineTransfer transfer;
    return transfer;
}

wxString wxEditPanel::TakeTransfer(const wxString& received)
{
    m_transferArmed = false;
    const LineTransfer& transfer = Transfer();
    if (transfer.text.empty() || Carried(received) != Carried(transfer.handed))
        return received;
    m_transferArmed = true;
    return wxString::FromUTF8(transfer.text.data(), transfer.text.size());
}

void wxEditPanel::OnClipboardCopy(wxStyledTextEvent& event)
{
    event.Skip();
    // Copy and Cut hand over the selection; the line commands the whole lines it touches.
    const int start = m_stc->GetSelectionStart();
    const int end = m_stc->GetSelectionEnd();
    const int lineStart = m_stc->PositionFromLine(m_stc->LineFromPosition(start));
    const int lineEnd = m_stc->PositionFromLine(m_stc->LineFromPosition(end) + 1);
    if (!RememberTransfer(start, end, event.GetString()) &&
        !RememberTransfer(lineStart, lineEnd < 0 ? m_stc->GetLength() : lineEnd, event.GetString()))
        Transfer() = LineTransfer();
}

void wxEditPanel::OnClipboardPaste(wxStyledTextEvent& event)
{
    event.Skip();
    event.SetString(TakeTransfer(event.GetString()));
}

void wxEditPanel::OnStartDrag(wxStyledTextEvent& event)
{
    event.Skip();
    if (!RememberTransfer(m_stc->GetSelectionStart(), m_stc->GetSelectionEnd(), event.GetDragText()))
        Transfer() = LineTransfer();
}

void wxEditPanel::OnTextKeyDown(wxKeyEvent& event)
{
    // The control's Ctrl+T swaps the texts of the line and the line above in place:
    // their numbers go with them.
    if (event.GetKeyCode() == 'T' && event.GetModifiers() == wxMOD_CONTROL && !m_stc->GetReadOnly())
    {
        const int line = m_stc->GetCurrentLine();
        if (line > 0)
        {
            const int current = m_stc->GetLineState(line);
            const int above = m_stc->GetLineState(line - 1);
            const std::size_t since = m_changesDone;
            m_stc->LineTranspose();
            AmendLineNumber(line - 1, current, since);
            AmendLineNumber(line, above, since);
        }
        return;
    }
    event.Skip();
}

std::vector<int> wxEditPanel::UnchangedLines(const std::vector<std::string>& shown, const std::vector<int>& numbers) const
{
    std::vector<int> unchanged(shown.size(), -1);
    std::vector<bool> taken(m_loaded.size(), false);
    bool missing = false;
    for (std::size_t i = 0; i < shown.size(); ++i)
    {
        const int origin = numbers[i];
        if (origin >= 0 && !taken[static_cast<std::size_t>(origin)] && m_loaded[static_cast<std::size_t>(origin)].text == shown[i])
        {
            unchanged[i] = origin;
            taken[static_cast<std::size_t>(origin)] = true;
        }
        else
            missing = true;
    }
    if (!missing)
        return unchanged;
    std::unordered_map<std::string, std::deque<int>> left;
    for (std::size_t k = 0; k < m_loaded.size(); ++k)
        if (!taken[k])
            left[m_loaded[k].text].push_back(static_cast<int>(k));
    for (std::size_t i = 0; i < shown.size(); ++i)
    {
        // A line whose loaded line showed other text is an edit of that line: it goes back
        // the way that line was read, not with the bytes of a look-alike (which after Redo
        // may be its own saved text, now another line's).
        const int origin = numbers[i];
        if (unchanged[i] >= 0 || (origin >= 0 && m_loaded[static_cast<std::size_t>(origin)].text != shown[i]))
            continue;
        auto found = left.find(shown[i]);
        if (found == left.end() || found->second.empty())
            continue;
        unchanged[i] = found->second.front();
        found->second.pop_front();
    }
    return unchanged;
}

std::string wxEditPanel::EncodeChangedLine(const std::string& utf8, int line, int origin, LineEncoding& previous,
                                           std::vector<int>& unwritable) const
{
    // A line goes back the way it was read; a line that was all ASCII through the page's
    // encoding (under encoding 0 the code page, or UTF-8 for what the code page cannot
    // hold); a new line the way the line before it goes.
    const bool own = origin >= 0 && m_loaded[static_cast<std::size_t>(origin)].own;
    const bool plain = origin >= 0 && !own;
    LineEncoding encoding = own ? m_loaded[static_cast<std::size_t>(origin)].encoding
                            : plain ? LineEncoding::CodePage
                                    : previous;

    wxString text = wxString::FromUTF8(utf8.data(), utf8.size());
    if (text.empty() && !utf8.empty())
        text = SystemCodePage::Decode(utf8);  // never drop a line the control holds

    const bool defaultEncoding = m_prefs->GetEncoding() == 0;
    std::string bytes;
    if (encoding == LineEncoding::Utf8 && defaultEncoding)
        bytes = text.utf8_string();
    else
    {
        bool lossless = true;
        // An edited line keeps the bytes of the characters the user did not touch.
        bytes = origin >= 0 && encoding == LineEncoding::CodePage
                    ? m_prefs->EditedTextToBytes(m_loaded[static_cast<std::size_t>(origin)].bytes, text, &lossless)
                    : m_prefs->TypedTextToBytes(text, &lossless);
        const bool readsBack = lossless && m_prefs->BytesToText(bytes) == text;
        if (!readsBack && defaultEncoding && (lossless || !own))
        {
            // Valid UTF-8 reads back as UTF-8: this keeps every character shown, and the
            // line had no bytes of its own that would change (or its code-page bytes
            // would have read back as other characters).
            bytes = text.utf8_string();
            encoding = LineEncoding::Utf8;
        }
        else if (!readsBack)
            unwritable.push_back(line);
    }
    previous = encoding;
    return bytes;
}

bool wxEditPanel::SaveSection()
{
    m_saveStopped = false;
    if (!m_section || !m_modified)
        return true;
    if (m_overwriteCheck && SectionChangedElsewhere() && !m_overwriteCheck())
        return false;

    const std::string keyword = m_section->KeywordLine();
    bool notify = false;
    wxString name;
    if (m_hasKeywordLine)
    {
        if (keyword == ".SIG_COMMENT")
        {
            notify = true;
            name = wxString::FromAscii(keyword.c_str());
        }
        else if (StartsWith(keyword, ".OPE_INFO"))
        {
            notify = true;
            name = SystemCodePage::Decode(keyword);
        }
        else if (StartsWith(keyword, ".INTER_PANEL_"))
        {
            const int answer = UserPrompt::Show(
                _("The current text save would trigger refresh to IFP designer. If the IFP designer\n"
                  "is currently opened, it is possible to lose the modification on the designer. "
                  "Continue?\n\nYes = Save Text Changes\nNo = Discard Changes"),
                _("Question"), wxYES_NO | wxICON_QUESTION, this);
            if (answer != wxYES)
                return false;
            notify = true;
            name = wxS("Interface Panel");
        }
    }

    WrittenText written = EncodeText();
    m_saveStopped = (!written.unwritable.empty() && !AskWriteUnwritable(written.shown, written.unwritable, false)) ||
                    !MayWrite(written);
    if (m_saveStopped)
        return false;
    // The page shows what is written ("_" where a character could not be, a blank before
    // a line that looked like a section bound), so that Export, Print and the next Save
    // agree with the file. The section is then the reference for the next save.
    ShowWrittenLines(written);
    m_section->m_lines = std::move(written.lines);
    m_sectionStamp = StoredLinesStamp(*m_section);
    // A changed line becomes a loaded line of its own; the line it was stays known, for
    // Undo may bring it back.
    for (std::size_t i = 0; i < written.shown.size(); ++i)
    {
        const std::string& bytes = m_section->m_lines[written.first + i];
        const int origin = i < written.origins.size() ? written.origins[i] : -1;
        int number = origin + 1;
        if (origin < 0 || m_loaded[static_cast<std::size_t>(origin)].bytes != bytes)
        {
            m_loaded.push_back(MakeLoadedLine(written.shown[i], bytes));
            number = static_cast<int>(m_loaded.size());
        }
        m_stc->SetLineState(m_stc->LineFromPosition(static_cast<int>(written.starts[i])), number);
    }

    m_modified = false;
    m_stc->SetSavePoint();
    if (written.escaped > 0)
    {
        UserPrompt::Show(wxString::Format(_("%d line(s) began like a section keyword or \".END\" and were saved "
                                            "behind one blank, so that they stay in this section."),
                                          written.escaped),
                         _("Message"), wxOK | wxICON_INFORMATION, this);
    }
    if (notify)
        PostToNotify(wxEVT_SECTION_SAVED, name);
    return true;
}

wxEditPanel::WrittenText wxEditPanel::EncodeText() const
{
    WrittenText written;
    const wxCharBuffer raw = m_stc->GetTextRaw();
    written.shown = SplitLines(raw.data(), raw.length(), written.starts);
    const std::vector<std::string>& shown = written.shown;
    std::vector<int> numbers(shown.size(), -1);
    for (std::size_t i = 0; i < shown.size(); ++i)
    {
        const int number = m_stc->GetLineState(m_stc->LineFromPosition(static_cast<int>(written.starts[i])));
        if (number > 0 && static_cast<std::size_t>(number) <= m_loaded.size())
            numbers[i] = number - 1;
    }
    const std::vector<int> unchanged = UnchangedLines(shown, numbers);
    written.origins = unchanged;

    // A page without a section writes its lines alone.
    const bool keywordLine = m_section && m_hasKeywordLine;
    std::vector<std::string>& lines = written.lines;
    lines.reserve(shown.size() + 2);
    if (keywordLine)
        lines.push_back(m_section->KeywordLine());
    written.first = lines.size();
    LineEncoding previous = LineEncoding::CodePage;
    for (std::size_t i = 0; i < shown.size(); ++i)
    {
        if (unchanged[i] >= 0)
        {
            const LoadedLine& loaded = m_loaded[static_cast<std::size_t>(unchanged[i])];
            // A new line after an ASCII line goes as that line would: through the page's encoding.
            previous = loaded.own ? loaded.encoding : LineEncoding::CodePage;
            lines.push_back(loaded.bytes);
        }
        else
        {
            lines.push_back(EncodeChangedLine(shown[i], static_cast<int>(i), numbers[i], previous, written.unwritable));
            written.changed.push_back(i);
        }
    }
    if (m_section && m_hasEndLine)
        lines.push_back(m_section->m_lines.back());
    if (m_section)
        written.escaped = EscapeBoundaryLines(lines);
    return written;
}

void wxEditPanel::ShowWrittenLines(WrittenText& written)
{
    const std::size_t first = written.first;
    const bool readOnly = m_stc->GetReadOnly();
    bool changed = false;
    // Unchanged lines keep the bytes they were loaded with, which read as they show. From
    // the last line up, so that the byte offsets of the lines above stay valid. One step of
    // Undo takes the page back to the text as typed.
    for (auto line = written.changed.rbegin(); line != written.changed.rend(); ++line)
    {
        const std::size_t i = *line;
        const std::string text = m_prefs->BytesToText(written.lines[first + i]).utf8_string();
        const std::string& shown = written.shown[i];
        if (text == shown)
            continue;
        if (!changed)
        {
            // No change of the document: the text now is what the section holds.
            m_loading = true;
            m_showingWritten = true;
            m_stc->SetReadOnly(false);
            m_stc->BeginUndoAction();
            changed = true;
        }
        // Only the part between what the two have alike at both ends is replaced: the
        // caret and the marks around it stay where they were.
        std::size_t head = 0;
        while (head < text.size() && head < shown.size() && text[head] == shown[head])
            ++head;
        while (head > 0 && (static_cast<unsigned char>(shown[head]) & 0xC0) == 0x80)
            --head;  // not inside a character
        std::size_t tail = 0;
        while (tail < text.size() - head && tail < shown.size() - head &&
               text[text.size() - 1 - tail] == shown[shown.size() - 1 - tail])
            ++tail;
        while (tail > 0 && (static_cast<unsigned char>(shown[shown.size() - tail]) & 0xC0) == 0x80)
            --tail;
        const int start = static_cast<int>(written.starts[i] + head);
        m_stc->SetTargetStart(start);
        m_stc->SetTargetEnd(static_cast<int>(written.starts[i] + shown.size() - tail));
        m_stc->ReplaceTargetRaw(text.data() + head, static_cast<int>(text.size() - head - tail));
    }
    if (!changed)
        return;
    m_stc->EndUndoAction();
    m_stc->SetReadOnly(readOnly);
    m_loading = false;
    m_showingWritten = false;
    const wxCharBuffer raw = m_stc->GetTextRaw();
    written.shown = SplitLines(raw.data(), raw.length(), written.starts);
}

int wxEditPanel::EscapeBoundaryLines(std::vector<std::string>& lines) const
{
    // The body lies between the keyword line and the closing line; a header keeps its own
    // closing ".END" as its last line.
    std::size_t first = m_hasKeywordLine ? 1 : 0;
    std::size_t last = m_hasEndLine ? lines.size() - 1 : lines.size();
    if (m_section->m_kind == SectionKind::Header && last > first && StartsWith(lines[last - 1], ".END"))
        --last;
    int escaped = 0;
    for (std::size_t i = first; i < last; ++i)
    {
        if (IsSectionBoundaryLine(lines[i]))
        {
            lines[i].insert(0, 1, ' ');
            ++escaped;
        }
    }
    return escaped;
}

void wxEditPanel::SetTextDropHandler(TextDropHandler handler)
{
    m_dropHandler = std::move(handler);
}

void wxEditPanel::SetOverwriteCheck(OverwriteCheck check)
{
    m_overwriteCheck = std::move(check);
}

bool wxEditPanel::SectionChangedElsewhere() const
{
    return m_section && StoredLinesStamp(*m_section) != m_sectionStamp;
}

void wxEditPanel::TakeSectionAsShown()
{
    if (m_section)
        m_sectionStamp = StoredLinesStamp(*m_section);
}

void wxEditPanel::OnDropText(wxStyledTextEvent& event)
{
    event.Skip();
    // Sections dropped on the page are merged into the document, not typed into the text.
    if (m_dropHandler && HoldsSectionKeywordLine(event.GetDragText().utf8_string()) &&
        m_dropHandler(event.GetDragText()))
    {
        event.SetDragResult(wxDragNone);
        return;
    }
    // Lines dragged inside the page arrive as the drag carried them.
    event.SetDragText(TakeTransfer(event.GetDragText()));
}

bool wxEditPanel::MayWrite(const WrittenText& WXUNUSED(written))
{
    return true;
}

wxString wxEditPanel::ListRows(std::size_t count, const std::function<wxString(std::size_t)>& row)
{
    // The question must fit on the screen.
    wxString list;
    const std::size_t listed = std::min<std::size_t>(count, 5);
    for (std::size_t i = 0; i < listed; ++i)
        list += row(i) + wxS("\n");
    if (count > listed)
        list += wxString::Format(_("... and %d more line(s)\n"), int(count - listed));
    return list;
}

wxString wxEditPanel::LineRow(const std::vector<std::string>& shown, std::size_t line)
{
    std::size_t size = std::min<std::size_t>(shown[line].size(), 200);
    while (size > 0 && size < shown[line].size() && (static_cast<unsigned char>(shown[line][size]) & 0xC0) == 0x80)
        --size;  // not inside a character
    return wxString::Format(_("Line %d: "), int(line + 1)) + wxString::FromUTF8(shown[line].data(), size);
}

bool wxEditPanel::AskWriteUnwritable(const std::vector<std::string>& shown, const std::vector<int>& lines, bool exporting)
{
    const wxString list = ListRows(lines.size(), [&](std::size_t i) {
        return LineRow(shown, static_cast<std::size_t>(lines[i]));
    });
    const wxString question =
        exporting
            ? _("Some characters cannot be written in the encoding of their line and would be exported as \"_\":\n\n") +
                  list + _("\nYes = Export with \"_\"\nNo = Do not export")
            : _("Some characters cannot be written in the encoding of their line and would be saved as \"_\":\n\n") +
                  list + _("\nYes = Save with \"_\"\nNo = Do not save this page (its text stays as it is)");
    // Yes to the save loses the characters typed: only a deliberate choice gives it, never a
    // Return meant for the page. An export loses nothing of the page.
    const long style = exporting ? wxYES_NO | wxICON_QUESTION : UserPrompt::DiscardingQuestion;
    return UserPrompt::Show(question, _("Question"), style, this) == wxYES;
}

wxWindow* wxEditPanel::GetInputControl() const
{
    return m_stc;
}

bool wxEditPanel::QuerySave()
{
    if (!m_modified)
        return true;
    const int answer = UserPrompt::Show(
        _("Save Changes to program?\n\nYes = Save Changes\nNo = Discard Changes\nCancel = Leave Open"),
        _("Question"), wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
    if (answer == wxYES)
    {
        // A page whose save the user stopped to go back to its text stays open.
        SaveSection();
        return !m_saveStopped;
    }
    return answer == wxNO;
}

void wxEditPanel::SetEditDisabled(bool disabled)
{
    if (m_toolBar->GetToolState(ID_EDIT_DISABLE) != disabled)
        m_toolBar->ToggleTool(ID_EDIT_DISABLE, disabled);
    m_stc->SetReadOnly(disabled);
}

bool wxEditPanel::IsEditDisabled() const
{
    return m_stc->GetReadOnly();
}

wxString wxEditPanel::StripLineEnd(const wxString& line)
{
    if (line.EndsWith(wxS("\r\n")))
        return line.Left(line.length() - 2);
    if (line.EndsWith(wxS("\r")) || line.EndsWith(wxS("\n")))
        return line.Left(line.length() - 1);
    return line;
}

void wxEditPanel::PostToNotify(const wxEventType& type, const wxString& text)
{
    if (!m_notifyWindow)
        return;
    wxCommandEvent event(type, 0);
    event.SetString(text);
    wxPostEvent(m_notifyWindow, event);
}

void wxEditPanel::OnTextChange(wxStyledTextEvent& event)
{
    event.Skip();
    // The text Save shows is a step of the undo history like the user's own.
    if ((!m_loading || m_showingWritten) && m_section)
        FollowLineNumbers(event);
    // The control reports each insertion or deletion once here (its plain change
    // notice comes several times per edit, and for other modifications too).
    if (!(event.GetModificationType() & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT)))
        return;
    if (m_loading || !m_section)
        return;
    PostToNotify(wxEVT_DOCUMENT_MODIFIED, wxString());
}

void wxEditPanel::OnSavePoint(wxStyledTextEvent& event)
{
    event.Skip();
    // The control's save point is the text as loaded or last saved: undoing back to it
    // leaves nothing to save, redoing away from it makes the page modified again.
    if (m_loading || !m_section)
        return;
    m_modified = event.GetEventType() == wxEVT_STC_SAVEPOINTLEFT;
}

void wxEditPanel::OnStyleNeeded(wxStyledTextEvent& event)
{
    m_colouriser->OnStyleNeeded(event);
}

void wxEditPanel::OnUpdateUI(wxStyledTextEvent& event)
{
    event.Skip();
    if (!m_firstUpdateSeen)
    {
        m_firstUpdateSeen = true;
        return;
    }
    HighlightSelection();
}

void wxEditPanel::OnTool(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case ID_EXPORT:
        Export();
        break;
    case ID_PRINT:
        Print();
        break;
    case ID_COPY:
        m_stc->Copy();
        break;
    case ID_PASTE:
        m_stc->Paste();
        break;
    case ID_CUT:
        m_stc->Cut();
        break;
    case ID_UNDO:
        m_stc->Undo();
        break;
    case ID_EDIT_DISABLE:
        SetEditDisabled(m_toolBar->GetToolState(ID_EDIT_DISABLE));
        break;
    case ID_FONT_SIZE:
    {
        const wxString value = m_constructed ? m_fontSizeBox->GetValue() : wxString(wxS("10"));
        long points = 0;
        if (!value.empty() && value.ToLong(&points, 10))
            SetFontSize(int(std::clamp<long>(points, kMinFontSize, kMaxFontSize)));
        break;
    }
    default:
        // Other ids stop here: the page's ids mean nothing to the windows above it.
        break;
    }
}
