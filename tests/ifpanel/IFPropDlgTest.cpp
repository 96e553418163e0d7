// "Control Properties" under Xvfb: the widgets of each kind, loading, the checks and their
// messages through the real "Ok", "Cancel" leaving the control as it was, centring.

#include <functional>
#include <set>

#include <wx/bmpbuttn.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ColourPicker.h"
#include "GuiTest.h"
#include "IFControlWindow.h"
#include "IFPalette.h"
#include "IFPropDlg.h"
#include "PropDlgDriver.h"

namespace
{
class IFPropDlgTest : public GuiTest
{
protected:
    // Makes an 80 by 80 control on the test parent, drawn with the fixture's one palette, and
    // gives it the state count that IFControlKind reports for `kind`, so each kind is built the
    // way the dialog expects to find it.
    wxIFControl* MakeControl(int kind, int subkind = 0)
    {
        auto* control = new wxIFControl(TestParent(), wxID_ANY, wxDefaultPosition, wxSize(80, 80), &m_palette,
                                        wxS("Loc 0"));
        control->SetKind(kind, subkind, IFControlKind::StateCount(kind));
        return control;
    }

    // The labels of the dialog's shown group boxes, and of its shown static texts.
    static std::set<wxString> ShownBoxes(wxWindow* dialog)
    {
        // Only the dialog's direct children are scanned, and hidden ones are skipped. A set is
        // used so that order and repeated labels don't matter when it is compared with a case.
        std::set<wxString> labels;
        for (wxWindow* child : dialog->GetChildren())
            if (auto* box = dynamic_cast<wxStaticBox*>(child); box && box->IsShown())
                labels.insert(box->GetLabel());
        return labels;
    }
    static std::set<wxString> ShownTexts(wxWindow* dialog)
    {
        std::set<wxString> labels;
        for (wxWindow* child : dialog->GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child); text && text->IsShown())
                labels.insert(text->GetLabel());
        return labels;
    }
    // Counts the caption fields that are shown, read straight from the dialog's own array. In
    // WidgetsOfEachKind this is 4, 2 or 0 depending on the kind.
    static int ShownCaptionFields(const wxIFPropDlg& dialog)
    {
        int n = 0;
        for (wxTextCtrl* field : dialog.m_captionTexts)
            n += field->IsShown() ? 1 : 0;
        return n;
    }

    // Every control and dialog made in a test is given this palette by pointer, and it lives as
    // long as the fixture.
    IFPalette m_palette;
};

using Labels = std::set<wxString>;
}  // namespace

