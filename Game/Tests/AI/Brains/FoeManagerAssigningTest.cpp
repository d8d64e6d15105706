// Assigning foes: the reflex delay of a first foe that was only seen, the
// reasons that take a foe at once, near foes, the same foe again, refused
// candidates, the evil puppet's turn on a damager, and what taking and
// losing a foe does to the puppet's senses and the brains without a foe.
#include "Game/Tests/AI/Brains/FoeManagerSupport.h"
#include "Engine/Base/Log/CodeGuard.h"

namespace {

// Every test starts with one evil monster at the origin whose manager is looking for a foe. The
// tests place candidates along the z axis, then either call the manager directly or let the world
// run so that its own looks happen. Foes are compared as brains, not puppets, because the manager
// keeps the brain of whoever it fights.
class FoeManagerAssigning : public FoeManagerFixture {
protected:
  CFmtPuppet *fma_pen = nullptr;
  // Fetched once in SetUp. Another OnBorn of the monster's brain would replace the manager and
  // leave this pointer dangling.
  CFoeManagerEntity *fma_pfm = nullptr;

  void SetUp(void) override {
    // Must come first: it registers the manager's class and declares the puppet and brain types
    // that NewMonster needs.
    FoeManagerFixture::SetUp();
    fma_pen = NewMonster(BA_EVIL, Vector3f(0, 0, 0));
    fma_pfm = ManagerOf(fma_pen);
    // The players here are seen, never sensed.
    fma_pfm->en_fSenseRange = 0.0f;
    // A foe only seen waits 2 s.
    fma_pen->en_fReflexMin = 1.0f;
    // Minimum and maximum are equal, so the reflex has a single possible value whatever the random
    // numbers give: 1 s, times the multiplier of 2.
    fma_pen->en_fReflexMax = 1.0f;
    gi_pgie->en_dpDifficulty.dif_fInitialDelayMultiplier = 2.0f;
  }
  // Returned by reference, so a call after more steps shows the newer notes. Tests compare the
  // entire list, which checks order and repeats as well as presence.
  const std::vector<std::string> &Notes(void) { return BrainOf(fma_pen)->fb_astrNotes; }
};
using VS = std::vector<std::string>;

}  // namespace

// Follows one candidate through the wait. It is noted at the first look, a rival is ignored in the
// meantime, and it becomes the foe once 2 s have passed since that look.
TEST_F(FoeManagerAssigning, ASeenFirstFoeComesOnlyAfterTheReflexDelayAndASecondOneIsIgnored) {
  CPlayerPuppetEntity *ppupFirst = NewRegisteredPlayer(Vector3f(0, 0, 5));
  RunFor(0.1f);  // the first look sees the player
  EXPECT_EQ(fma_pfm->en_henToBeFoe.Get(), ppupFirst->GetBrain());
  EXPECT_EQ(fma_pfm->en_henFoe.Get(), nullptr);
  // The look ran in the step that ended at Now(), so the due time is exactly 1 s x 2 after it.
  EXPECT_EQ(fma_pfm->en_tmAutoAssignFoe, Now() + ectDelay(2.0f));
  EXPECT_TRUE(fma_pfm->en_bHasFoeCandidates);
  // The position is already recorded while the player is just a candidate.
  EXPECT_EQ(fma_pfm->en_vFoeLastSeenPos, Vector3f(0, 0, 5));
  CPlayerPuppetEntity *ppupSecond = NewRegisteredPlayer(Vector3f(0, 0, 6));
  // The rival stands at 6 m and not 5 m, so the remembered position also shows if it had displaced
  // the first one.
  fma_pfm->AssignFoe(ppupSecond->GetBrain(), FH_SEEN, -1.0f);
  EXPECT_EQ(fma_pfm->en_henToBeFoe.Get(), ppupFirst->GetBrain());
  EXPECT_EQ(fma_pfm->en_vFoeLastSeenPos, Vector3f(0, 0, 5));
  // 1.8 s of the 2 s are over, so there must be no foe yet; the 0.2 s run further down completes
  // the wait.
  RunFor(1.8f);
  EXPECT_EQ(fma_pfm->en_henFoe.Get(), nullptr);
  EXPECT_EQ(fma_pfm->en_fmsState, FMS_LOOKING_FOR_FOE);
  RunFor(0.2f);
  EXPECT_EQ(fma_pfm->en_henFoe.Get(), ppupFirst->GetBrain());
  EXPECT_EQ(fma_pfm->en_henToBeFoe.Get(), nullptr);
  EXPECT_EQ(fma_pfm->en_fhFoeHostility, FH_SEEN);
  EXPECT_EQ(fma_pfm->en_fmsState, FMS_TRACKING_CURRENT_FOE);
  // One note: the brain hears of the foe when it is taken, not when it becomes a candidate.
  EXPECT_EQ(Notes(), VS{"FoeAssigned"});
}

