// Hit effects of surface materials: the decal placed from the decal
// scheme, the simple effect entity made with the particle effect and the
// sound the schemes give for the (skinned) event, the sound ranges per
// event, and nothing at all for materials that are not the game's.

#include "Game/Materials/MaterialHitEffects.h"
#include "Game/Environment/Effects/SimpleEffectEntity.h"
#include "Game/Materials/JorrMaterial.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugObjects.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Rendering/Decals/DecalSchemes.h"
#include "Engine/Rendering/Decals/DynamicDecalSpawn.h"
#include "Engine/Rendering/Domains/DecalDomain.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The placements of the decals the fake collector was asked to project.
std::vector<Matrix34f> _amDecals;
// Records just the placement and leaves the target array as it came, so no geometry is projected.
// The size of _amDecals is thereby the number of projections asked for since it was last cleared.
void MheCollector(INDEX, CDecalConfig *, const Matrix34f &mPlacement, const Box2f &, FLOAT, FLOAT, const Vector2f &,
                  CStaticStackArray<SDecalTarget> &) {
  _amDecals.push_back(mPlacement);
}

CScriptInterface *MheCreateInterface(void) { return scrCreateInterface(); }

// The hit code works through globals: current world, decal groups, collector, options, clock and
// random state. The fixture swaps in its own and puts the former ones back. A new global touched
// here needs both a saved member and a line in TearDown, or it leaks into later tests.
class MaterialHitEffects : public testing::Test {
protected:
  CResourceFile *mhe_prfModule = nullptr;
  CWorld *mhe_pwo = nullptr;
  std::unique_ptr<CRecordingSoundSystem> mhe_prss;
  Ptr<CDecalGroupHolder> mhe_pdgh;
  Ptr<CJorrMaterial> mhe_pjm;
  Ptr<CEffect> mhe_pefPlain, mhe_pefSkinned;
  Ptr<CBaseSound> mhe_pbsPlain;
  Ptr<CDecalSpawnConfig> mhe_pdsc;
  // This and the initialisers below run when the fixture is constructed, before SetUp, so they
  // hold the state from before the test. Saved any later, the collector would be the fake one and
  // TearDown would restore that.
  FDecalCollector *mhe_pfnCollector = renGetDecalCollector();
  CDecalGroupHolder *mhe_pdghSaved = renGetCurrentDecalGroups();
  BOOL mhe_bDecals = prj_bEnableDynamicDecals;
  INDEX mhe_iSkin = prj_iBloodAndGoreSkin;
  SRandomState mhe_rs = mth_rsRandom;
  Time mhe_tm = tim_tmCurrentTime;
  // TRUE only when SetUp had to start the debug configuration itself. TearDown stops it only then,
  // so one that was already running survives the test.
  BOOL mhe_bStartedDebugConfig = FALSE;
  // Index 0 is the material effects category, index 1 the material decals. SetUp and TearDown have
  // to agree on this order.
  BOOL mhe_abCategories[2] = {FALSE, FALSE};