TEST_F(IFPropDlgTest, WidgetsOfEachKind)
{
    // One row per kind: the kind, its subkind, how many caption fields are shown, and the exact
    // labels of the shown group boxes and static texts.
    struct Case
    {
        int kind;
        int subkind;
        int captions;
        Labels boxes;
        Labels texts;
    };
    // Each label set must match exactly. A missing label fails the check, and so does an extra
    // shown one. For example, kind 9 shows no caption fields and "Text" as its only box.
    const std::vector<Case> cases = {
        {1, 0, 4, {wxS("Text"), wxS("Exclamation When Off?"), wxS("Off State"), wxS("On State")},
         {wxS("Text Color:"), wxS("Back Color:"), wxS("Color:"), wxS("Signal")}},
        {2, 0, 4, {wxS("Text"), wxS("Off State"), wxS("On State"), wxS("No Operating?")},
         {wxS("Text Color:"), wxS("Color:"), wxS("On Sig")}},
        {3, 0, 4, {wxS("Text"), wxS("Off State"), wxS("On State"), wxS("No Operating?")},
         {wxS("Text Color:"), wxS("Color:"), wxS("Switch"), wxS("Lamp")}},
        {4, 2, 4, {wxS("Text"), wxS("Switch Type"), wxS("Left / Up State"), wxS("Right / Dn State"), wxS("No Operating?")},
         {wxS("Text Color:"), wxS("Color:"), wxS("Signal")}},
        {15, 1, 4,
         {wxS("Text"), wxS("Switch Type"), wxS("Left / Up State"), wxS("Right / Dn State"), wxS("Lamp"),
          wxS("No Operating?")},
         {wxS("Text Color:"), wxS("Color:"), wxS("Signal"), wxS("Signal:")}},
        {5, 1, 4,
         {wxS("Text"), wxS("Switch Type"), wxS("Left / Up State"), wxS("Middle State"), wxS("Right / Dn State"),
          wxS("No Operating?")},
         {wxS("Text Color:"), wxS("Color:"), wxS("Signal"), wxS("Signal:")}},
        {16, 1, 4,
         {wxS("Text"), wxS("Switch Type"), wxS("Left / Up State"), wxS("Middle State"), wxS("Right / Dn State"),
          wxS("Lamp"), wxS("No Operating?")},
         {wxS("Text Color:"), wxS("Color:"), wxS("Signal"), wxS("Signal:")}},
        {6, 0, 2,
         {wxS("Text"), wxS("Signal Range"), wxS("Input Type"), wxS("Data Limit"), wxS("No Operating?"),
          wxS("Minus Ok?")},
         {wxS("Num Digits:"), wxS("Text Color:"), wxS("Back Color:"), wxS("Top:"), wxS("Num Sigs:"), wxS("Upper:"),
          wxS("Lower:")}},
        {7, 0, 2, {wxS("Text"), wxS("Signal Range"), wxS("Minus Ok?")},
         {wxS("Num Digits:"), wxS("Text Color:"), wxS("Back Color:"), wxS("Top:"), wxS("Num Sigs:")}},
        {8, 0, 2, {wxS("Text"), wxS("Variable"), wxS("No Operating?")},
         {wxS("Num Digits:"), wxS("Text Color:"), wxS("Back Color:"), wxS("Name:")}},
        {9, 0, 0, {wxS("Text")}, {wxS("Back Color:"), wxS("Window #:"), wxS("# Windows:")}},
        {10, 0, 4, {wxS("Text"), wxS("Off State"), wxS("On State"), wxS("No Operating?"), wxS("Command String")},
         {wxS("Text Color:"), wxS("Color:"), wxS("Command String No:")}},
        {14, 0, 2, {wxS("Text"), wxS("Variable")}, {wxS("Text Color:"), wxS("Back Color:"), wxS("Name:")}},
    };
    for (const Case& c : cases)
    {
        // A fresh control and dialog are made for each case, so nothing one kind shows carries
        // over to the next.
        wxIFControl* control = MakeControl(c.kind, c.subkind);
        wxIFPropDlg dialog(TestParent(), wxID_ANY, wxS("Control Properties"), wxDefaultPosition, &m_palette);
        // The control must be set before BuildWidgets, since the widgets shown depend on its kind.
        dialog.SetControl(control);
        dialog.BuildWidgets();
        EXPECT_EQ(ShownBoxes(&dialog), c.boxes) << "kind " << c.kind;
        EXPECT_EQ(ShownTexts(&dialog), c.texts) << "kind " << c.kind;
        EXPECT_EQ(ShownCaptionFields(dialog), c.captions) << "kind " << c.kind;
        // Among these cases, only kind 8 shows the integer radio button.
        EXPECT_EQ(dialog.m_intRadio->IsShown(), c.kind == 8);
        // The third state picker is expected only for kind 5, even though kind 16 also shows a
        // "Middle State" box.
        EXPECT_EQ(dialog.m_statePickers[2]->IsShown(), c.kind == 5);
        // The control is destroyed here, so one control per case does not pile up on the shared
        // test parent.
        control->Destroy();
    }
}

