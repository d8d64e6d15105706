// The first-episode flame on a test target: the damage of its burn and its
// ticks, the spots that hits share or light with their light and sound,
// its end, the darkening of the burning model and the values it repairs.

#include "Game/Fuzz/Environment/FlameIgnitionFuzzing.h"
#include "Game/Environment/Flames/VQ1FlameEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/WorldObjects/Destruction/BurningParts.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Rendering/FastLights/FastLightParams.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Sound/Resources/StaticSound.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Worlds/World.h"
#include <limits>

namespace {

// Burns a test target with flames made by fliNewFlame and checks their fields while the world is
// stepped in sixtieths of a second. SetUp stocks a light and a sound under the names the flame
// loads, then makes the target, whose counters ftt_ctHits and ftt_slBurning collect the damage. A
// test ignites the flame at a point near the target with some spread, advances time through
// StepTicks, StepFor or StepTo, and reads the flame's state directly. The two step helpers also
// run the scheduled deletions after each step, so a handle reads null as soon as its flame has
// ended.
class VQ1FlameEntity : public EntityCommandsFixture {
protected:
  Ptr<CFastLightParams> fl_pflp;
  Ptr<CStaticSound> fl_pss;
  CFlameTestTarget *fl_penTarget = nullptr;
  CDamageInflictor fl_di;

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    // Both resources have to be stocked before the first NewFlame, since the flame looks them up
    // by name. The spot test later compares against these same pointers.
    fl_pflp = Stock<CFastLightParams>(BURNING_FAST_LIGHT);
    fl_pss = Stock<CStaticSound>(BURNING_SOUND);
    fl_pss->SetPCMFormat(1, 22050, 16);
    // Only a format and a length of one second are given; no samples are filled in here.
    fl_pss->bs_fDuration = 1.0f;
    fl_penTarget = fliNewTarget(Vector3f(0, 1, -5));
    fl_di.di_fDamageMultiplier = 1.0f;
  }
  void TearDown(void) override {
    while (ecf_pwo->wo_cenEntities.Count() > 0) ecf_pwo->wo_cenEntities[0]->Delete();
    ecf_pwo->wo_psdScripting->DeleteScheduledEntities();
    fl_pflp = nullptr;
    // Their files go with them.
    fl_pss = nullptr;
    // The reports outlive the fixture, so a repair made in one test would otherwise still be known
    // in the next.
    gmForgetValueRepairReports();
    EntityCommandsFixture::TearDown();
  }
  // A resource stocked in its own file under the name the flame loads.
  template<class T> static T *Stock(const char *strFile) {
    CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
    prf->SetName(strFile);
    prf->rf_iCredentials = 3;
    T *pres = new (mdTypeOf<T>()) T;
    // The resource's ID exists only after this call. The next line copies it into the file's
    // default ID, which makes the resource what the file stands for.
    prf->AssignResourceID(pres, -1);
    prf->rf_iDefaultID = pres->rs_iID;
    return pres;
  }
  CVQ1FlameEntity *NewFlame(void) { return fliNewFlame(fl_penTarget); }
  // Steps of 1/60 s up to that many seconds after the start.
  void StepFor(Time tmStart, FLOAT fSeconds) { StepTicks(tmStart, 0, (SQUAD)(fSeconds * 60.0f + 0.5f)); }
  // The steps after tick iFrom of the start up to tick iTo.
  void StepTicks(Time tmStart, SQUAD iFrom, SQUAD iTo) {
    // Each time is counted from tmStart instead of being added to the previous one, so the
    // rounding of 1/60 s does not pile up and a later call can carry on exactly where an earlier
    // one stopped. From 14 to 15 is a single step, to tick 15; equal bounds make no step.
    for (SQUAD i = iFrom + 1; i <= iTo; i++) {
      StepTo(tmStart + timFromTicks(i, 60));
      ecf_pwo->wo_psdScripting->DeleteScheduledEntities();
    }
  }
  // Half a unit above the target's point (0, 1, -5) and half a unit along z from it. Only x
  // varies, so the distance between two hits is the difference of their arguments.
  static Vector3f At(FLOAT fX) { return Vector3f(fX, 1.5f, -4.5f); }
};

}  // namespace

