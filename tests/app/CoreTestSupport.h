#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <wx/filename.h>

#include "../document/DocumentTestSupport.h"
#include "BackupDocument.h"
#include "Preferences.h"

namespace coretest
{
using doctest_support::Outline;
using doctest_support::ReadDoc;
using doctest_support::WriteDoc;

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