// The delay is reflex times multiplier, and a product that is negative or not finite counts as 0.
// So 1 x 2 waits 2 s, while -5 x 1, 1 x -3, 2 x infinity and the cases with a NaN wait not at all.
TEST_F(FoeManagerAssigning, AReflexThatIsNotANumberOrBelowZeroIsNoDelay) {
  struct {
    FLOAT fMin, fMax, fMultiplier;
    FLOAT fDelay;
  } aCases[] = {
    {1.0f, 1.0f, 2.0f, 2.0f},  {FMT_NAN, FMT_NAN, 2.0f, 0.0f},   {1.0f, 1.0f, FMT_NAN, 0.0f},
    {-5.0f, -5.0f, 1.0f, 0.0f}, {1.0f, 1.0f, -3.0f, 0.0f}, {2.0f, 2.0f, FMT_INF, 0.0f},
  };
  CPlayerPuppetEntity *ppup = NewRegisteredPlayer(Vector3f(0, 0, 5));
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.fMin << " " << c.fMax << " " << c.fMultiplier);
    fma_pen->en_fReflexMin = c.fMin;
    fma_pen->en_fReflexMax = c.fMax;
    gi_pgie->en_dpDifficulty.dif_fInitialDelayMultiplier = c.fMultiplier;
    fma_pfm->AssignFoe(ppup->GetBrain(), FH_SEEN, -1.0f);
    EXPECT_EQ(fma_pfm->en_tmAutoAssignFoe, Now() + ectDelay(c.fDelay));
    // The next look takes it when the time has come, and never later than
    // the delay.
    Time tm{0};
    // Called directly instead of running the world, so Now() is the same before and after the
    // look.
    fma_pfm->LookForFoe();
    // With no delay the due time has already come and this look takes the foe. Otherwise the look
    // puts its next call exactly at the due time, not at the end of an ordinary sleep.
    if (c.fDelay == 0.0f) {
      EXPECT_EQ(fma_pfm->en_henFoe.Get(), ppup->GetBrain());
    } else {
      EXPECT_EQ(Pending(fma_pfm, &tm), &mdMethodThunk<&CFoeManagerEntity::LookForFoe>);
      EXPECT_EQ(tm, Now() + ectDelay(c.fDelay));
    }
    fma_pfm->LoseFoe();
    // A candidate that is still waiting would make the manager ignore the one assigned in the next
    // case, so it is dropped by hand.
    fma_pfm->en_henToBeFoe = nullptr;
  }
}

