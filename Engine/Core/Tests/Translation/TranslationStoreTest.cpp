// How the loader keeps tables, pairs and the index: chains of one bucket,
// the tables' own pair lists and lookups after every list has grown.

#include "Engine/Core/Tests/Translation/TranslationFixture.h"
#include "Engine/Core/Translation/TranslationStore.h"
#include "Engine/Base/Containers/HashTable.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <vector>

namespace {

// Keys whose strHash falls in one bucket of the index.
std::vector<std::string> KeysOfOneBucket(INDEX ctKeys, INDEX &iBucket) {
  std::vector<std::vector<std::string>> aastr(TRANS_HASH_BUCKETS);
  for (INDEX i = 0;; i++) {
    const std::string str = "Menu.Item" + std::to_string(i);
    std::vector<std::string> &astr = aastr[strHash(str.c_str()) % TRANS_HASH_BUCKETS];
    astr.push_back(str);
    if ((INDEX)astr.size() == ctKeys) {
      iBucket = (INDEX)(strHash(str.c_str()) % TRANS_HASH_BUCKETS);
      return astr;
    }
  }
}

// The pair indexes of a bucket's chain, head first.
std::vector<INDEX> Chain(const CHashTable &ht, INDEX iBucket) {
  std::vector<INDEX> ai;
  const SHashEntry *ahe = ht.ht_aheEntries.sa_pItems;
  if (ahe[iBucket].he_slNext == HTE_EMPTY) return ai;
  for (INDEX i = iBucket; i >= 0; i = ahe[i].he_slNext) ai.push_back((INDEX)ahe[i].he_uqValue);
  return ai;
}

}  // namespace

TEST_F(Translation, ValuesOfOneBucketChainNewestFirst) {
  INDEX iBucket = 0;
  const std::vector<std::string> astrKeys = KeysOfOneBucket(3, iBucket);
  Write("One.tbl", "3\n" + astrKeys[0] + "=first\n" + astrKeys[1] + "=second\n" + astrKeys[2] + "=third\n");
  strLoadTranslationTable("One.tbl");

  const CHashTable *pht = strGetTranslationIndex();
  ASSERT_NE(pht, nullptr);
  EXPECT_EQ(pht->ht_ctBuckets, TRANS_HASH_BUCKETS);
  EXPECT_EQ(pht->Count(), 3);
  // Growth steps 2 and 1: room for twice the heads, then a bucket count more.
  EXPECT_EQ(pht->ht_aheEntries.sa_ctAllocationStep, TRANS_HASH_BUCKETS);
  EXPECT_EQ(Chain(*pht, iBucket), (std::vector<INDEX>{2, 1, 0}));
  const SHashEntry &heHead = pht->ht_aheEntries[iBucket];
  EXPECT_EQ(heHead.he_ulHash, strHash(astrKeys[2].c_str()));

  // Each is found, and a found one moves to the head.
  for (INDEX i = 0; i < 3; i++) {
    EXPECT_EQ(strTranslate((astrKeys[i] + "=default").c_str()),
              std::string(i == 0 ? "first" : i == 1 ? "second" : "third"));
  }
  EXPECT_EQ(Chain(*pht, iBucket).front(), 2);
  EXPECT_EQ(TakeProblems(), "");
}

TEST_F(Translation, EveryKeyIsFoundAfterTheListsHaveGrown) {
  // More tables than one allocation step of the table list, each with more
  // pairs than one step of its own list.
  const INDEX ctTables = 20, ctPairs = 37;
  for (INDEX iTable = 0; iTable < ctTables; iTable++) {
    std::string strFile = std::to_string(ctPairs) + "\n";
    for (INDEX i = 0; i < ctPairs; i++) {
      strFile += "T" + std::to_string(iTable) + ".K" + std::to_string(i) + "=text " + std::to_string(iTable * 100 + i) + "\n";
    }
    const std::string strName = "Many/T" + std::to_string(100 + iTable) + ".tbl";
    Write(strName, strFile);
    strLoadTranslationTable(strName.c_str());
  }
  const CStaticStackArray<STranslationTable> &att = strGetTranslationTables();
  ASSERT_EQ(att.Count(), ctTables);
  EXPECT_EQ(strGetTranslationPairs().Count(), ctTables * ctPairs);
  for (INDEX iTable = 0; iTable < ctTables; iTable++) {
    const STranslationTable &tt = att[iTable];
    EXPECT_EQ(std::string(tt.tt_strName), "Many/T" + std::to_string(100 + iTable) + ".tbl");
    ASSERT_EQ(tt.tt_atpPairs.Count(), ctPairs);
    EXPECT_EQ(tt.tt_atpPairs.sa_ctAllocationStep, TRANS_TABLE_STEP);
    EXPECT_EQ(tt.tt_iFirstPair, iTable * ctPairs);
    for (INDEX i = 0; i < ctPairs; i++) {
      const std::string strKey = "T" + std::to_string(iTable) + ".K" + std::to_string(i);
      const std::string strText = "text " + std::to_string(iTable * 100 + i);
      ASSERT_EQ(std::string(tt.tt_atpPairs[i].tp_strKey), strKey);
      EXPECT_EQ(std::string(tt.tt_atpPairs[i].tp_strText), strText);
      EXPECT_EQ(std::string(strGetTranslationPairs()[tt.tt_iFirstPair + i].tp_strKey), strKey);
      EXPECT_EQ(strTranslate(("RORU" + strKey + "=missing").c_str()), strText);
    }
  }

  // Unloading one table in the middle leaves every other key found.
  strUnloadTranslationTable("Many/T105.tbl");
  EXPECT_EQ(strGetTranslationTableCount(), ctTables - 1);
  EXPECT_EQ(strGetTranslationIndex()->Count(), (ctTables - 1) * ctPairs);
  EXPECT_EQ(strTranslate("T5.K3=missing"), std::string("missing"));
  EXPECT_EQ(strTranslate("T6.K3=missing"), std::string("text 603"));
  EXPECT_EQ(strTranslate("T19.K36=missing"), std::string("text 1936"));
  EXPECT_EQ(TakeProblems(), "");
}
