#include "BackupDocument.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <istream>
#include <memory>
#include <ostream>
#include <string_view>
#include <unordered_set>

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

// The stream's lines: its bytes come in large blocks into one buffer and are split there
// with memchr, so that a line within a block is handed out as a view without a copy. LF
// ends a line and one CR right before it is not part of it; every other byte, NUL too,
// belongs to the line. The input ending with a line end gives one more, empty line (as the format says); the last
// line of an input without a final line end keeps a CR it ends with.
class LineReader
{
public:
    explicit LineReader(std::istream& in) : m_in(in), m_buffer(new char[kBlock]) {}

    // The next line, valid until the next call; false at the end of the stream.
    bool Next(std::string_view& line)
    {
        if (m_done)
            return false;
        m_carry.clear();
        for (;;)
        {
            if (m_pos == m_len && !Fill())
            {
                m_done = true;  // the last line, ended by the end of the stream
                line = m_carry;
                return true;
            }
            const char* start = m_buffer.get() + m_pos;
            const size_t left = m_len - m_pos;
            const char* lf = static_cast<const char*>(std::memchr(start, '\n', left));
            if (!lf)
            {
                m_carry.append(start, left);  // the line goes on in the next block
                m_pos = m_len;
                continue;
            }
            const size_t length = static_cast<size_t>(lf - start);
            m_pos += length + 1;
            if (m_carry.empty())
                line = std::string_view(start, length);
            else
                line = m_carry.append(start, length);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            return true;
        }
    }

    // How many lines a section opened by the line just read holds at least: itself, the
    // lines up to the next line that begins with "." (no keyword line among them) and that
    // line, as far as this block shows. Never more than the section gets (but for one),
    // and every byte is looked at for one section only.
    size_t LinesAhead() const
    {
        const char* p = m_buffer.get() + m_pos;
        const char* const end = m_buffer.get() + m_len;
        size_t lines = 2;  // the keyword line and the line that closes it
        if (IsEndLine(p, end))
            return lines;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        // Eight bytes at a time: a byte of `found` is 0x80 exactly where the word holds LF.
        const std::uint64_t lfs = 0x0A0A0A0A0A0A0A0AULL;
        const std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
        for (; end - p >= 8; p += 8)
        {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            const std::uint64_t x = word ^ lfs;
            std::uint64_t found = ~(((x & low7) + low7) | x | low7);
            for (; found != 0; found &= found - 1)
            {
                ++lines;
                if (IsEndLine(p + __builtin_ctzll(found) / 8 + 1, end))
                    return lines;
            }
        }
#endif
        for (; p < end; ++p)
        {
            if (*p != '\n')
                continue;
            ++lines;
            if (IsEndLine(p + 1, end))
                return lines;
        }
        return lines;
    }

private:
    static constexpr size_t kBlock = 1 << 20;

    // A line that may close the section: the only kind that may begin with ".".
    static bool IsEndLine(const char* line, const char* end)
    {
        return line < end && *line == '.';
    }

    bool Fill()
    {
        if (!m_in.good())
            return false;
        m_in.read(m_buffer.get(), kBlock);
        m_len = static_cast<size_t>(m_in.gcount());
        m_pos = 0;
        return m_len > 0;
    }

    std::istream& m_in;
    std::unique_ptr<char[]> m_buffer;
    std::string m_carry;  // a line that crosses blocks
    size_t m_len = 0;
    size_t m_pos = 0;
    bool m_done = false;
};

// Gathers the written bytes into one buffer and hands them to the stream in large blocks.
constexpr size_t kWriteBlock = 1 << 20;

bool BeginsWithDot(std::string_view line)
{
    return !line.empty() && line[0] == '.';
}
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
    m_saved.clear();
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
        if (IsAscii(line))
            text.assign(line.begin(), line.end());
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
    for (SavedSection& saved : m_saved)
        if (saved.section == section)
            saved.section = nullptr;
    delete section;
    return true;
}

void BackupDocument::MarkSaved()
{
    m_saved.clear();
    m_saved.reserve(m_sections.size());
    for (const SectionData* section : m_sections)
        m_saved.push_back({section, {section->m_kind, section->KeywordLine()}});
}

SectionListChanges BackupDocument::ChangesSinceSaved() const
{
    SectionListChanges changes;
    std::unordered_set<const SectionData*> kept;
    for (const SavedSection& saved : m_saved)
    {
        if (!saved.section)
        {
            changes.deleted.push_back(saved.line);
            continue;
        }
        kept.insert(saved.section);
        if (saved.section->KeywordLine() != saved.line.keywordLine)
            changes.renamed.push_back({saved.line, saved.section->KeywordLine()});
    }
    for (const SectionData* section : m_sections)
        if (kept.count(section) == 0)
            changes.added.push_back({section->m_kind, section->KeywordLine()});
    return changes;
}

bool BackupDocument::Read(std::istream& in)
{
    Clear();
    m_state = SectionKind::Header;
    SectionData* open = nullptr;
    // Every keyword begins with ".": other lines need not try the table.
    const bool dotted = std::all_of(m_keywords.begin(), m_keywords.end(),
                                    [](const SectionKeyword& k) { return BeginsWithDot(k.prefix); });
    LineReader reader(in);
    std::string_view line;
    while (reader.Next(line))
    {
        for (const SectionKeyword& keyword : m_keywords)
        {
            if (dotted && !BeginsWithDot(line))
                break;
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
                if (open)
                    open->m_lines.reserve(reader.LinesAhead());
            }
            break;
        }
        if (m_state == SectionKind::Header && !open && !line.empty())
            open = CreateSection(SectionKind::Header);
        if (m_state == SectionKind::Outside && line.substr(0, 4) == ".END")
            continue;
        if (m_state == SectionKind::Outside && BeginsWithDot(line))
        {
            m_state = SectionKind::Other;
            open = CreateSection(SectionKind::Other);
            open->m_lines.reserve(reader.LinesAhead());
        }
        if (open)
            open->AddLine(line);
    }
    if (open)
        open->Parse();
    MarkSaved();
    return true;
}

bool BackupDocument::Write(std::ostream& out)
{
    std::string block;
    block.reserve(kWriteBlock);
    for (SectionData* section : m_sections)
    {
        section->WriteTo(block);
        if (block.size() >= kWriteBlock)
        {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
            block.clear();
        }
    }
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
    out.flush();
    return !out.fail();
}