// Each case lets a new puppet give one cause and checks whether it is the foe before any time
// passes. A seen one is not, as it has the 2 s reflex ahead of it; damage of 0 and the touch of a
// puppet on the same side give no foe either.
TEST_F(FoeManagerAssigning, DamageTouchesAndNearnessTakeTheFoeAtOnceAndSightWaits) {
  struct {
    const char *strCase;
    // A plain function pointer, so the lambdas can't capture anything; the manager, the monster's
    // own brain and the causer are therefore all passed in, and each cause uses what it needs.
    void (*pfCause)(CFoeManagerEntity *pfm, CBrainEntity *pbrOwn, CPuppetEntity *penCause);
    BOOL bHostileCause;
    FoeHostility fhTaken;  // FH_NO_FOE: nothing taken at once
  } aCases[] = {
    {"damaged", [](CFoeManagerEntity *pfm, CBrainEntity *, CPuppetEntity *pen) { pfm->OnDamaged(pen->GetBrain(), 10); },
     TRUE, FH_DAMAGED},
    {"damaged by nothing", [](CFoeManagerEntity *pfm, CBrainEntity *, CPuppetEntity *pen) { pfm->OnDamaged(pen->GetBrain(), 0); },
     TRUE, FH_NO_FOE},
    {"touched", [](CFoeManagerEntity *, CBrainEntity *pbr, CPuppetEntity *pen) { pbr->ReportTouch(pen); }, TRUE, FH_TOUCHED},
    {"touched by its brain", [](CFoeManagerEntity *, CBrainEntity *pbr, CPuppetEntity *pen) { pbr->ReportTouch(pen->GetBrain()); },
     TRUE, FH_TOUCHED},
    {"touched by a friend", [](CFoeManagerEntity *, CBrainEntity *pbr, CPuppetEntity *pen) { pbr->ReportTouch(pen); }, FALSE,
     FH_NO_FOE},
    {"near", [](CFoeManagerEntity *pfm, CBrainEntity *, CPuppetEntity *pen) { pfm->AssignFoe(pen->GetBrain(), FH_NEAR, -1.0f); },
     TRUE, FH_NEAR},
    {"sensed", [](CFoeManagerEntity *pfm, CBrainEntity *, CPuppetEntity *pen) { pfm->AssignFoe(pen->GetBrain(), FH_SENSED, -1.0f); },
     TRUE, FH_SENSED},
    {"assigned by the brain", [](CFoeManagerEntity *, CBrainEntity *pbr, CPuppetEntity *pen) { pbr->AssignFoe(pen->GetBrain(), FH_FORCED, 3.0f); },
     TRUE, FH_FORCED},
    {"seen", [](CFoeManagerEntity *pfm, CBrainEntity *, CPuppetEntity *pen) { pfm->AssignFoe(pen->GetBrain(), FH_SEEN, -1.0f); },
     TRUE, FH_NO_FOE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CFmtPuppet *penCause = NewMonster(c.bHostileCause ? BA_GOOD : BA_EVIL, Vector3f(0, 0, 4));
    // Gives every case the same starting state, which is also the state expected when nothing is
    // taken.
    fma_pfm->SetFMState(FMS_LOOKING_FOR_FOE);
    c.pfCause(fma_pfm, fma_pen->GetBrain(), penCause);
    const BOOL bTaken = c.fhTaken != FH_NO_FOE;
    EXPECT_EQ(fma_pfm->en_henFoe.Get(), bTaken ? penCause->GetBrain() : nullptr);
    EXPECT_EQ(fma_pfm->en_fmsState, bTaken ? FMS_TRACKING_CURRENT_FOE : FMS_LOOKING_FOR_FOE);
    if (bTaken) EXPECT_EQ(fma_pfm->en_fhFoeHostility, c.fhTaken);
    fma_pfm->LoseFoe();
    fma_pfm->en_henToBeFoe = nullptr;
    // Removed so that the next case meets no causer but its own.
    penCause->Delete();
  }
}

// Near foe A is taken at 0 s. B is refused at 1.9 s and accepted at 2.1 s, the two sides of the 2
// s limit.
TEST_F(FoeManagerAssigning, TwoNearFoesReplaceEachOtherButNotWithinTwoSeconds) {
  CPlayerPuppetEntity *ppupA = NewRegisteredPlayer(Vector3f(0, 0, 5));
  CPlayerPuppetEntity *ppupB = NewRegisteredPlayer(Vector3f(0, 0, 7));
  fma_pfm->AssignFoe(ppupA->GetBrain(), FH_NEAR, -1.0f);
  // A near foe gets its own time stamp, and the change to B renews it.
  EXPECT_EQ(fma_pfm->en_tmNearFoeAssigned, Now());
  RunFor(1.9f);
  fma_pfm->AssignFoe(ppupB->GetBrain(), FH_NEAR, -1.0f);
  EXPECT_EQ(fma_pfm->en_henFoe.Get(), ppupA->GetBrain());
  RunFor(0.2f);
  fma_pfm->AssignFoe(ppupB->GetBrain(), FH_NEAR, -1.0f);
  EXPECT_EQ(fma_pfm->en_henFoe.Get(), ppupB->GetBrain());
  EXPECT_EQ(fma_pfm->en_tmNearFoeAssigned, Now());
  // A weaker reason never replaces it; an automatic change always does.
  fma_pfm->AssignFoe(ppupA->GetBrain(), FH_SENSED, -1.0f);
  EXPECT_EQ(fma_pfm->en_henFoe.Get(), ppupB->GetBrain());
  // This change comes in the same moment as B's assignment, so the 2 s limit does not hold it
  // back.
  fma_pfm->AssignFoe(ppupA->GetBrain(), FH_AUTO_CHANGED_FOE, -1.0f);
  EXPECT_EQ(fma_pfm->en_henFoe.Get(), ppupA->GetBrain());
  EXPECT_EQ(fma_pfm->en_fhFoeHostility, FH_AUTO_CHANGED_FOE);
}

// Hostility moves only upwards: forced stays forced when the foe is merely seen, damaged rises to
// hunting. The period is overwritten even when the hostility stays, and a NaN period is stored as
// 0.
TEST_F(FoeManagerAssigning, TheSameFoeAgainOnlyRaisesTheHostilityAndAlwaysTakesThePeriod) {
  struct {
    FoeHostility fhBefore, fhAgain;
    FLOAT fPeriod;
    FoeHostility fhAfter;
    FLOAT fPeriodAfter;
  } aCases[] = {
    {FH_FORCED, FH_SEEN, 5.0f, FH_FORCED, 5.0f},
    {FH_DAMAGED, FH_HUNTING, -1.0f, FH_HUNTING, -1.0f},
    {FH_NEAR, FH_NEAR, 2.0f, FH_NEAR, 2.0f},
    {FH_SEEN, FH_TOUCHED, FMT_NAN, FH_TOUCHED, 0.0f},
  };
  CPlayerPuppetEntity *ppup = NewRegisteredPlayer(Vector3f(0, 0, 5));
  fma_pfm->ForceFoe(ppup->GetBrain(), 7.0f);
  const Time tmAssigned = fma_pfm->en_tmFoeAssigned;
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.fhBefore << " " << c.fhAgain);
    fma_pfm->en_fhFoeHostility = c.fhBefore;
    // 7 is not the expected period of any case, so a period left untouched would fail the check.
    fma_pfm->en_fAutoLoseFoePeriod = 7.0f;
    fma_pfm->AssignFoe(ppup->GetBrain(), c.fhAgain, c.fPeriod);
    EXPECT_EQ(fma_pfm->en_fhFoeHostility, c.fhAfter);
    EXPECT_EQ(fma_pfm->en_fAutoLoseFoePeriod, c.fPeriodAfter);
  }
  // It stayed the one foe taken once.
  EXPECT_EQ(fma_pfm->en_tmFoeAssigned, tmAssigned);
  // The player was assigned five times, once by ForceFoe and four times in the loop, yet the brain
  // was told once.
  EXPECT_EQ(Notes(), VS{"FoeAssigned"});
}

