/*
 * Builds and runs the property dialog for one control. ShowModal calls BuildWidgets once, which
 * creates the widgets of every kind, lays them out in four columns above a command row, and then
 * calls LoadValues. LoadValues runs LayoutForKind to show, hide and retitle widgets for the
 * control's kind, and WriteInput to fill them from LoadPropertyInput. Ok reads the widgets back
 * through ReadInput into an IFPropertyInput, checks it with CheckPropertyInput, and stores it only
 * when no message came back. A non-null m_captionTexts[0] marks the widgets as built and guards
 * the steps that touch them.
 */
#include "IFPropDlg.h"

#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ColourPicker.h"
#include "IFControlWindow.h"
#include "OneLineField.h"
#include "UserPrompt.h"

// Ok and Cancel go to their own handlers. The range covers ids kCentreFirstId to kCentreFirstId +
// 3 inclusive, one id per caption line's centring button.
wxBEGIN_EVENT_TABLE(wxIFPropDlg, wxDialog)
    EVT_BUTTON(wxID_OK, wxIFPropDlg::OnOk)
    EVT_BUTTON(wxID_CANCEL, wxIFPropDlg::OnCancel)
    EVT_COMMAND_RANGE(wxIFPropDlg::kCentreFirstId, wxIFPropDlg::kCentreFirstId + 3, wxEVT_BUTTON,
                      wxIFPropDlg::OnCentreCaption)
wxEND_EVENT_TABLE()

namespace
{
// Pixel sizes of the fixed-size widgets (dialog units converted as width x 6 / 4 and
// height x 13 / 8).
const wxSize kWideRadio(69, 16);
const wxSize kEnableRadio(51, 16);
const wxSize kNumberField(60, 22);
const wxSize kBinaryRadio(52, 16);
const wxSize kBcdRadio(37, 16);
const wxSize kTopLabel(25, 16);
const wxSize kSignalCountLabel(48, 16);
const wxSize kSignalCountField(42, 22);
const wxSize kPushSwitchRadio(102, 16);
const wxSize kTenKeysRadio(90, 16);
const wxSize kShortRadio(42, 16);
const wxSize kShorterRadio(40, 16);
const wxSize kUpperLabel(37, 13);
const wxSize kLowerLabel(34, 13);
const wxSize kNameLabel(33, 13);
const wxSize kNameField(64, 22);
const wxSize kCommandField(448, 22);

// The 16 x 15 picture of the centring buttons: black bars on a transparent ground.
wxBitmap CentreBitmap()
{
    wxImage image(16, 15);
    // Magenta fills the ground and is then made the mask colour, which turns it transparent.
    image.SetRGB(wxRect(0, 0, 16, 15), 255, 0, 255);
    // Long bars span x 2 to 13 and short bars x 4 to 11, so both are centred in the 16-pixel
    // width, with 2 and 4 pixels spare on each side.
    for (int row : {1, 5, 9, 13})
        image.SetRGB(wxRect(2, row, 12, 1), 0, 0, 0);
    for (int row : {3, 7, 11})
        image.SetRGB(wxRect(4, row, 8, 1), 0, 0, 0);
    image.SetMaskColour(255, 0, 255);
    return wxBitmap(image);
}

// The fixed sizes suit the original dialog's font; a label never gets less room than its
// text needs in the toolkit's font.
void AtLeast(wxWindow* window, const wxSize& size)
{
    // wxDefaultSize leaves the toolkit's own size. Otherwise IncTo takes the larger width and the
    // larger height separately: kTopLabel 25 x 16 with a best size of 31 x 14 becomes 31 x 16.
    if (size == wxDefaultSize)
        return;
    wxSize fitted = size;
    fitted.IncTo(window->GetBestSize());
    window->SetMinSize(fitted);
    window->SetSize(fitted);
}

void ShowAll(std::initializer_list<wxWindow*> windows, bool show)
{
    // Null entries are skipped.
    for (wxWindow* w : windows)
        if (w)
            w->Show(show);
}

bool In(int kind, std::initializer_list<int> kinds)
{
    // Linear search; an empty list gives false.
    for (int k : kinds)
        if (k == kind)
            return true;
    return false;
}

wxSizerFlags Item()
{
    // Proportion 0, stretched across the sizer's other direction, with 5 pixels of border on every
    // side.
    return wxSizerFlags(0).Expand().Border(wxALL, 5);
}

wxBoxSizer* Row(wxWindow* a, wxWindow* b)
{
    // The returned sizer belongs to whichever sizer it is added to.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(a, Item());
    row->Add(b, Item());
    return row;
}
}  // namespace