  // The order matters: the world is made current and the decal groups are installed before the
  // decals of the current world are set up.
  void SetUp() override {
    sltDeclareScriptLua("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    scrSetInterfaceFactory(&MheCreateInterface);
    mhe_prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
    CEntityClass::RegisterInModule(
      new (mdTypeOf<CEntityClass>()) CEntityClass("CSimpleEffectEntity", "CSimpleEffectProperties"), mhe_prfModule, 1);
    // The game clock and the sound system below start at the same ten seconds, so their times
    // agree from the beginning.
    timSetCurrentTime(Time{10 * TIM_ONESECOND});
    mhe_prss = std::make_unique<CRecordingSoundSystem>(Time{10 * TIM_ONESECOND});
    mhe_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(mhe_pwo, FALSE);
    // Decals of every event the tests use go to lists of their names.
    mhe_pdgh = new (mdTypeOf<CDecalGroupHolder>()) CDecalGroupHolder;
    // The array, the New(2) and the loop bound have to change together.
    const char *astrGroups[] = {"BulletHit", "StepRight"};
    mhe_pdgh->dgh_adgcGroups.New(2);
    for (INDEX i = 0; i < 2; i++) {
      mhe_pdgh->dgh_adgcGroups[i].dgc_idGroupID = IDENT(astrGroups[i]);
      // Ten is above what a test here places; the largest count is four, one for each case of
      // WhatTheSchemesGiveDecidesTheEntity.
      mhe_pdgh->dgh_adgcGroups[i].dgc_ctMaxDecals = 10;
    }
    decSetGlobalDecalGroups(mhe_pdgh.Get());
    renSetUpCurrentWorldDecals();
    renSetDecalCollector(MheCollector);
    prj_bEnableDynamicDecals = TRUE;
    prj_iBloodAndGoreSkin = 0;
    _amDecals.clear();
    if (dbgGetDebugConfig() == nullptr) {
      svcStartDebugConfig();
      mhe_bStartedDebugConfig = TRUE;
    }
    dbgRegisterDebugCategory(dbg_idMaterialEffects);
    dbgRegisterDebugCategory(dbg_idMaterialDecals);
    // Read before a test switches the categories on, so that TearDown can return each to its
    // former state.
    mhe_abCategories[0] = dbgIsCategoryActive(dbg_idMaterialEffects);
    mhe_abCategories[1] = dbgIsCategoryActive(dbg_idMaterialDecals);
    // Objects left from earlier would spoil the exact counts and the exact list the first test
    // compares.
    dbgRemoveAllDebugObjects();

    // Two separate effects, so that comparing pointers tells whether the plain or the skinned term
    // was found.
    mhe_pefPlain = new (mdTypeOf<CEffect>()) CEffect;
    mhe_pefSkinned = new (mdTypeOf<CEffect>()) CEffect;
    mhe_pbsPlain = sndtestStaticSound(0.5f).Get();
    mhe_pdsc = new (mdTypeOf<CDecalSpawnConfig>()) CDecalSpawnConfig;
    // A spawner needs this configuration to place anything; one test clears it to show that.
    mhe_pdsc->dsc_pdcDecal = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
    mhe_pjm = new (mdTypeOf<CJorrMaterial>()) CJorrMaterial;
  }
  // The entities go first, while the world is still current and the sound system their sources
  // play on still exists. The material and the sound are released before the sound system too,
  // since the material's scheme holds the sound.
  void TearDown() override {
    for (CSimpleEffectEntity *pen : Spawned()) pen->Delete();
    dbgRemoveAllDebugObjects();
    dbgSetCategoryActive(dbg_idMaterialEffects, mhe_abCategories[0]);
    dbgSetCategoryActive(dbg_idMaterialDecals, mhe_abCategories[1]);
    if (mhe_bStartedDebugConfig) svcStopDebugConfig();
    wldSetCurrentWorld(nullptr, FALSE);
    mhe_pjm = nullptr;
    mhe_pbsPlain = nullptr;
    mhe_prss.reset();
    renSetDecalCollector(mhe_pfnCollector);
    decSetGlobalDecalGroups(mhe_pdghSaved);
    prj_bEnableDynamicDecals = mhe_bDecals;
    prj_iBloodAndGoreSkin = mhe_iSkin;
    mth_rsRandom = mhe_rs;
    timSetCurrentTime(mhe_tm);
    obDeleteObject(mhe_prfModule);
    scrSetInterfaceFactory(nullptr);
    _amDecals.clear();
  }
  // Collects the effect entities in the order of the world's container; other entities and null
  // entries fail the cast and are skipped. The result is a separate vector, so callers can delete
  // entities while walking it.
  std::vector<CSimpleEffectEntity *> Spawned(void) {
    std::vector<CSimpleEffectEntity *> apen;
    for (INDEX i = 0; i < mhe_pwo->wo_cenEntities.Count(); i++) {
      if (auto *pen = dynamic_cast<CSimpleEffectEntity *>(mhe_pwo->wo_cenEntities[i])) apen.push_back(pen);
    }
    return apen;
  }
  // The material's three schemes, each with one term of one variation.
  void Schemes(const char *strEffectTerm, const char *strSoundTerm, const char *strDecalTerm) {
    // A null term leaves that scheme of the material untouched instead of clearing it. Tests that
    // need a scheme to be absent therefore start from a new material.
    if (strEffectTerm != nullptr) {
      mhe_pjm->sm_ppsParticleScheme = new (mdTypeOf<CParticleScheme>()) CParticleScheme;
      CPFXInScheme &pfxis = mhe_pjm->sm_ppsParticleScheme->ps_apfxisPFX.Push();
      pfxis.pfxis_idName = IDENT(strEffectTerm);
      // The term picks the effect: "BulletHit_Skin_2" gets the skinned one, "BulletHit" the plain
      // one.
      pfxis.pfxis_awpfxisWeightedPFX.Push().wpfxis_pefEffect =
        std::string(strEffectTerm).find("_Skin_") != std::string::npos ? mhe_pefSkinned : mhe_pefPlain;
    }
    if (strSoundTerm != nullptr) {
      mhe_pjm->sm_pssSoundScheme = sndNewSoundScheme();
      CSoundInScheme &sis = mhe_pjm->sm_pssSoundScheme->ss_apsisSounds.Push();
      sis.sis_idName = IDENT(strSoundTerm);
      CWeightedSound &ws = sis.sis_awsWeightedSounds.Push();
      ws.ws_pbsSound = mhe_pbsPlain;
      ws.ws_fVolume = 0.5f;
      ws.ws_fPitch = 1.25f;
      ws.ws_fPitchRandom = 0.125f;
      // A flag the entity must not take over; the ray hit test checks that only SCF_3D is there.
      ws.ws_ulSoundFlags = SCF_LOOPING;
    }
    if (strDecalTerm != nullptr) {
      mhe_pjm->sm_pssDecalScheme = new (mdTypeOf<CDecalScheme>()) CDecalScheme;
      CDecalInScheme &dis = mhe_pjm->sm_pssDecalScheme->ds_asdDecals.Push();
      dis.dis_idTerm = IDENT(strDecalTerm);
      // The spawner is shared, not copied: changing mhe_pdsc later also changes schemes already
      // built.
      dis.dis_awdisWeightedDecals.Push().wdis_pdscDecalSpawner = mhe_pdsc;
    }
  }
  // Mind the order at the end: the fall-off comes before the hot spot. The defaults 12 and 3 are
  // the range the step events are expected to keep.
  void Hit(const char *strEvent, CMaterialAttributes *pma, INDEX iWithSound = 1, CEntity *penHitter = nullptr,
           const Vector3f &vNormal = Vector3f(0, 1, 0), FLOAT fFallOff = 12.0f, FLOAT fHotSpot = 3.0f) {
    // The position, the downward direction, the stretch 2 and the power 0.5 are fixed here, and
    // the tests below compare against these numbers.
    matSpawnHitEffect(IDENT(strEvent), penHitter, pma, Vector3f(1, 2, 3), Quaternion::Identity(), Vector3f(0, -1, 0),
                      vNormal, 2.0f, 0.5f, iWithSound, fFallOff, fHotSpot);
  }
};

}  // namespace

