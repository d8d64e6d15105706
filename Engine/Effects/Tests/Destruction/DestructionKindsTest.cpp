// The kinds of destruction effect: particle effects spread by weight over
// the placements (and lent by a substitute), shakes, sounds only in the
// first destruction of a cascade, fast lights that end with their
// animation, and blood on the screens of the players near by; each spawns
// its entity at every placement and goes once its effect is over.

#include "Engine/Effects/Destruction/Kinds/DFXDecal.h"
#include "Engine/Effects/Destruction/Kinds/DFXFastLight.h"
#include "Engine/Effects/Destruction/Kinds/DFXGroundFX.h"
#include "Engine/Effects/Destruction/Kinds/DFXHUDBloodSpray.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Effects/Destruction/Kinds/DFXParticles.h"
#include "Engine/Effects/Destruction/Kinds/DFXShaker.h"
#include "Engine/Effects/Destruction/Kinds/DFXSound.h"
#include "Engine/Effects/Tests/Support/ProbeParticleEffect.h"
#include "Engine/Effects/Tests/Support/WrittenAndRead.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Effects/Fuzz/DestructionFuzzing.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Scripting/StateManager.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Rendering/Decals/DynamicDecalSpawn.h"
#include "Game/Environment/Lights/FastLightEntity.h"
#include "Game/Environment/Effects/SimpleEffectEntity.h"
#include "Game/Materials/JorrMaterial.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Game/Environment/ParticleEffects/ParticleEffectEntity.h"
#include "Game/Environment/Effects/ShakerEffectEntity.h"
#include "Game/Environment/Sounds/SoundEffectEntity.h"
#include "Game/Hud/Elements/Overlays/BloodSprayHudElement.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Effects/Destruction/DFXDebris.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Rendering/Renderables/Flares/FlareRenderable.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Rendering/Decals/DecalSchemes.h"
#include "Engine/World/Entities/BaseEntity.h"
#include <cmath>
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include "Engine/World/Scripting/StateManager.h"
#include <gtest/gtest.h>
#include <climits>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

// A puppet standing where the test puts it.
class CDkPuppet : public CPuppetEntity {
public:
  // Starts at the identity and is written directly by a test. GetPlacement below hands it back
  // unchanged, so the distance that an effect measures to this puppet is whatever the test last
  // stored here.
  QuatVect dp_qv = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CDkPuppet>(); }
  void GetPlacement(QuatVect &qv) const override { qv = dp_qv; }
};
// The record names the base class by its string, so CDkPuppet is known to the reflection as a
// puppet and tests can allocate it through mdTypeOf.
constexpr SDeclRecord _adrDestructionKindsTest[] = {
  mdStruct<CDkPuppet>("CDkPuppet").Base("CPuppetEntity"),
};
// The first argument has to match the module name that SetUp declares, or the type would not be
// registered along with that module.
MD_DECLARE_BLOCK("DestructionKindsTest", "Types", _adrDestructionKindsTest);

// The placements of the decals spawned.
std::vector<Matrix34f> _amDkDecals;
// Stands in for the renderer's decal collector while a test runs. It keeps the placement and
// ignores the target list, so a test counts the decals asked for without building any geometry.
void DkCollector(INDEX, CDecalConfig *, const Matrix34f &mPlacement, const Box2f &, FLOAT, FLOAT, const Vector2f &,
                 CStaticStackArray<SDecalTarget> &) {
  _amDkDecals.push_back(mPlacement);
}

// A plain function whose address can serve as the interface factory. SetUp installs it before the
// world is made, and TearDown sets the factory back to null.
CScriptInterface *DkCreateInterface(void) { return scrCreateInterface(); }

class DestructionKinds : public testing::Test {
protected:
  // These initialisers run when the fixture is constructed, before SetUp replaces the globals, so
  // they hold the values from before the test. TearDown writes them back. Reading them inside
  // SetUp after the replacements would save the test's own state instead.
  SRandomState dk_rs = mth_rsRandom;
  INDEX dk_iOffset = mthGetRandomTableOffset();
  Time dk_tm = tim_tmCurrentTime;
  CSimulation *dk_psimSaved = simGetCurrentSimulation();
  CWorldInfoEntity *dk_pwieSaved = wldGetWorldInfo();
  CSimulation *dk_psim = nullptr;
  CResourceFile *dk_prfModule = nullptr;
  CWorld *dk_pwo = nullptr;
  // Owned here and reset in TearDown once the world is no longer current, so sounds still playing
  // in spawned entities are given up while the sound system exists.
  std::unique_ptr<CRecordingSoundSystem> dk_prss;
  CModelRenderable *dk_pmr = nullptr;
  CDfxTestGameInfo dk_gi;
  CDfxTestWorldInfo dk_wi;
  FDecalCollector *dk_pfnCollector = renGetDecalCollector();
  CDecalGroupHolder *dk_pdghSaved = renGetCurrentDecalGroups();
  BOOL dk_bDecals = prj_bEnableDynamicDecals;
  // Holds a reference for the length of the test, since decSetGlobalDecalGroups is handed the bare
  // pointer.
  Ptr<CDecalGroupHolder> dk_pdgh;
  CStaticModelEntity *dk_penStatic = nullptr;  // owns the test's walls and floors


