// "Control Properties" values without a window: loading per kind, the checks with their
// messages in order, storing, and caption centring.

#include <gtest/gtest.h>

#include <functional>

#include "../app/CoreTestSupport.h"
#include "IFControl.h"
#include "IFPanelSections.h"
#include "PropertyValues.h"
#include "ShownPanel.h"

namespace
{
// The exact refusal texts that CheckPropertyInput returns; the tests compare whole message lists
// against these, so any change to the dialog's wording has to be made here too.
const wxString kSignalMessage = wxS(
    "Signal No. is not valid.\nShould be either output or internal signal\nwithin the range based on the number of IO "
    "setting)");
const wxString kSwitchMessage = wxS(
    "Switch signal No. is not valid.\nShould be either output or internal signal\nwithin the range based on the "
    "number of IO setting)");
const wxString kLampMessage = wxS("Lamp signal No. is not valid.\nPlease check the number of IO setting)");
const wxString kTopMessage = wxS(
    "Top signal No. is not valid.\nShould be either output or internal signal\nwithin the range based on the number "
    "of IO setting)");
const wxString kDigitsMessage = wxS("Num Digits is not valid (Range:2-5)");
const wxString kCountMessage = wxS("Num Sigs is not valid (Range:0-16)");
const wxString kWindowCountMessage = wxS("# Windows is not valid (Range:1-7)");
const wxString kWindowNumberMessage = wxS("Window # is not valid (Range:1-8)");
const wxString kCommandNumberMessage = wxS("Command String No is not valid (Range:1-20)");
const wxString kCommandLengthMessage =
    wxS("Command String is not valid.\nA command string keeps at most 75 characters.");

// The refusal of a text holding a control character, for the field named `what`.
wxString ControlMessage(const char* what)
{
    return wxString::FromUTF8(what) +
           wxS(" is not valid.\nA line break, a tab or another control character cannot be stored.");
}

// Builds a control of `kind` and `subkind`, with the state count that IFControlKind::StateCount
// gives for the kind; the subkind defaults to 0.
IFControl Make(int kind, int subkind = 0)
{
    IFControl c;
    c.SetKind(kind, subkind, IFControlKind::StateCount(kind));
    return c;
}

// `control` written as the only control of a Language 1 section and read back fresh: the
// control read, and whether the language shows exactly as before the Write.
struct Reread
{
    // The control as the fresh read rebuilt it from cell 0.
    IFControl control;
    // True only when the shown text of the fresh sections equals the text captured before the
    // Write.
    bool shownAlike = false;
};

// Round-trips a single control through a real section. It reads an empty section into cells, puts
// `control` into cell 0, captures what is shown, writes, and then reads the same document into a
// second, separate set of cells.
Reread WriteAndReadBack(const IFControl& control)
{
    // Each call gets its own temporary preferences, so no setting carries from one round trip to
    // the next.
    coretest::TempPrefs prefs;
    // The document starts with an empty section, so whatever the Write produces comes only from
    // the cells filled here.
    std::shared_ptr<BackupDocument> doc = coretest::ReadDoc(".INTER_PANEL_P\n.END\n");
    // The cell arrays hold pointers into these vectors, so the vectors must not be resized once
    // the pointers are taken.
    std::vector<IFControl> controls(IFLocation::kCells);
    std::vector<IFControl> again(IFLocation::kCells);
    IFCellArray cells{};
    IFCellArray cellsAgain{};
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        cells[i] = &controls[i];
        cellsAgain[i] = &again[i];
    }
    IFPanelSections sections(*prefs);
    sections.Bind(doc.get());
    IFPaletteModel palette;
    // Reading the empty section first leaves every cell as the reader sets it, before cell 0 is
    // overwritten with the control under test.
    sections.Read(cells, palette);
    // Only the settings are copied into cell 0; the remaining cells keep what the read gave them.
    controls[0].CopySettings(&control);
    // The later blocks of a string window, as the designer makes them.
    for (int c = 1; control.GetKind() == IFControlKind::StringWindow && c < control.GetWindowCount(); ++c)
    {
        controls[static_cast<std::size_t>(c)].SetKind(IFControlKind::StringWindow, 0, 1);
        controls[static_cast<std::size_t>(c)].SetWindowCount(0);
    }
    // Captured before the Write so the comparison at the return checks the written section against
    // what the designer showed, not against itself.
    const std::vector<std::string> shown = shownpanel::Shown(sections, cells, 0, 4);
    sections.Write(cells, palette, 4);

    // A second IFPanelSections bound to the same document reads only what the Write left there. It
    // fills `again`, which shares no state with `controls`.
    IFPanelSections fresh(*prefs);
    fresh.Bind(doc.get());
    IFPaletteModel palette2;
    fresh.Read(cellsAgain, palette2);
    // `again[0]` is copied out, so the result stays valid after the vectors are destroyed.
    return {again[0], shownpanel::Shown(fresh, cellsAgain, 0, 4) == shown};
}
// The values of `control` as the dialog loads them, with `type` applied, through the dialog's
// checks: the refusals, or none, and then the values are stored into `control` and `back`
// holds what a fresh read of it written gives.
std::vector<wxString> TypeAndStore(IFControl& control, const std::function<void(IFPropertyInput&)>& type,
                                   Reread& back)
{
    // The input starts from what the dialog would load for `control`, and `type` then changes only
    // the fields a case cares about.
    IFPropertyInput in = LoadPropertyInput(control);
    type(in);
    const std::vector<wxString> messages = CheckPropertyInput(control, in);
    // Values are stored and round-tripped only when no check refuses them. On a refusal, `back` is
    // left as the caller passed it, so callers must not inspect it in that case.
    if (messages.empty())
    {
        StorePropertyInput(control, in);
        back = WriteAndReadBack(control);
    }
    return messages;
}
}  // namespace