// Only keeps the palette. The widgets are created later by BuildWidgets, so until then every
// widget pointer is null.
wxIFPropDlg::wxIFPropDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         IFPalette* palette)
    : wxDialog(parent, id, title, pos, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, wxS("dialog")), m_palette(palette)
{
}

wxIFPropDlg::~wxIFPropDlg() = default;

int wxIFPropDlg::ShowModal()
{
    // Without a control, no window is shown and the caller gets wxID_CANCEL.
    if (!m_control)
        return wxID_CANCEL;
    // BuildWidgets returns at once when the widgets already exist.
    BuildWidgets();
    return wxDialog::ShowModal();
}

void wxIFPropDlg::BuildWidgets()
{
    // A second call neither rebuilds nor refills the widgets, because the first caption field
    // already exists.
    if (!m_control || m_captionTexts[0])
        return;
    // A fixed-pitch family, so the width of ten X's covers any ten characters in this font.
    const wxFont captionFont(wxFontInfo(10).Family(wxFONTFAMILY_MODERN));
    wxClientDC dc(this);
    dc.SetFont(captionFont);
    // The fields fit their text plus 6 pixels, and at least what the toolkit's entry needs
    // around that text (its frame and padding).
    const wxSize captionExtent = dc.GetTextExtent(wxS("XXXXXXXXXX"));
    const wxSize smallExtent = dc.GetTextExtent(wxS("XX"));
    wxSize captionSize = captionExtent + wxSize(6, 6);
    wxSize smallSize = smallExtent + wxSize(6, 6);
    wxSize numberSize = kNumberField;
    {
        // A throwaway entry, destroyed at the end of this block, asks the toolkit how large an
        // entry must be around a given text size. IncTo keeps the larger of that and the text
        // extent plus 6.
        wxTextCtrl probe(this, wxID_ANY);
        probe.SetFont(captionFont);
        captionSize.IncTo(probe.GetSizeFromTextSize(captionExtent));
        smallSize.IncTo(probe.GetSizeFromTextSize(smallExtent));
        // The number fields use the dialog's own font, so the probe measures them in that font.
        probe.SetFont(GetFont());
        // Room for a limit as the dialog shows it ("100.000000").
        numberSize.IncTo(wxSize(probe.GetSizeFromTextSize(probe.GetTextExtent(wxS("0000.000000"))).x, 0));
    }

    auto box = [this](const wxString& label) {
        return new wxStaticBox(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, wxS("groupBox"));
    };
    // Labels get at least their given size and at least their text's best size through AtLeast.
    // Fields, by contrast, take the size exactly as given.
    auto text = [this](const wxString& label, const wxSize& size = wxDefaultSize) {
        auto* t = new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, wxS("staticText"));
        AtLeast(t, size);
        return t;
    };
    auto field = [this](const wxString& value, const wxSize& size = wxDefaultSize) {
        return new wxTextCtrl(this, wxID_ANY, value, wxDefaultPosition, size, 0, wxDefaultValidator, wxS("text"));
    };
    // A radio created with first set carries wxRB_GROUP, which opens a new group for the radios
    // created after it, and starts out selected. WriteInput later selects the stored choice.
    auto radio = [this](const wxString& label, const wxSize& size, bool first) {
        auto* r = new wxRadioButton(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0,
                                    wxDefaultValidator, wxS("radioButton"));
        AtLeast(r, size);
        if (first)
            r->SetValue(true);
        return r;
    };
    auto picker = [this] { return new wxColourPicker(this, wxID_ANY, wxDefaultPosition, m_palette, false); };

    wxStaticBox* textBox = box(_("Text"));
    // Each caption field starts as a single space in the caption font and is limited to
    // kIFCaptionLength characters.
    for (auto& caption : m_captionTexts)
    {
        caption = field(wxS(" "), captionSize);
        caption->SetFont(captionFont);
        caption->SetMaxLength(kIFCaptionLength);
    }
    for (int line = 0; line < 4; ++line)
        OneLineField::Attach(m_captionTexts[line], wxString::Format(_("Caption line %d"), line + 1),
                             _("Control Setting"), [] { return std::size_t(kIFCaptionLength); });
    m_digitsLabel = text(_("Num Digits:"));
    m_digitsText = field(wxS("3"), smallSize);
    m_textColourLabel = text(_("Text Color:"));
    m_textColourPicker = picker();
    m_backColourLabel = text(_("Back Color:"));
    m_backColourPicker = picker();
    m_windowNumberLabel = text(_("Window #:"));
    m_windowNumberText = field(wxS("1"), smallSize);
    m_windowCountLabel = text(_("# Windows:"));
    m_windowCountText = field(wxS("1"), smallSize);
    // One bitmap serves all four buttons.
    const wxBitmap centre = CentreBitmap();
    // Button i gets id kCentreFirstId + i, which OnCentreCaption turns back into the caption
    // index.
    for (int i = 0; i < 4; ++i)
        m_centreButtons[i] = new wxBitmapButton(this, kCentreFirstId + i, centre, wxDefaultPosition, wxDefaultSize,
                                                wxBU_AUTODRAW, wxDefaultValidator, wxS("button"));

    m_switchTypeBox = box(_("Switch Type"));
    // Each group's first radio opens the group, so creation order matters: every partner radio is
    // created right after its opener.
    m_rotaryRadio = radio(_("Rotary"), kWideRadio, true);
    m_upDownRadio = radio(_("Up/Down"), kWideRadio, false);
    m_exclamationBox = box(_("Exclamation When Off?"));
    m_exclamationNoRadio = radio(_("No"), kWideRadio, true);
    m_exclamationYesRadio = radio(_("Yes"), kWideRadio, false);
    // Initial titles only; LayoutForKind retitles these groups for the control's kind.
    const wxString stateTitles[3] = {_("Left / Up State"), _("Middle State"), _("Right / Down State")};
    for (int i = 0; i < 3; ++i)
    {
        m_stateBoxes[i] = box(stateTitles[i]);
        m_stateSignalLabels[i] = text(_("Signal:"));
        m_stateSignalTexts[i] = field(wxS("1"), numberSize);
        m_stateColourLabels[i] = text(_("Color:"));
        m_statePickers[i] = picker();
    }
    m_signalRangeBox = box(_("Signal Range"));
    m_binaryRadio = radio(_("Binary"), kBinaryRadio, true);
    m_bcdRadio = radio(_("BCD"), kBcdRadio, false);
    m_topLabel = text(_("Top:"), kTopLabel);
    m_topSignalText = field(wxString(), numberSize);
    m_signalCountLabel = text(_("Num Sigs:"), kSignalCountLabel);
    m_signalCountText = field(wxS("1"), kSignalCountField);
    m_inputTypeBox = box(_("Input Type"));
    m_pushSwitchRadio = radio(_("Push Switch"), kPushSwitchRadio, true);
    m_tenKeysRadio = radio(_("Ten Keys"), kTenKeysRadio, false);
    m_dataLimitBox = box(_("Data Limit"));
    m_limitOnRadio = radio(_("On"), kShortRadio, true);
    m_limitOffRadio = radio(_("Off"), kShorterRadio, false);
    m_upperLabel = text(_("Upper:"), kUpperLabel);
    m_upperText = field(wxString(), numberSize);
    m_lowerLabel = text(_("Lower:"), kLowerLabel);
    m_lowerText = field(wxString(), numberSize);
    m_variableBox = box(_("Variable"));
    m_nameLabel = text(_("Name:"), kNameLabel);
    m_variableNameText = field(wxString(), kNameField);
    // No limit function is passed here, unlike for the captions and the command string.
    OneLineField::Attach(m_variableNameText, _("Variable Name"), _("Control Setting"));
    m_intRadio = radio(_("Int"), kShortRadio, true);
    m_realRadio = radio(_("Real"), kEnableRadio, false);
    m_lampBox = box(_("Lamp"));
    m_lampSignalLabel = text(_("Signal:"));
    m_lampSignalText = field(wxS("1"), numberSize);
    m_noOperatingBox = box(_("No Operating?"));
    m_disableRadio = radio(_("Disable"), kWideRadio, true);
    m_enableRadio = radio(_("Enable"), kEnableRadio, false);
    m_minusOkBox = box(_("Minus Ok?"));
    m_minusNoRadio = radio(_("No"), kShortRadio, true);
    m_minusYesRadio = radio(_("Yes"), kShorterRadio, false);
    auto* ok = new wxButton(this, wxID_OK, _("Ok"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                            wxS("button"));
    ok->SetDefault();
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, wxS("button"));
    m_commandBox = box(_("Command String"));
    m_commandNumberLabel = text(_("Command String No:"));
    m_commandNumberText = field(wxString(), smallSize);
    m_commandText = field(_("1"), kCommandField);
    // The limit follows the command string shown (WriteInput).
    OneLineField::Attach(m_commandText, _("Command String"), _("Control Setting"),
                         [this] { return m_commandLimit; });

    // Column 1: the captions and the settings of the text, switch type, exclamation.
    auto* textGroup = new wxStaticBoxSizer(textBox, wxVERTICAL);
    // Each caption line sits beside its own centring button.
    for (int i = 0; i < 4; ++i)
        textGroup->Add(Row(m_captionTexts[i], m_centreButtons[i]));
    textGroup->Add(Row(m_digitsLabel, m_digitsText));
    textGroup->Add(Row(m_textColourLabel, m_textColourPicker));
    textGroup->Add(Row(m_backColourLabel, m_backColourPicker));
    textGroup->Add(Row(m_windowNumberLabel, m_windowNumberText));
    textGroup->Add(Row(m_windowCountLabel, m_windowCountText));
    auto* switchGroup = new wxStaticBoxSizer(m_switchTypeBox, wxVERTICAL);
    switchGroup->Add(m_rotaryRadio, Item());
    switchGroup->Add(m_upDownRadio, Item());
    auto* exclamationGroup = new wxStaticBoxSizer(m_exclamationBox, wxHORIZONTAL);
    exclamationGroup->Add(m_exclamationNoRadio, Item());
    exclamationGroup->Add(m_exclamationYesRadio, Item());
    auto* column1 = new wxBoxSizer(wxVERTICAL);
    column1->Add(textGroup);
    column1->Add(switchGroup, wxSizerFlags(0).Expand());
    column1->Add(exclamationGroup);

    // Column 2: the state groups and the settings of displays, switches and lamps.
    auto* column2 = new wxBoxSizer(wxVERTICAL);
    for (int i = 0; i < 3; ++i)
    {
        auto* group = new wxStaticBoxSizer(m_stateBoxes[i], wxVERTICAL);
        group->Add(Row(m_stateSignalLabels[i], m_stateSignalTexts[i]));
        group->Add(Row(m_stateColourLabels[i], m_statePickers[i]));
        column2->Add(group, wxSizerFlags(0).Expand());
    }
    auto* rangeGroup = new wxStaticBoxSizer(m_signalRangeBox, wxVERTICAL);
    rangeGroup->Add(Row(m_binaryRadio, m_bcdRadio));
    rangeGroup->Add(Row(m_topLabel, m_topSignalText));
    rangeGroup->Add(Row(m_signalCountLabel, m_signalCountText));
    column2->Add(rangeGroup, wxSizerFlags(0).Expand());
    auto* inputGroup = new wxStaticBoxSizer(m_inputTypeBox, wxVERTICAL);
    inputGroup->Add(m_pushSwitchRadio, Item());
    inputGroup->Add(m_tenKeysRadio, Item());
    column2->Add(inputGroup, wxSizerFlags(0).Expand());
    auto* limitGroup = new wxStaticBoxSizer(m_dataLimitBox, wxVERTICAL);
    limitGroup->Add(Row(m_limitOnRadio, m_limitOffRadio));
    limitGroup->Add(Row(m_upperLabel, m_upperText));
    limitGroup->Add(Row(m_lowerLabel, m_lowerText));
    column2->Add(limitGroup, wxSizerFlags(0).Expand());
    auto* variableGroup = new wxStaticBoxSizer(m_variableBox, wxVERTICAL);
    variableGroup->Add(Row(m_nameLabel, m_variableNameText));
    variableGroup->Add(Row(m_intRadio, m_realRadio));
    column2->Add(variableGroup, wxSizerFlags(0).Expand());
    auto* lampGroup = new wxStaticBoxSizer(m_lampBox, wxVERTICAL);
    lampGroup->Add(Row(m_lampSignalLabel, m_lampSignalText));
    column2->Add(lampGroup, wxSizerFlags(0).Expand());

    // Column 3: "No Operating?" and "Minus Ok?"; column 4: the buttons.
    auto* column3 = new wxBoxSizer(wxVERTICAL);
    auto* operatingGroup = new wxStaticBoxSizer(m_noOperatingBox, wxVERTICAL);
    operatingGroup->Add(m_disableRadio, Item());
    operatingGroup->Add(m_enableRadio, Item());
    column3->Add(operatingGroup, wxSizerFlags(0).Expand());
    auto* minusGroup = new wxStaticBoxSizer(m_minusOkBox, wxHORIZONTAL);
    minusGroup->Add(m_minusNoRadio, Item());
    minusGroup->Add(m_minusYesRadio, Item());
    column3->Add(minusGroup, wxSizerFlags(0).Expand());
    auto* column4 = new wxBoxSizer(wxVERTICAL);
    column4->Add(ok, Item());
    column4->Add(cancel, Item());

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    // 5-pixel spacers go between the four columns and at both ends.
    columns->AddSpacer(5);
    columns->Add(column1);
    columns->AddSpacer(5);
    columns->Add(column2);
    columns->AddSpacer(5);
    columns->Add(column3);
    columns->AddSpacer(5);
    columns->Add(column4);
    columns->AddSpacer(5);

    auto* commandGroup = new wxStaticBoxSizer(m_commandBox, wxVERTICAL);
    auto* commandRow = new wxBoxSizer(wxHORIZONTAL);
    commandRow->Add(m_commandNumberLabel, wxSizerFlags(0).Border(wxALL, 5));
    commandRow->Add(m_commandNumberText, wxSizerFlags(0).Border(wxALL, 5));
    commandGroup->Add(commandRow);
    commandGroup->Add(m_commandText, Item());

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->AddSpacer(5);
    top->Add(columns);
    top->AddSpacer(5);
    top->Add(commandGroup, wxSizerFlags(0).Expand().Border(wxALL, 5));
    // A StringWindow gets 40 pixels below the command group instead of 5.
    top->AddSpacer(m_control->GetKind() == IFControlKind::StringWindow ? 40 : 5);

    // Values load before the sizer is fitted, so LayoutForKind has already hidden the unused
    // widgets. Hidden windows take no room in a sizer, so the fitted size covers only what this
    // kind shows.
    LoadValues();

    // Passing true deletes any sizer set before.
    SetSizer(top, true);
    // The fitted size becomes both the minimum and the current client size, so the dialog cannot
    // be shrunk below its content.
    const wxSize fit = top->ComputeFittingClientSize(this);
    SetMinClientSize(fit);
    SetClientSize(fit);
    top->Layout();
    ok->SetFocus();
}

