#include "Sections.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <unordered_map>
#include <utility>

#include "ParseInt.h"

namespace
{
const char kBlankTab[] = " \t";
const char kQuotes[] = "\"'";


// The characters of `line` from the first occurrence of `tag` (+ skip), at most `count`.
bool TakeAt(const std::string& line, const std::string& tag, size_t skip, size_t count, std::string& out)
{
    const size_t pos = line.find(tag);
    if (pos == std::string::npos)
        return false;
    out = line.substr(std::min(line.size(), pos + skip), count);
    return true;
}
}

HeaderData::HeaderData() : SectionData(SectionKind::Header) {}

void HeaderData::Parse()
{
    static const std::string vqVersion = "VQ Version : version  ";
    static const std::string servoNo1 = "No = 1 Servo      : ";
    static const std::string amp1 = "No1 AMP                  : ";
    static const std::string amp2 = "No2 AMP                  : ";
    for (const std::string& line : m_lines)
    {
        TakeAt(line, "VQ_", 0, 11, m_systemVersion) || TakeAt(line, "VQR_", 0, 13, m_systemVersion) ||
            TakeAt(line, "VQT_", 0, 13, m_systemVersion) ||
            TakeAt(line, vqVersion, vqVersion.size(), 8, m_systemVersion);
        TakeAt(line, "SV_", 0, 11, m_servoVersion) || TakeAt(line, "SVR_", 0, 13, m_servoVersion) ||
            TakeAt(line, "SVT_", 0, 13, m_servoVersion) ||
            TakeAt(line, servoNo1, servoNo1.size(), 10, m_servoVersion);
        TakeAt(line, "ADU", 0, 8, m_appVersion);
        TakeAt(line, amp1, amp1.size(), 100, m_amp1Version);
        TakeAt(line, amp2, amp2.size(), 100, m_amp2Version);
        std::string unit;
        if (TakeAt(line, "HXUV", 0, 13, unit))
            m_safetyUnitLines.push_back(unit);
        if (TakeAt(line, "HXUW", 0, 13, unit))
            m_safetyUnitLines.push_back(unit);
    }
}

void HeaderData::AssignFields(const SectionData& other)
{
    if (const auto* h = dynamic_cast<const HeaderData*>(&other))
    {
        m_systemVersion = h->m_systemVersion;
        m_servoVersion = h->m_servoVersion;
        m_amp1Version = h->m_amp1Version;
        m_amp2Version = h->m_amp2Version;
        m_appVersion = h->m_appVersion;
        m_safetyUnitLines = h->m_safetyUnitLines;
    }
}

RobotData::RobotData() : SectionData(SectionKind::Robot), m_typeCodes{0, 0, 0, 0} {}

void RobotData::Parse()
{
    std::vector<std::string> tokens;
    for (const std::string& line : m_lines)
    {
        if (line.compare(0, 11, "ZROBOT.TYPE") != 0)
            continue;
        if (Tokenize(tokens, line, kBlankTab, kQuotes) < 7)
            continue;
        for (int i = 0; i < 4; ++i)
            m_typeCodes[i] = ParseLeadingInt(tokens[i + 1]);
        m_modelName = tokens[6];
    }
}

void RobotData::AssignFields(const SectionData& other)
{
    if (const auto* r = dynamic_cast<const RobotData*>(&other))
    {
        std::copy(r->m_typeCodes, r->m_typeCodes + 4, m_typeCodes);
        m_modelName = r->m_modelName;
    }
}