  // The order matters. The modules are declared first because the objects below are allocated
  // through their reflected types, then come the clocks and the simulation, then the world, and
  // last what hangs on the world: the renderable, the decal groups, the world info and the static
  // entity.
  void SetUp() override {
    tstDeclareProbeParticleEffect();
    sltDeclareScriptLua("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    // The shaker's vibration is a type of the input module.
    mdDeclareModuleBlocks("Input");
    // Modules outlive a single test. The first test in the process declares this one, and later
    // tests find it and just declare its blocks again.
    if (modFindModule("DestructionKindsTest") == nullptr) mdDeclareModule("DestructionKindsTest");
    else mdDeclareModuleBlocks("DestructionKindsTest");
    scrSetInterfaceFactory(&DkCreateInterface);
    // Constructs into memory allocated under the reflected type, which is what lets obDeleteObject
    // destroy it in TearDown. The effect entity classes are then registered in this resource.
    dk_prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
    dfxRegisterEffectEntityClasses(dk_prfModule);
    mthInitRandomVectorTable();
    // The global clock, the simulation and the sound system all start at ten seconds, so a start
    // time or an end time computed from one of them agrees with the others.
    timSetCurrentTime(Time{10 * TIM_ONESECOND});
    dk_psim = new CSimulation;
    dk_psim->sim_tmCurrent = Time{10 * TIM_ONESECOND};
    simSetCurrentSimulation(dk_psim);
    dk_prss = std::make_unique<CRecordingSoundSystem>(Time{10 * TIM_ONESECOND});
    dk_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(dk_pwo, FALSE);
    dk_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    dk_pmr->as_ulFlags |= ASF_OWNERLESS;
    // The expected positions in the tests follow from this placement. With no rotation the forward
    // axis is -z, so a wall face at z -5 lies 8 units ahead (3 + 5) and a floor top at y 1.5 lies
    // 0.5 below (2 - 1.5).
    dk_pmr->SetRelativePlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
    dk_pdgh = new (mdTypeOf<CDecalGroupHolder>()) CDecalGroupHolder;
    // A single group with room for ten decals, under the name that CDFXDecal takes as its default
    // group. With another name here the decal tests would have no group to spawn into.
    dk_pdgh->dgh_adgcGroups.New(1);
    dk_pdgh->dgh_adgcGroups[0].dgc_idGroupID = IDENT("DestructionDecal");
    dk_pdgh->dgh_adgcGroups[0].dgc_ctMaxDecals = 10;
    decSetGlobalDecalGroups(dk_pdgh.Get());
    // Called once both the world and the global groups are in place, as it sets up the one from
    // the other.
    renSetUpCurrentWorldDecals();
    renSetDecalCollector(DkCollector);
    prj_bEnableDynamicDecals = TRUE;
    _amDkDecals.clear();
    // The world info must point at the game info before it becomes current. The blood tests then
    // reach the effect by filling in the player slots of dk_gi.
    dk_wi.twi_pgi = &dk_gi;
    wldSetWorldInfo(&dk_wi);
    dk_penStatic = memNewTypedObject<CStaticModelEntity>(mdTypeOf<CStaticModelEntity>());
  }
  // Runs roughly backwards through SetUp. Entities go first, while the world, its scripting and
  // the sound system still exist. Hulls go before dk_penStatic because they carry a pointer to it
  // as their owner.
  void TearDown() override {
    for (CEntity *pen : Spawned<CEntity>()) pen->Delete();
    RemoveHulls();
    obDeleteObject(dk_penStatic);
    renSetDecalCollector(dk_pfnCollector);
    decSetGlobalDecalGroups(dk_pdghSaved);
    prj_bEnableDynamicDecals = dk_bDecals;
    _amDkDecals.clear();
    wldSetWorldInfo(dk_pwieSaved);
    dk_pmr->DeleteSubtree();
    wldSetCurrentWorld(nullptr, FALSE);
    dk_prss.reset();
    // The saved simulation becomes current again before the test's own is deleted, so the global
    // does not point at freed memory in between.
    simSetCurrentSimulation(dk_psimSaved);
    delete dk_psim;
    obDeleteObject(dk_prfModule);
    scrSetInterfaceFactory(nullptr);
    // Random state and table offset go back to their earlier values, so the draws made by these
    // tests do not change the results of tests that run later.
    mth_rsRandom = dk_rs;
    mthSetRandomTableOffset(dk_iOffset);
    timSetCurrentTime(dk_tm);
  }
  // The world's entities of a class, in the order they were made.
  template<class T> std::vector<T *> Spawned(void) {
    // Returns a copy of the list, so a caller may delete the entities while looping over the
    // result without disturbing the loop. The cast gives null both for an empty slot and for an
    // entity of another class, and both are left out. Spawned<CEntity> therefore means everything
    // in the world.
    std::vector<T *> apen;
    for (INDEX i = 0; i < dk_pwo->wo_cenEntities.Count(); i++) {
      if (T *pen = dynamic_cast<T *>(dk_pwo->wo_cenEntities[i])) apen.push_back(pen);
    }
    return apen;
  }
  // Without a substitute the effect is passed as its own, so both cases go through the same call.
  // The effect spawns on dk_pmr, as the first destruction of a cascade unless told otherwise.
  void Spawn(CBaseDFX &dfx, BOOL bFirstInCascade = TRUE, CBaseDFX *pdfxSubstitute = nullptr) {
    // Calls the spawned schedule count from now.
    dk_pwo->wo_psdScripting->sd_pstmStateManager->stm_tmCurrentTime = tim_tmCurrentTime;
    CJorrDFXParams dep;
    dep.dep_pmrModelRenderable = dk_pmr;
    dep.dep_bFirstLoopInCascade = bFirstInCascade;
    // Differs from 1 so that a test can tell whether the model's stretch was applied: an entry's
    // 0.5 becomes 1.0 with it and stays 0.5 without.
    dep.dep_fModelStretch = 2.0f;
    dfx.Spawn(&dep, FALSE, pdfxSubstitute != nullptr ? pdfxSubstitute : &dfx);
  }
  // Replaces the distribution of an effect with a box of ct placements. The effect holds it by a
  // bare pointer, so the earlier one is deleted first. A count of 0 is allowed and gives an effect
  // with no placements.
  static void Placements(CBaseDFX &dfx, INDEX ct) {
    CDFXDistributionBox *pddb = new (mdTypeOf<CDFXDistributionBox>()) CDFXDistributionBox;
    pddb->dfxdb_ctPlacements = ct;
    if (dfx.bde_pdepDistribution != nullptr) obDeleteObject(dfx.bde_pdepDistribution);
    dfx.bde_pdepDistribution = pddb;
  }
  // Deletes from the end and reads the count afresh on each pass, because DeleteSubtree takes the
  // hull out of this same array. An index counting upwards would skip hulls as the rest moved
  // down.
  void RemoveHulls(void) {
    CCollisionDomain *pcd = dk_pwo->wo_pcdCollision;
    while (pcd->cd_chuHulls.Count() > 0) pcd->cd_chuHulls[pcd->cd_chuHulls.Count() - 1]->DeleteSubtree();
  }
  // A box hull of that size centred there, of that material, owned by a
  // static model entity (the level's architecture) unless given another owner.
  void AddBox(const Vector3f &vCentre, const Vector3f &vSize, CResource *pma = nullptr, CEntity *penOwner = nullptr) {
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->as_penOwner = penOwner != nullptr ? penOwner : dk_penStatic;
    // The sizes are full extents, not halves. A box centred at z -6 with depth 2 has its faces at
    // z -5 and z -7, and the distances in the tests are measured to the nearer one.
    phu->SetShape(CPrimitiveDesc(PRT_BOX, vSize.x, vSize.y, vSize.z));
    if (pma != nullptr) phu->SetMaterial(pma, 1.0f);
    phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vCentre));
    // Activated last, when shape, material and placement are set, so the collision domain takes
    // the hull up in its final state.
    phu->Activate();
  }
  // The entity's pending scheduled call, or null; its time in ptm.
  FFunctionThunk PendingThink(CEntity *pen, Time *ptm = nullptr) {
    // Entries are keyed by a handle of the object together with its reflected type. A negative
    // index means that nothing is scheduled for the entity, and ptm is then left as it was.
    CEntryList &enl = dk_pwo->wo_psdScripting->sd_pstmStateManager->stm_enlEntries;
    const INDEX iEntry = enl.FindObject(CMetaHandle(pen, pen->mdGetDataType()));
    if (iEntry < 0) return nullptr;
    if (ptm != nullptr) *ptm = enl.enl_asmeEntries[iEntry].sme_tmNextThink;
    return enl.enl_asmeEntries[iEntry].sme_pfFunction;
  }
  // Advances the clock and steps every stepping entity once.
  void Step(FLOAT fSeconds) {
    // The product is taken in DOUBLE, because the tick count of a long step could exceed what a
    // FLOAT holds exactly. The cast drops the remaining fraction of a tick.
    timSetCurrentTime(tim_tmCurrentTime + Time{(SQUAD)((DOUBLE)fSeconds * TIM_ONESECOND)});
    for (CEntity *pen : Spawned<CEntity>()) pen->OnStep();
    // Then the scheduled calls that are due (spawned effects delete
    // themselves by one).
    CStateManager *pstm = dk_pwo->wo_psdScripting->sd_pstmStateManager;
    // The state manager keeps a clock of its own. Without this line RunThinks would compare the
    // scheduled times with the old moment and leave calls that are now due waiting.
    pstm->stm_tmCurrentTime = tim_tmCurrentTime;
    pstm->RunThinks();
    // Deletions put off during the step or the thinks are carried out here, so a test may look at
    // Spawned directly after Step.
    dk_pwo->wo_psdScripting->DeleteScheduledEntities();
  }
  // A particles effect of three effects weighing 1, 1 and 2.
  std::vector<Ptr<CEffect>> WeightedEffects(CDFXParticles &dfxp, std::initializer_list<INDEX> aiWeights) {
    // The returned effects stand in the order of the entries, so an index into this vector is also
    // an entry's index, which EntriesPlayed relies on when it starts from an empty effect. The
    // references also keep the effects alive for the comparison. Weights may be zero.
    std::vector<Ptr<CEffect>> apef;
    for (INDEX iWeight : aiWeights) {
      CWeightedParticlesEffect &wpe = dfxp.dfxp_awpefWeightedParticleEffects.Push();
      wpe.wpe_iWeight = iWeight;
      wpe.wpe_pefEffect = tstNewProbeEffect(FXLT_ONCE, 1.0f, {0.0f});
      wpe.wpe_fStretch = 0.5f;
      apef.push_back(wpe.wpe_pefEffect);
    }
    return apef;
  }
  // Which entry each spawned particle effect entity plays.
  std::vector<INDEX> EntriesPlayed(const std::vector<Ptr<CEffect>> &apef) {
    // Gives one index per entity in the order of spawning, which makes the sequence of choices
    // comparable between runs. An entity without a renderable, or one playing an effect not in
    // apef, gives -1.
    std::vector<INDEX> ai;
    for (CParticleEffectEntity *pen : Spawned<CParticleEffectEntity>()) {
      INDEX iEntry = -1;
      for (size_t i = 0; i < apef.size(); i++) {
        if (pen->en_pre != nullptr && pen->en_pre->er_ei.GetEffect() == apef[i].Get()) iEntry = (INDEX)i;
      }
      ai.push_back(iEntry);
    }
    return ai;
  }
};

}  // namespace

