#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <wx/string.h>

#include "TextMatcher.h"

class BackupDocument;
class Preferences;
class SectionData;

// The searches of the find dialog, window-free. An editor page's text and a section's
// stored lines are both searched as UTF-8 display text with one TextMatcher, so they agree
// on what a hit is; positions are UTF-8 byte offsets, as in the styled-text control.

// One hit.
struct FindResult
{
    enum Kind
    {
        InSection = 1,  // in a stored line of the section
        InEditor = 2    // in the text of an editor page
    };

    SectionData* section = nullptr;  // not owned; null for a current-tab hit on a page that shows no section
    int line = 0;    // the section's line index: 0 is the keyword line; editor line n is section line n + 1
    int start = 0;   // InSection: byte offset in the stored line decoded to UTF-8; InEditor: position in the editor text
    int end = 0;     // start + the hit's length in bytes
    int column = 0;  // character column of the start in its line's display text
    int kind = InSection;
};

// The section lines that an editor page shows, [first, end): the header shows every line;
// any other section the lines after its keyword line, up to its closing ".END" line when it
// has one. Editor line n shows section line first + n.
struct ShownLines
{
    int first = 1;
    int end = 1;
};
ShownLines ShownLineRange(const SectionData& section);

// Searches the text of an editor page (UTF-8, as the control holds it). Every hit is
// InEditor, carries `section`, and has as line the section line that the control's line of
// its start shows (lines end at CR LF, LF or a lone CR, as in the control); without a
// section, the control's line + 1.
std::vector<FindResult> SearchEditorText(std::string_view text, SectionData* section, const TextMatcher& matcher);

// Appends the hits in the stored lines [first, end) of `section` (by default all of them,
// keyword line and ".END" included), each line decoded with `prefs`. Every occurrence in a
// line is a hit (as in editor text).
void SearchStoredLines(SectionData* section, const Preferences& prefs, const TextMatcher& matcher,
                       std::vector<FindResult>& hits, std::size_t first = 0,
                       std::size_t end = static_cast<std::size_t>(-1));

// The text of a section's open editor page that holds edits not yet written back into the
// section: fills `text` with its UTF-8 text and returns true; false when the section has
// no such page (none open, or one that would write nothing back).
using OpenPageText = std::function<bool(const SectionData* section, std::string& text)>;

// "Whole File": every section that has lines, in file order, as Save would write it. A
// section whose open page holds edits (`openPage` may be empty: none) is searched in the
// page's text, with the stored lines that the page does not show (keyword line, ".END")
// before and after it, since Save writes those unchanged; any other section in its stored
// lines. A null document or an empty search text finds nothing.
std::vector<FindResult> SearchWholeFile(const BackupDocument* document, const Preferences& prefs,
                                        const TextMatcher& matcher, const OpenPageText& openPage);

// A fingerprint of everything that a "Whole File" search with `openPage` reads: the
// document and its generation, each section's address and stored lines, and the text of
// the pages that `openPage` gives. Hits stay valid while it stays the same (a 64-bit hash:
// equal input gives an equal value; unequal input an equal one only by rare chance).
std::uint64_t WholeFileStamp(const BackupDocument* document, const OpenPageText& openPage);
// The same for a "Current Tab" search of `text`, the page of `section` (may be null).
std::uint64_t EditorTextStamp(std::string_view text, const SectionData* section);
// A fingerprint of the stored lines of `section` alone: an edit page keeps the one of the
// lines it loaded, to notice when something else rewrote them.
std::uint64_t StoredLinesStamp(const SectionData& section);

// One line of the "Find All" list and the index of the hit it shows.
struct FindAllEntry
{
    int hit;
    wxString text;
};

// The text of editor line `line` of the open editor page of `section`, without its line
// end; false when the section has no open editor page.
using EditorLineText = std::function<bool(const SectionData* section, int line, wxString& text)>;

// The list lines for `hits`, in order, at most `limit` of them: "<keyword line
// decoded>(<line>): <line text>". Hits without a section, or
// whose section has no lines, get no line. The text is the stored line decoded for an InSection hit, the
// editor line that shows the hit's line on the section's open page for an InEditor hit
// (empty when none).
std::vector<FindAllEntry> BuildFindAllLines(const std::vector<FindResult>& hits, const Preferences& prefs,
                                            const EditorLineText& editorLine,
                                            std::size_t limit = static_cast<std::size_t>(-1));

// What to select in an editor page for a hit: positions in its UTF-8 text, and the control
// line to bring into view.
struct EditorSelection
{
    int start = 0;
    int end = 0;
    int line = 0;
};

// Where `hit` lies in `editorText`, the text of the page showing hit.section (which must
// not be null). An InEditor hit keeps its positions, cut to the text. An InSection hit in
// a body line lands on the same characters of the line the page shows for it: the page
// re-indents lines (blanks and tabs at the start are replaced), so the offset is taken
// from the first character after the indentation; when the expected line no longer shows
// that text, the nearest line that does is taken, else the expected line. A hit in a line
// the page does not show goes to the start of the text (the keyword line) or to its end
// (".END"); neither selects anything. The result always lies inside the text.
EditorSelection EditorSelectionForHit(const FindResult& hit, const Preferences& prefs, std::string_view editorText);

// Start positions of the lines of UTF-8 text as the styled-text control counts them
// (CR LF, LF and a lone CR end a line); always at least one line.
std::vector<int> LineStarts(std::string_view text);
