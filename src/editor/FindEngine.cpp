/*
 * Finds text for the find dialog without any window. SearchWholeFile walks the document's sections
 * in file order. For a section with an edited open page, it searches the page text with
 * SearchEditorText, placed between SearchStoredLines passes over the stored lines the page hides;
 * any other section is searched in its stored lines alone. ShownLineRange links editor lines to
 * section lines, both here and in EditorSelectionForHit, which maps a stored-line hit onto the
 * page's re-indented text. The stamp functions fold the same inputs into 64-bit fingerprints, and
 * BuildFindAllLines turns hits into list rows.
 */
#include "FindEngine.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "BackupDocument.h"
#include "Preferences.h"
#include "SectionData.h"
#include "SectionKind.h"
#include "ShownText.h"
#include "TextCodec.h"

namespace
{
// Encodings whose ASCII bytes always stand for ASCII characters: everything except the
// double-byte code pages (CP932, GBK), whose trail bytes may look like ASCII.
bool IsAsciiTransparent(int encoding) { return encoding != 27 && encoding != 28; }


// Offset of the first character that is neither blank nor tab; an empty line or one of only
// indentation gives its full length, so its body is empty.
std::size_t IndentEnd(std::string_view line)
{
    const std::size_t body = line.find_first_not_of(" \t");
    return body == std::string_view::npos ? line.size() : body;
}

// Drops every trailing CR and LF, so a line ended by CR LF, LF or a lone CR gives the bare line.
std::string_view StripEnd(std::string_view line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

// Line `index` of the text (without its line end), given the line starts.
std::string_view LineAt(std::string_view text, const std::vector<int>& starts, std::size_t index)
{
    // The line runs to the next line's start, or to the end of the text for the last line; `index`
    // must be below starts.size().
    const std::size_t begin = static_cast<std::size_t>(starts[index]);
    const std::size_t stop = index + 1 < starts.size() ? static_cast<std::size_t>(starts[index + 1]) : text.size();
    return StripEnd(text.substr(begin, stop - begin));
}

// With `ascii` true each byte is one character, so the offset is already the column; otherwise
// Utf8Column counts the characters of the decoded text up to the offset.
void AddLineHits(SectionData* section, int line, std::string_view text,
                 const std::vector<std::pair<int, int>>& ranges, bool ascii, std::vector<FindResult>& hits)
{
    for (const auto& r : ranges)
    {
        FindResult hit;
        hit.section = section;
        hit.line = line;
        hit.start = r.first;
        hit.end = r.second;
        hit.column = ascii ? r.first : Utf8Column(text, static_cast<std::size_t>(r.first));
        hit.kind = FindResult::InSection;
        hits.push_back(hit);
    }
}
}

// Each LF, and each CR not followed by LF, starts a line after it: "a\r\nb\rc" gives starts 0, 3,
// 5, with the CR at 1 skipped because an LF follows. A final line end adds an empty last line.
std::vector<int> LineStarts(std::string_view text)
{
    std::vector<int> starts{0};
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            starts.push_back(static_cast<int>(i + 1));
    }
    return starts;
}

ShownLines ShownLineRange(const SectionData& section)
{
    const int count = static_cast<int>(section.m_lines.size());
    ShownLines shown;
    // The header has no keyword line or ".END" to hide, so the page shows all of its lines.
    if (section.m_kind == SectionKind::Header)
    {
        shown.first = 0;
        shown.end = count;
        return shown;
    }
    shown.first = count > 0 ? 1 : 0;
    shown.end = count >= 2 && section.m_lines.back().compare(0, 4, ".END") == 0 ? count - 1 : count;
    shown.end = std::max(shown.end, shown.first);
    return shown;
}