// Captions are trimmed and then padded with spaces to 10 characters, with the odd space going to
// the right. "  ABC " trims to "ABC", and its 7 spaces split 3 left and 4 right. A text whose
// trimmed length is already 10 is returned as given, outer spaces included.
TEST(PropertyValues, CentresCaptions)
{
    struct Case
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"AB", "    AB    "},          {"  ABC ", "   ABC    "},       {"", "          "},
        {"ABCDEFGHI", "ABCDEFGHI "},   {"ABCDEFGHIJ", "ABCDEFGHIJ"},   {" ABCDEFGHI", "ABCDEFGHI "},
        {"  ABCDEFGHIJ ", "  ABCDEFGHIJ "},
    };
    // The input text is streamed with each failure so that a failing case can be identified.
    for (const Case& c : cases)
        EXPECT_EQ(CentreCaption(wxString::FromUTF8(c.in)), wxString::FromUTF8(c.out)) << c.in;
}

// Each block loads one kind and checks only the fields that the kind's page of the dialog shows.
TEST(PropertyValues, LoadsTheFieldsOfTheKind)
{
    IFControl light = Make(IFControlKind::PilotLight, 1);
    light.SetLampSignal(1005);
    light.SetStateColour(0, 3);
    light.SetStateColour(1, 4);
    light.SetCaptions(wxS("A"), wxS("B"), wxS("C"), wxS("D"), 0);
    IFPropertyInput in = LoadPropertyInput(light);
    EXPECT_EQ(in.captions[2], wxS("C"));
    // For this control the lamp signal is loaded into the second state-signal field.
    EXPECT_EQ(in.stateSignals[1], wxS("1005"));
    EXPECT_EQ(in.stateSignals[0], wxS("1"));  // not filled for a pilot light
    EXPECT_EQ(in.stateColours[1], 4);
    // Both flags come from subkind 1 here; a later block shows that subkind 2 of a lamp switch
    // loads `rotary` as false.
    EXPECT_TRUE(in.exclamation);
    EXPECT_TRUE(in.rotary);  // subkind 1

    IFControl digital = Make(IFControlKind::DigitalSwitch);
    digital.SetUpperLimit(100);
    digital.SetTopSignal(2001);
    digital.SetSignalCode(2);
    digital.SetDataLimit(0);
    digital.SetInputType(2);
    in = LoadPropertyInput(digital);
    // The limits are loaded as text with six decimals, so an upper limit of 100 reads
    // "100.000000". A lower limit that was never set loads as 0.
    EXPECT_EQ(in.upper, wxS("100.000000"));
    EXPECT_EQ(in.lower, wxS("0.000000"));
    EXPECT_EQ(in.top, wxS("2001"));
    // These flags follow the codes set above: signal code 2 loads `bcd` as true, data limit 0
    // loads `limitOn` as false, and input type 2 loads `pushSwitch` as false.
    EXPECT_TRUE(in.bcd);
    EXPECT_FALSE(in.limitOn);
    EXPECT_FALSE(in.pushSwitch);

    IFControl window = Make(IFControlKind::StringWindow);
    window.SetWindowCount(3);
    window.SetWindowNumber(6);
    in = LoadPropertyInput(window);
    EXPECT_EQ(in.windowCount, wxS("3"));
    EXPECT_EQ(in.windowNumber, wxS("6"));
    // A string window has no top signal, so its field is loaded empty, while its digits field
    // still shows the control's value of 0.
    EXPECT_EQ(in.top, wxS(""));
    EXPECT_EQ(in.digits, wxS("0"));

    IFControl sw = Make(IFControlKind::LampSwitch3Pos, 2);
    sw.SetSignal(2, 2960);
    sw.SetLampSignal(12);
    in = LoadPropertyInput(sw);
    EXPECT_FALSE(in.rotary);
    // State index 2 exists because a three-position lamp switch has three states, and its lamp
    // signal has a field of its own.
    EXPECT_EQ(in.stateSignals[2], wxS("2960"));
    EXPECT_EQ(in.lampSignal, wxS("12"));
}

