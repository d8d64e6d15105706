// A puppet breaking into debris, teleporting, counting the kills of what its
// death spawns, dipping into content, and the resets of its speed and touch.
#include "Game/Tests/Puppet/Damage/PuppetDamageSupport.h"
#include "Game/Tests/Support/NotingDestructionEffect.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"
#include "Game/Stats/GameStats.h"
#include "Game/WorldObjects/Fluids/FluidEntity.h"
#include "Engine/Physics/Hulls/Fields/FluidHull.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Effects/Destruction/DestructionEffect.h"
#include "Engine/Model/Resources/Configurations/ConfigurationReferences.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Network/NetworkState.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

class PuppetLifecycleOps : public PuppetDamageFixture {
protected:
  SNetworkState plo_nsSaved;
  CMechanism *plo_pmch = nullptr;

  void SetUp(void) override {
    PuppetDamageFixture::SetUp();
    plo_nsSaved = netGetState();
  }
  void TearDown(void) override {
    netSetState(plo_nsSaved);
    PuppetDamageFixture::TearDown();
    if (plo_pmch != nullptr) memDeleteTypedObject(plo_pmch, mdTypeOf<CMechanism>());
  }
  // A mechanism without parts, kept by the test; Release before the end.
  void GiveMechanism(CPuppetEntity *pen) {
    plo_pmch = new (mdTypeOf<CMechanism>()) CMechanism;
    pen->en_pmch = plo_pmch;
  }
  static void SetClient(void) {
    SNetworkState ns;
    ns.ns_bInterface = TRUE;
    ns.ns_bConnectedClient = TRUE;
    netSetState(ns);
  }
  // A model with one destruction variant per effect, the effects noting.
  static void GiveDestructions(CPuppetEntity *pen, Ptr<CModelConfiguration> &pmc, std::vector<CNotingDFX *> apdfx) {
    CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    pmr->as_ulFlags |= ASF_OWNERLESS;
    pmc = new (mdTypeOf<CModelConfiguration>()) CModelConfiguration;
    pmr->SetModelConfiguration(pmc);
    pen->en_pre = pmr;
    pmc->mc_pdhDestructions = new (mdTypeOf<CDestructionHolder>()) CDestructionHolder;
    for (CNotingDFX *pdfx : apdfx) {
      CDestructionConfig *pdc = new (mdTypeOf<CDestructionConfig>()) CDestructionConfig;
      pdc->dc_idName = IDENT("Default");
      pdc->dc_cdeEffects.Add(pdfx);
      pmc->mc_pdhDestructions->dh_cdcConfigs.Add(pdc);
    }
  }
  // The effects are the test's: the configurations let go of them.
  static void ReleaseDestructions(Ptr<CModelConfiguration> &pmc) {
    CDestructionHolder *pdh = pmc->mc_pdhDestructions.Get();
    for (INDEX i = 0; i < pdh->dh_cdcConfigs.Count(); i++) pdh->dh_cdcConfigs[i]->dc_cdeEffects.Clear();
  }
  BOOL LookPending(CFoeManagerEntity *pfm) {
    return PendingCall(pfm, pfm->mdGetDataType()) == &mdMethodThunk<&CFoeManagerEntity::LookForFoe>;
  }
  // A puppet of the alignment in the world information, with a brain whose
  // foe manager looks for a foe.
  CDmgTestPuppet *NewRegisteredPuppet(EBrainAligment ba, CFoeManagerEntity *&pfm) {
    CDmgTestPuppet *pen = NewPuppet(100, 0);
    pen->en_baAlignment = ba;
    CDmgTestBrain *pbr = new (mdTypeOf<CDmgTestBrain>()) CDmgTestBrain;
    wldAddEntity(pbr);
    pen->en_henBrain = pbr;
    pbr->en_henPuppet = pen;
    pfm = new (mdTypeOf<CFoeManagerEntity>()) CFoeManagerEntity;
    wldAddEntity(pfm);
    pfm->en_henBrain = pbr;
    pbr->en_henFoeManager = pfm;
    pen->RegisterWithWorldInfo();
    return pen;
  }
};

}  // namespace

