#include "BackupDocument.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <istream>
#include <ostream>

#include "TextCodec.h"

namespace
{
// Documents live on more than one thread (the drop target's scratch documents, tests).
std::atomic<std::uint64_t> g_lastGeneration{0};

template <typename T>
void EraseFirst(std::vector<T*>& list, const SectionData* section)
{
    auto it = std::find(list.begin(), list.end(), section);
    if (it != list.end())
        list.erase(it);
}

template <typename T>
void ClearSlot(T*& slot, const SectionData* section)
{
    if (slot == section)
        slot = nullptr;
}

bool BeginsWith(const std::string& line, const char* prefix, size_t length)
{
    return line.size() >= length && line.compare(0, length, prefix) == 0;
}

// The first piece of `text` split at "(", CR and LF, skipping empty pieces.
wxString FirstProgramPiece(const wxString& text)
{
    size_t start = 0;
    const size_t n = text.length();
    auto isSep = [](wxUniChar c) { return c == '(' || c == '\r' || c == '\n'; };
    while (start < n && isSep(text[start]))
        ++start;
    size_t end = start;
    while (end < n && !isSep(text[end]))
        ++end;
    return text.Mid(start, end - start);
}

// Reads a stream line by line: LF ends a line and one CR right before it is not part of
// it. The input ending with a line end gives one more, empty line (as the format says).
class LineReader
{
public:
    explicit LineReader(std::istream& in) : m_in(in) {}

    bool Next(std::string& line)
    {
        line.clear();
        if (m_done)
            return false;
        for (;;)
        {
            if (m_pos == m_len)
            {
                if (!Fill())
                {
                    m_done = true;  // the last line, ended by the end of the stream
                    CutAtNul(line);
                    return true;
                }
            }
            const char* start = m_buffer + m_pos;
            const char* lf = static_cast<const char*>(memchr(start, '\n', m_len - m_pos));
            if (!lf)
            {
                line.append(start, m_len - m_pos);
                m_pos = m_len;
                continue;
            }
            line.append(start, lf - start);
            m_pos = (lf - m_buffer) + 1;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            CutAtNul(line);
            return true;
        }
    }

private:
    // A NUL ends a line's text; what follows it up to the line end is not part of the line.
    static void CutAtNul(std::string& line)
    {
        const size_t nul = line.find('\0');
        if (nul != std::string::npos)
            line.resize(nul);
    }

    bool Fill()
    {
        if (!m_in.good())
            return false;
        m_in.read(m_buffer, sizeof m_buffer);
        m_len = static_cast<size_t>(m_in.gcount());
        m_pos = 0;
        return m_len > 0;
    }

    std::istream& m_in;
    char m_buffer[1 << 16];
    size_t m_len = 0;
    size_t m_pos = 0;
    bool m_done = false;
};
}

BackupDocument::BackupDocument()
    : m_state(SectionKind::Outside), m_header(nullptr), m_sigComment(nullptr), m_storage(nullptr),
      m_condition(nullptr), m_trans(nullptr), m_joints(nullptr), m_reals(nullptr),
      m_integers(nullptr), m_strings(nullptr)
{
    Clear();
}

BackupDocument::~BackupDocument()
{
    Clear();
}

void BackupDocument::Clear()
{
    for (auto it = m_sections.rbegin(); it != m_sections.rend(); ++it)
        delete *it;
    m_sections.clear();
    m_robotData.clear();
    m_opeInfoData.clear();
    m_sysData.clear();
    m_auxData.clear();
    m_logicData.clear();
    m_interPanelData.clear();
    m_awData.clear();
    m_cbsData.clear();
    m_programs.clear();
    m_logs.clear();
    m_header = nullptr;
    m_sigComment = nullptr;
    m_storage = nullptr;
    m_condition = nullptr;
    m_trans = nullptr;
    m_joints = nullptr;
    m_reals = nullptr;
    m_integers = nullptr;
    m_strings = nullptr;
    m_state = SectionKind::Outside;
    m_keywords = BuildKeywordTable();
    m_generation = ++g_lastGeneration;
}

SectionData* BackupDocument::CreateSection(int kind)
{
    SectionData* section = nullptr;
    switch (kind)
    {
    case SectionKind::Outside:
        return nullptr;
    case SectionKind::Header: section = m_header = new HeaderData; break;
    case SectionKind::SigComment: section = m_sigComment = new SigCommentData; break;
    case SectionKind::Storage: section = m_storage = new StorageData; break;
    case SectionKind::Condition: section = m_condition = new ConditionData; break;
    case SectionKind::Trans: section = m_trans = new TransData; break;
    case SectionKind::Joints: section = m_joints = new JointsData; break;
    case SectionKind::Reals: section = m_reals = new RealsData; break;
    case SectionKind::Strings: section = m_strings = new StringsData; break;
    case SectionKind::Integers: section = m_integers = new IntegersData; break;
    case SectionKind::Robot: m_robotData.push_back(new RobotData); section = m_robotData.back(); break;
    case SectionKind::Aux: m_auxData.push_back(new AuxData); section = m_auxData.back(); break;
    case SectionKind::Sys: m_sysData.push_back(new SysData); section = m_sysData.back(); break;
    case SectionKind::Logic: m_logicData.push_back(new LogicData); section = m_logicData.back(); break;
    case SectionKind::InterPanel:
        m_interPanelData.push_back(new InterPanelData);
        section = m_interPanelData.back();
        break;
    case SectionKind::AW: m_awData.push_back(new AWData); section = m_awData.back(); break;
    case SectionKind::CBS: m_cbsData.push_back(new CBSData); section = m_cbsData.back(); break;
    case SectionKind::Log: m_logs.push_back(new LogData); section = m_logs.back(); break;
    case SectionKind::Program: m_programs.push_back(new ProgramData); section = m_programs.back(); break;
    case SectionKind::OpeInfo:
        m_opeInfoData.push_back(new OpeInfoData);
        section = m_opeInfoData.back();
        break;
    default: section = new SectionData; break;
    }
    m_sections.push_back(section);
    return section;
}