// Every check in the order the dialog stores the fields, with its exact message.
TEST(PropertyValues, ChecksInOrderWithTheirMessages)
{
    // One table row per check: the kind, an edit applied to the loaded input, and the full list of
    // messages in the order expected.
    struct Case
    {
        const char* name;
        int kind;
        std::function<void(IFPropertyInput&)> edit;
        std::vector<wxString> messages;
    };
    // The message lists also fix the order of the checks. For example, a caption is checked before
    // the switch signal, digits before the top signal, the command length before its number, and
    // the window count before the window number.
    const std::vector<Case> cases = {
        {"digits and top", IFControlKind::DigitalSwitch,
         [](IFPropertyInput& in) {
             in.digits = wxS("6");
             in.top = wxS("1000");
         },
         {kDigitsMessage, kTopMessage}},
        {"top 960 and 2960 pass", IFControlKind::DigitalDisplay,
         [](IFPropertyInput& in) {
             in.digits = wxS("5");
             in.top = wxS("2960");
         },
         {}},
        {"variable digits", IFControlKind::VariableDisplay, [](IFPropertyInput& in) { in.digits = wxS("1"); },
         {kDigitsMessage}},
        {"two-position signals", IFControlKind::Switch2Pos,
         [](IFPropertyInput& in) {
             // Two fields are edited, but only one refusal is expected.
             in.stateSignals[0] = wxS("961");
             in.stateSignals[1] = wxS("2000");
         },
         {kSignalMessage}},
        {"three-position, every field", IFControlKind::Switch3Pos,
         [](IFPropertyInput& in) {
             // Each of the three fields is out of range on its own, so one message per field is
             // expected, all with the same text.
             in.stateSignals[0] = wxS("-1");
             in.stateSignals[1] = wxS("1999");
             in.stateSignals[2] = wxS("2961");
         },
         {kSignalMessage, kSignalMessage, kSignalMessage}},
        {"pilot lamp 1000 passes", IFControlKind::PilotLight, [](IFPropertyInput& in) { in.stateSignals[1] = wxS("1000"); },
         {}},
        {"pilot lamp 1961", IFControlKind::PilotLight, [](IFPropertyInput& in) { in.stateSignals[1] = wxS("1961"); },
         {kLampMessage}},
        {"push button 1000", IFControlKind::PushButton, [](IFPropertyInput& in) { in.stateSignals[1] = wxS("1000"); },
         {kSwitchMessage}},
        {"lamp push button both", IFControlKind::LampPushButton,
         [](IFPropertyInput& in) {
             // One control gets both messages: its first field is checked as a switch signal and
             // its second as a lamp signal.
             in.stateSignals[0] = wxS("1000");
             in.stateSignals[1] = wxS("5000");
         },
         {kSwitchMessage, kLampMessage}},
        {"lamp switch lamp unchecked", IFControlKind::LampSwitch2Pos,
         [](IFPropertyInput& in) { in.lampSignal = wxS("5000"); }, {}},
        {"an empty signal is no signal 0", IFControlKind::PushButton,
         [](IFPropertyInput& in) { in.stateSignals[1] = wxS(""); }, {kSwitchMessage}},
        {"caption with a comma first", IFControlKind::PushButton,
         [](IFPropertyInput& in) {
             in.captions[1] = wxS("a,b");
             in.stateSignals[1] = wxS("1000");
         },
         {wxS("Caption line 2 is not valid.\nA comma or a double quote cannot be stored."), kSwitchMessage}},
        {"quote in the command string", IFControlKind::CommandButton,
         [](IFPropertyInput& in) { in.commandString = wxS("PRINT \"x\""); },
         {wxS("Command String is not valid.\nA comma or a double quote cannot be stored.")}},
        {"comma in the variable name", IFControlKind::StringDisplay,
         [](IFPropertyInput& in) { in.variableName = wxS("a,b"); },
         {wxS("Variable Name is not valid.\nA comma or a double quote cannot be stored.")}},
        {"hidden caption lines are not checked", IFControlKind::StringDisplay,
         [](IFPropertyInput& in) { in.captions[3] = wxS("\""); }, {}},
        {"signal count 17 is refused, not ignored", IFControlKind::DigitalDisplay,
         [](IFPropertyInput& in) {
             // Digits and top are made valid so that the signal count of 17 is the only thing
             // refused.
             in.digits = wxS("2");
             in.top = wxS("0");
             in.signalCount = wxS("17");
         },
         {kCountMessage}},
        {"command string and its number, in the order stored", IFControlKind::CommandButton,
         [](IFPropertyInput& in) {
             // 76 characters is one past the 75 that a command string keeps.
             in.commandString = wxString(wxS('x'), 76);
             in.commandNumber = wxS("21");
         },
         {kCommandLengthMessage, kCommandNumberMessage}},
        {"window count before window number", IFControlKind::StringWindow,
         [](IFPropertyInput& in) {
             in.windowNumber = wxS("9");
             in.windowCount = wxS("0");
         },
         {kWindowCountMessage, kWindowNumberMessage}},
    };
    for (const Case& c : cases)
    {
        // Kinds from 4 up with more than one state get subkind 1, and all others get subkind 0, so
        // the state fields each case edits exist.
        IFControl control = Make(c.kind, IFControlKind::StateCount(c.kind) > 1 && c.kind >= 4 ? 1 : 0);
        // These set values within range (digits 2, command number 1, one window numbered 1), so
        // only the fields a case edits can be refused.
        control.SetDigits(2);
        control.SetCommandNumber(1);
        control.SetWindowCount(1);
        control.SetWindowNumber(1);
        IFPropertyInput in = LoadPropertyInput(control);
        c.edit(in);
        // Comparing whole vectors checks the count, order and text of the messages together.
        EXPECT_EQ(CheckPropertyInput(control, in), c.messages) << c.name;
    }
}

