// What single markers do to the game: teleports, the level statistics and
// the level to go to, the text scroller on the HUD, gravity and the release
// of the player.

#include "Engine/World/Properties/WorldProperties.h"
#include "Game/Tests/Player/AutoActions/AutoActionSupport.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/Elements/Texts/TextScrollHudElement.h"
#include "Engine/Files/Resources/Resource.h"
#include "Game/Stats/GameStats.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/States/MenuState.h"
#include "Game/States/StateQueue.h"
#include "Game/Profile/PlayerProfile.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Files/GameData/GameDataJobs.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Physics/Bodies/Body.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Fires single action markers at a local player and checks what each leaves behind in the world,
// the statistics, the profile, the HUD and the state queue. The fixture's SetUp has to run first,
// because it builds the world that the player is added to; the asserts after it stop a test before
// it uses a missing player or handler. Most tests follow one path: make a marker, hang a counting
// target on it as its trigger, fire it with Trigger, then read the result directly. What a test
// changes in shared objects, such as flags, profile or queued states, is put back before it ends.
class PlayerAutoActionEffects : public PlayerAutoActionFixture {
protected:
  CPlayerPuppetEntity *pae_ppup = nullptr;
  CVQ1PlayerAutoActionHandler *pae_ppah = nullptr;

  void SetUp(void) override {
    PlayerAutoActionFixture::SetUp();
    pae_ppup = AddLocalPlayer();
    ASSERT_NE(pae_ppup, nullptr);
    pae_ppah = pae_ppup->en_ppahAutoActionHandler;
    ASSERT_NE(pae_ppah, nullptr);
    Ticks(2);
  }
  // Reads the placement anew on each call, so a call after Trigger gives the position the player
  // was moved to.
  Vector3f Here(void) const { return pae_ppup->GetPlacement().v; }
};

// Matches a part of a line, so whatever the log puts around the message does not matter. An empty
// list gives FALSE.
BOOL HasLine(const std::vector<std::string> &astr, const char *strPart) {
  for (const std::string &str : astr) {
    if (str.find(strPart) != std::string::npos) return TRUE;
  }
  return FALSE;
}

TEST_F(PlayerAutoActionEffects, ASinglePlayerTeleportsToTheMarker) {
  const Vector3f vMarker(12, 0, -9);
  CVQ1PlayerActionMarkerEntity *pen = NewMarker(PAA_TELEPORT, vMarker);
  CPwtEventTarget *pt = NewTriggerOf(pen);
  Trigger(pen, pae_ppup);
  EXPECT_EQ(CountTriggers(pt), 1);
  EXPECT_NEAR(Length(Here() - vMarker), 0.0f, 1e-3f);
}

