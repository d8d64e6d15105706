// The registry of living puppets, who is hostile to whom, and the war
// measure sampled once a second.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

// Both messages are compared whole with the logged lines, closing newline included, so a change to
// the logged wording must be repeated here letter for letter.
const char *const _strOverMinute =
  "War measure is calculated only for last minute, so testing values before that time is not alowed\n";
const char *const _strUnderSecond = "War measure is updated each second, so testing period can't be smaller than 1 sec.\n";

// Puppets enter the registry through Registered. The game's enemy rules stay as found until a test
// calls EnemiesFight, and Sample fakes one second of fighting without running the simulation.
class WorldInfoHostility : public GameInfoFixture {
protected:
  // Installed by address, so a test can change a field after EnemiesFight and the rules see it at
  // once.
  CGlobalGameJorrParams wh_ggp;
  CGlobalGameJorrParams *wh_pggpSaved = nullptr;
  // One record shared by each puppet that is given it: a change to its foe table changes the table
  // of all of them.
  Ptr<CPuppetParams> wh_pppParams;

  void SetUp(void) override {
    GameInfoFixture::SetUp();
    wh_pggpSaved = prjGetGlobalGameJorrParams();
    wh_pppParams = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
  }
  void TearDown(void) override {
    // The saved parameters go back first, since the installed pointer may lead to wh_ggp, which
    // dies with this fixture.
    prjSetGlobalGameJorrParams(wh_pggpSaved);
    GameInfoFixture::TearDown();
  }
  // A registered puppet at the position, with a brain of its own.
  CWitFoePuppet *Registered(EBrainAligment ba, const Vector3f &v = Vector3f(0, 0, 0), const char *strKind = "") {
    CWitFoePuppet *pen = NewPuppet(ba);
    pen->wfp_qvPlacement = QuatVect(Quaternion::Identity(), v);
    pen->en_idPuppet = IDENT(strKind);
    CWitEntity *penBrain = NewEntity("brain", nullptr);
    // The brain searches take and answer brains instead of puppets, so each puppet needs one that
    // no other puppet has.
    pen->SetBrain(penBrain);
    // The order of the calls is the order in the registry, and the tests of ties and of the brain
    // walk depend on it.
    gi_pwie->AddPuppetInExisting(pen);
    return pen;
  }
  // Puppets that may fight their own side, under the game's enemy rules.
  void AllowOwnSide(CPuppetEntity *pen) {
    // Both settings are needed: the flag has no effect under the enemy rules while a puppet has no
    // parameters.
    pen->en_pppPuppetParams = wh_pppParams;
    pen->en_bCanAttackOwnAligment = TRUE;
  }
  // Permission to fight is given either way; bAll sets just the second rule, that all enemies
  // should fight each other.
  void EnemiesFight(BOOL bAll) {
    wh_ggp.gpp_bEnemiesCanFightEachother = TRUE;
    wh_ggp.gpp_bAllEnemiesShouldFightEachother = bAll;
    prjSetGlobalGameJorrParams(&wh_ggp);
  }
  void Sample(INDEX ctFighting) {
    // The puppets of the registry fight the first ctFighting of them.
    for (INDEX i = 0; i < gi_pwie->en_cenPuppetsInExisting.Count(); i++) {
      // The cast holds only while the registry has nothing but puppets made by Registered; a test
      // that adds a player must not call Sample.
      CWitFoePuppet *pen = static_cast<CWitFoePuppet *>(gi_pwie->en_cenPuppetsInExisting[i]);
      // A puppet serves as its own foe, as the sample needs no more than a foe that is set. A
      // ctFighting above the number of puppets makes all of them fight.
      pen->wfp_henFoe = i < ctFighting ? pen : nullptr;
    }
    // The foes must be set before this call, which writes one entry of the ring and moves on to
    // the next.
    gi_pwie->SampleWarMeasure();
  }
};

