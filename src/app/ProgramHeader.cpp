#include "ProgramHeader.h"

#include <vector>

#include <wx/translation.h>

#include "TextCodec.h"

namespace
{
// The typed text as code points, so that positions are plain indexes, with the length of
// the run of blanks that starts at each position.
class Text
{
public:
    explicit Text(const wxString& text) : m_chars(text.ToStdWstring()), m_size(m_chars.size())
    {
        m_spaces.assign(m_size + 1, 0);
        for (size_t i = m_size; i-- > 0;)
            m_spaces[i] = m_chars[i] == L' ' ? m_spaces[i + 1] + 1 : 0;
    }

    size_t Size() const { return m_size; }
    bool Is(size_t pos, wchar_t c) const { return pos < m_size && m_chars[pos] == c; }
    size_t SpacesFrom(size_t pos) const { return pos < m_size ? m_spaces[pos] : 0; }
    // "(.PROGRAM)?" can take the first eight characters: any one, then "PROGRAM".
    bool StartsWithKeyword() const { return m_size >= 8 && m_chars.compare(1, 7, L"PROGRAM") == 0; }
    wxString Mid(size_t from, size_t to) const { return wxString(m_chars.substr(from, to - from)); }

private:
    std::wstring m_chars;
    size_t m_size;
    std::vector<size_t> m_spaces;
};

constexpr size_t npos = std::wstring::npos;

// Can "[ ]*(;.*)?" after the ")" at `close` end the match exactly at `end`?
bool TailEndsAt(const Text& t, size_t close, size_t end)
{
    const size_t after = close + 1;
    const size_t run = t.SpacesFrom(after);
    if (end >= after && end - after <= run)
        return true;
    return end == t.Size() && t.Is(after + run, L';');
}

// Where the longest match of the argument-list form ends, or npos when the text has no
// "(" followed by a ")".
size_t MatchEnd(const Text& t)
{
    size_t open = npos;
    for (size_t i = 0; i < t.Size() && open == npos; ++i)
        if (t.Is(i, L'('))
            open = i;
    if (open == npos)
        return npos;
    size_t lastClose = npos;
    for (size_t j = t.Size(); j-- > open + 1;)
    {
        if (!t.Is(j, L')'))
            continue;
        if (lastClose == npos)
            lastClose = j;
        // A comment runs to the end of the text: the longest match possible.
        if (t.Is(j + 1 + t.SpacesFrom(j + 1), L';'))
            return t.Size();
    }
    if (lastClose == npos)
        return npos;
    return lastClose + 1 + t.SpacesFrom(lastClose + 1);
}

// The last ")" from which the match can end at `end`. The argument list that it closes
// is the longest one, whichever "(" opens it.
size_t LastClose(const Text& t, size_t end)
{
    for (size_t j = end; j-- > 0;)
        if (t.Is(j, L')') && TailEndsAt(t, j, end))
            return j;
    return npos;
}

// The "(" that ends the longest name from `from` on: the last one before `close`.
size_t LastOpen(const Text& t, size_t from, size_t close)
{
    for (size_t i = close; i-- > from;)
        if (t.Is(i, L'('))
            return i;
    return npos;
}

bool IsControl(wchar_t c)
{
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}
}

bool MakeProgramHeader(wxString& text)
{
    const Text t(text);
    const size_t end = MatchEnd(t);
    if (end != npos)
    {
        const size_t close = LastClose(t, end);
        size_t pos = t.StartsWithKeyword() && LastOpen(t, 8, close) != npos ? 8 : 0;
        pos += t.SpacesFrom(pos);
        const size_t open = LastOpen(t, pos, close);
        const size_t afterSpaces = close + 1 + t.SpacesFrom(close + 1);
        wxString comment;
        if (end == t.Size() && t.Is(afterSpaces, L';'))
            comment = t.Mid(afterSpaces, t.Size());
        text = wxS(".PROGRAM ") + t.Mid(pos, open).Lower() + t.Mid(open, close + 1).Lower() + comment;
        return true;
    }
    size_t pos = t.StartsWithKeyword() ? 8 : 0;
    pos += t.SpacesFrom(pos);
    text = wxS(".PROGRAM ") + t.Mid(pos, t.Size()) + wxS("()");
    return true;
}

ProgramNameProblem CheckProgramName(const wxString& typed)
{
    for (wxUniChar c : typed)
        if (IsControl(static_cast<wchar_t>(c.GetValue())))
            return ProgramNameProblem::ControlCharacter;
    for (wxUniChar c : typed)
        if (!SystemCodePage::CanEncode(static_cast<wchar_t>(c.GetValue())))
            return ProgramNameProblem::NotEncodable;
    return ProgramNameProblem::Ok;
}

wxString ProgramNameMessage(ProgramNameProblem problem)
{
    switch (problem)
    {
    case ProgramNameProblem::ControlCharacter:
        return _("A program name cannot contain line breaks or other control characters.");
    case ProgramNameProblem::NotEncodable:
        return _("The program name contains characters that cannot be stored in the file.");
    case ProgramNameProblem::Ok:
        break;
    }
    return wxString();
}

namespace
{
template <class Text>
Text NameOfProgramLine(const Text& keywordLine, const Text& keyword)
{
    size_t start = keywordLine.compare(0, keyword.size(), keyword) == 0 ? keyword.size() : 0;
    while (start < keywordLine.size() && (keywordLine[start] == ' ' || keywordLine[start] == '\t'))
        ++start;
    size_t end = keywordLine.find('(', start);
    if (end == Text::npos)
        end = keywordLine.size();
    while (end > start && (keywordLine[end - 1] == ' ' || keywordLine[end - 1] == '\t'))
        --end;
    return keywordLine.substr(start, end - start);
}
}

std::string ProgramName(const std::string& keywordLine)
{
    return NameOfProgramLine(keywordLine, std::string(".PROGRAM"));
}

wxString ProgramNameText(const wxString& keywordLine)
{
    return NameOfProgramLine(keywordLine, wxString(wxS(".PROGRAM")));
}