std::vector<FindResult> SearchEditorText(std::string_view text, SectionData* section, const TextMatcher& matcher)
{
    std::vector<FindResult> hits;
    std::vector<std::pair<int, int>> ranges;
    matcher.FindAll(text, ranges);
    // Without a section, control line n is reported as n + 1.
    const int firstLine = section != nullptr ? ShownLineRange(*section).first : 1;
    // Walk the text once, counting line ends up to each hit in turn.
    std::size_t scanned = 0;
    int line = 0;
    std::size_t lineStart = 0;
    for (const auto& r : ranges)
    {
        const std::size_t at = static_cast<std::size_t>(r.first);
        // Uses the same line-end rule as LineStarts, so hit lines agree with the control's. This
        // relies on the ranges ascending, because `scanned` never moves back.
        for (; scanned < at; ++scanned)
        {
            const char c = text[scanned];
            if (c == '\n' || (c == '\r' && (scanned + 1 == text.size() || text[scanned + 1] != '\n')))
            {
                ++line;
                lineStart = scanned + 1;
            }
        }
        FindResult hit;
        hit.section = section;
        hit.line = line + firstLine;
        hit.start = r.first;
        hit.end = r.second;
        // Characters from the start of the hit's control line to the hit, not bytes.
        hit.column = Utf8Column(text.substr(lineStart), at - lineStart);
        hit.kind = FindResult::InEditor;
        hits.push_back(hit);
    }
    return hits;
}

void SearchStoredLines(SectionData* section, const Preferences& prefs, const TextMatcher& matcher,
                       std::vector<FindResult>& hits, std::size_t first, std::size_t end)
{
    if (section == nullptr || matcher.IsEmpty())
        return;
    // An ASCII search text in an ASCII-transparent encoding can be looked for in the bytes
    // themselves; only lines that may hold it and are not plain ASCII are decoded.
    const bool rawFirst = matcher.IsAscii() && IsAsciiTransparent(prefs.GetEncoding());
    std::vector<std::pair<int, int>> ranges;
    const std::vector<std::string>& lines = section->m_lines;
    // `end` defaults to the largest size_t, so this clamp makes the default mean every line; a
    // `first` at or past `end` searches nothing.
    end = std::min(end, lines.size());
    for (std::size_t i = first; i < end; ++i)
    {
        const std::string& bytes = lines[i];
        ranges.clear();
        if (rawFirst)
        {
            // A line that cannot hold the ASCII text is skipped without being decoded.
            if (!matcher.MayMatchBytes(bytes))
                continue;
            // A pure ASCII line decodes to itself, so matching its raw bytes gives the same
            // offsets as the decoded text.
            if (IsAscii(bytes))
            {
                matcher.FindAll(bytes, ranges);
                AddLineHits(section, static_cast<int>(i), bytes, ranges, true, hits);
                continue;
            }
        }
        // Every other line is decoded with the preferences' encoding; offsets and columns refer to
        // this UTF-8 text.
        const std::string text = prefs.BytesToText(bytes).utf8_string();
        matcher.FindAll(text, ranges);
        AddLineHits(section, static_cast<int>(i), text, ranges, false, hits);
    }
}

std::vector<FindResult> SearchWholeFile(const BackupDocument* document, const Preferences& prefs,
                                        const TextMatcher& matcher, const OpenPageText& openPage)
{
    std::vector<FindResult> hits;
    if (document == nullptr || matcher.IsEmpty())
        return hits;
    std::string pageText;
    for (SectionData* section : document->m_sections)
    {
        // Sections without lines are skipped; BuildFindAllLines would give their hits no row
        // anyway.
        if (section == nullptr || section->m_lines.empty())
            continue;
        pageText.clear();
        // Keyword line, then page text, then ".END" keeps the hits in the order Save writes the
        // text.
        if (openPage && openPage(section, pageText))
        {
            const ShownLines shown = ShownLineRange(*section);
            SearchStoredLines(section, prefs, matcher, hits, 0, static_cast<std::size_t>(shown.first));
            std::vector<FindResult> pageHits = SearchEditorText(pageText, section, matcher);
            hits.insert(hits.end(), pageHits.begin(), pageHits.end());
            // Only `first` is given, so this pass runs from shown.end to the last stored line.
            SearchStoredLines(section, prefs, matcher, hits, static_cast<std::size_t>(shown.end));
        }
        else
        {
            SearchStoredLines(section, prefs, matcher, hits);
        }
    }
    return hits;
}