// Tries every hostility in the range with both a player and a monster under each condition, so a
// strong reason such as FH_FORCED is shown to get past a refusal no more than a weak one.
TEST_F(FoeManagerAssigning, RefusedCandidatesLeaveEverythingAsItWas) {
  CPlayerPuppetEntity *ppup = NewRegisteredPlayer(Vector3f(0, 0, 5));
  CFmtPuppet *penMonster = NewMonster(BA_GOOD, Vector3f(0, 0, 6));
  struct {
    const char *strCase;
    void (*pfPrepare)(CFoeManagerEntity *pfm, CPlayerPuppetEntity *ppup);
    BOOL bPlayerRefused, bMonsterRefused;
  } aCases[] = {
    {"cheat flag 8", [](CFoeManagerEntity *, CPlayerPuppetEntity *ppup) { ppup->en_ulCheatFlags = 0x08u; }, TRUE, FALSE},
    {"other cheat flags", [](CFoeManagerEntity *, CPlayerPuppetEntity *ppup) { ppup->en_ulCheatFlags = ~0x08u; }, FALSE, FALSE},
    {"player foes disabled", [](CFoeManagerEntity *pfm, CPlayerPuppetEntity *) { pfm->DisablePlayerFoes(); }, TRUE, FALSE},
    {"non-player foes disabled", [](CFoeManagerEntity *pfm, CPlayerPuppetEntity *) { pfm->DisableNonPlayerFoes(); }, FALSE, TRUE},
    {"disabled manager", [](CFoeManagerEntity *pfm, CPlayerPuppetEntity *) { pfm->Disable(); }, TRUE, TRUE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    c.pfPrepare(fma_pfm, ppup);
    // Walks the enumeration as integers, so it depends on the values from FH_LIGHT to
    // FH_AUTO_CHANGED_FOE following one another without gaps.
    for (INDEX iKind = FH_LIGHT; iKind <= FH_AUTO_CHANGED_FOE; iKind++) {
      for (CPuppetEntity *penCandidate : {(CPuppetEntity *)ppup, (CPuppetEntity *)penMonster}) {
        const BOOL bRefused = penCandidate == ppup ? c.bPlayerRefused : c.bMonsterRefused;
        fma_pfm->AssignFoe(penCandidate->GetBrain(), (FoeHostility)iKind, -1.0f);
        // A candidate that was only seen is accepted into the waiting place first, so either
        // handle counts as taken.
        const BOOL bTaken = fma_pfm->en_henFoe.Get() == penCandidate->GetBrain() ||
                            fma_pfm->en_henToBeFoe.Get() == penCandidate->GetBrain();
        EXPECT_EQ(bTaken, !bRefused) << iKind;
        if (bRefused) EXPECT_EQ(fma_pfm->en_fhFoeHostility, FH_NO_FOE) << iKind;
        // Cleared field by field because LoseFoe would also tell the brain and change the state,
        // and the prepared condition, such as the disabled manager, must last through all
        // hostilities.
        fma_pfm->en_henFoe = nullptr;
        fma_pfm->en_henToBeFoe = nullptr;
        fma_pfm->en_fhFoeHostility = FH_NO_FOE;
      }
    }
    // Undoes every possible preparation, whichever case ran; setting the state to looking is what
    // ends Disable.
    ppup->en_ulCheatFlags = 0;
    fma_pfm->EnablePlayerFoes();
    fma_pfm->EnableNonPlayerFoes();
    fma_pfm->SetFMState(FMS_LOOKING_FOR_FOE);
  }
  // Nothing that is not a brain becomes a foe, nor a hostility outside the
  // values (which the code guard reports).
  fma_pfm->AssignFoe(Handle<CEntity>(ppup), FH_FORCED, -1.0f);
  EXPECT_EQ(fma_pfm->en_henFoe.Get(), nullptr);
  // fetch_add returns the old round, which is stored back after the check. The report count is
  // compared with its value just before the call, so earlier reports do not matter.
  const ULONG ulRound = dbg_ulCodeGuardRound.fetch_add(1);
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  fma_pfm->AssignFoe(ppup->GetBrain(), (FoeHostility)42, -1.0f);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);
  dbg_ulCodeGuardRound.store(ulRound);
  EXPECT_EQ(fma_pfm->en_henFoe.Get(), nullptr);
}

