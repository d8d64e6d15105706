// The puppet's parameter resource: its defaults, how a ".ep" file reads back
// (the material-effect stretch taken over from the body, bad values
// repaired) and the stretches a puppet takes of it.

#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/AI/Movers/MoveCharacter.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Log/Log.h"
#include "Console/ConsoleServices.h"
#include "Engine/Base/Memory/BlockCache.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/TypeCounters.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cmath>
#include <string>
#include <vector>

namespace {

// Checks the puppet parameter resource by building it, changing members, sending it through a
// binary metadata file in memory and comparing what comes back. RoundTrip does the writing and
// reading for the tests, and this listener gathers the warnings that repairs log meanwhile. Two
// tests also compare counts of live objects before and after, to show that curves and movers are
// neither leaked nor shared. They make one throwaway round trip first, because the first read in a
// process creates defaults that stay alive and would upset the count.
void ParamsHear(void *pvHeard, ULONG ulLevel, const char *pchLine, INDEX ctLength) {
  // The text is built from pointer and length, so the line need not end in a zero. Other log
  // levels are dropped and do not disturb the warning count.
  if (ulLevel == LL_WARNING) static_cast<std::vector<std::string> *>(pvHeard)->emplace_back(pchLine, (size_t)ctLength);
}

class PuppetParams : public GameTypesFixture {
protected:
  std::vector<std::string> pp_astrWarnings;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    // The death's vibration names a type of the input module.
    mdDeclareModuleBlocks("Input");
    // The log keeps this vector's address, so TearDown has to take the listener off, with the same
    // function and pointer, before the fixture is destroyed.
    conAddLogListener(ParamsHear, &pp_astrWarnings);
  }
  void TearDown(void) override { conRemoveLogListener(ParamsHear, &pp_astrWarnings); }

  // Live objects of the type, with this thread's pending charges folded in.
  static SLONG LiveObjects(CDataType *pdt) {
    // Threads gather their charges privately, so the shared count lags behind until they are
    // folded in. A thread without counters has nothing to fold.
    if (SThreadTypeCounters *pttc = bcGetThreadCounters()) tcoFoldAll(*pttc);
    return pdt->dt_mcMemory.mc_slLiveObjects;
  }

  // The smart pointer keeps the object alive for the caller. RoundTrip takes a plain pointer, so
  // the caller's pointer must outlast that call.
  static Ptr<CPuppetParams> NewParams(void) { return new (mdTypeOf<CPuppetParams>()) CPuppetParams; }

  // The parameters written as a binary metadata file and read back.
  static Ptr<CPuppetParams> RoundTrip(CPuppetParams *ppp) {
    CExceptionContext ec;
    CStream strm;
    strm.CreateMemoryStream();
    mdWriteMetaDataFile_t(ec, strm, ppp->mdGetDataType(), ppp);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    // Writing leaves the position at the end of the stream, and reading has to start from the
    // beginning.
    strm.SetPos_t(ec, 0);
    CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
    EXPECT_FALSE(ec.HasException());
    // Lets the caller's own assertion stop the test instead of dereferencing nothing here.
    if (mp.mp_pvObject == nullptr) return nullptr;
    // The reader returns an untyped pointer with its data type, and the cast below holds only if
    // that type is CPuppetParams or derives from it.
    EXPECT_TRUE(mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<CPuppetParams>()));
    return static_cast<CPuppetParams *>(mp.mp_pvObject);
  }
};

