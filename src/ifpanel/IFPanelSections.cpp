#include "IFPanelSections.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <locale>
#include <sstream>

#include <wx/translation.h>

#include "BackupDocument.h"
#include "ParseInt.h"
#include "Preferences.h"
#include "SectionKind.h"
#include "TextCodec.h"

const char* const IFSectionKey::kLanguage[kIFLanguages] = {".INTER_PANEL_P", ".INTER_PANEL_LANG2_P",
                                                           ".INTER_PANEL_LANG3_P"};
const char* const IFSectionKey::kTitle[kIFLanguages] = {".INTER_PANEL_TITLE", ".INTER_PANEL_TITLE_LANG2",
                                                        ".INTER_PANEL_TITLE_LANG3"};
const char* const IFSectionKey::kColour = ".INTER_PANEL_COLOR_P";

namespace
{
const char kEnd[] = ".END";

// What each field of a control line means, after the location and the kind.
enum class Field
{
    Cap1, Cap2, Cap3, Cap4, Text, Back, Sc0, Sc1, Sc2, Sig0, Sig1, Sig2, Lamp, NoOp, Subkind,
    Excl, Digits, Const0, Const1, Minus, TopSig, SigCount, SigCode, Input, DataLimit, Upper,
    Lower, VarName, VarType, WinNumber, WinCells, CmdNumber, CmdText,
};

using F = Field;
struct KindFields
{
    int kind;
    std::vector<Field> fields;
};

const std::vector<KindFields>& FieldTable()
{
    static const std::vector<KindFields> table = {
        {1, {F::Cap1, F::Cap2, F::Cap3, F::Cap4, F::Text, F::Back, F::Sc1, F::Sc0, F::Lamp, F::Excl}},
        {2, {F::Cap1, F::Cap2, F::Cap3, F::Cap4, F::Text, F::Sc1, F::Sc0, F::Sig1, F::NoOp}},
        {3, {F::Cap1, F::Cap2, F::Cap3, F::Cap4, F::Text, F::Sc1, F::Sc0, F::Const0, F::Const0, F::Sig0, F::Lamp,
             F::NoOp}},
        {4, {F::Subkind, F::Cap1, F::Cap2, F::Cap3, F::Cap4, F::Text, F::Sc0, F::Sc1, F::Sig0, F::Sig1, F::NoOp}},
        {5, {F::Subkind, F::Cap1, F::Cap2, F::Cap3, F::Cap4, F::Text, F::Sc0, F::Sc1, F::Sc2, F::Sig0, F::Sig1,
             F::Sig2, F::NoOp}},
        {6, {F::Cap1, F::Cap2, F::Text, F::Back, F::Digits, F::Const1, F::Minus, F::TopSig, F::SigCount, F::SigCode,
             F::Input, F::DataLimit, F::Upper, F::Lower, F::NoOp}},
        {7, {F::Cap1, F::Cap2, F::Text, F::Back, F::Digits, F::Const1, F::Minus, F::TopSig, F::SigCount,
             F::SigCode}},
        {8, {F::VarName, F::Cap1, F::Cap2, F::Text, F::Back, F::Digits, F::VarType, F::NoOp}},
        {9, {F::WinNumber, F::WinCells, F::Back}},
        {10, {F::Cap1, F::Cap2, F::Cap3, F::Cap4, F::Text, F::Sc1, F::Sc0, F::CmdNumber, F::CmdText, F::NoOp}},
        {14, {F::VarName, F::Cap1, F::Cap2, F::Text, F::Back, F::NoOp}},
        {15, {F::Subkind, F::Cap1, F::Cap2, F::Cap3, F::Cap4, F::Text, F::Sc0, F::Sc1, F::Sig0, F::Sig1, F::Lamp,
              F::NoOp}},
        {16, {F::Subkind, F::Cap1, F::Cap2, F::Cap3, F::Cap4, F::Text, F::Sc0, F::Sc1, F::Sig0, F::Sig1, F::Sig2,
              F::Lamp, F::NoOp}},
    };
    return table;
}

const std::vector<Field>* FieldsOf(int kind)
{
    for (const KindFields& k : FieldTable())
        if (k.kind == kind)
            return &k.fields;
    return nullptr;
}

bool IsText(Field f)
{
    return f == F::Cap1 || f == F::Cap2 || f == F::Cap3 || f == F::Cap4 || f == F::VarName || f == F::CmdText;
}

// How a number field reads: a number the writer gives back (blanks around it, a sign and
// leading zeros are form only), none at all, one beyond the setting's type, one followed
// by other characters, which the writer would drop, or a real that six decimals change.
enum class NumberForm
{
    Ok,
    None,
    Range,
    Trailing,
    Changed,
};

bool OnlyBlanks(const char* p)
{
    while (*p && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    return *p == '\0';
}

// Reads an int as ParseInt does.
NumberForm ReadInt(const wxString& text, int& value)
{
    const std::string s = text.utf8_string();
    const char* p = s.c_str();
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(p, &end, 10);
    value = ParseLeadingInt(s);
    if (end == p)
        return NumberForm::None;
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return NumberForm::Range;
    return OnlyBlanks(end) ? NumberForm::Ok : NumberForm::Trailing;
}

// A real as the reader takes it: a stream extraction under the classic rules.
bool ExtractReal(const std::string& text, double& d, std::string& rest)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    d = 0;
    in >> d;
    if (in.fail())
        return false;
    // Everything after the number, line breaks included: a typed text may hold one.
    rest.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::string FormatReal(float v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", static_cast<double>(v));
    return buf;
}

bool SixDecimalsKeep(float value)
{
    double back = 0;
    std::string none;
    ExtractReal(FormatReal(value), back, none);
    return static_cast<float>(back) == value;
}

// Reads a real into a float.
NumberForm ReadReal(const wxString& text, float& value)
{
    value = 0;
    double d = 0;
    std::string rest;
    if (!ExtractReal(text.utf8_string(), d, rest))
        return NumberForm::None;
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX)
        return NumberForm::Range;
    value = static_cast<float>(d);
    if (!OnlyBlanks(rest.c_str()))
        return NumberForm::Trailing;
    return SixDecimalsKeep(value) ? NumberForm::Ok : NumberForm::Changed;
}

// The text between the quotes of a text field; `ok` false when the field is not a quoted
// text that the writer gives back as it stands.
wxString Unquote(const wxString& field, bool& ok)
{
    if (field.length() < 2)
    {
        ok = false;
        return wxString();
    }
    const wxString inner = field.Mid(1, field.length() - 2);
    if (field[0] != '"' || field[field.length() - 1] != '"' || inner.Find('"') != wxNOT_FOUND)
        ok = false;
    return inner;
}

// The first field of a line that the cells cannot hold exactly, in words; empty while all
// fields are held. `index` is 0-based; the words count fields from 1.
class FieldCheck
{
public:
    const wxString& Why() const { return m_why; }
    void Fail(const wxString& why)
    {
        if (m_why.empty())
            m_why = why;
    }
    void Number(std::size_t index, NumberForm form)
    {
        const int n = static_cast<int>(index) + 1;
        switch (form)
        {
        case NumberForm::Ok: break;
        case NumberForm::None: Fail(wxString::Format(_("field %d holds no number"), n)); break;
        case NumberForm::Range: Fail(wxString::Format(_("field %d holds a number its setting cannot keep"), n)); break;
        case NumberForm::Trailing: Fail(wxString::Format(_("field %d has characters after its number"), n)); break;
        case NumberForm::Changed: Fail(wxString::Format(_("field %d is a real that six decimals would change"), n)); break;
        }
    }

private:
    wxString m_why;
};

bool IsCaption(Field f) { return f == F::Cap1 || f == F::Cap2 || f == F::Cap3 || f == F::Cap4; }

// The IFTextSlot of a text field.
int SlotOf(Field f)
{
    switch (f)
    {
    case F::Cap1: return IFTextSlot::Caption0;
    case F::Cap2: return IFTextSlot::Caption0 + 1;
    case F::Cap3: return IFTextSlot::Caption0 + 2;
    case F::Cap4: return IFTextSlot::Caption0 + 3;
    case F::VarName: return IFTextSlot::VariableName;
    default: return IFTextSlot::CommandString;
    }
}

// Applies the fields of a defined kind to `c`: kind first, then values in table order;
// captions to `language` only. `check` names the first field that cannot be held exactly.
// `kept` (one entry per field, or empty) holds the bytes between the quotes of a text that
// the encoding would write in other bytes; `c` keeps them for `language`.
void ApplyFields(IFControl& c, int kind, const std::vector<wxString>& fields, int language, FieldCheck& check,
                 const std::vector<std::string>& kept)
{
    for (int t = 0; t < IFTextSlot::Count; ++t)
        c.SetTextBytes(language, t, std::string());
    const std::vector<Field>& roles = *FieldsOf(kind);
    int subkind = 0;
    for (std::size_t k = 0; k < roles.size(); ++k)
    {
        if (roles[k] != F::Subkind && roles[k] != F::Excl)
            continue;
        int v = 0;
        check.Number(k + 2, ReadInt(fields[k + 2], v));
        if (roles[k] == F::Subkind)
            subkind = v;
        else if (v != -1 && v != 0)
            check.Fail(wxString::Format(_("field %d is neither -1 nor 0"), static_cast<int>(k) + 3));
        else
            subkind = v == -1 ? 1 : 0;
    }
    c.SetKind(kind, subkind, IFControlKind::StateCount(kind));
    wxString caps[kIFCaptionLines];
    for (std::size_t k = 0; k < roles.size(); ++k)
    {
        const wxString& text = fields[k + 2];
        const int fieldNumber = static_cast<int>(k) + 3;
        if (IsText(roles[k]))
        {
            bool quoted = true;
            const wxString inner = Unquote(text, quoted);
            if (k + 2 < kept.size())
                c.SetTextBytes(language, SlotOf(roles[k]), kept[k + 2]);
            if (!quoted)
                check.Fail(wxString::Format(_("field %d is not a text in double quotes"), fieldNumber));
            else if (IsCaption(roles[k]) && inner.length() > static_cast<std::size_t>(kIFCaptionLength))
                check.Fail(wxString::Format(_("field %d is longer than the %d characters a caption keeps"),
                                            fieldNumber, kIFCaptionLength));
            switch (roles[k])
            {
            case F::Cap1: caps[0] = inner; break;
            case F::Cap2: caps[1] = inner; break;
            case F::Cap3: caps[2] = inner; break;
            case F::Cap4: caps[3] = inner; break;
            case F::VarName: c.SetVariableName(inner); break;
            default: c.SetCommandString(inner); break;
            }
            continue;
        }
        if (roles[k] == F::Upper || roles[k] == F::Lower)
        {
            float v = 0;
            check.Number(k + 2, ReadReal(text, v));
            if (roles[k] == F::Upper)
                c.SetUpperLimit(v);
            else
                c.SetLowerLimit(v);
            continue;
        }
        if (roles[k] == F::Subkind || roles[k] == F::Excl)
            continue;  // read above
        int v = 0;
        const NumberForm form = ReadInt(text, v);
        check.Number(k + 2, form);
        switch (roles[k])
        {
        case F::Text: c.SetTextColour(v); break;
        case F::Back: c.SetBackColour(v); break;
        case F::Sc0: c.SetStateColour(0, v); break;
        case F::Sc1: c.SetStateColour(1, v); break;
        case F::Sc2: c.SetStateColour(2, v); break;
        case F::Sig0: c.SetSignal(0, v); break;
        case F::Sig1: c.SetSignal(1, v); break;
        case F::Sig2: c.SetSignal(2, v); break;
        case F::Lamp: c.SetLampSignal(v); break;
        case F::NoOp: c.SetNoOperating(v); break;
        case F::Digits: c.SetDigits(v); break;
        case F::Minus: c.SetMinusOk(v); break;
        case F::TopSig: c.SetTopSignal(v); break;
        case F::SigCount: c.SetSignalCount(v); break;
        case F::SigCode: c.SetSignalCode(v); break;
        case F::Input: c.SetInputType(v); break;
        case F::DataLimit: c.SetDataLimit(v); break;
        case F::VarType: c.SetVariableType(v); break;
        case F::WinCells: c.SetWindowCount(v); break;
        case F::Const0:
        case F::Const1:
        {
            // Written as the constant whatever was read: only the constant itself is held.
            const int constant = roles[k] == F::Const1 ? 1 : 0;
            if (form == NumberForm::Ok && v != constant)
                check.Fail(wxString::Format(_("field %d is not the %d that is always written there"), fieldNumber,
                                            constant));
            break;
        }
        case F::CmdNumber:
            if (form == NumberForm::Ok && (v < 1 || v > 20))
                check.Fail(wxString::Format(_("field %d is not a command number from 1 to 20"), fieldNumber));
            c.SetCommandNumber(v);
            break;
        default: break;  // the window number: with the captions below
        }
    }
    switch (kind)
    {
    case IFControlKind::DigitalSwitch:
    case IFControlKind::DigitalDisplay:
    case IFControlKind::VariableDisplay:
        c.SetCaptions(caps[0], caps[1], c.GetDigitMask(), wxString(), language);
        break;
    case IFControlKind::StringDisplay:
        c.SetCaptions(caps[0], caps[1], wxString(), wxString(), language);
        break;
    case IFControlKind::StringWindow:
    {
        int number = 0;
        ReadInt(fields[2], number);  // checked with the other fields
        // The head shows the number as the line has it in this language.
        const std::vector<wxString> shown = {wxS("  String  "), wxS("  Window  "), wxS("    #") + fields[2], wxS(" ")};
        wxString keep[kIFLanguages][kIFCaptionLines];
        for (int l = 0; l < kIFLanguages; ++l)
            for (int i = 0; i < kIFCaptionLines; ++i)
                keep[l][i] = c.GetCaptionOf(l, i);
        c.SetWindowNumber(number);
        for (int l = 0; l < kIFLanguages; ++l)
            if (l != language)
                c.SetCaptions(keep[l][0], keep[l][1], keep[l][2], keep[l][3], l);
        c.SetCaptions(shown[0], shown[1], shown[2], shown[3], language);
        break;
    }
    default:
        c.SetCaptions(caps[0], caps[1], caps[2], caps[3], language);
        break;
    }
}

// The location code that starts a line (as the reader takes it), or -1 when it names no cell.
int CellOf(const wxString& line)
{
    int loc = -1;
    const NumberForm form = ReadInt(line.BeforeFirst(','), loc);
    return (form == NumberForm::Ok || form == NumberForm::Trailing) && IFLocation::IsCell(loc) ? loc : -1;
}

// Which line of which language set a cell during one Read.
struct CellOwner
{
    int language = -1;
    int kind = 0;
    int head = -1;         // location of the line that set the cell
    std::size_t line = 0;  // index of that line in its section
};

}

