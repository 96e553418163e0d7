#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <wx/panel.h>

#include "PageInput.h"

class Preferences;
class RobotStcColouriser;
class SectionData;
class wxComboBox;
class wxStyledTextCtrl;
class wxStyledTextEvent;
class wxToolBar;

// The notebook page that shows one section of the open backup file as editable,
// coloured robot-language text, with a tool bar (Export, Copy, Paste, Cut, Undo,
// Print..., Edit Disable, font size).
//
// The page keeps the section's bytes out of sight: loading decodes the body lines with
// the page's own Preferences and indents them by their block structure; saving encodes
// them back into the section. The section belongs to the document and must outlive the
// page (or the page must be loaded with another section first).
//
// Events posted (queued, id 0) to the notify window:
//  - wxEVT_DOCUMENT_MODIFIED, no payload: each change of the text after loading;
//  - wxEVT_SECTION_SAVED, string: after SaveSection wrote a signal-comment section
//    (".SIG_COMMENT"), an operation-information section (its keyword line) or an
//    interface-panel section ("Interface Panel").
class wxEditPanel : public wxPanel, public PageInput
{
public:
    enum
    {
        ID_EXPORT = 6000,
        ID_FONT_SIZE = 6001,
        ID_CUT = 6002,
        ID_COPY = 6003,
        ID_PASTE = 6004,
        ID_UNDO = 6005,
        ID_PRINT = 6006,
        ID_EDIT_DISABLE = 6007,
    };