namespace
{
const std::string kAreaTable = "XxYyMmKkTtCcDdVv";
const std::string kDigitTable = "0123456789AaBbCcDdEeFf";

// Where the comment of a signal-comment line starts: after the name token and the
// delimiters that follow it (the name may be quoted, as the tokenizer allows).
size_t CommentStart(const std::string& line)
{
    size_t i = line.find_first_not_of(kBlankTab);
    if (i == std::string::npos)
        return line.size();
    bool inQuote = false;
    char open = 0;
    for (; i < line.size(); ++i)
    {
        const char c = line[i];
        if (!inQuote && (c == ' ' || c == '\t'))
            break;
        if (!inQuote && (c == '"' || c == '\''))
            inQuote = true, open = c;
        else if (inQuote && c == open)
        {
            ++i;  // a closing quote ends the token
            break;
        }
    }
    const size_t rest = line.find_first_not_of(kBlankTab, i);
    return rest == std::string::npos ? line.size() : rest;
}

// A total order that agrees with SignalNameLess on names made of an area letter and
// digit-table characters (there it is the same lexicographic comparison); other names
// follow them, by length and then bytes.
// A byte's place in `table`, or -1; looked up in place of searched.
struct PlaceTable
{
    explicit PlaceTable(const std::string& table)
    {
        std::fill(std::begin(place), std::end(place), -1);
        for (size_t i = table.size(); i-- > 0;)
            place[static_cast<unsigned char>(table[i])] = static_cast<int>(i);  // first one wins
    }
    int operator[](char c) const { return place[static_cast<unsigned char>(c)]; }
    int place[256];
};

bool SignalSortLess(const std::string& a, const std::string& b)
{
    static const PlaceTable area(kAreaTable);
    static const PlaceTable digit(kDigitTable);
    const bool aArea = !a.empty() && area[a[0]] >= 0;
    const bool bArea = !b.empty() && area[b[0]] >= 0;
    if (aArea != bArea)
        return aArea;
    if (!aArea)
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    auto key = [](const std::string& s, size_t i) -> int {
        if (i == 0)
            return area[s[0]];
        const int d = digit[s[i]];
        return d >= 0 ? d : 32 + static_cast<unsigned char>(s[i]);
    };
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
    {
        const int ka = key(a, i), kb = key(b, i);
        if (ka != kb)
            return ka < kb;
    }
    return a.size() < b.size();
}
}

bool SignalNameLess(const std::string& a, const std::string& b)
{
    const size_t pa = a.empty() ? std::string::npos : kAreaTable.find(a[0]);
    const size_t pb = b.empty() ? std::string::npos : kAreaTable.find(b[0]);
    if (pa != std::string::npos && pb != std::string::npos)
    {
        if (pa != pb)
            return pa < pb;
        const size_t n = std::min(a.size(), b.size());
        for (size_t i = 1; i < n; ++i)
        {
            const size_t da = kDigitTable.find(a[i]);
            const size_t db = kDigitTable.find(b[i]);
            if (da != std::string::npos && db != std::string::npos && da != db)
                return da < db;
        }
    }
    return a.size() < b.size();
}

SigCommentData::SigCommentData() : SectionData(SectionKind::SigComment) {}

namespace
{
// Where the body of a signal-comment section ends: before a last line that begins with
// ".END" (the closing line), else after the last line. The body starts after line 0.
size_t SigCommentBodyEnd(const std::vector<std::string>& lines)
{
    return lines.size() > 1 && lines.back().compare(0, 4, ".END") == 0 ? lines.size() - 1 : lines.size();
}

// What one body line gives the reader. `tokens` gets the signal's name as tokens[0] (quotes
// kept) when the line has one; `comment` the comment of an entry.
enum class SigCommentLine
{
    Blank,     // no name: nothing
    NameOnly,  // a name and nothing after it: no entry
    Entry      // a name and its comment
};

SigCommentLine ReadSigCommentLine(const std::string& line, std::vector<std::string>& tokens, std::string& comment)
{
    if (SectionData::Tokenize(tokens, line, kBlankTab, kQuotes, 1) < 1)
        return SigCommentLine::Blank;
    // A name and something after it: the rest starts where a second token would.
    const size_t start = CommentStart(line);
    if (start >= line.size())
        return SigCommentLine::NameOnly;
    // The comment is the rest of the line after the name, without trailing blanks and
    // without one enclosing pair of double quotes: an unquoted comment keeps all its
    // words, and whatever the writer wrote reads back as the same comment. The rest
    // begins with a non-blank, so the line's last non-blank lies within it.
    size_t begin = start;
    size_t end = line.find_last_not_of(kBlankTab) + 1;
    if (line[begin] == '"')
    {
        ++begin;
        if (begin < end && line[end - 1] == '"')
            --end;
    }
    comment.assign(line, begin, end - begin);
    return SigCommentLine::Entry;
}
}