TEST_F(PuppetParams, NewParametersHoldTheirDefaults) {
  Ptr<CPuppetParams> ppp = NewParams();
  const CPuppetHealthParams &php = ppp->pp_phpHealth;
  const CPuppetBodyParams &pbp = ppp->pp_pbpBody;
  const CMovingAbilities &ma = ppp->pp_maMovingAbilities;
  const CPuppetDeathParams &pdp = ppp->pp_pdpDeath;
  // The normal and the strengthened set start with the same six values, so one loop can check
  // both.
  const CObjectManipulationParams *aomp[2] = {&ppp->pp_omObjectManipulation.om_ompNormal,
                                              &ppp->pp_omObjectManipulation.om_ompOnProteins};
  struct SCase { const char *strName; double fActual, fExpected; };
  // The falling damage is read at three speeds to pin down the curve: 0 at 20, 100 at 60 and,
  // halfway between them, 50 at 40.
  const SCase acase[] = {
    {"max health", (double)php.php_slMaxHealth, 100}, {"max armour", (double)php.php_slMaxArmor, 0},
    {"wound damage", (double)php.php_slWoundedDamage, -1}, {"bar size", php.php_fHealthBarSize, 2.0},
    {"bar culling", php.php_fHealthBarCullingDistance, 1000.0},
    {"falling at 20", php.php_ghFallingHitDamage.GetValueAt(20.0f), 0.0},
    {"falling at 40", php.php_ghFallingHitDamage.GetValueAt(40.0f), 50.0},
    {"falling at 60", php.php_ghFallingHitDamage.GetValueAt(60.0f), 100.0},
    {"body stretch", pbp.pbp_fStretch, 1.0}, {"abilities", (double)pbp.pbp_pbaAbilities, PBF_HASLUNGS},
    {"view y", pbp.pbp_vViewOrigin.y, 1.5}, {"view x", pbp.pbp_vViewOrigin.x, 0.0},
    {"sitting view y", pbp.pbp_vViewOriginSitting.y, 0.8}, {"shoot origin y", pbp.pbp_qvShootOrigin.v.y, 1.5},
    {"shoot origin w", pbp.pbp_qvShootOrigin.q.w, 1.0},
    {"animation lerp", pbp.pbp_fDefaultAnimationLerpTime, -1.0},
    {"ragdoll lerp", pbp.pbp_fRagdollTransitionAnimationLerpTime, 0.1}, {"auto aimable", (double)pbp.pbp_bAutoAimable, 1},
    {"moving", (double)ma.ma_maMovingAbilities, MA_WALK},
    {"thrust H", ma.ma_fAllowedHorAngleForMovingForward, 180}, {"thrust P", ma.ma_fAllowedVertAngleForMovingForward, 180},
    {"steering H", ma.ma_fHeadingAngleForMaxSteering, 45}, {"steering P", ma.ma_fPitchAngleForMaxSteering, 30},
    {"flocking radius", ma.ma_fFlockingRange, 2.0}, {"flocking time", ma.ma_fFlockingCacheTime, 3.0},
    {"steer radius", ma.ma_fInitialSteerRadius, 10.0},
    {"alive hot spot", ppp->pp_pfxEffectParams.pp_ffAliveSoundHotSpot, 5.0},
    {"alive fall-off", ppp->pp_pfxEffectParams.pp_ffAliveSoundFallOff, 15.0},
    {"material stretch", ppp->pp_pfxEffectParams.pfx_fMaterialEffectStretch, -1.0},
    {"throw pitch min", ppp->pp_pppProjectileParams.ppp_fMinThrowPitchDeg, 30},
    {"throw pitch max", ppp->pp_pppProjectileParams.ppp_fMaxThrowPitchDeg, 60},
    {"throw distance min", ppp->pp_pppProjectileParams.ppp_fMinThrowPitchDistance, 4},
    {"throw distance max", ppp->pp_pppProjectileParams.ppp_fMaxThrowPitchDistance, 20},
    {"kick damage min", (double)ppp->pp_kaKickingAbilities.ka_slMinKickDamage, 5},
    {"kick damage max", (double)ppp->pp_kaKickingAbilities.ka_slMaxKickDamage, 30},
    {"kick impulse", ppp->pp_kaKickingAbilities.ka_fKickImpulse, 1000},
    {"explosion damage", pdp.pdp_fExplosionDamage, 25}, {"explosion fall-off", pdp.pdp_fExplosionFallOff, 10},
    {"explosion hot spot", pdp.pdp_fExplosionHotSpot, 5}, {"explosion impulse", pdp.pdp_fExplosionForceImpulse, 2000},
    {"explosion up ratio", pdp.pdp_fExplosionForceImpulseUpRatio, 0.5},
    {"score", (double)ppp->pp_mppMiscPuppetParams.mpp_slScore, 100},
    {"counts as kill", (double)ppp->pp_mppMiscPuppetParams.mpp_bCountsAsKill, 1},
    {"min miss aim distance", ppp->pp_cCameras.pp_fMinMissAimDistance, -1.0},
  };
  // Values such as 0.8 and 0.1 are floats widened to double and miss the decimal by about 1e-8, so
  // the comparison needs a tolerance.
  for (const SCase &c : acase) EXPECT_NEAR(c.fActual, c.fExpected, 1e-6) << c.strName;
  for (const CObjectManipulationParams *pomp : aomp) {
    const FLOAT af[6] = {pomp->omp_fMaxCarryingMass, pomp->omp_fMinThrowVelocity, pomp->omp_fMaxThrowVelocity,
                         pomp->omp_fMaxThrowVelocityMass, pomp->omp_fMinGrabVelocity, pomp->omp_fMaxGrabVelocity};
    const FLOAT afExpected[6] = {100.0f, 5.0f, 20.0f, 10.0f, 1.0f, 30.0f};
    for (INDEX i = 0; i < 6; i++) EXPECT_EQ(af[i], afExpected[i]) << i;
  }
  EXPECT_EQ(ppp->pp_hcmGenericMounts, nullptr);
  EXPECT_EQ(ppp->pp_cCameras.pp_id3rdPersonRideCamera, IDENT("3rdPersonRideCamera"));
  EXPECT_EQ(ppp->pp_cCameras.pp_id3rdPersonCamera, IDENT("3rdPersonCamera"));
  EXPECT_EQ(ppp->pp_cCameras.pp_id3rdPersonDeathCamera, IDENT("3rdPersonDeathCamera"));
  const CPuppetAttack &pa = ppp->pp_paPuppetAttack;
  // Counts cannot be negative, so a sum of 0 proves that all four lists are empty.
  EXPECT_EQ(pa.pa_aspShoot.Count() + pa.pa_cmaMelee.Count() + pa.pa_claLeap.Count() + pa.pa_crofRunOverFoe.Count(), 0);
  for (INDEX iStep : {pa.pa_aspShoot.sa_ctAllocationStep, pa.pa_cmaMelee.sa_ctAllocationStep,
                      pa.pa_claLeap.sa_ctAllocationStep, pa.pa_crofRunOverFoe.sa_ctAllocationStep}) {
    EXPECT_EQ(iStep, 16);
  }
}

