// The foe manager as an entity: a new one's values, its creation from the
// brain and without one, its reflected names, the sleep between looks, the
// brain's has-a-foe query and the iterator that makes managers lose a foe.
#include "Game/Tests/AI/Brains/FoeManagerSupport.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/World/Passes/EntityIterator.h"
#include <cmath>

namespace {

class FoeManager : public FoeManagerFixture {};
using VS = std::vector<std::string>;
// Widened before the shift, since 32 places need a 64-bit value. The -100 lands in the upper half,
// which makes a time well before Time{0}.
const Time tmMinus100{(SQUAD)-100 << 32};

}  // namespace

// The object is made from its type alone, with no brain and no OnCreate, so these are the bare
// starting values. The assignment times lie in the past while the last-seen time is zero.
TEST_F(FoeManager, ANewManagerHasNoFoeAndLooksForOne) {
  CFoeManagerEntity *pfm = memNewTypedObject<CFoeManagerEntity>(mdTypeOf<CFoeManagerEntity>());
  EXPECT_EQ(pfm->en_fhFoeHostility, FH_NO_FOE);
  EXPECT_EQ(pfm->en_tmAutoAssignFoe, tmMinus100);
  EXPECT_EQ(pfm->en_fAutoLoseFoePeriod, -1.0f);
  EXPECT_EQ(pfm->en_fmsState, FMS_LOOKING_FOR_FOE);
  EXPECT_EQ(pfm->en_tmFoeAssigned, tmMinus100);
  EXPECT_EQ(pfm->en_tmNearFoeAssigned, tmMinus100);
  EXPECT_EQ(pfm->en_tmFoeLastSeenTime, Time{0});
  EXPECT_EQ(pfm->en_vFoeLastSeenPos, Vector3f(0, 0, 0));
  EXPECT_EQ(pfm->en_lafLastAssignedFoe, LAF_NONE);
  EXPECT_EQ(pfm->en_henToBeFoe.Get(), nullptr);
  EXPECT_FALSE(pfm->en_bAutoChangesFoes);
  EXPECT_EQ(pfm->en_fActiveRange, 0.0f);
  // It was never added to the world, so the test has to delete it itself.
  obDeleteObject(pfm);
}

TEST_F(FoeManager, ItIsReflectedWithTheNamesScriptsAndEditorsShow) {
  CDataType_Struct *pdt = static_cast<CDataType_Struct *>(mdTypeOf<CFoeManagerEntity>());
  EXPECT_EQ(pdt->dtst_idDisplayName, IDENT("Foe manager"));
  EXPECT_EQ(mdFindDataTypeByFormerName(IDENT("SFoeManagerEntity")), mdTypeOf<CFoeManagerEntity>());
  EXPECT_EQ(mdFindDataTypeByFormerName(IDENT("SFoeManagerProperties")), mdTypeOf<CFoeManagerProperties>());
  for (const char *strEnum : {"FoeHostility", "FoeManagerState", "LastAssignedFoe"}) {
    EXPECT_NE(mdFindDataTypeByName(strEnum), nullptr) << strEnum;
  }
}