// Each numeric field accepts only text that parses whole into a value it can hold exactly.
// Accepted values must reach the control and survive a write and a fresh read, and anything else
// must give exactly that field's one message.
TEST(PropertyValues, EveryNumericFieldTakesOnlyWhatItHoldsExactly)
{
    // A field of the dialog: how a value is typed into it and read back from the control.
    struct Field
    {
        const char* name;
        std::function<void(IFPropertyInput&, const wxString&)> set;
        std::function<double(const IFControl&)> get;
    };
    const Field digits{"digits", [](IFPropertyInput& in, const wxString& t) { in.digits = t; },
                       [](const IFControl& c) { return c.GetDigits(); }};
    const Field top{"top", [](IFPropertyInput& in, const wxString& t) { in.top = t; },
                    [](const IFControl& c) { return c.GetTopSignal(); }};
    const Field count{"signal count", [](IFPropertyInput& in, const wxString& t) { in.signalCount = t; },
                      [](const IFControl& c) { return c.GetSignalCount(); }};
    const Field upper{"upper", [](IFPropertyInput& in, const wxString& t) { in.upper = t; },
                      [](const IFControl& c) { return c.GetUpperLimit(); }};
    const Field lower{"lower", [](IFPropertyInput& in, const wxString& t) { in.lower = t; },
                      [](const IFControl& c) { return c.GetLowerLimit(); }};
    // Each call captures its state index by value, so the fields made for different indexes stay
    // independent.
    auto signal = [](int s) {
        return Field{"signal", [s](IFPropertyInput& in, const wxString& t) { in.stateSignals[s] = t; },
                     [s](const IFControl& c) { return c.GetSignal(s); }};
    };
    // Typed into the second state field but read back as the lamp signal; the cases use it for
    // kinds 1 and 3.
    const Field lampInGroup2{"lamp (group 2)", [](IFPropertyInput& in, const wxString& t) { in.stateSignals[1] = t; },
                             [](const IFControl& c) { return c.GetLampSignal(); }};
    const Field lamp{"lamp", [](IFPropertyInput& in, const wxString& t) { in.lampSignal = t; },
                     [](const IFControl& c) { return c.GetLampSignal(); }};
    const Field windowNumber{"window number", [](IFPropertyInput& in, const wxString& t) { in.windowNumber = t; },
                             [](const IFControl& c) { return c.GetWindowNumber(); }};
    const Field windowCount{"window count", [](IFPropertyInput& in, const wxString& t) { in.windowCount = t; },
                            [](const IFControl& c) { return c.GetWindowCount(); }};
    const Field commandNumber{"command number", [](IFPropertyInput& in, const wxString& t) { in.commandNumber = t; },
                              [](const IFControl& c) { return c.GetCommandNumber(); }};
    const wxString kUpperMessage =
        wxS("Upper limit is not valid.\nType one decimal number, nothing else, that fits the field and keeps its "
            "value with six decimals.");
    const wxString kLowerMessage =
        wxS("Lower limit is not valid.\nType one decimal number, nothing else, that fits the field and keeps its "
            "value with six decimals.");
    // Eleven digits, which is beyond the range of a 32-bit int (2147483647 has ten), so parsing it
    // must overflow and be refused.
    const char* beyond = "99999999999";
    const char* beyondBelow = "-99999999999";

    struct Case
    {
        int kind;
        Field field;
        const char* typed;
        // An empty refusal means the value is expected to be stored.
        wxString refusal;  // empty: stored
        // For a float field, this is the float nearest the typed value, widened to double.
        double stored;     // what the control then holds
    };
    // The expected results pin the parser's rules. Surrounding blanks and a leading plus sign are
    // accepted (" +03 " gives 3, " 1e2 " gives 100), while trailing letters, hex and a second
    // point are refused. Integer fields refuse an exponent ("1e3") and a fraction ("7.5"). The
    // limits must fit a float ("1e39" is refused, "-3.4e38" is accepted). They must also keep
    // their value at six decimals: "0.0000004" and "0.0000005" are refused, but "-0.000001" is
    // accepted. "123456789.987" is stored as 123456792, the nearest float, since floats at that
    // size are spaced 8 apart.
    const std::vector<Case> cases = {
        {1, lampInGroup2, "1960", {}, 1960},         {1, lampInGroup2, beyond, kLampMessage, 0},
        {2, signal(1), "2960", {}, 2960},            {2, signal(1), beyond, kSwitchMessage, 0},
        {3, signal(0), "960", {}, 960},              {3, signal(0), beyondBelow, kSwitchMessage, 0},
        {3, lampInGroup2, "1000", {}, 1000},         {3, lampInGroup2, beyond, kLampMessage, 0},
        {4, signal(0), "0", {}, 0},                  {4, signal(1), beyond, kSignalMessage, 0},
        {5, signal(0), "2000", {}, 2000},            {5, signal(1), beyondBelow, kSignalMessage, 0},
        {5, signal(2), "12", {}, 12},                {5, signal(2), beyond, kSignalMessage, 0},
        {6, digits, "5", {}, 5},                     {6, digits, beyond, kDigitsMessage, 0},
        {6, top, "2001", {}, 2001},                  {6, top, beyond, kTopMessage, 0},
        {6, count, "16", {}, 16},                    {6, count, beyond, kCountMessage, 0},
        {6, count, "17", kCountMessage, 0},          {6, count, "-1", kCountMessage, 0},
        {6, upper, "2.5", {}, 2.5},                  {6, upper, "0.0000004", kUpperMessage, 0},
        {6, upper, "123456789.987", {}, 123456792},  {6, upper, "1e39", kUpperMessage, 0},
        {6, upper, "1e400", kUpperMessage, 0},       {6, upper, "-3.4e38", {}, -3.4e38f},
        {6, upper, "abc", kUpperMessage, 0},         {6, upper, "0.0000005", kUpperMessage, 0},
        {6, upper, "0x10", kUpperMessage, 0},        {6, upper, "16", {}, 16},
        {6, upper, " 1e2 ", {}, 100},                {6, upper, "2.5.1", kUpperMessage, 0},
        {6, upper, "", kUpperMessage, 0},            {6, lower, "-", kLowerMessage, 0},
        {6, digits, "3x", kDigitsMessage, 0},        {6, digits, " +03 ", {}, 3},
        {6, top, "0x10", kTopMessage, 0},            {6, top, "1e3", kTopMessage, 0},
        {6, lower, "-0.000001", {}, -0.000001f},     {6, lower, "-0.0000001", kLowerMessage, 0},
        {6, lower, "0.1", {}, 0.1f},                 {6, lower, "-1e39", kLowerMessage, 0},
        {7, digits, "2", {}, 2},                     {7, digits, beyondBelow, kDigitsMessage, 0},
        {7, top, "0", {}, 0},                        {7, top, beyondBelow, kTopMessage, 0},
        {7, count, "0", {}, 0},                      {7, count, beyondBelow, kCountMessage, 0},
        {7, count, "8 bits", kCountMessage, 0},
        {8, digits, "3", {}, 3},                     {8, digits, beyond, kDigitsMessage, 0},
        {9, windowNumber, "8", {}, 8},               {9, windowNumber, beyond, kWindowNumberMessage, 0},
        {9, windowNumber, "9", kWindowNumberMessage, 0}, {9, windowNumber, "1a", kWindowNumberMessage, 0},
        {9, windowCount, "7", {}, 7},                {9, windowCount, beyond, kWindowCountMessage, 0},
        {9, windowCount, "0", kWindowCountMessage, 0},
        {10, commandNumber, "20", {}, 20},           {10, commandNumber, beyond, kCommandNumberMessage, 0},
        {10, commandNumber, "0", kCommandNumberMessage, 0}, {10, commandNumber, "7.5", kCommandNumberMessage, 0},
        {1, lampInGroup2, "1000 ", {}, 1000},        {1, lampInGroup2, "", kLampMessage, 0},
        {2, signal(1), "12abc", kSwitchMessage, 0},  {2, signal(1), "", kSwitchMessage, 0},
        {4, signal(0), "0x10", kSignalMessage, 0},   {15, lamp, "5e3", kLampMessage, 0},
        {15, signal(0), "2960", {}, 2960},           {15, signal(1), beyond, kSignalMessage, 0},
        {15, lamp, "5000", {}, 5000},                {15, lamp, "-2147483648", {}, -2147483648.0},
        {15, lamp, beyond, kLampMessage, 0},         {15, lamp, beyondBelow, kLampMessage, 0},
        {16, signal(2), "0", {}, 0},                 {16, signal(0), beyond, kSignalMessage, 0},
        {16, lamp, "2147483647", {}, 2147483647},    {16, lamp, beyond, kLampMessage, 0},
    };
    for (const Case& c : cases)
    {
        // The label streamed on failure: the kind, the field name and the text typed.
        const std::string what = std::to_string(c.kind) + " " + c.field.name + " " + c.typed;
        // The same subkind rule as the checks test, so each kind shows the state fields it has.
        IFControl control = Make(c.kind, IFControlKind::StateCount(c.kind) > 1 && c.kind >= 4 ? 1 : 0);
        // These set values within range for every field a case does not type into, so only the
        // typed field can be refused.
        control.SetDigits(2);
        control.SetSignalCount(8);
        control.SetWindowCount(1);
        control.SetWindowNumber(2);
        control.SetCommandNumber(4);
        Reread back;
        const std::vector<wxString> messages =
            TypeAndStore(control, [&](IFPropertyInput& in) { c.field.set(in, wxString::FromUTF8(c.typed)); }, back);
        // A refused case must give exactly the one message, and there is nothing to check in the
        // control, since TypeAndStore did not store it.
        if (!c.refusal.empty())
        {
            EXPECT_EQ(messages, std::vector<wxString>{c.refusal}) << what;
            continue;
        }
        EXPECT_TRUE(messages.empty()) << what;
        // The control holds the value right after storing it.
        EXPECT_EQ(c.field.get(control), c.stored) << what;
        // What is written reads back as the value typed, and the panel as it was shown.
        EXPECT_EQ(c.field.get(back.control), c.stored) << what;
        EXPECT_TRUE(back.shownAlike) << what;
    }
}

