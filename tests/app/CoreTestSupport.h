#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <wx/filename.h>

#include "BackupDocument.h"
#include "Preferences.h"

namespace coretest
{
inline std::unique_ptr<BackupDocument> ReadDoc(const std::string& text)
{
    auto doc = std::make_unique<BackupDocument>();
    std::istringstream in(text);
    doc->Read(in);
    return doc;
}

inline std::string WriteDoc(BackupDocument& doc)
{
    std::ostringstream out;
    doc.Write(out);
    return out.str();
}

// One line per section: kind, then its lines joined by "|".
inline std::string Outline(const BackupDocument& doc)
{
    std::string s;
    for (const SectionData* section : doc.m_sections)
    {
        s += std::to_string(section->m_kind) + ":";
        for (size_t i = 0; i < section->m_lines.size(); ++i)
            s += (i ? "|" : "") + section->m_lines[i];
        s += "\n";
    }
    return s;
}

// Preferences read from a private "initial.ini" holding `encoding`.
class TempPrefs
{
public:
    explicit TempPrefs(int encoding = 0)
    {
        m_dir = wxFileName::CreateTempFileName(wxS("roventa-app"));
        wxRemoveFile(m_dir);
        wxFileName::Mkdir(m_dir);
        const wxString ini = m_dir + wxS("/initial.ini");
        std::ofstream(ini.utf8_string(), std::ios::binary) << "[ENCODE] " << encoding;
        m_prefs = std::make_unique<Preferences>(ini);
    }
    ~TempPrefs() { wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE); }
    const Preferences& operator*() const { return *m_prefs; }

private:
    wxString m_dir;
    std::unique_ptr<Preferences> m_prefs;
};
}