TEST_F(PuppetParams, ReflectionCreatesThemByNameAndKnowsTheFormerName) {
  CDataType *pdt = mdFindDataTypeByName("CPuppetParams");
  // Stops the test here, because the type is dereferenced below.
  ASSERT_NE(pdt, nullptr);
  EXPECT_EQ(pdt, mdTypeOf<CPuppetParams>());
  EXPECT_TRUE(mdIsDerivedFrom(pdt, mdFindDataTypeByName("CEntityParams")));
  EXPECT_EQ(static_cast<CDataType_Struct *>(pdt)->dtst_idFormerName, IDENT("SPuppetParams"));
  CMetaPointer mp;
  CExceptionContext ec;
  // Creation through the type alone must run the real constructor, which the default health of 100
  // confirms.
  mdCreateObject_t(mp, ec, pdt);
  ASSERT_FALSE(ec.HasException());
  ASSERT_NE(mp.mp_pvObject, nullptr);
  EXPECT_EQ(static_cast<CPuppetParams *>(mp.mp_pvObject)->pp_phpHealth.php_slMaxHealth, 100);
  // The object is held by a plain meta pointer and no smart pointer took it over, so it is deleted
  // by hand, by its type.
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
}

TEST_F(PuppetParams, AFileTakesTheBodyStretchForANegativeMaterialEffectStretch) {
  struct SCase { FLOAT fMaterial, fBody, fExpected; };
  // The curve the constructor gives is replaced by the file's, not lost.
  // (The first read in the process keeps the defaults it repairs from.)
  RoundTrip(NewParams().Get());
  // Counted after the first read, so the curve inside the kept defaults is already part of the
  // baseline.
  const SLONG slGraphs = LiveObjects(mdTypeOf<CLinearGraph>());
  // A negative material stretch takes the body's value: -1 with body 1.5 gives 1.5, while 0.7
  // stays 0.7. The body's value is copied even when it is negative itself, so -1 with body -2
  // gives -2.
  for (const SCase &c : {SCase{-1.0f, 1.5f, 1.5f}, SCase{0.7f, 1.5f, 0.7f}, SCase{-1.0f, -2.0f, -2.0f}}) {
    Ptr<CPuppetParams> ppp = NewParams();
    ppp->pp_pfxEffectParams.pfx_fMaterialEffectStretch = c.fMaterial;
    ppp->pp_pbpBody.pbp_fStretch = c.fBody;
    // A process with a blast inside checks that a list nested in a list element survives the file.
    // The reference stays valid because nothing more is pushed to the outer list.
    CShootingProcess &sp = ppp->pp_paPuppetAttack.pa_aspShoot.Push();
    sp.sp_idName = IDENT("Volley");
    sp.sp_csbBlasts.Push().sb_idBlast = IDENT("Burst");
    Ptr<CPuppetParams> pppRead = RoundTrip(ppp.Get());
    ASSERT_NE(pppRead.Get(), nullptr);
    EXPECT_EQ(pppRead->pp_pfxEffectParams.pfx_fMaterialEffectStretch, c.fExpected) << c.fMaterial << " " << c.fBody;
    // A stretch of 0 or below keeps its value.
    EXPECT_EQ(pppRead->pp_pbpBody.pbp_fStretch, c.fBody);
    ASSERT_EQ(pppRead->pp_paPuppetAttack.pa_aspShoot.Count(), 1);
    EXPECT_EQ(pppRead->pp_paPuppetAttack.pa_aspShoot[0].sp_csbBlasts[0].sb_idBlast, IDENT("Burst"));
    EXPECT_NEAR(pppRead->pp_phpHealth.php_ghFallingHitDamage.GetValueAt(40.0f), 50.0f, 1e-4f);
  }
  // The smart pointers of each round are gone by now. A constructor's curve that was overwritten
  // without being freed would leave the count higher, by one for each object read.
  EXPECT_EQ(LiveObjects(mdTypeOf<CLinearGraph>()), slGraphs);
  // A body stretch of -2 is a finite number and draws no warning, unlike the NaN and infinite
  // values of the next test.
  EXPECT_TRUE(pp_astrWarnings.empty());
}

