// Static models in a world: their model, their collision through the parts
// of a mechanism template, hiding that lets rays through, the collision
// set-up of a changed model, the mechanism hung on a parent entity, and the
// looping sound of an animation event.
#include "Game/Tests/WorldObjects/StaticModels/StaticModelTestSupport.h"
#include "Game/Project/CollisionCategories.h"
#include "Game/Environment/Effects/SimpleEffectEntity.h"
#include "Game/Materials/JorrMaterial.h"
#include "Game/Materials/MaterialHitEffects.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Rendering/Decals/DynamicDecalSpawn.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Physics/Templates/HullTemplate.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Aspects/ParentingComponent.h"
#include "Engine/World/Properties/EntityClass.h"
#include "ScriptLua/Interface/LuaScriptInterface.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Simulation/Simulation.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include "Engine/Model/AnimEvents/StaticModelAnimEventsData.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Game/Tests/Support/SoundEventModel.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include <gtest/gtest.h>

namespace {

class StaticModelEntity : public StaticModelWorldFixture {
protected:
  // The hull a solid ray straight down from (x, 5, 0) hits first, or null.
  static CHull *HullBelow(FLOAT fX, FLOAT *pfDistance = nullptr) {
    CCollisionRayCaster crc;
    crc.SetRay(Vector3f(fX, 5, 0), Vector3f(0, -1, 0));
    crc.SetMaxDistance(20.0f);
    // A ray the game's categories let hit solids (two solids never meet).
    crc.SetRayType(CCollisionCategory("range_damage_ray"));
    if (!crc.CastRay()) return nullptr;
    if (pfDistance != nullptr) *pfDistance = crc.GetHitDistance();
    return crc.GetHitObject();
  }
};

}  // namespace

TEST_F(StaticModelEntity, AThreePartMechanismShowsItsModelAndCollidesAsItsPartsUntilHidden) {
  Ptr<CModelConfiguration> pmc = smtThreePartModel("Default");
  CStaticModelEntity *pen = Place(NewProperties(pmc, "Default", Vector3f(10, 0, 0)));
  ASSERT_NE(pen, nullptr);
  CModelComponent *pmco = pen->en_pecoModel;
  ASSERT_NE(pmco, nullptr);
  CModelRenderable *pmr = pen->GetModelRenderable();
  ASSERT_NE(pmr, nullptr);
  EXPECT_EQ(pmr->GetModelConfiguration(), pmc.Get());
  EXPECT_FALSE(pmco->IsHidden());
  EXPECT_TRUE(pmr->IsInDomain());
  EXPECT_NE(pmr->as_ulFlags & 0x2000, 0u);  // a static component
  EXPECT_EQ(pen->FindComponent(mdTypeOf<CModelComponent>()), pmco);
  CMechanism *pmch = pen->GetMechanism();
  ASSERT_NE(pmch, nullptr);
  ASSERT_EQ(pmch->GetPartCount(), 3);
  EXPECT_EQ(pmco->mc_idCollisionTypeToRestore, IDENT("solid"));

  // Each part stops the ray on its top face; the gaps between them do not.
  const struct {
    FLOAT fX;
    const char *strPart;
  } atc[] = {{8.0f, "Left"}, {10.0f, "Middle"}, {12.0f, "Right"}, {9.0f, nullptr}, {11.0f, nullptr}};
  for (const auto &tc : atc) {
    FLOAT fDistance = 0;
    CHull *phu = HullBelow(tc.fX, &fDistance);
    if (tc.strPart == nullptr) {
      EXPECT_EQ(phu, nullptr) << tc.fX;
      continue;
    }
    ASSERT_NE(phu, nullptr) << tc.fX;
    EXPECT_EQ(phu, pmch->GetPartAspect(pmch->GetPartIndex(IDENT(tc.strPart)))) << tc.strPart;
    EXPECT_EQ(phu->as_penOwner, pen);
    EXPECT_NEAR(fDistance, 4.5f, 1e-4f) << tc.strPart;
  }

  // Hidden, rays pass through; shown again, they hit.
  pmco->Hide();
  EXPECT_TRUE(pmr->IsHidden());
  for (FLOAT fX : {8.0f, 10.0f, 12.0f}) EXPECT_EQ(HullBelow(fX), nullptr) << fX;
  pmco->Show();
  EXPECT_FALSE(pmr->IsHidden());
  for (FLOAT fX : {8.0f, 10.0f, 12.0f}) EXPECT_NE(HullBelow(fX), nullptr) << fX;

  // Moving the entity takes the model and the root part along.
  pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(20, 0, 0)));
  EXPECT_EQ(pmr->GetAbsolutePlacement().v, Vector3f(20, 0, 0));
  EXPECT_EQ(HullBelow(10.0f), nullptr);
  EXPECT_EQ(HullBelow(20.0f), pmch->GetPartAspect(0));
}

