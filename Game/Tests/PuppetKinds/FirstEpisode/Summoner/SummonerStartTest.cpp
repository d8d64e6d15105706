// The summoner's start: what a trigger it refuses logs, its yard, its
// marker chains and templates as it takes them from its properties, and
// the first appearance that registers it as the boss.
#include "Game/Tests/PuppetKinds/FirstEpisode/Summoner/SummonerWorld.h"
#include "Game/Tests/Support/TestAnimations.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Network/NetFunctionCaller.h"
#include "Network/NetworkState.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

using SummonerStart = SummonerWorldFixture;

// Groups 0 and 2 are filled, which the log counts as 01 and 03, so 02 is the one reported. Two
// teleport markers are too few, while three spawn markers are enough; the log must name the first
// two faults and not the third.
TEST_F(SummonerStart, ARefusedTriggerLogsEveryReasonAndTheSummonerStaysHidden) {
  CVQ1SummonerPuppetProperties *pspp = NewSummonerProperties();
  FillGroup(pspp, 0, {100});
  FillGroup(pspp, 2, {100});
  pspp->ep_hepTeleportMarker = NewTeleportChain(2, 0.0f)->GetHandle();
  pspp->ep_hepSpawnMarker = NewSpawnChain(3)->GetHandle();
  CVQ1SummonerPuppetEntity *pen = NewSummoner(pspp);
  // Emptied after the summoner is made, so that only the trigger's own text is searched.
  sw_strLog.clear();
  pen->HandleEvent(ETrigger());
  EXPECT_NE(sw_strLog.find("Summoner was triggered but will not be started because of the following errors:\n"
                           "  no templates in group 02\n  to few linked teleport markers\n"),
            std::string::npos)
    << sw_strLog;
  EXPECT_EQ(sw_strLog.find("spawn markers"), std::string::npos);
  EXPECT_FALSE(IsShown(pen));
  EXPECT_EQ(PendingCall(pen, pen->mdGetDataType()), nullptr);
  // Longer than the 1 s of the first appearance, so a start that was merely delayed would show up
  // here.
  RunFor(2.0);
  EXPECT_FALSE(IsShown(pen));
  EXPECT_EQ(plf_pwie->en_henBoss.Get(), nullptr);
}

TEST_F(SummonerStart, OnceStartedItRegistersAsTheBossAndBecomesVulnerable) {
  CVQ1SummonerPuppetEntity *pen = NewSummoner(NewStartableProperties());
  EXPECT_FALSE(IsShown(pen));
  EXPECT_TRUE(pen->IsInvulnerable());
  EXPECT_EQ(pen->GetCollisionCategoryName(), IDENT("ignoreall"));
  pen->HandleEvent(ETrigger());
  EXPECT_TRUE(IsShown(pen));
  EXPECT_EQ(pen->GetCollisionCategoryName(), IDENT("character"));
  EXPECT_EQ(tstNewestAnimState(&pen->en_pre->GetModelInstance()->mi_aqAnimQueue),
            std::vector<std::string>{"Appearing@3/0"});
  // 0.9 s and then 1.1 s lie on either side of the 1 s appearance: not the boss before its end,
  // the boss after it.
  RunFor(0.9);
  EXPECT_EQ(plf_pwie->en_henBoss.Get(), nullptr);
  RunFor(0.2);
  EXPECT_EQ(plf_pwie->en_henBoss.Get(), pen);
  EXPECT_STREQ(plf_pwie->en_strBossName, "Summoner");
  EXPECT_FALSE(pen->IsInvulnerable());
  // The steps follow each other through pending calls; this one shows that the attack is next in
  // line.
  EXPECT_EQ(PendingCall(pen, pen->mdGetDataType()), &mdMethodThunk<&CVQ1SummonerPuppetEntity::StartAttack>);
}

