#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/string.h>

class BackupDocument;
class Preferences;
class SectionData;

// The drag-and-drop data of sections and files, and the merge of dropped sections into a
// document. Sections travel as backup-file bytes (each line ended with CR LF, the keyword
// line first and ".END" last): raw in the program's own format, and as text through the
// system code page for other programs.

// The format name of the program's own drag data: the raw section bytes.
extern const char* const SectionDataFormat;

// The bytes of `sections` as the document writer writes them (a signal-comment section
// from its comments). Null entries are skipped.
std::string SectionBytes(const std::vector<const SectionData*>& sections);

// Section bytes as text for other programs, and text from them as bytes: both through
// the system code page. Characters it cannot hold become "_".
wxString SectionBytesToText(const std::string& bytes);
std::string DroppedTextToBytes(const wxString& text);

// The local path named by a "file:" URI ("file:///path", "file://localhost/path",
// "file:/path"), percent-escapes decoded as UTF-8. Empty for another host, a relative or
// malformed URI, an escape that decodes to NUL or a control character, or bytes that are
// not UTF-8.
wxString FileUriToPath(const wxString& uri);

// The paths of a text whose every non-empty line (a CR before the LF ignored, "#" comment
// lines skipped) is a local "file:" URI; empty when any line is something else or there
// is none.
std::vector<wxString> FileUrisInText(const wxString& text);

// What a drop offers, as the drop target received it.
struct DropOffer
{
    bool hasSections = false;  // the program's own format
    std::string sectionBytes;
    bool hasText = false;
    wxString text;
    std::vector<wxString> files;
};

// What to do with a drop: merge section bytes, or open a file.
struct DropAction
{
    enum Kind
    {
        None,
        MergeSections,
        OpenFile
    };
    Kind kind = None;
    std::string bytes;  // MergeSections
    wxString path;      // OpenFile
};

// Our own format first, then text (read as sections, unless it is a list of file URIs),
// then files. Only the first file counts, and only when `prefs` knows its extension
// (ignoring case); otherwise nothing is done.
DropAction DecideDrop(const DropOffer& offer, const Preferences& prefs);

// True when `prefs` knows the extension of `path` (ignoring case).
bool IsOpenableFile(const wxString& path, const Preferences& prefs);

// The section of `document` that a dropped section replaces, or null when it is added:
// a section of the same kind with the same keyword line; for programs, the program of
// the same name (the text before "("); for kinds the document holds only once (header,
// signal comments, storage, condition, trans, joints, reals, strings, integers), the one
// it holds.
SectionData* FindMergeTarget(const BackupDocument& document, const SectionData& dropped);

struct MergeResult
{
    bool read = false;   // the bytes held at least one section: rebuild the tree
    int added = 0;
    int replaced = 0;
    bool stopped = false;  // the document was replaced while a question waited
    std::vector<wxString> messages;  // sections left out because a page shows their target
    bool Modified() const { return added > 0 || replaced > 0; }
};

// Reads `bytes` as a backup file and merges its sections, in order, into `document`.
// Sections with fewer than three lines are left out. A section that has a merge target
// replaces it (keeping its place) only when `ask` answers true to the question naming the
// target; any other section is appended (a header goes first, where the reader expects
// it). A target that an open page shows (`openPage` returns that page's caption, or an
// empty text) is not asked about: the section is left out with the message
// "Please close <caption> before overwriting it.", since the page would go on showing, and
// later write back, the lines it replaced. `prefs` decodes the target's keyword line for
// the question. When the document's contents were replaced while `ask` waited (its
// generation changed), the merge stops there and touches nothing more.
MergeResult MergeSections(BackupDocument& document, const std::string& bytes, const Preferences& prefs,
                          const std::function<bool(const wxString& question)>& ask,
                          const std::function<wxString(const SectionData&)>& openPage = nullptr);

// The overwrite question for `target`.
wxString OverwriteQuestion(const SectionData& target, const Preferences& prefs);
