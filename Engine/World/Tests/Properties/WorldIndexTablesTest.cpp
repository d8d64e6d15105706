// The world's index tables: pair ids handed out from blocks of 256 and
// reused last in, first out, and removal by either side.

#include "Engine/World/Properties/WorldIndexTables.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

// Only the addresses of these serve, as objects to pair; their values are never read.
int prtA, prtB, prtC;

// The result is sorted by address, so a comparison does not depend on the order in which the table
// collects. Duplicates stay in.
std::vector<void *> PrtSeconds(const SWorldIndexTables &prt, void *pvFirst) {
  CStaticStackArray<void *> apv;
  prt.CollectSeconds(pvFirst, apv);
  std::vector<void *> a(apv.sa_pItems, apv.sa_pItems + apv.Count());
  std::sort(a.begin(), a.end());
  return a;
}

std::vector<void *> PrtFirsts(const SWorldIndexTables &prt, void *pvSecond) {
  CStaticStackArray<void *> apv;
  prt.CollectFirsts(pvSecond, apv);
  return std::vector<void *>(apv.sa_pItems, apv.sa_pItems + apv.Count());
}

}  // namespace

TEST(WorldIndexTables, PairIdsComeInBlocksAndFreedIdsAreReusedFirst) {
  SWorldIndexTables *prt = SWorldIndexTables::New();
  // An object paired with itself is refused with -1, and not even the first block is allocated for
  // it.
  EXPECT_EQ(prt->AddPair(&prtA, &prtA), -1);
  EXPECT_EQ(prt->wit_aprPairs.Count(), 0);
  EXPECT_EQ(prt->Count(), 0);

  EXPECT_EQ(prt->AddPair(&prtA, &prtB), 0);
  // wit_aprPairs.Count() is the number of slots, used or free, and grows by whole blocks;
  // prt->Count() is the number of stored pairs.
  EXPECT_EQ(prt->wit_aprPairs.Count(), 256);
  // Ids follow on up to the end of the block; the next pair grows the array.
  static int aiObjects[300];
  // Id 0 went to the pair above, so starting at 1 makes each object's index equal its pair id and
  // fills the block up to 255.
  for (INDEX i = 1; i < 256; i++) ASSERT_EQ(prt->AddPair(&aiObjects[i], &prtC), i);
  EXPECT_EQ(prt->AddPair(&aiObjects[256], &prtC), 256);
  EXPECT_EQ(prt->wit_aprPairs.Count(), 512);

  // Object 5 holds pair 5. Its slot is cleared but the array does not shrink, and the next pair
  // takes id 5 rather than 257.
  prt->RemovePairsByFirst(&aiObjects[5]);
  EXPECT_EQ(prt->wit_aprPairs[5].pr_pvFirst, nullptr);
  EXPECT_EQ(prt->AddPair(&prtB, &prtA), 5);
  // 1 + 255 + 1 pairs were added, one was removed and one added again, which leaves 257.
  EXPECT_EQ(prt->Count(), 257);
  SWorldIndexTables::Delete(prt);
}

TEST(WorldIndexTables, RemovingBySideRemovesOnlyPairsWithTheObjectOnThatSide) {
  SWorldIndexTables *prt = SWorldIndexTables::New();
  prt->AddPair(&prtA, &prtB);
  prt->AddPair(&prtA, &prtC);
  prt->AddPair(&prtB, &prtA);
  prt->AddPair(&prtB, &prtA);  // stored twice, removed together

  std::vector<void *> apvBC = {(void *)&prtB, (void *)&prtC};
  std::sort(apvBC.begin(), apvBC.end());
  EXPECT_EQ(PrtSeconds(*prt, &prtA), apvBC);
  // A pair stored twice is reported twice, so B appears once for each copy.
  EXPECT_EQ(PrtFirsts(*prt, &prtA), (std::vector<void *>{&prtB, &prtB}));

  prt->RemovePairsByFirst(&prtA);
  EXPECT_TRUE(PrtSeconds(*prt, &prtA).empty());
  // Both copies of (B, A) survive, because A is their second object and only pairs with A first
  // were removed.
  EXPECT_EQ(PrtFirsts(*prt, &prtA).size(), 2u);
  EXPECT_EQ(prt->Count(), 2);

  prt->RemovePairsBySecond(&prtA);
  EXPECT_TRUE(PrtFirsts(*prt, &prtA).empty());
  EXPECT_EQ(prt->Count(), 0);
  // An object in no pair changes nothing.
  prt->RemovePairsBySecond(&prtC);
  EXPECT_EQ(prt->Count(), 0);
  SWorldIndexTables::Delete(prt);
}

TEST(WorldIndexTables, StartEmptyWithTwoTablesPointingBack) {
  SWorldIndexTables *pwit = SWorldIndexTables::New();
  EXPECT_EQ(pwit->wit_aprPairs.Count(), 0);
  EXPECT_EQ(pwit->wit_aiFreeIDs.Count(), 0);
  EXPECT_EQ(pwit->wit_aiFreeIDs.sa_ctAllocationStep, 16);
  EXPECT_EQ(pwit->wit_ctBlock, 256);
  // Both tables must start alike and carry the address of the structure that holds them as their
  // context.
  for (const CHashTable *pht : {&pwit->wit_htByFirst, &pwit->wit_htBySecond}) {
    EXPECT_EQ(pht->ht_ctBuckets, 1000);
    EXPECT_EQ(pht->Count(), 0);
    EXPECT_EQ(pht->ht_aheEntries.sa_ctAllocationStep, 10000);  // 1000 x 10 for the chains
    EXPECT_EQ(pht->ht_aiFreeEntries.sa_ctAllocationStep, 16);
    EXPECT_EQ(pht->ht_pvContext, pwit);
  }
  SWorldIndexTables::Delete(pwit);
}
