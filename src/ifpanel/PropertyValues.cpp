#include "PropertyValues.h"

#include <locale>

#include <wx/translation.h>
#include <sstream>

#include "IFPanelSections.h"
#include "OneLineText.h"
#include "Preferences.h"

namespace
{
using namespace IFControlKind;


wxString Int(int value)
{
    return wxString::Format(wxS("%d"), value);
}

bool IsSwitch(int kind)
{
    return kind == Switch2Pos || kind == Switch3Pos || kind == LampSwitch2Pos || kind == LampSwitch3Pos;
}

bool IsDigital(int kind)
{
    return kind == DigitalSwitch || kind == DigitalDisplay;
}

// Output or internal signals.
bool IsSwitchSignal(int n)
{
    return (n >= 0 && n <= 960) || (n >= 2000 && n <= 2960);
}

// Output, input or internal signals.
bool IsLampSignal(int n)
{
    return IsSwitchSignal(n) || (n >= 1000 && n <= 1960);
}

bool CaptionShown(int kind, int line)
{
    if (kind == StringWindow)
        return false;
    if (line < 2)
        return true;
    return !(IsDigital(kind) || kind == VariableDisplay || kind == StringDisplay);
}

const wxString& SignalMessage()
{
    static const wxString text = _("Signal No. is not valid.\nShould be either output or internal signal\nwithin "
                                   "the range based on the number of IO setting)");
    return text;
}

const wxString& SwitchSignalMessage()
{
    static const wxString text = _("Switch signal No. is not valid.\nShould be either output or internal "
                                   "signal\nwithin the range based on the number of IO setting)");
    return text;
}

wxString RealMessage(const wxString& what)
{
    return wxString::Format(_("%s is not valid.\nType one decimal number, nothing else, that fits the field and "
                              "keeps its value with six decimals."),
                            what);
}

const wxString& LampSignalMessage()
{
    static const wxString text = _("Lamp signal No. is not valid.\nPlease check the number of IO setting)");
    return text;
}
}  // namespace

wxString LineTextMessage(const wxString& what)
{
    return wxString::Format(_("%s is not valid.\nA comma or a double quote cannot be stored."), what);
}

wxString ControlCharMessage(const wxString& what)
{
    return wxString::Format(_("%s is not valid.\nA line break, a tab or another control character cannot be "
                              "stored."),
                            what);
}

wxString LineCharMessage(const wxString& what, const wxString& text)
{
    if (HasLineBreakingChar(text))
        return LineTextMessage(what);
    if (FirstControlChar(text) != wxString::npos)
        return ControlCharMessage(what);
    return wxString();
}

namespace
{
// The refusal of a text field that the line cannot carry as typed; empty when it can.
// `was`: the bytes the field was read from in each line it goes into (see
// UnwritableTextMessage).
wxString TextFieldMessage(const wxString& what, const wxString& text, const Preferences* prefs, LineForm form,
                          const std::vector<std::string>& was)
{
    const wxString refusal = LineCharMessage(what, text);
    if (!refusal.empty())
        return refusal;
    return prefs ? UnwritableTextMessage(*prefs, what, text, form, was) : wxString();
}
}  // namespace

std::size_t FirstUnwritableChar(const Preferences& prefs, const wxString& text, LineForm form, const std::string& was)
{
    if (prefs.GetEncoding() == 0)
        return form == LineForm::CodePage ? FirstCharNotInCodePage(text) : wxString::npos;
    // The characters read from the file keep their bytes; a typed one needs bytes of the
    // encoding's own, even where its code is that of a byte the encoding cannot decode.
    return prefs.FirstUnwritableInEdit(was, text);
}

wxString EncodingMessage(const wxString& what, const wxString& text, std::size_t at)
{
    const wxString character = at < text.length() ? wxString(text[at]) : wxString();
    return wxString::Format(_("%s is not valid.\n\"%s\" cannot be written in the text encoding of the file."), what,
                            character);
}

wxString UnwritableTextMessage(const Preferences& prefs, const wxString& what, const wxString& text, LineForm form,
                               const std::vector<std::string>& was)
{
    std::size_t at = was.empty() ? FirstUnwritableChar(prefs, text, form) : wxString::npos;
    for (const std::string& bytes : was)
        at = std::min(at, FirstUnwritableChar(prefs, text, form, bytes));
    if (at == wxString::npos)
        return wxString();
    if (prefs.GetEncoding() != 0 || form != LineForm::CodePage)
        return EncodingMessage(what, text, at);
    return wxString::Format(_("%s is not valid.\n\"%s\" cannot be written in its line, which the file holds in "
                              "the Windows code page (Windows-1252)."),
                            what, wxString(text[at]));
}

bool HasLineBreakingChar(const wxString& text)
{
    return text.find_first_of(wxS(",\"")) != wxString::npos;
}

