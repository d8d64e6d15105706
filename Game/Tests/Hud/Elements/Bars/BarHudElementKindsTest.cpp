// The bar kinds of the player's HUD, made from their records: the air bar
// over the breath held under water, and the boss bar over the living boss's
// health, else the level's enemy counter, on the server and on a client.
#include "Game/Tests/Player/Weapons/PlayerWeaponsSupport.h"
#include "Game/Tests/Support/NetTwin.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Elements/Bars/BarHudElements.h"
#include "Game/LevelLogic/Logic/VQ1EnemyCounterEntity.h"
#include "Game/Player/Puppet/PlayerPuppetParams.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Network/NetworkState.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

// A player whose HUD holds one air bar and one boss bar, each made from a record the fixture keeps
// a pointer to. Tests change the puppet, the world info or the clock, call Step on a bar and then
// read its visibility, fraction and icon.
class BarHudKinds : public PlayerWeaponsFixture {
protected:
  BOOL bk_bShowInfoWas = hud_bShowInfo;
  CHudElementsParamsDatabase *bk_phed = nullptr;
  CAirBarHudElementParams *bk_pabhep = nullptr;
  CBossBarHudElementParams *bk_pbbhep = nullptr;
  CHUD *bk_phud = nullptr;
  Ptr<CPlayerPuppetParams> bk_ppp;
  Ptr<CStaticTexture> bk_ptxAir, bk_ptxCounter, bk_ptxBoss;
  // Taken before any test turns the process into a client, so TearDown can restore it even when a
  // test ends early.
  SNetworkState bk_nsWas = netGetState();

  void SetUp(void) override {
    // The database of the bars, there before the player makes its HUD.
    thrRegisterMainThread();
    // Runs ahead of the base SetUp because the database, textures and records below are already
    // made from these types.
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    bk_phed = new (mdTypeOf<CHudElementsParamsDatabase>()) CHudElementsParamsDatabase;
    hudSetElementsParamsDatabase(bk_phed);
    // The textures are never initialised with a size or texels: the tests compare them by address
    // only.
    bk_ptxAir = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    bk_ptxCounter = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    bk_ptxBoss = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    bk_pabhep = memNewTypedObject<CAirBarHudElementParams>(mdTypeOf<CAirBarHudElementParams>());
    bk_pabhep->hep_ptxAirIcon = bk_ptxAir.Get();
    bk_phed->hed_chepHudElementsParams.Add(bk_pabhep);
    bk_pbbhep = memNewTypedObject<CBossBarHudElementParams>(mdTypeOf<CBossBarHudElementParams>());
    bk_phed->hed_chepHudElementsParams.Add(bk_pbbhep);
    PlayerWeaponsFixture::SetUp();
    hud_bShowInfo = TRUE;
    bk_phud = pw_ppup->en_hhudHeadUpDisplay.Get();
    ASSERT_NE(bk_phud, nullptr);
    // The puppet gets parameters of the test's own, so a test can set the breath period directly.
    bk_ppp = new (mdTypeOf<CPlayerPuppetParams>()) CPlayerPuppetParams;
    pw_ppup->en_pppPuppetParams = bk_ppp.Get();
    // Starting at 100 s lets a dive time of 100 s mean "just now", while 0 and negative times
    // remain for a player who is not diving.
    SetTime(100.0f);
  }
  void TearDown(void) override {
    netSetState(bk_nsWas);
    // The player and the world info drop the test's objects first, while both entities still exist
    // and the fixture still holds its references.
    pw_ppup->en_pppPuppetParams = nullptr;
    gi_pwie->en_ptxEnemyCounterIcon = nullptr;
    hud_bShowInfo = bk_bShowInfoWas;
    PlayerWeaponsFixture::TearDown();
    hudSetElementsParamsDatabase(nullptr);
    bk_ppp = nullptr;
    bk_ptxAir = bk_ptxCounter = bk_ptxBoss = nullptr;
  }
  // A missing element, or one of another class, fails the test here but still comes back as null.
  // An ASSERT cannot be used in a function that returns a value, so stopping is left to the
  // caller.
  template<class T> T *Element(const char *strClass) {
    T *phe = dynamic_cast<T *>(bk_phud->FindElement(IDENT(strClass)));
    EXPECT_NE(phe, nullptr) << strClass;
    return phe;
  }
  CAirBarHudElement *Air(void) { return Element<CAirBarHudElement>("CAirBarHudElement"); }
  CBossBarHudElement *Boss(void) { return Element<CBossBarHudElement>("CBossBarHudElement"); }
  CVQ1EnemyCounterEntity *NewEnemyCounter(INDEX iCountFrom) {
    CVQ1EnemyCounterProperties *pecp = new (mdTypeOf<CVQ1EnemyCounterProperties>()) CVQ1EnemyCounterProperties;
    pecp->ep_iCountFrom = iCountFrom;
    pecp->ep_ptxBarIcon = bk_ptxCounter;
    CVQ1EnemyCounterEntity *pen = new (mdTypeOf<CVQ1EnemyCounterEntity>()) CVQ1EnemyCounterEntity;
    wldAddEntity(pen);
    pen->OnCreate(pecp);
    // The properties are needed only for OnCreate; the counter itself stays in the world until the
    // test deletes it.
    obDeleteObject(pecp);
    return pen;
  }
  static void Send(CVQ1EnemyCounterEntity *pen, EventEType eet) { SendEntityEvent(nullptr, pen, eet, nullptr); }
};

}  // namespace

