#include "SectionCommands.h"

#include <algorithm>

#include <wx/translation.h>

#include "BackupDocument.h"
#include "CommandIds.h"
#include "Preferences.h"
#include "ProgramHeader.h"
#include "TextCodec.h"

namespace
{
SectionData* AppendSection(BackupDocument& document, int kind, std::vector<std::string> lines)
{
    SectionData* section = document.CreateSection(kind);
    section->m_lines = std::move(lines);
    return section;
}

// Compared as display text: two lines whose bytes differ may show the same name.
bool HasProgramNamed(const BackupDocument& document, const Preferences& prefs, const wxString& name,
                     const SectionData* self)
{
    return std::any_of(document.m_programs.begin(), document.m_programs.end(), [&](const SectionData* p) {
        return p != self && !p->m_lines.empty() && ProgramNameText(prefs.BytesToText(p->m_lines[0])) == name;
    });
}

// Bytes of `line` that read back as it under `prefs`. Under an encoding of its own only
// the encoding's bytes, as an edit of `was` (see MakeProgramLine): the controller reads the
// file in that encoding, and the system code page's bytes would read back here only as
// bytes that encoding cannot decode. Under the default encoding the system code page's, as
// the edit page writes a line, else UTF-8 (which it reads as UTF-8). Empty when none reads
// back.
std::string BytesReadingBack(const wxString& line, const Preferences& prefs, const std::string& was)
{
    const auto readsBack = [&](const std::string& bytes, bool lossless) {
        return lossless && prefs.BytesToText(bytes) == line;
    };
    bool lossless = true;
    std::string bytes;
    if (prefs.GetEncoding() != 0)
    {
        bytes = prefs.EditedTextToBytes(was, line, &lossless);
        return readsBack(bytes, lossless) ? bytes : std::string();
    }
    bytes = SystemCodePage::Encode(line, &lossless);
    if (readsBack(bytes, lossless))
        return bytes;
    return line.utf8_string();
}

SectionCommandResult Refused(const wxString& message)
{
    SectionCommandResult result;
    result.messages.push_back(message);
    return result;
}
}

namespace
{
// The keyword line of a renamed program. Under an encoding of its own the line's bytes
// already keep those of the characters the user left as they were (CP932 reads FA 4A and
// 87 54 both as "Ⅰ"; another program's CALL names it by its bytes). Under the default
// encoding a line read as UTF-8 stays UTF-8; any other goes as new lines do.
std::string RenamedLineBytes(const Preferences& prefs, const std::string& was, const ProgramLine& line)
{
    if (prefs.GetEncoding() == 0 && LineFormOf(was) == LineForm::Utf8)
        return line.text.utf8_string();
    return line.bytes;
}
}  // namespace

ProgramLine MakeProgramLine(const BackupDocument& document, const Preferences& prefs, const wxString& typed,
                            const SectionData* self, const std::string& was)
{
    ProgramLine line;
    const ProgramNameProblem problem = CheckProgramName(typed);
    // The system code page bounds the names of the default encoding only: under an
    // encoding of its own (CP932 holds kana and Roman numerals), what reads back decides.
    if (problem == ProgramNameProblem::ControlCharacter ||
        (problem == ProgramNameProblem::NotEncodable && prefs.GetEncoding() == 0))
    {
        line.message = ProgramNameMessage(problem);
        return line;
    }
    wxString header = typed;
    MakeProgramHeader(header);
    std::string bytes = BytesReadingBack(header, prefs, was);
    if (bytes.empty())
    {
        line.message = ProgramNameMessage(ProgramNameProblem::NotEncodable);
        return line;
    }
    if (HasProgramNamed(document, prefs, ProgramNameText(header), self))
    {
        line.message = _("A program with that name already exists!");
        return line;
    }
    line.bytes = std::move(bytes);
    line.text = header;
    return line;
}

SectionCommandResult NewProgram(BackupDocument& document, const Preferences& prefs, const wxString& typed)
{
    const ProgramLine line = MakeProgramLine(document, prefs, typed);
    if (line.bytes.empty())
        return Refused(line.message);
    SectionCommandResult result;
    result.section = AppendSection(document, SectionKind::Program, {line.bytes, ".END"});
    result.changed = true;
    return result;
}