void wxIFPropDlg::LayoutForKind(int kind)
{
    using namespace IFControlKind;
    // There is nothing to lay out before BuildWidgets has created the widgets.
    if (!m_captionTexts[0])
        return;
    ShowAll({m_captionTexts[0], m_captionTexts[1], m_centreButtons[0], m_centreButtons[1]}, kind != StringWindow);
    const bool lines34 = !In(kind, {DigitalSwitch, DigitalDisplay, VariableDisplay, StringWindow, StringDisplay});
    ShowAll({m_captionTexts[2], m_captionTexts[3], m_centreButtons[2], m_centreButtons[3]}, lines34);
    ShowAll({m_digitsLabel, m_digitsText}, In(kind, {DigitalSwitch, DigitalDisplay, VariableDisplay}));
    ShowAll({m_textColourLabel, m_textColourPicker}, kind != StringWindow);
    ShowAll({m_backColourLabel, m_backColourPicker},
            In(kind, {PilotLight, DigitalSwitch, DigitalDisplay, VariableDisplay, StringWindow, StringDisplay}));
    ShowAll({m_windowNumberLabel, m_windowNumberText, m_windowCountLabel, m_windowCountText}, kind == StringWindow);
    ShowAll({m_switchTypeBox, m_rotaryRadio, m_upDownRadio},
            In(kind, {Switch2Pos, Switch3Pos, LampSwitch2Pos, LampSwitch3Pos}));
    ShowAll({m_exclamationBox, m_exclamationNoRadio, m_exclamationYesRadio}, kind == PilotLight);
    ShowAll({m_noOperatingBox, m_disableRadio, m_enableRadio},
            In(kind, {PushButton, LampPushButton, Switch2Pos, Switch3Pos, DigitalSwitch, VariableDisplay,
                      CommandButton, LampSwitch2Pos, LampSwitch3Pos}));
    const bool digital = In(kind, {DigitalSwitch, DigitalDisplay});
    ShowAll({m_signalRangeBox, m_binaryRadio, m_bcdRadio, m_topLabel, m_topSignalText, m_signalCountLabel,
             m_signalCountText},
            digital);
    ShowAll({m_inputTypeBox, m_pushSwitchRadio, m_tenKeysRadio, m_dataLimitBox, m_limitOnRadio, m_limitOffRadio,
             m_upperLabel, m_upperText, m_lowerLabel, m_lowerText},
            kind == DigitalSwitch);
    ShowAll({m_variableBox, m_nameLabel, m_variableNameText}, In(kind, {VariableDisplay, StringDisplay}));
    // The Int/Real pair shows only for VariableDisplay, while the variable name also serves
    // StringDisplay.
    ShowAll({m_intRadio, m_realRadio}, kind == VariableDisplay);
    ShowAll({m_lampBox, m_lampSignalLabel, m_lampSignalText}, In(kind, {LampSwitch2Pos, LampSwitch3Pos}));
    ShowAll({m_minusOkBox, m_minusNoRadio, m_minusYesRadio}, digital);
    ShowAll({m_commandBox, m_commandNumberLabel, m_commandNumberText, m_commandText}, kind == CommandButton);

    // The state groups: which parts show, and their titles.
    enum Part
    {
        Hidden,
        ColourOnly,
        SignalAndColour,
        SignalOnly
    };
    // One state group's visibility, box title and signal label text. An empty title leaves the
    // box's current title, whether set at creation or by an earlier call.
    struct Group
    {
        Part part;
        wxString box;
        wxString signal;  // empty: the label keeps its text
    };
    // Kinds without a case below, such as DigitalDisplay or StringWindow, hide all three groups.
    Group groups[3] = {{Hidden, {}, {}}, {Hidden, {}, {}}, {Hidden, {}, {}}};
    const wxString off = _("Off State"), on = _("On State"), leftUp = _("Left / Up State"),
                   middle = _("Middle State"), rightDown = _("Right / Dn State"), signal = _("Signal");
    switch (kind)
    {
    case PilotLight:
        groups[0] = {ColourOnly, off, {}};
        groups[1] = {SignalAndColour, on, signal};
        break;
    case PushButton:
        groups[0] = {ColourOnly, off, {}};
        groups[1] = {SignalAndColour, on, _("On Sig")};
        break;
    case LampPushButton:
        groups[0] = {SignalAndColour, off, _("Switch")};
        groups[1] = {SignalAndColour, on, _("Lamp")};
        break;
    case Switch2Pos:
    case LampSwitch2Pos:
        groups[0] = {SignalAndColour, leftUp, signal};
        groups[1] = {SignalAndColour, rightDown, signal};
        break;
    case Switch3Pos:
    case LampSwitch3Pos:
        groups[0] = {SignalAndColour, leftUp, signal};
        groups[1] = {SignalAndColour, middle, signal};
        // Both three-position kinds show a third group. LampSwitch3Pos shows only its signal,
        // while Switch3Pos shows signal and colour; the empty signal text keeps the label's
        // earlier wording.
        groups[2] = {kind == Switch3Pos ? SignalAndColour : SignalOnly, rightDown, {}};
        break;
    case CommandButton:
        groups[0] = {ColourOnly, off, {}};
        groups[1] = {ColourOnly, on, {}};
        break;
    default:
        break;
    }
    for (int i = 0; i < 3; ++i)
    {
        const Group& g = groups[i];
        // The box is shown or hidden on its own; its signal row and colour row follow the part
        // separately below.
        m_stateBoxes[i]->Show(g.part != Hidden);
        if (!g.box.empty())
            m_stateBoxes[i]->SetLabel(g.box);
        if (!g.signal.empty())
            m_stateSignalLabels[i]->SetLabel(g.signal);
        ShowAll({m_stateSignalLabels[i], m_stateSignalTexts[i]}, g.part == SignalAndColour || g.part == SignalOnly);
        ShowAll({m_stateColourLabels[i], m_statePickers[i]}, g.part == SignalAndColour || g.part == ColourOnly);
    }
}