// The texts are stored whole or refused: never cut to what the field keeps.
TEST(PropertyValues, EveryTextFieldIsStoredAsTypedOrRefused)
{
    struct Case
    {
        int kind;
        // Returns a reference into the input, so a case can assign its text directly to the field
        // it tests.
        std::function<wxString&(IFPropertyInput&)> field;
        std::function<wxString(const IFControl&)> get;
        wxString typed;
        wxString refusal;  // empty: stored
    };
    auto caption = [](int line) {
        return [line](IFPropertyInput& in) -> wxString& { return in.captions[line]; };
    };
    // Reads a caption line back through GetCaptionOf with a first argument of 0.
    auto captionOf = [](int line) { return [line](const IFControl& c) { return c.GetCaptionOf(0, line); }; };
    auto command = [](IFPropertyInput& in) -> wxString& { return in.commandString; };
    auto commandOf = [](const IFControl& c) { return c.GetCommandString(); };
    auto name = [](IFPropertyInput& in) -> wxString& { return in.variableName; };
    auto nameOf = [](const IFControl& c) { return c.GetVariableName(); };
    const wxString kCaptionMessage = wxS("Caption line 4 is not valid.\nA caption line keeps at most 10 characters.");
    const std::vector<Case> cases = {
        {10, command, commandOf, wxString(wxS('x'), 75), {}},
        {10, command, commandOf, wxString(wxS('x'), 80), kCommandLengthMessage},
        {10, command, commandOf, wxString(wxS('x'), 76), kCommandLengthMessage},
        {10, command, commandOf, wxS("CALL sub;PRINT 1"), {}},
        {10, caption(3), captionOf(3), wxS("ABCDEFGHIJ"), {}},
        {10, caption(3), captionOf(3), wxS("ABCDEFGHIJK"), kCaptionMessage},
        {8, name, nameOf, wxS("a_variable_name_of_30_letters_"), {}},
        {14, name, nameOf, wxS("$s"), {}},
        // A control character would break the line or change it unseen; the C1 range is
        // the code page's.
        {10, command, commandOf, wxS("HO\tME"), ControlMessage("Command String")},
        {10, command, commandOf, wxS("HOME\n"), ControlMessage("Command String")},
        {10, caption(0), captionOf(0), wxS("ab\r\ncd"), ControlMessage("Caption line 1")},
        {10, caption(3), captionOf(3), wxS("ab\rcd"), ControlMessage("Caption line 4")},
        {10, caption(3), captionOf(3), wxS("ABCDEFGHIJ\tK"), ControlMessage("Caption line 4")},
        {10, caption(1), captionOf(1), wxString(L"a\x7f"), ControlMessage("Caption line 2")},
        {10, caption(1), captionOf(1), wxString(L"a\x81" L"b"), {}},
        {8, name, nameOf, wxString(L"cn\0t", 4), ControlMessage("Variable Name")},
        {14, name, nameOf, wxS("$msg\x1b"), ControlMessage("Variable Name")},
    };
    for (const Case& c : cases)
    {
        // The typed text is converted to UTF-8 for the failure label, because it may hold
        // characters outside ASCII.
        const std::string what = std::to_string(c.kind) + " " + c.typed.utf8_string();
        IFControl control = Make(c.kind);
        control.SetDigits(2);
        control.SetCommandNumber(1);
        Reread back;
        const std::vector<wxString> messages =
            TypeAndStore(control, [&](IFPropertyInput& in) { c.field(in) = c.typed; }, back);
        if (!c.refusal.empty())
        {
            EXPECT_EQ(messages, std::vector<wxString>{c.refusal}) << what;
            continue;
        }
        // ASSERT stops this case before the reads that follow, which assume a stored value.
        ASSERT_TRUE(messages.empty()) << what;
        EXPECT_EQ(c.get(control), c.typed) << what;
        EXPECT_EQ(c.get(back.control), c.typed) << what;
        EXPECT_TRUE(back.shownAlike) << what;
    }
}