// The bounds are sorted on each axis, and the report depends on whether any axis was reversed. For
// "x reversed", 5 to -5 becomes -5 to 5 and is reported. A point has equal bounds, which is not
// reversed, so it passes silently. A bound that is not a number ends up as 0, also without a
// report.
TEST_F(SummonerStart, TheYardIsOrderedPerAxisAndAnEmptyOneIsReported) {
  const struct {
    const char *strCase;
    Box3f boxGiven;
    Box3f boxExpected;
    BOOL bReported;
  } aCases[] = {
    {"ordered", Box3f(-1, -2, -3, 1, 2, 3), Box3f(-1, -2, -3, 1, 2, 3), FALSE},
    {"x reversed", Box3f(5, -2, -3, -5, 2, 3), Box3f(-5, -2, -3, 5, 2, 3), TRUE},
    {"a point", Box3f(0, 0, 0, 0, 0, 0), Box3f(0, 0, 0, 0, 0, 0), FALSE},
    {"empty", Box3f(3e38f, 3e38f, 3e38f, -3e38f, -3e38f, -3e38f), Box3f(-3e38f, -3e38f, -3e38f, 3e38f, 3e38f, 3e38f),
     TRUE},
    {"not a number", Box3f(std::nanf(""), 0, 0, 1, 1, 1), Box3f(0, 0, 0, 1, 1, 1), FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CVQ1SummonerPuppetProperties *pspp = NewSummonerProperties();
    pspp->ep_boxControlArea = c.boxGiven;
    // Emptied for each case, or the report of an earlier one would be found again.
    sw_strLog.clear();
    CVQ1SummonerPuppetEntity *pen = NewSummoner(pspp);
    const Box3f &box = pen->en_boxControlArea;
    EXPECT_EQ(Vector3f(box.x0, box.y0, box.z0), Vector3f(c.boxExpected.x0, c.boxExpected.y0, c.boxExpected.z0));
    EXPECT_EQ(Vector3f(box.x1, box.y1, box.z1), Vector3f(c.boxExpected.x1, c.boxExpected.y1, c.boxExpected.z1));
    const BOOL bReported = sw_strLog.find("Summoner control area box property is empty! It should cover the whole yard "
                                          "or the boss will not function properly!\n") != std::string::npos;
    EXPECT_EQ(bReported, c.bReported);
  }
}

// Checks the three ways a chain can end, and that holes in a template group are closed up without
// changing the order.
TEST_F(SummonerStart, ChainsEndAtAMissingLinkAWrongClassOrAMarkerMetTwice) {
  CVQ1SummonerPuppetProperties *pspp = NewStartableProperties();
  // Teleport markers: four in a loop back to the second.
  CVQ1SummonerMarkerProperties *psmp = NewTeleportChain(4, 1.0f);
  // Walks to the fourth marker, whose link is still empty. This must happen before the loop is
  // closed, or the walk would not end.
  CPathMarkerProperties *ppmpLast = psmp;
  while (ppmpLast->ep_hepNextMarker.Get() != nullptr) ppmpLast = ppmpLast->ep_hepNextMarker.Get();
  // The first marker's next is the second, so the chain runs 1, 2, 3, 4, 2. Each marker is taken
  // once, which gives a count of 4.
  ppmpLast->ep_hepNextMarker = psmp->ep_hepNextMarker;
  pspp->ep_hepTeleportMarker = psmp->GetHandle();
  // Spawn markers: two, then a summoner marker.
  CVQ1EnemyMarkerProperties *pemp = NewSpawnChain(2);
  // The link accepts any path marker, so the wrong class is only found when the chain is read. The
  // two markers before it are kept.
  pemp->ep_hepNextMarker.Get()->ep_hepNextMarker = Handle<CPathMarkerProperties>(NewTeleportChain(1, 0.0f));
  pspp->ep_hepSpawnMarker = pemp->GetHandle();
  // A group with holes keeps its templates in order.
  for (INDEX i = 0; i < 6; i++) pspp->ep_ahepGroup02Templates[i] = Handle<CEntityProperties>();
  CPuppetProperties *pprA = NewTemplate(10), *pprB = NewTemplate(20);
  // Slots 1 and 5 become entries 0 and 1 of the summoner's list.
  pspp->ep_ahepGroup02Templates[1] = pprA->GetHandle();
  pspp->ep_ahepGroup02Templates[5] = pprB->GetHandle();
  CVQ1SummonerPuppetEntity *pen = NewSummoner(pspp);
  EXPECT_EQ(pen->en_cenTeleportMarkers.Count(), 4);
  EXPECT_EQ(pen->en_cenSpawnMarkers.Count(), 2);
  ASSERT_EQ(pen->en_cenGroup02Templates.Count(), 2);
  EXPECT_EQ(pen->en_cenGroup02Templates[0].Get(), pprA);
  EXPECT_EQ(pen->en_cenGroup02Templates[1].Get(), pprB);
  // Summoned enemies come as spawned puppets without the effect.
  EXPECT_TRUE(pprA->ep_bIsSpawned);
  EXPECT_FALSE(pprA->ep_bSpawnEffect);
  EXPECT_FALSE(pprA->ep_bMultiSpawnerTemplate);
  sw_strLog.clear();
  pen->HandleEvent(ETrigger());
  // Two spawn markers are left where three are needed, so the summoner refuses to start.
  EXPECT_NE(sw_strLog.find("  to few linked spawn markers\n"), std::string::npos) << sw_strLog;
}

TEST_F(SummonerStart, AClientRunsAShownStepOnlyAsTheServersCall) {
  CVQ1SummonerPuppetEntity *pen = NewSummoner(NewStartableProperties());
  // The network state is global. The checks below do not leave the test on failure, so the
  // restoring call at the end is reached.
  const SNetworkState nsSaved = netGetState();
  netSetState(SNetworkState{TRUE, TRUE, FALSE, FALSE, FALSE, 1});
  // A client's own call does nothing, as the missing pending call shows; the same call works below
  // once it counts as received.
  pen->InitialAppear();
  EXPECT_EQ(PendingCall(pen, pen->mdGetDataType()), nullptr);
  netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
  pen->InitialAppear();
  // The step uses up the mark, so one received call lets one step through, and a later local call
  // is refused again.
  EXPECT_FALSE(netGetFunctionCaller().nfc_bExecutingReceivedCall);
  EXPECT_EQ(PendingCall(pen, pen->mdGetDataType()),
            &mdMethodThunk<&CVQ1SummonerPuppetEntity::OnInitialAppearingFinished>);
  // The server's corporeal state and position follow.
  pen->en_vTeleportPos = Vector3f(3, 0, 4);
  pen->en_bNetCorporeal = TRUE;
  // Showing the body also moves it to the teleport position, which is why the position is set
  // before the state is applied.
  pen->ApplyReceivedState(0);
  EXPECT_TRUE(IsShown(pen));
  EXPECT_NEAR(pen->GetPlacement().v.x, 3.0f, 1e-4f);
  pen->en_bNetCorporeal = FALSE;
  pen->ApplyReceivedState(0);
  EXPECT_FALSE(IsShown(pen));
  netSetState(nsSaved);
}

}  // namespace