TEST_F(DestructionKinds, WeightsOneOneAndTwoOverFourPlacementsUseEachWeightUnitOnce) {
  // The random base may change which placement gets which entry but not how often an entry is
  // used, so the same counts are expected for the three bases.
  for (FLOAT fRndBase : {0.0f, 0.3f, 0.9f}) {
    CDFXParticles dfxp;
    dfxp.dfxp_fRndBase = fRndBase;
    std::vector<Ptr<CEffect>> apef = WeightedEffects(dfxp, {1, 1, 2});
    // As many placements as the weights add up to (1 + 1 + 2 = 4). Each unit of weight is then
    // used once: entries 0 and 1 at one placement each, entry 2 at two.
    Placements(dfxp, 4);
    Spawn(dfxp);
    std::vector<INDEX> ai = EntriesPlayed(apef);
    ASSERT_EQ(ai.size(), 4u);
    EXPECT_EQ(std::count(ai.begin(), ai.end(), 0), 1) << fRndBase;
    EXPECT_EQ(std::count(ai.begin(), ai.end(), 1), 1) << fRndBase;
    EXPECT_EQ(std::count(ai.begin(), ai.end(), 2), 2) << fRndBase;
    // Cleared before spawning again, because EntriesPlayed looks at the whole world and would
    // count the first four a second time.
    for (CEntity *pen : Spawned<CEntity>()) pen->Delete();
    // Eight placements: the same four-slot shuffle twice over.
    Placements(dfxp, 8);
    Spawn(dfxp);
    std::vector<INDEX> ai8 = EntriesPlayed(apef);
    ASSERT_EQ(ai8.size(), 8u);
    EXPECT_EQ(std::vector<INDEX>(ai8.begin(), ai8.begin() + 4), std::vector<INDEX>(ai8.begin() + 4, ai8.end()));
    // The first four choices equal those of the run with four placements, so the shuffle follows
    // from the seed and the weights and not from the number of placements.
    EXPECT_EQ(std::vector<INDEX>(ai8.begin(), ai8.begin() + 4), ai) << fRndBase;
    for (CEntity *pen : Spawned<CEntity>()) pen->Delete();
  }
}

TEST_F(DestructionKinds, EachParticleEffectPlaysAtItsStretchedPlacementAndGoesWhenItHasDied) {
  CDFXParticles dfxp;
  std::vector<Ptr<CEffect>> apef = WeightedEffects(dfxp, {1});
  // Makes the probe effect last two seconds. The steps below stop at 1.5 s, where the entities
  // must still be there, and at 1.5 + 0.6 = 2.1 s, where they must be gone.
  tstProbe(*apef[0], 0)->ppe_fExistance = 2.0f;
  Placements(dfxp, 3);
  dfxp.dfxp_bMultiplyWithModelStretch = TRUE;
  Spawn(dfxp);
  std::vector<CParticleEffectEntity *> apen = Spawned<CParticleEffectEntity>();
  ASSERT_EQ(apen.size(), 3u);
  CJorrDFXParams dep;
  dep.dep_pmrModelRenderable = dk_pmr;
  dep.dep_fModelStretch = 2.0f;
  // The seed comes from the renderable, so asking for it again gives the one that Spawn used, and
  // GetSpawnPlacement can repeat the placement of each index.
  const INDEX iSeed = dfxp.GetSeed(dk_pmr);
  for (INDEX i = 0; i < 3; i++) {
    ASSERT_NE(apen[i]->en_pre, nullptr);
    EXPECT_TRUE(apen[i]->en_bSpawnedEffect);
    // The entry's stretch times the model's.
    EXPECT_EQ(apen[i]->en_pre->er_ei.ei_fEffectStretch, 1.0f);
    // The cast to CEntity selects the overload that returns the placement, which an overload of
    // the same name in a derived class would hide. The entities are compared in index order, so
    // placement i must belong to the i-th entity spawned.
    EXPECT_EQ(static_cast<CEntity *>(apen[i])->GetPlacement().v, dfxp.GetSpawnPlacement(dep, i, iSeed, TRUE).v);
    EXPECT_TRUE(apen[i]->en_pre->er_ei.ei_bEffectStarted);
  }
  Step(1.5f);
  EXPECT_EQ(Spawned<CParticleEffectEntity>().size(), 3u);
  Step(0.6f);
  EXPECT_TRUE(Spawned<CParticleEffectEntity>().empty());
  // A looping effect never dies.
  apef[0]->ef_fxltLifeType = FXLT_LOOPING;
  Spawn(dfxp);
  // Far past the two seconds that ended the one-shot effects, so the three entities remaining is
  // due to the life type alone.
  Step(100.0f);
  EXPECT_EQ(Spawned<CParticleEffectEntity>().size(), 3u);
}

TEST_F(DestructionKinds, WeightsThatPickNothingSpawnNothing) {
  // With no entries the total weight is 0. ChooseEffect must give -1 for that instead of dividing
  // by the total or indexing the empty array.
  CDFXParticles dfxp;
  Placements(dfxp, 4);
  Spawn(dfxp);
  EXPECT_EQ(dfxp.ChooseEffect(0, 0), -1);
  // Entries exist now, but their weights add up to 0, which has to end in the same -1 at each of
  // the four placements.
  std::vector<Ptr<CEffect>> apef = WeightedEffects(dfxp, {0, 0, 0});
  Spawn(dfxp);
  EXPECT_TRUE(Spawned<CEntity>().empty());
  for (INDEX i = 0; i < 4; i++) EXPECT_EQ(dfxp.ChooseEffect(i, dfxp.GetTotalWeight()), -1);
  // Weights past 32 bits add up wide; those below 0 count as 0.
  dfxp.dfxp_awpefWeightedParticleEffects[0].wpe_iWeight = INT_MAX;
  dfxp.dfxp_awpefWeightedParticleEffects[1].wpe_iWeight = INT_MIN;
  dfxp.dfxp_awpefWeightedParticleEffects[2].wpe_iWeight = INT_MAX;
  // INT_MIN counts as 0, so the sum is 2147483647 + 0 + 2147483647 = 4294967294. A signed 32-bit
  // total would wrap to -2, which is why it is kept as SQUAD.
  EXPECT_EQ(dfxp.GetTotalWeight(), 2 * (SQUAD)INT_MAX);
  Spawn(dfxp);
  EXPECT_EQ(EntriesPlayed(apef), std::vector<INDEX>(4, 0));
}

TEST_F(DestructionKinds, ASubstituteLendsItsEffectsAndSkipsWhereItChoosesNone) {
  CDFXParticles dfxp, dfxpOther;
  std::vector<Ptr<CEffect>> apef = WeightedEffects(dfxp, {1, 1});
  std::vector<Ptr<CEffect>> apefOther = WeightedEffects(dfxpOther, {1});
  // A stretch that differs from the 0.5 of the effect's own entries, so that taking it from the
  // substitute by mistake would show in the check below.
  dfxpOther.dfxp_awpefWeightedParticleEffects[0].wpe_fStretch = 7.0f;
  Placements(dfxp, 2);
  Spawn(dfxp, TRUE, &dfxpOther);
  // The substitute's effect, at this effect's stretch.
  std::vector<CParticleEffectEntity *> apen = Spawned<CParticleEffectEntity>();
  ASSERT_EQ(apen.size(), 2u);
  for (CParticleEffectEntity *pen : apen) {
    EXPECT_EQ(pen->en_pre->er_ei.GetEffect(), apefOther[0].Get());
    // The model's stretch of 2 is not applied, because dfxp_bMultiplyWithModelStretch is off by
    // default.
    EXPECT_EQ(pen->en_pre->er_ei.ei_fEffectStretch, 0.5f);
    pen->Delete();
  }
  // The substitute now chooses nothing. The placements are skipped, and the effect does not fall
  // back on its own two entries although these still have weight.
  dfxpOther.dfxp_awpefWeightedParticleEffects[0].wpe_iWeight = 0;
  Spawn(dfxp, TRUE, &dfxpOther);
  EXPECT_TRUE(Spawned<CEntity>().empty());
}

