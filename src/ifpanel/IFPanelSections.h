#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <wx/string.h>

#include "IFColours.h"
#include "IFControl.h"

class BackupDocument;
class Preferences;
class SectionData;

// Places on the designer page, as location codes: 0-223 a grid cell (page x 28 + row x 7
// + column; pages 0-7, rows 0-3, columns 0-6), 998 the holder, 999 the delete target,
// 1000-1012 a toolbox sample, -1 nothing. Cells 0-111 are the four pages of the "P / P+"
// series, 112-223 the further four of "R / T".
namespace IFLocation
{
constexpr int kColumns = 7;
constexpr int kRows = 4;
constexpr int kPerPage = kColumns * kRows;  // 28
constexpr int kPages = 8;
constexpr int kCells = kPerPage * kPages;   // 224
constexpr int kFourPageCells = 4 * kPerPage;  // 112
constexpr int kHolder = 998;
constexpr int kDelete = 999;
constexpr int kToolboxFirst = 1000;
constexpr int kToolboxCount = 13;
constexpr int kNone = -1;

inline int Code(int page, int row, int column) { return page * kPerPage + row * kColumns + column; }
inline int PageOf(int code) { return code / kPerPage; }
inline int RowOf(int code) { return (code % kPerPage) / kColumns; }
inline int ColumnOf(int code) { return code % kColumns; }
inline bool IsCell(int code) { return code >= 0 && code < kCells; }
}

// The grid cells as the reader and writer see them: entry n is the control of location
// code n. The designer passes its 224 cell windows; tests pass plain controls.
using IFCellArray = std::array<IFControl*, IFLocation::kCells>;

// Keyword lines of the interface-panel sections, per language 0-2.
namespace IFSectionKey
{
extern const char* const kLanguage[kIFLanguages];  // ".INTER_PANEL_P", "..._LANG2_P", "..._LANG3_P"
extern const char* const kTitle[kIFLanguages];     // ".INTER_PANEL_TITLE", "..._LANG2", "..._LANG3"
extern const char* const kColour;                  // ".INTER_PANEL_COLOR_P"
}

// Why a language section is not complete: the first line found that the cells cannot hold
// exactly, as its index in the section's lines (1 is the first line after the keyword
// line), and the reason in words. An empty reason for a complete or absent section.
struct IFLineProblem
{
    std::size_t line = 0;
    wxString reason;
};

// What one Read found.
struct IFReadResult
{
    // The language's section is bound.
    std::array<bool, kIFLanguages> present{};
    // The language's section was read completely and the cells hold it exactly: only such
    // a section is ever rewritten from the cells. False for an absent section.
    std::array<bool, kIFLanguages> complete{};
    // A line of a kind outside the table was kept as an undefined control.
    bool undefinedMet = false;
    // A location of 112 or more, or a kind code of 13 or more, in any language: the
    // panel needs the eight pages of the "R / T" series.
    bool needsEightPages = false;
    // The palette section is bound and its body line was read.
    bool paletteRead = false;
    // The palette section is exactly "keyword, the written palette line, .END".
    bool paletteComplete = false;
    // Per language: why it is not complete.
    std::array<IFLineProblem, kIFLanguages> problem{};
    // Per language: the cells for which its section has a line that was not read (refused,
    // or after an empty line). In that language they hold something the designer cannot show.
    std::array<std::bitset<IFLocation::kCells>, kIFLanguages> unread{};
};

// The interface-panel sections of one document: binding, reading into the cells and the
// palette, writing back. The document and its sections are not owned; bind again (or stop
// using this object) before the document replaces its sections.
//
// Line format (one control per body line, fields separated by ","): location, kind, then
// the fields of the kind. Integers in decimal, reals with six decimals, texts in double
// quotes, nothing escaped. Texts are decoded and encoded with the given Preferences. Under
// the default encoding each line keeps the form it was read in (LineForm): a line read as
// UTF-8 with bytes above 7F writes its texts as UTF-8, a code-page line through the code
// page, and a plain ASCII line or a new control through the code page when it holds every
// character of the line, else as UTF-8.
//
// A text whose characters the encoding writes in other bytes than it read them from (CP932
// reads FA 4A and 87 54 both as "Ⅰ") keeps its bytes while it is unchanged, and so does the
// line of an undefined control.
//
// Nothing is lost by reading and writing: a language section is rewritten only when the
// last Read found it complete (IFReadResult::complete): a section with an empty, short,
// undecodable or unterminated line, a location outside 0-223, two lines for one cell, a
// kind that another language contradicts, a string window of no cells, running past the
// end of its row or over another control, more fields than its kind has, or a field that
// the writer would not give back as it reads (a caption longer than 10 characters, a constant or
// exclamation field other than the values written, a command number outside 1-20, a
// number beyond int or float or followed by other characters, a real that six decimals
// would change, an unquoted text or one holding a double quote) is kept as it is. Blanks
// around a number, a sign or leading zeros are only a matter of form.
class IFPanelSections
{
public:
    explicit IFPanelSections(const Preferences& prefs);

    // Binds the sections of `document` (null unbinds) by their exact keyword lines, the
    // last of each in file order (a later equal section replaces an earlier one). The same
    // sections are read and written (no prefix match); an earlier equal one is never touched.
    void Bind(BackupDocument* document);
    BackupDocument* GetDocument() const { return m_document; }
    SectionData* GetLanguageSection(int language) const;
    SectionData* GetTitleSection(int language) const;
    SectionData* GetColourSection() const { return m_colour; }
    // Used when a title section is created for a language that had none.
    void SetTitleSection(int language, SectionData* section);
    // Number of bound language sections (0-3).
    int LanguageCount() const;