TEST_F(PlayerAutoActionEffects, ACooperativeTeleportLinesTheLivingPlayersUpAroundTheMarker) {
  SetGameType(GT_COOPERATIVE);
  // The slots are chosen to give different places in a grid four wide with steps of 2: x is (slot
  // & 3) * 2 - 3 and z is (slot / 4) * 2 - 3. Slot 5 gives 1 * 2 - 3 = -1 for both; slot 16 gives
  // 0 * 2 - 3 = -3 and 4 * 2 - 3 = 5.
  for (INDEX iSlot : {2, 5, 16}) piw_pgie->AddPlayer(iSlot, CString::PrintF("Player%1", iSlot));
  CPlayerPuppetEntity *ppup2 = piw_pgie->GetPlayerPuppet(2);
  CPlayerPuppetEntity *ppup5 = piw_pgie->GetPlayerPuppet(5);
  CPlayerPuppetEntity *ppup16 = piw_pgie->GetPlayerPuppet(16);
  ASSERT_NE(ppup2, nullptr);
  ASSERT_NE(ppup5, nullptr);
  ASSERT_NE(ppup16, nullptr);
  Ticks(2);
  // Entry 2 is dead: it stays where it is and will not respawn in place.
  ppup2->en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
  CPlayerBrainEntity *pbr2 = piw_pgie->GetPlayerBrain(2);
  // Set beforehand so that the check at the end shows the teleport clearing it, not a flag that
  // was never set.
  pbr2->en_bRespawnInPlace = TRUE;
  const Vector3f vDead = ppup2->GetPlacement().v;

  const Vector3f vMarker(20, 0, -30);
  CVQ1PlayerActionMarkerEntity *pen = NewMarker(PAA_TELEPORT, vMarker);
  // Slot 5 alone triggers the marker, yet the other living players are expected to move as well,
  // the local one included.
  Trigger(pen, ppup5);
  const struct {
    CPlayerPuppetEntity *ppup;
    Vector3f vOffset;
  } aCases[] = {
    {ppup5, Vector3f(-1, 0, -1)},
    {ppup16, Vector3f(-3, 0, 5)},
    {piw_pgie->GetPlayerPuppet(PLAYER_INDEX_LOCAL), Vector3f((PLAYER_INDEX_LOCAL & 3) * 2 - 3, 0,
                                                             (PLAYER_INDEX_LOCAL / 4) * 2 - 3)},
  };
  for (const auto &c : aCases) {
    EXPECT_NEAR(Length(c.ppup->GetPlacement().v - (vMarker + c.vOffset)), 0.0f, 1e-3f)
      << "offset " << c.vOffset.x << "," << c.vOffset.z;
  }
  EXPECT_NEAR(Length(ppup2->GetPlacement().v - vDead), 0.0f, 1e-3f);
  EXPECT_FALSE(pbr2->en_bRespawnInPlace);
}

// Changes one chain of three markers step by step, so each check builds on the links left by the
// one before and the order of the blocks matters. The sources are tried against each other: the
// marker's own link, an end-of-game marker on the chain, a world link triggered down the chain,
// and last a world link that is the only one in the world.
TEST_F(PlayerAutoActionEffects, TheLevelToGoToIsFoundByLinksChainsOrTheOnlyWorldLink) {
  CVQ1WorldLinkEntity *penLinkA = NewWorldLink("Content/Levels/A.wld");
  CVQ1WorldLinkEntity *penLinkB = NewWorldLink("Content/Levels/B.wld");
  CVQ1PlayerActionMarkerEntity *penStats = NewMarker(PAA_RECORDSTATS, Here());
  CVQ1PlayerActionMarkerEntity *penNext = NewMarker(PAA_WAIT, Here());
  CVQ1PlayerActionMarkerEntity *penLast = NewMarker(PAA_RUN, Here());
  penStats->en_henTarget = penNext;
  penNext->en_henTarget = penLast;
  const auto Find = [&](BOOL &bEnd) { return std::string(CVQ1PlayerAutoActionHandler::FindNextLevel(penStats, bEnd).ConstData()); };
  // Starts as TRUE so that the first check for FALSE proves that the search writes the flag even
  // when it finds no level.
  BOOL bEnd = TRUE;

  // Two world links and no way to one of them.
  EXPECT_EQ(Find(bEnd), "");
  EXPECT_FALSE(bEnd);
  // A marker down the chain triggers a world link.
  penLast->en_henTrigger = penLinkB;
  EXPECT_EQ(Find(bEnd), "Content/Levels/B.wld");
  // The end of the game comes first.
  penNext->en_paaAction = PAA_ENDOFGAME;
  EXPECT_EQ(Find(bEnd), "");
  EXPECT_TRUE(bEnd);
  // The marker's own link wins.
  penStats->en_henWorldLink = penLinkA;
  EXPECT_EQ(Find(bEnd), "Content/Levels/A.wld");
  EXPECT_FALSE(bEnd);
  // A loop ends the walk with its message; the only world link is taken.
  penStats->en_henWorldLink = nullptr;
  penNext->en_paaAction = PAA_WAIT;
  penLast->en_henTrigger = nullptr;
  // Closes the ring from the statistics marker to the next, to the last and back again. Without an
  // end to the chain, only the detection of the loop can stop the walk.
  penLast->en_henTarget = penStats;
  // Leaves A as the only world link. With both present the search gave an empty name in the first
  // check, since it had no reason to prefer one.
  penLinkB->Delete();
  CLogLines ll(LL_WARNING);
  EXPECT_EQ(Find(bEnd), "Content/Levels/A.wld");
  EXPECT_TRUE(HasLine(ll.Take(), "Player action markers are circulary linked! Aborting..."));
}