TEST_F(WorldInfoHostility, AlignmentsFollowTheTableAndUnknownOnesAreNeverHostile) {
  struct SCase {
    // Plain integers, so that values outside the enumeration, such as 5 and -1, can stand in the
    // table; they are cast at the call.
    INDEX iA, iB;
    BOOL bHostile;
  };
  // Hostility has a direction: the semi-neutral are hostile to the evil, but not the other way
  // round. Two puppets that hate all are not hostile to each other.
  const SCase acase[] = {
    {BA_SEMI_NEUTRAL, BA_EVIL, TRUE},    {BA_GOOD, BA_EVIL, TRUE},          {BA_EVIL, BA_GOOD, TRUE},
    {BA_EVIL, BA_SEMI_NEUTRAL, FALSE},   {BA_GOOD, BA_SEMI_NEUTRAL, FALSE}, {BA_SEMI_NEUTRAL, BA_GOOD, FALSE},
    {BA_HATE_ALL, BA_HATE_ALL, FALSE},   {BA_HATE_ALL, BA_GOOD, TRUE},      {BA_EVIL, BA_HATE_ALL, TRUE},
    {BA_NEUTRAL, BA_EVIL, FALSE},        {BA_GOOD, BA_NEUTRAL, FALSE},      {BA_NEUTRAL, BA_NEUTRAL, FALSE},
    {BA_GOOD, BA_GOOD, FALSE},           {5, BA_GOOD, FALSE},               {BA_GOOD, -1, FALSE},
    {0x7FFFFFFF, BA_SEMI_NEUTRAL, FALSE},
  };
  for (const SCase &c : acase) {
    EXPECT_EQ(gi_pwie->AreAlignmentsHostile((EBrainAligment)c.iA, (EBrainAligment)c.iB), c.bHostile)
      << c.iA << " against " << c.iB;
  }
  // The rows the closest-puppet search reads.
  EXPECT_EQ(gi_pwie->GetHostileAlignments(BA_GOOD), (1UL << BA_EVIL) | (1UL << BA_HATE_ALL));
  // Bit n of the mask stands for alignment n. The semi-neutral have the evil bit alone, so they
  // are not hostile even to those who hate all.
  EXPECT_EQ(gi_pwie->GetHostileAlignments(BA_SEMI_NEUTRAL), 1UL << BA_EVIL);
  EXPECT_EQ(gi_pwie->GetHostileAlignments(BA_NEUTRAL), 0UL);
  // A value outside the table gives an empty mask, which makes nobody hostile.
  EXPECT_EQ(gi_pwie->GetHostileAlignments((EBrainAligment)9), 0UL);
  EXPECT_EQ(gi_pwie->GetHostileAlignments((EBrainAligment)-1), 0UL);
}

TEST_F(WorldInfoHostility, PuppetsOfOneKindNeverFightEvenWhenAllEnemiesShould) {
  CWitFoePuppet *penA = Registered(BA_EVIL, Vector3f(0, 0, 0), "Grunt");
  CWitFoePuppet *penB = Registered(BA_EVIL, Vector3f(1, 0, 0), "Grunt");
  CWitFoePuppet *penC = Registered(BA_EVIL, Vector3f(2, 0, 0), "Spider");
  AllowOwnSide(penA);
  AllowOwnSide(penB);
  AllowOwnSide(penC);
  EnemiesFight(TRUE);
  EXPECT_FALSE(gi_pwie->ArePuppetsHostile(penA, penB, TRUE));
  // All three puppets are evil, so the alignments alone would say no; this yes can come only from
  // the enemy rules.
  EXPECT_TRUE(gi_pwie->ArePuppetsHostile(penA, penC, TRUE));
  // Without the enemy rules only the alignments count.
  EXPECT_FALSE(gi_pwie->ArePuppetsHostile(penA, penC, FALSE));
  // Neither a puppet itself nor a null one is ever a foe, even with every rule in favour.
  EXPECT_FALSE(gi_pwie->ArePuppetsHostile(penA, penA, TRUE));
  EXPECT_FALSE(gi_pwie->ArePuppetsHostile(penA, nullptr, TRUE));
  // Two puppets without a kind are not of one kind.
  penA->en_idPuppet = IDENT();
  penB->en_idPuppet = IDENT();
  EXPECT_TRUE(gi_pwie->ArePuppetsHostile(penA, penB, TRUE));
}

