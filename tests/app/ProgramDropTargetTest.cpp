// The drop site: what each kind of drop posts to its owner, and that nothing is merged
// inside the drop itself.

#include <wx/frame.h>

#include "AppTestSupport.h"
#include "BackupDocument.h"
#include "ProgramDropTarget.h"
#include "ProgramEvents.h"

namespace
{
// Each test gets an owner frame whose two handlers append to m_events in delivery order: "text"
// for a text drop, and "file " plus the event's string for a file drop. It also gets a temporary
// ini file, whose path every target here is built with.
class ProgramDropTargetTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        m_ini = m_dir.Write(wxS("initial.ini"), "[ENCODE] 0");
        m_owner = new wxFrame(TestParent(), wxID_ANY, wxS("owner"));
        m_owner->Bind(wxEVT_TEXT_DROPPED, [this](wxCommandEvent&) { m_events.push_back(wxS("text")); });
        m_owner->Bind(wxEVT_FILE_DROPPED,
                      [this](wxCommandEvent& e) { m_events.push_back(wxS("file ") + e.GetString()); });
    }

    // The events posted so far, once the event loop has delivered them.
    std::vector<wxString> Events()
    {
        // Drops post their events to the owner rather than handling them at once, so without this
        // flush the list would still lack the events of the drops just made.
        FlushEvents();
        return m_events;
    }

    TempDir m_dir;
    wxString m_ini;
    wxFrame* m_owner = nullptr;
    std::vector<wxString> m_events;
};

// A section drop returns true and posts one "text" event, yet the document stays empty. The bytes
// wait in the target until TakePendingSections hands them over, once only, so a second call finds
// nothing.
TEST_F(ProgramDropTargetTest, SectionsAreKeptForTheOwnerAndMergedOnlyLater)
{
    BackupDocument doc;
    wxProgramDropTarget target(m_owner, &doc, m_ini);
    DropOffer offer;
    offer.hasSections = true;
    offer.sectionBytes = ".PROGRAM a()\r\nX\r\n.END\r\n";
    EXPECT_TRUE(target.Deliver(offer));
    EXPECT_TRUE(doc.m_sections.empty());
    EXPECT_EQ(Events(), std::vector<wxString>{wxS("text")});
    EXPECT_EQ(target.TakePendingSections(), std::vector<std::string>{offer.sectionBytes});
    EXPECT_TRUE(target.TakePendingSections().empty());
}

TEST_F(ProgramDropTargetTest, FilesWithAKnownExtensionArePosted)
{
    wxProgramDropTarget target(m_owner, nullptr, m_ini);
    DropOffer offer;
    offer.files = {wxS("/x/a.txt"), wxS("/x/b.vq")};
    // Only the first file decides. Here a.txt leads, so the drop is refused even though b.vq
    // follows. With B.VQ first the drop is accepted, the extension matched without regard to case,
    // and only that file is posted.
    EXPECT_FALSE(target.Deliver(offer));
    offer.files = {wxS("/x/B.VQ"), wxS("/x/a.txt")};
    EXPECT_TRUE(target.Deliver(offer));
    offer = DropOffer{};
    offer.hasText = true;
    offer.text = wxS("file:///x/run%201.csv\r\n");
    EXPECT_TRUE(target.Deliver(offer));
    EXPECT_EQ(Events(), (std::vector<wxString>{wxS("file /x/B.VQ"), wxS("file /x/run 1.csv")}));
    EXPECT_TRUE(target.TakePendingSections().empty());
}

TEST_F(ProgramDropTargetTest, WithoutAnOwnerNothingHappens)
{
    // With a null owner even a valid section text is refused, and nothing is kept for later.
    wxProgramDropTarget target(nullptr, nullptr, m_ini);
    DropOffer offer;
    offer.hasText = true;
    offer.text = wxS(".PROGRAM a()\nX\n.END\n");
    EXPECT_FALSE(target.Deliver(offer));
    EXPECT_TRUE(target.TakePendingSections().empty());
}

TEST_F(ProgramDropTargetTest, ReadsWhatTheDataObjectReceived)
{
    wxProgramDropTarget target(m_owner, nullptr, m_ini);
    auto* data = static_cast<wxDataObjectComposite*>(target.GetDataObject());
    const std::string bytes = ".PROGRAM a()\r\n\xe9\r\n.END\r\n";
    // The own format carries raw bytes, so the lone E9 byte, which is not valid UTF-8, comes back
    // unchanged.
    ASSERT_TRUE(data->SetData(wxDataFormat(wxString::FromUTF8(SectionDataFormat)), bytes.size(), bytes.data()));
    EXPECT_TRUE(target.DeliverReceived());
    EXPECT_EQ(target.TakePendingSections(), std::vector<std::string>{bytes});

    // Text is read through the system code page.
    const std::string utf8 = ".PROGRAM b()\r\n\xc3\xa9\r\n.END\r\n";
    ASSERT_TRUE(data->SetData(wxDF_UNICODETEXT, utf8.size(), utf8.data()));
    EXPECT_TRUE(target.DeliverReceived());
    EXPECT_EQ(target.TakePendingSections(), std::vector<std::string>{".PROGRAM b()\r\n\xe9\r\n.END\r\n"});
    // Each accepted delivery posts one "text" event, so there are two here.
    EXPECT_EQ(Events().size(), 2u);
}

// The drag source names its own format as preferred for reading and returns the bytes unchanged
// through it. It also offers Unicode text.
TEST_F(ProgramDropTargetTest, DragDataOffersOwnFormatFirstThenText)
{
    const std::string bytes = ".PROGRAM a()\r\n\xe9\r\n.END\r\n";
    std::unique_ptr<wxDataObject> data(CreateSectionDragData(bytes));
    const wxDataFormat own(wxString::FromUTF8(SectionDataFormat));
    EXPECT_EQ(data->GetPreferredFormat(wxDataObject::Get), own);
    ASSERT_EQ(data->GetDataSize(own), bytes.size());
    std::string got(bytes.size(), '\0');
    ASSERT_TRUE(data->GetDataHere(own, &got[0]));
    EXPECT_EQ(got, bytes);
    EXPECT_TRUE(data->IsSupported(wxDF_UNICODETEXT, wxDataObject::Get));
}
}
