/*
 * Turns sections into drag data (raw bytes, or code-page text), decides what a drop means, and
 * merges dropped sections into a document. DecideDrop prefers the program's own bytes, then text,
 * then files. Text that is a list of file URIs is resolved through FileUrisInText and
 * FileUriToPath; any other text becomes section bytes. MergeSections reads the bytes into a
 * scratch document and finds each section's target through FindMergeTarget. It consults the
 * caller's openPage and ask callbacks before replacing a target, and watches the document's
 * generation across each question, because the pointer to the target dies with the old contents.
 */
#include "DropMerge.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

#include <wx/filename.h>
#include <wx/translation.h>

#include "BackupDocument.h"
#include "Preferences.h"
#include "ProgramHeader.h"
#include "TextCodec.h"

const char* const SectionDataFormat = "application/x-roventa-sections";

namespace
{
// Yields -1 for anything that is not a hex digit, which makes FileUriToPath reject the escape.
int HexValue(wxUniChar c)
{
    const wxUint32 v = c.GetValue();
    if (v >= '0' && v <= '9')
        return static_cast<int>(v - '0');
    if (v >= 'a' && v <= 'f')
        return static_cast<int>(v - 'a' + 10);
    if (v >= 'A' && v <= 'F')
        return static_cast<int>(v - 'A' + 10);
    return -1;
}

// The slot of a kind the document holds at most once, or null for a kind it lists.
SectionData* SingleSectionOfKind(const BackupDocument& document, int kind)
{
    switch (kind)
    {
    case SectionKind::Header: return document.m_header;
    case SectionKind::SigComment: return document.m_sigComment;
    case SectionKind::Storage: return document.m_storage;
    case SectionKind::Condition: return document.m_condition;
    case SectionKind::Trans: return document.m_trans;
    case SectionKind::Joints: return document.m_joints;
    case SectionKind::Reals: return document.m_reals;
    case SectionKind::Strings: return document.m_strings;
    case SectionKind::Integers: return document.m_integers;
    default: return nullptr;
    }
}
}

std::string SectionBytes(const std::vector<const SectionData*>& sections)
{
    // The sections are copied into fresh slots of a scratch document, so that Write lays them out
    // exactly as a saved file. A section whose kind gets no slot (CreateSection returns null) is
    // left out.
    BackupDocument scratch;
    for (const SectionData* section : sections)
    {
        if (!section)
            continue;
        if (SectionData* copy = scratch.CreateSection(section->m_kind))
            *copy = *section;
    }
    std::ostringstream out;
    scratch.Write(out);
    return out.str();
}

wxString SectionBytesToText(const std::string& bytes)
{
    return SystemCodePage::Decode(bytes);
}

std::string DroppedTextToBytes(const wxString& text)
{
    return SystemCodePage::Encode(text);
}

wxString FileUriToPath(const wxString& uri)
{
    if (!uri.Lower().StartsWith(wxS("file:")))
        return wxString();
    wxString rest = uri.Mid(5);
    if (rest.StartsWith(wxS("//")))
    {
        rest = rest.Mid(2);
        const size_t slash = rest.find('/');
        if (slash == wxString::npos)
            return wxString();
        const wxString host = rest.Left(slash);
        if (!host.empty() && host.Lower() != wxS("localhost"))
            return wxString();
        rest = rest.Mid(slash);
    }
    if (!rest.StartsWith(wxS("/")))
        return wxString();
    // The query and fragment are cut off before decoding, so an escaped "%23" still ends up as "#"
    // inside the path.
    const size_t end = rest.find_first_of(wxS("?#"));
    if (end != wxString::npos)
        rest.Truncate(end);

    std::string bytes;
    for (size_t i = 0; i < rest.length(); ++i)
    {
        const wxUniChar c = rest[i];
        if (c == '%')
        {
            // An escape needs two hex digits after "%": a trailing "%4", or "%zz", rejects the
            // whole URI.
            const int high = i + 2 < rest.length() ? HexValue(rest[i + 1]) : -1;
            const int low = high >= 0 ? HexValue(rest[i + 2]) : -1;
            if (low < 0)
                return wxString();
            bytes += static_cast<char>(high * 16 + low);
            i += 2;
        }
        else
        {
            // Characters that are not escaped are added as their UTF-8 bytes, so escaped and
            // literal non-ASCII characters are validated together as one byte string.
            bytes += wxString(c).utf8_string();
        }
    }
    if (!IsValidUtf8(bytes))
        return wxString();
    for (unsigned char b : bytes)
        if (b < 0x20 || b == 0x7F)
            return wxString();
    return wxString::FromUTF8(bytes);
}

