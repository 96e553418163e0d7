#pragma once

#include <string>

#include <wx/string.h>

#include "TextCodec.h"

// One control of a teach-pendant interface panel as plain data (window-free): its kind,
// states, captions in three languages, colours as palette slots and every kind-specific
// setting. The designer's grid cells, toolbox samples and holder are windows that carry
// one of these (wxIFControl derives from IFControl); undo records and editing copies are
// plain IFControl objects.

// Kind codes as the panel sections store them. 11, 12 and 13 name no kind.
namespace IFControlKind
{
enum : int
{
    Empty = 0,
    PilotLight = 1,
    PushButton = 2,
    LampPushButton = 3,
    Switch2Pos = 4,
    Switch3Pos = 5,
    DigitalSwitch = 6,
    DigitalDisplay = 7,
    VariableDisplay = 8,
    StringWindow = 9,
    CommandButton = 10,
    StringDisplay = 14,
    LampSwitch2Pos = 15,
    LampSwitch3Pos = 16,
    UndefinedControl = 99,
};

// True for the kinds of the panel-section table (1-10, 14-16).
bool IsDefined(int kind);
// Number of states of a kind (2 or 3 for buttons, lamps and switches, 1 for displays,
// 0 for the empty cell, undefined controls and unknown codes).
int StateCount(int kind);
// Fields of a kind's control line, location code and kind included; 0 for other kinds.
int FieldCount(int kind);
// Kinds that only the "R / T" series has (14, 15, 16).
inline bool IsEightPageKind(int kind) { return kind >= StringDisplay && kind <= LampSwitch3Pos; }
}

// Number of languages, caption lines per language, states kept per control.
constexpr int kIFLanguages = 3;
constexpr int kIFCaptionLines = 4;
constexpr int kIFMaxStates = 3;
// A caption line keeps at most this many characters.
constexpr int kIFCaptionLength = 10;

// The texts of a control line whose bytes a control keeps per language (IFControl::
// SetTextBytes): caption lines 0-3, the variable name, the command string, and the whole
// line of an undefined control.
namespace IFTextSlot
{
enum : int
{
    Caption0 = 0,  // + line 0-3
    VariableName = 4,
    CommandString = 5,
    RawLine = 6,
    Count = 7,
};
}

// Settings of one control. Out-of-range arguments are ignored by setters and give 0 or an
// empty text from getters; nothing reports a failure. Invariants: the language is 0-2, the
// state below the state count (0 when the count is 0), caption lines at most 10 characters.
class IFControl
{
public:
    IFControl();
    IFControl(const IFControl&) = default;
    IFControl& operator=(const IFControl&) = default;
    virtual ~IFControl();

    // Clears every setting (kind 0, every int and limit 0, all texts empty). The language
    // stays.
    void Reset();
    // Copies every setting of `other`, raw lines of undefined controls included, so that a
    // moved or copied control keeps its line in the file. The language (which captions this
    // object shows) stays. Null does nothing.
    void CopySettings(const IFControl* other);
    // True when both hold the same settings (the language that is shown is not compared).
    bool SameSettings(const IFControl& other) const;

    // Language 0-2 whose captions GetCaption/SetCaption reach; other values are ignored.
    void SetLanguage(int language);
    int GetLanguage() const { return m_language; }

    // Kind, subkind and state count at once. The state drops to 0 when it would not be
    // below the new count.
    void SetKind(int kind, int subkind, int states);
    int GetKind() const { return m_kind; }
    int GetSubkind() const { return m_subkind; }
    int GetStateCount() const { return m_stateCount; }
    int GetState() const { return m_state; }
    // Sets the shown state when it is below the state count.
    void SetState(int state);
    // Next state, back to 0 after the last.
    void NextState();

    // Caption line 0-3 of the shown language; cut to 10 characters.
    void SetCaption(int line, const wxString& text);
    wxString GetCaption(int line) const;
    // Caption line of a given language (the section writer).
    wxString GetCaptionOf(int language, int line) const;
    // The four lines of `language` (0-2), or of all three for -1; each cut to 10 characters.
    void SetCaptions(const wxString& l0, const wxString& l1, const wxString& l2, const wxString& l3,
                     int language);

    // The decoded control line of an undefined control, per language, kept uncut.
    void SetRawLine(const wxString& line, int language);
    wxString GetRawLine(int language) const;
    // How the texts of a language's line were read under the default encoding, and so are
    // written (LineForm; Plain for a control that no line was read for).
    void SetLineForm(int language, LineForm form);
    LineForm GetLineForm(int language) const;