TEST_F(StaticModelEntity, ACollisionTypeGivesItsLayerAndNoCollisionMakesNoMechanism) {
  const struct {
    CollisionType clt;
    const char *strLayer;
  } atc[] = {{CT_NO_COLLISION, ""},
             {CT_NORMAL_COLLISION, "solid"},
             {CT_SHOOTABLE_GHOST, "shootable_ghost"},
             {CT_SHOOT_TROUGH_SOLID, "shoot_trough_solid"},
             {CT_BLOCK_CHARACTERS, "block_characters"},
             {CT_BLOCK_PLAYER, "block_player"},
             {CT_BREAK_ON_TOUCH, "break_on_touch"},
             {CT_GHOST_EFFECTOR, "ghost_effector"},
             {(CollisionType)8, ""},
             {(CollisionType)-1, ""}};
  for (const auto &tc : atc) EXPECT_EQ(CStaticModelEntity::GetCollisionLayerName(tc.clt), IDENT(tc.strLayer));

  CStaticModelProperties *pep = NewProperties(smtThreePartModel("Default"), "Default", Vector3f(0, 0, 0));
  pep->ep_cltCollisionType = CT_NO_COLLISION;
  CStaticModelEntity *pen = Place(pep);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->GetMechanism(), nullptr);
  EXPECT_EQ(HullBelow(0.0f), nullptr);
  // The placed layer reaches every hull.
  CStaticModelProperties *pepGhost = NewProperties(smtThreePartModel("Default"), "Default", Vector3f(0, 0, 0));
  pepGhost->ep_cltCollisionType = CT_SHOOTABLE_GHOST;
  CMechanism *pmch = Place(pepGhost)->GetMechanism();
  ASSERT_NE(pmch, nullptr);
  ASSERT_EQ(pmch->GetPartCount(), 3);
  for (INDEX i = 0; i < 3; i++) {
    CHull *phu = dynamic_cast<CHull *>(pmch->GetPartAspect(i));
    ASSERT_NE(phu, nullptr);
    EXPECT_EQ(phu->hu_caCategory, CCollisionCategory("shootable_ghost"));
  }
}