std::vector<wxString> FileUrisInText(const wxString& text)
{
    std::vector<wxString> paths;
    size_t start = 0;
    while (start <= text.length())
    {
        size_t end = text.find('\n', start);
        if (end == wxString::npos)
            end = text.length();
        wxString line = text.Mid(start, end - start);
        start = end + 1;
        if (line.EndsWith(wxS("\r")))
            line.RemoveLast();
        if (line.empty() || line.StartsWith(wxS("#")))
            continue;
        const wxString path = FileUriToPath(line);
        // A single line that is not a URI empties the whole result, so DecideDrop reads the text
        // as sections instead.
        if (path.empty())
            return {};
        paths.push_back(path);
    }
    return paths;
}

bool IsOpenableFile(const wxString& path, const Preferences& prefs)
{
    const wxString ext = wxFileName(path).GetExt();
    return !ext.empty() && prefs.IsKnownExtension(ext);
}

DropAction DecideDrop(const DropOffer& offer, const Preferences& prefs)
{
    DropAction action;
    // The program's own format wins even when text or files are offered as well; empty own bytes
    // fall through to the others.
    if (offer.hasSections && !offer.sectionBytes.empty())
    {
        action.kind = DropAction::MergeSections;
        action.bytes = offer.sectionBytes;
        return action;
    }
    std::vector<wxString> files = offer.files;
    if (offer.hasText && !offer.text.empty())
    {
        std::vector<wxString> uris = FileUrisInText(offer.text);
        if (uris.empty())
        {
            action.kind = DropAction::MergeSections;
            // Any other text goes to the merge as bytes. Whether it held sections only shows in
            // MergeResult::read.
            action.bytes = DroppedTextToBytes(offer.text);
            return action;
        }
        files = std::move(uris);
    }
    // Only the first path is checked: when it is not openable, later openable paths are ignored.
    if (!files.empty() && IsOpenableFile(files.front(), prefs))
    {
        action.kind = DropAction::OpenFile;
        action.path = files.front();
    }
    return action;
}

SectionData* FindMergeTarget(const BackupDocument& document, const SectionData& dropped)
{
    // A keyword match needs a non-empty keyword line; otherwise two sections whose lines are both
    // empty would match each other.
    const std::string& line = dropped.KeywordLine();
    for (SectionData* section : document.m_sections)
        if (section->m_kind == dropped.m_kind && !line.empty() && section->KeywordLine() == line)
            return section;
    if (dropped.m_kind == SectionKind::Program)
    {
        const std::string name = ProgramName(line);
        for (SectionData* program : document.m_programs)
            if (!program->m_lines.empty() && ProgramName(program->m_lines[0]) == name)
                return program;
    }
    // For a kind held once, this gives the document's slot. That is null when the slot is empty,
    // so the section is added.
    return SingleSectionOfKind(document, dropped.m_kind);
}

wxString OverwriteQuestion(const SectionData& target, const Preferences& prefs)
{
    // The header is named by a fixed title; any other target is named by its keyword line, decoded
    // through `prefs`.
    const wxString name =
        target.m_kind == SectionKind::Header ? _("Version Info") : prefs.BytesToText(target.KeywordLine());
    return _("Overwrite existing section  ") + name + _("?\n\nYes = Overwrite\nNo = Discard new data\n");
}

MergeResult MergeSections(BackupDocument& document, const std::string& bytes, const Preferences& prefs,
                          const std::function<bool(const wxString& question)>& ask,
                          const std::function<wxString(const SectionData&)>& openPage)
{
    MergeResult result;
    BackupDocument dropped;
    std::istringstream in(bytes);
    dropped.Read(in);
    // `read` is true even when every section is then left out, so the caller rebuilds the tree all
    // the same.
    result.read = !dropped.m_sections.empty();
    for (const SectionData* section : dropped.m_sections)
    {
        if (section->m_lines.size() < 3)
            continue;
        if (SectionData* target = FindMergeTarget(document, *section))
        {
            const wxString page = openPage ? openPage(*target) : wxString();
            if (!page.empty())
            {
                result.messages.push_back(_("Please close ") + page + _(" before overwriting it."));
                continue;
            }
            // The generation is taken before asking, since `target` points into the document;
            // after a change it must not be touched.
            const std::uint64_t generation = document.Generation();
            const bool overwrite = ask && ask(OverwriteQuestion(*target, prefs));
            if (document.Generation() != generation)
            {
                result.stopped = true;  // `target` went with the old contents
                break;
            }
            if (overwrite)
            {
                *target = *section;
                ++result.replaced;
            }
            continue;
        }
        SectionData* added = document.CreateSection(section->m_kind);
        // When CreateSection gives no slot, the section is skipped and not counted.
        if (!added)
            continue;
        *added = *section;
        ++result.added;
        if (section->m_kind == SectionKind::Header)
        {
            // The reader takes header lines only before the first keyword line.
            auto& sections = document.m_sections;
            // Rotating by one moves the appended header from the end to the front: [A, B, H]
            // becomes [H, A, B].
            std::rotate(sections.begin(), sections.end() - 1, sections.end());
        }
    }
    return result;
}
