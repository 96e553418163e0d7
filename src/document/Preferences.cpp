/*
 * Keeps an encoding number read from a settings file, together with a TextConverter built for that
 * number; every text conversion here forwards to that converter. Construction reads the file first
 * (which may ask the user to create it) and only then builds the converter, because the
 * converter's encoding comes from that read. SetEncoding writes the file before it touches the
 * number or the converter, so a failed write leaves both as they were. The file's location comes
 * from DefaultIniPath: a set override first, then beside the executable, then the user's
 * configuration folder.
 */
#include "Preferences.h"

#include <fstream>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include "ParseInt.h"
#include "SafeFile.h"
#include "TextCodec.h"
#include "UserPrompt.h"

namespace
{
const char kIniName[] = "initial.ini";
// "initial.ini" is one short line; a larger file is read from its last 64 KiB only.
const std::streamoff kMaxIniBytes = 64 * 1024;

// Splits at single spaces and drops empty pieces, so a run of spaces acts as one separator; tabs
// are not separators. Example: "[ENCODE]  27" gives {"[ENCODE]", "27"}.
std::vector<std::string> SplitAtBlanks(const std::string& line)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < line.size())
    {
        const size_t blank = line.find(' ', start);
        const size_t end = blank == std::string::npos ? line.size() : blank;
        if (end > start)
            pieces.push_back(line.substr(start, end - start));
        // When `end` is line.size(), start passes the end and the loop stops.
        start = end + 1;
    }
    return pieces;
}

}

int ParseEncodingLine(const std::string& contents)
{
    // Only the last line is read, so a file ending in a line end has an empty last line and reads
    // 0; a trailing CR stays in the last piece, which strtol stops at.
    const size_t lf = contents.rfind('\n');
    const std::string last = lf == std::string::npos ? contents : contents.substr(lf + 1);
    const std::vector<std::string> pieces = SplitAtBlanks(last);
    int encoding = 0;
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        if (pieces[i] != "[ENCODE]")
            continue;
        // The piece after each "[ENCODE]" is the value and is skipped over, so the last marker
        // wins. Example: "[ENCODE] [ENCODE] 5" reads the second marker as the value, which gives
        // 0, and "5" is never read.
        ++i;
        encoding = ParseLeadingInt(i < pieces.size() ? pieces[i] : std::string());
    }
    return encoding;
}

Preferences::Preferences() : Preferences(DefaultIniPath()) {}

// ReadFile must run before the converter is built, because it sets m_encoding.
Preferences::Preferences(const wxString& iniPath) : m_path(iniPath), m_encoding(0)
{
    ReadFile();
    m_converter.reset(new TextConverter(m_encoding));
    for (const char* ext : {"vq", "au", "el", "if", "lc", "pg", "rv", "st", "sy", "csv"})
        m_extensions.push_back(wxString::FromAscii(ext));
}

Preferences::~Preferences() = default;

namespace
{
wxString& IniPathOverride()
{
    // One path is shared by the whole process; empty means no override.
    static wxString path;
    return path;
}
}

void Preferences::SetDefaultIniPath(const wxString& path)
{
    IniPathOverride() = path;
}

wxString Preferences::DefaultIniPath()
{
    if (!IniPathOverride().empty())
        return IniPathOverride();
    const wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
    const wxFileName beside(exe.GetPath(), wxString::FromAscii(kIniName));
    // The executable's folder is used when the file is already there or could be created there.
    if (beside.FileExists() || wxFileName::IsDirWritable(exe.GetPath()))
        return beside.GetFullPath();
    wxString configHome;
    // An unset or empty variable falls back to ~/.config.
    if (!wxGetEnv(wxS("XDG_CONFIG_HOME"), &configHome) || configHome.empty())
        configHome = wxFileName(wxGetHomeDir(), wxS(".config")).GetFullPath();
    wxFileName inConfig(configHome, wxString::FromAscii(kIniName));
    inConfig.AppendDir(wxS("Velmora"));
    return inConfig.GetFullPath();
}

int Preferences::ReadFile()
{
    std::ifstream in(static_cast<const char*>(wxFileName(m_path).GetFullPath().fn_str()), std::ios::binary);
    if (!in)
    {
        AskCreateFile();
        m_encoding = 0;
        return 0;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // Only the last line matters. Example: a 100000-byte file starts reading at 34464, which
    // leaves 65536 bytes.
    const std::streamoff start = size > kMaxIniBytes ? size - kMaxIniBytes : 0;
    in.seekg(start, std::ios::beg);
    std::string contents(static_cast<size_t>(size - start), '\0');
    in.read(&contents[0], static_cast<std::streamsize>(contents.size()));
    // gcount trims the buffer to what was actually read.
    contents.resize(static_cast<size_t>(in.gcount()));
    m_encoding = ParseEncodingLine(contents);
    return m_encoding;
}

bool Preferences::WriteIni(int number)
{
    const wxFileName file(m_path);
    // Creates the whole missing folder chain; if that fails, the write below fails and reports it.
    if (!file.DirExists())
        wxFileName::Mkdir(file.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // A null buffer means the name could not be converted to a narrow file name, and the write is
    // not tried.
    const wxCharBuffer name = file.GetFullPath().fn_str();
    // The file may be writable in a folder that is not (the program's own folder).
    return name.data() && WriteFileSafelyOrInPlace(name.data(), "[ENCODE] " + std::to_string(number));
}

bool Preferences::SetEncoding(int number)
{
    if (!WriteIni(number))
    {
        UserPrompt::Show(_("Unable to create preference file!"), _("Message"), wxOK);
        return false;
    }
    m_encoding = number;
    // Replacing the converter ends the validity of references that GetConverter handed out.
    m_converter.reset(new TextConverter(m_encoding));
    return true;
}

bool Preferences::IsKnownExtension(const wxString& ext) const
{
    for (const wxString& known : m_extensions)
        if (known.CmpNoCase(ext) == 0)
            return true;
    return false;
}

bool Preferences::AskCreateFile()
{
    const int answer = UserPrompt::Show(_("Unable to open preference file! Do you want to create it? "),
                                        _("Confirm"), wxYES_NO | wxCANCEL);
    // "No" and "Cancel" both return false without writing anything.
    if (answer != wxYES)
        return false;
    if (!WriteIni(0))
    {
        UserPrompt::Show(_("Unable to create preference file!"), _("Message"), wxOK);
        return false;
    }
    return true;
}

wxString Preferences::BytesToText(const std::string& bytes) const
{
    // The constructor always sets m_converter, so these forwards never see it empty.
    return m_converter->BytesToText(bytes);
}

std::string Preferences::TextToBytes(const wxString& text, bool* lossless) const
{
    return m_converter->TextToBytes(text, lossless);
}

std::string Preferences::TypedTextToBytes(const wxString& text, bool* lossless) const
{
    return m_converter->TypedTextToBytes(text, lossless);
}

std::size_t Preferences::FirstUnwritableInEdit(const std::string& bytes, const wxString& text) const
{
    return m_converter->FirstUnwritableInEdit(bytes, text);
}

std::string Preferences::EditedTextToBytes(const std::string& bytes, const wxString& text, bool* lossless) const
{
    return m_converter->EditedTextToBytes(bytes, text, lossless);
}
