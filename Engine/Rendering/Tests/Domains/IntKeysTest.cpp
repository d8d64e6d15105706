// Removing a key from an unordered key list: the last entry fills the hole
// and the freed slot reads -1.
#include "Engine/Rendering/Domains/IntKeys.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(IntKeys, TheLastOccurrenceGoesAndTheLastEntryTakesItsPlace) {
  struct SCase {
    std::vector<INDEX> aiBefore;
    INDEX iKey;
    std::vector<INDEX> aiAfter;
    BOOL bRemoved;
  } const aCases[] = {
    {{5, 8, 2, 9}, 8, {5, 9, 2}, TRUE},
    {{5, 8, 2, 9}, 9, {5, 8, 2}, TRUE},     // the last itself
    {{7, 3, 7, 1}, 7, {7, 3, 1}, TRUE},     // searched from the end
    {{4}, 4, {}, TRUE},
    {{5, 8}, 6, {5, 8}, FALSE},             // absent: nothing changes
    {{}, 6, {}, FALSE},
  };
  for (const SCase &c : aCases) {
    CStaticStackArray<INDEX> ai;
    for (INDEX i : c.aiBefore) ai.Push(i);
    RemoveIntKey(ai, c.iKey);
    ASSERT_EQ(ai.Count(), (INDEX)c.aiAfter.size()) << c.iKey;
    for (INDEX i = 0; i < ai.Count(); i++) EXPECT_EQ(ai[i], c.aiAfter[i]) << c.iKey << " at " << i;
    // The slot behind the new end stays allocated and is marked free.
    if (c.bRemoved) { EXPECT_EQ(ai.sa_pItems[ai.Count()], -1) << c.iKey; }
  }
}

}  // namespace