// A file may hold values that the dialog refuses when they are typed (a digital display's top
// signal among the inputs, a command string of 80 characters) or that no radio button stands
// for. "Ok" without a change keeps them and the section's bytes; the same field changed is
// refused as any typed value is.
TEST(PropertyValues, OkWithoutAChangeKeepsWhatTheFileHolds)
{
    // Holds 80 characters, five past the limit a typed command string has.
    const std::string command80(80, 'c');
    struct Case
    {
        const char* what;
        std::string line;
        int cell;
        std::function<void(IFPropertyInput&)> change;
        // Empty when the case has no change to try.
        wxString refusal;  // of the changed field (with `change`)
    };
    // Each row holds one line of a section, the cell that line fills, and optionally a change to
    // one field. The change must be refused, while loading and storing the same control untouched
    // must leave the section's lines exactly as read.
    const std::vector<Case> cases = {
        {"digital switch, top among the inputs",
         "8,6,\"  Count\",\"  Set\",10,9,4,1,-1,1010,8,1,2,-1,100.000000,-2.500000,0", 8,
         [](IFPropertyInput& in) { in.top = wxS("1011"); }, kTopMessage},
        {"digital display, top among the inputs and 17 signals", "9,7,\"  Parts\",\"  Done\",10,9,3,1,0,1020,17,2", 9,
         [](IFPropertyInput& in) { in.signalCount = wxS("18"); }, kCountMessage},
        {"variable display of 6 digits", "6,8,\"cnt\",\"  Var\",\" Display\",10,9,6,2,-1", 6,
         [](IFPropertyInput& in) { in.digits = wxS("7"); }, kDigitsMessage},
        {"string window 9", "8,9,9,3,12", 8, [](IFPropertyInput& in) { in.windowNumber = wxS("10"); },
         kWindowNumberMessage},
        {"pilot light, lamp 5000", "0,1,\"  Lamp\",\"  Ready\",\" \",\" \",10,9,4,3,5000,0", 0,
         [](IFPropertyInput& in) { in.stateSignals[1] = wxS("5001"); }, kLampMessage},
        {"push button on an input", "2,2,\"  Start\",\"  Cycle\",\" \",\" \",10,4,3,1001,-1", 2,
         [](IFPropertyInput& in) { in.stateSignals[1] = wxS("1002"); }, kSwitchMessage},
        {"2-position switch, signal 3000", "4,4,1,\"  Mode\",\"  Auto\",\" \",\" \",10,4,3,2003,3000,-1", 4,
         [](IFPropertyInput& in) { in.stateSignals[1] = wxS("3001"); }, kSignalMessage},
        {"command string of 80",
         "11,10,\"  Home\",\" Command\",\"   Push\",\"  Button\",10,4,3,7,\"" + command80 + "\",0", 11,
         [](IFPropertyInput& in) { in.commandString = in.commandString.Left(79) + wxS("d"); },
         kCommandLengthMessage},
        // Codes that neither button of their radio pair stands for, as a toolbox sample writes
        // some of them.
        {"digital switch, codes of no button",
         "5,6,\" Digital\",\"  Switch\",10,9,2,1,1,0,0,0,0,5,0.000000,0.000000,1", 5, nullptr, {}},
        {"variable display, type 0", "14,8,\"\",\"Variable\",\" Display\",10,9,2,0,1", 14, nullptr, {}},
        // Control characters a line of the file may hold, which a typed text may not.
        {"a caption holding a tab", "0,1,\"  La\tmp\",\"  Ready\",\" \",\" \",10,9,4,3,1001,0", 0,
         [](IFPropertyInput& in) { in.captions[0] += wxS("s"); }, ControlMessage("Caption line 1")},
        {"a command string holding a CR",
         "11,10,\"  Home\",\" Command\",\"   Push\",\"  Button\",10,4,3,7,\"HO\rME\",0", 11,
         [](IFPropertyInput& in) { in.commandString = wxS("HO\rMED"); }, ControlMessage("Command String")},
        {"a variable name holding a tab", "6,8,\"c\tnt\",\"  Var\",\" Display\",10,9,5,2,-1", 6,
         [](IFPropertyInput& in) { in.variableName = wxS("c\tnt2"); }, ControlMessage("Variable Name")},
        {"2-position switch, subkind 0", "3,4,0,\"  2 Pos\",\"  Switch\",\" \",\" \",10,3,4,0,0,0", 3, nullptr, {}},
    };
    for (const Case& c : cases)
    {
        coretest::TempPrefs prefs;
        // The section is read with CRLF line ends, and the comparison at the end requires the
        // write to reproduce the lines unchanged.
        std::shared_ptr<BackupDocument> doc = coretest::ReadDoc(".INTER_PANEL_P\r\n" + c.line + "\r\n.END\r\n");
        // A copy of the lines as first read, taken before anything can write to the section.
        const std::vector<std::string> lines = doc->FindSectionExact(".INTER_PANEL_P")->m_lines;
        std::vector<IFControl> controls(IFLocation::kCells);
        IFCellArray cells{};
        for (std::size_t i = 0; i < cells.size(); ++i)
            cells[i] = &controls[i];
        IFPanelSections sections(*prefs);
        sections.Bind(doc.get());
        IFPaletteModel palette;
        sections.Read(cells, palette);
        // Without a writable section, the Write would not test the round trip, so the case stops
        // here.
        ASSERT_TRUE(sections.IsWritable(0)) << c.what;
        IFControl& control = controls[static_cast<std::size_t>(c.cell)];

        // The changed field is checked on a separate copy of the input and never stored, so the
        // control stays as read for the untouched pass below.
        if (c.change)
        {
            IFPropertyInput changed = LoadPropertyInput(control);
            c.change(changed);
            // Called here with the preferences as a third argument, which the earlier tests leave
            // out.
            EXPECT_EQ(CheckPropertyInput(control, changed, &*prefs), std::vector<wxString>{c.refusal}) << c.what;
        }

        // Loaded afresh from the control, so this is what "Ok" without any edit would submit.
        const IFPropertyInput untouched = LoadPropertyInput(control);
        EXPECT_TRUE(CheckPropertyInput(control, untouched, &*prefs).empty()) << c.what;
        StorePropertyInput(control, untouched);
        sections.Write(cells, palette, 4);
        // Comparing the whole section shows that storing untouched values changed no line of it.
        EXPECT_EQ(doc->FindSectionExact(".INTER_PANEL_P")->m_lines, lines) << c.what;
    }
}