void wxIFPropDlg::LoadValues()
{
    if (!m_control)
        return;
    // Layout comes before the values, which are taken from the control through LoadPropertyInput.
    LayoutForKind(m_control->GetKind());
    WriteInput(LoadPropertyInput(*m_control));
}

// Copies each field's text and each picker's palette index without checking them;
// CheckPropertyInput does the checking in ApplyValues. Each radio pair becomes one bool read from
// one of its buttons, so exclamation is true when Yes is selected.
IFPropertyInput wxIFPropDlg::ReadInput() const
{
    IFPropertyInput in;
    for (int i = 0; i < 4; ++i)
        in.captions[i] = m_captionTexts[i]->GetValue();
    in.textColour = m_textColourPicker->GetIndex();
    in.backColour = m_backColourPicker->GetIndex();
    in.digits = m_digitsText->GetValue();
    in.commandString = m_commandText->GetValue();
    in.commandNumber = m_commandNumberText->GetValue();
    in.rotary = m_rotaryRadio->GetValue();
    in.exclamation = m_exclamationYesRadio->GetValue();
    in.disable = m_disableRadio->GetValue();
    in.minusOk = m_minusYesRadio->GetValue();
    in.bcd = m_bcdRadio->GetValue();
    in.top = m_topSignalText->GetValue();
    in.signalCount = m_signalCountText->GetValue();
    in.lower = m_lowerText->GetValue();
    in.upper = m_upperText->GetValue();
    in.pushSwitch = m_pushSwitchRadio->GetValue();
    in.limitOn = m_limitOnRadio->GetValue();
    for (int i = 0; i < 3; ++i)
    {
        in.stateSignals[i] = m_stateSignalTexts[i]->GetValue();
        in.stateColours[i] = m_statePickers[i]->GetIndex();
    }
    in.lampSignal = m_lampSignalText->GetValue();
    in.windowNumber = m_windowNumberText->GetValue();
    in.windowCount = m_windowCountText->GetValue();
    in.variableName = m_variableNameText->GetValue();
    in.intType = m_intRadio->GetValue();
    return in;
}

