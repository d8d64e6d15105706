/*
 * Builds larvae, grid markers, chargers and foes for tests in code, on top of the puppet world
 * fixture. The property objects made here are collected in lw_apep, because entities are linked to
 * each other through them, and they are freed only after the base fixture has been torn down.
 * Larvae given a foe share one foe manager, which this fixture owns; their brains are remembered
 * so that the pointer can be taken back before the manager is deleted. SetUp saves the random
 * state and sets a fixed seed, and TearDown puts the saved state back last.
 */
#include "Game/Tests/PuppetKinds/FirstEpisode/RezorazLarva/LarvaWorld.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Tests/Support/TestAnimations.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Model/Resources/Skeletons/Skeleton.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Properties/WorldProperties.h"

CDataType *CLarvaTestMarker::mdGetDataType(void) const { return mdTypeOf<CLarvaTestMarker>(); }
CDataType *CLarvaTestTarget::mdGetDataType(void) const { return mdTypeOf<CLarvaTestTarget>(); }

namespace {

constexpr SDeclRecord _adrLarvaWorldTest[] = {
  mdStruct<CLarvaTestMarker>("CLarvaTestMarker").Base("CVQ1NavigationMarkerEntity"),
  mdStruct<CLarvaTestTarget>("CLarvaTestTarget").Base("SBaseEntity"),
};

// Adds a bone without rotation. Two letters of the name are compared because "RightLaserOrigin"
// also begins with R; a bone not starting with "Ro" gets Root as its parent. The relative
// placement can serve as the absolute one only while Root stands at the origin. With no rotation
// the inverse is just the negated position: (-0.5, 0, -1) gives (0.5, 0, 1).
void LwAddBone(CSkeletonLOD &slod, const char *strName, const Vector3f &vPosition) {
  SkeletonBone &sb = slod.slod_asbBones.Push();
  sb.sb_idName = IDENT(strName);
  sb.sb_idParent = IDENT(strName[0] == 'R' && strName[1] == 'o' ? "" : "Root");
  const QuatVect qv(Quaternion::Identity(), vPosition);
  sb.sb_qvRelPlacement = qv;
  sb.sb_mAbsPlacement = qv.ToMatrix();
  sb.sb_mInvAbsPlacement = Matrix34f(Matrix33f::Identity(), -vPosition);
}

Ptr<CModelConfiguration> LwLarvaModel(void) {
  Ptr<CModelConfiguration> pmc = tstBoxMechanismModel(1.0f);
  Ptr<CSkeleton> psk = CSkeleton::CreateObject();
  psk->skl_aslodSkeletonLODs.New(1);
  CSkeletonLOD &slod = psk->skl_aslodSkeletonLODs[0];
  // One level of detail has to serve every viewing distance a test may use, hence the huge limit.
  slod.slod_fMaxDistance = 1e9f;
  LwAddBone(slod, "Root", Vector3f(0, 0, 0));
  LwAddBone(slod, "LeftLaserOrigin", Vector3f(-0.5f, 0, -1.0f));
  LwAddBone(slod, "RightLaserOrigin", Vector3f(0.5f, 0, -1.0f));
  psk->RebuildDerivedData();
  pmc->mc_psklSkeletion = psk;
  // The numbers are lengths in tenths of a second: 5 makes "ToRecharging" last 0.5 s. Tests that
  // wait for an animation depend on them.
  tstAddAnimations(pmc, {{"Idle", 9}, {"ToRecharging", 5}, {"Recharging", 9}, {"FromRecharging", 3}, {"SpikeRotate", 8}});
  pmc->mc_pmcchChildrenHolder = new (mdTypeOf<CModelConfigChildrenHolder>()) CModelConfigChildrenHolder;
  for (const char *strArm : {"L_Arm", "R_Arm"}) {
    CModelConfigChild *pmcc = pmc->mc_pmcchChildrenHolder->AddChild(IDENT(strArm));
    pmcc->SetConfiguration(tstBoxMechanismModel(0.2f).Get());
    CModelConfigChild::Hide(pmcc);
  }
  return pmc;
}

}  // namespace
MD_DECLARE_BLOCK("PuppetWorldTest", "LarvaWorldTest", _adrLarvaWorldTest);

void LarvaWorldFixture::SetUp(void) {
  PuppetWorldFixture::SetUp();
  // Saved before the fixed seed is set, or TearDown would put back the test's own seed.
  lw_rsSaved = mth_rsRandom;
  mthSetRandomSeed(0x2468ACE1u, 0x13579BDFu);
}