// The levels the world links lead to, listed and not custom, so that the
// profile keeps what the end of a level says of them.
void FillLinkedLevels(CStaticStackArray<SLevelInfo> &ali, CStaticStackArray<SEpisodeInfo> &) {
  for (const char *strWorld : {"Content/Levels/A.wld", "Content/Levels/B.wld"}) {
    SLevelInfo &li = ali.Push();
    li.li_strWorldFileName = strWorld;
    li.li_bCustomLevel = FALSE;
  }
}

// The level list of the world links' levels while it lives.
class CLinkedLevelsScope {
public:
  // The order counts: the job and resource services run before the loading that needs them, and
  // the filler is set before the loading starts so that the list is made from it. The result is
  // kept in a member because a gtest ASSERT cannot be used in a constructor; the test asserts it
  // instead.
  CLinkedLevelsScope() {
    svcStartGameDataJobs();
    svcStartResourceLoader();
    gdmSetLevelListFiller(FillLinkedLevels);
    StartLevelListLoading();
    lls_bReady = gdmWaitForLevelList();
  }
  // Undoes the constructor with the loading stopped and the jobs waited for before their services
  // go. The filler is taken away last, when no job is left that could still call it.
  ~CLinkedLevelsScope() {
    StopLevelListLoading();
    gdmWaitForJobs();
    svcStopGameDataJobs();
    svcStopResourceLoader();
    gdmSetLevelListFiller(nullptr);
  }
  BOOL lls_bReady = FALSE;
};

// A temporary profile (never saved) is the player's while it lives.
class CTemporaryProfileScope {
public:
  CPlayerProfile tps_pp;
  // Member initializers run before the constructor's body, so this holds the earlier profile and
  // not the temporary one. The destructor's body in turn runs before tps_pp is destroyed, so the
  // game never keeps a pointer to a dead profile.
  CPlayerProfile *tps_pppSaved = prjGetPlayerProfile();
  CTemporaryProfileScope() {
    tps_pp.pp_strName = PRJ_TEMPORARY_PROFILE_NAME;
    prjSetPlayerProfile(&tps_pp);
  }
  ~CTemporaryProfileScope() { prjSetPlayerProfile(tps_pppSaved); }
};

// The flags of the profile's record of the level; -1 without one.
SLONG ProfileLevelFlags(const CPlayerProfile &pp, const char *strLevel) {
  for (INDEX i = 0; i < pp.pp_aplsLevelsStats.Count(); i++) {
    if (pp.pp_aplsLevelsStats[i].pls_strLevelPath == strLevel) return (SLONG)pp.pp_aplsLevelsStats[i].pls_ulLevelStatsFlags;
  }
  // Tells a missing record from a record whose flags are 0. Callers must check for >= 0 before
  // masking, as -1 has every bit set and would pass a test for any flag.
  return -1;
}