void wxIFPropDlg::WriteInput(const IFPropertyInput& in)
{
    // Selecting one radio of a group deselects its partner, so a pair needs only one SetValue.
    auto pair = [](wxRadioButton* first, wxRadioButton* second, bool firstOn) {
        (firstOn ? first : second)->SetValue(true);
    };
    for (int i = 0; i < 4; ++i)
        m_captionTexts[i]->ChangeValue(in.captions[i]);
    m_textColourPicker->SetIndex(in.textColour);
    m_backColourPicker->SetIndex(in.backColour);
    m_digitsText->ChangeValue(in.digits);
    // The field takes no character beyond what a command string keeps, as the caption fields
    // take no 11th; a longer one from the file is shown whole (a shorter limit would cut it
    // unseen) and kept while it is left as it is: changed, it must be made short enough.
    m_commandLimit = std::max<std::size_t>(kIFCommandLength, in.commandString.length());
    // Set before the value, and read back by the field's OneLineField limit function.
    m_commandText->SetMaxLength(static_cast<unsigned long>(m_commandLimit));
    m_commandText->ChangeValue(in.commandString);
    m_commandNumberText->ChangeValue(in.commandNumber);
    pair(m_rotaryRadio, m_upDownRadio, in.rotary);
    pair(m_exclamationYesRadio, m_exclamationNoRadio, in.exclamation);
    pair(m_disableRadio, m_enableRadio, in.disable);
    pair(m_minusYesRadio, m_minusNoRadio, in.minusOk);
    pair(m_bcdRadio, m_binaryRadio, in.bcd);
    m_topSignalText->ChangeValue(in.top);
    m_signalCountText->ChangeValue(in.signalCount);
    m_lowerText->ChangeValue(in.lower);
    m_upperText->ChangeValue(in.upper);
    pair(m_pushSwitchRadio, m_tenKeysRadio, in.pushSwitch);
    pair(m_limitOnRadio, m_limitOffRadio, in.limitOn);
    for (int i = 0; i < 3; ++i)
    {
        m_stateSignalTexts[i]->ChangeValue(in.stateSignals[i]);
        m_statePickers[i]->SetIndex(in.stateColours[i]);
    }
    m_lampSignalText->ChangeValue(in.lampSignal);
    m_windowNumberText->ChangeValue(in.windowNumber);
    m_windowCountText->ChangeValue(in.windowCount);
    m_variableNameText->ChangeValue(in.variableName);
    pair(m_intRadio, m_realRadio, in.intType);
}