    // For the class-information factory only: creates no window.
    wxEditPanel();
    // Creates the page (window name "wxEditPanel") under `parent`; `notifyWindow`
    // (may be null) receives the page's events. Reads "initial.ini" (at
    // Preferences::DefaultIniPath) for the page's encoding. Shows nothing until LoadSection.
    wxEditPanel(wxWindow* parent, wxWindow* notifyWindow, wxWindowID id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    ~wxEditPanel() override;

    // Fills the control from `section` (null: shows nothing) and colours it. A section
    // shows the lines between its keyword line and its closing ".END" line; a section
    // read without ".END" shows every line after its keyword line; the header shows all
    // of its lines. Loading is no change: it posts nothing, leaves the page unmodified,
    // and Undo cannot take the loaded text back.
    void LoadSection(SectionData* section);

    // Writes the text back into the section when the page holds changes: the keyword
    // line as it was, one line per line of the control, then the closing line as it was,
    // if the section had one. Lines the user did not change keep their bytes
    // (re-indented); a changed line is encoded the way it was read (encoding 0: a line
    // read as UTF-8 stays UTF-8, a code-page line code page, an ASCII line goes through
    // the code page unless it lacks a character), a new line the way the line before it.
    // A page without changes, or without a section, touches nothing. Asks first (Yes/No) for an
    // interface-panel section, and when a character cannot be written in the encoding of
    // its line (it would become "_"), and, through the overwrite check, when the section
    // no longer holds the lines this page showed, and what MayWrite asks; No writes
    // nothing and keeps the page modified. Returns false only then. A body line that the
    // reader would take as a keyword or ".END" line is written behind one blank, and the
    // user is told once.
    bool SaveSection();

    // Takes text dropped on the page that holds a section keyword line (".PROGRAM ..."):
    // true when it took the text, which then stays out of the page. The main window sets
    // it to merge the sections as a drop on the window does. Other drops stay text drops.
    using TextDropHandler = std::function<bool(const wxString& text)>;
    void SetTextDropHandler(TextDropHandler handler);

    // Asked by SaveSection before the page's text goes over a section that something else
    // rewrote since the page loaded or last saved it: true lets the save go on, false
    // writes nothing. Without a check the save goes on. The main window sets it to ask the
    // user whose changes would be replaced.
    using OverwriteCheck = std::function<bool()>;
    void SetOverwriteCheck(OverwriteCheck check);
    // True when the section no longer holds the lines that the page loaded or last saved
    // (another page or command rewrote it): a page without edits is then to be loaded again.
    bool SectionChangedElsewhere() const;
    // Takes the section's lines as they are now for those the page loaded or last saved:
    // for a writer that only put them into another form of what they held (the sorted
    // signal comments), which the page's next save gets again.
    void TakeSectionAsShown();

    // True when the last SaveSection stopped because the user chose to go back to the
    // page's text rather than lose part of it (characters that would have become "_",
    // lines that the section's writer would not have kept): the page holds that text,
    // modified, and is to be shown to the user.
    bool SaveStoppedByUser() const { return m_saveStopped; }

    // True while the text differs from what was loaded or last written back by
    // SaveSection (undoing back to that text clears it; redoing sets it again).
    bool IsModified() const { return m_modified; }

    // True when the page may close: unmodified, or the user answered Yes (the text is
    // saved) or No (dropped) to "Save Changes to program?"; false on Cancel, and when the
    // user stopped the save to go back to the text (SaveStoppedByUser).
    bool QuerySave();

    // Makes the text read-only (true) or editable, and sets the "Edit Disable" tool.
    void SetEditDisabled(bool disabled);
    bool IsEditDisabled() const;

    // `line` without its line end ("\r\n", or one "\r" or "\n").
    static wxString StripLineEnd(const wxString& line);

    SectionData* GetSection() const { return m_section; }
    wxStyledTextCtrl* GetTextCtrl() const { return m_stc; }
    // The text takes the page's keys.
    wxWindow* GetInputControl() const override;
    const Preferences& GetPreferences() const { return *m_prefs; }

    // Sets the font of the text to `points` (cut to 1..128) and the line-number margin
    // to 3 pixels per point (wider when the largest line number needs it).
    void SetFontSize(int points);

    // Called for each update-UI event of the control: the first one only marks the page
    // as drawn; later ones redraw the selection's occurrence marks. Pages derived from
    // this one add checks of their own. Always lets the event go on.
    virtual void OnUpdateUI(wxStyledTextEvent& event);

    // Marks the other occurrences of the selected text (any case, UTF-8 positions) with
    // a green box; first clears the marks of the previous call, long-comment marks too.
    void HighlightSelection();

    // Indicators of the control: the selection's other occurrences (green) and, on the
    // signal-comment page, the characters of a comment beyond the 30th (red).
    enum
    {
        OccurrenceIndicator = 0,
        LongCommentIndicator = 1,
    };
    // Writes the page's text as a stand-alone program file chosen in a file dialog: the
    // title, the lines with the bytes Save would write for them, ".END". The title is
    // written in the document's encoding, with the bytes of its keyword line where it reads
    // alike. When characters cannot be written and would become "_", asks first (before
    // the file dialog); No exports nothing. A file that cannot be written gets "Unable to
    // save file!". Changes neither the page nor its section.
    void Export();
    // Prints the page's text (wxPrinting) through the print dialog.
    void Print();
    // The page's title: its tab text in the notebook that holds it, else its section's
    // keyword line.
    wxString GetPageTitle() const;

protected:
    bool Create(wxWindow* parent, wxWindow* notifyWindow, wxWindowID id, const wxPoint& pos,
                const wxSize& size, long style);

    void OnTextChange(wxStyledTextEvent& event);
    // The modified flag follows the control's save point (the text as loaded or saved).
    void OnSavePoint(wxStyledTextEvent& event);
    void OnStyleNeeded(wxStyledTextEvent& event);
    void OnTool(wxCommandEvent& event);
    // A double-click on the program name after CALL, EXECUTE, PCEXECUTE... posts
    // wxEVT_OPEN_PROGRAM with the name as written. Always lets the event go on.
    void OnDoubleClick(wxStyledTextEvent& event);
    // Box with curved corners, alpha 100, drawn under the text, in `colour`.
    void SetUpIndicator(int indicator, const wxColour& colour);

    // What Save writes for the text as it is now.
    struct WrittenText
    {
        std::vector<std::string> shown;        // the text's lines (UTF-8, without line ends)
        std::vector<std::size_t> starts;       // their byte offsets in the control
        std::vector<std::string> lines;        // the section's new lines, keyword and closing line as they were
        std::size_t first = 0;                 // where the shown lines begin in `lines`
        std::vector<int> unwritable;           // shown lines with characters that become "_"
        std::vector<std::size_t> changed;      // shown lines encoded afresh, ascending
        std::vector<int> origins;              // the loaded line each shown line is unchanged from, or -1
        int escaped = 0;                       // body lines written behind a blank
    };
    // Asked by SaveSection once the text is encoded, before anything is written: true lets
    // the save go on; false stops it (nothing is written, the page stays modified, and
    // SaveStoppedByUser is true). The edit page writes every line it shows and agrees; a
    // page whose section's writer keeps less asks the user here.
    virtual bool MayWrite(const WrittenText& written);
    // For a question that names lines: the first five of `count` rows (`row(i)` each, one
    // a line), then how many more.
    static wxString ListRows(std::size_t count, const std::function<wxString(std::size_t)>& row);
    // "Line n: " and the start of shown line `line` as the page numbers it.
    static wxString LineRow(const std::vector<std::string>& shown, std::size_t line);

    SectionData* m_section = nullptr;
    bool m_modified = false;
    wxToolBar* m_toolBar = nullptr;
    wxComboBox* m_fontSizeBox = nullptr;
    wxWindow* m_notifyWindow = nullptr;
    std::unique_ptr<Preferences> m_prefs;
    bool m_constructed = false;
    bool m_firstUpdateSeen = false;
    wxStyledTextCtrl* m_stc = nullptr;

private:
    void BuildTextCtrl();
    void BuildToolBar();
    void ApplyFont(int points);
    void FitNumberMargin();
    void PostToNotify(const wxEventType& type, const wxString& text);
    // How a line's text goes back into bytes.
    enum class LineEncoding
    {
        CodePage,  // the encoding of the page (encoding 0: the system code page)
        Utf8,      // encoding 0, a line read as UTF-8
    };
    // A line as it was loaded or last saved: its text in the control, its bytes, and how
    // they were read (`own` false for ASCII, which reads alike in every way).
    struct LoadedLine
    {
        std::string text;
        std::string bytes;
        LineEncoding encoding = LineEncoding::CodePage;
        bool own = false;
    };
    LoadedLine MakeLoadedLine(std::string text, std::string bytes) const;
    // Each line of the text carries, as the control's line state, the number of the
    // loaded line it is (index + 1; 0 for a new line), so that it is followed through
    // edits by what it is, not by its text. `starts` are the lines' byte offsets.
    void NumberLines(const std::vector<std::size_t>& starts);
    // Keeps the numbers on their lines where the control would not: a line inserted
    // before a line takes no number, whole lines deleted take theirs along, lines pasted
    // or dropped whole take the numbers they were copied with (from another page, the
    // loaded lines they were copied as, with their bytes), and Undo
    // and Redo put back the numbers each change of the text had before and after it.
    void FollowLineNumbers(wxStyledTextEvent& event);
    // For each shown line, the loaded line it still is (unchanged), or -1. A line without
    // a number (or whose loaded line another line of the same text already is) but with the
    // text of a loaded line that no other line kept is that line; a line whose loaded line
    // showed other text stays an edit of that line.
    std::vector<int> UnchangedLines(const std::vector<std::string>& shown, const std::vector<int>& numbers) const;
    // The bytes of shown line `line` (text `utf8`), changed since it was loaded: encoded
    // the way loaded line `origin` was read; a loaded ASCII line through the page's
    // encoding (under encoding 0 the code page when it holds the line, else UTF-8); a new
    // line the way `previous` (the line before) went; updates `previous`. A line that cannot
    // be written without "_" is added to `unwritable`.
    std::string EncodeChangedLine(const std::string& utf8, int line, int origin, LineEncoding& previous,
                                  std::vector<int>& unwritable) const;
    // The section's lines for the text: unchanged lines with their own bytes, changed ones
    // through EncodeChangedLine, section-bound lines behind a blank. Changes nothing; Save
    // and Export both write these bytes.
    WrittenText EncodeText() const;
    // Puts the text that `written.lines` read back as into the control where a line shows
    // other text (as one step of Undo, posting no change), and updates `shown` and `starts`.
    void ShowWrittenLines(WrittenText& written);
    // Puts one blank before each body line of `lines` (the section's new lines) that the
    // reader would take as a keyword or ".END" line; returns how many.
    int EscapeBoundaryLines(std::vector<std::string>& lines) const;
    void OnDropText(wxStyledTextEvent& event);
    void OnStartDrag(wxStyledTextEvent& event);
    void OnClipboardCopy(wxStyledTextEvent& event);
    void OnClipboardPaste(wxStyledTextEvent& event);
    // Remembers the text between `start` and `end` and the numbers of its whole lines, as
    // `handed` goes to the clipboard or a drag; false when `handed` is another text.
    bool RememberTransfer(int start, int end, const wxString& handed);
    // The text to insert instead of `received` when that is the remembered transfer
    // coming back (the clipboard cannot carry a NUL, nor a lone CR): the transfer's own
    // text, whose lines then take their numbers. Otherwise `received` as it is.
    wxString TakeTransfer(const wxString& received);
    // Sets line `line`'s number after an edit of this page's own, and in the change of the
    // text that left it there (from change `since` on), so that Redo puts it back too.
    void AmendLineNumber(int line, int number, std::size_t since);
    void OnTextKeyDown(wxKeyEvent& event);
    // The page title in the document's encoding (see Export).
    std::string TitleBytes(const wxString& title) const;
    // Asks whether to save (or, `exporting`, export) lines whose characters would become
    // "_"; true on Yes.
    bool AskWriteUnwritable(const std::vector<std::string>& shown, const std::vector<int>& lines, bool exporting);

    std::unique_ptr<RobotStcColouriser> m_colouriser;
    TextDropHandler m_dropHandler;
    OverwriteCheck m_overwriteCheck;
    // StoredLinesStamp of the section as the page loaded or last saved it.
    std::uint64_t m_sectionStamp = 0;
    // The last save stopped because the user went back to the page's text.
    bool m_saveStopped = false;
    bool m_loading = false;
    bool m_showingWritten = false;  // ShowWrittenLines puts what Save wrote into the control
    int m_fontSize = 10;
    // How the shown lines sit in the section.
    bool m_hasKeywordLine = false;
    bool m_hasEndLine = false;
    // The lines as loaded, and each line as a save wrote it when it was changed, so that
    // lines the user did not change go back exactly as they came (a decode/encode round
    // trip need not). A line a save replaced stays: Undo may bring it back.
    std::vector<LoadedLine> m_loaded;
    // The user's changes of the text, in the order of the control's undo history: each
    // insertion or deletion with the numbers of the lines it covered before and after.
    // The first m_changesDone are done; the others were undone and may be redone.
    struct LineChange
    {
        bool insert = false;
        int position = 0;
        int length = 0;
        std::vector<int> before;
        std::vector<int> after;
    };
    std::vector<LineChange> m_changes;
    std::size_t m_changesDone = 0;
    LineChange m_pendingChange;  // between the control's notices before and after a change
    void ForgetChanges();
    std::vector<int> LineNumbers(int first, int count) const;
    void SetLineNumbers(int first, const std::vector<int>& numbers);
    // Text last handed to the clipboard or a drag from a page of the program: its own UTF-8
    // text (NUL and lone CR included), the text as handed, the number of each of its lines
    // that it holds whole (-1 for a part of a line) on the page and load that handed it out,
    // and that line as loaded, with its bytes, for the other pages.
    struct LineTransfer
    {
        std::string text;
        wxString handed;
        std::vector<int> numbers;
        std::vector<LoadedLine> lines;
        std::uint64_t load = 0;
        int encoding = -1;
    };
    // One for every page: the system clipboard carries no NUL, nor a line's bytes.
    static LineTransfer& Transfer();
    std::uint64_t m_load = 0;      // this page's load, unique in the program
    bool m_transferArmed = false;  // the next insertion may be the transfer coming back

    wxDECLARE_DYNAMIC_CLASS(wxEditPanel);
    wxDECLARE_EVENT_TABLE();
};