// The flag must hide the player from the manager's own looks and from ChangeToNearestPlayer, not
// just from AssignFoe.
TEST_F(FoeManagerAssigning, APlayerWithCheatFlagEightIsNeverFoundWhileLooking) {
  CPlayerPuppetEntity *ppup = NewRegisteredPlayer(Vector3f(0, 0, 5));
  ppup->en_ulCheatFlags = 0x08u;
  // No reflex delay, so a find could not hide as a candidate that is still waiting.
  fma_pen->en_fReflexMin = fma_pen->en_fReflexMax = 0.0f;
  RunFor(12.0f);
  EXPECT_EQ(fma_pfm->en_henFoe.Get(), nullptr);
  EXPECT_EQ(fma_pfm->en_henToBeFoe.Get(), nullptr);
  EXPECT_FALSE(fma_pfm->en_bHasFoeCandidates);
  EXPECT_FALSE(fma_pfm->ChangeToNearestPlayer());
  // Without the flag the next look takes it.
  ppup->en_ulCheatFlags = 0;
  // Looks are at most 5 s apart, so 5.1 s is sure to contain one.
  RunFor(5.1f);
  EXPECT_EQ(fma_pfm->en_henFoe.Get(), ppup->GetBrain());
}

// The turn needs an evil puppet, a monster as its foe and a foe held for a reason such as nearness
// or touch. A forced, hunting or automatically changed foe is kept, and so is the foe of a puppet
// that hates all.
TEST_F(FoeManagerAssigning, AnEvilPuppetFightingAMonsterTurnsOnItsDamagerUnlessItsFoeWasChosenOnPurpose) {
  struct {
    EBrainAligment baOwn;
    FoeHostility fhMonster;
    BOOL bTurns;
  } aCases[] = {
    {BA_EVIL, FH_NEAR, TRUE},     {BA_EVIL, FH_TOUCHED, TRUE},     {BA_EVIL, FH_FORCED, FALSE},
    {BA_EVIL, FH_HUNTING, FALSE}, {BA_EVIL, FH_AUTO_CHANGED_FOE, FALSE}, {BA_HATE_ALL, FH_NEAR, FALSE},
  };
  CPlayerPuppetEntity *ppup = NewRegisteredPlayer(Vector3f(0, 0, 5));
  CFmtPuppet *penMonster = NewMonster(BA_GOOD, Vector3f(0, 0, 6));
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.baOwn << " " << c.fhMonster);
    fma_pen->en_baAlignment = c.baOwn;
    // Forced first, so that the monster is taken in every case along with its last-assigned mark;
    // the hostility under test is then written over it.
    fma_pfm->AssignFoe(penMonster->GetBrain(), FH_FORCED, -1.0f);
    ASSERT_EQ(fma_pfm->en_lafLastAssignedFoe, LAF_NON_PLAYER);
    fma_pfm->en_fhFoeHostility = c.fhMonster;
    // Damage while a foe stronger than a sensed one is kept is not heard
    // (see the perception tests); taken as such it follows the exception.
    fma_pfm->AssignFoe(ppup->GetBrain(), FH_DAMAGED, -1.0f);
    // Foe, hostility and last-assigned mark must change together or all stay as they were.
    EXPECT_EQ(fma_pfm->en_henFoe.Get(), c.bTurns ? ppup->GetBrain() : penMonster->GetBrain());
    EXPECT_EQ(fma_pfm->en_fhFoeHostility, c.bTurns ? FH_DAMAGED : c.fhMonster);
    EXPECT_EQ(fma_pfm->en_lafLastAssignedFoe, c.bTurns ? LAF_PLAYER : LAF_NON_PLAYER);
    fma_pfm->LoseFoe();
  }
}