TEST_F(PuppetParams, ValuesOutsideTheirTypesTakeTheirDefaultsWithOneWarningEach) {
  Ptr<CPuppetParams> ppp = NewParams();
  // No enumerator has this value. It is written out as it is, and the repair takes place on
  // reading, which falls back to FTI_EXCLUDE.
  ppp->pp_faaFoeAssigning.fa_ftiFoeTableInterpreter = (FoeTableInterpreter)42;
  ppp->pp_pdpDeath.pdp_fExplosionDamage = NAN;
  ppp->pp_maMovingAbilities.ma_fFlockingRange = INFINITY;
  ppp->pp_pbpBody.pbp_vViewOrigin.y = -INFINITY;
  ppp->pp_omObjectManipulation.om_ompOnProteins.omp_fMaxGrabVelocity = NAN;
  ppp->pp_kaKickingAbilities.ka_fKickImpulse = 7.0f;  // good values stay
  // A bad value inside an array element must be found too, and its warning has to name the element
  // by index.
  CMaterialEffectStretch &mes = ppp->pp_pfxEffectParams.pfx_amesCustomMaterialStretches.Push();
  mes.mes_idMaterialEffectType = IDENT("Blood");
  mes.mes_fStretch = NAN;
  Ptr<CPuppetParams> pppRead = RoundTrip(ppp.Get());
  ASSERT_NE(pppRead.Get(), nullptr);
  EXPECT_EQ(pppRead->pp_faaFoeAssigning.fa_ftiFoeTableInterpreter, FTI_EXCLUDE);
  EXPECT_EQ(pppRead->pp_pdpDeath.pdp_fExplosionDamage, 25.0f);
  EXPECT_EQ(pppRead->pp_maMovingAbilities.ma_fFlockingRange, 2.0f);
  EXPECT_EQ(pppRead->pp_pbpBody.pbp_vViewOrigin.y, 1.5f);
  EXPECT_EQ(pppRead->pp_omObjectManipulation.om_ompOnProteins.omp_fMaxGrabVelocity, 30.0f);
  EXPECT_EQ(pppRead->pp_kaKickingAbilities.ka_fKickImpulse, 7.0f);
  EXPECT_EQ(pppRead->GetMaterialEffectStretch(IDENT("Blood")), 1.0f);
  // Six members were spoiled, so six warnings are due. The good impulse of 7 must add none,
  // although it differs from its default of 1000.
  ASSERT_EQ(pp_astrWarnings.size(), 6u);
  const char *astrMembers[6] = {"pfx_amesCustomMaterialStretches[0].mes_fStretch", "pp_pbpBody.pbp_vViewOrigin.y", "pp_maMovingAbilities.ma_fFlockingRange",
                                "pp_omObjectManipulation.om_ompOnProteins.omp_fMaxGrabVelocity",
                                "pp_pdpDeath.pdp_fExplosionDamage", "pp_faaFoeAssigning.fa_ftiFoeTableInterpreter"};
  for (const char *strMember : astrMembers) {
    INDEX ctNaming = 0;
    // A match adds 1, so the sum is the number of warnings naming this member. Searching by name
    // leaves the order of the warnings open.
    for (const std::string &str : pp_astrWarnings) ctNaming += str.find(strMember) != std::string::npos;
    // With six warnings in total and one for each of the six names, no member is reported twice
    // and none is missed.
    EXPECT_EQ(ctNaming, 1) << strMember;
  }
}