IFPanelSections::IFPanelSections(const Preferences& prefs) : m_prefs(prefs) {}

void IFPanelSections::Bind(BackupDocument* document)
{
    m_document = document;
    m_languages.fill(nullptr);
    m_titles.fill(nullptr);
    m_colour = nullptr;
    m_lastRead = IFReadResult{};
    m_read = false;
    if (!document)
        return;
    for (InterPanelData* section : document->m_interPanelData)
    {
        if (!section || section->m_lines.empty())
            continue;
        const std::string& key = section->m_lines[0];
        for (int i = 0; i < kIFLanguages; ++i)
        {
            if (key == IFSectionKey::kLanguage[i])
                m_languages[i] = section;
            if (key == IFSectionKey::kTitle[i])
                m_titles[i] = section;
        }
        if (key == IFSectionKey::kColour)
            m_colour = section;
    }
}

SectionData* IFPanelSections::GetLanguageSection(int language) const
{
    return language >= 0 && language < kIFLanguages ? m_languages[language] : nullptr;
}

SectionData* IFPanelSections::GetTitleSection(int language) const
{
    return language >= 0 && language < kIFLanguages ? m_titles[language] : nullptr;
}

void IFPanelSections::SetTitleSection(int language, SectionData* section)
{
    if (language >= 0 && language < kIFLanguages)
        m_titles[language] = section;
}