TEST_F(FoeManagerAssigning, TakingAFoeMakesThePuppetPerceiveNormallyAndLosingItLooksAgain) {
  CPlayerPuppetEntity *ppup = NewRegisteredPlayer(Vector3f(0, 0, 5));
  // Starts blind, so the standard sensitivity checked below can only come from taking the foe.
  fma_pen->en_tsCurrentThreatSensitivity = TS_BLIND;
  ASSERT_TRUE(IsWithoutFoe(fma_pen));
  fma_pfm->ForceFoe(ppup->GetBrain(), -1.0f);
  EXPECT_EQ(fma_pen->en_tsCurrentThreatSensitivity, TS_STANDARD);
  // Pins the number as well as the name, so a reordered enumeration fails here.
  EXPECT_EQ((INDEX)TS_STANDARD, 5);
  EXPECT_FALSE(IsWithoutFoe(fma_pen));
  EXPECT_EQ(fma_pfm->en_lafLastAssignedFoe, LAF_PLAYER);
  EXPECT_EQ(fma_pfm->en_tmFoeAssigned, Now());
  EXPECT_FALSE(fma_pfm->en_bScreamed);
  Time tm{0};
  EXPECT_EQ(Pending(fma_pfm, &tm), &mdMethodThunk<&CFoeManagerEntity::TrackCurrentFoe>);
  // A hair after now: the tracking runs in the next step and not inside ForceFoe.
  EXPECT_EQ(tm, Now() + ectDelay(0.00001f));
  fma_pfm->LoseFoe();
  EXPECT_TRUE(IsWithoutFoe(fma_pen));
  EXPECT_EQ(fma_pfm->en_henFoe.Get(), nullptr);
  EXPECT_EQ(fma_pfm->en_fhFoeHostility, FH_NO_FOE);
  EXPECT_EQ(fma_pfm->en_fmsState, FMS_LOOKING_FOR_FOE);
  EXPECT_EQ(Pending(fma_pfm, &tm), &mdMethodThunk<&CFoeManagerEntity::LookForFoe>);
  // Losing without a foe tells the brain nothing.
  fma_pfm->LoseFoe();
  // LoseFoe was called twice but noted once, and the count of 1 below shows that the brain was not
  // listed twice either.
  EXPECT_EQ(Notes(), (VS{"FoeAssigned", "FoeLost"}));
  EXPECT_EQ(gi_pwie->en_eaBrainsWithoutFoe.Count(), 1);
}

// The walk over hostiles skips the one tested last; a lone hostile first met
// beyond the active range is still found once it is within it.
TEST_F(FoeManagerAssigning, ALoneHostileFirstMetOutOfRangeIsFoundWhenItIsWithinRange) {
  // The player at 80 m is outside 50 m but inside the 100 m set later, so it comes within range
  // without moving.
  fma_pfm->en_fActiveRange = 50.0f;
  CPlayerPuppetEntity *ppup = NewRegisteredPlayer(Vector3f(0, 0, 80));
  RunFor(0.1f);
  EXPECT_EQ(fma_pfm->en_henLastTestedFoe.Get(), ppup->GetBrain());
  EXPECT_EQ(fma_pfm->en_henToBeFoe.Get(), nullptr);
  fma_pfm->en_fActiveRange = 100.0f;
  // Room for two sleeps of at most 5 s and the 2 s reflex, in case the first look after the change
  // passes over the player.
  RunFor(12.0f);
  EXPECT_TRUE(fma_pfm->en_bHasFoeCandidates);
  EXPECT_EQ(fma_pfm->en_henFoe.Get(), ppup->GetBrain());
}
