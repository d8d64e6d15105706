// The frame arena and the commands' life within a frame.
#include "Engine/Rendering/RenCmds/Commands/RenCmd.h"
#include "Engine/Rendering/RenCmds/Surroundings/FrameEnvironment.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace {

TEST(RenFrameArena, AFrameOfThreeBlocksLeavesOneOfTheirSummedSize) {
  CFrameArena fa;
  // 100 rounds to 112: a block of 1792; 2000 does not fit: 2000 x 16;
  // 40000 does not fit the rest: 40000 x 16.
  void *pv1 = fa.Allocate(100);
  void *pv2 = fa.Allocate(2000);
  void *pv3 = fa.Allocate(40000);
  ASSERT_NE(pv1, nullptr);
  ASSERT_NE(pv2, nullptr);
  ASSERT_NE(pv3, nullptr);
  EXPECT_EQ(fa.GetBlockCount(), 3);
  EXPECT_EQ(((uintptr_t)pv1 | (uintptr_t)pv2 | (uintptr_t)pv3) & 15, 0u);
  fa.Reset();
  ASSERT_EQ(fa.GetBlockCount(), 1);
  EXPECT_EQ(fa.GetNewestBlockSize(), 112 * 16 + 2000 * 16 + 40000 * 16);
  // The next frame fits in it.
  fa.Allocate(100);
  fa.Allocate(2000);
  fa.Allocate(40000);
  EXPECT_EQ(fa.GetBlockCount(), 1);
  fa.Reset();
  EXPECT_EQ(fa.GetBlockCount(), 1);
}

TEST(RenFrameArena, AllocationsAreRoundedTo16AndOnlyTheLastCanBeFreed) {
  CFrameArena fa;
  UBYTE *pub1 = (UBYTE *)fa.Allocate(1);
  UBYTE *pub2 = (UBYTE *)fa.Allocate(17);
  EXPECT_EQ(pub2 - pub1, 16);
  fa.Free(pub2);
  EXPECT_EQ(fa.Allocate(8), pub2);  // memory given back is given out again
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  fa.Free(pub1);                    // not the last: kept until the reset
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(fa.Allocate(8), pub2 + 16);
  EXPECT_EQ(fa.Allocate(-1), nullptr);
}

// Counts its destructions in a list shared by the test.
class CFrameCountingCmd : public CRenCmd {
public:
  std::vector<INDEX> *fcc_paiDestroyed;
  INDEX fcc_iId;
  CFrameCountingCmd(std::vector<INDEX> *pai, INDEX iId) : fcc_paiDestroyed(pai), fcc_iId(iId) {}
  ~CFrameCountingCmd() override { fcc_paiDestroyed->push_back(fcc_iId); }
};

TEST(RenFrameCommands, DiscardReusesOnlyTheNewestAndEveryCommandIsDestroyedOnce) {
  std::vector<INDEX> aiDestroyed;
  CFrameCountingCmd *prc0 = renNewRenCmd<CFrameCountingCmd>(&aiDestroyed, 0);
  CFrameCountingCmd *prc1 = renNewRenCmd<CFrameCountingCmd>(&aiDestroyed, 1);
  ASSERT_EQ(ren_rfFrame.rf_lrcAll.Count(), 2);
  prc1->Discard();
  EXPECT_EQ(aiDestroyed, std::vector<INDEX>({1}));
  CFrameCountingCmd *prc2 = renNewRenCmd<CFrameCountingCmd>(&aiDestroyed, 2);
  EXPECT_EQ((void *)prc2, (void *)prc1);  // the newest's memory comes back
  CFrameCountingCmd *prc3 = renNewRenCmd<CFrameCountingCmd>(&aiDestroyed, 3);
  prc2->Discard();                        // older: its memory stays used
  CFrameCountingCmd *prc4 = renNewRenCmd<CFrameCountingCmd>(&aiDestroyed, 4);
  EXPECT_NE((void *)prc4, (void *)prc2);
  EXPECT_GT((UBYTE *)prc4, (UBYTE *)prc3);
  // The newest (4) is still in the frame's commands and 0 and 3 are kept.
  ASSERT_EQ(ren_rfFrame.rf_lrcAll.Count(), 3);
  EXPECT_EQ(ren_rfFrame.rf_lrcAll[2], prc4);
  (void)prc0;
  renFreeFrame();
  EXPECT_EQ(aiDestroyed, std::vector<INDEX>({1, 2, 4, 3, 0}));
  EXPECT_EQ(ren_rfFrame.rf_lrcAll.Count(), 0);
}

