// The program's ten event types: distinct, none of the toolkit's, and routed to the main
// window's handlers by its event table.

#include <set>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/treectrl.h>

#include "GuiTest.h"
#include "ProgramEvents.h"

namespace
{
// A set built from the ten types has ten members only if no two are equal. Each listed toolkit
// type must also be absent, since an equal value would send one kind of event to the other's
// handlers.
TEST(ProgramEvents, TenDistinctTypesNoneOfThemTheToolkits)
{
    const std::vector<wxEventType> ours = {
        wxEVT_OPEN_PROGRAM, wxEVT_SECTION_SAVED, wxEVT_COLOUR_SELECTED, wxEVT_CONNECTION_LOST,
        wxEVT_ROBOT_OUTPUT, wxEVT_FILE_DROPPED,  wxEVT_XY_PLOT,         wxEVT_TEXT_DROPPED,
        wxEVT_SIGNAL_CHANGED, wxEVT_DOCUMENT_MODIFIED,
    };
    const std::set<wxEventType> distinct(ours.begin(), ours.end());
    EXPECT_EQ(distinct.size(), 10u);

    const std::vector<wxEventType> toolkit = {
        wxEVT_NULL, wxEVT_ANY, wxEVT_MENU, wxEVT_BUTTON, wxEVT_TEXT, wxEVT_CLOSE_WINDOW,
        wxEVT_ACTIVATE, wxEVT_IDLE, wxEVT_PAINT, wxEVT_SIZE, wxEVT_TIMER, wxEVT_THREAD,
        wxEVT_KEY_DOWN, wxEVT_CHAR, wxEVT_LEFT_DOWN, wxEVT_TREE_ITEM_ACTIVATED,
        wxEVT_TREE_ITEM_MENU, wxEVT_TREE_BEGIN_DRAG, wxEVT_AUINOTEBOOK_PAGE_CLOSE,
        wxEVT_DESTROY, wxEVT_UPDATE_UI, wxEVT_ASYNC_METHOD_CALL,
    };
    for (wxEventType type : toolkit)
        EXPECT_EQ(distinct.count(type), 0u) << "toolkit type " << type;
}

// A string and an int set on a command event reach the handler after Clone and wxQueueEvent, which
// takes ownership of the clone.
TEST(ProgramEvents, CarryTheirPayloadThroughPosting)
{
    wxEvtHandler receiver;
    wxString name;
    int value = -1;
    receiver.Bind(wxEVT_SIGNAL_CHANGED, [&](wxCommandEvent& event) {
        name = event.GetString();
        value = event.GetInt();
    });
    wxCommandEvent event(wxEVT_SIGNAL_CHANGED, 0);
    event.SetString(wxS("X000a"));
    event.SetInt(1);
    wxQueueEvent(&receiver, event.Clone());
    // value starts at -1, so reading 1 shows that the queued event reached the handler.
    EXPECT_TRUE(WaitFor([&] { return value == 1; }));
    EXPECT_EQ(name, wxS("X000a"));
}
}  // namespace