int IFPanelSections::LanguageCount() const
{
    int n = 0;
    for (SectionData* s : m_languages)
        n += s ? 1 : 0;
    return n;
}

bool IFPanelSections::IsWritable(int language) const
{
    return language >= 0 && language < kIFLanguages && m_lastRead.present[language] &&
           m_lastRead.complete[language];
}

wxString IFPanelSections::ReadOnlyMessage(int language) const
{
    const SectionData* section = GetLanguageSection(language);
    if (!section || !m_read || IsWritable(language))
        return wxString();
    const std::vector<std::string>& lines = section->m_lines;
    const IFLineProblem& problem = m_lastRead.problem[static_cast<std::size_t>(language)];
    wxString where = problem.reason;
    if (problem.line >= 1 && problem.line < lines.size())
        where = wxString::Format(_("Line %d: %s.\n\"%s\""), static_cast<int>(problem.line), problem.reason,
                                 Excerpt(lines[problem.line]));
    return wxString::Format(_("The section of Language %d (\"%s\") could not be read completely, so the designer "
                              "will not change it.\n\n%s\n\nThe section can be edited as text."),
                            language + 1, m_prefs.BytesToText(lines[0]), where);
}

wxString IFPanelSections::PaletteReadOnlyMessage() const
{
    if (!m_colour || !m_read || !m_lastRead.paletteRead || m_lastRead.paletteComplete)
        return wxString();
    const std::vector<std::string>& lines = m_colour->m_lines;
    return wxString::Format(_("The palette section (\"%s\") is not in the form the designer writes, so the "
                              "designer will not change its colours.\n\nLine 1: \"%s\"\nThe designer writes one "
                              "line of 16 numbers from 0 to 255, each followed by a comma, and \".END\".\n\nThe "
                              "section can be edited as text."),
                            m_prefs.BytesToText(lines[0]), Excerpt(lines[1]));
}