TEST_F(IFPropDlgTest, StringWindowDialogIsTallerByItsLastSpacer)
{
    wxIFControl* window = MakeControl(IFControlKind::StringWindow);
    wxIFPropDlg dialog(TestParent(), wxID_ANY, wxS("Control Properties"), wxDefaultPosition, &m_palette);
    dialog.SetControl(window);
    dialog.BuildWidgets();
    // This is the client size, compared against the height of the sizer's second item. For
    // example, columns 300 pixels tall give 300 + 5 + 5 + 40 = 350.
    const wxSize size = dialog.GetClientSize();
    // Five pixels above the columns, the columns, two spacers of 5 and 40 with the hidden
    // command group between them.
    EXPECT_EQ(size.y, dialog.GetSizer()->GetItem(1)->GetSize().y + 5 + 5 + 40);
}

TEST_F(IFPropDlgTest, LoadsTheControl)
{
    // Subkind 2 is expected to load as the up/down switch type (checked below).
    wxIFControl* sw = MakeControl(IFControlKind::Switch2Pos, 2);
    sw->SetCaptions(wxS("  Left"), wxS("Right"), wxS(""), wxS(""), 0);
    sw->SetSignal(1, 2005);
    sw->SetStateColour(0, 6);
    // A value of -1 is expected to load with the enable radio button checked.
    sw->SetNoOperating(-1);
    wxIFPropDlg dialog(TestParent(), wxID_ANY, wxS("Control Properties"), wxDefaultPosition, &m_palette);
    dialog.SetControl(sw);
    dialog.BuildWidgets();
    EXPECT_EQ(dialog.m_captionTexts[0]->GetValue(), wxS("  Left"));
    EXPECT_EQ(dialog.m_stateSignalTexts[1]->GetValue(), wxS("2005"));
    EXPECT_EQ(dialog.m_statePickers[0]->GetIndex(), 6);
    EXPECT_TRUE(dialog.m_upDownRadio->GetValue());
    EXPECT_TRUE(dialog.m_enableRadio->GetValue());
    EXPECT_TRUE(dialog.m_limitOnRadio->GetValue());  // first of its pair, not filled for a switch
    // No digits were set on this switch, so the digits field shows 0.
    EXPECT_EQ(dialog.m_digitsText->GetValue(), wxS("0"));
}

TEST_F(IFPropDlgTest, OkStoresAndCloses)
{
    wxIFControl* digital = MakeControl(IFControlKind::DigitalSwitch);
    digital->SetDigits(2);
    // The driver runs this once the modal dialog is up. ChangeValue fills the fields without
    // sending text events, and the lambda's return value is the code the dialog ends with.
    PropDlgDriver driver([](wxIFPropDlg& d) {
        d.m_digitsText->ChangeValue(wxS("4"));
        d.m_minusYesRadio->SetValue(true);
        d.m_upperText->ChangeValue(wxS("12.5"));
        return PressOk(d);
    });
    wxIFPropDlg dialog(TestParent(), wxID_ANY, wxS("Control Properties"), wxDefaultPosition, &m_palette);
    dialog.SetControl(digital);
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(digital->GetDigits(), 4);
    // On "Ok", caption 2 is rewritten from the digit count and the minus flag. Four digits with
    // minus allowed give "  -XXXX   ".
    EXPECT_EQ(digital->GetCaption(2), wxS("  -XXXX   "));
    EXPECT_FLOAT_EQ(digital->GetUpperLimit(), 12.5f);
    // A count of zero means "Ok" was taken without any message box.
    EXPECT_EQ(Dialogs().Count(), 0u);
}