// A burn of 30 lasts 7.5 s and ticks every 0.25 s, so each tick carries 30 x 0.25 / 7.5 = 1 before
// the multiplier.
TEST_F(VQ1FlameEntity, AFirstIgnitionBurnsThirtyInTicksOfTheMultiplierEveryQuarterSecond) {
  struct SCase {
    FLOAT c_fMultiplier;
    SLONG c_slTick;
  };
  // The expected damage of a tick is the multiplier without its fraction: 2.5 counts as 2 and 0.5
  // as 0. The hit is still delivered with 0 damage, so the hit count is the same in all three
  // cases.
  for (const SCase &c : {SCase{1.0f, 1}, SCase{2.5f, 2}, SCase{0.5f, 0}}) {
    SCOPED_TRACE(c.c_fMultiplier);
    // The target is shared by the cases, so its counters start again with each flame.
    fl_penTarget->ftt_slBurning = 0;
    fl_penTarget->ftt_ctHits = 0;
    fl_di.di_fDamageMultiplier = c.c_fMultiplier;
    const Time tmStart = Now();
    CVQ1FlameEntity *pen = NewFlame();
    EXPECT_TRUE(pen->IsStepping());
    pen->Ignite(fl_di, At(0), 0.0f);
    EXPECT_FLOAT_EQ(pen->en_fDamageToApply, 30.0f);
    EXPECT_FLOAT_EQ(pen->en_fDamageStep, 1.0f);
    EXPECT_EQ(pen->en_tmNextDamage, timAddTime(tmStart, 0.25f));
    // Tick 14 is 0.233 s and still too early; tick 15 is exactly 0.25 s and brings the first hit.
    // The others up to one second fall on ticks 30, 45 and 60.
    StepTicks(tmStart, 0, 14);
    EXPECT_EQ(fl_penTarget->ftt_ctHits, 0);
    StepTicks(tmStart, 14, 15);
    EXPECT_EQ(fl_penTarget->ftt_ctHits, 1);
    StepTicks(tmStart, 15, 60);
    EXPECT_EQ(fl_penTarget->ftt_ctHits, 4);
    EXPECT_EQ(fl_penTarget->ftt_slBurning, 4 * c.c_slTick);
    pen->Delete();
    ecf_pwo->wo_psdScripting->DeleteScheduledEntities();
  }
}

TEST_F(VQ1FlameEntity, FurtherIgnitionsRaiseTheBurnButNeverAbove80) {
  CVQ1FlameEntity *pen = NewFlame();
  const Time tmStart = Now();
  struct SCase {
    FLOAT c_fAfter;  // seconds after the start
    FLOAT c_fDamage;
  };
  // 30 + 4 x 1 x (0 + 7.5) = 60, then capped. The first tick stays where
  // the first ignition put it.
  pen->Ignite(fl_di, At(0), 0.0f);
  pen->Ignite(fl_di, At(0), 0.0f);
  EXPECT_EQ(pen->en_tmNextDamage, timAddTime(tmStart, 0.25f));
  pen->Delete();
  pen = NewFlame();
  // The rows act on one flame, so each builds on the one before. The first three ignite at the
  // same moment and show that the cap is reached without time passing. The step follows the burn:
  // 30 gives 1, 60 gives 2 and 80 gives about 2.67.
  const SCase acCases[] = {{0.0f, 30.0f}, {0.0f, 60.0f}, {0.0f, 80.0f}, {1.0f, 80.0f}, {3.0f, 80.0f}};
  for (const SCase &c : acCases) {
    StepTo(timAddTime(tmStart, c.c_fAfter));
    pen->Ignite(fl_di, At(0), 0.0f);
    EXPECT_FLOAT_EQ(pen->en_fDamageToApply, c.c_fDamage) << c.c_fAfter;
    EXPECT_FLOAT_EQ(pen->en_fDamageStep, c.c_fDamage * 0.25f / 7.5f);
    // Each ignition restarts the flame's clock, even when the capped damage no longer grows.
    EXPECT_EQ(pen->en_tmStart, Now());
  }
}

