/*
 * Implements the plain settings of one panel control: a fixed table gives each defined kind code
 * its state count and control-line field count, and the class methods read and guard arrays
 * indexed by language, caption line, text slot and state. Setters drop out-of-range indices
 * without a word and getters answer 0, Plain or an empty text, so callers need no checks of their
 * own. The shown language survives Reset and CopySettings, and SetKind keeps the state below the
 * state count, which in turn bounds every per-state setter and getter.
 */
#include "IFControl.h"

#include <wx/translation.h>

namespace
{
// One row per defined kind: its code, how many states it has and how many fields its control line
// holds.
struct KindRow
{
    int kind;
    int states;
    int fields;
};

// Codes with no row here (0, 11-13, 99 and any other) count as undefined and get 0 states and 0
// fields from the lookups below.
const KindRow kKinds[] = {
    {IFControlKind::PilotLight, 2, 12},     {IFControlKind::PushButton, 2, 11},
    {IFControlKind::LampPushButton, 2, 14}, {IFControlKind::Switch2Pos, 2, 13},
    {IFControlKind::Switch3Pos, 3, 15},     {IFControlKind::DigitalSwitch, 1, 17},
    {IFControlKind::DigitalDisplay, 1, 12}, {IFControlKind::VariableDisplay, 1, 10},
    {IFControlKind::StringWindow, 1, 5},    {IFControlKind::CommandButton, 2, 12},
    {IFControlKind::StringDisplay, 1, 8},   {IFControlKind::LampSwitch2Pos, 2, 14},
    {IFControlKind::LampSwitch3Pos, 3, 15},
};

// Linear search in table order; the first row with the code wins, and null means the code has no
// row.
const KindRow* FindKind(int kind)
{
    for (const KindRow& row : kKinds)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

// Both bounds are checked so that negative values cannot index the per-language or per-line
// arrays.
bool ValidLanguage(int language) { return language >= 0 && language < kIFLanguages; }
bool ValidLine(int line) { return line >= 0 && line < kIFCaptionLines; }
}

bool IFControlKind::IsDefined(int kind) { return FindKind(kind) != nullptr; }

int IFControlKind::StateCount(int kind)
{
    const KindRow* row = FindKind(kind);
    return row ? row->states : 0;
}

int IFControlKind::FieldCount(int kind)
{
    const KindRow* row = FindKind(kind);
    return row ? row->fields : 0;
}

IFControl::IFControl() = default;
IFControl::~IFControl() = default;

// Assigns a default-constructed object through IFControl's own operator=, so in a wxIFControl only
// the settings part is cleared, while the window keeps its palette, cell name and unread flag.
void IFControl::Reset()
{
    // The language is saved first because the assignment would set it back to 0.
    const int language = m_language;
    *this = IFControl();
    m_language = language;
}

// A null or self argument returns at once; otherwise every member is copied and then the shown
// language is put back.
void IFControl::CopySettings(const IFControl* other)
{
    if (!other || other == this)
        return;
    const int language = m_language;
    *this = *other;
    m_language = language;
}

// Compares every member except m_language; the per-language texts, bytes and line forms of all
// three languages are included, and the float limits are compared with plain ==.
bool IFControl::SameSettings(const IFControl& o) const
{
    for (int l = 0; l < kIFLanguages; ++l)
    {
        if (m_rawLines[l] != o.m_rawLines[l] || m_lineForms[l] != o.m_lineForms[l])
            return false;
        for (int t = 0; t < IFTextSlot::Count; ++t)
            if (m_textBytes[l][t] != o.m_textBytes[l][t])
                return false;
        for (int i = 0; i < kIFCaptionLines; ++i)
            if (m_captions[l][i] != o.m_captions[l][i])
                return false;
    }
    for (int s = 0; s < kIFMaxStates; ++s)
        if (m_signals[s] != o.m_signals[s] || m_stateColours[s] != o.m_stateColours[s])
            return false;
    return m_state == o.m_state && m_stateCount == o.m_stateCount && m_kind == o.m_kind &&
           m_subkind == o.m_subkind && m_dataLimit == o.m_dataLimit && m_upperLimit == o.m_upperLimit &&
           m_lowerLimit == o.m_lowerLimit && m_noOperating == o.m_noOperating && m_minusOk == o.m_minusOk &&
           m_topSignal == o.m_topSignal && m_signalCount == o.m_signalCount && m_signalCode == o.m_signalCode &&
           m_inputType == o.m_inputType && m_digits == o.m_digits && m_lampSignal == o.m_lampSignal &&
           m_windowNumber == o.m_windowNumber && m_windowCount == o.m_windowCount &&
           m_variableType == o.m_variableType && m_commandNumber == o.m_commandNumber &&
           m_variableName == o.m_variableName && m_commandString == o.m_commandString &&
           m_textColour == o.m_textColour && m_backColour == o.m_backColour;
}

void IFControl::SetLanguage(int language)
{
    if (ValidLanguage(language))
        m_language = language;
}

// The count is clamped to 0-3, so states 5 gives 3 and -1 gives 0; a state of 2 under a new count
// of 2 falls back to 0. Signals and colours kept for states beyond the new count stay stored, but
// the per-state getters no longer reach them.
void IFControl::SetKind(int kind, int subkind, int states)
{
    m_kind = kind;
    m_subkind = subkind;
    m_stateCount = states < 0 ? 0 : (states > kIFMaxStates ? kIFMaxStates : states);
    if (m_state >= m_stateCount)
        m_state = 0;
}

void IFControl::SetState(int state)
{
    if (state >= 0 && state < m_stateCount)
        m_state = state;
}

// With a count of 3 the state runs 0, 1, 2, 0; with a count of 0 it stays at 0.
void IFControl::NextState()
{
    ++m_state;
    if (m_state >= m_stateCount)
        m_state = 0;
}

// Writes only into the shown language; a text such as "Emergency Stop" is kept as "Emergency ",
// its first ten characters.
void IFControl::SetCaption(int line, const wxString& text)
{
    if (ValidLine(line))
        m_captions[m_language][line] = text.Left(kIFCaptionLength);
}

wxString IFControl::GetCaption(int line) const { return GetCaptionOf(m_language, line); }

wxString IFControl::GetCaptionOf(int language, int line) const
{
    if (!ValidLanguage(language) || !ValidLine(line))
        return wxString();
    return m_captions[language][line];
}

// With -1 every language gets the four lines; a language outside 0-2 other than -1 matches no loop
// index, so nothing changes.
void IFControl::SetCaptions(const wxString& l0, const wxString& l1, const wxString& l2, const wxString& l3,
                            int language)
{
    // The pointers let one loop cut each of the four arguments in turn.
    const wxString* lines[kIFCaptionLines] = {&l0, &l1, &l2, &l3};
    for (int l = 0; l < kIFLanguages; ++l)
    {
        if (language != -1 && language != l)
            continue;
        for (int i = 0; i < kIFCaptionLines; ++i)
            m_captions[l][i] = lines[i]->Left(kIFCaptionLength);
    }
}

// Unlike captions, raw lines are not cut, so an undefined control's whole line can be written back
// as read.
void IFControl::SetRawLine(const wxString& line, int language)
{
    if (ValidLanguage(language))
        m_rawLines[language] = line;
}

wxString IFControl::GetRawLine(int language) const
{
    return ValidLanguage(language) ? m_rawLines[language] : wxString();
}

void IFControl::SetLineForm(int language, LineForm form)
{
    if (ValidLanguage(language))
        m_lineForms[language] = form;
}

LineForm IFControl::GetLineForm(int language) const
{
    return ValidLanguage(language) ? m_lineForms[language] : LineForm::Plain;
}

void IFControl::SetTextBytes(int language, int slot, const std::string& bytes)
{
    if (ValidLanguage(language) && slot >= 0 && slot < IFTextSlot::Count)
        m_textBytes[language][slot] = bytes;
}

// The function-local empty string gives out-of-range calls a reference that stays valid after the
// call returns.
const std::string& IFControl::GetTextBytes(int language, int slot) const
{
    static const std::string none;
    return ValidLanguage(language) && slot >= 0 && slot < IFTextSlot::Count ? m_textBytes[language][slot] : none;
}

// The bound is the current state count, so SetKind must come before SetSignal; a signal set while
// the count is still 0 is dropped.
void IFControl::SetSignal(int state, int signal)
{
    if (state >= 0 && state < m_stateCount)
        m_signals[state] = signal;
}

int IFControl::GetSignal(int state) const
{
    return state >= 0 && state < m_stateCount ? m_signals[state] : 0;
}

// Same state-count bound as SetSignal; the slot value itself is stored unchecked.
void IFControl::SetStateColour(int state, int slot)
{
    if (state >= 0 && state < m_stateCount)
        m_stateColours[state] = slot;
}

int IFControl::GetStateColour(int state) const
{
    return state >= 0 && state < m_stateCount ? m_stateColours[state] : 0;
}

// A value outside 1-20 leaves the previous number in place, so a fresh control keeps 0 until a
// valid number comes.
void IFControl::SetCommandNumber(int v)
{
    if (v >= 1 && v <= 20)
        m_commandNumber = v;
}

// Overwrites the captions of every language; for n = 3 the third line is "   #3", and a longer
// translated or numbered line is cut to ten characters by SetCaptions.
void IFControl::SetWindowNumber(int n)
{
    m_windowNumber = n;
    SetCaptions(_("  String"), _("  Window"), wxString::Format(wxS("   #%d"), n), wxS(" "), -1);
}

// The mask index is m_digits - 2, so 4 digits selects the third entry; only a minus flag of
// exactly -1 picks the masks with a minus sign.
wxString IFControl::GetDigitMask() const
{
    static const char* const kMinus[] = {"   -XX    ", "   -XXX   ", "  -XXXX   ", "  -XXXXX  "};
    static const char* const kPlain[] = {"    XX    ", "    XXX   ", "   XXXX   ", "   XXXXX  "};
    if (m_digits < 2 || m_digits > 5)
        return wxString();
    return wxString::FromAscii(m_minusOk == -1 ? kMinus[m_digits - 2] : kPlain[m_digits - 2]);
}