TEST_F(WorldInfoHostility, FoeTablesDecideUnderTheEnemyRules) {
  CWitFoePuppet *penA = Registered(BA_EVIL, Vector3f(0, 0, 0), "Grunt");
  CWitFoePuppet *penB = Registered(BA_EVIL, Vector3f(1, 0, 0), "Spider");
  EnemiesFight(FALSE);
  // Neither may attack its own side: the alignments decide.
  penA->en_pppPuppetParams = wh_pppParams;
  penB->en_pppPuppetParams = wh_pppParams;
  EXPECT_FALSE(gi_pwie->ArePuppetsHostile(penA, penB, TRUE));
  // The flag on the asking puppet is enough: penB stays without it and is still a foe below.
  penA->en_bCanAttackOwnAligment = TRUE;
  CFoeAssigning &fa = wh_pppParams->pp_faaFoeAssigning;
  // An empty table of exclusions allows everything.
  EXPECT_TRUE(gi_pwie->ArePuppetsHostile(penA, penB, TRUE));
  // Both kinds go in because the two puppets share this table, so it names the other's kind
  // whichever puppet it is read for.
  fa.fa_aidFoeTable.Push(IDENT("Spider"));
  fa.fa_aidFoeTable.Push(IDENT("Grunt"));
  EXPECT_FALSE(gi_pwie->ArePuppetsHostile(penA, penB, TRUE));
  // The same two entries now mean the opposite: the kinds listed are the ones that may be fought.
  fa.fa_ftiFoeTableInterpreter = FTI_INCLUDE;
  EXPECT_TRUE(gi_pwie->ArePuppetsHostile(penA, penB, TRUE));
  // A puppet without parameters keeps the rules out.
  penB->en_pppPuppetParams = nullptr;
  EXPECT_FALSE(gi_pwie->ArePuppetsHostile(penA, penB, TRUE));
  // Without the game's permission the tables do not count.
  penB->en_pppPuppetParams = wh_pppParams;
  // The parameters were put back first, so the missing permission is the one thing that can turn
  // the answer to no.
  wh_ggp.gpp_bEnemiesCanFightEachother = FALSE;
  EXPECT_FALSE(gi_pwie->ArePuppetsHostile(penA, penB, TRUE));
}

TEST_F(WorldInfoHostility, AnInvisiblePlayerIsNoTargetButStillAttacks) {
  CPlayerPuppetEntity *pplr = NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(0, 0, 0));
  pplr->en_baAlignment = BA_GOOD;
  gi_pwie->AddPuppetInExisting(pplr);
  CWitFoePuppet *penEvil = Registered(BA_EVIL, Vector3f(5, 0, 0));
  EXPECT_TRUE(gi_pwie->ArePuppetsHostile(penEvil, pplr, FALSE));
  pplr->en_ulCheatFlags |= PCF_INVISIBLE;
  EXPECT_FALSE(gi_pwie->ArePuppetsHostile(penEvil, pplr, FALSE));
  // Invisibility works in one direction: it protects the player as a target and takes nothing from
  // the player as the asker.
  EXPECT_TRUE(gi_pwie->ArePuppetsHostile(pplr, penEvil, FALSE));
  // The player is the only other puppet registered, so refusing it leaves no answer at all.
  EXPECT_EQ(gi_pwie->GetClosestHostilePuppet(penEvil), nullptr);
  EXPECT_EQ(gi_pwie->GetClosestHostilePuppet(pplr), penEvil);
}

TEST_F(WorldInfoHostility, TheClosestHostilePuppetKeepsTheEarlierOnATie) {
  CWitFoePuppet *penGood = Registered(BA_GOOD, Vector3f(0, 0, 0));
  CWitFoePuppet *penNearer = Registered(BA_GOOD, Vector3f(1, 0, 0));
  CWitFoePuppet *penFar = Registered(BA_EVIL, Vector3f(0, 9, 0));
  CWitFoePuppet *penFirst = Registered(BA_EVIL, Vector3f(3, 0, 0));
  CWitFoePuppet *penSecond = Registered(BA_EVIL, Vector3f(0, 0, -3));
  // penFirst and penSecond are both 3 away and the earlier registered wins. penFar, registered
  // before both but 9 away, shows that distance comes before order.
  EXPECT_EQ(gi_pwie->GetClosestHostilePuppet(penGood), penFirst);
  // Seen from (3, 0, 0), penNearer is 2 away and penGood 3.
  EXPECT_EQ(gi_pwie->GetClosestHostilePuppet(penFirst), penNearer);
  gi_pwie->RemovePuppetFromExisting(penFirst);
  EXPECT_EQ(gi_pwie->GetClosestHostilePuppet(penGood), penSecond);
  (void)penFar;
  EXPECT_EQ(gi_pwie->GetClosestHostilePuppet(nullptr), nullptr);
  CWitFoePuppet *penNeutral = Registered(BA_NEUTRAL);
  EXPECT_EQ(gi_pwie->GetClosestHostilePuppet(penNeutral), nullptr);
}