wxString IFPanelSections::Excerpt(const std::string& bytes) const
{
    // Enough of the line to find it in the text.
    const std::size_t shownLength = 60;
    std::size_t cut = std::min(bytes.size(), 4 * shownLength);
    while (cut < bytes.size() && cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80)
        --cut;  // not inside a UTF-8 character, or the piece would decode another way
    wxString text = m_prefs.BytesToText(bytes.substr(0, cut));
    if (text.length() > shownLength || cut < bytes.size())
        text = text.Left(shownLength) + wxS("...");
    return text;
}

bool IFPanelSections::KeepTextBytes(const std::string& bytes, const wxString& text,
                                    std::vector<std::string>& kept) const
{
    kept.clear();
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at = bytes.find(','); at != std::string::npos; at = bytes.find(',', start))
    {
        pieces.push_back(bytes.substr(start, at - start));
        start = at + 1;
    }
    if (start < bytes.size())
        pieces.push_back(bytes.substr(start));
    std::vector<wxString> fields;
    if (SplitFields(fields, text, ',') != static_cast<int>(pieces.size()))
        return false;
    kept.resize(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i)
    {
        const std::string& piece = pieces[i];
        // The field must read alone as it reads in the line, so that its bytes stand for it.
        if (m_prefs.BytesToText(piece) != fields[i])
            return false;
        if (EncodeLine(fields[i], false) == piece)
            continue;
        if (piece.size() < 2 || piece.front() != '"' || piece.back() != '"')
            return false;
        kept[i] = piece.substr(1, piece.size() - 2);
    }
    return true;
}