TEST_F(VQ1FlameEntity, NearHitsShareASpotAndANewSpotCarriesALightAndALoopingFireSound) {
  struct SCase {
    FLOAT c_fSpread;
    FLOAT c_fSecond;  // x of the second hit; the first is at 0
    INDEX c_ctSpots;
    FLOAT c_fRadius;
  };
  // Two hits share a spot when they lie within the merge radius. A spread of 2 gives a radius of
  // 1, so 0.9 merges and 1.1 does not. A spread of 0.8 still has the small radius of 0.25, so the
  // radius is not simply half the spread. A spread that is not a number counts as none.
  const SCase acCases[] = {
    {0.0f, 0.1f, 1, 0.25f}, {0.0f, 0.3f, 2, 0.25f}, {2.0f, 0.9f, 1, 1.0f},
    {2.0f, 1.1f, 2, 1.0f},  {0.8f, 0.3f, 2, 0.25f}, {std::numeric_limits<FLOAT>::quiet_NaN(), 0.1f, 1, 0.25f},
  };
  for (const SCase &c : acCases) {
    SCOPED_TRACE(testing::Message() << c.c_fSpread << " " << c.c_fSecond);
    CVQ1FlameEntity *pen = NewFlame();
    pen->Ignite(fl_di, At(0), c.c_fSpread);
    // One tick between the hits makes their times differ; without it the checks below could not
    // tell which hit set a spot's start or end.
    StepTo(Now() + timFromTicks(1, 60));
    pen->Ignite(fl_di, At(c.c_fSecond), c.c_fSpread);
    EXPECT_FLOAT_EQ(pen->GetMergeRadius(), c.c_fRadius);
    ASSERT_EQ(pen->en_cfhdHitPoints.Count(), c.c_ctSpots);
    // A shared spot burns 7.5 s from the last hit.
    EXPECT_EQ(pen->en_cfhdHitPoints[0].fhd_tmEndTime == timAddTime(Now(), 7.5f), c.c_ctSpots == 1);
    // The last spot is either the shared one, which keeps the start and place of the first hit, or
    // the one opened by the second hit.
    const CFlameHitData &fhd = pen->en_cfhdHitPoints[c.c_ctSpots - 1];
    EXPECT_EQ(fhd.fhd_tmStartTime, c.c_ctSpots == 1 ? Now() - timFromTicks(1, 60) : Now());
    EXPECT_NEAR(Length(fhd.GetPosition() - At(c.c_ctSpots == 1 ? 0.0f : c.c_fSecond)), 0.0f, 1e-5f);
    ASSERT_NE(fhd.fhd_preFastLight, nullptr);
    EXPECT_EQ(fhd.fhd_preFastLight->flre_pflpParams.Get(), fl_pflp.Get());
    // The light hangs under the target's renderable but is owned by the flame. That is why
    // deleting the flame has to remove it although the target stays.
    EXPECT_EQ(fhd.fhd_preFastLight->as_pasParent, fl_penTarget->ftt_pmr);
    EXPECT_EQ(fhd.fhd_preFastLight->as_penOwner, pen);
    ASSERT_NE(fhd.fhd_pssBurning, nullptr);
    EXPECT_EQ(fhd.fhd_pssBurning->as_pasParent, fl_penTarget->ftt_pmr);
    const CSoundChannel &sc = *fhd.fhd_pssBurning->ss_pscChannel;
    EXPECT_EQ(sc.sc_pbsPlaying.Get(), fl_pss.Get());
    EXPECT_EQ(sc.sc_ulFlags, (ULONG)(SCF_LOOPING | SCF_3D | SCF_VOLUMETRIC));
    EXPECT_FLOAT_EQ(sc.sc_fVolume, 0.7f);
    EXPECT_FLOAT_EQ(sc.sc_fHotSpot, 2.0f);
    EXPECT_FLOAT_EQ(sc.sc_fFallOff, 20.0f);
    EXPECT_FLOAT_EQ(sc.sc_fConeVolume, 1.0f);
    EXPECT_EQ(sc.sc_slInnerConeAngle, 360);
    EXPECT_EQ(sc.sc_slOuterConeAngle, 360);
    // The handles are taken before the deletion because fhd refers into the flame's own container
    // and cannot be read afterwards.
    const Handle<CSoundSource> hss(fhd.fhd_pssBurning);
    const Handle<CFastLightRenderable> hflre(fhd.fhd_preFastLight);
    pen->Delete();
    ecf_pwo->wo_psdScripting->DeleteScheduledEntities();
    // The flame takes its spots and its renderable along.
    EXPECT_EQ(hss.Get(), nullptr);
    EXPECT_EQ(hflre.Get(), nullptr);
    EXPECT_EQ(fl_penTarget->ftt_pmr->as_pasFirstChild, nullptr);
  }
}

