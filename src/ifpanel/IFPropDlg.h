#pragma once

#include <wx/dialog.h>

#include "PropertyValues.h"

class IFPalette;
class Preferences;
class wxBitmapButton;
class wxColourPicker;
class wxIFControl;
class wxRadioButton;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;

// "Control Properties": the modal dialog in which the user edits one control's captions,
// colours, signals and the settings of its kind. The widgets are built by ShowModal, shown
// and labelled for the control's kind and filled from the control; "Ok" checks every field
// first and stores the values only when all pass (a refused field shows its message in a
// "Control Setting" box and keeps the dialog open with the user's entries), so "Cancel"
// always leaves the control exactly as it was. The captions, the command string and the
// variable name go into a line of the file: they take one line of what is pasted or dropped
// into them, and no more than they keep (OneLineField).
//
// The widgets are public so that the designer's tests can read and fill them; they are
// null until ShowModal (or BuildWidgets) has run.
class wxIFPropDlg : public wxDialog
{
public:
    // The palette (not owned) colours the five pickers.
    wxIFPropDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, IFPalette* palette);
    ~wxIFPropDlg() override;

    // The control to edit (not owned); set before ShowModal.
    void SetControl(wxIFControl* control) { m_control = control; }
    wxIFControl* GetControl() const { return m_control; }
    // The designer's encoding (not owned): "Ok" refuses a text it cannot write. Without one
    // texts are not checked against an encoding.
    void SetPreferences(const Preferences* prefs) { m_prefs = prefs; }

    // Builds, fills and runs the dialog: wxID_OK after the values were checked and stored,
    // wxID_CANCEL otherwise (also at once, without a window, when no control was set).
    int ShowModal() override;

    // Creates the widgets and sizers, lays them out for the control's kind and fills them
    // (everything ShowModal does before the modal loop). Needs a control.
    void BuildWidgets();
    // Shows, hides and relabels the widgets for `kind`.
    void LayoutForKind(int kind);
    // Fills the widgets from the control.
    void LoadValues();
    // Checks every field (one "Control Setting" message per refused field, in order) and
    // stores them all into the control when none was refused; returns whether it stored.
    bool ApplyValues();

    // The widgets' values as plain data, and back.
    IFPropertyInput ReadInput() const;
    void WriteInput(const IFPropertyInput& input);

    IFPalette* m_palette;
    wxTextCtrl* m_captionTexts[4] = {};
    wxColourPicker* m_textColourPicker = nullptr;
    wxColourPicker* m_backColourPicker = nullptr;
    wxTextCtrl* m_digitsText = nullptr;
    wxTextCtrl* m_commandText = nullptr;
    wxRadioButton* m_rotaryRadio = nullptr;
    wxRadioButton* m_upDownRadio = nullptr;
    wxRadioButton* m_exclamationYesRadio = nullptr;
    wxRadioButton* m_exclamationNoRadio = nullptr;
    wxRadioButton* m_disableRadio = nullptr;
    wxRadioButton* m_enableRadio = nullptr;
    wxRadioButton* m_minusNoRadio = nullptr;
    wxRadioButton* m_minusYesRadio = nullptr;
    wxRadioButton* m_binaryRadio = nullptr;
    wxRadioButton* m_bcdRadio = nullptr;
    wxTextCtrl* m_lowerText = nullptr;
    wxTextCtrl* m_upperText = nullptr;
    wxRadioButton* m_pushSwitchRadio = nullptr;
    wxRadioButton* m_tenKeysRadio = nullptr;
    wxRadioButton* m_limitOnRadio = nullptr;
    wxRadioButton* m_limitOffRadio = nullptr;
    wxStaticBox* m_stateBoxes[3] = {};
    wxStaticText* m_stateColourLabels[3] = {};
    wxColourPicker* m_statePickers[3] = {};
    wxStaticText* m_stateSignalLabels[3] = {};
    wxTextCtrl* m_stateSignalTexts[3] = {};
    wxStaticText* m_lampSignalLabel = nullptr;
    wxTextCtrl* m_lampSignalText = nullptr;
    wxStaticBox* m_lampBox = nullptr;
    wxTextCtrl* m_windowNumberText = nullptr;
    wxTextCtrl* m_windowCountText = nullptr;
    wxTextCtrl* m_variableNameText = nullptr;
    wxRadioButton* m_intRadio = nullptr;
    wxRadioButton* m_realRadio = nullptr;
    wxTextCtrl* m_topSignalText = nullptr;
    wxTextCtrl* m_signalCountText = nullptr;
    wxStaticBox* m_switchTypeBox = nullptr;
    wxStaticBox* m_exclamationBox = nullptr;
    wxStaticBox* m_commandBox = nullptr;
    wxStaticBox* m_inputTypeBox = nullptr;
    wxStaticBox* m_dataLimitBox = nullptr;
    wxStaticBox* m_minusOkBox = nullptr;
    wxStaticBox* m_variableBox = nullptr;
    wxStaticBox* m_signalRangeBox = nullptr;
    wxStaticBox* m_noOperatingBox = nullptr;
    wxStaticText* m_backColourLabel = nullptr;
    wxStaticText* m_lowerLabel = nullptr;
    wxStaticText* m_digitsLabel = nullptr;
    wxStaticText* m_signalCountLabel = nullptr;
    wxStaticText* m_windowCountLabel = nullptr;
    wxStaticText* m_windowNumberLabel = nullptr;
    wxStaticText* m_textColourLabel = nullptr;
    wxStaticText* m_topLabel = nullptr;
    wxStaticText* m_upperLabel = nullptr;
    wxStaticText* m_nameLabel = nullptr;
    wxBitmapButton* m_centreButtons[4] = {};
    wxTextCtrl* m_commandNumberText = nullptr;
    wxStaticText* m_commandNumberLabel = nullptr;
    wxIFControl* m_control = nullptr;
    const Preferences* m_prefs = nullptr;

    static constexpr int kCentreFirstId = 6000;

private:
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnCentreCaption(wxCommandEvent& event);
    void EndWith(int code);

    // The command string's field takes at most this many characters.
    std::size_t m_commandLimit = kIFCommandLength;

    wxDECLARE_EVENT_TABLE();
};