TEST_F(StaticModelEntity, AChangedModelLackingTheNamedMechanismIsReportedAndGetsNone) {
  Ptr<CModelConfiguration> pmcOwn = smtThreePartModel("Door");
  CStaticModelEntity *pen = Place(NewProperties(pmcOwn, "Door", Vector3f(0, 0, 0)));
  ASSERT_NE(pen, nullptr);
  ASSERT_NE(pen->GetMechanism(), nullptr);
  // Another model without "Door": the message, and no mechanism at all.
  Ptr<CModelConfiguration> pmcOther = smtThreePartModel("Gate");
  CLogLines ll(LL_ALL);
  pen->en_pecoModel->ChangeToModel(pmcOther);
  const CString strFile = pmcOther->GetFileName();
  EXPECT_TRUE(ll.Has(CString::PrintF("StaticModelEntity::SetupCollision(): Model \"%1\" doesn't have required "
                                     "mechanism: \"Door\".\n",
                                     strFile)
                       .ConstData()))
    << ::testing::PrintToString(ll.Lines());
  EXPECT_EQ(pen->GetMechanism(), nullptr);
  EXPECT_EQ(HullBelow(0.0f), nullptr);
  // Back to its own model: the mechanism is built again with the stored
  // layer.
  pen->en_pecoModel->ChangeToModel(pmcOwn);
  ASSERT_NE(pen->GetMechanism(), nullptr);
  EXPECT_EQ(pen->GetMechanism()->GetPartCount(), 3);
  EXPECT_NE(HullBelow(0.0f), nullptr);
  // A model that has none of the name while its own has none either gets a
  // mechanism of its mesh.
  pen->en_pecoModel->mc_idMechanism = IDENT("Hatch");
  pen->en_pecoModel->ChangeToModel(pmcOther);
  EXPECT_NE(pen->GetMechanism(), nullptr);
  // While hidden the model changes without any collision set-up.
  pen->en_pecoModel->Hide();
  CMechanism *pmchBefore = pen->GetMechanism();
  pen->en_pecoModel->ChangeToModel(pmcOwn);
  EXPECT_EQ(pen->GetMechanism(), pmchBefore);
}

TEST_F(StaticModelEntity, AMechanismHangsOnTheParentsPartAndLetsGoWhenRemoved) {
  CStaticModelProperties *pepParent = NewProperties(smtThreePartModel("Default"), "Default", Vector3f(0, 0, 0));
  CStaticModelEntity *penParent = Place(pepParent);
  ASSERT_NE(penParent->GetMechanism(), nullptr);
  CAspect *pasRight = penParent->GetAspect(IDENT("Right"));
  ASSERT_NE(pasRight, nullptr);

  CStaticModelProperties *pepChild = NewProperties(smtThreePartModel("Default"), "Default", Vector3f(0, 3, 0));
  pepChild->SetParent(pepParent);
  pepChild->ep_idParentPart = IDENT("Right");
  CStaticModelEntity *penChild = Place(pepChild);
  ASSERT_NE(penChild, nullptr);
  CParentingComponent *ppc = penChild->en_pecoParenting;
  ASSERT_NE(ppc, nullptr);
  EXPECT_EQ(ppc->eco_henParent.Get(), penParent);
  CMechanism *pmch = penChild->GetMechanism();
  ASSERT_NE(pmch, nullptr);
  CAspect *pasFirst = pmch->GetPartAspect(0);
  EXPECT_EQ(ppc->eco_pasAttachedAspect, pasFirst);
  EXPECT_EQ(pasFirst->as_pasParent, pasRight);

  // Removing detaches it from the parent before it goes.
  CStaticModelEntity::RemoveMechanism(penChild->en_pecoModel);
  EXPECT_EQ(penChild->GetMechanism(), nullptr);
  EXPECT_EQ(ppc->eco_pasAttachedAspect, nullptr);
  EXPECT_EQ(pasRight->as_pasFirstChild, nullptr);

  // Set up again, then the parent goes: removing must not keep a pointer to
  // the deleted part.
  CStaticModelEntity::SetupCollision(penChild->en_pecoModel, IDENT("solid"));
  ASSERT_NE(penChild->GetMechanism(), nullptr);
  EXPECT_NE(ppc->eco_pasAttachedAspect, nullptr);
  pepParent->DeleteEntity();
  CStaticModelEntity::RemoveMechanism(penChild->en_pecoModel);
  EXPECT_EQ(ppc->eco_pasAttachedAspect, nullptr);
  EXPECT_EQ(penChild->GetMechanism(), nullptr);
}

namespace {
INDEX _ctSmeDecals = 0;
void SmeCountDecal(INDEX, CDecalConfig *, const Matrix34f &, const Box2f &, FLOAT, FLOAT, const Vector2f &,
                   CStaticStackArray<SDecalTarget> &) {
  _ctSmeDecals++;
}
}  // namespace

