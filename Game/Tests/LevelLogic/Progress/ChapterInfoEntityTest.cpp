// Chapters: the set-up from their properties (the checked chain, the added
// weapons, the next level), starting them and what the start leads to, and
// the repaired values.

#include "Game/Tests/LevelLogic/Progress/ProgressSupport.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Tests/Streams/SignedStreamTestUtil.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Events/EntityEventSender.h"
#include <algorithm>
#include <cmath>

namespace {

// Makes chapter entities from three property objects, starts or triggers them, and checks what
// that leads to. The results are read from shared places: the world information's current chapter,
// the simulation's pending level change, the list of network calls sent and the game's statistics.
// Start has an effect only with a player in the game, which NewPlayableChapter provides. The
// properties belong to the fixture and outlive the entities, so tests that use them for a second
// entity delete the first and clear ep_penEntity in between.
#define CHAPTER_NEXT_WORLD "Content/BrovikVimo/Levels/Sample/Other.wld"

class ChapterInfo : public ProgressFixture {
protected:
  // Owned by the fixture: made in SetUp and deleted in TearDown. Tests refer to them by index, for
  // example to link one chapter to the next.
  CChapterInfoProperties *ci_apcip[3] = {};

  void SetUp(void) override {
    ProgressFixture::SetUp();
    RunWorld();
    for (CChapterInfoProperties *&pcip : ci_apcip) {
      // Made through the type's own form of new, and so given back with obDeleteObject and not
      // with a plain delete.
      pcip = new (mdTypeOf<CChapterInfoProperties>()) CChapterInfoProperties;
    }
  }
  void TearDown(void) override {
    for (CChapterInfoProperties *pcip : ci_apcip) {
      // The link to the entity is cleared before the properties are deleted, and both happen
      // before the base tear-down.
      pcip->ep_penEntity = nullptr;
      obDeleteObject(pcip);
    }
    ProgressFixture::TearDown();
  }
  // Compares whole names. The list grows through a test, so one that wants only the later calls
  // has to clear it first.
  BOOL Sent(const char *strCall) const {
    return std::find(pf_net.gn_astrSent.begin(), pf_net.gn_astrSent.end(), strCall) != pf_net.gn_astrSent.end();
  }
  // A chapter named so, made from the first properties, with a player in
  // the game.
  CChapterInfoEntity *NewPlayableChapter(const char *strName, const char *strNextLevel = "") {
    if (gi_pgie->GetPlayerBrain(0) == nullptr) NewPlayer(0, "Player", Vector3f(0, 0, 0));
    ci_apcip[0]->ep_strName = strName;
    ci_apcip[0]->ep_strNextLevel = strNextLevel;
    return NewChapterOf(ci_apcip[0]);
  }
};

TEST_F(ChapterInfo, ALinkLeadingBackToTheChapterIsClearedWithAWarning) {
  struct {
    const char *strCase;
    // Entry i is the index of the chapter that chapter i leads to. {1, 2, 0} comes back to the
    // first chapter, whose link is then cleared. {1, 2, 1} loops between the other two without
    // reaching the first: its link stays, and the check must still come to an end.
    INDEX aiNext[3];  // -1: none
    BOOL bFirstKeepsLink;
  } acases[] = {
    {"itself", {0, -1, -1}, FALSE},
    {"through another", {1, 0, -1}, FALSE},
    {"through two", {1, 2, 0}, FALSE},
    {"a loop behind it", {1, 2, 1}, TRUE},
    {"a chain that ends", {1, 2, -1}, TRUE},
  };
  for (const auto &c : acases) {
    for (INDEX i = 0; i < 3; i++) {
      ci_apcip[i]->ep_hepNextChapter = c.aiNext[i] >= 0 ? &*ci_apcip[c.aiNext[i]] : nullptr;
    }
    CLogLines ll(LL_WARNING);
    CChapterInfoEntity *pen = NewChapterOf(ci_apcip[0]);
    // Read before the second chapter is made, since that one can log the same warning for itself:
    // with {1, 2, 1} the chain from chapter 1 leads back to 1.
    const BOOL bWarned = ll.Has("Next chapter linkage forbidden for it would cause circular linkage.\n");
    CChapterInfoEntity *penSecond = NewChapterOf(ci_apcip[1]);
    // The second chapter's entity did not exist when the first was made. This update lets the
    // first one find it, so that en_henNextChapter can be compared below.
    pen->OnUpdateProperties(ci_apcip[0]);
    EXPECT_EQ(bWarned, !c.bFirstKeepsLink) << c.strCase;
    EXPECT_EQ(ci_apcip[0]->ep_hepNextChapter.Get() != nullptr, c.bFirstKeepsLink) << c.strCase;
    EXPECT_EQ(pen->en_henNextChapter.Get(), c.bFirstKeepsLink ? penSecond : nullptr) << c.strCase;
    pen->Delete();
    penSecond->Delete();
    // All back links are cleared, as the next case makes new entities from the same properties.
    for (CChapterInfoProperties *pcip : ci_apcip) pcip->ep_penEntity = nullptr;
  }
}

TEST_F(ChapterInfo, TheDoubleColtComesWithTheColtAndTheWeaponsParametersAreHeld) {
  // The Colt is left out here and expected below: the set-up adds its bit to the mask, both in the
  // properties and in the entity.
  ci_apcip[0]->ep_ulWeaponsAddedToPlayer = (1UL << WI_DOUBLE_COLT) | (1UL << WI_KNIFE);
  CChapterInfoEntity *pen = NewChapterOf(ci_apcip[0]);
  const ULONG ulExpected = (1UL << WI_DOUBLE_COLT) | (1UL << WI_KNIFE) | (1UL << WI_COLT);
  EXPECT_EQ(ci_apcip[0]->ep_ulWeaponsAddedToPlayer, ulExpected);
  EXPECT_EQ(pen->en_ulWeaponsAddedToPlayer, ulExpected);
  // Three weapons, each with its parameters and its rendering parameters.
  EXPECT_EQ(pen->en_arodhWeaponParams.Count(), 6);
}

TEST_F(ChapterInfo, ANextLevelNamingNoFileIsLoggedAndKeptAndASystemPathIsResolved) {
  CTestFileSystem tfs;
  // Registers the one file that exists for this test, so the other path in the table counts as
  // missing.
  sgntestFiles()[CHAPTER_NEXT_WORLD] = "world";
  const struct {
    CString strGiven;
    // A system path is turned into the content path only when it names an existing file. For a
    // missing file the text stays exactly as given, in either form.
    CString strKept;
    BOOL bMissing;
  } acases[] = {
    {CHAPTER_NEXT_WORLD, CHAPTER_NEXT_WORLD, FALSE},
    {filGetSystemPath(CHAPTER_NEXT_WORLD), CHAPTER_NEXT_WORLD, FALSE},
    {"Content/Levels/Missing.wld", "Content/Levels/Missing.wld", TRUE},
    {filGetSystemPath("Content/Levels/Missing.wld"), filGetSystemPath("Content/Levels/Missing.wld"), TRUE},
  };
  for (const auto &c : acases) {
    ci_apcip[0]->ep_strNextLevel = c.strGiven;
    // Opened anew for each case, so that a message from an earlier one is not counted.
    CLogLines ll(LL_INFO);
    CChapterInfoEntity *pen = NewChapterOf(ci_apcip[0]);
    EXPECT_EQ(ll.Has("Target level does not exist.\n"), c.bMissing) << c.strGiven;
    EXPECT_STREQ(ci_apcip[0]->ep_strNextLevel, c.strKept) << c.strGiven;
    EXPECT_STREQ(pen->en_strNextLevel, c.strKept) << c.strGiven;
    pen->Delete();
    ci_apcip[0]->ep_penEntity = nullptr;
  }
}

TEST_F(ChapterInfo, StartingTheCurrentOrAFinishedChapterOrWithoutPlayersDoesNothing) {
  CChapterInfoEntity *pen = NewChapterOf(ci_apcip[0]);
  // No player yet.
  pen->Start();
  EXPECT_EQ(gi_pwie->en_henCurrentChapter.Get(), nullptr);

  NewPlayer(0, "Player", Vector3f(0, 0, 0));
  pen->MarkFinished();
  // There is a player now, so the finished flag alone is what holds the chapter back.
  pen->Start();
  EXPECT_EQ(gi_pwie->en_henCurrentChapter.Get(), nullptr);

  // Booting clears the finished flag, after which the same chapter can be started.
  pen->OnBoot();
  EXPECT_FALSE(pen->en_bFinished);
  pen->Start();
  EXPECT_EQ(gi_pwie->en_henCurrentChapter.Get(), pen);
  // Started once: its save was stored once.
  const INDEX ctSent = (INDEX)pf_net.gn_astrSent.size();
  pen->Start();
  // The second start of the current chapter returns without sending anything, so the number of
  // calls stays the same.
  EXPECT_EQ((INDEX)pf_net.gn_astrSent.size(), ctSent);
  EXPECT_EQ(gi_pwie->en_henCurrentChapter.Get(), pen);
}

TEST_F(ChapterInfo, OnAClientAStartMakesTheChapterCurrentWithoutALevelChange) {
  // This name and next level make a server change level, as the next test shows. The client is
  // given both, so it is its role that prevents the change.
  CChapterInfoEntity *pen = NewPlayableChapter(CHAPTER_END_GAME_NAME, CHAPTER_NEXT_WORLD);
  // The role is switched only after the player and the chapter have been made.
  SetRole(TRUE);
  pen->Start();
  EXPECT_EQ(gi_pwie->en_henCurrentChapter.Get(), pen);
  EXPECT_FALSE(pf_psim->sim_bChangePending);
  EXPECT_FALSE(Sent("EndOfGame"));
}

TEST_F(ChapterInfo, TheEndGameChapterEndsTheGameOrWithANextLevelChangesLevel) {
  CChapterInfoEntity *pen = NewPlayableChapter("endgamechapter");
  {
    // The game's end is sent to the clients; this test's world stays.
    CProjectInstance *ppiSaved = prjGetProjectInstance();
    prjSetProjectInstance(nullptr);
    pen->Start();
    // Put back right after Start, because the project instance is global and the rest of the test
    // and its tear-down run with it.
    prjSetProjectInstance(ppiSaved);
  }
  EXPECT_TRUE(Sent("EndOfGame"));
  EXPECT_FALSE(pf_psim->sim_bChangePending);
  pen->Delete();
  ci_apcip[0]->ep_penEntity = nullptr;

  // Forgets the EndOfGame sent by the first part, which would otherwise make the check after the
  // second start fail.
  pf_net.gn_astrSent.clear();
  CLogLines ll;
  CChapterInfoEntity *penLevel = NewPlayableChapter(CHAPTER_END_GAME_NAME, CHAPTER_NEXT_WORLD);
  penLevel->Start();
  EXPECT_FALSE(Sent("EndOfGame"));
  EXPECT_TRUE(pf_psim->sim_bChangePending);
  // CHAPTER_NEXT_WORLD is a macro for a string literal, so it joins the literals beside it when
  // compiled. A constant variable could not be used this way.
  EXPECT_TRUE(ll.Has("Changing over to " CHAPTER_NEXT_WORLD "\n"));
}

TEST_F(ChapterInfo, ANextLevelOutsideTheContentIsRefused) {
  CChapterInfoEntity *pen = NewPlayableChapter("Last", "../../etc/passwd");
  CLogLines ll(LL_ERROR);
  pen->Start();
  // The chapter itself still becomes the current one; only the change of level is turned down.
  EXPECT_EQ(gi_pwie->en_henCurrentChapter.Get(), pen);
  EXPECT_FALSE(pf_psim->sim_bChangePending);
  EXPECT_TRUE(ll.HasSubstring("../../etc/passwd"));
}

TEST_F(ChapterInfo, ALastChapterClosesTheLevelsStatisticsWhenItStarts) {
  CChapterInfoEntity *penFirst = NewPlayableChapter("First");
  penFirst->Start();
  EXPECT_EQ(Stats().gs_alsLevelStats.Count(), 0);
  // A recognisable score, looked for again in the closed record below.
  Stats().gs_lsCurrent.ls_slScore.Set(40);
  // The second properties are used because the first still belong to penFirst.
  ci_apcip[1]->ep_strName = "Last";
  ci_apcip[1]->ep_strNextLevel = CHAPTER_NEXT_WORLD;
  CChapterInfoEntity *penLast = NewChapterOf(ci_apcip[1]);
  // Set on the entity directly, as penLast did not exist when penFirst was made. Starting penLast
  // then marks penFirst as finished.
  penFirst->en_henNextChapter = penLast;
  penLast->Start();
  EXPECT_TRUE(penFirst->en_bFinished);
  // Ends the test if there is no record, since the next lines read element 0.
  ASSERT_EQ(Stats().gs_alsLevelStats.Count(), 1);
  EXPECT_STREQ(Stats().gs_alsLevelStats[0].ls_strLevelFN, STATS_SAMPLE_WORLD);
  EXPECT_EQ(Stats().gs_alsLevelStats[0].ls_slScore.Get(), 40);
  EXPECT_TRUE(Sent("RecordEndOfLevelStats_net"));
}

TEST_F(ChapterInfo, ATriggerPassesOnToTheTargetAndStartsTheChapter) {
  CChapterInfoEntity *penTarget = NewChapterOf(ci_apcip[1]);
  CChapterInfoEntity *pen = NewPlayableChapter("Triggered");
  pen->en_henTarget = penTarget;
  // Makes the target the chapter before this one, so that starting pen finishes it. The finished
  // flag is the trace left by the target's own short turn.
  penTarget->en_henNextChapter = pen;
  SendEntityEvent(nullptr, pen, EET_TRIGGER, nullptr);
  // The target chapter started by the trigger, then this one.
  EXPECT_TRUE(penTarget->en_bFinished);
  EXPECT_EQ(gi_pwie->en_henCurrentChapter.Get(), pen);
}

TEST_F(ChapterInfo, ItsMarkersAndDefaultsAreThoseOfAChapter) {
  ci_apcip[0]->ep_bCoopPortalMarker = TRUE;
  ci_apcip[0]->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(4, 0, 1)));
  CChapterInfoEntity *pen = NewChapterOf(ci_apcip[0]);
  CEditorPrimitiveRenderable *pre = pen->en_hre.Get();
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->re_colColor, 0xFF7F007FUL);
  EXPECT_EQ(pre->re_pdPrimitive.GetSize(), Vector3f(5.0f, 0.5f, 5.0f));
  // The portal marker hangs on the chapter's box as its first child. The cast gives null if
  // something else is found there.
  const CEditorPrimitiveRenderable *preCone = dynamic_cast<const CEditorPrimitiveRenderable *>(pre->as_pasFirstChild);
  ASSERT_NE(preCone, nullptr);
  EXPECT_EQ(preCone->re_pdPrimitive.pd_prtType, PRT_CONE);
  EXPECT_EQ(preCone->re_colColor, 0x7F00FF00UL);
  // The chapter is at z = 1 and its box is 5 deep, so the cone sits at the box's edge on the
  // negative side: 1 - 2.5 = -1.5.
  EXPECT_NEAR(preCone->GetAbsolutePlacement().v.z, 1.0f - 2.5f, 1e-5f);
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(4, 0, 1));
  EXPECT_STREQ(pen->en_strDescription, "No description");
  EXPECT_EQ(pen->en_ctMaxEvilSpawneesAtOnce, 10000);
  EXPECT_FLOAT_EQ(pen->en_fAmmoRatio, 0.25f);
  EXPECT_EQ(pen->en_slHealth, 100);
  // The editor box is 2.5 high, although the marker box measures only 0.5.
  EXPECT_EQ(ci_apcip[0]->GetEditorBox(), Box3f(-2.5f, 0.0f, -2.5f, 2.5f, 2.5f, 2.5f));
  const Handle<CEditorPrimitiveRenderable> hre = pen->en_hre;
  // Called directly, so the marker goes but the entity object can still be asked for its
  // placement, which is then at the origin.
  pen->OnDelete();
  EXPECT_EQ(hre.Get(), nullptr);
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(0, 0, 0));
}

