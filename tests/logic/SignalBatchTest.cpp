// The hand-off between the simulation thread and a window, without either: merging, the
// one notice per batch, taking, closing; and the text index's occurrences that the program
// view restyles.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "logic/SignalBatch.h"
#include "logic/SignalTextIndex.h"

namespace
{
std::vector<SignalChange> Changes(std::initializer_list<std::pair<const char*, int>> list)
{
    std::vector<SignalChange> changes;
    for (const auto& c : list)
        changes.push_back({c.first, c.second});
    return changes;
}

TEST(SignalBatch, MergesToTheLatestValueInFirstChangeOrderAndAsksForOneNotice)
{
    SignalBatch batch;
    EXPECT_FALSE(batch.Merge({}));  // nothing to tell
    // Merge returns true only when it moves the batch from empty to pending, and that is the call
    // that must post the one notice.
    EXPECT_TRUE(batch.Merge(Changes({{"1", 1}, {"1001", 1}})));
    EXPECT_FALSE(batch.Merge(Changes({{"1", 0}, {"2", 1}})));  // the notice is out already
    EXPECT_FALSE(batch.Merge(Changes({{"1001", 0}, {"1", 1}})));
    EXPECT_EQ(batch.PendingCount(), 3u);
    // Traced: "1" goes 1, 0, 1 and "1001" goes 1, 0, while "2" comes after both; each name keeps
    // the slot of its first change and its latest value, giving 1, 1001, 2 with values 1, 0, 1.
    EXPECT_EQ(batch.Take(), Changes({{"1", 1}, {"1001", 0}, {"2", 1}}));
    EXPECT_EQ(batch.PendingCount(), 0u);
    EXPECT_TRUE(batch.Take().empty());  // a second notice for the same batch brings nothing

    // Taken: the next change asks for a new notice.
    EXPECT_TRUE(batch.Merge(Changes({{"2", 0}})));
    EXPECT_EQ(batch.Take(), Changes({{"2", 0}}));
}

TEST(SignalBatch, StaysAsLargeAsTheNumberOfNamesHoweverManyScansPass)
{
    SignalBatch batch;
    std::vector<SignalChange> scan;
    for (int n = 0; n < 500; ++n)
        scan.push_back({std::to_string(n), 0});
    int notices = 0;
    for (int i = 0; i < 1000; ++i)
    {
        for (SignalChange& change : scan)
            change.value = i % 2;
        notices += batch.Merge(scan) ? 1 : 0;
    }
    // A thousand scans of the same 500 names without a Take ask for one notice, and the pending
    // set holds one entry per name.
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(batch.PendingCount(), 500u);
    const std::vector<SignalChange> taken = batch.Take();
    ASSERT_EQ(taken.size(), 500u);
    // The last scan is i = 999, so each taken value is 999 % 2 = 1.
    EXPECT_EQ(taken.front(), (SignalChange{"0", 1}));
    EXPECT_EQ(taken.back(), (SignalChange{"499", 1}));
}

TEST(SignalBatch, AClosedBatchDropsWhatWasPendingAndTakesNothing)
{
    SignalBatch batch;
    EXPECT_TRUE(batch.Merge(Changes({{"7", 1}})));
    batch.Close();
    EXPECT_TRUE(batch.IsClosed());
    EXPECT_TRUE(batch.Take().empty());
    // Once closed, Merge keeps no change and asks for no notice.
    EXPECT_FALSE(batch.Merge(Changes({{"8", 1}})));
    EXPECT_EQ(batch.PendingCount(), 0u);
}

TEST(SignalTextIndex, OccurrencesInTextOrderWithTheirSignalNumbers)
{
    SignalTextIndex index;
    index.Build(L"SOUT 1001 = 1 AND -2 ; 0012 X12 -0 10-3 1234567890");
    struct Expected
    {
        size_t start;
        size_t length;
        long number;
        bool negated;
    };
    // Offsets count wide characters. A leading minus joins the occurrence and sets negated, as for
    // "-2" at 18. "0012" and the ten-digit run are kept with number -1. "X12" yields its digits
    // from 29 as 12, and "10-3" yields nothing.
    const std::vector<Expected> expected{
        {5, 4, 1001, false}, {12, 1, 1, false}, {18, 2, 2, true},   {23, 4, -1, false},
        {29, 2, 12, false},  {32, 2, 0, true},  {40, 10, -1, false},
    };
    const auto& all = index.Occurrences();
    ASSERT_EQ(all.size(), expected.size());
    for (size_t i = 0; i < all.size(); ++i)
    {
        EXPECT_EQ(all[i].start, expected[i].start) << i;
        EXPECT_EQ(all[i].length, expected[i].length) << i;
        EXPECT_EQ(all[i].number, expected[i].number) << i;
        EXPECT_EQ(all[i].negated, expected[i].negated) << i;
    }
    index.Clear();
    EXPECT_TRUE(index.Occurrences().empty());
}
}  // namespace