SectionData* BackupDocument::FindSection(const std::string& prefix) const
{
    for (SectionData* section : m_sections)
        if (!section->m_lines.empty() && section->m_lines[0].compare(0, prefix.size(), prefix) == 0)
            return section;
    return nullptr;
}

SectionData* BackupDocument::FindSectionExact(const std::string& keywordLine) const
{
    if (keywordLine.empty())
        return nullptr;
    for (SectionData* section : m_sections)
        if (!section->m_lines.empty() && section->m_lines[0] == keywordLine)
            return section;
    return nullptr;
}

SectionData* BackupDocument::FindSectionByTitle(const wxString& title, int encoding) const
{
    TextConverter converter(encoding);
    const std::wstring wideTitle = title.ToStdWstring();
    const std::wstring titlePiece = FirstProgramPiece(title).ToStdWstring();
    std::wstring text;
    for (SectionData* section : m_sections)
    {
        if (section->m_lines.empty())
            continue;
        // Keyword lines are nearly always ASCII, which every encoding decodes as itself:
        // widen those directly instead of converting.
        const std::string& line = section->m_lines[0];
        const size_t nul = line.find('\0');
        const size_t length = nul == std::string::npos ? line.size() : nul;
        bool ascii = true;
        for (size_t i = 0; i < length && ascii; ++i)
            ascii = static_cast<unsigned char>(line[i]) < 0x80;
        if (ascii)
            text.assign(line.begin(), line.begin() + length);
        else
            text = converter.BytesToText(line).ToStdWstring();
        if (text.find(L".PROGRAM") != std::wstring::npos)
        {
            if (FirstProgramPiece(wxString(text)).ToStdWstring() == titlePiece)
                return section;
        }
        else if (text == wideTitle)
            return section;
    }
    return nullptr;
}

int BackupDocument::IndexOf(const SectionData* section) const
{
    auto it = std::find(m_sections.begin(), m_sections.end(), section);
    return it == m_sections.end() ? -1 : static_cast<int>(it - m_sections.begin());
}

void BackupDocument::ForgetSection(SectionData* section)
{
    EraseFirst(m_robotData, section);
    EraseFirst(m_opeInfoData, section);
    EraseFirst(m_sysData, section);
    EraseFirst(m_auxData, section);
    EraseFirst(m_logicData, section);
    EraseFirst(m_interPanelData, section);
    EraseFirst(m_awData, section);
    EraseFirst(m_cbsData, section);
    EraseFirst(m_programs, section);
    EraseFirst(m_logs, section);
    ClearSlot(m_header, section);
    ClearSlot(m_sigComment, section);
    ClearSlot(m_storage, section);
    ClearSlot(m_condition, section);
    ClearSlot(m_trans, section);
    ClearSlot(m_joints, section);
    ClearSlot(m_reals, section);
    ClearSlot(m_integers, section);
    ClearSlot(m_strings, section);
}

bool BackupDocument::RemoveSection(SectionData* section)
{
    if (!section)
        return false;
    auto it = std::find(m_sections.begin(), m_sections.end(), section);
    if (it == m_sections.end())
        return false;
    m_sections.erase(it);
    ForgetSection(section);
    delete section;
    return true;
}

bool BackupDocument::Read(std::istream& in)
{
    Clear();
    m_state = SectionKind::Header;
    SectionData* open = nullptr;
    LineReader reader(in);
    std::string line;
    while (reader.Next(line))
    {
        for (const SectionKeyword& keyword : m_keywords)
        {
            if (!keyword.Matches(line))
                continue;
            if (keyword.kind == SectionKind::End)
            {
                if (open)
                {
                    open->AddLine(line);
                    open->Parse();
                    open = nullptr;
                    m_state = SectionKind::Outside;
                }
            }
            else
            {
                if (open)
                    open->Parse();
                m_state = keyword.kind;
                open = CreateSection(keyword.kind);
            }
            break;
        }
        if (m_state == SectionKind::Header && !open && !line.empty())
            open = CreateSection(SectionKind::Header);
        if (m_state == SectionKind::Outside && BeginsWith(line, ".END", 4))
            continue;
        if (m_state == SectionKind::Outside && BeginsWith(line, ".", 1))
        {
            m_state = SectionKind::Other;
            open = CreateSection(SectionKind::Other);
        }
        if (open)
            open->AddLine(line);
    }
    if (open)
        open->Parse();
    return true;
}

bool BackupDocument::Write(std::ostream& out)
{
    for (SectionData* section : m_sections)
        section->Write(out);
    out.flush();
    return !out.fail();
}