TEST_F(PlayerAutoActionEffects, RecordingStatisticsFinishesTheLevelUnderItsNameEvenWithoutAKnownNextLevel) {
  plf_sim.sim_strWorldName = "Content/Levels/Test/ThisLevel.wld";
  plf_sim.sim_bWorldRunning = TRUE;
  // A second world link is needed: with B alone, the unlinked case would fall back to the only
  // link and find a next level without an error.
  NewWorldLink("Content/Levels/A.wld");
  CVQ1WorldLinkEntity *penLinkB = NewWorldLink("Content/Levels/B.wld");
  CLinkedLevelsScope lls;
  ASSERT_TRUE(lls.lls_bReady);
  const struct {
    BOOL bLinked;
    BOOL bError;
  } aCases[] = {{FALSE, TRUE}, {TRUE, FALSE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.bLinked ? "linked" : "not linked");
    // Made anew for each case, so a level unlocked by one case cannot show up in the next.
    CTemporaryProfileScope tps;
    const CPlayerProfile &pp = tps.tps_pp;
    CGameStats &gs = piw_pgie->en_gsGameStats;
    gs.gs_alsLevelStats.Clear();
    gs.gs_lsCurrent = CLevelStats();
    gs.gs_lsCurrent.ls_slScore.Set(120);
    // With a multiplier of 1 the total score expected below equals the plain score of 120.
    gs.gs_lsCurrent.ls_ulScoreMultiplier.Set(1);
    CVQ1PlayerActionMarkerEntity *pen = NewMarker(PAA_RECORDSTATS, Here());
    if (c.bLinked) pen->en_henWorldLink = penLinkB;
    CPwtEventTarget *pt = NewTriggerOf(pen);
    CLogLines ll(LL_ERROR);
    Trigger(pen, pae_ppup);
    EXPECT_EQ(CountTriggers(pt), 1);
    EXPECT_EQ(HasLine(ll.Take(), "Record stats player action marker isn't linked with world link nor with end of game "
                                 "marker!"),
              c.bError);
    ASSERT_EQ(gs.gs_alsLevelStats.Count(), 1);
    const CLevelStats &ls = gs.gs_alsLevelStats[0];
    EXPECT_STREQ(ls.ls_strLevelFN.ConstData(), "Content/Levels/Test/ThisLevel.wld");
    EXPECT_NE(ls.ls_ulLevelStatsFlags & LSF_FINISHED, 0UL);
    EXPECT_EQ(ls.ls_slScore.Get(), 120);
    EXPECT_EQ(ls.ls_ulTotalScore.Get(), 120);
    // The finished record has moved to the list, and the current one starts again from zero.
    EXPECT_EQ(gs.gs_lsCurrent.ls_slScore.Get(), 0);
    EXPECT_EQ(gs.gs_bFrozenStatistic.Get(), 0);
    // The linked level is unlocked and becomes the last level; without a
    // link no level is.
    const SLONG slFlagsB = ProfileLevelFlags(pp, "Content/Levels/B.wld");
    EXPECT_EQ(slFlagsB >= 0 && (slFlagsB & PLSF_UNLOCKED) != 0, c.bLinked);
    const SLONG slFlagsA = ProfileLevelFlags(pp, "Content/Levels/A.wld");
    EXPECT_FALSE(slFlagsA >= 0 && (slFlagsA & PLSF_UNLOCKED) != 0);
    if (c.bLinked) {
      ASSERT_GE(pp.pp_iLastLevel, 0);
      ASSERT_LT(pp.pp_iLastLevel, pp.pp_aplsLevelsStats.Count());
      EXPECT_STREQ(pp.pp_aplsLevelsStats[pp.pp_iLastLevel].pls_strLevelPath.ConstData(), "Content/Levels/B.wld");
    } else {
      EXPECT_EQ(pp.pp_iLastLevel, -1);
    }
    pen->Delete();
  }
  piw_pgie->en_gsGameStats.Clear();
}

// Each case starts with MA_FLY opposite to what it expects, so the marker itself must change it.
// The body starts with ASF_NOGRAVITY set in all three: turning gravity on clears only the flying
// ability and leaves the body's flag, while releasing the player clears both.
TEST_F(PlayerAutoActionEffects, GravityAndTheReleaseOfThePlayerSetAndClearFlying) {
  ASSERT_NE(pae_ppup->en_pbo, nullptr);
  const ULONG ulAbilities = pae_ppup->en_maMoveAbilities;
  const ULONG ulBodyFlags = pae_ppup->en_pbo->as_ulFlags;
  const struct {
    PlayerAutoAction paa;
    BOOL bFlyBefore;
    BOOL bFly;
    BOOL bNoGravityAfter;
  } aCases[] = {
    {PAA_NOGRAVITY, FALSE, TRUE, TRUE},
    {PAA_TURNONGRAVITY, TRUE, FALSE, TRUE},
    {PAA_RELEASEPLAYER, TRUE, FALSE, FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << "action " << c.paa);
    pae_ppup->en_maMoveAbilities = c.bFlyBefore ? (ulAbilities | MA_FLY) : (ulAbilities & ~(ULONG)MA_FLY);
    pae_ppup->en_pbo->as_ulFlags = ulBodyFlags | ASF_NOGRAVITY;
    CVQ1PlayerActionMarkerEntity *pen = NewMarker(c.paa, Here());
    Trigger(pen, pae_ppup);
    EXPECT_EQ((pae_ppup->en_maMoveAbilities & MA_FLY) != 0, c.bFly);
    EXPECT_EQ((pae_ppup->en_pbo->as_ulFlags & ASF_NOGRAVITY) != 0, c.bNoGravityAfter);
    EXPECT_FALSE(pae_ppah->IsActive());
    pen->Delete();
  }
  pae_ppup->en_maMoveAbilities = ulAbilities;
  pae_ppup->en_pbo->as_ulFlags = ulBodyFlags;
}

