// The chapter save's fuzz entry over its seed and damaged copies.

#include "Game/Fuzz/ChapterSaveFuzzing.h"
#include <gtest/gtest.h>
#include <string>

namespace {

INDEX RunChapterBytes(const std::string &str) {
  return gamFuzzChapterSave((const uint8_t *)str.data(), str.size());
}

TEST(ChapterSaveBytes, TheSeedReadsBackWithSavesOfItsOwn) {
  const std::string strSeed = gamFuzzChapterSeed();
  CStoredLevelStatus *psls = gamFuzzReadLevelStatus((const uint8_t *)strSeed.data(), strSeed.size());
  ASSERT_NE(psls, nullptr);
  const CStoredChapterStatus &scs = psls->sls_scsCurrentChapter;
  EXPECT_EQ(std::string(scs.scs_strWorld), CHAPTER_FUZZ_WORLD);
  EXPECT_EQ(scs.scs_ulChapterEntityID, 3);
  ASSERT_NE(scs.scs_ahpsPlayerData[2].Get(), nullptr);
  EXPECT_EQ(std::string(scs.scs_ahpsPlayerData[2].Get()->ps_strPlayerName), "Player1");
  EXPECT_EQ(scs.scs_ahpsPlayerData[1].Get(), nullptr);
  EXPECT_NE(psls->sls_scsFirstChapter.scs_ahpsPlayerData[2].Get(), scs.scs_ahpsPlayerData[2].Get());
  EXPECT_EQ(scs.scs_amodMissionObjectives.Count(), 2);
  EXPECT_EQ(scs.scs_ceidUnableToResurrect.ec_aulEntityID.Count(), 3);
  obDeleteObject(psls);
}

TEST(ChapterSaveBytes, OnlyMarkersOfTheRightClassAreRestored) {
  const std::string strSeed = gamFuzzChapterSeed();
  // Four aims (the seed's own and each chapter), each matching one booting
  // chapter: beacon 5 and objective 6 on the four resuming boot types,
  // secret 7 on the seven that restart the level's state. The records
  // naming other classes or nothing change nothing.
  EXPECT_EQ(RunChapterBytes(strSeed), 4 * (4 * 2 + 7));
  // The world stays as it was: nothing is left installed.
  EXPECT_EQ(gamFuzzChapterWorld().cfw_pgie->GetStoredLevelStatus(), nullptr);
  EXPECT_EQ(RunChapterBytes(std::string()), -1);
  EXPECT_EQ(RunChapterBytes(std::string(300, 'D')), -1);
}

TEST(ChapterSaveBytes, DamagedStatusesNeverRestoreTheWrongClass) {
  const std::string strSeed = gamFuzzChapterSeed();
  ULONG ulState = 0x2545F491UL;
  const auto Next = [&ulState]() {
    ulState ^= ulState << 13;
    ulState ^= ulState >> 17;
    ulState ^= ulState << 5;
    return ulState;
  };
  for (INDEX iCase = 0; iCase < 300; iCase++) {
    std::string str = strSeed;
    const INDEX ctChanges = 1 + Next() % 4;
    for (INDEX i = 0; i < ctChanges; i++) str[Next() % str.size()] = (char)Next();
    if (iCase % 5 == 0) str.resize(Next() % str.size());
    RunChapterBytes(str);
  }
  EXPECT_EQ(RunChapterBytes(strSeed), 4 * (4 * 2 + 7));
}

}  // namespace