IFReadResult IFPanelSections::Read(const IFCellArray& cells, IFPaletteModel& palette)
{
    IFReadResult result;
    std::array<CellOwner, IFLocation::kCells> owners{};
    struct Record
    {
        int language;
        int location;
        std::size_t line;
        std::string canonical;
    };
    std::vector<Record> records;
    // A line refused because its cells already hold other controls, and those of its cells
    // that no earlier line of its own section held then.
    struct Clash
    {
        int language;
        std::vector<int> cells;
    };
    std::vector<Clash> clashes;
    auto anotherControl = [](int language, int cell) {
        return wxString::Format(_("Language %d has another control at cell %d"), language + 1, cell);
    };
    // The first problem found in a language is the one its message names.
    auto note = [&result](int lang, std::size_t line, const wxString& why) {
        IFLineProblem& p = result.problem[static_cast<std::size_t>(lang)];
        if (p.reason.empty())
            p = IFLineProblem{line, why};
    };

    for (int lang = 0; lang < kIFLanguages; ++lang)
    {
        SectionData* section = m_languages[lang];
        if (!section)
            continue;
        result.present[lang] = true;
        bool complete = true;
        // A line not read: the language is not complete, and the cell it names holds
        // something the designer cannot show in this language.
        auto refuse = [&](std::size_t line, const wxString& why, int cell) {
            complete = false;
            if (!why.empty())
                note(lang, line, why);
            if (cell >= 0)
                result.unread[static_cast<std::size_t>(lang)].set(static_cast<std::size_t>(cell));
        };
        const std::vector<std::string>& lines = section->m_lines;
        // The last line is taken to be ".END": a section that ends otherwise would lose it.
        if (lines.size() < 2 || lines.back() != kEnd)
            refuse(lines.size() - 1, _("the section does not end with \".END\" here"),
                   lines.size() < 2 ? -1 : CellOf(m_prefs.BytesToText(lines.back())));
        const std::size_t bodyEnd = lines.size() >= 2 ? lines.size() - 1 : 1;
        std::vector<wxString> fields;
        bool stopped = false;  // an empty line ends the reading of the section
        for (std::size_t n = 1; n < bodyEnd; ++n)
        {
            const std::string& bytes = lines[n];
            if (stopped)
            {
                refuse(n, wxString(), CellOf(m_prefs.BytesToText(bytes)));
                continue;
            }
            if (bytes.empty())
            {
                refuse(n, _("the line is empty; the lines after it are not read"), -1);
                stopped = true;
                continue;
            }
            // Under the default encoding the line's texts go back the way it was read; a plain
            // ASCII line reads alike both ways and takes the code page, or UTF-8 for text
            // that the code page cannot hold.
            const LineForm form = m_prefs.GetEncoding() == 0 ? LineFormOf(bytes) : LineForm::Plain;
            const bool utf8 = form == LineForm::Utf8;
            const wxString text = m_prefs.BytesToText(bytes);
            // A text whose characters the encoding writes in other bytes than read (CP932's
            // FA 4A for "Ⅰ" comes back as 87 54) is held by keeping its bytes, and so is the
            // whole line of an undefined control (checked once its kind is known).
            std::vector<std::string> kept;
            const bool reencoded = EncodeLine(text, utf8) == bytes;
            const bool held = reencoded || (!utf8 && KeepTextBytes(bytes, text, kept));
            const wxString encodingFails = _("the text encoding cannot give the line's bytes back");
            if (bytes.find('\0') != std::string::npos)
            {
                refuse(n, encodingFails, CellOf(text));
                continue;
            }
            if (SplitFields(fields, text, ',') < 2)
            {
                refuse(n, _("the line has no kind field"), CellOf(text));
                continue;
            }
            int loc = 0;
            int kind = 0;
            const NumberForm locForm = ReadInt(fields[0], loc);
            const NumberForm kindForm = ReadInt(fields[1], kind);
            if (locForm == NumberForm::None || locForm == NumberForm::Range || !IFLocation::IsCell(loc))
            {
                refuse(n, _("the location is not a cell number from 0 to 223"), -1);
                continue;
            }
            if (kindForm == NumberForm::None || kindForm == NumberForm::Range)
            {
                refuse(n, _("the kind is not a number"), loc);
                continue;
            }
            if (loc >= IFLocation::kFourPageCells || kind >= 13)
                result.needsEightPages = true;

            const bool defined = IFControlKind::IsDefined(kind);
            if (defined && !held)
            {
                refuse(n, encodingFails, loc);
                continue;
            }
            IFControl probe;
            int span = 1;
            if (defined)
            {
                // The writer composes the whole line: characters after these numbers would go.
                FieldCheck check;
                check.Number(0, locForm);
                check.Number(1, kindForm);
                if (static_cast<int>(fields.size()) != IFControlKind::FieldCount(kind))
                {
                    // a short line, or a comma inside a text shifted the fields
                    refuse(n, wxString::Format(_("the line has %d fields; a control of kind %d has %d"),
                                               static_cast<int>(fields.size()), kind, IFControlKind::FieldCount(kind)),
                           loc);
                    continue;
                }
                ApplyFields(probe, kind, fields, lang, check, kept);
                if (check.Why().empty() && kind == IFControlKind::StringWindow)
                {
                    span = probe.GetWindowCount();
                    // Compared so that no count, however large, overflows.
                    if (span < 1)
                        check.Fail(_("the string window covers no cell"));
                    else if (span > IFLocation::kCells - loc)
                        check.Fail(_("the string window runs past the last cell"));
                    else if (span > IFLocation::kColumns - IFLocation::ColumnOf(loc))
                        check.Fail(_("the string window runs past the end of its row"));
                }
                if (!check.Why().empty())
                {
                    refuse(n, check.Why(), loc);
                    continue;
                }
            }
            const int cellKind = defined ? kind : IFControlKind::UndefinedControl;
            wxString clash;
            for (int c = loc; c < loc + span; ++c)
            {
                const CellOwner& o = owners[static_cast<std::size_t>(c)];
                if (o.language == lang)
                {
                    if (clash.empty())
                        clash = wxString::Format(_("cell %d already holds a control of this section"), c);
                }
                else if (o.language >= 0 && (o.kind != cellKind || o.head != loc))
                {
                    // Neither language can be given back from the one cell.
                    clash = anotherControl(o.language, c);
                    result.complete[static_cast<std::size_t>(o.language)] = false;
                    note(o.language, o.line, anotherControl(lang, c));
                }
            }
            if (!clash.empty())
            {
                Clash k{lang, {}};
                for (int c = loc; c < loc + span; ++c)
                    if (owners[static_cast<std::size_t>(c)].language != lang)
                        k.cells.push_back(c);
                clashes.push_back(std::move(k));
                refuse(n, clash, loc);
                continue;
            }
            for (int c = loc; c < loc + span; ++c)
                owners[static_cast<std::size_t>(c)] = CellOwner{lang, cellKind, loc, n};

            IFControl& cell = *cells[static_cast<std::size_t>(loc)];
            if (defined)
            {
                FieldCheck ignored;
                ApplyFields(cell, kind, fields, lang, ignored, kept);
                cell.SetLineForm(lang, form);
                if (kind == IFControlKind::StringWindow)
                {
                    for (int c = loc; c < loc + span; ++c)
                    {
                        IFControl& part = *cells[static_cast<std::size_t>(c)];
                        part.SetKind(IFControlKind::StringWindow, 0, 1);
                        if (c != loc)
                            part.SetWindowCount(0);
                        part.SetTextColour(10);
                        part.SetBackColour(probe.GetBackColour());
                        part.SetStateColour(0, 10);
                    }
                }
                probe.SetLineForm(lang, form);
                records.push_back({lang, loc, n, ComposeLine(probe, lang, loc)});
            }
            else
            {
                cell.SetKind(IFControlKind::UndefinedControl, 0, 0);
                cell.SetTextColour(6);
                cell.SetBackColour(4);
                cell.SetRawLine(text, lang);
                cell.SetTextBytes(lang, IFTextSlot::RawLine, reencoded ? std::string() : bytes);
                cell.SetLineForm(lang, form);
                result.undefinedMet = true;
                records.push_back({lang, loc, n, bytes});
            }
        }
        result.complete[static_cast<std::size_t>(lang)] = complete;
    }
    // An earlier language is written with every control the cells hold. One that would put
    // a control under a line refused for a clash reads before that line again and meets it:
    // such a language would not read completely once written, so it is not complete now.
    // This also takes in every earlier language that shared a contested cell, not only the
    // last one. A cell an earlier line of the refused line's own section held is left out:
    // that line reads after the earlier language and holds the cell again.
    for (const Clash& k : clashes)
    {
        for (int lang = 0; lang < k.language; ++lang)
        {
            if (!result.present[lang] || !result.complete[static_cast<std::size_t>(lang)])
                continue;
            for (int c : k.cells)
            {
                const IFControl& cell = *cells[static_cast<std::size_t>(c)];
                if (cell.GetKind() == IFControlKind::Empty ||
                    (cell.GetKind() == IFControlKind::UndefinedControl && cell.GetRawLine(lang).empty()))
                    continue;
                result.complete[static_cast<std::size_t>(lang)] = false;
                note(lang, 0, anotherControl(k.language, c));
                break;
            }
        }
    }
    // A language the cells cannot give back exactly (another language overwrote a value of
    // one of its controls) is not complete either.
    for (const Record& r : records)
    {
        if (result.complete[static_cast<std::size_t>(r.language)] &&
            ComposeLine(*cells[static_cast<std::size_t>(r.location)], r.language, r.location) != r.canonical)
        {
            result.complete[static_cast<std::size_t>(r.language)] = false;
            note(r.language, r.line, _("a later language gives this control other values"));
        }
    }

    if (m_colour && m_colour->m_lines.size() > 2)
    {
        const std::vector<std::string>& lines = m_colour->m_lines;
        std::vector<wxString> fields;
        const int count = SplitFields(fields, m_prefs.BytesToText(lines[1]), ',');
        for (int k = 0; k < count && k < IFPaletteModel::kSlots; ++k)
            palette.SetSlot(k, ParseInt(fields[static_cast<std::size_t>(k)]));
        result.paletteRead = true;
        result.paletteComplete = lines.size() == 3 && lines[2] == kEnd && lines[1] == palette.ComposeLine();
    }
    m_lastRead = result;
    m_read = true;
    return result;
}