bool wxIFPropDlg::ApplyValues()
{
    // Returns true without checking when there is no control or the widgets were never built.
    if (!m_control || !m_captionTexts[0])
        return true;
    const IFPropertyInput input = ReadInput();
    const std::vector<wxString> messages = CheckPropertyInput(*m_control, input, m_prefs);
    // Every message is shown, one box each and in order. If any came back, nothing is stored.
    for (const wxString& message : messages)
        UserPrompt::Show(message, _("Control Setting"), wxOK | wxICON_EXCLAMATION);
    if (!messages.empty())
        return false;
    // Stores exactly the input that was checked, then redraws the control.
    StorePropertyInput(*m_control, input);
    m_control->Refresh();
    return true;
}

void wxIFPropDlg::EndWith(int code)
{
    // EndModal applies only while the modal loop runs. A dialog shown otherwise gets the code set
    // and is hidden instead.
    if (IsModal())
        EndModal(code);
    else
    {
        SetReturnCode(code);
        Hide();
    }
}

void wxIFPropDlg::OnOk(wxCommandEvent& WXUNUSED(event))
{
    // When a check fails, the dialog stays open with the user's entries.
    if (ApplyValues())
        EndWith(wxID_OK);
}

void wxIFPropDlg::OnCancel(wxCommandEvent& WXUNUSED(event))
{
    EndWith(wxID_CANCEL);
}

void wxIFPropDlg::OnCentreCaption(wxCommandEvent& event)
{
    // Recovers the caption index from the button id. An index outside 0 to 3, or a caption not yet
    // built, is ignored.
    const int line = event.GetId() - kCentreFirstId;
    if (line < 0 || line > 3 || !m_captionTexts[line])
        return;
    // The line's text is replaced by CentreCaption's result without raising a text event.
    m_captionTexts[line]->ChangeValue(CentreCaption(m_captionTexts[line]->GetValue()));
}