TEST_F(StaticModelEntity, ARayHitOnAPartsMaterialPlacesItsDecalAndMakesOneSimpleEffectEntity) {
  CEntityClass::RegisterInModule(
    new (mdTypeOf<CEntityClass>()) CEntityClass("CSimpleEffectEntity", "CSimpleEffectProperties"), smt_prfModule, 0xB);
  // The parts are of a game material whose schemes give a decal and an effect.
  Ptr<CJorrMaterial> pjm = new (mdTypeOf<CJorrMaterial>()) CJorrMaterial;
  Ptr<CEffect> pef = new (mdTypeOf<CEffect>()) CEffect;
  pjm->sm_ppsParticleScheme = new (mdTypeOf<CParticleScheme>()) CParticleScheme;
  CPFXInScheme &pfxis = pjm->sm_ppsParticleScheme->ps_apfxisPFX.Push();
  pfxis.pfxis_idName = IDENT("BulletHit");
  pfxis.pfxis_awpfxisWeightedPFX.Push().wpfxis_pefEffect = pef;
  pjm->sm_pssDecalScheme = new (mdTypeOf<CDecalScheme>()) CDecalScheme;
  CDecalInScheme &dis = pjm->sm_pssDecalScheme->ds_asdDecals.Push();
  dis.dis_idTerm = IDENT("BulletHit");
  Ptr<CDecalSpawnConfig> pdsc = new (mdTypeOf<CDecalSpawnConfig>()) CDecalSpawnConfig;
  pdsc->dsc_pdcDecal = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  dis.dis_awdisWeightedDecals.Push().wdis_pdscDecalSpawner = pdsc;
  Ptr<CModelConfiguration> pmc = smtThreePartModel("Default");
  pmc->mc_pmthMechanisms->mts_cmtMechanisms[0]->mt_mptRoot.mpt_astShapes[0].mst_pmaMaterial = pjm.Get();
  // The world keeps decals of the event in a list of its name.
  CDecalGroupHolder *pdghSaved = renGetCurrentDecalGroups();
  FDecalCollector *pfnSaved = renGetDecalCollector();
  const BOOL bDecalsSaved = prj_bEnableDynamicDecals;
  const INDEX iSkinSaved = prj_iBloodAndGoreSkin;
  Ptr<CDecalGroupHolder> pdgh = new (mdTypeOf<CDecalGroupHolder>()) CDecalGroupHolder;
  pdgh->dgh_adgcGroups.New(1);
  pdgh->dgh_adgcGroups[0].dgc_idGroupID = IDENT("BulletHit");
  pdgh->dgh_adgcGroups[0].dgc_ctMaxDecals = 4;
  decSetGlobalDecalGroups(pdgh.Get());
  renSetUpCurrentWorldDecals();
  renSetDecalCollector(SmeCountDecal);
  prj_bEnableDynamicDecals = TRUE;
  prj_iBloodAndGoreSkin = 0;
  _ctSmeDecals = 0;

  CStaticModelEntity *pen = Place(NewProperties(pmc, "Default", Vector3f(0, 0, 0)));
  ASSERT_NE(pen, nullptr);
  CCollisionRayCaster crc;
  crc.SetRay(Vector3f(0, 5, 0), Vector3f(0, -1, 0));
  crc.SetMaxDistance(20.0f);
  crc.SetRayType(CCollisionCategory("range_damage_ray"));
  ASSERT_TRUE(crc.CastRay());
  CPrimitiveHull *pph = dynamic_cast<CPrimitiveHull *>(crc.GetHitObject());
  ASSERT_NE(pph, nullptr);
  ASSERT_EQ(pph->GetMaterial(), pjm.Get());
  matSpawnHitEffect(IDENT("BulletHit"), nullptr, pph->GetMaterial(), crc.GetHitPoint(), Quaternion::Identity(),
                    Vector3f(0, -1, 0), crc.GetHitNormal(), 1.0f, 1.0f, 1, 0.0f, 0.0f);
  EXPECT_EQ(_ctSmeDecals, 1);
  std::vector<CSimpleEffectEntity *> apen;
  for (INDEX i = 0; i < smt_pwo->wo_cenEntities.Count(); i++) {
    if (auto *pense = dynamic_cast<CSimpleEffectEntity *>(smt_pwo->wo_cenEntities[i])) apen.push_back(pense);
  }
  ASSERT_EQ(apen.size(), 1u);
  EXPECT_EQ(apen[0]->en_pfxEffect.Get(), pef.Get());
  EXPECT_NEAR(apen[0]->en_qvInitialPlacement.v.y, 0.5f, 1e-4f);

  apen[0]->Delete();
  pen->Delete();
  renSetDecalCollector(pfnSaved);
  decSetGlobalDecalGroups(pdghSaved);
  prj_bEnableDynamicDecals = bDecalsSaved;
  prj_iBloodAndGoreSkin = iSkinSaved;
}

