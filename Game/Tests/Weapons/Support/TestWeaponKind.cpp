/*
 * Lets a test decide what its next weapon is made of, without files. The test fills slots held in
 * static variables; the weapon's constructor reads the index and charging type from them, and
 * RefreshParams lays the given parameters over the base class's. A slot keeps its value until it
 * is set again, so it also affects later weapons made before then. Firing goes through the base
 * weapon, and the test classes take notes around it.
 */
#include "Game/Tests/Weapons/Support/TestWeaponKind.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Model/Animation/Adjusters/SpineAdjuster.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Sound/Schemes/SoundScheme.h"

CDataType *CTestWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CTestWeaponEntity>(); }
CDataType *CTestWeaponProperties::mdGetDataType(void) const { return mdTypeOf<CTestWeaponProperties>(); }
CDataType *CTestWeaponPlayer::mdGetDataType(void) const { return mdTypeOf<CTestWeaponPlayer>(); }

// Returning a reference lets callers assign to the slot. A static inside the function is built at
// the first call, so it does not depend on the order in which source files are initialised.
Ptr<CBaseWeaponParams> &twkNextParams(void) {
  static Ptr<CBaseWeaponParams> _pbwp;
  return _pbwp;
}

Ptr<CBaseWeaponRenderingParams> &twkNextRenderingParams(void) {
  static Ptr<CBaseWeaponRenderingParams> _pbwrp;
  return _pbwrp;
}

ULONG &twkNextChargingType(void) {
  static ULONG _ulType = 0;
  return _ulType;
}

WeaponIndex &twkNextWeaponIndex(void) {
  static WeaponIndex _wi = WI_TOMMY_GUN;
  return _wi;
}

CTestWeaponEntity::CTestWeaponEntity() {
  // Read once, at construction: changing a slot later leaves this weapon as it is.
  en_wiWeaponIndex = twkNextWeaponIndex();
  en_ulWeaponChargingType = twkNextChargingType();
}

CMotionHandler *CTestWeaponEntity::CreatePartMover(void) {
  if (!(en_ulWeaponChargingType & WCF_SPIN_UP)) return nullptr;
  return new (mdTypeOf<CSpineAdjuster>()) CSpineAdjuster;
}

void CTestWeaponEntity::RefreshParams(void) {
  // The base goes first, so that its choice cannot replace the test's. An empty slot keeps what
  // the base chose.
  CBaseWeaponEntity::RefreshParams();
  if (twkNextParams().Get() != nullptr) en_pbwpWeaponParams = twkNextParams();
  if (twkNextRenderingParams().Get() != nullptr) en_pbwrpWeaponRenderingParams = twkNextRenderingParams();
}

BOOL CTestWeaponEntity::OnFire(FLOAT fFirePower, BOOL &bStop) {
  const BOOL bShot = CBaseWeaponEntity::OnFire(fFirePower, bStop);
  // Both lists grow together, so entry i in each describes the same shot; a refused shot leaves no
  // entry.
  if (bShot) {
    tw_afShotPowers.push_back(fFirePower);
    tw_atmShots.push_back(prjGetCurrentTime());
  }
  return bShot;
}

void CTestWeaponPlayer::CantBeUsed(CBaseWeaponEntity *penWeapon) {
  (void)penWeapon;
  // The base class is not called here, unlike in OnWeaponReady, so its own reaction does not run.
  twp_ctCantBeUsed++;
}

void CTestWeaponPlayer::OnWeaponReady(CBaseWeaponEntity *penWeapon) {
  twp_ctWeaponReady++;
  CPlayerPuppetEntity::OnWeaponReady(penWeapon);
}

Ptr<CBaseWeaponParams> twkNewParams(FLOAT fRecoil, FLOAT fFireLength, CBaseSound *pbsFire, const Vector3f &vBarrel) {
  Ptr<CBaseWeaponParams> pbwp = new (mdTypeOf<CBaseWeaponParams>()) CBaseWeaponParams;
  pbwp->bwp_fMinRecoilDuration = fRecoil;
  pbwp->bwp_fMaxRecoilDuration = fRecoil;
  twkSetTestModel(pbwp.Get(), fFireLength, pbsFire, vBarrel);
  return pbwp;
}

void twkSetTestModel(CBaseWeaponParams *pbwp, FLOAT fFireLength, CBaseSound *pbsFire, const Vector3f &vBarrel) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  CAnimSet *pas = mdlNewAnimSet();
  // Ten frames at 10 / fFireLength frames per second last fFireLength: 0.3 s gives about 33.3 per
  // second. A length of 0 leaves the animation out and avoids dividing by zero.
  if (fFireLength > 0.0f) atsAddAnimation(pas, "Fire", 0, 10, 10.0f / fFireLength);
  atsAddAnimation(pas, "Reload", 0, 8, 10.0f);
  atsAddAnimation(pas, "Idle", 0, 10, 10.0f);
  // Called by hand because this set is built in memory, and only once its animations are in place.
  pas->mdPostRead();
  pmc->mc_pahAnimHost->AddAnimSet(pas);
  pmc->mc_pmcchChildrenHolder = new (mdTypeOf<CModelConfigChildrenHolder>()) CModelConfigChildrenHolder;
  CModelConfigChild *pmcc = pmc->mc_pmcchChildrenHolder->AddChild(IDENT("Barrel01"));
  pmcc->mcc_qvTargetOffset = QuatVect(Quaternion::Identity(), vBarrel);
  // Without a sound the model gets no custom data at all, not an empty scheme.
  if (pbsFire != nullptr) {
    CJorrCustomModelData *pcmd = mdlNewCustomModelData();
    pmc->mc_pcmdScheme = pcmd;
    pcmd->jcmd_pssSoundScheme = sndNewSoundScheme();
    CSoundInScheme &sis = pcmd->jcmd_pssSoundScheme->ss_apsisSounds.Push();
    sis.sis_idName = IDENT("Fire");
    sis.sis_awsWeightedSounds.Push().ws_pbsSound = pbsFire;
  }
  pbwp->bwp_pmcModel = pmc;
}

namespace {
constexpr SDeclRecord _adrTestWeaponKind[] = {
  mdStruct<CTestWeaponEntity>("CTestWeaponEntity").Base("CBaseWeaponEntity"),
  mdStruct<CTestWeaponProperties>("CTestWeaponProperties").Base("CBaseWeaponProperties"),
  mdStruct<CTestWeaponPlayer>("CTestWeaponPlayer").Base("CPlayerPuppetEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("TestWeaponKind", "TestWeaponKind", _adrTestWeaponKind);

void twkDeclareTypes(void) {
  // TestWeaponWorld::SetUp comes here for each test, so the module may already exist.
  if (modFindModule("TestWeaponKind") == nullptr) mdDeclareModule("TestWeaponKind");
  else mdDeclareModuleBlocks("TestWeaponKind");
}