TEST_F(DestructionKinds, SoundsPlayOnlyInTheFirstDestructionOfACascadeWithRangesMadeSound) {
  CDFXSound dfxs;
  Ptr<CStaticSound> pbs = sndtestStaticSound(0.5f);
  dfxs.dfxs_pbsSound = pbs.Get();
  // The values down to the cone volume lie outside their ranges on purpose. The channel must end
  // up with a hot spot of 0 for -4, an inner angle of 360 for 400, and a volume of 1 for 3. The
  // soft angle of 10 is below the inner angle and is raised to 360 with it.
  dfxs.dfxs_fHotSpot = -4.0f;
  dfxs.dfxs_fFallOff = -8.0f;
  dfxs.dfxs_iConeAngle = 400;
  dfxs.dfxs_iSoftAngle = 10;
  dfxs.dfxs_fConeVolume = 3.0f;
  Placements(dfxs, 2);
  // Not the first destruction of a cascade, so no entity may be made at all, not even a silent
  // one. The same effect then gives two, one per placement.
  Spawn(dfxs, FALSE);
  EXPECT_TRUE(Spawned<CEntity>().empty());
  Spawn(dfxs, TRUE);
  std::vector<CSoundEffectEntity *> apen = Spawned<CSoundEffectEntity>();
  ASSERT_EQ(apen.size(), 2u);
  const CSoundChannel &sc = *apen[0]->en_hss->ss_pscChannel;
  EXPECT_EQ(sc.sc_pbsPlaying.Get(), pbs.Get());
  EXPECT_EQ(sc.sc_fHotSpot, 0.0f);
  EXPECT_EQ(sc.sc_slInnerConeAngle, 360);
  EXPECT_EQ(sc.sc_slOuterConeAngle, 360);
  EXPECT_EQ(sc.sc_fConeVolume, 1.0f);
  EXPECT_EQ(apen[0]->en_ulSoundFlags, (ULONG)SCF_3D);
  // A one-shot goes once it has played: its deletion is a scheduled think.
  Step(0.6f);
  // Step has run the thinks once already. A second run at the same time also reaches a call that
  // came to be scheduled during the first.
  CStateManager *pstm = dk_pwo->wo_psdScripting->sd_pstmStateManager;
  pstm->stm_tmCurrentTime = tim_tmCurrentTime;
  pstm->RunThinks();
  EXPECT_TRUE(Spawned<CSoundEffectEntity>().empty());
}