namespace
{
// Each step depends on the stamp so far, so the result depends on the order of the values as well
// as on the values.
void Mix(std::uint64_t& stamp, std::uint64_t value)
{
    stamp ^= value + 0x9E3779B97F4A7C15ull + (stamp << 6) + (stamp >> 2);
}

// Mixing in the length as well means two hashes that collide only clash when the lengths are also
// equal.
void MixText(std::uint64_t& stamp, std::string_view text)
{
    Mix(stamp, text.size());
    Mix(stamp, std::hash<std::string_view>()(text));
}
}

std::uint64_t WholeFileStamp(const BackupDocument* document, const OpenPageText& openPage)
{
    std::uint64_t stamp = 0;
    // Mixing the address first makes a switch to another document, or to none, change the stamp.
    Mix(stamp, reinterpret_cast<std::uintptr_t>(document));
    if (document == nullptr)
        return stamp;
    Mix(stamp, document->Generation());
    Mix(stamp, document->m_sections.size());
    std::string pageText;
    for (const SectionData* section : document->m_sections)
    {
        Mix(stamp, reinterpret_cast<std::uintptr_t>(section));
        if (section == nullptr)
            continue;
        Mix(stamp, StoredLinesStamp(*section));
        pageText.clear();
        // The edited flag is mixed on its own, so a page that closes and falls back to stored
        // lines changes the stamp even when its text equalled those lines.
        const bool edited = openPage && openPage(section, pageText);
        Mix(stamp, edited ? 1 : 0);
        if (edited)
            MixText(stamp, pageText);
    }
    return stamp;
}

std::uint64_t EditorTextStamp(std::string_view text, const SectionData* section)
{
    std::uint64_t stamp = 0;
    // The section's address is mixed in, so the same text on another section's page gives another
    // stamp.
    Mix(stamp, reinterpret_cast<std::uintptr_t>(section));
    MixText(stamp, text);
    return stamp;
}

std::uint64_t StoredLinesStamp(const SectionData& section)
{
    std::uint64_t stamp = 0;
    Mix(stamp, section.m_lines.size());
    for (const std::string& line : section.m_lines)
        MixText(stamp, line);
    return stamp;
}

namespace
{
// Appends display text as wide characters: plain ASCII widened in place, anything else
// decoded first.
void AppendWide(std::wstring& out, const std::string& bytes, const Preferences& prefs)
{
    // ASCII bytes widen one to one to wchar_t; any other line is decoded with the preferences'
    // encoding.
    if (IsAscii(bytes))
        out.append(bytes.begin(), bytes.end());
    else
        out += prefs.BytesToText(bytes).ToStdWstring();
}
}

std::vector<FindAllEntry> BuildFindAllLines(const std::vector<FindResult>& hits, const Preferences& prefs,
                                            const EditorLineText& editorLine, std::size_t limit)
{
    // Hits come grouped by section: decode each keyword line once, and make each list
    // line with one allocation (the document's many small lines make allocation dear).
    std::vector<FindAllEntry> entries;
    entries.reserve(std::min(hits.size(), limit));
    const SectionData* titled = nullptr;
    std::wstring title;
    std::wstring buffer;
    wxString shown;
    for (std::size_t i = 0; i < hits.size() && entries.size() < limit; ++i)
    {
        const FindResult& hit = hits[i];
        if (hit.section == nullptr || hit.section->m_lines.empty())
            continue;
        // Hits come grouped by section, so each keyword line is decoded once per run of hits;
        // interleaved hits would only decode it again at each switch.
        if (hit.section != titled)
        {
            titled = hit.section;
            title.clear();
            AppendWide(title, hit.section->m_lines[0], prefs);
        }
        buffer.assign(title);
        buffer += L'(';
        for (const char c : std::to_string(hit.line))
            buffer += static_cast<wchar_t>(c);
        buffer += L"): ";
        if (hit.kind == FindResult::InSection)
        {
            // A line index outside the stored lines leaves the row with its prefix alone.
            if (hit.line >= 0 && static_cast<std::size_t>(hit.line) < hit.section->m_lines.size())
                AppendWide(buffer, hit.section->m_lines[static_cast<std::size_t>(hit.line)], prefs);
        }
        else if (editorLine && editorLine(hit.section, hit.line - ShownLineRange(*hit.section).first, shown))
        {
            // The callback was asked for the editor line, which is the section line minus
            // shown.first; when it returns false, the row keeps only its prefix.
            buffer += shown.ToStdWstring();
        }
        // A list row ends at a NUL of its line: the row shows the NUL's mark.
        entries.push_back({static_cast<int>(i), ShowNul(wxString(buffer))});
    }
    return entries;
}