wxString CentreCaption(const wxString& text)
{
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    const int n = static_cast<int>(trimmed.length());
    if (n >= 10)
        return text;
    const int left = (10 - n) / 2;
    const int right = 10 - n - left;
    return wxString(wxS(' '), left) + trimmed + wxString(wxS(' '), right);
}

IFPropertyInput LoadPropertyInput(const IFControl& control)
{
    IFPropertyInput in;
    const int kind = control.GetKind();
    const int states = control.GetStateCount();
    for (int line = 0; line < 4; ++line)
        in.captions[line] = control.GetCaption(line);
    in.textColour = control.GetTextColour();
    in.backColour = control.GetBackColour();
    in.digits = Int(control.GetDigits());
    in.commandString = control.GetCommandString();
    in.commandNumber = Int(control.GetCommandNumber());
    if (control.GetSubkind() == 1)
        in.rotary = true;
    else if (control.GetSubkind() == 2)
        in.rotary = false;
    in.exclamation = control.GetSubkind() == 1;
    in.disable = control.GetNoOperating() == 0;
    in.minusOk = control.GetMinusOk() != 0;
    if (IsDigital(kind))
    {
        in.top = Int(control.GetTopSignal());
        in.signalCount = Int(control.GetSignalCount());
        in.bcd = control.GetSignalCode() == 2;
    }
    if (kind == DigitalSwitch)
    {
        in.lower = wxString::Format(wxS("%f"), control.GetLowerLimit());
        in.upper = wxString::Format(wxS("%f"), control.GetUpperLimit());
        in.pushSwitch = control.GetInputType() == 1;
        in.limitOn = control.GetDataLimit() == -1;
    }
    auto loadColours = [&] {
        for (int s = 0; s < states && s < 3; ++s)
            in.stateColours[s] = control.GetStateColour(s);
    };
    switch (kind)
    {
    case PilotLight:
    case CommandButton:
        if (kind == PilotLight)
            in.stateSignals[1] = Int(control.GetLampSignal());
        loadColours();
        break;
    case LampPushButton:
        in.stateSignals[0] = Int(control.GetSignal(0));
        in.stateSignals[1] = Int(control.GetLampSignal());
        loadColours();
        break;
    case PushButton:
    case Switch2Pos:
    case Switch3Pos:
    case LampSwitch2Pos:
    case LampSwitch3Pos:
        for (int s = 0; s < states && s < 3; ++s)
        {
            in.stateSignals[s] = Int(control.GetSignal(s));
            in.stateColours[s] = control.GetStateColour(s);
        }
        if (kind == LampSwitch2Pos || kind == LampSwitch3Pos)
            in.lampSignal = Int(control.GetLampSignal());
        break;
    case VariableDisplay:
    case StringDisplay:
        in.variableName = control.GetVariableName();
        in.intType = control.GetVariableType() == 1;
        break;
    case StringWindow:
        in.windowNumber = Int(control.GetWindowNumber());
        in.windowCount = Int(control.GetWindowCount());
        break;
    default:
        break;
    }
    return in;
}

namespace
{
bool IsDigits(int n) { return n >= 2 && n <= 5; }
bool IsSignalCount(int n) { return n >= 0 && n <= 16; }
bool IsWindowCount(int n) { return n >= 1 && n <= 7; }
bool IsWindowNumber(int n) { return n >= 1 && n <= 8; }
bool IsCommandNumber(int n) { return n >= 1 && n <= 20; }
bool AnyInt(int) { return true; }

// The one rule of the dialog's number fields: a field holds one whole number (blanks around
// it, a sign and leading zeros are form only, as in the file) that its setting keeps within
// its range. Anything else, text after a number ("0x10", "3x") or no number at all, is
// refused: it is never stored as the number it starts with, as 0, or as the old value.
bool HoldsInt(const wxString& text, bool (*inRange)(int))
{
    int value = 0;
    return IFPanelSections::ReadWholeInt(text, value) && inRange(value);
}

// Stores the number of a field that passed its check; a hidden field that holds none keeps
// the control's value.
template <typename Set>
void StoreInt(const wxString& text, bool (*inRange)(int), Set set)
{
    int value = 0;
    if (IFPanelSections::ReadWholeInt(text, value) && inRange(value))
        set(value);
}

wxString RangeMessage(const wxString& what, int low, int high)
{
    return wxString::Format(_("%s is not valid (Range:%d-%d)"), what, low, high);
}
}  // namespace

