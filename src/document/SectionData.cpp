/*
 * Matches lines against a fixed table of keyword prefixes and suffixes to give section kinds, and
 * holds a section's raw lines. It writes those lines back with CRLF line ends through RebuildLines
 * and WriteTo, which subclasses override along with Parse and AssignFields for their typed fields.
 * Copy assignment copies the base's lines and kind, then lets the class of `*this` copy its own
 * fields. Tokenize is the shared splitter that section parsers use on lines.
 */
#include "SectionData.h"

#include <bitset>
#include <ostream>
#include <utility>

// Example: ".ERRLOG" passes the "."/"LOG" entry; prefix and suffix may overlap, as in ".LOG".
bool SectionKeyword::Matches(std::string_view line) const
{
    if (line.size() < static_cast<size_t>(prefixLength) || line.compare(0, prefixLength, prefix) != 0)
        return false;
    // The separate size check keeps `line.size() - suffixLength` from wrapping below zero.
    if (line.size() < static_cast<size_t>(suffixLength))
        return false;
    return line.compare(line.size() - suffixLength, suffixLength, suffix) == 0;
}

std::vector<SectionKeyword> BuildKeywordTable()
{
    struct Entry { const char* prefix; const char* suffix; int kind; };
    // The array is built once; each call copies it into a new vector.
    static const Entry entries[] = {
        {".ROBOTDATA", "", SectionKind::Robot},
        {".END", "", SectionKind::End},
        {".AUXDATA", "", SectionKind::Aux},
        {".SYSDATA", "", SectionKind::Sys},
        {".OPE_INFO", "", SectionKind::OpeInfo},
        {".AWDATA", "", SectionKind::AW},
        {".ADAPTIVE", "", SectionKind::AW},
        {".STORAGE", "", SectionKind::Storage},
        {".CBSDATA", "", SectionKind::CBS},
        {".STRINGS", "", SectionKind::Strings},
        {".INTEGER", "", SectionKind::Integers},
        {".JOINTS", "", SectionKind::Joints},
        {".TRANS", "", SectionKind::Trans},
        {".REALS", "", SectionKind::Reals},
        {".PROGRAM", "", SectionKind::Program},
        {".", "LOG", SectionKind::Log},
        {".PROF_DATE", "", SectionKind::Log},
        {".PDUMP", "", SectionKind::Log},
        {".DMESG", "", SectionKind::Log},
        {".MESSAGES", "", SectionKind::Log},
        {".ODT", "", SectionKind::Log},
        {".INTERRUPTS", "", SectionKind::Log},
        {".MPUOCC_NOW", "", SectionKind::Log},
        {".TP_TASK_SEQ", "", SectionKind::Log},
        {".CONDITION", "", SectionKind::Condition},
        {".INTER_PANEL", "", SectionKind::InterPanel},
        {".ZLOGIC_DATA", "", SectionKind::Logic},
        {".SIG_COMMENT", "", SectionKind::SigComment},
    };
    std::vector<SectionKeyword> table;
    table.reserve(sizeof entries / sizeof entries[0]);
    for (const Entry& e : entries)
    {
        SectionKeyword k;
        k.prefix = e.prefix;
        k.suffix = e.suffix;
        // The lengths are stored so that Matches need not measure the strings.
        k.prefixLength = static_cast<int>(k.prefix.size());
        k.suffixLength = static_cast<int>(k.suffix.size());
        k.kind = e.kind;
        table.push_back(k);
    }
    return table;
}

SectionData::SectionData() : m_kind(SectionKind::Other) {}

SectionData::SectionData(int kind) : m_kind(kind) {}

SectionData::SectionData(const SectionData& other) = default;

SectionData& SectionData::operator=(const SectionData& other)
{
    if (this == &other)
        return *this;
    m_lines = other.m_lines;
    m_kind = other.m_kind;
    // AssignFields is virtual, so the override of `*this`'s class runs; overrides copy only when
    // `other` has the same class.
    AssignFields(other);
    return *this;
}

SectionData::~SectionData() = default;

void SectionData::AddLine(std::string_view line)
{
    m_lines.emplace_back(line);
}

// The base has no typed fields, so its lines are already current.
void SectionData::RebuildLines() {}

void SectionData::Write(std::ostream& out)
{
    std::string bytes;
    // Collecting into a string first lets a subclass's WriteTo override shape what Write sends.
    WriteTo(bytes);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void SectionData::WriteTo(std::string& out)
{
    RebuildLines();
    for (const std::string& line : m_lines)
    {
        // Empty lines are dropped on writing, so blank lines that were read in do not come back.
        if (line.empty())
            continue;
        out.append(line);
        out.append("\r\n", 2);
    }
}

void SectionData::Parse() {}

void SectionData::AssignFields(const SectionData&) {}

const std::string& SectionData::KeywordLine() const
{
    // A static empty string lets the method return a reference even when there are no lines.
    static const std::string empty;
    return m_lines.empty() ? empty : m_lines.front();
}

int SectionData::Tokenize(std::vector<std::string>& tokens, const std::string& text,
                          const std::string& delimiters, const std::string& quotes, size_t maxTokens)
{
    tokens.clear();
    // Which bytes delimit and which quote, looked up once instead of searched per byte.
    std::bitset<256> delimiter;
    std::bitset<256> quote;
    for (unsigned char c : delimiters)
        delimiter.set(c);
    for (unsigned char c : quotes)
        quote.set(c);
    std::string token;
    bool inQuote = false;
    char openQuote = 0;
    // Example: `A "b c"d` with delimiter space and quote `"` gives three tokens: A, `"b c"` and d.
    for (char c : text)
    {
        // The limit is checked before each byte, so the run stops as soon as the last wanted token
        // is pushed.
        if (maxTokens > 0 && tokens.size() >= maxTokens)
            return static_cast<int>(tokens.size());
        const bool isDelimiter = delimiter[static_cast<unsigned char>(c)];
        const bool isQuote = quote[static_cast<unsigned char>(c)];
        // A byte that is both a delimiter and a quote counts as a delimiter outside quotes.
        if (isDelimiter && !inQuote)
        {
            if (!token.empty())
            {
                tokens.push_back(std::move(token));
                token.clear();
            }
        }
        else if (isQuote && !inQuote)
        {
            inQuote = true;
            openQuote = c;
            token.push_back(c);
        }
        else if (isQuote && c == openQuote)
        {
            inQuote = false;
            token.push_back(c);
            tokens.push_back(std::move(token));
            token.clear();
        }
        else
            token.push_back(c);
    }
    // With an unclosed quote, the rest of the text becomes the last token, its opening quote
    // included.
    if (!token.empty())
        tokens.push_back(std::move(token));
    return static_cast<int>(tokens.size());
}
