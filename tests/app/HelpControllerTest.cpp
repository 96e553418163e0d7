// The help file: shown by the desktop's viewer when it is there, a message naming its
// path when it is not.

#include <vector>

#include "AppTestSupport.h"
#include "HelpController.h"

namespace
{
// Each test gets its controller from MakeHelp, so the launcher is a recorder: no viewer process
// starts, and the test sees which paths reached the launcher and decides whether the launch
// reports success.
class HelpControllerTest : public GuiTest
{
protected:
    std::vector<wxString> m_launched;
    bool m_launchWorks = true;
    HelpController MakeHelp()
    {
        // The lambda captures this, so m_launchWorks is read at each launch and not when the
        // controller is built.
        return HelpController([this](const wxString& path) {
            m_launched.push_back(path);
            return m_launchWorks;
        });
    }
    TempDir m_dir;
};

TEST_F(HelpControllerTest, MissingFileIsReportedWithItsPath)
{
    HelpController help = MakeHelp();
    const wxString path = m_dir.File(wxS("Roventa.chm"));
    help.Initialize(path);  // never complains by itself
    EXPECT_EQ(Dialogs().Count(), 0u);

    // The answer is queued before the call that shows the message, so the modal box returns OK at
    // once.
    Dialogs().AnswerMessage(wxID_OK);
    EXPECT_FALSE(help.DisplayContents());
    ASSERT_EQ(Dialogs().Count(), 1u);
    EXPECT_EQ(Dialogs().Last().caption, wxS("Message"));
    EXPECT_TRUE(Dialogs().Last().message.Contains(path)) << Dialogs().Last().message;
    EXPECT_TRUE(Dialogs().Last().message.Contains(wxS("missing")));
    EXPECT_TRUE(m_launched.empty());
}

TEST_F(HelpControllerTest, PresentFileGoesToTheViewer)
{
    HelpController help = MakeHelp();
    help.Initialize(m_dir.Write(wxS("Roventa.chm"), "ITSF"));
    EXPECT_TRUE(help.DisplayContents());
    EXPECT_EQ(m_launched, std::vector<wxString>{m_dir.File(wxS("Roventa.chm"))});
    EXPECT_EQ(Dialogs().Count(), 0u);
}

TEST_F(HelpControllerTest, ViewerThatCannotStartIsReported)
{
    m_launchWorks = false;
    HelpController help = MakeHelp();
    help.Initialize(m_dir.Write(wxS("Roventa.chm"), "ITSF"));
    Dialogs().AnswerMessage(wxID_OK);
    EXPECT_FALSE(help.DisplayContents());
    EXPECT_EQ(Dialogs().Last().caption, wxS("Message"));
    EXPECT_TRUE(Dialogs().Last().message.Contains(m_dir.File(wxS("Roventa.chm"))));
}

// Without Initialize the controller holds no path, so DisplayContents fails and the launcher is
// never called.
TEST_F(HelpControllerTest, NotInitialisedIsReportedAsMissing)
{
    HelpController help = MakeHelp();
    Dialogs().AnswerMessage(wxID_OK);
    EXPECT_FALSE(help.DisplayContents());
    EXPECT_TRUE(m_launched.empty());
}
}  // namespace