std::vector<wxString> CheckPropertyInput(const IFControl& control, const IFPropertyInput& in,
                                         const Preferences* prefs)
{
    std::vector<wxString> messages;
    const int kind = control.GetKind();
    const int states = control.GetStateCount();
    // A field that still holds what the dialog showed of the control is the control's own
    // setting: storing it changes nothing, so it is never refused. The file may hold values
    // the rules below refuse when typed (a digital display's top signal among the inputs, a
    // command string of 80 characters); "Ok" without a change must not ask for them to go.
    const IFPropertyInput shown = LoadPropertyInput(control);
    // Under the default encoding a line read through the code page stays code page: a
    // caption goes into the shown language's line, a name or command string into every
    // language's.
    const LineForm captionForm = control.GetLineForm(control.GetLanguage());
    LineForm sharedForm = LineForm::Plain;
    for (int language = 0; language < kIFLanguages; ++language)
        if (control.GetLineForm(language) == LineForm::CodePage)
            sharedForm = LineForm::CodePage;
    // The bytes a text field goes into its lines as an edit of: a caption into the shown
    // language's line, a shared field into every language's.
    auto fieldBytes = [&](int slot, const wxString& text) {
        std::vector<std::string> was;
        for (int language = 0; prefs && language < kIFLanguages; ++language)
            if (slot >= IFTextSlot::VariableName || language == control.GetLanguage())
                was.push_back(IFPanelSections::FieldBytes(control, language, slot, text, *prefs));
        return was;
    };
    auto checkText = [&](const wxString& what, const wxString& text, LineForm form, int slot) {
        const wxString message = TextFieldMessage(what, text, prefs, form, fieldBytes(slot, text));
        if (!message.empty())
            messages.push_back(message);
    };
    // The texts are kept whole up to their length, never cut.
    auto checkLength = [&](const wxString& what, const wxString& text, const wxString& was, int most,
                           const wxString& keeps, LineForm form, int slot) {
        if (text == was)
            return;
        if (text.length() > static_cast<std::size_t>(most) && LineCharMessage(what, text).empty())
            messages.push_back(wxString::Format(_("%s is not valid.\n%s keeps at most %d characters."), what, keeps,
                                                most));
        else
            checkText(what, text, form, slot);
    };
    auto checkInt = [&](const wxString& text, const wxString& was, bool (*inRange)(int), const wxString& message) {
        if (text != was && !HoldsInt(text, inRange))
            messages.push_back(message);
    };
    auto checkReal = [&](const wxString& text, const wxString& was, const wxString& message) {
        float value = 0;
        if (text != was && !IFPanelSections::ReadWholeReal(text, value))
            messages.push_back(message);
    };

    for (int line = 0; line < 4; ++line)
    {
        if (CaptionShown(kind, line))
            checkLength(wxString::Format(_("Caption line %d"), line + 1), in.captions[line], shown.captions[line],
                        kIFCaptionLength, _("A caption line"), captionForm, IFTextSlot::Caption0 + line);
    }
    if (kind == CommandButton)
    {
        checkLength(_("Command String"), in.commandString, shown.commandString, kIFCommandLength, _("A command string"),
                    sharedForm, IFTextSlot::CommandString);
        checkInt(in.commandNumber, shown.commandNumber, IsCommandNumber, RangeMessage(_("Command String No"), 1, 20));
    }
    if ((kind == VariableDisplay || kind == StringDisplay) && in.variableName != shown.variableName)
        checkText(_("Variable Name"), in.variableName, sharedForm, IFTextSlot::VariableName);
    if (IsDigital(kind) || kind == VariableDisplay)
        checkInt(in.digits, shown.digits, IsDigits, RangeMessage(_("Num Digits"), 2, 5));
    if (IsDigital(kind))
    {
        checkInt(in.top, shown.top, IsSwitchSignal,
                 _("Top signal No. is not valid.\nShould be either output or internal signal\nwithin the range based "
                   "on the number of IO setting)"));
        checkInt(in.signalCount, shown.signalCount, IsSignalCount, RangeMessage(_("Num Sigs"), 0, 16));
    }
    if (kind == DigitalSwitch)
    {
        checkReal(in.upper, shown.upper, RealMessage(_("Upper limit")));
        checkReal(in.lower, shown.lower, RealMessage(_("Lower limit")));
    }
    switch (kind)
    {
    case PilotLight:
        checkInt(in.stateSignals[1], shown.stateSignals[1], IsLampSignal, LampSignalMessage());
        break;
    case PushButton:
        checkInt(in.stateSignals[1], shown.stateSignals[1], IsSwitchSignal, SwitchSignalMessage());
        break;
    case LampPushButton:
        checkInt(in.stateSignals[0], shown.stateSignals[0], IsSwitchSignal, SwitchSignalMessage());
        checkInt(in.stateSignals[1], shown.stateSignals[1], IsLampSignal, LampSignalMessage());
        break;
    case Switch2Pos:
    case Switch3Pos:
    case LampSwitch2Pos:
    case LampSwitch3Pos:
        for (int s = 0; s < states && s < 3; ++s)
            checkInt(in.stateSignals[s], shown.stateSignals[s], IsSwitchSignal, SignalMessage());
        // The lamp signal of these kinds takes any number the control can hold.
        if (kind == LampSwitch2Pos || kind == LampSwitch3Pos)
            checkInt(in.lampSignal, shown.lampSignal, AnyInt, LampSignalMessage());
        break;
    case StringWindow:
        checkInt(in.windowCount, shown.windowCount, IsWindowCount, RangeMessage(_("# Windows"), 1, 7));
        checkInt(in.windowNumber, shown.windowNumber, IsWindowNumber, RangeMessage(_("Window #"), 1, 8));
        break;
    default:
        break;
    }
    return messages;
}