TEST_F(IFPropDlgTest, RefusedOkShowsEveryMessageInOrderAndCancelKeepsTheControl)
{
    wxIFControl* digital = MakeControl(IFControlKind::DigitalSwitch);
    digital->SetDigits(3);
    digital->SetCaption(0, wxS("Old"));
    // Takes a copy of the settings before the dialog opens, so that SameSettings can prove
    // "Cancel" wrote nothing back.
    const IFControl before = *digital;
    int firstOk = -1;
    PropDlgDriver driver([&](wxIFPropDlg& d) {
        d.m_captionTexts[0]->ChangeValue(wxS("New"));
        d.m_digitsText->ChangeValue(wxS("6"));
        d.m_topSignalText->ChangeValue(wxS("1500"));
        // A refused "Ok" returns 0 and leaves the dialog open, which is why "Cancel" can still be
        // clicked afterwards.
        firstOk = PressOk(d);
        ClickDialogButton(&d, wxID_CANCEL);
        return d.GetReturnCode();
    });
    // Each queued answer dismisses one message box. Two are queued: one for the digit count of 6
    // (outside 2 to 5) and one for the top signal of 1500.
    Dialogs().AnswerMessage(wxID_OK);
    Dialogs().AnswerMessage(wxID_OK);
    wxIFPropDlg dialog(TestParent(), wxID_ANY, wxS("Control Properties"), wxDefaultPosition, &m_palette);
    dialog.SetControl(digital);
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(firstOk, 0);
    ASSERT_EQ(Dialogs().Count(), 2u);
    // Messages are recorded in the order the checks run, so the digit check comes before the top
    // signal check.
    EXPECT_EQ(Dialogs().Records()[0].message, wxS("Num Digits is not valid (Range:2-5)"));
    EXPECT_EQ(Dialogs().Records()[0].caption, wxS("Control Setting"));
    EXPECT_TRUE(Dialogs().Records()[1].message.StartsWith(wxS("Top signal No. is not valid.")));
    EXPECT_TRUE(digital->SameSettings(before));
    EXPECT_EQ(digital->GetCaption(0), wxS("Old"));
}

TEST_F(IFPropDlgTest, CaptionWithACommaIsRefused)
{
    wxIFControl* button = MakeControl(IFControlKind::PushButton);
    PropDlgDriver driver([](wxIFPropDlg& d) {
        d.m_captionTexts[3]->ChangeValue(wxS("a\"b"));
        const int first = PressOk(d);
        d.m_captionTexts[3]->ChangeValue(wxS("ab"));
        // The second "Ok" is pressed only if the first was refused. Otherwise the lambda returns
        // -1, and the test fails on the return code.
        return first == 0 ? PressOk(d) : -1;
    });
    Dialogs().AnswerMessage(wxID_OK);
    wxIFPropDlg dialog(TestParent(), wxID_ANY, wxS("Control Properties"), wxDefaultPosition, &m_palette);
    dialog.SetControl(button);
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(Dialogs().Last().message, wxS("Caption line 4 is not valid.\nA comma or a double quote cannot be stored."));
    EXPECT_EQ(button->GetCaption(3), wxS("ab"));
}

TEST_F(IFPropDlgTest, CentreButtonsCentreTheirLine)
{
    wxIFControl* light = MakeControl(IFControlKind::PilotLight);
    wxIFPropDlg dialog(TestParent(), wxID_ANY, wxS("Control Properties"), wxDefaultPosition, &m_palette);
    dialog.SetControl(light);
    dialog.BuildWidgets();
    dialog.m_captionTexts[1]->ChangeValue(wxS("AB"));
    // Centre button ids run from kCentreFirstId, so adding 1 picks the button for caption line
    // index 1.
    ClickDialogButton(&dialog, wxIFPropDlg::kCentreFirstId + 1);
    // Centring pads to ten characters with the spare space split evenly. "AB" leaves 8 spaces,
    // giving 4 on each side.
    EXPECT_EQ(dialog.m_captionTexts[1]->GetValue(), wxS("    AB    "));
    EXPECT_EQ(light->GetCaption(1), wxS(""));  // the control changes only on "Ok"
    // Checks that the centre button got a bitmap, not just that it exists.
    EXPECT_TRUE(dialog.m_centreButtons[0]->GetBitmapLabel().IsOk());
}

TEST_F(IFPropDlgTest, NoControlNoDialog)
{
    PropDlgDriver driver([](wxIFPropDlg&) { return wxID_OK; });
    wxIFPropDlg dialog(TestParent(), wxID_ANY, wxS("Control Properties"), wxDefaultPosition, &m_palette);
    // With no control set, ShowModal returns Cancel without ever showing the dialog.
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(driver.runs, 0);
    // The widgets were never built, so the caption field pointers stay null.
    EXPECT_EQ(dialog.m_captionTexts[0], nullptr);
}