TEST_F(BarHudKinds, EachRecordMadeItsBar) {
  // Exactly two: the HUD adds no element beyond those the records ask for.
  ASSERT_EQ(bk_phud->hud_cheHudElements.Count(), 2);
  EXPECT_EQ(Air()->he_hhepParams.Get(), bk_pabhep);
  EXPECT_EQ(Boss()->he_hhepParams.Get(), bk_pbbhep);
  EXPECT_EQ(Air()->GetIcon(), bk_ptxAir.Get());
}

// With a period of 20 s the bar appears after 10 s and then shows (20 - dived) / 10: at 12.5 s
// that is 0.75, at 15 s 0.5. Past 20 s the fraction stays at 0 and the empty bar remains visible.
TEST_F(BarHudKinds, TheAirBarShowsFromHalfTheBreathPeriodAndEmptiesAtItsEnd) {
  CAirBarHudElement *phe = Air();
  ASSERT_NE(phe, nullptr);
  bk_ppp->lpp_lpbBody.pbp_fKeepBreathPeriod = 20.0f;
  // The same 100 s the clock starts from, so fDived below is the time spent under water.
  pw_ppup->en_tmDived = Time{100 * TIM_ONESECOND};
  const struct {
    FLOAT fDived;
    BOOL bShown;
    FLOAT fFraction;
  } acs[] = {{0.0f, FALSE, 0.0f},  {9.9f, FALSE, 0.0f}, {10.0f, TRUE, 1.0f}, {12.5f, TRUE, 0.75f},
             {15.0f, TRUE, 0.5f},  {20.0f, TRUE, 0.0f}, {30.0f, TRUE, 0.0f}};
  for (const auto &c : acs) {
    SCOPED_TRACE(c.fDived);
    SetTime(100.0f + c.fDived);
    phe->Step();
    EXPECT_EQ(phe->he_bIsVisible, c.bShown);
    EXPECT_NEAR(phe->GetFraction(), c.fFraction, 1e-4f);
  }
  // Not diving, no breath period or one of no number: no bar.
  SetTime(115.0f);
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  // At 115 s a dive begun at 100 s with a period of 20 s would show half a bar, so each row is
  // hidden by its own bad value and not by the moment chosen.
  const struct {
    SQUAD llDived;
    FLOAT fPeriod;
  } acsHidden[] = {{0, 20.0f}, {-100 * TIM_ONESECOND, 20.0f}, {100 * TIM_ONESECOND, 0.0f},
                   {100 * TIM_ONESECOND, -20.0f}, {100 * TIM_ONESECOND, fNaN}};
  for (const auto &c : acsHidden) {
    SCOPED_TRACE(testing::Message() << c.llDived << " " << c.fPeriod);
    pw_ppup->en_tmDived = Time{c.llDived};
    bk_ppp->lpp_lpbBody.pbp_fKeepBreathPeriod = c.fPeriod;
    phe->Step();
    EXPECT_FALSE(phe->he_bIsVisible);
    EXPECT_EQ(phe->GetFraction(), 0.0f);
  }
  // Parameters that are no legged puppet's give no breath either.
  pw_ppup->en_tmDived = Time{100 * TIM_ONESECOND};
  bk_ppp->lpp_lpbBody.pbp_fKeepBreathPeriod = 20.0f;
  // The dive and the period are valid again and would give 0.5, so only the type of the parameters
  // can hide the bar now.
  Ptr<CPuppetParams> pppPlain = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
  pw_ppup->en_pppPuppetParams = pppPlain.Get();
  phe->Step();
  EXPECT_FALSE(phe->he_bIsVisible);
}