TEST_F(StaticModelEntity, ALoopingSoundEventPlaysItsSchemeTermInTheWorldUntilTheEventEnds) {
  const Time tmSaved = tim_tmCurrentTime;
  timSetCurrentTime(atsSeconds(100.0));
  {
    // Sounds play on the world's sound list of a back end that keeps time.
    CRecordingSoundSystem rss(atsSeconds(100.0));
    Ptr<CStaticSound> pssHum = new (mdTypeOf<CStaticSound>()) CStaticSound;
    sndtestUpload(pssHum, 2.0f);
    // "Hum" carries a sound event at 0.2 s; the model's scheme plays its term
    // looping.
    Ptr<CModelConfiguration> pmc = smtThreePartModel("Default");
    semAddHumAnimations(pmc);
    semSetHumScheme(pmc, pssHum.Get(), SCF_3D | SCF_LOOPING);

    CStaticModelEntity *pen = Place(NewProperties(pmc, "Default", Vector3f(0, 0, 0)));
    ASSERT_NE(pen, nullptr);
    CAnimQueue *paq = &pen->GetModelRenderable()->GetModelInstance()->mi_aqAnimQueue;
    CAnimQueue::NewClearState(paq, 0.0f);
    CAnimQueue::AddAnim(paq, IDENT("Hum"), PAF_LOOPING, 1.0f, 1.0f, 0);
    pen->EnsureAnimEventsData();
    CStaticModelAnimEventsData *psmaed = pen->GetAnimEventsData();
    ASSERT_NE(psmaed, nullptr);
    timSetCurrentTime(atsSeconds(100.5));
    pen->OnStep();
    CSoundSource *pss = psmaed->smaed_apssSoundSources[0];
    ASSERT_NE(pss, nullptr);
    EXPECT_TRUE(pss->ss_pscChannel->IsPlaying());
    EXPECT_EQ(pss->ss_pscChannel->sc_pbsPlaying.Get(), pssHum.Get());
    EXPECT_EQ(pss->ss_pscChannel->sc_hsslList.Get(), wldGetSoundSyncList());
    EXPECT_EQ(psmaed->smaed_csoSoundAnimEventsToTerminate.Count(), 1);
    // Still looping a few seconds on, past the sound's own length.
    rss.Update(atsSeconds(103.0));
    EXPECT_TRUE(pss->ss_pscChannel->IsPlaying());
    // A state without the event ends it, and its sound with it.
    CAnimQueue::NewClearState(paq, 0.0f);
    CAnimQueue::AddAnim(paq, IDENT("Still"), PAF_LOOPING, 1.0f, 1.0f, 0);
    timSetCurrentTime(atsSeconds(103.1));
    pen->OnStep();
    EXPECT_FALSE(pss->ss_pscChannel->IsPlaying());
    EXPECT_EQ(psmaed->smaed_csoSoundAnimEventsToTerminate.Count(), 0);
    pen->DeleteAnimEventsData();
  }
  timSetCurrentTime(tmSaved);
}