TEST_F(PlayerAutoActionEffects, ScrollerMarkersDriveTheHudsScrollerOrReportItsAbsenceOnce) {
  const Handle<CHUD> hhudSaved = pae_ppup->en_hhudHeadUpDisplay;
  // Without a HUD each action completes, and the missing element is
  // reported once.
  pae_ppup->en_hhudHeadUpDisplay = nullptr;
  // A guard site that has already reported stays silent, so the sites are rearmed before the count
  // is taken; otherwise a report from an earlier test could swallow this one. Three actions then
  // add just one report.
  dbgRearmCodeGuardSites();
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  for (PlayerAutoAction paa : {PAA_STARTINTROSCROLL, PAA_STARTCREDITS, PAA_STOPSCROLLER}) {
    CVQ1PlayerActionMarkerEntity *pen = NewMarker(paa, Here());
    CPwtEventTarget *pt = NewTriggerOf(pen);
    Trigger(pen, pae_ppup);
    EXPECT_EQ(CountTriggers(pt), 1);
    pen->Delete();
  }
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);

  CHUD *phud = new (mdTypeOf<CHUD>()) CHUD;
  wldAddEntity(phud);
  phud->OnCreate(nullptr);
  auto *ptshe = new (mdTypeOf<CTextScrollHudElement>()) CTextScrollHudElement;
  phud->AddElement(ptshe);
  pae_ppup->en_hhudHeadUpDisplay = phud;
  // The stop sits between the two starts, so it has a running scroller to end, and the second
  // start shows that the scroller can be used again after it.
  const struct {
    PlayerAutoAction paa;
    FLOAT fValue;
    BOOL bScrolling;
  } aCases[] = {
    {PAA_STARTINTROSCROLL, 123.0f, TRUE},
    {PAA_STOPSCROLLER, -1.0f, FALSE},
    {PAA_STARTCREDITS, 123.0f, TRUE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << "action " << c.paa);
    CVQ1PlayerActionMarkerEntity *pen = NewMarker(c.paa, Here());
    Ptr<CTextResource> ptrText = new (mdTypeOf<CTextResource>()) CTextResource;
    ptrText->tr_str = "Line";
    pen->en_ptrScrollText = ptrText;
    Trigger(pen, pae_ppup);
    EXPECT_FLOAT_EQ(ptshe->he_fValue, c.fValue);
    EXPECT_EQ(ptshe->IsScrolling(), c.bScrolling);
    // The stop marker carries a text too, but the element must hold none afterwards.
    EXPECT_EQ(ptshe->he_ptrText.Get(), c.bScrolling ? ptrText.Get() : nullptr);
    if (c.bScrolling) { EXPECT_EQ(ptshe->he_tmStart, prjGetCurrentTime()); }
    pen->Delete();
  }
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);
  // The player gets the old handle back before the HUD it points to is deleted.
  pae_ppup->en_hhudHeadUpDisplay = hhudSaved;
  phud->Delete();
}