bool IFPanelSections::Write(const IFCellArray& cells, const IFPaletteModel& palette, int pageCount)
{
    if (!m_document)
        return false;
    bool changed = false;
    const int cellsInForce = std::min(std::max(pageCount, 0), IFLocation::kPages) * IFLocation::kPerPage;
    for (int lang = 0; lang < kIFLanguages; ++lang)
    {
        SectionData* section = m_languages[lang];
        if (!section || !IsWritable(lang))
            continue;
        std::vector<std::string> lines;
        lines.emplace_back(IFSectionKey::kLanguage[lang]);
        for (int loc = 0; loc < cellsInForce; ++loc)
        {
            IFControl& cell = *cells[static_cast<std::size_t>(loc)];
            std::string line = ComposeLine(cell, lang, loc);
            if (line.empty())
                continue;
            // The control's line is now what was written: the next edit keeps its form, as
            // it would after reading the file again.
            if (m_prefs.GetEncoding() == 0)
                cell.SetLineForm(lang, LineFormOf(line));
            lines.push_back(std::move(line));
        }
        lines.emplace_back(kEnd);
        if (lines != section->m_lines)
        {
            section->m_lines = std::move(lines);
            changed = true;
        }
    }

    const std::vector<std::string> paletteLines = {IFSectionKey::kColour, palette.ComposeLine(), kEnd};
    if (!m_colour)
    {
        m_colour = m_document->CreateSection(SectionKind::InterPanel);
        m_colour->m_lines = paletteLines;
        m_lastRead.paletteComplete = true;
        changed = true;
    }
    else if (m_read && PaletteReadOnlyMessage().empty() && m_colour->m_lines != paletteLines)
    {
        m_colour->m_lines = paletteLines;
        m_lastRead.paletteComplete = true;
        changed = true;
    }
    return changed;
}

