// The rank table's allocation: fresh records and empty slots for a count,
// nothing for none.
#include "Network/Ranks/RankRecords.h"
#include <gtest/gtest.h>

namespace {

TEST(RankRecords, ACountMakesFreshRecordsAndEmptySlotsAndZeroKeepsWhatIsThere) {
  CNetRankTable nrt;
  nrt.AllocateRankRecords(0);
  nrt.AllocatePointerSlots(0);
  EXPECT_EQ(nrt.nrt_anrrRecords.Count(), 0);
  EXPECT_EQ(nrt.nrt_apnrrSlots.Count(), 0);

  nrt.AllocateRankRecords(3);
  nrt.AllocatePointerSlots(4);
  ASSERT_EQ(nrt.nrt_anrrRecords.Count(), 3);
  ASSERT_EQ(nrt.nrt_apnrrSlots.Count(), 4);
  for (INDEX i = 0; i < 3; i++) {
    const SNetRankRecord &nrr = nrt.nrt_anrrRecords[i];
    EXPECT_EQ(nrr.nrr_ulRank, 0u);
    EXPECT_EQ(nrr.nrr_ulScore, 0u);
    EXPECT_EQ(nrr.nrr_ulBits, 0u);
    EXPECT_EQ(nrr.nrr_aulEntries.Count(), 0);
    EXPECT_EQ(nrr.nrr_aulEntries.sa_ctAllocationStep, 16);
    EXPECT_EQ(nrr.nrr_aulValues.sa_ctAllocationStep, 16);
  }
  for (INDEX i = 0; i < 4; i++) EXPECT_EQ(nrt.nrt_apnrrSlots[i], nullptr);

  // Filled records, then a count of 0 or below: kept as they are.
  nrt.nrt_anrrRecords[1].nrr_ulScore = 7;
  nrt.nrt_anrrRecords[1].nrr_aulEntries.Push(5);
  nrt.nrt_apnrrSlots[0] = &nrt.nrt_anrrRecords[1];
  nrt.AllocateRankRecords(0);
  nrt.AllocatePointerSlots(-1);
  EXPECT_EQ(nrt.nrt_anrrRecords[1].nrr_ulScore, 7u);
  EXPECT_EQ(nrt.nrt_apnrrSlots[0], &nrt.nrt_anrrRecords[1]);
  // A new count starts afresh.
  nrt.AllocatePointerSlots(2);
  nrt.AllocateRankRecords(2);
  ASSERT_EQ(nrt.nrt_anrrRecords.Count(), 2);
  EXPECT_EQ(nrt.nrt_anrrRecords[1].nrr_ulScore, 0u);
  EXPECT_EQ(nrt.nrt_anrrRecords[1].nrr_aulEntries.Count(), 0);
  EXPECT_EQ(nrt.nrt_apnrrSlots[0], nullptr);
}

}  // namespace
