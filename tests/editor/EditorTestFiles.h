#pragma once

// Files the editor tests share: a temporary directory with "initial.ini", and a small
// backup file for the searches.

#include <fstream>
#include <sstream>
#include <string>

#include <wx/filename.h>
#include <wx/string.h>

#include "Preferences.h"

// A temporary directory, removed with the object. With `asDefault`, its "initial.ini"
// (encoding 0) is what every Preferences() reads until the object goes.
class TempIniDir
{
public:
    explicit TempIniDir(bool asDefault = false) : m_asDefault(asDefault)
    {
        m_dir = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + wxS("/roventa-editor-"));
        wxRemoveFile(m_dir);
        wxFileName::Mkdir(m_dir);
        m_ini = WriteIni(0);
        if (m_asDefault)
            Preferences::SetDefaultIniPath(m_ini);
    }
    ~TempIniDir()
    {
        if (m_asDefault)
            Preferences::SetDefaultIniPath(wxString());
        if (getenv("ROVENTA_KEEP_TEST_FILES") == nullptr)
            wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
    }
    TempIniDir(const TempIniDir&) = delete;
    TempIniDir& operator=(const TempIniDir&) = delete;

    const wxString& Dir() const { return m_dir; }
    const wxString& Ini() const { return m_ini; }
    // Writes "initial<encoding>.ini" with the encoding and returns its path.
    wxString WriteIni(int encoding) const
    {
        const wxString path = m_dir + wxString::Format(wxS("/initial%d.ini"), encoding);
        std::ofstream(path.fn_str(), std::ios::binary) << "[ENCODE] " << encoding;
        return path;
    }

private:
    bool m_asDefault;
    wxString m_dir;
    wxString m_ini;
};

// The whole contents of a file ("" when it cannot be read).
inline std::string ReadFile(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sections: 0 header, 1 main, 2 sub1, 3 signal comments. Tab-indented lines, a keyword
// line and ".END" lines that hold the search words, a UTF-8 line and a Windows-1252 line
// with the same text.
inline const std::string& FindSampleFile()
{
    static const std::string text =
        "VQ_1 system sub1\r\n"
        ".PROGRAM main()\r\n"
        "\tCALL sub1\r\n"
        "IF a THEN\r\n"
        "\t\tx = \"SUB1\"\r\n"
        "END\r\n"
        ".END\r\n"
        ".PROGRAM sub1()\r\n"
        "  SIGNAL 1   ; sub1 marker X_END END\r\n"
        "\tcaf\xC3\xA9 = 1\r\n"
        "caf\xE9 = 2\r\n"
        ".END\r\n"
        ".SIG_COMMENT\r\n"
        "X1 \"sub1sub1\"\r\n"
        ".END\r\n";
    return text;
}