TEST_F(PlayerAutoActionEffects, TheEndOfGameMarkerHandsThePlayerToTheStatisticsPage) {
  CJorrStateQueue &jsq = paf_pgame->pi_jsqStates;
  // Taken before the trigger, because the checks count only what the marker adds to states that
  // may be queued already.
  const INDEX ctStates = jsq.Count();
  CVQ1PlayerActionMarkerEntity *pen = NewMarker(PAA_ENDOFGAME, Here());
  CPwtEventTarget *pt = NewTriggerOf(pen);
  Trigger(pen, pae_ppup);
  // The game ends, not the program's run: the locked statistics page of
  // the end of the game, then the stop of the local game.
  EXPECT_EQ(paf_pgame->pg_ctEndGame, 0);
  EXPECT_EQ(CountTriggers(pt), 1);
  ASSERT_EQ(jsq.Count(), ctStates + 2);
  std::vector<CJorrState *> apjs;
  for (CJorrState *pjs = jsq.GetNextQueued(nullptr); pjs != nullptr; pjs = jsq.GetNextQueued(pjs)) apjs.push_back(pjs);
  // The two new states are at the end of the queue, so the page is the last but one and the stop
  // of the game comes after it. The assert on the count above keeps this index from going below
  // zero.
  auto *pms = dynamic_cast<CMenuState *>(apjs[apjs.size() - 2]);
  ASSERT_NE(pms, nullptr);
  EXPECT_STREQ(pms->ms_strScreen.ConstData(), "CMSOrvanta2");
  EXPECT_STREQ(pms->ms_mphParams.GetNamedString("MenuParam.EndOfGame"), "TRUE");
  // Takes both states out again so that they are not left waiting in the fixture's game. The loop
  // runs over the copied pointers, so removing from the queue does not disturb it.
  for (size_t i = apjs.size() - 2; i < apjs.size(); i++) EXPECT_TRUE(jsq.RemoveQueued(apjs[i]));
}

TEST_F(PlayerAutoActionEffects, TheComputerMarkerQueuesTheAssistantScreenFadingInHalfASecond) {
  CJorrStateQueue &jsq = paf_pgame->pi_jsqStates;
  const INDEX ctStates = jsq.Count();
  CVQ1PlayerActionMarkerEntity *pen = NewMarker(PAA_STARTCOMPUTER, Here());
  Trigger(pen, pae_ppup);
  ASSERT_EQ(jsq.Count(), ctStates + 1);
  CJorrState *pjsLast = nullptr;
  // Walks to the end of the queue, where the newly added state is.
  for (CJorrState *pjs = jsq.GetNextQueued(nullptr); pjs != nullptr; pjs = jsq.GetNextQueued(pjs)) pjsLast = pjs;
  auto *pms = dynamic_cast<CMenuState *>(pjsLast);
  ASSERT_NE(pms, nullptr);
  EXPECT_STREQ(pms->ms_strScreen.ConstData(), "CMSOrvanta2");
  EXPECT_FLOAT_EQ(pms->ms_fFadeTime, 0.5f);
  EXPECT_TRUE(jsq.RemoveQueued(pms));
  EXPECT_FALSE(pae_ppah->IsActive());
}

TEST_F(PlayerAutoActionEffects, ACameraBrokenOffTriggersItsTargetOnlyWhileAutomaticActionsRun) {
  CPwtEventTarget *penCamera = new (mdTypeOf<CPwtEventTarget>()) CPwtEventTarget;
  wldAddEntity(penCamera);
  penCamera->OnCreate(nullptr);
  CVQ1PlayerActionMarkerEntity *pen = NewMarker(PAA_WAITFOREVER, Here());
  CPwtEventTarget *ptTarget = NewTriggerOf(pen);
  // Unhooks the target from the marker, so from here on only TriggerOnCameraBreak can trigger it
  // and the counts below belong to that call alone.
  pen->en_henTrigger = nullptr;
  EXPECT_FALSE(CVQ1PlayerAutoActionHandler::TriggerOnCameraBreak(pae_ppup, penCamera, ptTarget));
  EXPECT_EQ(CountTriggers(ptTarget), 0);
  // The endless wait keeps the automatic actions running, which is the one difference between the
  // refused call above and the accepted call below.
  Trigger(pen, pae_ppup);
  EXPECT_TRUE(CVQ1PlayerAutoActionHandler::TriggerOnCameraBreak(pae_ppup, penCamera, ptTarget));
  EXPECT_EQ(CountTriggers(ptTarget), 1);
}

}  // namespace