void StorePropertyInput(IFControl& control, const IFPropertyInput& in)
{
    const int kind = control.GetKind();
    const int states = control.GetStateCount();
    // A radio pair shows two of the codes its setting may hold; the file and a fresh toolbox
    // sample may hold another (a signal code or an input type of 0). A pair left as shown
    // keeps the control's code, so that "Ok" without a change writes the line as it was.
    const IFPropertyInput shown = LoadPropertyInput(control);
    auto storeColours = [&] {
        for (int s = 0; s < states && s < 3; ++s)
            control.SetStateColour(s, in.stateColours[s]);
    };

    for (int line = 0; line < 4; ++line)
        control.SetCaption(line, in.captions[line]);
    control.SetTextColour(in.textColour);
    control.SetBackColour(in.backColour);
    control.SetCommandString(in.commandString);
    StoreInt(in.commandNumber, IsCommandNumber, [&](int v) { control.SetCommandNumber(v); });
    if (kind == VariableDisplay || kind == StringDisplay)
        control.SetVariableName(in.variableName);
    if (in.minusOk != shown.minusOk)
        control.SetMinusOk(in.minusOk ? -1 : 0);
    if (IsDigital(kind) || kind == VariableDisplay)
    {
        StoreInt(in.digits, IsDigits, [&](int v) { control.SetDigits(v); });
        control.SetCaption(2, control.GetDigitMask());
    }
    if (IsSwitch(kind) && in.rotary != shown.rotary)
        control.SetKind(kind, in.rotary ? 1 : 2, states);
    if (in.disable != shown.disable)
        control.SetNoOperating(in.disable ? 0 : -1);
    if (kind == PilotLight && in.exclamation != shown.exclamation)
        control.SetKind(kind, in.exclamation ? 1 : 0, states);
    if (in.bcd != shown.bcd)
        control.SetSignalCode(in.bcd ? 2 : 1);
    StoreInt(in.top, AnyInt, [&](int v) { control.SetTopSignal(v); });
    StoreInt(in.signalCount, IsSignalCount, [&](int v) { control.SetSignalCount(v); });
    float real = 0;
    if (IFPanelSections::ReadWholeReal(in.upper, real))
        control.SetUpperLimit(real);
    if (IFPanelSections::ReadWholeReal(in.lower, real))
        control.SetLowerLimit(real);
    if (in.limitOn != shown.limitOn)
        control.SetDataLimit(in.limitOn ? -1 : 0);
    if (in.pushSwitch != shown.pushSwitch)
        control.SetInputType(in.pushSwitch ? 1 : 2);
    auto storeSignal = [&](int field, int state) {
        StoreInt(in.stateSignals[field], AnyInt, [&](int v) { control.SetSignal(state, v); });
    };
    auto storeLamp = [&](const wxString& text) {
        StoreInt(text, AnyInt, [&](int v) { control.SetLampSignal(v); });
    };
    switch (kind)
    {
    case PilotLight:
        storeLamp(in.stateSignals[1]);
        storeColours();
        break;
    case CommandButton:
        storeColours();
        break;
    case PushButton:
        storeSignal(1, 1);
        storeColours();
        break;
    case LampPushButton:
        storeSignal(0, 0);
        storeLamp(in.stateSignals[1]);
        storeColours();
        break;
    case Switch2Pos:
    case Switch3Pos:
    case LampSwitch2Pos:
    case LampSwitch3Pos:
        for (int s = 0; s < states && s < 3; ++s)
        {
            storeSignal(s, s);
            control.SetStateColour(s, in.stateColours[s]);
        }
        if (kind == LampSwitch2Pos || kind == LampSwitch3Pos)
            storeLamp(in.lampSignal);
        break;
    case VariableDisplay:
        if (in.intType != shown.intType)
            control.SetVariableType(in.intType ? 1 : 2);
        break;
    case StringWindow:
        StoreInt(in.windowCount, IsWindowCount, [&](int v) { control.SetWindowCount(v); });
        StoreInt(in.windowNumber, IsWindowNumber, [&](int v) { control.SetWindowNumber(v); });
        break;
    default:
        break;
    }
}