    // The bytes that a text of `language`'s line (an IFTextSlot) was read from, kept when the
    // encoding writes one of its characters in other bytes (CP932 reads FA 4A and 87 54 both
    // as "Ⅰ" and writes 87 54): the writer gives them back for the text as read and keeps
    // them for its unchanged characters. Empty: the text is encoded afresh.
    void SetTextBytes(int language, int slot, const std::string& bytes);
    const std::string& GetTextBytes(int language, int slot) const;

    // Per-state settings for 0 <= state < state count.
    void SetSignal(int state, int signal);
    int GetSignal(int state) const;
    void SetStateColour(int state, int slot);
    int GetStateColour(int state) const;

    void SetBackColour(int slot) { m_backColour = slot; }
    int GetBackColour() const { return m_backColour; }
    void SetTextColour(int slot) { m_textColour = slot; }
    int GetTextColour() const { return m_textColour; }

    void SetLampSignal(int v) { m_lampSignal = v; }
    int GetLampSignal() const { return m_lampSignal; }
    void SetNoOperating(int v) { m_noOperating = v; }
    int GetNoOperating() const { return m_noOperating; }
    void SetDigits(int v) { m_digits = v; }
    int GetDigits() const { return m_digits; }
    void SetDataLimit(int v) { m_dataLimit = v; }
    int GetDataLimit() const { return m_dataLimit; }
    void SetUpperLimit(float v) { m_upperLimit = v; }
    float GetUpperLimit() const { return m_upperLimit; }
    void SetLowerLimit(float v) { m_lowerLimit = v; }
    float GetLowerLimit() const { return m_lowerLimit; }
    void SetMinusOk(int v) { m_minusOk = v; }
    int GetMinusOk() const { return m_minusOk; }
    void SetTopSignal(int v) { m_topSignal = v; }
    int GetTopSignal() const { return m_topSignal; }
    void SetSignalCount(int v) { m_signalCount = v; }
    int GetSignalCount() const { return m_signalCount; }
    void SetSignalCode(int v) { m_signalCode = v; }
    int GetSignalCode() const { return m_signalCode; }
    void SetInputType(int v) { m_inputType = v; }
    int GetInputType() const { return m_inputType; }
    void SetVariableType(int v) { m_variableType = v; }
    int GetVariableType() const { return m_variableType; }
    void SetVariableName(const wxString& v) { m_variableName = v; }
    const wxString& GetVariableName() const { return m_variableName; }
    void SetCommandString(const wxString& v) { m_commandString = v; }
    const wxString& GetCommandString() const { return m_commandString; }
    // Stores only 1-20.
    void SetCommandNumber(int v);
    int GetCommandNumber() const { return m_commandNumber; }
    void SetWindowCount(int v) { m_windowCount = v; }
    int GetWindowCount() const { return m_windowCount; }
    // Stores the number and sets the captions of all three languages to "  String",
    // "  Window", "   #<n>", " ".
    void SetWindowNumber(int n);
    int GetWindowNumber() const { return m_windowNumber; }

    // The 10-character digit mask for 2-5 digits ("  -XXXX   " with the minus flag -1,
    // "   XXXX   " otherwise); empty for other digit counts.
    wxString GetDigitMask() const;

protected:
    int m_state = 0;
    int m_stateCount = 0;
    int m_kind = 0;
    int m_subkind = 0;
    int m_dataLimit = 0;
    float m_upperLimit = 0;
    float m_lowerLimit = 0;
    int m_noOperating = 0;
    int m_minusOk = 0;
    int m_topSignal = 0;
    int m_signalCount = 0;
    int m_signalCode = 0;
    int m_inputType = 0;
    int m_digits = 0;
    int m_lampSignal = 0;
    int m_signals[kIFMaxStates] = {0, 0, 0};
    int m_windowNumber = 0;
    int m_windowCount = 0;
    int m_variableType = 0;
    int m_commandNumber = 0;
    int m_language = 0;
    wxString m_captions[kIFLanguages][kIFCaptionLines];
    wxString m_rawLines[kIFLanguages];
    LineForm m_lineForms[kIFLanguages] = {LineForm::Plain, LineForm::Plain, LineForm::Plain};
    std::string m_textBytes[kIFLanguages][IFTextSlot::Count];
    wxString m_variableName;
    wxString m_commandString;
    int m_textColour = 0;
    int m_backColour = 0;
    int m_stateColours[kIFMaxStates] = {0, 0, 0};
};