// Each block edits the loaded input of one kind and checks that StorePropertyInput turns the texts
// and flags into the control's settings.
TEST(PropertyValues, StoresTheSettings)
{
    IFControl window = Make(IFControlKind::StringWindow);
    window.SetWindowCount(1);
    window.SetWindowNumber(2);
    IFPropertyInput in = LoadPropertyInput(window);
    in.windowNumber = wxS("8");
    in.windowCount = wxS("3");
    StorePropertyInput(window, in);
    EXPECT_EQ(window.GetWindowCount(), 3);
    EXPECT_EQ(window.GetWindowNumber(), 8);

    IFControl command = Make(IFControlKind::CommandButton);
    command.SetCommandNumber(4);
    in = LoadPropertyInput(command);
    in.commandString = wxString(wxS('x'), 75);
    in.commandNumber = wxS("20");
    StorePropertyInput(command, in);
    EXPECT_EQ(command.GetCommandString(), wxString(wxS('x'), 75));
    EXPECT_EQ(command.GetCommandNumber(), 20);

    IFControl digital = Make(IFControlKind::DigitalSwitch);
    digital.SetDigits(2);
    digital.SetSignalCount(8);
    digital.SetUpperLimit(100);
    in = LoadPropertyInput(digital);
    in.digits = wxS("4");
    in.minusOk = true;
    in.signalCount = wxS("16");
    in.lower = wxS("-1.5");
    // The values are checked before storing because the store is meant for input the checks have
    // passed.
    ASSERT_TRUE(CheckPropertyInput(digital, in).empty());
    StorePropertyInput(digital, in);
    EXPECT_EQ(digital.GetDigits(), 4);
    // The flag set to true is stored as −1.
    EXPECT_EQ(digital.GetMinusOk(), -1);
    EXPECT_EQ(digital.GetCaption(2), wxS("  -XXXX   "));
    EXPECT_EQ(digital.GetSignalCount(), 16);
    // The upper limit is left untouched and comes back as the same float.
    EXPECT_FLOAT_EQ(digital.GetUpperLimit(), 100.0f);
    EXPECT_FLOAT_EQ(digital.GetLowerLimit(), -1.5f);

    IFControl lampSwitch = Make(IFControlKind::LampSwitch2Pos, 1);
    in = LoadPropertyInput(lampSwitch);
    in.rotary = false;
    in.lampSignal = wxS("5000");
    in.stateSignals[1] = wxS("2000");
    in.stateColours[1] = 7;
    in.disable = false;
    StorePropertyInput(lampSwitch, in);
    // Clearing `rotary` moves the subkind from 1 to 2, the reverse of how the load sets the flag.
    EXPECT_EQ(lampSwitch.GetSubkind(), 2);
    EXPECT_EQ(lampSwitch.GetLampSignal(), 5000);
    EXPECT_EQ(lampSwitch.GetSignal(1), 2000);
    EXPECT_EQ(lampSwitch.GetStateColour(1), 7);
    // Clearing `disable` stores the no-operating setting as −1.
    EXPECT_EQ(lampSwitch.GetNoOperating(), -1);

    IFControl light = Make(IFControlKind::PilotLight);
    in = LoadPropertyInput(light);
    in.exclamation = true;
    in.stateSignals[1] = wxS("1000");
    StorePropertyInput(light, in);
    // Setting `exclamation` stores subkind 1, and the second state field is stored as the lamp
    // signal.
    EXPECT_EQ(light.GetSubkind(), 1);
    EXPECT_EQ(light.GetLampSignal(), 1000);
}

