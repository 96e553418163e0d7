#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include <wx/string.h>

#include "Sections.h"

// How the list of sections differs from the one last read or saved, by keyword line, in
// document order: what a reload of the file would discard beside the pages' edits.
struct SectionListChanges
{
    struct Line
    {
        int kind;                 // the header's "keyword line" is its first line
        std::string keywordLine;  // as read or saved; for `added`, as it is now
    };
    struct Renamed
    {
        Line before;
        std::string now;
    };
    std::vector<Line> deleted;
    std::vector<Renamed> renamed;
    std::vector<Line> added;

    bool Empty() const { return deleted.empty() && renamed.empty() && added.empty(); }
};

// The open backup file: every section in file order (owned), the same sections again in
// typed lists and single slots by kind (not owned), and the keyword table.
class BackupDocument
{
public:
    BackupDocument();
    ~BackupDocument();
    BackupDocument(const BackupDocument&) = delete;
    BackupDocument& operator=(const BackupDocument&) = delete;

    // Destroys every section, empties the lists and slots, rebuilds the keyword table.
    void Clear();

    // Creates a section of the kind's class and files it in m_sections and in its typed
    // list or slot. Kind 1 creates nothing and returns null; unknown kinds give a plain
    // section of kind 20. The document owns the result.
    SectionData* CreateSection(int kind);

    // The first section with a line whose line 0 begins with `prefix`; null when none.
    // An empty prefix finds the first section that has a line.
    SectionData* FindSection(const std::string& prefix) const;
    // The first section whose line 0 is exactly `keywordLine`; an empty key finds nothing.
    SectionData* FindSectionExact(const std::string& keywordLine) const;
    // The first section whose decoded line 0 matches `title` (programs by the text before
    // "("); `encoding` as Preferences::GetEncoding returns it.
    SectionData* FindSectionByTitle(const wxString& title, int encoding) const;
    // Removes and destroys `section`; false for null or a section not in this document.
    bool RemoveSection(SectionData* section);

    // Replaces the contents with the sections read from `in`. CR LF and LF both end a line.
    // Never fails: it takes whatever the stream gives. Returns true.
    bool Read(std::istream& in);
    // Writes every section in order, each line ended with CR LF. False when the stream failed.
    bool Write(std::ostream& out);

    // Remembers the current sections as those the file holds: Read does this; the caller
    // that wrote the document into its file does it after the write succeeded.
    void MarkSaved();
    // The sections removed, given another keyword line, or added since Read or MarkSaved.
    // A section's contents are not compared: an edit within it is not listed.
    SectionListChanges ChangesSinceSaved() const;

    // Index of `section` in m_sections, or -1.
    int IndexOf(const SectionData* section) const;

    // A number that changes whenever the contents are replaced (Clear, Read) and that no
    // other document of the process ever had. Whoever keeps a section across a wait on the
    // user keeps this too: a section address alone may be reused by the next contents.
    std::uint64_t Generation() const { return m_generation; }

    int m_state;
    std::vector<SectionKeyword> m_keywords;
    std::vector<SectionData*> m_sections;
    HeaderData* m_header;
    std::vector<RobotData*> m_robotData;
    std::vector<OpeInfoData*> m_opeInfoData;
    std::vector<SysData*> m_sysData;
    std::vector<AuxData*> m_auxData;
    std::vector<LogicData*> m_logicData;
    std::vector<InterPanelData*> m_interPanelData;
    SigCommentData* m_sigComment;
    std::vector<AWData*> m_awData;
    StorageData* m_storage;
    ConditionData* m_condition;
    std::vector<CBSData*> m_cbsData;
    std::vector<ProgramData*> m_programs;
    std::vector<LogData*> m_logs;
    TransData* m_trans;
    JointsData* m_joints;
    RealsData* m_reals;
    IntegersData* m_integers;
    StringsData* m_strings;

private:
    void ForgetSection(SectionData* section);

    std::uint64_t m_generation = 0;

    // The sections as last read or saved. A removed section's entry loses its address, which
    // a section made later may get again.
    struct SavedSection
    {
        const SectionData* section;
        SectionListChanges::Line line;
    };
    std::vector<SavedSection> m_saved;
};