// Both debug categories are on, so arrows would show up if the hit got that far. A null material
// and one of the base class are tried.
TEST_F(MaterialHitEffects, AMaterialThatIsNotTheGamesGivesNothingEvenWhileDebugging) {
  dbgSetCategoryActive(dbg_idMaterialEffects, TRUE);
  dbgSetCategoryActive(dbg_idMaterialDecals, TRUE);
  Ptr<CMaterialAttributes> pma = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
  Hit("BulletHit", nullptr);
  Hit("BulletHit", pma);
  EXPECT_TRUE(_amDecals.empty());
  EXPECT_TRUE(Spawned().empty());
  EXPECT_EQ(dbgGetDebugObjectCount(), 0);
  // The game's material shows its arrows in the same state.
  Schemes("BulletHit", "BulletHit", "BulletHit");
  // The counterpart: with the same categories active a game material yields three objects, so the
  // zero above is due to the material and not to debugging being off.
  Hit("BulletHit", mhe_pjm);
  std::vector<std::string> astrShown;
  for (INDEX i = 0; i < dbgGetDebugObjectCount(); i++) {
    const CDebugObject *pdo = dbgGetDebugObject(i);
    astrShown.push_back(std::string(pdo->do_idCategory.GetName()) + ": " + pdo->do_strName.ConstData());
  }
  EXPECT_EQ(astrShown, (std::vector<std::string>{"Material effects: Collision normal",
                                                 "Material effects: Penetration direction",
                                                 "Material decals: Material decals"}));
}