TEST_F(PuppetParams, APuppetStretchesItsEffectsByItsParameters) {
  CPuppetEntity *pen = memNewTypedObject<CPuppetEntity>(mdTypeOf<CPuppetEntity>());
  pen->en_fStretch = 1.5f;
  // Without parameters the puppet's own stretch of 1.5 is not used either, and both functions
  // answer 1.
  EXPECT_EQ(pen->GetEffectStretch(), 1.0f);
  EXPECT_EQ(pen->GetMaterialEffectStretch(IDENT("Blood")), 1.0f);
  Ptr<CPuppetParams> ppp = NewParams();
  ppp->pp_pbpBody.pbp_fStretch = 2.0f;
  ppp->pp_pfxEffectParams.pfx_fMaterialEffectStretch = 0.5f;
  CMaterialEffectStretch &mes = ppp->pp_pfxEffectParams.pfx_amesCustomMaterialStretches.Push();
  mes.mes_idMaterialEffectType = IDENT("Blood");
  mes.mes_fStretch = 4.0f;
  pen->en_pppPuppetParams = ppp;
  // The puppet's stretch times the body's: 1.5 * 2 = 3.
  EXPECT_EQ(pen->GetEffectStretch(), 3.0f);
  // A custom entry replaces the general material stretch instead of multiplying it: 1.5 * 4 = 6,
  // not 1.5 * 0.5 * 4 = 3. The body's 2 plays no part.
  EXPECT_EQ(pen->GetMaterialEffectStretch(IDENT("Blood")), 6.0f);
  // No entry is named Dust, so the general value applies: 1.5 * 0.5 = 0.75.
  EXPECT_EQ(pen->GetMaterialEffectStretch(IDENT("Dust")), 0.75f);
  pen->en_pppPuppetParams = nullptr;
  obDeleteObject(pen);
}

}  // namespace