const std::string& IFPanelSections::FieldBytes(const IFControl& c, int language, int slot, const wxString& text,
                                               const Preferences& prefs)
{
    const std::string& own = c.GetTextBytes(language, slot);
    if (!own.empty() || (slot != IFTextSlot::VariableName && slot != IFTextSlot::CommandString))
        return own;
    bool lossless = true;
    prefs.TypedTextToBytes(text, &lossless);
    for (int other = 0; other < kIFLanguages && !lossless; ++other)
        if (!c.GetTextBytes(other, slot).empty())
            return c.GetTextBytes(other, slot);
    return own;
}

std::string IFPanelSections::EncodeText(const wxString& text, bool utf8, bool* lossless,
                                        const std::string& kept) const
{
    wxString safe = text;
    for (wxString::iterator it = safe.begin(); it != safe.end(); ++it)
    {
        const wxUniChar ch = *it;
        if (ch == ',' || ch == '"' || ch == '\n' || ch == wxUniChar(0))
            *it = '_';
    }
    return EncodeLine(safe, utf8, lossless, kept);
}

std::string IFPanelSections::EncodeLine(const wxString& line, bool utf8, bool* lossless,
                                        const std::string& kept) const
{
    if (utf8)
        return line.utf8_string();
    bool held = true;
    // The characters kept unchanged keep the bytes they were read from. Without kept bytes a
    // text goes in the encoding's own bytes: a text read from a byte the encoding cannot
    // decode has its bytes kept (KeepTextBytes), so a typed character never passes for one.
    std::string bytes = kept.empty() ? m_prefs.TypedTextToBytes(line, &held) : m_prefs.EditedTextToBytes(kept, line, &held);
    if (lossless && !held)
        *lossless = false;
    return bytes;
}

std::string IFPanelSections::ComposeLine(const IFControl& c, int language, int location) const
{
    const int kind = c.GetKind();
    const bool utf8 = c.GetLineForm(language) == LineForm::Utf8;
    if (kind == IFControlKind::UndefinedControl)
    {
        wxString raw = c.GetRawLine(language);
        if (raw.empty())
            return std::string();
        // A moved control carries its line to its new cell.
        const int comma = raw.Find(',');
        const wxString head = comma == wxNOT_FOUND ? raw : raw.Left(static_cast<std::size_t>(comma));
        if (ParseInt(head) != location)
            raw = wxString::Format(wxS("%d"), location) + (comma == wxNOT_FOUND ? wxString() : raw.Mid(comma));
        return EncodeLine(raw, utf8, nullptr, c.GetTextBytes(language, IFTextSlot::RawLine));
    }
    const std::vector<Field>* roles = FieldsOf(kind);
    if (!roles || (kind == IFControlKind::StringWindow && c.GetWindowCount() <= 0))
        return std::string();
    bool lossless = true;
    std::string line = ComposeFields(c, language, location, utf8, &lossless);
    // Under the default encoding a plain line that the code page would not give back (a
    // character it lacks, or bytes that would read as UTF-8) goes as UTF-8, which holds every
    // text. A code-page line is refused such characters when they are typed
    // (CheckPropertyInput); should one get here all the same, UTF-8 keeps it rather than "_".
    if (!utf8 && m_prefs.GetEncoding() == 0 && (!lossless || (!IsAscii(line) && IsValidUtf8(line))))
        line = ComposeFields(c, language, location, true, &lossless);
    return line;
}