TEST_F(WorldInfoHostility, ARefusedNearestPuppetLeavesTheNextOne) {
  CWitFoePuppet *penAsker = Registered(BA_EVIL, Vector3f(0, 0, 0), "Grunt");
  CWitFoePuppet *penFar = Registered(BA_GOOD, Vector3f(9, 0, 0));
  CPlayerPuppetEntity *pplInvisible = NewPlayer(0, "Ann", Vector3f(1, 0, 0));
  pplInvisible->en_baAlignment = BA_GOOD;
  pplInvisible->en_ulCheatFlags |= PCF_INVISIBLE;
  gi_pwie->AddPuppetInExisting(pplInvisible);
  // Its alignment is hostile to the asker's, yet the shared kind rules it out.
  CWitFoePuppet *penSameKind = Registered(BA_GOOD, Vector3f(2, 0, 0), "Grunt");
  CWitFoePuppet *penTie = Registered(BA_GOOD, Vector3f(-9, 0, 0));
  // The puppets at distances 1 and 2 are refused, one invisible and one of the asker's kind.
  // penFar and penTie are both 9 away, and the earlier one wins.
  EXPECT_EQ(gi_pwie->GetClosestHostilePuppet(penAsker), penFar);
  gi_pwie->RemovePuppetFromExisting(penFar);
  EXPECT_EQ(gi_pwie->GetClosestHostilePuppet(penAsker), penTie);
  gi_pwie->RemovePuppetFromExisting(penTie);
  // Two puppets are still nearer than any answer given so far, but a refused one is never used as
  // a last resort.
  EXPECT_EQ(gi_pwie->GetClosestHostilePuppet(penAsker), nullptr);
  (void)penSameKind;
}

TEST_F(WorldInfoHostility, FindingHostileBrainsWalksTheRegistryAndWraps) {
  CWitFoePuppet *penAsker = Registered(BA_GOOD);
  CWitFoePuppet *penA = Registered(BA_EVIL);
  Registered(BA_GOOD);
  CWitFoePuppet *penB = Registered(BA_EVIL);
  // The registry is now asker, penA, a good puppet, penB, penC, at indices 0 to 4.
  CWitFoePuppet *penC = Registered(BA_EVIL);
  const Handle<CEntity> hbrAsker = penAsker->en_henBrain;
  // After the last entry the walk starts again at index 0.
  EXPECT_EQ(gi_pwie->FindHostilePuppetBrain(hbrAsker, penC->en_henBrain, nullptr), penA->en_henBrain);
  // The walk starts after penA at index 1, passes the good puppet at 2 and stops at penB. With
  // penB as the third argument it is skipped too, and penC at 4 is the answer.
  EXPECT_EQ(gi_pwie->FindHostilePuppetBrain(hbrAsker, penA->en_henBrain, nullptr), penB->en_henBrain);
  EXPECT_EQ(gi_pwie->FindHostilePuppetBrain(hbrAsker, penA->en_henBrain, penB->en_henBrain), penC->en_henBrain);
  // From an unregistered brain the start is random, but a hostile one is found.
  const Handle<CEntity> hbrFound = gi_pwie->FindHostilePuppetBrain(hbrAsker, nullptr, nullptr);
  EXPECT_TRUE(hbrFound == penA->en_henBrain || hbrFound == penB->en_henBrain || hbrFound == penC->en_henBrain);
  EXPECT_TRUE(gi_pwie->HostilePuppetExists(hbrAsker));
  EXPECT_FALSE(gi_pwie->HostilePuppetExists(nullptr));
  CWitFoePuppet *penNeutral = Registered(BA_NEUTRAL);
  EXPECT_FALSE(gi_pwie->HostilePuppetExists(penNeutral->en_henBrain));
  // The brains live on, but with no puppet listed the search must end with an empty handle.
  gi_pwie->en_cenPuppetsInExisting.Clear();
  EXPECT_EQ(gi_pwie->FindHostilePuppetBrain(hbrAsker, nullptr, nullptr), Handle<CEntity>());
}