// The effect and the decal exist only under the skinned term and the sound only under the plain
// one. With skin 2 the event "BulletHit" must therefore be looked up as "BulletHit_Skin_2" for the
// first two and still find the sound by its plain name.
TEST_F(MaterialHitEffects, ARayHitPlacesTheDecalAndMakesOneEntityWithTheSkinnedEffectAndThePlainSound) {
  prj_iBloodAndGoreSkin = 2;
  Schemes("BulletHit_Skin_2", "BulletHit", "BulletHit_Skin_2");
  Hit("BulletHit", mhe_pjm);
  // The decal of the skinned term, in the list named after the plain event.
  ASSERT_EQ(_amDecals.size(), 1u);
  const CDynamicDecalList *pddlBullet = nullptr;
  for (INDEX i = 0; i < mhe_pwo->wo_pddDecals->dd_ddhDecalHolder.ddh_addlLists.Count(); i++) {
    const CDynamicDecalList &ddl = mhe_pwo->wo_pddDecals->dd_ddhDecalHolder.ddh_addlLists[i];
    if (ddl.ddl_ddgGroup.dgc_idGroupID == IDENT("BulletHit")) pddlBullet = &ddl;
  }
  ASSERT_NE(pddlBullet, nullptr);
  std::vector<CSimpleEffectEntity *> apen = Spawned();
  ASSERT_EQ(apen.size(), 1u);
  const CSimpleEffectEntity &en = *apen[0];
  EXPECT_EQ(en.en_pfxEffect.Get(), mhe_pefSkinned.Get());
  EXPECT_EQ(en.en_pbsSound.Get(), mhe_pbsPlain.Get());
  EXPECT_EQ(en.en_fEffectStretch, 2.0f);
  EXPECT_EQ(en.en_fEffectPower, 0.5f);
  EXPECT_EQ(en.en_fVolume, 0.5f);
  EXPECT_EQ(en.en_fPitch, 1.25f);
  EXPECT_EQ(en.en_fPitchRnd, 0.125f);
  // The variation's flags are not copied: the properties' own stay.
  EXPECT_EQ(en.en_ulSoundFlags, (ULONG)SCF_3D);
  EXPECT_EQ(en.en_qvInitialPlacement.v, Vector3f(1, 2, 3));
  // The entity plays both where it is.
  ASSERT_NE(en.en_pre, nullptr);
  // Both pointers are asserted because the lines below dereference them.
  ASSERT_NE(en.en_hss.Get(), nullptr);
  EXPECT_TRUE(en.en_hss.Get()->ss_pscChannel->IsPlaying());
  EXPECT_EQ(en.en_hss.Get()->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  EXPECT_EQ(en.en_pre->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  // Hit passes (0, -1, 0) as the direction and (0, 1, 0) as the normal, yet both vectors of the
  // effect are expected to point down.
  EXPECT_EQ(en.en_pre->er_ei.ei_vCollisionNormal, Vector3f(0, -1, 0));
  EXPECT_EQ(en.en_pre->er_ei.ei_vCollisionPenetration, Vector3f(0, -1, 0));
  // It goes once its half-second sound has played.
  EXPECT_GE(en.en_fLifeTime, 0.5f);
  // The upper bound keeps the entity from lingering; the lower one keeps it from cutting off the
  // sound.
  EXPECT_LE(en.en_fLifeTime, 1.0f);
}

TEST_F(MaterialHitEffects, WithoutSkinsNoSkinnedTermIsAskedFor) {
  // The only effect sits under "BulletHit_Skin_0", so it would turn up if skin 0 were treated as a
  // real skin. The plain sound makes sure there is an entity to inspect.
  Schemes("BulletHit_Skin_0", "BulletHit", nullptr);
  for (INDEX iSkin : {0, -1}) {
    prj_iBloodAndGoreSkin = iSkin;
    Hit("BulletHit", mhe_pjm);
  }
  // Only the plain sound was found: no effect in either entity.
  std::vector<CSimpleEffectEntity *> apen = Spawned();
  ASSERT_EQ(apen.size(), 2u);
  for (CSimpleEffectEntity *pen : apen) EXPECT_EQ(pen->en_pfxEffect.Get(), nullptr);
}

TEST_F(MaterialHitEffects, WhatTheSchemesGiveDecidesTheEntity) {
  struct SCase {
    const char *strCase;
    const char *strEffect, *strSound;
    INDEX iWithSound;
    BOOL bEntity, bEffect, bSound;
  } acase[] = {
    {"a sound but no effect", nullptr, "BulletHit", 1, TRUE, FALSE, TRUE},
    {"an effect without sound asked for", "BulletHit", "BulletHit", 0, TRUE, TRUE, FALSE},
    {"neither", nullptr, nullptr, 1, FALSE, FALSE, FALSE},
    {"the sound alone, not asked for", nullptr, "BulletHit", 0, FALSE, FALSE, FALSE},
  };
  for (const SCase &c : acase) {
    // A fresh material for each case, because Schemes skips null terms and would leave the
    // previous case's schemes in place.
    mhe_pjm = new (mdTypeOf<CJorrMaterial>()) CJorrMaterial;
    Schemes(c.strEffect, c.strSound, "BulletHit");
    // The placements pile up over the cases, so each one checks the growth and not the total.
    const size_t ctDecals = _amDecals.size();
    Hit("BulletHit", mhe_pjm, c.iWithSound);
    // The decal is placed whatever else happens.
    EXPECT_EQ(_amDecals.size(), ctDecals + 1) << c.strCase;
    std::vector<CSimpleEffectEntity *> apen = Spawned();
    ASSERT_EQ(apen.size(), c.bEntity ? 1u : 0u) << c.strCase;
    if (c.bEntity) {
      EXPECT_EQ(apen[0]->en_pfxEffect.Get() != nullptr, (bool)c.bEffect) << c.strCase;
      EXPECT_EQ(apen[0]->en_pbsSound.Get() != nullptr, (bool)c.bSound) << c.strCase;
      // Removed at once, so that the next case counts only its own entity.
      apen[0]->Delete();
    }
  }
  // A spawner without a decal configuration places nothing.
  mhe_pdsc->dsc_pdcDecal = nullptr;
  const size_t ctDecals = _amDecals.size();
  Hit("BulletHit", mhe_pjm);
  EXPECT_EQ(_amDecals.size(), ctDecals);
}

// Straight up and straight down leave the heading open; zero is expected for both, with a pitch of
// plus or minus a quarter turn. For (0, 0, 1) the heading is atan2(0, -1), half a turn, which
// swings the forward direction from -Z to +Z.
TEST_F(MaterialHitEffects, TheDecalFacesAlongTheNormal) {
  struct SCase {
    Vector3f vNormal;
    FLOAT fHeading, fPitch;
  } acase[] = {
    {Vector3f(0, 1, 0), 0.0f, 1.5707964f},
    {Vector3f(0, -1, 0), 0.0f, -1.5707964f},
    {Vector3f(0, 0, 1), std::atan2(0.0f, -1.0f), 0.0f},
  };
  for (const auto &c : acase) {
    const Matrix34f m = matHitDecalPlacement(Vector3f(1, 2, 3), c.vNormal);
    // Forward is the negated third column, as an unturned placement looks along -Z.
    const Vector3f vForward(-m.m02, -m.m12, -m.m22);
    EXPECT_NEAR(vForward.x, c.vNormal.x, 1e-5f);
    EXPECT_NEAR(vForward.y, c.vNormal.y, 1e-5f);
    EXPECT_NEAR(vForward.z, c.vNormal.z, 1e-5f);
    // Comparing the whole matrix also pins the roll to zero and the position to the hit point,
    // which the forward vector alone would not show.
    const Matrix34f mExpected(mthQuaternionToMatrix(mthAnglesToQuaternion(Vector3f(c.fHeading, c.fPitch, 0))),
                              Vector3f(1, 2, 3));
    const FLOAT afGot[] = {m.m00, m.m01, m.m02, m.m03, m.m10, m.m11, m.m12, m.m13, m.m20, m.m21, m.m22, m.m23};
    const FLOAT afWant[] = {mExpected.m00, mExpected.m01, mExpected.m02, mExpected.m03,
                            mExpected.m10, mExpected.m11, mExpected.m12, mExpected.m13,
                            mExpected.m20, mExpected.m21, mExpected.m22, mExpected.m23};
    for (INDEX i = 0; i < 12; i++) EXPECT_NEAR(afGot[i], afWant[i], 1e-6f) << i;
  }
}

// The eight parameters are all different, so a swapped field or event shows up as a wrong number.
// "ChainsawHit", for example, must give the saw's 7 and 8. The step rows equal the range Hit
// passes, while the "KnifeHit" pair 5 and 20 is set in neither place.
TEST_F(MaterialHitEffects, TheSoundRangeFollowsTheEvent) {
  CGlobalGameJorrParams *pggpSaved = prjGetGlobalGameJorrParams();
  CGlobalGameJorrParams *pggp = new (mdTypeOf<CGlobalGameJorrParams>()) CGlobalGameJorrParams;
  CMaterialSoundRanges &msr = pggp->gpp_msr;
  msr.msr_fBulletHotSpot = 1;
  msr.msr_fBulletFallOff = 2;
  msr.msr_fDustHotSpot = 3;
  msr.msr_fDustFallOff = 4;
  msr.msr_fThrustHotSpot = 5;
  msr.msr_fThrustFallOff = 6;
  msr.msr_fSawHotSpot = 7;
  msr.msr_fSawFallOff = 8;
  prjSetGlobalGameJorrParams(pggp);
  struct SCase {
    const char *strEvent;
    FLOAT fHotSpot, fFallOff;
  } acase[] = {
    {"BulletHit", 1, 2}, {"Dust", 3, 4}, {"Thrust", 5, 6}, {"ChainsawHit", 7, 8},
    {"Step", 3, 12}, {"StepLeft", 3, 12}, {"StepRight", 3, 12}, {"KnifeHit", 5, 20},
  };
  for (const SCase &c : acase) {
    mhe_pjm = new (mdTypeOf<CJorrMaterial>()) CJorrMaterial;
    Schemes(nullptr, c.strEvent, nullptr);
    Hit(c.strEvent, mhe_pjm);
    std::vector<CSimpleEffectEntity *> apen = Spawned();
    ASSERT_EQ(apen.size(), 1u) << c.strEvent;
    EXPECT_EQ(apen[0]->en_fHotSpot, c.fHotSpot) << c.strEvent;
    EXPECT_EQ(apen[0]->en_fFallOff, c.fFallOff) << c.strEvent;
    apen[0]->Delete();
  }
  // The former parameters go back before the test's own are deleted, so the global does not point
  // at a deleted object.
  prjSetGlobalGameJorrParams(pggpSaved);
  obDeleteObject(pggp);
}

// The first hit keeps Hit's stretch of 2. In the second, the custom 1.5 for "BulletHit" replaces
// the general 3 and is multiplied by the puppet's own stretch 2 and Hit's 2, giving 6. Multiplying
// by the general 3 as well would give 18.
TEST_F(MaterialHitEffects, APuppetScalesTheStretchByItsParameters) {
  Schemes("BulletHit", nullptr, nullptr);
  CPuppetEntity *penPuppet = memNewTypedObject<CPuppetEntity>(mdTypeOf<CPuppetEntity>());
  // Without parameters the stretch stays.
  Hit("BulletHit", mhe_pjm, 1, penPuppet);
  Ptr<CPuppetParams> ppp = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
  ppp->pp_pfxEffectParams.pfx_fMaterialEffectStretch = 3.0f;
  CMaterialEffectStretch &mes = ppp->pp_pfxEffectParams.pfx_amesCustomMaterialStretches.Push();
  mes.mes_idMaterialEffectType = IDENT("BulletHit");
  mes.mes_fStretch = 1.5f;
  penPuppet->en_pppPuppetParams = ppp;
  penPuppet->en_fStretch = 2.0f;
  Hit("BulletHit", mhe_pjm, 1, penPuppet);
  // "Dust" has no entry of its own, so the general 3 applies, times the puppet's stretch 2.
  EXPECT_EQ(penPuppet->GetMaterialEffectStretch(IDENT("Dust")), 6.0f);
  std::vector<CSimpleEffectEntity *> apen = Spawned();
  ASSERT_EQ(apen.size(), 2u);
  // Index 0 is the hit made before the parameters were set, which relies on Spawned keeping the
  // order of creation.
  EXPECT_EQ(apen[0]->en_fEffectStretch, 2.0f);
  EXPECT_EQ(apen[1]->en_fEffectStretch, 2.0f * 1.5f * 2.0f);
  obDeleteObject(penPuppet);
}