TEST_F(DestructionKinds, AFastLightEndsWithItsAnimationEvenWhenItsParametersWouldLetItLast) {
  CDFXFastLight dfxfl;
  // The effect makes its light parameters itself. The test writes through this pointer, so it has
  // to stop here if there are none.
  ASSERT_NE(dfxfl.dfx_pflpFastLightParams.Get(), nullptr);
  dfxfl.dfx_pflpFastLightParams->flp_fAnimationDuration = 1.0f;
  Spawn(dfxfl);
  std::vector<CFastLightEntity *> apen = Spawned<CFastLightEntity>();
  ASSERT_EQ(apen.size(), 1u);
  CFastLightRenderable *pflre = apen[0]->en_pflre;
  ASSERT_NE(pflre, nullptr);
  // A persistent light would outlast its animation, so the spawned one must have this off for
  // HasEnded to turn true after the one second set above.
  EXPECT_FALSE(pflre->flre_bPersistent);
  EXPECT_NE(pflre->as_ulFlags & ASF_VIS_DONT_CLASSIFY, 0u);
  // No distribution was set, which counts as a single placement at the renderable itself, (1, 2,
  // 3).
  EXPECT_EQ(pflre->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  EXPECT_FALSE(pflre->HasEnded());
  // Moves the clock without stepping, so the entity is not deleted and the pointer to its
  // renderable stays valid for the question that follows.
  timSetCurrentTime(tim_tmCurrentTime + Time{TIM_ONESECOND});
  EXPECT_TRUE(pflre->HasEnded());
  // Its reach in the editor: half the root of the fall off around the placement.
  dfxfl.dfx_pflpFastLightParams->flp_fFallOff = 16.0f;
  // The root of 16 is 4 and half of it is 2, so the box runs from -2 to 2 on each axis.
  EXPECT_EQ(dfxfl.GetEditorBox(0, dfx_boxUnit), Box3f(-2, -2, -2, 2, 2, 2));
}

TEST_F(DestructionKinds, AShakeStartsAtOnceAndGoesWhenItHasDiedAway) {
  CDFXShaker dfxs;
  dfxs.dfxs_spShakingParams.sp_fDamping = 2.0f;
  // An arbitrary value that is recognisable in the spawned entity, which shows that the parameters
  // were copied over from the effect.
  dfxs.dfxs_spShakingParams.sp_fFallOff = 77.0f;
  Spawn(dfxs);
  std::vector<CShakerEffectEntity *> apen = Spawned<CShakerEffectEntity>();
  ASSERT_EQ(apen.size(), 1u);
  ASSERT_NE(apen[0]->en_preShaker, nullptr);
  EXPECT_EQ(apen[0]->en_preShaker->sr_spShakingParams.sp_fFallOff, 77.0f);
  EXPECT_EQ(apen[0]->en_preShaker->sr_tmStartTime, tim_tmCurrentTime);
  EXPECT_EQ(apen[0]->en_pvsVibrationSource, nullptr);
  EXPECT_FALSE(apen[0]->en_bCreatedInEditor);
  // Its deletion is the world's scheduled call, 6.908 / 2 s on.
  Time tm{0};
  // The entry must hold the thunk of ScriptDelete itself. An entity with some other call pending
  // would otherwise pass as one that is due to go.
  EXPECT_EQ(PendingThink(apen[0], &tm), &mdMethodThunk<&SBaseEntity::ScriptDelete>);
  // The expected delay goes through stmDelayToTime, so it is rounded to ticks in the same way as
  // the scheduled one and can be compared exactly.
  EXPECT_EQ(tm, dk_pwo->wo_psdScripting->sd_pstmStateManager->stm_tmCurrentTime + stmDelayToTime(3.454f));
  apen[0]->Delete();
  // Without damping it never dies away.
  dfxs.dfxs_spShakingParams.sp_fDamping = 0.0f;
  Spawn(dfxs);
  apen = Spawned<CShakerEffectEntity>();
  ASSERT_EQ(apen.size(), 1u);
  // Without damping there is no finite time at which to delete the shake, so no entry is made and
  // the entity stays until TearDown removes it.
  EXPECT_EQ(PendingThink(apen[0]), nullptr);
}

// A shake started by an entity of its own (an animation event, say) rather
// than by a breaking object.
TEST_F(DestructionKinds, AShakeSpawnedDirectlyStandsAtItsPlacement) {
  CShakingParams sp;
  sp.sp_fFallOff = 33.0f;
  QuatVect qv = QuatVect::Identity();
  qv.v = Vector3f(4, 5, 6);
  // Neither a breaking object's renderable nor its parameters take part here. The shake has to
  // stand at the given (4, 5, 6) and not at dk_pmr's (1, 2, 3), and the returned entity must be
  // the one in the world.
  CEntity *pen = SpawnShakerEffect(dk_penStatic, sp, nullptr, qv);
  std::vector<CShakerEffectEntity *> apen = Spawned<CShakerEffectEntity>();
  ASSERT_EQ(apen.size(), 1u);
  EXPECT_EQ(pen, apen[0]);
  ASSERT_NE(apen[0]->en_preShaker, nullptr);
  EXPECT_EQ(apen[0]->en_preShaker->sr_spShakingParams.sp_fFallOff, 33.0f);
  EXPECT_EQ(apen[0]->en_preShaker->GetAbsolutePlacement().v, Vector3f(4, 5, 6));
  EXPECT_EQ(apen[0]->en_pvsVibrationSource, nullptr);
  EXPECT_FALSE(apen[0]->en_bCreatedInEditor);
}

TEST_F(DestructionKinds, BloodSplashesTheScreensOfLivingPlayersByTheirDistance) {
  CDkPuppet *penA = memNewTypedObject<CDkPuppet>(mdTypeOf<CDkPuppet>());
  CDkPuppet *penB = memNewTypedObject<CDkPuppet>(mdTypeOf<CDkPuppet>());
  CDfxTestPlayer plA(penA), plB(penB);
  dk_gi.tgi_apPlayers[0] = &plA;
  dk_gi.tgi_apPlayers[1] = &plB;
  CDFXHUDBloodSpray dfxbs;
  dfxbs.dfx_phbspEffectParams = new (mdTypeOf<CDFXHUDBloodSprayParams>()) CDFXHUDBloodSprayParams;
  CDFXHUDBloodSprayParams &hbsp = *dfxbs.dfx_phbspEffectParams;
  hbsp.hbsp_ctMaxStains = 8;
  hbsp.hbsp_fMaxDistance = 10.0f;
  CHUDBloodSprayStain &hbss = hbsp.hbsp_ahbssStains.Push();
  hbss.hbss_ptxStainTexture = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  // Well beyond the distances tried here, so the number of stains depends on the effect's own
  // reach of 10 and not on that of the stain.
  hbss.hbss_fMaxDistance = 100.0f;
  // The count falls off in a straight line with distance: 8 * (1 - 5 / 10) = 4 halfway out. At
  // exactly 10 that line gives 0, yet one stain is still left, so the limit itself counts as
  // within reach. At 10.5 there are none.
  const struct {
    FLOAT fDistance;
    INDEX ctStains;
  } acase[] = {{0.0f, 8}, {5.0f, 4}, {10.0f, 1}, {10.5f, 0}};
  for (const auto &c : acase) {
    // One player moves away along z and the other along x, so equal counts show that the distance
    // decides and not the direction.
    penA->dp_qv.v = Vector3f(1, 2, 3 + c.fDistance);
    penB->dp_qv.v = Vector3f(1 + c.fDistance, 2, 3);
    // Stains pile up on the HUD element from one splash to the next, so both lists are emptied to
    // make Stains count this splash alone.
    plA.tp_pbshe->he_arbssRenderedBloodSprayStains.PopAll();
    plB.tp_pbshe->he_arbssRenderedBloodSprayStains.PopAll();
    Spawn(dfxbs);
    EXPECT_EQ(plA.Stains(), c.ctStains) << c.fDistance;
    EXPECT_EQ(plB.Stains(), c.ctStains) << c.fDistance;
  }
  // A dead player gets none; the stains keep the parameters alive.
  penA->dp_qv.v = Vector3f(1, 2, 3);
  // Clears PNF_ALIVE with the other flags, which is how the effect tells a dead player. He stands
  // right at the effect, so distance cannot be the reason that he gets nothing.
  penA->en_pnfNetFlags = 0;
  plA.tp_pbshe->he_arbssRenderedBloodSprayStains.PopAll();
  Spawn(dfxbs);
  EXPECT_EQ(plA.Stains(), 0);
  // The effect shows on screens and not in the world, so there is no box to draw or to select in
  // the editor.
  EXPECT_EQ(dfxbs.GetEditorBox(0, dfx_boxUnit), Box3f::Empty());
  // A player without a HUD is passed over; the others still get theirs.
  dbgRearmCodeGuardSites();
  // The guard sites were rearmed just before, so one that had fired earlier would be counted
  // again. An unchanged count means that a missing HUD is an ordinary case and not an error.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  penA->en_pnfNetFlags = PNF_ALIVE;
  penB->dp_qv.v = Vector3f(1, 2, 3);
  plA.en_hhudHeadUpDisplay = Handle<CHUD>();
  plB.tp_pbshe->he_arbssRenderedBloodSprayStains.PopAll();
  Spawn(dfxbs);
  // The player without a HUD comes first in the list, so stains on the second show that the loop
  // went on past him.
  EXPECT_GT(plB.Stains(), 0);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
}

TEST_F(DestructionKinds, BloodWithoutParametersOrARenderableIsReported) {
  CDfxTestPlayer plA;
  dk_gi.tgi_apPlayers[0] = &plA;
  CDFXHUDBloodSpray dfxbs;
  CLogLines ll(LL_ERROR);
  Spawn(dfxbs);
  EXPECT_EQ(ll.Take(), std::vector<std::string>{"Invalid HUD blood spray effect - invalid effect params!\n"});
  // The params below have no renderable, which trips a code guard. A site reports once until it is
  // rearmed, so two spawns raise the count by one.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  CJorrDFXParams dep;
  dfxbs.Spawn(&dep, FALSE, &dfxbs);
  dfxbs.Spawn(&dep, FALSE, &dfxbs);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(plA.Stains(), 0);
  // Parameters of another kind spawn nothing at all.
  CDFXParams dp;
  // The first argument is of the base type and the second is null. Neither gives a CJorrDFXParams,
  // so the effect must return before reading a renderable from it.
  dfxbs.Spawn(&dp, FALSE, &dfxbs);
  dfxbs.Spawn(nullptr, FALSE, &dfxbs);
}

TEST_F(DestructionKinds, ADecalMarksTheSurfaceWithinTheSprayDistanceAlongThePlacement) {
  CDFXDecal dfxd;
  dfxd.dfxs_pdscDecalSpwanConfig = new (mdTypeOf<CDecalSpawnConfig>()) CDecalSpawnConfig;
  dfxd.dfxs_pdscDecalSpwanConfig->dsc_pdcDecal = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  // A wall 12 units ahead of the placement (its forward axis is -z): out of reach.
  AddBox(Vector3f(1, 2, -10), Vector3f(20, 20, 2));
  // The near face is at z -10 + 1 = -9, which is 12 from the placement at z 3, and the default
  // spray distance is 10.
  Spawn(dfxd);
  EXPECT_TRUE(_amDkDecals.empty());
  // One 8 units ahead.
  AddBox(Vector3f(1, 2, -6), Vector3f(20, 20, 2));
  // The far wall is still there behind the new one. Exactly one decal shows that the ray stops at
  // the nearer face, at z -5.
  Spawn(dfxd);
  ASSERT_EQ(_amDkDecals.size(), 1u);
  // At the hit (z -5), centred half the decal's size back out along its z axis.
  const CDecalConfig &dc = *dfxd.dfxs_pdscDecalSpwanConfig->dsc_pdcDecal;
  EXPECT_NEAR(_amDkDecals[0].m23, -5.0f + std::max(dc.dc_vSize.x, dc.dc_vSize.y) / 2.0f, 1e-4f);
  EXPECT_NEAR(_amDkDecals[0].m03, 1.0f, 1e-4f);
  EXPECT_NEAR(_amDkDecals[0].m13, 2.0f, 1e-4f);
  EXPECT_EQ(_amDkDecals[0].m00, 1.0f);
  EXPECT_EQ(_amDkDecals[0].m22, 1.0f);
  // A scheme term on a renderable without a model leaves nothing.
  dfxd.dfxs_idFromScheme = IDENT("Crack");
  // The spawn configuration is still set, but the count stays at 1: with a term given and no model
  // to look it up in, the configuration's decal is left out too. A model whose scheme merely lacks
  // the term is treated differently, as a later test shows.
  Spawn(dfxd);
  EXPECT_EQ(_amDkDecals.size(), 1u);
}

TEST_F(DestructionKinds, TheGroundUnderAPlacementPlaysItsMaterialsHitEffect) {
  Ptr<CJorrMaterial> pjm = new (mdTypeOf<CJorrMaterial>()) CJorrMaterial;
  pjm->sm_ppsParticleScheme = new (mdTypeOf<CParticleScheme>()) CParticleScheme;
  CPFXInScheme &pfxis = pjm->sm_ppsParticleScheme->ps_apfxisPFX.Push();
  pfxis.pfxis_idName = IDENT("Dust");
  pfxis.pfxis_awpfxisWeightedPFX.Push().wpfxis_pefEffect = tstNewProbeEffect(FXLT_ONCE, 1.0f, {0.0f});
  CDFXGroundFX dfxg;
  dfxg.dfxg_idGroundEffect = IDENT("Dust");
  // A floor 1.5 below the placement is out of reach; one 0.5 below is hit.
  AddBox(Vector3f(1, -0.5f, 3), Vector3f(20, 2, 20), pjm.Get());
  // The top of this floor is at y -0.5 + 1 = 0.5, which is 1.5 below the placement at y 2.
  Spawn(dfxg);
  EXPECT_TRUE(Spawned<CEntity>().empty());
  AddBox(Vector3f(1, 0.5f, 3), Vector3f(20, 2, 20), pjm.Get());
  // The new floor's top is at y 0.5 + 1 = 1.5, so it is 0.5 below and hides the lower one. The
  // effect stands at that height.
  Spawn(dfxg);
  std::vector<CSimpleEffectEntity *> apen = Spawned<CSimpleEffectEntity>();
  ASSERT_EQ(apen.size(), 1u);
  EXPECT_NEAR(apen[0]->en_qvInitialPlacement.v.y, 1.5f, 1e-4f);
  // The effect comes from the material of the floor that was hit, found by the name shared by
  // dfxg_idGroundEffect and the scheme's entry.
  EXPECT_EQ(apen[0]->en_pfxEffect.Get(), pfxis.pfxis_awpfxisWeightedPFX[0].wpfxis_pefEffect.Get());
}

TEST_F(DestructionKinds, EveryKindWithHostileValuesReadFromItsFileSpawnsWithoutHarm) {
  constexpr FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  constexpr FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  CDfxTestPlayer plA, plB;
  dk_gi.tgi_apPlayers[0] = &plA;
  dk_gi.tgi_apPlayers[1] = &plB;
  // A floor and a wall around the origin give the rays of the decal and ground effects something
  // to hit, so the code after a hit is run with these values as well.
  AddBox(Vector3f(0, -1, 0), Vector3f(50, 2, 50));
  AddBox(Vector3f(0, 0, -5), Vector3f(50, 50, 2));
  // Many placements of a distribution that reaches everywhere.
  const auto Spread = [](CBaseDFX &dfx, INDEX ct) {
    CDFXDistributionSphere *pdds = new (mdTypeOf<CDFXDistributionSphere>()) CDFXDistributionSphere;
    pdds->dfxds_ctPlacements = ct;
    pdds->dfxds_fRMax = fNaN;
    dfx.bde_pdepDistribution = pdds;
  };
  // Each entry makes its effect on the heap under its reflected type, because it is written, read
  // back and then destroyed by obDeleteObject. Making it late, inside the loop, keeps the kinds
  // apart from one another.
  std::vector<std::function<CBaseDFX *(void)>> afnKinds = {
    [&]() {
      CDFXParticles *p = new (mdTypeOf<CDFXParticles>()) CDFXParticles;
      p->dfxp_fRndBase = fNaN;
      p->dfxp_bMultiplyWithModelStretch = TRUE;
      for (INDEX iWeight : {INT_MAX, -5, INT_MAX, 0}) {
        CWeightedParticlesEffect &wpe = p->dfxp_awpefWeightedParticleEffects.Push();
        wpe.wpe_iWeight = iWeight;
        wpe.wpe_fStretch = fInf;
      }
      // The placement count is as large as INDEX allows. Spawning has to put its own bound on the
      // loop, or the test would not come to an end.
      Spread(*p, INT_MAX);
      return p;
    },
    [&]() {
      CDFXShaker *p = new (mdTypeOf<CDFXShaker>()) CDFXShaker;
      p->dfxs_spShakingParams.sp_fDamping = fNaN;
      p->dfxs_spShakingParams.sp_fHotSpot = -fInf;
      Spread(*p, 3);
      return p;
    },
    [&]() {
      CDFXSound *p = new (mdTypeOf<CDFXSound>()) CDFXSound;
      p->dfxs_pbsSound = sndtestStaticSound(0.25f).Get();
      p->dfxs_fVolume = fNaN;
      p->dfxs_fPitch = fInf;
      p->dfxs_fHotSpot = fNaN;
      p->dfxs_fFallOff = -fInf;
      // The smallest INDEX has no positive counterpart, so code that negates or subtracts such an
      // angle before limiting it would overflow.
      p->dfxs_iConeAngle = INT_MIN;
      p->dfxs_iSoftAngle = INT_MAX;
      p->dfxs_fConeVolume = fNaN;
      p->dfxs_ulSoundFlags = 0xFFFFFFFFUL;
      Spread(*p, 3);
      return p;
    },
    [&]() {
      CDFXFastLight *p = new (mdTypeOf<CDFXFastLight>()) CDFXFastLight;
      p->dfx_pflpFastLightParams->flp_fFallOff = fNaN;
      p->dfx_pflpFastLightParams->flp_fAnimationDuration = fInf;
      Spread(*p, 3);
      return p;
    },
    [&]() {
      // Names a scheme term, while the renderable has no model to look it up in and the effect has
      // no configuration of its own. The next entry is the reverse case, with a configuration and
      // a ray of infinite length.
      CDFXDecal *p = new (mdTypeOf<CDFXDecal>()) CDFXDecal;
      p->dfxs_fSprayDistance = fNaN;
      p->dfxs_idFromScheme = IDENT("Crack");
      Spread(*p, 3);
      return p;
    },
    [&]() {
      CDFXDecal *p = new (mdTypeOf<CDFXDecal>()) CDFXDecal;
      p->dfxs_fSprayDistance = fInf;
      p->dfxs_pdscDecalSpwanConfig = new (mdTypeOf<CDecalSpawnConfig>()) CDecalSpawnConfig;
      p->dfxs_pdscDecalSpwanConfig->dsc_pdcDecal = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
      return p;
    },
    [&]() {
      CDFXGroundFX *p = new (mdTypeOf<CDFXGroundFX>()) CDFXGroundFX;
      p->dfxg_idGroundEffect = IDENT("Dust");
      Spread(*p, 3);
      return p;
    },
    [&]() {
      CDFXHUDBloodSpray *p = new (mdTypeOf<CDFXHUDBloodSpray>()) CDFXHUDBloodSpray;
      p->dfx_phbspEffectParams = new (mdTypeOf<CDFXHUDBloodSprayParams>()) CDFXHUDBloodSprayParams;
      CDFXHUDBloodSprayParams &hbsp = *p->dfx_phbspEffectParams;
      hbsp.hbsp_ctMaxStains = INT_MAX;
      // Reaches that are not finite reach nowhere; this one reaches everyone.
      hbsp.hbsp_fMaxDistance = 1e30f;
      for (INDEX i = 0; i < 3; i++) {
        CHUDBloodSprayStain &hbss = hbsp.hbsp_ahbssStains.Push();
        hbss.hbss_ptxStainTexture = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
        // Of the three stains just the last has a finite reach, so it alone can be chosen for a
        // splash. The other two must be passed over without upsetting the choice.
        hbss.hbss_fMaxDistance = i == 0 ? fNaN : (i == 1 ? fInf : 1e30f);
        hbss.hbss_fTextureStretch = fNaN;
        hbss.hbss_fDuration = -fInf;
      }
      return p;
    },
  };
  CLogLines ll;
  for (size_t iKind = 0; iKind < afnKinds.size(); iKind++) {
    CBaseDFX *pdfxWritten = afnKinds[iKind]();
    // The copy read back is a second object, so both it and the original are deleted at the end of
    // the pass. Spawning uses the copy, whose values have been through the reader.
    CBaseDFX *pdfx = fxtWrittenAndRead(pdfxWritten);
    ASSERT_NE(pdfx, nullptr) << iKind;
    EXPECT_EQ(pdfx->mdGetDataType(), pdfxWritten->mdGetDataType());
    dfxFuzzSpawn(*pdfx, dk_pmr, *dk_pwo);
    pdfx->GetEditorBox(0, dfx_boxUnit);
    obDeleteObject(pdfx);
    obDeleteObject(pdfxWritten);
  }
  // A splash never passes its bound, for each of the two destructions.
  EXPECT_LE(plA.Stains(), 2 * HUD_MAX_STAINS_PER_SPLASH);
  // Without this the upper bound would also hold if no splash had reached the player. The
  // requested INT_MAX stains must be cut down, not refused.
  EXPECT_GT(plA.Stains(), 0);
  EXPECT_TRUE(Spawned<CEntity>().empty());
}

TEST_F(DestructionKinds, TheEditorShowsMarkersAtEveryPlacementButNoneForBlood) {
  // Makes a recording device current for this scope. The test counts its draw records and does not
  // look at their contents.
  CCurrentDevice cd;
  CDFXParticles dfxp;
  CDFXShaker dfxs;
  CDFXSound dfxsnd;
  CDFXFastLight dfxfl;
  CDFXDecal dfxd;
  CDFXGroundFX dfxg;
  // The list type is spelled out because the addresses are of six different classes, from which no
  // common pointer type would be deduced.
  for (CBaseDFX *pdfx : std::initializer_list<CBaseDFX *>{&dfxp, &dfxs, &dfxsnd, &dfxfl, &dfxd, &dfxg}) {
    cd->rd_ardDraws.clear();
    pdfx->RenderInEditor(dk_pmr);
    // An effect without a distribution draws one placement, so this is the number of draws per
    // placement. With five placements it must come out exactly five times as high, and with none
    // at zero.
    const size_t ctOne = cd->rd_ardDraws.size();
    EXPECT_GT(ctOne, 0u) << pdfx->mdGetDataType()->GetNameText();
    Placements(*pdfx, 5);
    cd->rd_ardDraws.clear();
    pdfx->RenderInEditor(dk_pmr);
    EXPECT_EQ(cd->rd_ardDraws.size(), 5 * ctOne) << pdfx->mdGetDataType()->GetNameText();
    Placements(*pdfx, 0);
    cd->rd_ardDraws.clear();
    pdfx->RenderInEditor(dk_pmr);
    EXPECT_TRUE(cd->rd_ardDraws.empty());
  }
  // A sound shows its range when asked to.
  Placements(dfxsnd, 1);
  cd->rd_ardDraws.clear();
  dfxsnd.RenderInEditor(dk_pmr);
  const size_t ctSource = cd->rd_ardDraws.size();
  dfxsnd.dfxs_bShowRange = TRUE;
  cd->rd_ardDraws.clear();
  dfxsnd.RenderInEditor(dk_pmr);
  // The range adds draws to those of the source marker, hence more than ctSource and not merely a
  // different number.
  EXPECT_GT(cd->rd_ardDraws.size(), ctSource);
  CDFXHUDBloodSpray dfxbs;
  cd->rd_ardDraws.clear();
  dfxbs.RenderInEditor(dk_pmr);
  EXPECT_TRUE(cd->rd_ardDraws.empty());
}

TEST_F(DestructionKinds, NewRecordsTakeTheirDocumentedDefaults) {
  CWeightedParticlesEffect wpe;
  EXPECT_EQ(wpe.wpe_iWeight, 1);
  EXPECT_EQ(wpe.wpe_pefEffect.Get(), nullptr);
  EXPECT_EQ(wpe.wpe_fStretch, 1.0f);
  CDFXDecal dfxd;
  // SetUp's decal group bears this name, so the decal tests depend on the default.
  EXPECT_EQ(dfxd.dfxs_idDecalGroup, IDENT("DestructionDecal"));
  // The decal tests place their walls at 8 and 12 units to fall on either side of this distance. A
  // changed default would have to be followed there.
  EXPECT_EQ(dfxd.dfxs_fSprayDistance, 10.0f);
  EXPECT_TRUE(dfxd.dfxs_idFromScheme.IsEmpty());
  CDFXParticles dfxp;
  EXPECT_FALSE(dfxp.dfxp_bMultiplyWithModelStretch);
  EXPECT_EQ(dfxp.dfxp_fRndBase, 0.0f);
  // A piece explodes on its timer, at stretch, life and gravity 1, of no model.
  CDebrisLaunchParams dlp;
  EXPECT_TRUE(dlp.dlp_bExplodeOnTimer);
  EXPECT_EQ(dlp.dlp_fStretch, 1.0f);
  EXPECT_EQ(dlp.dlp_fLifeTime, 1.0f);
  EXPECT_EQ(dlp.dlp_fGravityMultiplier, 1.0f);
  EXPECT_EQ(dlp.dlp_pmcDebrisModel.Get(), nullptr);
  EXPECT_EQ(dlp.dlp_dcCollision, DC_IGNORE_ALL);
  EXPECT_EQ(dlp.dlp_dtDebrisToughness, DT_ALWAYS_BREAKS);
  CWeightedModel wm;
  EXPECT_EQ(wm.wm_iWeight, 1);
  EXPECT_EQ(wm.wm_fStretchMin, 1.0f);
  EXPECT_EQ(wm.wm_fMaxVelocity, 15.0f);
  EXPECT_EQ(wm.wm_vDefaultVelocity, Vector3f(0, 0, -1));
  EXPECT_EQ(wm.wm_fMinRotation, -180.0f);
  EXPECT_EQ(wm.wm_dcCollision, DC_COLLIDE_WITH_SOLIDS);
  EXPECT_EQ(wm.wm_dtDebrisToughness, DT_NORMAL_TO_BREAK);
  EXPECT_EQ(wm.wm_fLifeMax, -1.0f);
  // A flare part: white, a tenth of the screen, square, fading by intensity.
  CFlarePart fp;
  EXPECT_EQ(fp.fp_colColor, 0xFFFFFFFFUL);
  EXPECT_EQ(fp.fp_fSizeOverScreen, 0.1f);
  EXPECT_EQ(fp.fp_fSizeXOverSizeY, 1.0f);
  EXPECT_EQ(fp.fp_ulFlags, (ULONG)FLF_FADEBYINTENSITY);
  EXPECT_EQ(fp.fp_fRotationFactor, 90.0f);
  EXPECT_EQ(fp.fp_fOffset, 1.0f);
  EXPECT_EQ(fp.fp_fLightDesaturation, 0.5f);
}

TEST_F(DestructionKinds, EffectRecordsReadBackFromTheirFiles) {
  CDFXDebris dfxd;
  CWeightedModel &wm = dfxd.dfxd_awmWeightedModels.Push();
  wm.wm_iWeight = 3;
  wm.wm_fLifeMin = 2.5f;
  // Reading makes a new object that the test must delete. The original lives on the stack and goes
  // with the scope.
  CDFXDebris *pdfxd = fxtWrittenAndRead(&dfxd);
  ASSERT_NE(pdfxd, nullptr);
  ASSERT_EQ(pdfxd->dfxd_awmWeightedModels.Count(), 1);
  EXPECT_EQ(pdfxd->dfxd_awmWeightedModels[0].wm_iWeight, 3);
  EXPECT_EQ(pdfxd->dfxd_awmWeightedModels[0].wm_fLifeMin, 2.5f);
  // This field was not set above, so it has to come back with its default of 15 next to the two
  // changed ones.
  EXPECT_EQ(pdfxd->dfxd_awmWeightedModels[0].wm_fMaxVelocity, 15.0f);
  obDeleteObject(pdfxd);
  for (const char *strType : {"CDebrisLaunchParams", "WaterDistorsion", "CWeightedParticlesEffect", "CFlarePart"}) {
    EXPECT_NE(mdFindDataTypeByName(strType), nullptr) << strType;
  }
}

TEST_F(DestructionKinds, FiveParticlePlacementsOnAModelOfDiagonalTwelveUniteFiveSmallCubes) {
  CDFXParticles dfxp;
  // Without placements: the unit cube, whatever the model.
  Placements(dfxp, 0);
  // The scale makes the diagonal exactly 12: the root of 48 is about 6.928, the diagonal of a cube
  // of side 4, and 12 / 6.928 is about 1.732. The sides become about 6.93.
  const Box3f boxModel(Vector3f(0, 0, 0), Vector3f(4, 4, 4) * (12.0f / std::sqrt(48.0f)));
  EXPECT_EQ(dfxp.GetEditorBox(3, boxModel), dfx_boxUnit);
  Placements(dfxp, 5);
  Box3f boxExpected = Box3f::Empty();
  for (INDEX i = 0; i < 5; i++) {
    QuatVect qv;
    // Placement i is drawn with the seed plus i, so seed 3 gives 3, 4, 5, 6 and 7. The cubes reach
    // 0.1 to each side of their placement, and the expected box is the union of the five.
    dfxp.GetDistribution()->GetPlacement(qv, i, 3 + i);
    boxExpected.Include(Box3f(qv.v - Vector3f(0.1f, 0.1f, 0.1f), qv.v + Vector3f(0.1f, 0.1f, 0.1f)));
  }
  const Box3f box = dfxp.GetEditorBox(3, boxModel);
  for (const auto &[fGot, fExpected] : {std::pair{box.x0, boxExpected.x0}, {box.y0, boxExpected.y0},
                                        {box.z0, boxExpected.z0}, {box.x1, boxExpected.x1},
                                        {box.y1, boxExpected.y1}, {box.z1, boxExpected.z1}}) {
    EXPECT_NEAR(fGot, fExpected, 1e-4f);
  }
  // A model box that is empty or not finite gives cubes of no size.
  const Box3f boxPoints = dfxp.GetEditorBox(3, Box3f::Empty());
  // Cubes of no size leave the points themselves, so the box loses 0.1 on either side, 0.2 in
  // width.
  EXPECT_NEAR(boxPoints.x1 - boxPoints.x0, boxExpected.x1 - boxExpected.x0 - 0.2f, 1e-4f);
  constexpr FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  // Compared exactly with the result for the empty box, so a NaN in the model's box takes the same
  // path and does not spread into the result.
  EXPECT_EQ(dfxp.GetEditorBox(3, Box3f(0, 0, 0, fNaN, 1, 1)), boxPoints);
}

TEST_F(DestructionKinds, ADecalWithASchemeTermAndAConfigurationLeavesTwoDecalsPerHit) {
  CDFXDecal dfxd;
  dfxd.dfxs_pdscDecalSpwanConfig = new (mdTypeOf<CDecalSpawnConfig>()) CDecalSpawnConfig;
  dfxd.dfxs_pdscDecalSpwanConfig->dsc_pdcDecal = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  dfxd.dfxs_idFromScheme = IDENT("Crack");
  // The model's decal scheme names a decal for the term.
  Ptr<CDecalScheme> pds = new (mdTypeOf<CDecalScheme>()) CDecalScheme;
  // The lookup goes from the model configuration to its custom data, to the decal scheme, to the
  // entry with this term, to a weighted spawner and its decal. Each link is filled in below, and a
  // missing one would leave the configuration's decal alone.
  CDecalInScheme &dis = pds->ds_asdDecals.Push();
  dis.dis_idTerm = IDENT("Crack");
  CWeightedDecalInScheme &wdis = dis.dis_awdisWeightedDecals.Push();
  wdis.wdis_pdscDecalSpawner = new (mdTypeOf<CDecalSpawnConfig>()) CDecalSpawnConfig;
  wdis.wdis_pdscDecalSpawner->dsc_pdcDecal = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  CJorrCustomModelData *pcmd = new (mdTypeOf<CJorrCustomModelData>()) CJorrCustomModelData;
  pcmd->jcmd_pdsDecalScheme = pds.Get();
  CModelConfiguration *pmc = CModelConfiguration::CreateObject();
  pmc->mc_pcmdScheme = pcmd;
  dk_pmr->SetModelConfiguration(pmc);
  // The renderable turned a quarter about y: the ray goes along -x.
  const Quaternion qTurn = mthAxisAngleToQuaternion(0, 1, 0, 3.14159265f / 2.0f);
  dk_pmr->SetRelativePlacement(QuatVect(qTurn, Vector3f(1, 2, 3)));
  const Vector3f vForward = qTurn.Rotate(Vector3f(0, 0, -1));
  // The turn takes (0, 0, -1) to (-1, 0, 0). The wall is centred at x 1 - 9 = -8 with its near
  // face at x -7, 8 units ahead and within the reach of 10.
  AddBox(Vector3f(1, 2, 3) + vForward * 9.0f, Vector3f(2, 20, 20));
  Spawn(dfxd);
  // One ray hit gives two decals, one for the term found in the model's scheme and one from the
  // effect's own configuration.
  ASSERT_EQ(_amDkDecals.size(), 2u);
  // Oriented as the placement.
  const Matrix33f mTurn = mthQuaternionToMatrix(qTurn);
  for (const Matrix34f &m : _amDkDecals) {
    EXPECT_NEAR(m.m00, mTurn.m00, 1e-4f);
    EXPECT_NEAR(m.m02, mTurn.m02, 1e-4f);
    EXPECT_NEAR(m.m20, mTurn.m20, 1e-4f);
  }
  // The term missing from the scheme: only the configuration's decal.
  _amDkDecals.clear();
  dfxd.dfxs_idFromScheme = IDENT("Hole");
  Spawn(dfxd);
  // The model has a scheme here, but without this term, so the lookup comes back empty and the
  // configuration's decal is still left.
  EXPECT_EQ(_amDkDecals.size(), 1u);
}

TEST_F(DestructionKinds, RaysThatHitAPuppetOrAnItemLeaveNoDecalAndNoGroundEffect) {
  CDkPuppet *ppu = memNewTypedObject<CDkPuppet>(mdTypeOf<CDkPuppet>());
  CEntity *penItem = memNewTypedObject<CBaseEntity>(mdTypeOf<CBaseEntity>());
  Ptr<CJorrMaterial> pjm = new (mdTypeOf<CJorrMaterial>()) CJorrMaterial;
  pjm->sm_ppsParticleScheme = new (mdTypeOf<CParticleScheme>()) CParticleScheme;
  CPFXInScheme &pfxis = pjm->sm_ppsParticleScheme->ps_apfxisPFX.Push();
  pfxis.pfxis_idName = IDENT("Dust");
  pfxis.pfxis_awpfxisWeightedPFX.Push().wpfxis_pefEffect = tstNewProbeEffect(FXLT_ONCE, 1.0f, {0.0f});
  CDFXDecal dfxd;
  dfxd.dfxs_pdscDecalSpwanConfig = new (mdTypeOf<CDecalSpawnConfig>()) CDecalSpawnConfig;
  dfxd.dfxs_pdscDecalSpwanConfig->dsc_pdcDecal = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  CDFXGroundFX dfxg;
  dfxg.dfxg_idGroundEffect = IDENT("Dust");
  // Both pointers are brought to CEntity so that the list has one element type. The plain base
  // entity plays the part of the item.
  for (CEntity *penOwner : {static_cast<CEntity *>(ppu), penItem}) {
    // A wall 8 ahead and a floor 0.5 below, both of that owner.
    AddBox(Vector3f(1, 2, -6), Vector3f(20, 20, 2), pjm.Get(), penOwner);
    // The wall and the floor stand at the distances that gave a hit in the two tests above, and
    // the floor's material has the wanted effect. The owner is the difference that leads to no
    // mark.
    AddBox(Vector3f(1, 0.5f, 3), Vector3f(20, 2, 20), pjm.Get(), penOwner);
    Spawn(dfxd);
    Spawn(dfxg);
    EXPECT_TRUE(_amDkDecals.empty());
    EXPECT_TRUE(Spawned<CEntity>().empty());
    // Removed before the next owner's boxes are added, so that owner is tested alone, and before
    // the owners are deleted below, since the hulls point at them.
    RemoveHulls();
  }
  obDeleteObject(penItem);
  obDeleteObject(ppu);
}

TEST_F(DestructionKinds, AnEntityOfBoxTwoBySixByFourGetsAnAppearEffectOfStretchSixRaisedTwoPointOne) {
  CGlobalGameJorrParams ggp;
  ggp.ggp_pfxSpawnEffect = tstNewProbeEffect(FXLT_ONCE, 1.0f, {0.0f});
  // ggp lives on the stack, so the earlier pointer has to be put back before the test returns.
  CGlobalGameJorrParams *pggpSaved = prjGetGlobalGameJorrParams();
  CBaseEntity *pen = memNewTypedObject<CBaseEntity>(mdTypeOf<CBaseEntity>());
  // Without the game's parameters, or without a renderable, nothing plays.
  prjSetGlobalGameJorrParams(nullptr);
  // One condition is missing at a time: here the parameters are null and the renderable is there,
  // and two lines on it is the other way round.
  pen->SpawnAppearEffect(dk_pmr);
  prjSetGlobalGameJorrParams(&ggp);
  pen->SpawnAppearEffect(nullptr);
  EXPECT_TRUE(Spawned<CEntity>().empty());
  CModelConfiguration *pmc = CModelConfiguration::CreateObject();
  pmc->SetBoundingBox(Box3f(-1, 0, -2, 1, 6, 2));
  dk_pmr->SetModelConfiguration(pmc);
  pen->SpawnAppearEffect(dk_pmr);
  std::vector<CSimpleEffectEntity *> apen = Spawned<CSimpleEffectEntity>();
  // Put back before the first ASSERT that could leave the test early. Otherwise a failure there
  // would leave the global pointing at a dead local.
  prjSetGlobalGameJorrParams(pggpSaved);
  obDeleteObject(pen);
  ASSERT_EQ(apen.size(), 1u);
  EXPECT_NEAR(apen[0]->en_qvInitialPlacement.v.y, 2.0f + 2.1f, 1e-4f);
  EXPECT_EQ(apen[0]->en_qvInitialPlacement.v.x, 1.0f);
  EXPECT_EQ(apen[0]->en_pfxEffect.Get(), ggp.ggp_pfxSpawnEffect.Get());
  // The box measures 2 by 6 by 4, and the stretch is its largest side, 6. The sound or light
  // ranges checked below grow with it: 6 * 80 = 480 and 6 * 20 = 120.
  EXPECT_EQ(apen[0]->en_fEffectStretch, 6.0f);
  EXPECT_EQ(apen[0]->en_fFallOff, 6.0f * 80.0f);
  EXPECT_EQ(apen[0]->en_fHotSpot, 6.0f * 20.0f);
}