EditorSelection EditorSelectionForHit(const FindResult& hit, const Preferences& prefs, std::string_view editorText)
{
    const int length = static_cast<int>(editorText.size());
    const std::vector<int> starts = LineStarts(editorText);
    auto lineOf = [&starts](int pos) {
        return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), pos) - starts.begin()) - 1;
    };
    EditorSelection sel;
    if (hit.kind == FindResult::InEditor || hit.section == nullptr)
    {
        // Clamping keeps positions from an older text inside the present one.
        sel.start = std::clamp(hit.start, 0, length);
        sel.end = std::clamp(hit.end, sel.start, length);
        sel.line = lineOf(sel.start);
        return sel;
    }

    const std::vector<std::string>& lines = hit.section->m_lines;
    const ShownLines shown = ShownLineRange(*hit.section);
    if (hit.line < shown.first || hit.line < 0)
        return sel;  // the keyword line: the start of the text
    if (hit.line >= shown.end)
    {
        sel.start = sel.end = length;  // ".END" (or past the section): the end of the text
        sel.line = lineOf(length);
        return sel;
    }

    // Decoded the same way the search decoded it, so hit.start and hit.end are offsets into this
    // string.
    const std::string stored = prefs.BytesToText(lines[static_cast<std::size_t>(hit.line)]).utf8_string();
    const std::string_view storedBody = std::string_view(stored).substr(IndentEnd(stored));
    const int lineCount = static_cast<int>(starts.size());
    // Editor line n shows section line first + n; the result is capped at the page's last line.
    const int expected = std::min(hit.line - shown.first, lineCount - 1);
    // Compares the text after the indentation only, because the page may have re-indented the
    // line.
    auto showsStored = [&](int e) {
        const std::string_view text = LineAt(editorText, starts, static_cast<std::size_t>(e));
        return text.substr(IndentEnd(text)) == storedBody;
    };
    int e = expected;
    if (!showsStored(e))
    {
        // Tries distances 1, 2, and so on, first after and then before the expected line, and
        // keeps the nearest line that shows the stored text; when none does, `e` stays the
        // expected line.
        for (int d = 1; d < lineCount; ++d)
        {
            if (expected + d < lineCount && showsStored(expected + d))
            {
                e = expected + d;
                break;
            }
            if (expected - d >= 0 && showsStored(expected - d))
            {
                e = expected - d;
                break;
            }
            // Stops once both directions have passed the ends of the text.
            if (expected + d >= lineCount && expected - d < 0)
                break;
        }
    }

    const std::string_view line = LineAt(editorText, starts, static_cast<std::size_t>(e));
    const int storedIndent = static_cast<int>(IndentEnd(stored));
    const int shownIndent = static_cast<int>(IndentEnd(line));
    const int shownLength = static_cast<int>(line.size());
    // Inside the indentation a position keeps its place as far as the page's indentation
    // reaches; after it, it keeps its distance from the first character of the text.
    auto map = [&](int p) {
        // Stored "\tab" (indent 1) shown as "    ab" (indent 4): offset 2, the b, maps to 4 + 1 =
        // 5, while offset 0 inside the indent stays 0.
        const int offset = p >= storedIndent ? shownIndent + (p - storedIndent) : std::min(p, shownIndent);
        return std::clamp(offset, 0, shownLength);
    };
    sel.start = starts[static_cast<std::size_t>(e)] + map(hit.start);
    // The end is never placed before the start, even when clamping folds both onto the line's end.
    sel.end = starts[static_cast<std::size_t>(e)] + std::max(map(hit.end), map(hit.start));
    sel.line = e;
    return sel;
}