void LarvaWorldFixture::TearDown(void) {
  // The foe manager is the fixture's: no brain deletes it.
  for (const Handle<CEntity> &hen : lw_ahenBrains) {
    // Handles are kept instead of pointers, so a brain that is already gone yields null here, and
    // dynamic_cast of null is null again. The pointer has to be cleared while the manager still
    // exists.
    if (CBrainEntity *pbr = dynamic_cast<CBrainEntity *>(hen.Get())) pbr->en_henFoeManager = nullptr;
  }
  lw_ahenBrains.clear();
  if (lw_pfm != nullptr) obDeleteObject(lw_pfm);
  lw_pfm = nullptr;
  PuppetWorldFixture::TearDown();
  // Freed after the base teardown, so that entities still in the world until then find their
  // properties alive.
  for (CEntityProperties *pep : lw_apep) obDeleteObject(pep);
  lw_apep.clear();
  mthSetRandomSeed(lw_rsSaved.rs_ulA, lw_rsSaved.rs_ulB);
}

// Fills in the properties completely before the entity is created from them, then boots it. The
// properties stay owned by lw_apep, not by the caller.
CVQ1RezorazLarvaPuppetEntity *LarvaWorldFixture::NewLarva(const Vector3f &vPosition,
                                                          CVQ1NavigationMarkerEntity *penMarker,
                                                          CVQ1RezorazLarvaChargerEntity *penCharger) {
  CVQ1RezorazLarvaPuppetProperties *plp =
    new (mdTypeOf<CVQ1RezorazLarvaPuppetProperties>()) CVQ1RezorazLarvaPuppetProperties;
  lw_apep.push_back(plp);
  plp->ep_qvPlacement = QuatVect(Quaternion::Identity(), vPosition);
  plp->ep_pmcInstanceModel = LwLarvaModel();
  Ptr<CPuppetParams> ppp = NewParams();
  ppp->pp_phpHealth.php_slMaxHealth = LW_HEALTH;
  // It floats and moves any way it likes.
  ppp->pp_maMovingAbilities.ma_maMovingAbilities = (MoveAbilities)(MA_FLY | MA_CANSTRAFEH | MA_CANSTRAFEV);
  // Its shots as ray bullets of the attack and blast names it fires by.
  for (auto [strAttack, strBlasts] : {std::pair<const char *, std::vector<const char *>>{"Plasma", {"PlasmaLeft", "PlasmaRight"}},
                                      {"LarvaTail", {"LarvaTail"}}}) {
    // "Plasma" gets two blasts and "LarvaTail" one. Each blast is a single ray of damage 1, so one
    // full plasma shot carries 2 points, little against the 1000 health of a larva.
    CShootingProcess &sp = ppp->pp_paPuppetAttack.pa_aspShoot.Push();
    sp.sp_idName = IDENT(strAttack);
    for (const char *strBlast : strBlasts) {
      CShootBlast &sb = sp.sp_csbBlasts.Push();
      sb.sb_idBlast = IDENT(strBlast);
      sb.sb_bfBulletFiring.bf_ctBullets = 1;
      sb.sb_bfBulletFiring.bf_btBulletType = BT_RAY_NO_TRAIL;
      sb.sb_bfBulletFiring.bf_dtDamageType = DMT_BULLET;
      sb.sb_bfBulletFiring.bf_slBulletDamage = 1;
      sb.sb_bfBulletFiring.bf_fBulletReach = 100.0f;
    }
  }
  plp->ep_pppPuppetParams = ppp;
  // The links go through properties, as placed in a level.
  for (auto [penLinked, phep] : {std::pair<CEntity *, Handle<CEntityProperties> *>{penMarker, &plp->ep_hepMarkerNew},
                                 {penCharger, &plp->ep_hepRecharger}}) {
    // A link that was not given leaves its handle at the default, so a larva can be made without a
    // marker or a charger.
    if (penLinked == nullptr) continue;
    // The handle names properties, not an entity, so the linked entity is wrapped in a bare
    // property object that points to it.
    SBaseProperties *pep = new (mdTypeOf<SBaseProperties>()) SBaseProperties;
    pep->ep_penEntity = penLinked;
    lw_apep.push_back(pep);
    *phep = pep;
  }
  CVQ1RezorazLarvaPuppetEntity *pen = CreateOf<CVQ1RezorazLarvaPuppetEntity>(plp);
  pen->OnBoot();
  return pen;
}

CLarvaTestMarker *LarvaWorldFixture::NewMarker(const Vector3f &vPosition) {
  CLarvaTestMarker *pen = new (mdTypeOf<CLarvaTestMarker>()) CLarvaTestMarker;
  // Set before the marker joins the world, so that GetPlacement never answers with the identity
  // there.
  pen->ltm_qvPlacement = QuatVect(Quaternion::Identity(), vPosition);
  wldAddEntity(pen);
  return pen;
}

