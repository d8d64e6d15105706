// Raw byte blocks, a map's pairs by index and a fresh table with its context
// word: the edges their callers rely on.

#include "Engine/Base/Containers/ByteBuffer.h"
#include "Engine/Base/Containers/HashTable.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringMap.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>

TEST(ByteBufferAllocation, PositiveSizesTakeABlockOthersLeaveTheBufferAlone) {
  SDataBuffer db;
  UBYTE *pub = AllocateByteBuffer(db, 12);
  ASSERT_NE(pub, nullptr);
  EXPECT_EQ(db.db_pubData, pub);
  EXPECT_EQ(db.db_ctSize, 12);
  pub[11] = 7;  // the whole block is ours

  for (INDEX ct : {0, -1, -100000}) {
    EXPECT_EQ(AllocateByteBuffer(db, ct), nullptr) << ct;
    EXPECT_EQ(db.db_pubData, pub) << ct;
    EXPECT_EQ(db.db_ctSize, 12) << ct;
  }
  // A new size replaces the block the buffer held.
  UBYTE *pubNext = AllocateByteBuffer(db, 3);
  ASSERT_NE(pubNext, nullptr);
  EXPECT_EQ(db.db_ctSize, 3);
  EXPECT_EQ(db.db_pubData, pubNext);
}

TEST(StringMapIndexes, OutOfRangeGivesTheEmptyTextAndTripsTheGuardOnce) {
  CStringMap sm;
  sm.SetValue("Map", "Harbour");
  sm.SetValue("Players", "4");
  for (INDEX i = 0; i < sm.Count(); i++) {
    EXPECT_STREQ(sm.GetKey(i), i == 0 ? "Map" : "Players");
    EXPECT_STREQ(sm.GetValue(i), i == 0 ? "Harbour" : "4");
  }

  dbgRearmCodeGuardSites();
  CLogLines ll(LL_ERROR);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  for (INDEX i : {2, -1, 1000}) {
    EXPECT_STREQ(sm.GetKey(i), "") << i;
    EXPECT_STREQ(sm.GetValue(i), "") << i;
  }
  // one report per operation, however often it is called
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 2);
  EXPECT_EQ(ll.Count(LL_ERROR, "Code guard was activated"), 2);
  dbgRearmCodeGuardSites();
}

TEST(HashTableWithContext, StartsEmptyWithItsContextWordForTheOwner) {
  CHashTable *pht = CHashTable::NewWithContext();
  ASSERT_NE(pht, nullptr);
  EXPECT_EQ(pht->ht_ctBuckets, 0);
  EXPECT_EQ(pht->Count(), 0);
  EXPECT_EQ(pht->ht_aheEntries.Count(), 0);
  EXPECT_EQ(pht->ht_aheEntries.sa_ctAllocationStep, 16);
  EXPECT_EQ(pht->ht_aiFreeEntries.Count(), 0);
  EXPECT_EQ(pht->ht_aiFreeEntries.sa_ctAllocationStep, 16);
  EXPECT_EQ(pht->ht_pvContext, nullptr);
  // The owner points the word at itself and sets the buckets.
  pht->ht_pvContext = pht;
  pht->Init(5000, 10, 10);
  EXPECT_EQ(pht->ht_ctBuckets, 5000);
  EXPECT_EQ(pht->ht_aheEntries.Count(), 5000);
  EXPECT_EQ(pht->ht_aheEntries.sa_ctAllocationStep, 50000);
  EXPECT_EQ(pht->ht_pvContext, pht);
  CHashTable::Delete(pht);
}