TEST_F(WorldInfoHostility, TheRegistryHoldsEachPuppetOnceAndTheLastFillsAGap) {
  CWitFoePuppet *penA = NewPuppet(BA_EVIL);
  CWitFoePuppet *penB = NewPuppet(BA_EVIL);
  CWitFoePuppet *penC = NewPuppet(BA_GOOD);
  EXPECT_EQ(gi_pwie->AddPuppetInExisting(penA), 1);
  EXPECT_EQ(gi_pwie->AddPuppetInExisting(penB), 2);
  EXPECT_EQ(gi_pwie->AddPuppetInExisting(penC), 3);
  // A new puppet answers the new count; one already listed answers 1 here instead of 3 and is not
  // added again.
  EXPECT_EQ(gi_pwie->AddPuppetInExisting(penB), 1);
  // penC, the last, moves into index 0, leaving penC, penB. An index into the registry is
  // therefore not valid after a removal.
  gi_pwie->RemovePuppetFromExisting(penA);
  ASSERT_EQ(gi_pwie->en_cenPuppetsInExisting.Count(), 2);
  EXPECT_EQ(gi_pwie->en_cenPuppetsInExisting[0], penC);
  gi_pwie->RemovePuppetFromExisting(penA);
  EXPECT_EQ(gi_pwie->en_cenPuppetsInExisting.Count(), 2);
  CDynamicContainer<CPuppetEntity> cenHostile;
  // An entry left from before, which the collecting must clear: penA is no longer registered and
  // must not be in the result.
  cenHostile.Add(penA);
  gi_pwie->CollectHostilePuppets(penC, nullptr, FALSE, cenHostile);
  ASSERT_EQ(cenHostile.Count(), 1);
  EXPECT_EQ(cenHostile[0], penB);
  // The second argument is a puppet to leave out; penB was the only hostile one, so the container
  // comes back empty.
  gi_pwie->CollectHostilePuppets(penC, penB, FALSE, cenHostile);
  EXPECT_EQ(cenHostile.Count(), 0);
  // Only exact player puppets when asked.
  CPlayerPuppetEntity *pplr = NewPlayer(0, "Ann", Vector3f(0, 0, 0));
  pplr->en_baAlignment = BA_GOOD;
  gi_pwie->AddPuppetInExisting(pplr);
  // penC is good and hostile to penB too, but it is no player puppet and is left out.
  gi_pwie->CollectHostilePuppets(penB, nullptr, TRUE, cenHostile);
  ASSERT_EQ(cenHostile.Count(), 1);
  EXPECT_EQ(cenHostile[0], pplr);
  CStaticStackArray<Handle<CEntity>> ahen;
  gi_pwie->GetExistingPuppets(ahen);
  ASSERT_EQ(ahen.Count(), 3);
  EXPECT_EQ(ahen[2].Get(), pplr);
}

TEST_F(WorldInfoHostility, RidesAndFoelessBrainsAreListedOnceAndStaleRidesPurgedWithOneMessage) {
  CWitEntity *penRide = NewEntity("ride", nullptr);
  CWitEntity *penGone = NewEntity("gone", nullptr);
  CWitEntity *penGoneToo = NewEntity("gone too", nullptr);
  gi_pwie->RegisterRide(penRide);
  gi_pwie->RegisterRide(penRide);
  gi_pwie->RegisterRide(penGone);
  gi_pwie->RegisterRide(penGoneToo);
  gi_pwie->UnregisterRide(NewEntity("unlisted", nullptr));
  EXPECT_EQ(gi_pwie->en_eaRidesInExisting.Count(), 3);
  gi_pwie->RegisterBrainWithoutFoe(penRide);
  gi_pwie->RegisterBrainWithoutFoe(penRide);
  EXPECT_EQ(gi_pwie->en_eaBrainsWithoutFoe.Count(), 1);
  gi_pwie->UnregisterBrainWithoutFoe(penRide);
  EXPECT_EQ(gi_pwie->en_eaBrainsWithoutFoe.Count(), 0);
  // A deleted ride's handle turns null while its entry stays in the list until CheckRides removes
  // it.
  penGone->Delete();
  penGoneToo->Delete();
  CLogLines ll(LL_INFO);
  gi_pwie->CheckRides();
  // The second check finds nothing stale, so two deleted rides and two checks still make one
  // message.
  gi_pwie->CheckRides();
  EXPECT_EQ(ll.Take(), std::vector<std::string>{"Deleted (NULL) entities detected that were registered as rides in existing.\n"});
  ASSERT_EQ(gi_pwie->en_eaRidesInExisting.Count(), 1);
  EXPECT_EQ(gi_pwie->en_eaRidesInExisting[0].Get(), penRide);
}