void SigCommentData::Parse()
{
    m_comments.clear();
    auto hint = m_comments.end();
    std::vector<std::string> tokens;
    std::string comment;
    const size_t end = SigCommentBodyEnd(m_lines);
    for (size_t i = 1; i < end; ++i)
    {
        if (ReadSigCommentLine(m_lines[i], tokens, comment) != SigCommentLine::Entry)
            continue;
        // Lines come mostly in name order: right after the last entry is the usual place.
        hint = std::next(m_comments.insert_or_assign(hint, std::move(tokens[0]), std::move(comment)));
    }
}

std::vector<SigCommentLoss> SigCommentLostLines(const std::vector<std::string>& lines, const std::vector<bool>& edited)
{
    std::vector<SigCommentLoss> lost;
    const size_t end = SigCommentBodyEnd(lines);
    const auto isEdited = [&edited](size_t i) { return i < edited.size() && edited[i]; };
    bool anyEdited = false;
    for (size_t i = 1; i < end && !anyEdited; ++i)
        anyEdited = isEdited(i);
    if (!anyEdited)
        return lost;

    struct Entry
    {
        size_t line;
        std::string name;
        std::string comment;
    };
    std::vector<Entry> entries;
    std::vector<std::string> tokens;
    std::string comment;
    for (size_t i = 1; i < end; ++i)
    {
        switch (ReadSigCommentLine(lines[i], tokens, comment))
        {
        case SigCommentLine::Blank:
            break;
        case SigCommentLine::NameOnly:
            // The writer writes its own "CLEAR_COMMENT": that line holds nothing of its own.
            if (isEdited(i) && tokens[0] != "CLEAR_COMMENT")
                lost.push_back({i, SigCommentLoss::Why::NoEntry, 0});
            break;
        case SigCommentLine::Entry:
            entries.push_back({i, std::move(tokens[0]), std::move(comment)});
            break;
        }
    }
    // The last entry of a name is the one written; an earlier one with another comment is lost.
    std::unordered_map<std::string, const Entry*> kept;
    for (const Entry& entry : entries)
        kept[entry.name] = &entry;
    for (const Entry& entry : entries)
    {
        const Entry& written = *kept[entry.name];
        if (&written != &entry && written.comment != entry.comment && (isEdited(entry.line) || isEdited(written.line)))
            lost.push_back({entry.line, SigCommentLoss::Why::Replaced, written.line});
    }
    std::sort(lost.begin(), lost.end(), [](const SigCommentLoss& a, const SigCommentLoss& b) { return a.line < b.line; });
    return lost;
}

std::vector<std::pair<std::string, std::string>> SigCommentData::SortedEntries() const
{
    std::vector<std::pair<std::string, std::string>> entries(m_comments.begin(), m_comments.end());
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& x, const auto& y) { return SignalSortLess(x.first, y.first); });
    return entries;
}

void SigCommentData::RebuildLines()
{
    Parse();
    // The entries in SortedEntries' order, sorted in place of copied.
    std::vector<const std::pair<const std::string, std::string>*> entries;
    entries.reserve(m_comments.size());
    for (const auto& entry : m_comments)
        entries.push_back(&entry);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto* x, const auto* y) { return SignalSortLess(x->first, y->first); });
    std::vector<std::string> lines;
    lines.reserve(m_comments.size() + 3);
    lines.push_back(".SIG_COMMENT");
    lines.push_back("CLEAR_COMMENT");
    for (const auto* entry : entries)
    {
        // A name that begins with "." would make its line read back as a keyword or
        // ".END" line; one leading blank keeps it an entry (the reader skips it).
        const bool lead = entry->first[0] == '.';
        std::string line;
        line.reserve(entry->first.size() + entry->second.size() + 6);
        if (lead)
            line += ' ';
        line += entry->first;
        line += "   \"";
        line += entry->second;
        line += '"';
        lines.push_back(std::move(line));
    }
    lines.push_back(".END");
    m_lines.swap(lines);
}

void SigCommentData::AssignFields(const SectionData& other)
{
    if (const auto* s = dynamic_cast<const SigCommentData*>(&other))
        m_comments = s->m_comments;
}