// Fills a shooting process with objects held by pointer, a mover and a curve, and follows them
// through a file, a copy and their destruction. The inner block ends before the final counts, so
// all owners are gone by then.
TEST_F(PuppetParams, AShootingProcessKeepsItsOwnRecordsThroughAFile) {
  RoundTrip(NewParams().Get());
  const SLONG slMovers = LiveObjects(mdTypeOf<SMoveCharacter>());
  const SLONG slGraphs = LiveObjects(mdTypeOf<CLinearGraph>());
  {
    Ptr<CPuppetParams> ppp = NewParams();
    CShootingProcess &sp = ppp->pp_paPuppetAttack.pa_aspShoot.Push();
    sp.sp_idName = IDENT("Volley");
    sp.sp_pfPlayerFire = PF_FIRE02;
    // The process takes over this mover and nothing here deletes it. The count after the block
    // shows that it went with its owner.
    sp.sp_pmcCharacterMover = memNewTypedObject<SMoveCharacter>(mdTypeOf<SMoveCharacter>());
    sp.sp_pmcCharacterMover->mc_fSpeedMultiplier = 0.25f;
    CShootAnimation &sa = sp.sp_asaShootAnimations.Push();
    sa.sa_idShootAnimation = IDENT("Fire");
    sa.sa_fShootPeriod = 0.3f;
    CShootBlast &sb = sp.sp_csbBlasts.Push();
    sb.sb_idBlast = IDENT("Burst");
    sb.sb_bfBulletFiring.bf_btBulletType = BT_RAY_MOVING_TRAIL;
    sb.sb_bfBulletFiring.bf_slBulletDamage = 12;
    static const Vector2f _av[2] = {Vector2f(0, 1), Vector2f(1, 2)};
    // The line runs from (0, 1) to (1, 2), so its value at 0.5 is 1.5. Checking between the two
    // points shows that both came through the file.
    sb.sb_pgrScateringOverConsecutiveShoots = grNewGraph<CLinearGraph>(_av, (INDEX)2);
    Ptr<CPuppetParams> pppRead = RoundTrip(ppp.Get());
    ASSERT_NE(pppRead.Get(), nullptr);
    // Looked up by name rather than index, so the identifier has to survive the file as well.
    const CShootingProcess *psp = pppRead->pp_paPuppetAttack.FindShootingProcess(IDENT("Volley"));
    ASSERT_NE(psp, nullptr);
    EXPECT_EQ(psp->sp_pfPlayerFire, PF_FIRE02);
    ASSERT_NE(psp->sp_pmcCharacterMover, nullptr);
    EXPECT_EQ(psp->sp_pmcCharacterMover->mc_fSpeedMultiplier, 0.25f);
    ASSERT_EQ(psp->sp_asaShootAnimations.Count(), 1);
    EXPECT_EQ(psp->sp_asaShootAnimations[0].sa_fShootPeriod, 0.3f);
    const CShootBlast *psb = psp->FindBlast(IDENT("Burst"));
    ASSERT_NE(psb, nullptr);
    // The trail type must still count as a ray after reading, which depends on the enum value
    // coming back unchanged.
    EXPECT_TRUE(psb->sb_bfBulletFiring.IsRay());
    EXPECT_EQ(psb->sb_bfBulletFiring.bf_slBulletDamage, 12);
    ASSERT_NE(psb->sb_pgrScateringOverConsecutiveShoots, nullptr);
    EXPECT_NEAR(psb->sb_pgrScateringOverConsecutiveShoots->Evaluate(0.5f), 1.5f, 1e-5f);
    // Copies own their curves and movers too.
    CShootingProcess spCopy = *psp;
    // The copy and its source are both destroyed at the end of the block, so a curve shared by the
    // two would be freed twice.
    EXPECT_NE(spCopy.sp_csbBlasts[0].sb_pgrScateringOverConsecutiveShoots, psb->sb_pgrScateringOverConsecutiveShoots);
  }
  // Back at the baseline, the movers and curves of the written object, the one read back and the
  // copy have all been freed.
  EXPECT_EQ(LiveObjects(mdTypeOf<SMoveCharacter>()), slMovers);
  EXPECT_EQ(LiveObjects(mdTypeOf<CLinearGraph>()), slGraphs);
}