// The puppet's own sense range wins if it is a number of at least 0, so 12 and even 0 are taken;
// -1 and NaN fall back to the behaviour's 7. A chance of 0.5 turns automatic changes on, a chance
// of 0 leaves them off.
TEST_F(FoeManager, ABornBrainsManagerTakesTheBehavioursRangesAndLooksInTheNextStep) {
  struct {
    const char *strCase;
    FLOAT fInstanceSense;
    FLOAT fChangeChance;
    FLOAT fSenseAfter;
    BOOL bAutoChanges;
  } aCases[] = {
    {"the behaviour's sense range", -1.0f, 0.0f, 7.0f, FALSE},
    {"the puppet's sense range", 12.0f, 0.5f, 12.0f, TRUE},
    {"a sense range of 0 is the puppet's too", 0.0f, 0.0f, 0.0f, FALSE},
    {"a sense range that is not a number", FMT_NAN, 0.0f, 7.0f, FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // Put together by hand and not with NewMonster, because the ranges must be set before OnBorn
    // hands them to the manager.
    CFmtPuppet *pen = new (mdTypeOf<CFmtPuppet>()) CFmtPuppet;
    wldAddEntity(pen);
    CCharacterBehavior *pcb = new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior;
    pcb->cb_fActiveRange = 50.0f;
    pcb->cb_fSenseRange = 7.0f;
    pcb->cb_fThreatRange = FMT_INF;
    pcb->cb_fadFoeAssigningDescriptor.fad_fAutoChangeFoeChance = c.fChangeChance;
    pen->en_pcbCharacterBehavior = pcb;
    pen->en_fInstanceSenseRange = c.fInstanceSense;
    CFmtBrain *pbr = new (mdTypeOf<CFmtBrain>()) CFmtBrain;
    wldAddEntity(pbr);
    pbr->en_henPuppet = pen;
    pen->en_henBrain = pbr;
    pbr->OnBorn();
    CFoeManagerEntity *pfm = pbr->GetFoeManager();
    ASSERT_NE(pfm, nullptr);
    EXPECT_EQ(pfm->en_henBrain.Get(), pbr);
    EXPECT_EQ(pfm->en_fActiveRange, 50.0f);
    EXPECT_EQ(pfm->en_fSenseRange, c.fSenseAfter);
    EXPECT_EQ(pfm->en_fThreatRange, 0.0f);  // not finite
    EXPECT_EQ(pfm->en_bAutoChangesFoes, c.bAutoChanges);
    EXPECT_EQ(pfm->en_fmsState, FMS_LOOKING_FOR_FOE);
    Time tm{0};
    EXPECT_EQ(Pending(pfm, &tm), &mdMethodThunk<&CFoeManagerEntity::LookForFoe>);
    // The first look is due just after now, so it waits for the next step and does not run within
    // the birth.
    EXPECT_EQ(tm, Now() + ectDelay(0.00001f));
    EXPECT_TRUE(IsWithoutFoe(pen));
    // A second birth replaces the manager; the brain still counts as
    // without a foe, and the replaced one is gone.
    const Handle<CFoeManagerEntity> hfmOld(pfm);
    // From here on pfm dangles; the handle taken above is what can still tell that the old manager
    // is gone.
    pbr->OnBorn();
    EXPECT_EQ(hfmOld.Get(), nullptr);
    EXPECT_TRUE(IsWithoutFoe(pen));
    // With the brain goes the manager, and the brain leaves the list.
    pbr->Delete();
    // A count of 0 also proves that the second birth had not listed the brain twice.
    EXPECT_EQ(gi_pwie->en_eaBrainsWithoutFoe.Count(), 0);
  }
}

// Covers an empty brain handle and one that holds a puppet. Both must end with an empty handle,
// one logged line and no pending think, although a player stands 5 m away.
TEST_F(FoeManager, WithoutABrainItSaysSoAndNeverLooks) {
  CFmtPuppet *penNotABrain = NewMonster(BA_EVIL, Vector3f(0, 0, 0));
  NewRegisteredPlayer(Vector3f(0, 0, 5));
  for (CEntity *penBrain : {(CEntity *)nullptr, (CEntity *)penNotABrain}) {
    CFoeManagerProperties *pep = new (mdTypeOf<CFoeManagerProperties>()) CFoeManagerProperties;
    pep->en_henBrain = penBrain;
    // Must exist before CreateEntity, as the line it catches is written during creation.
    CLogLines ll(LL_INFO | LL_WARNING | LL_ERROR);
    CFoeManagerEntity *pfm = dynamic_cast<CFoeManagerEntity *>(pep->CreateEntity());
    obDeleteObject(pep);
    ASSERT_NE(pfm, nullptr);
    EXPECT_EQ(ll.Lines(), VS{"SFoeManager::OnCreate() Brain that uses foe manager is NULL.\n"});
    EXPECT_EQ(pfm->en_henBrain.Get(), nullptr);
    EXPECT_EQ(Pending(pfm), nullptr);
    RunFor(5.0f);
    EXPECT_EQ(pfm->en_henFoe.Get(), nullptr);
    EXPECT_EQ(pfm->en_henToBeFoe.Get(), nullptr);
    EXPECT_FALSE(pfm->en_bHasFoeCandidates);
    // Asked to look again, it still finds no brain to look for.
    pfm->ThinkAgainNextStep();
    RunFor(0.1f);
    EXPECT_EQ(Pending(pfm), nullptr);
    pfm->Delete();
  }
}

// Between the two ranges the sleep grows evenly from 0.1 s to 5 s. At 60 m with ranges of 10 and
// 110 that is (60 - 10) / 100 = 0.5, so 0.1 + 0.5 x 4.9 = 2.55 s. A NaN threat range counts as 0,
// which makes 50 of 100 m half way too. Where the ranges leave no span to divide by, the sleep is
// 0.1 s up to the threat range and 5 s beyond it.
TEST_F(FoeManager, TheSleepShortensAsTheNearestHostileComesWithinTheThreatRange) {
  struct {
    const char *strCase;
    FLOAT fThreat, fActive;
    FLOAT fDistance;  // -1: no hostile
    FLOAT fSleep;
  } aCases[] = {
    {"inside the threat range", 10.0f, 110.0f, 5.0f, 0.1f},
    {"at the threat range", 10.0f, 110.0f, 10.0f, 0.1f},
    {"half way", 10.0f, 110.0f, 60.0f, 2.55f},
    {"at the active range", 10.0f, 110.0f, 110.0f, 5.0f},
    {"beyond the active range", 10.0f, 110.0f, 500.0f, 5.0f},
    {"ranges without a span, within", 10.0f, 10.0f, 10.0f, 0.1f},
    {"ranges without a span, beyond", 10.0f, 5.0f, 10.5f, 5.0f},
    {"a threat range that is not a number", FMT_NAN, 100.0f, 50.0f, 2.55f},
    {"an active range that is not a number", 10.0f, FMT_NAN, 50.0f, 5.0f},
    {"an infinite active range", 10.0f, FMT_INF, 50.0f, 5.0f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CFmtPuppet *pen = NewMonster(BA_EVIL, Vector3f(0, 0, 0));
    CFmtPuppet *penHostile = NewMonster(BA_GOOD, Vector3f(0, 0, -c.fDistance));
    CFoeManagerEntity *pfm = ManagerOf(pen);
    pfm->en_fThreatRange = c.fThreat;
    pfm->en_fActiveRange = c.fActive;
    EXPECT_NEAR(pfm->CalculateSleepTime(), c.fSleep, 1e-5f);
    // Both go before the next case; a hostile left at 5 m would be the nearest one for every later
    // distance.
    penHostile->Delete();
    pen->Delete();
  }
  // Without hostiles: 3 to 5 s, spread over the range.
  CFoeManagerEntity *pfm = ManagerOf(NewMonster(BA_EVIL, Vector3f(0, 0, 0)));
  // Another evil monster is no hostile, however near, so the sleep is still the random one.
  NewMonster(BA_EVIL, Vector3f(0, 0, -3));
  FLOAT fMin = 10.0f, fMax = 0.0f;
  // 200 draws are enough to come within 0.2 s of both ends, and the fixed seed makes them the same
  // on every run.
  for (INDEX i = 0; i < 200; i++) {
    const FLOAT f = pfm->CalculateSleepTime();
    fMin = std::min(fMin, f);
    fMax = std::max(fMax, f);
  }
  EXPECT_GE(fMin, 3.0f);
  EXPECT_LT(fMin, 3.2f);
  EXPECT_LE(fMax, 5.0f);
  EXPECT_GT(fMax, 4.8f);
}

// The hostile at 300 m makes the sleep depend on the broken ranges instead of the random 3 to 5 s.
TEST_F(FoeManager, RangesThatAreNotNumbersNeverDelayTheNextLookPastTheLongestSleep) {
  CFmtPuppet *pen = NewMonster(BA_EVIL, Vector3f(0, 0, 0));
  NewMonster(BA_GOOD, Vector3f(0, 0, -300));
  CFoeManagerEntity *pfm = ManagerOf(pen);
  for (FLOAT f : {FMT_NAN, FMT_INF, -FMT_INF}) {
    pfm->en_fActiveRange = f;
    pfm->en_fThreatRange = f;
    // Puts a look into the next step, so the single step that follows runs it with the new ranges.
    pfm->SetFMState(FMS_LOOKING_FOR_FOE);
    RunFor(0.1f);
    Time tm{0};
    EXPECT_EQ(Pending(pfm, &tm), &mdMethodThunk<&CFoeManagerEntity::LookForFoe>) << f;
    // Strictly later than now, or the manager would look again without the clock moving on.
    EXPECT_GT(tm, Now()) << f;
    EXPECT_LE(tm, Now() + ectDelay(5.0f)) << f;
    EXPECT_EQ(pfm->en_henFoe.Get(), nullptr) << f;
  }
}

// Uses managers as foes too, since the query asks only whether the foe exists and not what it is.
TEST_F(FoeManager, ABrainHasAFoeOnlyWhileManagerAndFoeExist) {
  EXPECT_FALSE(aiBrainHasFoe(nullptr));
  CFoeManagerEntity *pfm = memNewTypedObject<CFoeManagerEntity>(mdTypeOf<CFoeManagerEntity>());
  const Handle<CFoeManagerEntity> hfm(pfm);
  EXPECT_FALSE(aiBrainHasFoe(hfm));
  CFoeManagerEntity *penFoe = memNewTypedObject<CFoeManagerEntity>(mdTypeOf<CFoeManagerEntity>());
  pfm->en_henFoe = penFoe;
  pfm->en_fmsState = FMS_TRACKING_CURRENT_FOE;
  EXPECT_TRUE(aiBrainHasFoe(hfm));
  // Deleting the foe empties the handle while the state still says tracking, so the state alone
  // cannot answer the query.
  obDeleteObject(penFoe);
  EXPECT_FALSE(aiBrainHasFoe(hfm));
  pfm->en_henFoe = pfm;
  EXPECT_TRUE(aiBrainHasFoe(hfm));
  // Now the manager itself is gone, and the query must cope with its empty handle.
  obDeleteObject(pfm);
  EXPECT_FALSE(aiBrainHasFoe(hfm));
}

// Two managers share a foe and a third has another, so the walk must tell them apart by the foe
// they hold.
TEST_F(FoeManager, TheLoseFoeIteratorMakesOnlyTheManagersOfThatFoeLoseIt) {
  CPlayerPuppetEntity *ppup = NewRegisteredPlayer(Vector3f(0, 0, 5));
  CPlayerPuppetEntity *ppupOther = NewRegisteredPlayer(Vector3f(0, 0, 8));
  CFmtPuppet *apen[3] = {NewMonster(BA_EVIL, Vector3f(0, 0, 0)), NewMonster(BA_EVIL, Vector3f(1, 0, 0)),
                         NewMonster(BA_EVIL, Vector3f(2, 0, 0))};
  ManagerOf(apen[0])->ForceFoe(ppup->GetBrain(), -1.0f);
  ManagerOf(apen[1])->ForceFoe(ppup->GetBrain(), -1.0f);
  ManagerOf(apen[2])->ForceFoe(ppupOther->GetBrain(), -1.0f);
  CLoseFoeIterator it;
  it.lfi_henFoeToLose = ppup->GetBrain();
  wldIterateEntities(it);
  EXPECT_EQ(FoeOf(apen[0]), nullptr);
  EXPECT_EQ(FoeOf(apen[1]), nullptr);
  EXPECT_EQ(ManagerOf(apen[0])->en_fmsState, FMS_LOOKING_FOR_FOE);
  // The loss goes through the ordinary path, so the brain is told of it.
  EXPECT_EQ(BrainOf(apen[1])->fb_astrNotes, (VS{"FoeAssigned", "FoeLost"}));
  EXPECT_EQ(FoeOf(apen[2]), ppupOther->GetBrain());
  // Without a foe to lose nobody loses one.
  CLoseFoeIterator itNone;
  // The foe to lose is an empty handle here, which must not be read as every foe.
  wldIterateEntities(itNone);
  EXPECT_EQ(FoeOf(apen[2]), ppupOther->GetBrain());
}