    // Reads every bound language section into the cells (captions and raw lines into
    // language i only; other values from the last language that has the cell) and the
    // palette line into `palette`. Cells that no line mentions are not touched; the caller
    // resets them first when it wants an empty grid. Never touches a cell's shown language.
    IFReadResult Read(const IFCellArray& cells, IFPaletteModel& palette);
    const IFReadResult& GetLastRead() const { return m_lastRead; }
    // True when `language` was read completely by the last Read and may be rewritten.
    bool IsWritable(int language) const;
    // For a bound language that the last Read did not find complete: the refusal of an edit
    // of it, naming its section, the line and why, and saying that the designer will not
    // change it and that the section can be edited as text. Empty otherwise.
    wxString ReadOnlyMessage(int language) const;
    // For a palette section that the last Read did not find in the writer's form (one line of
    // 16 numbers from 0 to 255, each followed by a comma): the refusal of a colour edit,
    // naming the section and its line. Empty when the palette can be written.
    wxString PaletteReadOnlyMessage() const;

    // Rewrites every writable language section from cells 0 to pageCount x 28 - 1 and the
    // palette section from `palette` (creating it at the document's end when it is missing;
    // a bound palette section only after a Read, and never one that PaletteReadOnlyMessage
    // refuses). Title sections are never written here. Returns true when any line changed.
    // Under the default encoding each control written takes the form of the line written
    // for it (a plain line that took "é" is a code-page line now). Without a document
    // nothing happens.
    bool Write(const IFCellArray& cells, const IFPaletteModel& palette, int pageCount);

    // The control line of `control` at `location` for `language`, as bytes; empty when
    // the cell writes no line (empty cell, string-window continuation, undefined control
    // without a line in that language).
    std::string ComposeLine(const IFControl& control, int language, int location) const;

    // Page title of 0-based `page` from the title section of `language`: `shown` is the
    // first field, quotes included ("" when the page has no title); `forEdit` the text
    // between its first two double quotes. Both empty when the line is missing.
    struct PageTitle
    {
        wxString shown;
        wxString forEdit;
    };
    PageTitle GetPageTitle(int language, int page) const;

    // Splits at every `delimiter`; a trailing empty field is not counted ("a,b," gives 2,
    // "," gives 1, "" gives 0). Empties `fields` first; returns the number of fields.
    static int SplitFields(std::vector<wxString>& fields, const wxString& line, wxUniChar delimiter);
    // Leading blanks, optional sign, digits; 0 when no number starts the text; clamped to int.
    static int ParseInt(const wxString& text);
    // Leading blanks, a decimal number with optional exponent; 0 when none starts the text.
    static float ParseFloat(const wxString& text);
    // The one number that `text` holds, as a field of a line is read: blanks around it, a
    // sign and leading zeros are form only. False for a text without a number, with other
    // characters after it, or with one beyond int.
    static bool ReadWholeInt(const wxString& text, int& value);
    // The same for a real, rounded to the nearest float: also false for one beyond a float or
    // one that the writer's six decimals would change.
    static bool ReadWholeReal(const wxString& text, float& value);

    // The bytes that `text`, a text of `c` (an IFTextSlot) in `language`'s line, is written
    // as an edit of: the bytes it was read from there (IFControl::GetTextBytes). A variable
    // name or command string, shared by the languages, that the encoding's own bytes cannot
    // hold and that this line has no bytes for takes those of another language's line, so
    // that a character read from a byte the encoding cannot decode keeps it in every line.
    // Empty: the text is written afresh.
    static const std::string& FieldBytes(const IFControl& c, int language, int slot, const wxString& text,
                                         const Preferences& prefs);

    // "Cannot read Interface Panel contents correctly..." naming the 0-based language.
    static wxString IncompleteMessage(int language);
    // "Undefined control type exists!..."
    static wxString UndefinedMessage();

private:
    // Text of a line field as bytes: encoded as the line was read; "," "\"" and line
    // breaks, which the format cannot carry, become "_". `lossless` (optional) is set false
    // when the encoding could not hold a character. With `kept` (the bytes the text was read
    // from, see IFControl::SetTextBytes) its unchanged characters keep their bytes.
    std::string EncodeText(const wxString& text, bool utf8, bool* lossless = nullptr,
                           const std::string& kept = std::string()) const;
    std::string EncodeLine(const wxString& line, bool utf8, bool* lossless = nullptr,
                           const std::string& kept = std::string()) const;
    // For a line (`bytes`, decoded as `text`) that the encoding writes back in other bytes:
    // true when only texts in double quotes differ, each field reading alone as in the line,
    // so that keeping those texts' bytes gives the line back; `kept` then holds, per field,
    // the bytes between the quotes of such a text (empty for the others).
    bool KeepTextBytes(const std::string& bytes, const wxString& text, std::vector<std::string>& kept) const;
    // The start of a section line as the messages show it: a line may be a megabyte long.
    wxString Excerpt(const std::string& bytes) const;
    // The line of a control of a defined kind, its texts encoded as `utf8` says.
    std::string ComposeFields(const IFControl& control, int language, int location, bool utf8,
                              bool* lossless) const;

    const Preferences& m_prefs;
    BackupDocument* m_document = nullptr;
    std::array<SectionData*, kIFLanguages> m_languages{};
    std::array<SectionData*, kIFLanguages> m_titles{};
    SectionData* m_colour = nullptr;
    IFReadResult m_lastRead;
    bool m_read = false;  // Read ran since Bind: only then is a bound section rewritten
};