TEST_F(VQ1FlameEntity, SpotsWithoutSpreadBurnOutAndTheFlameEnds75SecondsAfterTheLastIgnition) {
  CVQ1FlameEntity *pen = NewFlame();
  const Handle<CEntity> hen(pen);
  const Time tmStart = Now();
  pen->Ignite(fl_di, At(0), 0.0f);
  StepFor(tmStart, 3.0f);
  pen->Ignite(fl_di, At(1), 0.0f);
  ASSERT_EQ(pen->en_cfhdHitPoints.Count(), 2);
  const Handle<CSoundSource> hssFirst(pen->en_cfhdHitPoints[0].fhd_pssBurning);
  // Another 270 ticks lead to 7.5 s, the end of the first spot. The second was lit at 3 s and
  // lasts until 10.5 s.
  StepFor(tmStart + timFromSeconds(3.0f), 4.5f);
  // The first spot burnt out at 7.5 s; the second burns on.
  ASSERT_EQ(pen->en_cfhdHitPoints.Count(), 1);
  EXPECT_EQ(hssFirst.Get(), nullptr);
  EXPECT_NEAR(pen->en_cfhdHitPoints[0].GetPosition().x, 1.0f, 1e-5f);
  // 3 s less two ticks is 178 ticks, which stops just short of 10.5 s. The two steps after the
  // check reach it. From then on only the handle may be asked, since pen is gone.
  StepFor(tmStart + timFromSeconds(7.5f), 3.0f - 2.0f / 60.0f);
  EXPECT_NE(hen.Get(), nullptr);
  StepFor(tmStart + timFromSeconds(10.5f) - timFromTicks(2, 60), 2.0f / 60.0f);
  EXPECT_EQ(hen.Get(), nullptr);
  EXPECT_EQ(fl_penTarget->ftt_pmr->as_pasFirstChild, nullptr);
}

TEST_F(VQ1FlameEntity, TheFlameEndsAtTheNextStepOnceTheTargetsModelIsGone) {
  CVQ1FlameEntity *pen = NewFlame();
  const Handle<CEntity> hen(pen);
  pen->Ignite(fl_di, At(0), 0.0f);
  // One step with the model in place shows that the flame lives on, so its end after the next step
  // comes from the missing model.
  StepFor(Now(), 1.0f / 60.0f);
  EXPECT_NE(hen.Get(), nullptr);
  fl_penTarget->DeleteModel();
  // The target entity itself still exists; losing its model is enough for the flame to have
  // nothing to burn.
  EXPECT_EQ(pen->GetBurningEntity(), nullptr);
  StepFor(Now(), 1.0f / 60.0f);
  EXPECT_EQ(hen.Get(), nullptr);
  // A target without a model gets no renderable and the flame goes too.
  CVQ1FlameEntity *penBare = NewFlame();
  EXPECT_EQ(penBare->en_pre, nullptr);
  const Handle<CEntity> henBare(penBare);
  StepFor(Now(), 1.0f / 60.0f);
  EXPECT_EQ(henBare.Get(), nullptr);
}