TEST(RenFrameCommands, CommandsOutsideTheArenaAreNotTheFrames) {
  const INDEX ctBefore = ren_rfFrame.rf_lrcAll.Count();
  {
    CRenCmd rc;
    EXPECT_EQ(ren_rfFrame.rf_lrcAll.Count(), ctBefore);
  }
}

TEST(RenFrameCommands, AFramesListsComeBackEmptyWithTheirRoomInTheNextFrame) {
  renFreeFrameCommands();
  CRenCmd rc;
  const INDEX iMain = renNewFrameList(), iSecond = renNewFrameList();
  for (INDEX i = 0; i < 5000; i++) renGetFrameList(iMain).Push(&rc);
  renGetFrameList(iSecond).Push(&rc);
  const CRenCmd *const *pprcRoom = renGetFrameList(iMain).sa_pItems;
  renFreeFrameCommands();
  // The next frame's first list is the last frame's first: empty, no
  // reallocation while it fills as far again.
  EXPECT_EQ(renNewFrameList(), iMain);
  EXPECT_EQ(renNewFrameList(), iSecond);
  EXPECT_EQ(renGetFrameList(iMain).Count(), 0);
  EXPECT_EQ(renGetFrameList(iSecond).Count(), 0);
  for (INDEX i = 0; i < 5000; i++) renGetFrameList(iMain).Push(&rc);
  EXPECT_EQ(renGetFrameList(iMain).sa_pItems, pprcRoom);
  renFreeFrameCommands();
}

TEST(RenFrameCommands, ViewOrderIsTheLow24BitsOfTheKeyThenDistance) {
  struct SOrderCase {
    ULONG oc_ulKeyA; FLOAT oc_fDistA; ULONG oc_ulKeyB; FLOAT oc_fDistB; BOOL oc_bAFirst;
  };
  const SOrderCase aoc[] = {
    {0x01030000, 5.0f, 0xFF030000, 2.0f, FALSE},  // top byte takes no part: distance decides
    {0xFF030000, 1.0f, 0x00030000, 2.0f, TRUE},
    {0x00080000, -3e38f, 0x00080000, -1e30f, TRUE},
    {0x00080000, -3e38f, 0x0007FFFF, 1e30f, FALSE},  // the stage comes first
    {0x00010000, 9.0f, 0x00020000, 0.0f, TRUE},
    {0x00030000, 1e30f, 0x00030000, std::nanf(""), TRUE},  // not a number sorts last
  };
  for (const SOrderCase &oc : aoc) {
    CRenCmd rcA, rcB;
    rcA.rc_ulSortKey = oc.oc_ulKeyA;
    rcA.rc_fDistance = oc.oc_fDistA;
    rcB.rc_ulSortKey = oc.oc_ulKeyB;
    rcB.rc_fDistance = oc.oc_fDistB;
    EXPECT_EQ(renRenCmdRunsBefore(&rcA, &rcB), oc.oc_bAFirst) << std::hex << oc.oc_ulKeyA << " " << oc.oc_ulKeyB;
  }
  // A sort puts the particle flushing's distance first in its stage.
  CRenCmd arc[4];
  const ULONG aulKeys[4] = {0x80000, 0x80000, 0x78000, 0x80000};
  const FLOAT afDist[4] = {10.0f, -3e38f, 50.0f, -5.0f};
  CRenCmd *aprc[4];
  for (INDEX i = 0; i < 4; i++) {
    arc[i].rc_ulSortKey = aulKeys[i];
    arc[i].rc_fDistance = afDist[i];
    aprc[i] = &arc[i];
  }
  renSortRenCmds(aprc, 4);
  EXPECT_EQ(aprc[0], &arc[2]);
  EXPECT_EQ(aprc[1], &arc[1]);
  EXPECT_EQ(aprc[2], &arc[3]);
  EXPECT_EQ(aprc[3], &arc[0]);
}

