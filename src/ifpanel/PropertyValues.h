#pragma once

#include <vector>

#include <wx/string.h>

#include "IFControl.h"

class Preferences;

// A command string keeps at most this many characters.
constexpr int kIFCommandLength = 75;

// The settings of the "Control Properties" dialog as plain values: what each of its
// fields and radio pairs holds. The dialog copies its widgets into one of these and back;
// loading, checking and storing work on it without a window.
struct IFPropertyInput
{
    wxString captions[4] = {wxS(" "), wxS(" "), wxS(" "), wxS(" ")};
    int textColour = 0;
    int backColour = 0;
    wxString digits = wxS("3");
    wxString commandString = wxS("1");
    wxString commandNumber;
    bool rotary = true;           // "Rotary" (else "Up/Down")
    bool exclamation = false;     // "Yes" of "Exclamation When Off?"
    bool disable = true;          // "Disable" of "No Operating?" (else "Enable")
    bool minusOk = false;         // "Yes" of "Minus Ok?"
    bool bcd = false;             // "BCD" (else "Binary")
    wxString top;
    wxString signalCount = wxS("1");
    wxString lower;
    wxString upper;
    bool pushSwitch = true;       // "Push Switch" (else "Ten Keys")
    bool limitOn = true;          // "On" of "Data Limit" (else "Off")
    wxString stateSignals[3] = {wxS("1"), wxS("1"), wxS("1")};
    int stateColours[3] = {0, 0, 0};
    wxString lampSignal = wxS("1");
    wxString windowNumber = wxS("1");
    wxString windowCount = wxS("1");
    wxString variableName;
    bool intType = true;          // "Int" (else "Real")
};

// The fields as the dialog starts them, filled from the control's settings for its kind.
// Fields that the kind does not fill keep their first values (those above).
IFPropertyInput LoadPropertyInput(const IFControl& control);

// Checks every field in the order the dialog stores them and returns the message of each
// field that cannot be stored, in that order (empty: everything may be stored). Checks only
// fields the kind shows, so a hidden field never brings a message.
// One rule for every text field: it is stored exactly as typed or refused. A number field
// holds one whole number within its setting's range (a real is rounded to its float and must
// keep its value with six decimals); a caption or command string no longer than it keeps; a
// text field without a comma, a double quote or a control character (LineCharMessage).
// With `prefs`, a text that the file's encoding cannot write is refused too, and under the
// default encoding one that goes into a code-page line (LineForm) and that the code page
// cannot hold. A field that
// still holds what LoadPropertyInput gives for the control is never refused: it is the
// control's own setting, which the file may hold beyond what a typed value may be.
std::vector<wxString> CheckPropertyInput(const IFControl& control, const IFPropertyInput& input,
                                         const Preferences* prefs = nullptr);

// Stores the fields into the control. Call only when CheckPropertyInput found nothing; a
// hidden field that holds no value its setting takes leaves the setting as it is, and so
// does a radio pair left as LoadPropertyInput set it (the control may hold a code that
// neither button stands for).
void StorePropertyInput(IFControl& control, const IFPropertyInput& input);

// A caption line centred within its 10 characters: trimmed, then blanks on both sides,
// the left side taking the smaller half. Ten or more characters after trimming are
// returned exactly as given.
wxString CentreCaption(const wxString& text);

// True when the text holds "," or a double quote: the panel's line format cannot carry
// either in a caption, a name, a command string or a page title.
bool HasLineBreakingChar(const wxString& text);
// The "Control Setting" message that refuses such a text: `what` names the field.
wxString LineTextMessage(const wxString& what);
// The "Control Setting" message that refuses a text holding a control character
// (FirstControlChar: a line break, a tab, ...), which would break or change the file's line.
wxString ControlCharMessage(const wxString& what);
// The message that refuses `text` for a line of the panel's files for what it holds
// whatever the encoding (a comma or a double quote first, then a control character);
// empty when it holds neither.
wxString LineCharMessage(const wxString& what, const wxString& text);

// The index of the first character of `text` that the encoding of `prefs` cannot write so
// that it reads back into a line of `form`; wxString::npos when there is none. Under the
// default encoding a plain or UTF-8 line takes every character (a plain line that needs it
// is written as UTF-8), a code-page line only those of the code page. Under an encoding of
// its own `text` is written as an edit of the field's bytes `was` (empty: new text): a
// character left as it was read keeps its bytes, even a byte the encoding cannot decode;
// any other character needs bytes of the encoding's own.
std::size_t FirstUnwritableChar(const Preferences& prefs, const wxString& text, LineForm form = LineForm::Plain,
                                const std::string& was = std::string());
// The "Control Setting" message that refuses such a text: `what` names the field.
wxString EncodingMessage(const wxString& what, const wxString& text, std::size_t at);
// The "Control Setting" message that refuses `text` for a line of `form` (FirstUnwritableChar;
// under the default encoding a code-page line's own message); empty when it can be written.
// `was`: the bytes the field was read from in each line the text goes into (a shared field
// goes into every language's line); empty for a text that has none.
wxString UnwritableTextMessage(const Preferences& prefs, const wxString& what, const wxString& text, LineForm form,
                               const std::vector<std::string>& was = {});