TEST_F(PuppetLifecycleOps, TheServerChoosesTheDebrisAndAClientTakesItsChoice) {
  struct {
    const char *strCase;
    BOOL bClient;
    INDEX iSynced;
    INDEX iSpawned;  // -1: none
  } aCases[] = {
    {"server", FALSE, 7, 0},
    {"client", TRUE, 1, 1},
    {"client told of a variant the model lacks", TRUE, 5, -1},
    {"client told of none", TRUE, -1, -1},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    netSetState(plo_nsSaved);
    if (c.bClient) SetClient();
    CNotingDFX dfx0, dfx1;
    Ptr<CModelConfiguration> pmc;
    CDmgTestPuppet *pen = NewPuppet(100, 0);
    GiveDestructions(pen, pmc, {&dfx0, &dfx1});
    pen->dtp_ppp->pp_pbpBody.pbp_fStretch = 2.0f;
    pen->en_dmtDeathDamageType = DMT_EXPLOSION;  // only "Default" variants: the first
    pen->en_iSynced = c.iSynced;
    pen->en_vNetMechVelocity = Vector3f(1, 2, 3);
    pen->Destroy(1);
    EXPECT_TRUE(pen->en_pnfNetFlags & PNF_EXPLODED);
    EXPECT_TRUE(pen->en_plfLocalFlags & PLF_EXPLODED);
    EXPECT_TRUE(pen->en_pre->IsHidden());
    const Vector3f vVelocity = c.bClient ? Vector3f(1, 2, 3) : Vector3f(0, 0, 0);
    if (!c.bClient) {
      // A body at rest: nothing to pass on; the choice is sent.
      EXPECT_EQ(pen->en_iSynced, 0);
      EXPECT_EQ(pen->en_vNetMechVelocity, vVelocity);
    }
    CNotingDFX *apdfx[2] = {&dfx0, &dfx1};
    for (INDEX i = 0; i < 2; i++) {
      ASSERT_EQ(apdfx[i]->nd_adep.size(), i == c.iSpawned ? 1u : 0u) << i;
      if (i != c.iSpawned) continue;
      const CJorrDFXParams &dep = apdfx[i]->nd_adep[0];
      EXPECT_EQ(dep.dep_pmrModelRenderable, pen->en_pre);
      EXPECT_EQ(dep.dep_penOwner, (CEntity *)pen);
      EXPECT_EQ(dep.dep_vVelocity, vVelocity);
      EXPECT_FLOAT_EQ(dep.dep_fModelStretch, pen->GetEffectStretch());
      EXPECT_TRUE(dep.dep_bFirstLoopInCascade);
      EXPECT_FLOAT_EQ(dep.dep_fMinDistanceToDisappear, 10.0f);
    }
    ReleaseDestructions(pmc);
  }
}

TEST_F(PuppetLifecycleOps, ATeleportMakesPuppetsOfOtherAlignmentsLookForFoesAgain) {
  for (BOOL bClient : {FALSE, TRUE}) {
    SCOPED_TRACE(bClient ? "client" : "server");
    netSetState(plo_nsSaved);
    if (bClient) SetClient();
    CFoeManagerEntity *pfmSelf = nullptr, *pfmAlly = nullptr, *pfmFoe = nullptr, *pfmNeutral = nullptr;
    CDmgTestPuppet *pen = NewRegisteredPuppet(BA_EVIL, pfmSelf);
    NewRegisteredPuppet(BA_EVIL, pfmAlly);
    NewRegisteredPuppet(BA_GOOD, pfmFoe);
    NewRegisteredPuppet(BA_NEUTRAL, pfmNeutral);
    GiveMechanism(pen);
    EXPECT_TRUE(pen->Teleport(QuatVect(Quaternion::Identity(), Vector3f(5, 0, 0)), FALSE));
    EXPECT_FALSE(LookPending(pfmSelf));
    EXPECT_FALSE(LookPending(pfmAlly));
    EXPECT_EQ(LookPending(pfmFoe), !bClient);
    EXPECT_EQ(LookPending(pfmNeutral), !bClient);
    pen->en_pmch = nullptr;
    memDeleteTypedObject(plo_pmch, mdTypeOf<CMechanism>());
    plo_pmch = nullptr;
  }
}