std::string IFPanelSections::ComposeFields(const IFControl& c, int language, int location, bool utf8,
                                           bool* lossless) const
{
    const int kind = c.GetKind();
    std::string line = std::to_string(location) + "," + std::to_string(kind);
    auto text = [&](const wxString& t, int slot) {
        line += ",\"" + EncodeText(t, utf8, lossless, FieldBytes(c, language, slot, t, m_prefs)) + "\"";
    };
    auto num = [&](long long v) { line += "," + std::to_string(v); };
    for (Field f : *FieldsOf(kind))
    {
        switch (f)
        {
        case F::Cap1: text(c.GetCaptionOf(language, 0), SlotOf(f)); break;
        case F::Cap2: text(c.GetCaptionOf(language, 1), SlotOf(f)); break;
        case F::Cap3: text(c.GetCaptionOf(language, 2), SlotOf(f)); break;
        case F::Cap4: text(c.GetCaptionOf(language, 3), SlotOf(f)); break;
        case F::VarName: text(c.GetVariableName(), SlotOf(f)); break;
        case F::CmdText: text(c.GetCommandString(), SlotOf(f)); break;
        case F::Text: num(c.GetTextColour()); break;
        case F::Back: num(c.GetBackColour()); break;
        case F::Sc0: num(c.GetStateColour(0)); break;
        case F::Sc1: num(c.GetStateColour(1)); break;
        case F::Sc2: num(c.GetStateColour(2)); break;
        case F::Sig0: num(c.GetSignal(0)); break;
        case F::Sig1: num(c.GetSignal(1)); break;
        case F::Sig2: num(c.GetSignal(2)); break;
        case F::Lamp: num(c.GetLampSignal()); break;
        case F::NoOp: num(c.GetNoOperating()); break;
        case F::Subkind: num(c.GetSubkind()); break;
        case F::Excl: num(c.GetSubkind() == 1 ? -1 : 0); break;
        case F::Digits: num(c.GetDigits()); break;
        case F::Const0: num(0); break;
        case F::Const1: num(1); break;
        case F::Minus: num(c.GetMinusOk()); break;
        case F::TopSig: num(c.GetTopSignal()); break;
        case F::SigCount: num(c.GetSignalCount()); break;
        case F::SigCode: num(c.GetSignalCode()); break;
        case F::Input: num(c.GetInputType()); break;
        case F::DataLimit: num(c.GetDataLimit()); break;
        case F::Upper: line += "," + FormatReal(c.GetUpperLimit()); break;
        case F::Lower: line += "," + FormatReal(c.GetLowerLimit()); break;
        case F::VarType: num(c.GetVariableType()); break;
        case F::WinNumber: num(c.GetWindowNumber()); break;
        case F::WinCells: num(c.GetWindowCount()); break;
        case F::CmdNumber: num(c.GetCommandNumber()); break;
        }
    }
    return line;
}

IFPanelSections::PageTitle IFPanelSections::GetPageTitle(int language, int page) const
{
    PageTitle title;
    SectionData* section = GetTitleSection(language);
    if (!section || page < 0)
        return title;
    // Line page + 1, and never the closing line of a short section.
    const std::size_t n = static_cast<std::size_t>(page) + 1;
    if (n >= section->m_lines.size() || section->m_lines[n] == kEnd)
        return title;
    std::vector<wxString> fields;
    if (SplitFields(fields, m_prefs.BytesToText(section->m_lines[n]), ',') < 2)
        return title;
    if (fields[0] != wxS("\"\""))
        title.shown = fields[0];
    std::vector<wxString> pieces;
    if (SplitFields(pieces, fields[0], '"') >= 2)
        title.forEdit = pieces[1];
    return title;
}

int IFPanelSections::SplitFields(std::vector<wxString>& fields, const wxString& line, wxUniChar delimiter)
{
    fields.clear();
    std::size_t start = 0;
    while (true)
    {
        const std::size_t at = line.find(delimiter, start);
        if (at == wxString::npos)
            break;
        fields.push_back(line.substr(start, at - start));
        start = at + 1;
    }
    if (start < line.length())
        fields.push_back(line.substr(start));
    return static_cast<int>(fields.size());
}

int IFPanelSections::ParseInt(const wxString& text) { return ParseLeadingInt(text.utf8_string()); }

float IFPanelSections::ParseFloat(const wxString& text)
{
    std::istringstream in(text.utf8_string());
    in.imbue(std::locale::classic());
    double d = 0;
    in >> d;
    if (in.fail() || !std::isfinite(d))
        return 0.0f;
    if (d > FLT_MAX)
        return FLT_MAX;
    if (d < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(d);
}

bool IFPanelSections::ReadWholeInt(const wxString& text, int& value)
{
    return ReadInt(text, value) == NumberForm::Ok;
}

bool IFPanelSections::ReadWholeReal(const wxString& text, float& value)
{
    return ReadReal(text, value) == NumberForm::Ok;
}

wxString IFPanelSections::IncompleteMessage(int language)
{
    return _("Cannot read Interface Panel contents correctly.\nEither the file is corrupted or encoding is wrong.") +
           wxString::Format(wxS("\n\n(Language %d)"), language + 1);
}

wxString IFPanelSections::UndefinedMessage()
{
    return _("Undefined control type exists!\nThese controls will appear as question mark here but\nkeep their "
             "original format in the output of this program.");
}