// For each listed kind, loading a control into the input and storing that input straight back must
// leave every setting as it was.
TEST(PropertyValues, LoadThenStoreChangesNothing)
{
    for (int kind : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 15, 16})
    {
        // Kinds from 4 up get subkind 2, except kinds 6, 7, 8, 9, 10 and 14, which get 0 like
        // kinds 1 to 3.
        IFControl c = Make(kind, kind >= 4 && kind != 6 && kind != 7 && kind != 8 && kind != 9 && kind != 10 && kind != 14 ? 2 : 0);
        c.SetCaptions(wxS(" a"), wxS("b "), wxS("c"), wxS("d"), -1);
        c.SetTextColour(10);
        c.SetBackColour(9);
        c.SetDigits(3);
        c.SetCaption(2, c.GetDigitMask());
        c.SetSignalCode(1);
        c.SetInputType(1);
        c.SetDataLimit(-1);
        c.SetTopSignal(0);
        c.SetSignalCount(1);
        c.SetVariableType(1);
        c.SetCommandNumber(3);
        c.SetCommandString(wxS("1"));
        if (kind != 6 && kind != 7 && kind != 8)
            c.SetCaption(2, wxS("c"));
        if (kind == 9)
        {
            c.SetWindowCount(1);
            c.SetWindowNumber(1);  // a string window's captions are those of its number
        }
        // A copy taken before the load, to compare the settings after the store.
        const IFControl before = c;
        IFPropertyInput in = LoadPropertyInput(c);
        // ASSERT stops this kind, because storing input the checks refuse would say nothing about
        // the round trip.
        ASSERT_TRUE(CheckPropertyInput(c, in).empty()) << kind;
        StorePropertyInput(c, in);
        EXPECT_TRUE(c.SameSettings(before)) << "kind " << kind;
    }
}