TEST_F(PuppetLifecycleOps, OnlyAMechanismIsTeleportedAndItFacesWhereItWasPut) {
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  const Vector3f vLook(0.3f, 0.1f, 0.0f);
  pen->en_vDesiredLookDirEul = vLook;
  const QuatVect qvTarget(mthHPBToQuaternion(1.0f, 0.0f, 0.0f), Vector3f(5, 0, 0));
  EXPECT_FALSE(pen->TeleportMechanism(qvTarget, TRUE));
  EXPECT_FALSE(pen->Teleport(qvTarget, TRUE));
  EXPECT_EQ(pen->en_vDesiredLookDirEul, vLook);
  EXPECT_FALSE(pen->en_pnfNetFlags & PNF_CREATE_SPAWN_EFFECT);
  // A model alone is not moved, by a teleport or by the entity framework's
  // placement: the puppet is still read where its model stands (the
  // puppet's own placement, which this test puppet replaces).
  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pmr->as_ulFlags |= ASF_OWNERLESS;
  const QuatVect qvModel(Quaternion::Identity(), Vector3f(-1, 0, 2));
  pmr->SetAbsolutePlacement(qvModel);
  pen->en_pre = pmr;
  EXPECT_FALSE(pen->TeleportMechanism(qvTarget, TRUE));
  EXPECT_FALSE(pen->Teleport(qvTarget, FALSE));
  pen->CPuppetEntity::SetPlacement(qvTarget);
  EXPECT_EQ(pmr->GetAbsolutePlacement().v, qvModel.v);
  QuatVect qvRead;
  pen->CPuppetEntity::GetPlacement(qvRead);
  EXPECT_EQ(qvRead.v, qvModel.v);
  EXPECT_EQ(pen->en_vDesiredLookDirEul, vLook);

  GiveMechanism(pen);
  EXPECT_TRUE(pen->TeleportMechanism(qvTarget, FALSE));
  EXPECT_NEAR(pen->en_vDesiredLookDirEul.x, 1.0f, 1e-4f);
  EXPECT_NEAR(pen->en_vDesiredLookDirEul.y, 0.0f, 1e-4f);
  // A teleport keeps the motion; the entity framework's teleport ends at rest.
  plo_pmch->SetLinearVelocity(Vector3f(1, 0, 0));
  EXPECT_TRUE(pen->Teleport(qvTarget, FALSE));
  EXPECT_EQ(plo_pmch->mch_vVelocity, Vector3f(1, 0, 0));
  pen->Teleport(qvTarget);
  EXPECT_EQ(plo_pmch->mch_vVelocity, Vector3f(0, 0, 0));
  pen->en_pmch = nullptr;
}

TEST_F(PuppetLifecycleOps, TheDeathSpawnerCountsWhatItWouldHaveSpawned) {
  CSpawnerEntity *pspnTemplate = new (mdTypeOf<CSpawnerEntity>()) CSpawnerEntity;
  wldAddEntity(pspnTemplate);
  pspnTemplate->en_ctTotal = 4;
  CSpawnerEntity *pspnDeath = new (mdTypeOf<CSpawnerEntity>()) CSpawnerEntity;
  wldAddEntity(pspnDeath);
  pspnDeath->en_bDeathSpawner = TRUE;
  CDmgTestPuppet *penSpawnee = NewPuppet(100, 0);
  penSpawnee->en_baAlignment = BA_EVIL;
  penSpawnee->dtp_ppp->pp_mppMiscPuppetParams.mpp_bCountsAsKill = TRUE;
  penSpawnee->en_henSpawner = pspnDeath;
  pspnDeath->en_henOwner = penSpawnee;

  CDmgTestPuppet *pen = NewPuppet(100, 0);
  pen->en_baAlignment = BA_EVIL;
  pen->dtp_ppp->pp_mppMiscPuppetParams.mpp_bCountsAsKill = TRUE;
  pen->en_henDeathSpawner = pspnDeath;
  struct {
    BOOL bTemplate;
    INDEX ctExpected;  // the puppet's own, then what its death spawns
  } aCases[] = {{FALSE, 1 + 1}, {TRUE, 4 + 4}};
  for (const auto &c : aCases) {
    pen->en_henSpawner = c.bTemplate ? Handle<CEntity>(pspnTemplate) : Handle<CEntity>();
    CLevelStats ls;
    pen->CountKill(ls, 1, FALSE);
    EXPECT_EQ(ls.ls_ctKills.Get(), c.ctExpected) << c.bTemplate;
  }
  // A spawnee that dies into its own spawner ends the count instead of
  // counting for ever.
  penSpawnee->en_henDeathSpawner = pspnDeath;
  pspnDeath->en_ctTotal = 3;
  CLevelStats ls;
  pen->en_henSpawner = Handle<CEntity>();
  pen->CountKill(ls, 1, FALSE);
  EXPECT_GT(ls.ls_ctKills.Get(), 2);
  EXPECT_LT(ls.ls_ctKills.Get(), 100);
}