TEST_F(WorldInfoHostility, TheWarMeasureAnswersTheLargestRecentSampleAndSaysWhyItClamps) {
  for (INDEX i = 0; i < 4; i++) Registered(BA_EVIL);
  // 61 samples: the oldest (4) falls out of the ring; 3 is the largest left
  // and 1 the latest.
  Sample(4);
  Sample(3);
  for (INDEX i = 0; i < 58; i++) Sample(0);
  Sample(1);
  CLogLines ll(LL_INFO);
  // Half a second is raised to one, which covers just the latest sample, 1.
  EXPECT_EQ(gi_pwie->GetWarMeasure(0.5f), 1);
  EXPECT_EQ(ll.Take(), std::vector<std::string>{_strUnderSecond});
  // Ninety seconds are cut to the last sixty samples: 3, then 58 zeros, then 1, so the answer is
  // 3.
  EXPECT_EQ(gi_pwie->GetWarMeasure(90.0f), 3);
  EXPECT_EQ(ll.Take(), std::vector<std::string>{_strOverMinute});
  EXPECT_EQ(gi_pwie->GetWarMeasure(5.0f), 1);
  EXPECT_TRUE(ll.Take().empty());
  // A duration that is not finite is taken as half a second.
  EXPECT_EQ(gi_pwie->GetWarMeasure(std::numeric_limits<FLOAT>::quiet_NaN()), 1);
  // Infinity is not cut to a minute, which would answer 3; it counts as too short and answers the
  // latest sample.
  EXPECT_EQ(gi_pwie->GetWarMeasure(std::numeric_limits<FLOAT>::infinity()), 1);
  EXPECT_EQ(gi_pwie->GetWarMeasure(-std::numeric_limits<FLOAT>::infinity()), 1);
  EXPECT_EQ(ll.Take(), (std::vector<std::string>{_strUnderSecond, _strUnderSecond, _strUnderSecond}));
  EXPECT_EQ(gi_pwie->GetWarMeasure(-3.0f), 1);
}

TEST_F(WorldInfoHostility, ASampleEntryOutOfTheRingCountsAsTheFirst) {
  Registered(BA_EVIL);
  // The entry index names the slot written next. Taken as 0, its latest sample lies one slot back,
  // which wraps to the last slot, where the 4 is.
  gi_pwie->en_aiHostilityGraph[WORLD_WAR_MEASURE_SAMPLES - 1] = 4;
  for (INDEX iEntry : {-5, WORLD_WAR_MEASURE_SAMPLES, 0x7FFFFFFF}) {
    gi_pwie->en_iHostilityEntry = iEntry;
    EXPECT_EQ(gi_pwie->GetWarMeasure(1.0f), 4) << iEntry;
  }
  // The loop left the index at 0x7FFFFFFF. The sample must be written to slot 0 and the index
  // become 1, without adding to the out-of-range value.
  Sample(1);
  EXPECT_EQ(gi_pwie->en_iHostilityEntry, 1);
  EXPECT_EQ(gi_pwie->en_aiHostilityGraph[0], 1);
}

TEST_F(WorldInfoHostility, TheThinkSamplesTheWarMeasure) {
  Registered(BA_EVIL);
  Registered(BA_EVIL);
  Sample(2);
  const INDEX iEntry = gi_pwie->en_iHostilityEntry;
  // The qualified name runs the think of CWorldInfoEntity itself, whatever a derived class
  // overrides.
  gi_pwie->CWorldInfoEntity::DefaultState();
  EXPECT_EQ(gi_pwie->en_iHostilityEntry, (iEntry + 1) % WORLD_WAR_MEASURE_SAMPLES);
  // The foes set by Sample are still in place, so the think counts 2 again; one second reads its
  // new sample alone.
  EXPECT_EQ(gi_pwie->GetWarMeasure(1.0f), 2);
}

}  // namespace