// One bar is led through its sources in turn: none, the counter, a living boss, then the counter
// again. The counter stands at 0.5 and the boss at 0.25, so the fraction alone tells which source
// is in use.
TEST_F(BarHudKinds, TheBossBarShowsTheLivingBossAndAGoneBossHandsItToTheEnemyCounter) {
  CBossBarHudElement *phe = Boss();
  ASSERT_NE(phe, nullptr);
  // Nothing to show: no counter has published (-1).
  phe->Step();
  EXPECT_FALSE(phe->he_bIsVisible);
  EXPECT_EQ(phe->GetIcon(), nullptr);

  // Two triggers out of a count of 4 leave the ratio at 0.5.
  CVQ1EnemyCounterEntity *penCounter = NewEnemyCounter(4);
  Send(penCounter, EET_START);
  Send(penCounter, EET_TRIGGER);
  Send(penCounter, EET_TRIGGER);
  phe->Step();
  EXPECT_TRUE(phe->he_bIsVisible);
  EXPECT_FLOAT_EQ(phe->GetFraction(), 0.5f);
  EXPECT_EQ(phe->GetIcon(), bk_ptxCounter.Get());

  // 50 of 200 health gives 0.25, and the boss takes precedence over the counter that is still
  // running.
  CWitFoePuppet *penBoss = NewPuppet(BA_EVIL, 50, 200);
  gi_pwie->RegisterBoss(penBoss, "Big one");
  phe->Step();
  EXPECT_TRUE(phe->he_bIsVisible);
  EXPECT_FLOAT_EQ(phe->GetFraction(), 0.25f);
  // Without an icon of its own the boss shows the counter's; with one, its own.
  EXPECT_EQ(phe->GetIcon(), bk_ptxCounter.Get());
  Ptr<CPuppetParams> ppp = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
  penBoss->en_pppPuppetParams = ppp;
  EXPECT_EQ(phe->GetIcon(), bk_ptxCounter.Get());
  // No Step comes between this and the check: the icon is looked up when GetIcon is called, not
  // stored by Step.
  ppp->pp_mppMiscPuppetParams.mpp_ptxBossIcon = bk_ptxBoss.Get();
  EXPECT_EQ(phe->GetIcon(), bk_ptxBoss.Get());
  // A boss without maximal health has no share to show.
  penBoss->SetMaxHealth(0);
  // The boss is still alive, so it keeps the bar from the counter even though it has nothing to
  // show; the fraction is 0 and not the counter's 0.5.
  phe->Step();
  EXPECT_EQ(phe->GetFraction(), 0.0f);
  EXPECT_FALSE(phe->he_bIsVisible);
  // With its maximum back the boss would show 0.25 again, so the hand-over below depends on the
  // cleared alive flag alone; its health is left as it was.
  penBoss->SetMaxHealth(200);
  // Dead, it hands the bar back to the counter.
  penBoss->en_pnfNetFlags &= ~PNF_ALIVE;
  phe->Step();
  EXPECT_TRUE(phe->he_bIsVisible);
  EXPECT_FLOAT_EQ(phe->GetFraction(), 0.5f);
  EXPECT_EQ(phe->GetIcon(), bk_ptxCounter.Get());
  // A counter value of no number shows nothing.
  gi_pwie->en_fEnemyCounterRatio = std::numeric_limits<FLOAT>::quiet_NaN();
  // The boss is out of the way by now, so the bar reads the ratio just written to the world info.
  phe->Step();
  EXPECT_FALSE(phe->he_bIsVisible);
  EXPECT_EQ(phe->GetFraction(), 0.0f);
  // The boss gives up the parameters before the local reference to them ends with the test.
  penBoss->en_pppPuppetParams = nullptr;
  penCounter->Delete();
}

TEST_F(BarHudKinds, AClientShowsTheEnemyCounterTheServerReplicated) {
  // Three triggers out of 6 give the 0.5 expected on the client.
  CVQ1EnemyCounterEntity *penCounter = NewEnemyCounter(6);
  Send(penCounter, EET_START);
  for (INDEX i = 0; i < 3; i++) Send(penCounter, EET_TRIGGER);
  // The client's world info knows only what the update brought; its counter
  // never runs there.
  CWitWorldInfo *pwieTwin = new (mdTypeOf<CWitWorldInfo>()) CWitWorldInfo;
  wldAddEntity(pwieTwin);
  // The order matters: the server's world info prepares its state, the update members are copied,
  // and only then does the twin apply what it received.
  gi_pwie->PrepareNetSync();
  ASSERT_TRUE(netCopyUpdateMembers(gi_pwie, pwieTwin));
  CEntity *penWorldInfoWas = ecf_pwo->wo_penWorldInfo;
  // The twin becomes the world's info, so what the bar shows has to come from the copied members
  // and not from the server's own object.
  ecf_pwo->wo_penWorldInfo = pwieTwin;
  netBeTestClient();
  pwieTwin->ApplyReceivedState(0);
  CBossBarHudElement *phe = Boss();
  ASSERT_NE(phe, nullptr);
  phe->Step();
  EXPECT_TRUE(phe->he_bIsVisible);
  EXPECT_FLOAT_EQ(phe->GetFraction(), 0.5f);
  EXPECT_EQ(phe->GetIcon(), bk_ptxCounter.Get());
  // The network state and the real world info go back before the twin is deleted, so the world is
  // not left pointing at it.
  netSetState(bk_nsWas);
  ecf_pwo->wo_penWorldInfo = penWorldInfoWas;
  pwieTwin->en_ptxEnemyCounterIcon = nullptr;
  pwieTwin->Delete();
  penCounter->Delete();
}