TEST_F(PuppetLifecycleOps, ContentContactKeepsTheDeepestShareAndTheFluidsMaterial) {
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  CFluidEntity *pfe = new (mdTypeOf<CFluidEntity>()) CFluidEntity;
  wldAddEntity(pfe);
  // The content's material is its hull's.
  CFluidHull *phuFluid = new (mdTypeOf<CFluidHull>()) CFluidHull;
  pfe->en_phuHull = phuFluid;
  Ptr<CMaterialAttributes> pma(new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes);
  pma->ma_fBuoyancyDensity = 1200.0f;
  struct {
    const char *strCase;
    FLOAT fHeight, fRatioBefore, fDepth;
    BOOL bAlive;
    FLOAT fRatio;
  } aCases[] = {
    {"half under", 2.0f, 0.0f, 1.0f, TRUE, 0.5f},
    {"shallower than before", 2.0f, 0.75f, 1.0f, TRUE, 0.75f},
    {"negative depth counts by its size", 2.0f, 0.0f, -3.0f, TRUE, 1.5f},
    {"negative depth, partly under", 2.0f, 0.25f, -1.0f, TRUE, 0.0f},
    {"dead", 2.0f, 0.25f, 1.8f, FALSE, 0.25f},
    {"no height", 0.0f, 0.25f, 1.0f, TRUE, 0.25f},
  };
  for (const auto &c : aCases) {
    pen->en_boxCachedMechBoundingBox = Box3f(-1, 0, -1, 1, c.fHeight, 1);
    pen->en_fFluidRatio = c.fRatioBefore;
    pen->en_pnfNetFlags = c.bAlive ? (pen->en_pnfNetFlags | PNF_ALIVE) : (pen->en_pnfNetFlags & ~(ULONG)PNF_ALIVE);
    pen->OnContentContact(0, nullptr, 0.0f, c.fDepth);
    EXPECT_FLOAT_EQ(pen->en_fFluidRatio, c.fRatio) << c.strCase;
  }
  pen->en_pnfNetFlags |= PNF_ALIVE;
  EXPECT_EQ(pen->en_pmaDipContentMaterial.Get(), nullptr);
  phuFluid->hu_pmaMaterial = pma;
  pen->OnContentContact(0, pfe, 0.0f, 1.0f);
  EXPECT_EQ(pen->en_pmaDipContentMaterial.Get(), pma.Get());
  EXPECT_FLOAT_EQ(pen->en_fFluidDensity, 1200.0f);
  phuFluid->hu_pmaMaterial = nullptr;
  pen->OnContentContact(0, pfe, 0.0f, 1.0f);
  EXPECT_EQ(pen->en_pmaDipContentMaterial.Get(), nullptr);
  EXPECT_FLOAT_EQ(pen->en_fFluidDensity, 0.0f);
}

