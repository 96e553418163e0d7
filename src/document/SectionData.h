#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "SectionKind.h"

// One entry of the keyword table: a line opens a section of `kind` when it begins with
// `prefix` and ends with `suffix` (an empty suffix always matches).
struct SectionKeyword
{
    int prefixLength = 0;
    int suffixLength = 0;
    int kind = SectionKind::Other;
    std::string prefix;
    std::string suffix;

    // True when `line` begins with the prefix and ends with the suffix, byte for byte.
    bool Matches(std::string_view line) const;
};

// The fixed keyword table, 28 entries in the order in which they are tried.
std::vector<SectionKeyword> BuildKeywordTable();

// One section of a backup file: its kind and its raw 8-bit lines, the keyword line first
// and, in a closed section, the ".END" line last. Lines never hold their line end.
// Sections are held, passed and destroyed through SectionData pointers.
class SectionData
{
public:
    SectionData();
    SectionData(const SectionData& other);
    SectionData& operator=(const SectionData& other);
    virtual ~SectionData();

    // Appends one line.
    virtual void AddLine(std::string_view line);
    // Regenerates m_lines from typed fields just before writing; only the
    // signal-comment section does anything here.
    virtual void RebuildLines();
    // Calls RebuildLines, then writes every non-empty line followed by "\r\n".
    // Writes into whatever state the stream is in. The bytes are WriteTo's.
    void Write(std::ostream& out);
    // The same bytes as Write, appended to `out`; the document's writer gathers large
    // blocks this way. A section that writes itself differently overrides this.
    virtual void WriteTo(std::string& out);
    // Derives the typed fields from m_lines once the section is complete.
    virtual void Parse();

    // Splits `text` into tokens at any character of `delimiters`; a character of `quotes`
    // opens a quoted run (delimiters inside it are kept) that the same character closes,
    // which also ends the token. Tokens keep their quotes; empty tokens never occur.
    // Empties `tokens` first; returns the number of tokens. With `maxTokens` above 0 it
    // stops once it has that many (they are the same as the first ones of a full run).
    static int Tokenize(std::vector<std::string>& tokens, const std::string& text,
                        const std::string& delimiters, const std::string& quotes, size_t maxTokens = 0);

    // The keyword line (line 0), or an empty string for a section without lines.
    const std::string& KeywordLine() const;

    int m_kind;
    std::vector<std::string> m_lines;

protected:
    explicit SectionData(int kind);
    // Copies the typed fields of `other`, which has the same class; the base has none.
    virtual void AssignFields(const SectionData& other);
};