TEST(RenFrameCommands, TheOpaqueStageGroupsDrawsOfOneStateAndOtherStagesKeepTheirDistances) {
  struct SCommand {
    ULONG c_ulKey;
    ULONG c_ulState;
    FLOAT c_fDistance;
  };
  // Opaque: near to far, then state by state within each run of known
  // states; a command of unknown state (0) keeps its place between them.
  // The late opaque stage and the translucent one (far-to-near stages of
  // negated distances) by distance only.
  const SCommand ac[] = {
    {0x30000, 7, 5.0f}, {0x30000, 3, 9.0f}, {0x30000, 7, 1.0f}, {0x30000, 0, 4.0f}, {0x30000, 3, 2.0f},
    {0x30000, 7, 6.0f}, {0x30000, 3, 7.0f}, {0x80000, 7, -5.0f}, {0x80000, 3, -9.0f}, {0x80000, 7, -1.0f},
    {0x34000, 9, -8.0f}, {0x34000, 1, -3.0f},
  };
  // 1 (7), 2 (3) | 4 (0) | 5 (7), 6 (7), 7 (3), 9 (3), then the later stages.
  const INDEX aiExpected[] = {4, 2, 3, 6, 1, 0, 5, 10, 11, 8, 7, 9};
  const INDEX ct = (INDEX)(sizeof(ac) / sizeof(ac[0]));
  std::vector<CRenCmd> arc((size_t)ct);
  std::vector<CRenCmd *> aprc;
  for (INDEX i = 0; i < ct; i++) {
    arc[(size_t)i].rc_ulSortKey = ac[i].c_ulKey;
    arc[(size_t)i].rc_ulStateKey = ac[i].c_ulState;
    arc[(size_t)i].rc_fDistance = ac[i].c_fDistance;
  }
  // The order it arrives in takes no part.
  for (INDEX iRotation = 0; iRotation < ct; iRotation++) {
    aprc.clear();
    for (INDEX i = 0; i < ct; i++) aprc.push_back(&arc[(size_t)((i + iRotation) % ct)]);
    renSortRenCmds(aprc.data(), ct);
    for (INDEX i = 0; i < ct; i++) EXPECT_EQ(aprc[(size_t)i], &arc[(size_t)aiExpected[i]]) << iRotation << " " << i;
  }
}

TEST(RenFrameCommands, OpaqueDrawsOfOneStateAndDistanceBandKeepTheOrderTheyCameIn) {
  // Four bands an octave: 10.0 to 11.9 share one, 12.5 and 13.0 the next
  // one out, 5.5 lies an octave nearer. Within a band the draws keep the
  // order of their submission (those that came one after another mostly
  // lie side by side); the bands go near to far, each state by itself.
  struct SCommand {
    ULONG c_ulState;
    FLOAT c_fDistance;
  };
  const SCommand ac[] = {
    {5, 11.9f}, {5, 13.0f}, {5, 10.0f}, {8, 10.5f}, {5, 11.0f}, {5, 12.5f}, {5, 5.5f}, {8, 10.2f},
  };
  const INDEX ct = (INDEX)(sizeof(ac) / sizeof(ac[0]));
  // As given, and with every command of state 5.
  const INDEX aaiExpected[2][ct] = {{6, 0, 2, 4, 1, 5, 3, 7}, {6, 0, 2, 3, 4, 7, 1, 5}};
  for (INDEX iCase = 0; iCase < 2; iCase++) {
    std::vector<CRenCmd> arc((size_t)ct);
    std::vector<CRenCmd *> aprc;
    for (INDEX i = 0; i < ct; i++) {
      arc[(size_t)i].rc_ulSortKey = RCK_OPAQUE;
      arc[(size_t)i].rc_ulStateKey = iCase == 0 ? ac[i].c_ulState : 5;
      arc[(size_t)i].rc_fDistance = ac[i].c_fDistance;
      aprc.push_back(&arc[(size_t)i]);
    }
    renSortRenCmds(aprc.data(), ct);
    for (INDEX i = 0; i < ct; i++) EXPECT_EQ(aprc[(size_t)i], &arc[(size_t)aaiExpected[iCase][i]]) << iCase << " " << i;
  }
}

}  // namespace