SectionCommandResult RenameProgram(BackupDocument& document, const Preferences& prefs, SectionData& program,
                                   const wxString& typed)
{
    const ProgramLine line =
        MakeProgramLine(document, prefs, typed, &program, program.m_lines.empty() ? std::string() : program.m_lines[0]);
    if (line.bytes.empty())
        return Refused(line.message);
    SectionCommandResult result;
    result.section = &program;
    // The line the user sees unchanged keeps its own bytes.
    if (!program.m_lines.empty() && prefs.BytesToText(program.m_lines[0]) == line.text)
        return result;
    if (program.m_lines.empty())
        program.m_lines.push_back(line.bytes);
    else
        program.m_lines[0] = RenamedLineBytes(prefs, program.m_lines[0], line);
    result.changed = true;
    result.modified = true;
    return result;
}

SectionCommandResult CopyProgram(BackupDocument& document, const Preferences& prefs, const SectionData& program,
                                 const wxString& typed)
{
    // The name typed starts as the program's own: what is left of it keeps its bytes.
    const ProgramLine line =
        MakeProgramLine(document, prefs, typed, nullptr, program.m_lines.empty() ? std::string() : program.m_lines[0]);
    if (line.bytes.empty())
        return Refused(line.message);
    SectionCommandResult result;
    SectionData* copy = document.CreateSection(SectionKind::Program);
    *copy = program;
    if (copy->m_lines.empty())
        copy->m_lines.push_back(line.bytes);
    else
        copy->m_lines[0] = line.bytes;
    result.section = copy;
    result.changed = true;
    result.modified = true;
    return result;
}

SectionCommandResult DeleteSections(BackupDocument& document, const std::vector<SectionData*>& sections,
                                    const std::function<wxString(const SectionData&)>& openPage)
{
    SectionCommandResult result;
    for (SectionData* section : sections)
    {
        // Also skips a section named twice: the first time removed it.
        if (!section || document.IndexOf(section) < 0)
            continue;
        const wxString caption = openPage ? openPage(*section) : wxString();
        if (!caption.empty())
        {
            result.messages.push_back(_("Please close ") + caption + _(" before rename it."));
            continue;
        }
        document.RemoveSection(section);
    }
    result.changed = true;
    result.modified = true;
    return result;
}

SectionCommandResult CreateDataSection(BackupDocument& document, int commandId)
{
    struct Entry
    {
        int id;
        int kind;
        const char* keyword;
        bool exists;
    };
    const Entry entries[] = {
        {ID_CREATE_ROBOTDATA, SectionKind::Robot, ".ROBOTDATA1", !document.m_robotData.empty()},
        {ID_CREATE_AUXDATA, SectionKind::Aux, ".AUXDATA", !document.m_auxData.empty()},
        {ID_CREATE_SYSDATA, SectionKind::Sys, ".SYSDATA", !document.m_sysData.empty()},
        {ID_CREATE_TRANS, SectionKind::Trans, ".TRANS", document.m_trans != nullptr},
        {ID_CREATE_JOINTS, SectionKind::Joints, ".JOINTS", document.m_joints != nullptr},
        {ID_CREATE_REALS, SectionKind::Reals, ".REALS", document.m_reals != nullptr},
        {ID_CREATE_STRINGS, SectionKind::Strings, ".STRINGS", document.m_strings != nullptr},
        {ID_CREATE_INTEGERS, SectionKind::Integers, ".INTEGERS", document.m_integers != nullptr},
    };
    SectionCommandResult result;
    for (const Entry& entry : entries)
    {
        // A second section of a single-slot kind would hide the first one.
        if (entry.id != commandId || entry.exists)
            continue;
        result.section = AppendSection(document, entry.kind, {entry.keyword, ".END"});
        result.changed = true;
    }
    return result;
}

SectionCommandResult CreateInterfacePanel(BackupDocument& document)
{
    SectionCommandResult result;
    if (document.FindSectionExact(".INTER_PANEL_P"))
        result.messages.push_back(_("Default Interface Panel already exist."));
    else
        AppendSection(document, SectionKind::InterPanel, {".INTER_PANEL_P", ".END"});

    if (document.FindSectionExact(".INTER_PANEL_TITLE"))
        result.messages.push_back(_("Default Interface Panel Title already exist"));
    else
    {
        std::vector<std::string> lines{".INTER_PANEL_TITLE"};
        lines.insert(lines.end(), 8, "\"\",0");
        lines.push_back(".END");
        AppendSection(document, SectionKind::InterPanel, std::move(lines));
    }

    if (!document.FindSectionExact(".INTER_PANEL_COLOR_P"))
        AppendSection(document, SectionKind::InterPanel,
                      {".INTER_PANEL_COLOR_P", "182,3,224,244,28,159,252,255,251,255,0,31,2,241,52,219,", ".END"});
    result.changed = true;
    return result;
}