TEST_F(PuppetLifecycleOps, SpeedMultipliersReturnToOne) {
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  FLOAT *apf[] = {&pen->en_fSpeedMultiplier, &pen->en_fMoverMultiplier, &pen->en_fDecelMultiplier,
                  &pen->en_fAccelMultiplier, &pen->en_fTurningVelocityMultiplier,
                  &pen->en_ava.ava_fAccelerationMultiplier, &pen->en_ava.ava_fDeccelerationMultiplier,
                  &pen->en_ava.ava_fSpeedMultiplier, &pen->en_ava.ava_fMovingRotationMultiplier,
                  &pen->en_ava.ava_fStandingRotationMultiplier};
  for (FLOAT *pf : apf) *pf = 3.0f;
  pen->en_fThrustAddingAngleOverride = 20.0f;
  pen->ResetSpeedMultipliers();
  for (FLOAT *pf : apf) EXPECT_EQ(*pf, 1.0f);
  EXPECT_EQ(pen->en_fThrustAddingAngleOverride, -1.0f);
}

TEST_F(PuppetLifecycleOps, OnlyAMovingBodyForgetsWhatItTouched) {
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  CDynamicBody *pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
  pbo->as_ulFlags |= ASF_OWNERLESS;
  struct {
    const char *strCase;
    BOOL bBody, bActive, bForgets;
  } aCases[] = {{"no body", FALSE, FALSE, TRUE}, {"resting body", TRUE, FALSE, FALSE}, {"moving body", TRUE, TRUE, TRUE}};
  for (const auto &c : aCases) {
    pen->en_pbo = c.bBody ? pbo : nullptr;
    pbo->as_ulFlags = c.bActive ? (pbo->as_ulFlags | ASF_ACTIVE) : (pbo->as_ulFlags & ~(ULONG)ASF_ACTIVE);
    pen->en_bTouchedFloor = TRUE;
    pen->en_bTouchedAnything = TRUE;
    pen->en_vFloorNormal = Vector3f(1, 0, 0);
    pen->en_fFluidRatio = 0.5f;
    pen->en_fFluidDensity = 1000.0f;
    pen->ResetTouchState();
    EXPECT_EQ(pen->en_bTouchedFloor, !c.bForgets) << c.strCase;
    EXPECT_EQ(pen->en_bTouchedAnything, !c.bForgets) << c.strCase;
    EXPECT_EQ(pen->en_vFloorNormal, c.bForgets ? Vector3f(0, 1, 0) : Vector3f(1, 0, 0)) << c.strCase;
    EXPECT_EQ(pen->en_fFluidRatio, c.bForgets ? 0.0f : 0.5f) << c.strCase;
    EXPECT_EQ(pen->en_fFluidDensity, c.bForgets ? 0.0f : 1000.0f) << c.strCase;
  }
  pen->en_pbo = nullptr;
  pbo->as_ulFlags &= ~(ULONG)ASF_ACTIVE;
  memDeleteTypedObject(pbo, mdTypeOf<CDynamicBody>());
}

TEST_F(PuppetLifecycleOps, TheIdentityNamesThePuppetItsKindClassAndSide) {
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  pen->en_idPuppet = IDENT("Kamikaze");
  pen->dtp_ppp->pp_idCharacterClass = IDENT("Kleer");
  pen->en_baAlignment = BA_EVIL;
  const CDamageInflictor id = pen->GetIdentity();
  EXPECT_EQ(id.di_henInflictor.Get(), (CEntity *)pen);
  EXPECT_EQ(id.di_idCharacter, IDENT("Kamikaze"));
  EXPECT_EQ(id.di_idCharacterClass, IDENT("Kleer"));
  EXPECT_EQ(id.di_iAlignment, (SLONG)BA_EVIL);
  EXPECT_EQ(id.di_fDamageMultiplier, 1.0f);
  pen->en_pppPuppetParams = nullptr;
  EXPECT_EQ(pen->GetIdentity().di_idCharacterClass, IDENT());
  pen->en_pppPuppetParams = pen->dtp_ppp;

  EXPECT_FALSE(pen->IsDead());
  pen->en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
  EXPECT_TRUE(pen->IsDead());
}