void LarvaWorldFixture::Link(CVQ1NavigationMarkerEntity *penFrom, CVQ1NavigationMarkerEntity *penTo, INDEX iSlot) {
  // The link goes one way; walking back needs a second call with the markers swapped. The slot
  // must lie within en_ahenTargets.
  penFrom->en_ahenTargets[iSlot] = penTo;
}

CVQ1RezorazLarvaChargerEntity *LarvaWorldFixture::NewCharger(const Vector3f &vPosition, SLONG slCharge) {
  CVQ1RezorazLarvaChargerProperties *pcp =
    new (mdTypeOf<CVQ1RezorazLarvaChargerProperties>()) CVQ1RezorazLarvaChargerProperties;
  lw_apep.push_back(pcp);
  pcp->ep_qvPlacement = QuatVect(Quaternion::Identity(), vPosition);
  CVQ1RezorazLarvaBatteryEntity *penBattery =
    new (mdTypeOf<CVQ1RezorazLarvaBatteryEntity>()) CVQ1RezorazLarvaBatteryEntity;
  wldAddEntity(penBattery);
  // The battery's health is its charge.
  penBattery->en_slHealth = slCharge;
  SBaseProperties *pepBattery = new (mdTypeOf<SBaseProperties>()) SBaseProperties;
  pepBattery->ep_penEntity = penBattery;
  lw_apep.push_back(pepBattery);
  pcp->ep_hepBattery01 = pepBattery;
  CVQ1RezorazLarvaChargerEntity *pen = new (mdTypeOf<CVQ1RezorazLarvaChargerEntity>()) CVQ1RezorazLarvaChargerEntity;
  wldAddEntity(pen);
  // The battery is linked in the properties by now, so both calls can already find it.
  pen->OnCreate(pcp);
  pen->OnUpdateProperties(pcp);
  return pen;
}

CPuppetEntity *LarvaWorldFixture::GiveFoe(CVQ1RezorazLarvaPuppetEntity *pen, const Vector3f &vPosition) {
  CPuppetEntity *penFoe = NewWalker(NewWalkerProperties(vPosition));
  // Made on first use and shared from then on. A second GiveFoe overwrites the foe and the last
  // seen position, so larvae linked earlier turn to the new foe as well.
  if (lw_pfm == nullptr) lw_pfm = memNewTypedObject<CFoeManagerEntity>(mdTypeOf<CFoeManagerEntity>());
  lw_pfm->en_henFoe = penFoe->en_henBrain;
  lw_pfm->en_vFoeLastSeenPos = vPosition;
  // A larva without a brain gets no foe, though the walker is still made and returned.
  if (CBrainEntity *pbr = pen->GetBrain()) {
    pbr->en_henFoeManager = lw_pfm;
    lw_ahenBrains.push_back(Handle<CEntity>(pbr));
  }
  return penFoe;
}

void LarvaWorldFixture::Hit(CPuppetEntity *pen, SLONG slAmount) {
  CDamage dmg;
  dmg.dmg_slAmount = slAmount;
  dmg.dmg_eType = DMT_PUNCH;
  // An unrotated larva looks along -Z, where its laser bones are, so a blow travelling along +Z
  // meets its front.
  dmg.dmg_vDirection = Vector3f(0, 0, 1);
  dmg.dmg_vHitPosition = pen->GetPlacement().v;
  pen->ReceiveDamage(dmg);
}

// Tries seeds on a local state until the second draw fits; the first draw may be anything. The
// global generator is touched only on a match, and with the state from before both draws, so the
// code under test makes them again. ulBase must not be zero and k must be below it, or the search
// never ends: no draw modulo 3 is 3.
void LarvaWorldFixture::SeedSecondDraw(ULONG ulBase, ULONG k) {
  for (ULONG ulSeed = 1;; ulSeed++) {
    SRandomState rs{ulSeed * 2654435761u, 0x13579BDFu ^ ulSeed};
    const SRandomState rsStart = rs;
    mthRandomStepOf(rs);
    if (mthRandomStepOf(rs) % ulBase == k) {
      mthSetRandomSeed(rsStart.rs_ulA, rsStart.rs_ulB);
      return;
    }
  }
}

DOUBLE LarvaWorldFixture::Now(void) const { return Seconds(prjGetCurrentTime()); }

std::vector<std::string> LarvaWorldFixture::AnimState(CPuppetEntity *pen) {
  CModelInstance *pmi = pen->en_pre != nullptr ? pen->en_pre->GetModelInstance() : nullptr;
  return tstNewestAnimState(pmi != nullptr ? &pmi->mi_aqAnimQueue : nullptr);
}