TEST_F(VQ1FlameEntity, ASpreadingFireDarkensTheModelNoFurtherThanLevel32) {
  CVQ1FlameEntity *pen = NewFlame();
  const Time tmStart = Now();
  pen->Ignite(fl_di, At(0), 0.0f);
  StepFor(tmStart, 0.25f);
  // Without spread the model keeps its colour.
  EXPECT_EQ(fl_penTarget->GetBaseColorLevel(), 255);
  pen->Ignite(fl_di, At(0), 1.0f);
  StepFor(tmStart + timFromSeconds(0.25f), 0.25f);
  // A new modifier of white, then 4 darker per tick.
  EXPECT_EQ(fl_penTarget->GetBaseColorLevel(), 251);
  const CShaderModifierList *psml = fl_penTarget->ftt_pmr->GetModelInstance()->mi_psmlModifiers;
  ASSERT_EQ(psml->Count(), 1);
  const auto *psav = dynamic_cast<const CShaderArgValCOLOR *>(static_cast<CConstantShaderModifier *>((*psml)[0])->csm_psav);
  ASSERT_NE(psav, nullptr);
  // 251 is 0xFB, found in the three lower bytes; the top byte stays at 0xFF.
  EXPECT_EQ(psav->value, 0xFFFBFBFBUL);
  // At 4 levels a tick it takes 55 ticks from 251 down to 32, so 70 rounds leave room to show that
  // the level stops there. Igniting again in each round keeps the flame from running out after 7.5
  // s.
  for (INDEX i = 0; i < 70; i++) {
    StepTo(Now() + timFromSeconds(0.25f));
    pen->Ignite(fl_di, At(0), 1.0f);
    StepTo(Now() + timFromTicks(1, 60));
  }
  EXPECT_EQ(fl_penTarget->GetBaseColorLevel(), 32);
  // The modifier made at the first darkening is changed in place; the ticks do not stack further
  // ones.
  EXPECT_EQ(psml->Count(), 1);

  // A "base color" without a colour trips the code guard once and stays.
  static_cast<CConstantShaderModifier *>((*psml)[0])->csm_psav = nullptr;
  memDeleteTypedObject(const_cast<CShaderArgValCOLOR *>(psav), mdTypeOf<CShaderArgValCOLOR>());
  // A guard site reports once until it is rearmed. Rearming first makes the count independent of
  // earlier trips, so two calls add exactly one report.
  dbgRearmCodeGuardSites();
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  pen->DarkenModel(fl_penTarget, 1.0f);
  pen->DarkenModel(fl_penTarget, 1.0f);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);
  EXPECT_EQ(psml->Count(), 1);
}

TEST_F(VQ1FlameEntity, APuppetDarkensByItsMaximumHealthAndOtherTargetsByFour) {
  CPuppetEntity *penPuppet = memNewTypedObject<CPuppetEntity>(mdTypeOf<CPuppetEntity>());
  struct SCase {
    CEntity *c_pen;
    SLONG c_slMaxHealth;
    INDEX c_iLevel;
    FLOAT c_fAmount;
    INDEX c_iNew;
  };
  // A puppet loses 255 x amount / maximum health, so 10 of 100 takes 25.5 and 229.5 becomes 229.
  // Everything else loses 4, whatever the amount, and so does a null entity. The floor is 32 in
  // both cases: 35 - 4 = 31 comes out as 32.
  const SCase acCases[] = {
    {penPuppet, 100, 255, 10.0f, 229},  // 255 - 25.5
    {penPuppet, 100, 60, 50.0f, 32},
    {penPuppet, 200, 33, 0.0f, 33},
    // No health to lose: the others' rule.
    {penPuppet, 0, 100, 10.0f, 96},
    {penPuppet, -5, 35, 10.0f, 32},
    {fl_penTarget, 100, 100, 10.0f, 96},
    {fl_penTarget, 100, 36, 10.0f, 32},
    {fl_penTarget, 100, 35, 10.0f, 32},
    {nullptr, 100, 200, 10.0f, 196},
  };
  for (const SCase &c : acCases) {
    penPuppet->SetMaxHealth(c.c_slMaxHealth);
    EXPECT_EQ(fxFlameDarkenedLevel(c.c_pen, c.c_iLevel, c.c_fAmount), c.c_iNew)
      << c.c_slMaxHealth << " " << c.c_iLevel << " " << c.c_fAmount;
  }
  memDeleteTypedObject(penPuppet, mdTypeOf<CPuppetEntity>());
}

TEST_F(VQ1FlameEntity, BurnsReadBackWithValuesThatAreNotFiniteTakeTheDefaults) {
  CVQ1FlameEntity *pen = NewFlame();
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  pen->en_fDamageToApply = fNaN;
  pen->en_fDamageStep = std::numeric_limits<FLOAT>::infinity();
  pen->en_fFlamePropagationSpeed = fNaN;
  // Called by hand in place of a read, after the fields were spoilt.
  pen->mdPostRead();
  EXPECT_EQ(pen->en_fDamageToApply, 0.0f);
  EXPECT_EQ(pen->en_fDamageStep, 0.0f);
  EXPECT_EQ(pen->en_fFlamePropagationSpeed, 0.0f);
  // An ignition then burns as a first one.
  pen->Ignite(fl_di, At(0), std::numeric_limits<FLOAT>::infinity());
  EXPECT_FLOAT_EQ(pen->en_fDamageToApply, 30.0f);
  // An infinite spread is refused as well, so the repaired speed stays 0.
  EXPECT_EQ(pen->en_fFlamePropagationSpeed, 0.0f);
}
