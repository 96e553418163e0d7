#include "SectionData.h"

#include <ostream>

bool SectionKeyword::Matches(const std::string& line) const
{
    if (line.size() < static_cast<size_t>(prefixLength) || line.compare(0, prefixLength, prefix) != 0)
        return false;
    if (line.size() < static_cast<size_t>(suffixLength))
        return false;
    return line.compare(line.size() - suffixLength, suffixLength, suffix) == 0;
}

std::vector<SectionKeyword> BuildKeywordTable()
{
    struct Entry { const char* prefix; const char* suffix; int kind; };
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
    AssignFields(other);
    return *this;
}

SectionData::~SectionData() = default;

void SectionData::AddLine(const std::string& line)
{
    m_lines.push_back(line);
}

void SectionData::RebuildLines() {}

void SectionData::Write(std::ostream& out)
{
    RebuildLines();
    for (const std::string& line : m_lines)
    {
        if (line.empty())
            continue;
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
        out.write("\r\n", 2);
    }
}

void SectionData::Parse() {}

void SectionData::AssignFields(const SectionData&) {}

const std::string& SectionData::KeywordLine() const
{
    static const std::string empty;
    return m_lines.empty() ? empty : m_lines.front();
}

int SectionData::Tokenize(std::vector<std::string>& tokens, const std::string& text,
                          const std::string& delimiters, const std::string& quotes)
{
    tokens.clear();
    std::string token;
    bool inQuote = false;
    char openQuote = 0;
    for (char c : text)
    {
        const bool isDelimiter = delimiters.find(c) != std::string::npos;
        const bool isQuote = quotes.find(c) != std::string::npos;
        if (isDelimiter && !inQuote)
        {
            if (!token.empty())
            {
                tokens.push_back(token);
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
            tokens.push_back(token);
            token.clear();
        }
        else
            token.push_back(c);
    }
    if (!token.empty())
        tokens.push_back(token);
    return static_cast<int>(tokens.size());
}