TEST_F(ChapterInfo, ValuesReadFromAFileThatTheGameCannotUseAreRepaired) {
  gmForgetValueRepairReports();
  CLogLines ll(LL_WARNING);
  CChapterInfoProperties &cip = *ci_apcip[0];
  cip.ep_ctMaxEvilSpawneesAtOnce = -3;
  cip.ep_ctMaxGoodSpawneesAtOnce = 5;
  cip.ep_ctMaxMiscSpawneesAtOnce = -1;
  // Outside the known weapons, and so read as none.
  cip.ep_wiPreferredWeapon = (WeaponIndex)15;
  cip.ep_fAmmoRatio = NAN;
  // Negative counts become 0, the usable 5 stays, and a ratio that is no number takes its default
  // of 0.25.
  cip.mdPostRead();
  EXPECT_EQ(cip.ep_ctMaxEvilSpawneesAtOnce, 0);
  EXPECT_EQ(cip.ep_ctMaxGoodSpawneesAtOnce, 5);
  EXPECT_EQ(cip.ep_ctMaxMiscSpawneesAtOnce, 0);
  EXPECT_EQ(cip.ep_wiPreferredWeapon, WI_NONE);
  EXPECT_FLOAT_EQ(cip.ep_fAmmoRatio, 0.25f);
  EXPECT_TRUE(ll.HasSubstring("ep_wiPreferredWeapon"));
  CChapterInfoEntity *pen = NewChapterOf(&cip);
  // The entity's own fields are spoilt after it was made, since it was set up from properties that
  // are already repaired. Its mdPostRead has to repair them separately.
  pen->en_wiPreferredWeapon = (WeaponIndex)-2;
  pen->en_ctMaxGoodSpawneesAtOnce = -7;
  pen->mdPostRead();
  EXPECT_EQ(pen->en_wiPreferredWeapon, WI_NONE);
  EXPECT_EQ(pen->en_ctMaxGoodSpawneesAtOnce, 0);
  gmForgetValueRepairReports();
}

}  // namespace
