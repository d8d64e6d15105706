#include "Game/Weapons/BaseWeaponEntity.h"
#include "Engine/Rendering/RenCmds/WeaponRenCmd.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/Base/Math/Random.h"
#include "Engine/Base/Math/Rotation.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Effects/Particles/AnimEventEffect.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Curves/Graph.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Weapons/Params/WeaponParamsFiles.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/World/Scripting/Thinks.h"
#include <numbers>


// Interim bodies; the lifecycle, states and animations replace them.
CDataType *CBaseWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CBaseWeaponEntity>(); }

Time wpnTimeLongAgo(void) { return timFromSeconds(-100.0f); }

CBaseWeaponEntity::CBaseWeaponEntity() {
  en_tmLastFire = wpnTimeLongAgo();
  en_tmChargeStartTime = wpnTimeLongAgo();
}
CBaseWeaponEntity::~CBaseWeaponEntity() {}

void CBaseWeaponEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  if (CBaseWeaponProperties *pbwp = dynamic_cast<CBaseWeaponProperties *>(pep)) {
    en_henOwner = pbwp->ep_henOwner;
    en_bRightHandWeapon = pbwp->ep_bRightHandWeapon;
    en_wiWeaponIndex = pbwp->ep_wiWeaponIndex;
  }
  RefreshParams();
  if (!IsStepping()) StartStepping(0);
}
void CBaseWeaponEntity::OnDelete(void) { SBaseEntity::OnDelete(); }
void CBaseWeaponEntity::OnStep(void) {
  HandleAnimEvents();
  if (en_wsState == WS_PUTTING_DOWN) OnWeaponPutDown();
}
ENetBehavior CBaseWeaponEntity::GetNetBehavior(void) const { return SBaseEntity::GetNetBehavior(); }
FLOAT CBaseWeaponEntity::GetRelevantDistance(void) const { return SBaseEntity::GetRelevantDistance(); }
CAspect *CBaseWeaponEntity::GetAspect(const IDENT &idName) { return SBaseEntity::GetAspect(idName); }
void CBaseWeaponEntity::ApplyReceivedState(INDEX iArgument) { SBaseEntity::ApplyReceivedState(iArgument); }
void CBaseWeaponEntity::mdPostRead(void) { SBaseEntity::mdPostRead(); }
void CBaseWeaponEntity::SetupSoundSources(void) {}
void CBaseWeaponEntity::SetOwner(CEntity *penOwner) { en_henOwner = Handle<CEntity>(penOwner); }
void CBaseWeaponEntity::ReacquireOwner(void) {}
void CBaseWeaponEntity::HandleAnimEvents(void) {}
void CBaseWeaponEntity::PlaySoundAnimEvent(CJorrSoundAnimEvent *pjsae, ULONG ulKey) { (void)pjsae; (void)ulKey; }
void CBaseWeaponEntity::TerminateSoundAnimEvent(ULONG ulKey) { (void)ulKey; }

CPuppetEntity *CBaseWeaponEntity::GetOwnerPuppet(void) const {
  CEntity *pen = en_henOwner.Get();
  if (pen == nullptr || !mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CPuppetEntity>())) return nullptr;
  return static_cast<CPuppetEntity *>(pen);
}

CCharacterTool *CBaseWeaponEntity::GetHandTool(void) {
  const CBaseWeaponParams *pbwp = en_pbwpWeaponParams.Get();
  if (pbwp == nullptr) return nullptr;
  return en_bRightHandWeapon ? pbwp->bwp_pctRightHandTool.Get() : pbwp->bwp_pctLeftHandTool.Get();
}

// A flash child copied from the configuration's attachment into the
// instance, keyed by the attachment's name, rolled by a random angle.
static void AddFlashChild(CModelInstance *pmi, const IDENT &idAttachment, FLOAT fStretch) {
  if (pmi == nullptr) return;
  CModelConfigChild *pmccFrom = CModelConfiguration::FindAttachment(pmi->GetConfiguration(), idAttachment);
  if (pmccFrom == nullptr) return;
  CModelConfigChild *pmcc = CModelConfigChild::CreateAttachedCopy(pmccFrom);
  if (pmcc == nullptr) return;
  pmcc->mcc_idName = idAttachment;
  pmcc->mcc_miChild.SetStretch(pmccFrom->mcc_miChild.GetStretch() * fStretch);
  const FLOAT fRoll = mthRndF() * 2.0f * std::numbers::pi_v<FLOAT>;
  const QuatVect qvRoll(mthAxisAngleToQuaternion(0, 0, 1, fRoll), Vector3f(0, 0, 0));
  pmcc->mcc_qvTargetOffset = pmccFrom->mcc_qvTargetOffset * qvRoll;
  pmi->AddChild(pmcc);
}

void CBaseWeaponEntity::ShowMuzzleFlash(const IDENT &idAttachment, FLOAT fStretch) {
  CEntity *penOwner = en_henOwner.Get();
  if (dynamic_cast<CPlayerPuppetEntity *>(penOwner) == nullptr) return;
  if (!en_idMuzzleFlash.IsEmpty()) return;
  en_idMuzzleFlash = idAttachment;
  AddFlashChild(en_hmiWeapon.Get(), idAttachment, fStretch);
  CBaseEntity *penBase = dynamic_cast<CBaseEntity *>(penOwner);
  CModelRenderable *pmrOwner = penBase != nullptr ? penBase->GetModelRenderable() : nullptr;
  CModelInstance *pmiOwner = pmrOwner != nullptr ? pmrOwner->GetModelInstance() : nullptr;
  if (pmiOwner == nullptr) return;
  CModelConfigChild *pmccWeapon = pmiOwner->FindAttachedChild(GetHandTool() != nullptr ? GetHandTool()->GetToolID() : IDENT());
  if (pmccWeapon != nullptr) AddFlashChild(pmccWeapon->GetModelInstance(), idAttachment, 1.0f);
}

BOOL CBaseWeaponEntity::StartEffectEvent(CJorrEffectAnimEvent *pjeae, ULONG) {
  CModelInstance *pmi = en_hmiWeapon.Get();
  if (pjeae == nullptr || pmi == nullptr) return FALSE;
  // The effect goes with the model renderable of the weapon, when it has one.
  pfxSpawnAnimEventEffect(pmi, pjeae, Handle<CModelRenderable>(GetModelRenderable()));
  return FALSE;
}

void CBaseWeaponEntity::TerminateEffectEvent(ULONG) {}

void CBaseWeaponEntity::RemoveMuzzleFlash(void) { en_idMuzzleFlash = IDENT(); }

CDataType *CBaseWeaponProperties::mdGetDataType(void) const { return mdTypeOf<CBaseWeaponProperties>(); }

CBaseWeaponProperties *wpnCreateWeaponProperties(WeaponIndex wi) {
  if (wi < 0 || wi >= WEAPON_COUNT) return nullptr;
  CBaseWeaponProperties *pbwp = new (mdTypeOf<CBaseWeaponProperties>()) CBaseWeaponProperties;
  pbwp->ep_wiWeaponIndex = wi;
  return pbwp;
}

namespace {
constexpr SDeclEnumEntry _adeeWeaponState[] = {
  {WS_IDLE, "WS_IDLE", "Idle"},
  {WS_PUTTING_DOWN, "WS_PUTTING_DOWN", "Putting down"},
  {WS_BRINGING_UP, "WS_BRINGING_UP", "Bringing up"},
  {WS_SPIN_FIRING, "WS_SPIN_FIRING", "Spin firing"},
  {WS_CHARGING, "WS_CHARGING", "Charging"},
  {WS_CANT_FIRE, "WS_CANT_FIRE", "Can't fire"},
  {WS_BORING, "WS_BORING", "Boring"},
  {WS_RECOIL, "WS_RECOIL", "Recoil"},
  {WS_RELOAD, "WS_RELOAD", "Reload"},
  {WS_WAIT_FUSE_TO_BURN, "WS_WAIT_FUSE_TO_BURN", "Wait fuse to burn"},
};
constexpr SDeclMember _admBaseWeaponProperties[] = {
  MD_MEMBER(CBaseWeaponProperties, ep_henOwner, mdByIndex(1)).Display("Owner"),
  MD_MEMBER(CBaseWeaponProperties, ep_bRightHandWeapon, "BOOL").Display("Right hand weapon"),
  MD_MEMBER(CBaseWeaponProperties, ep_wiWeaponIndex, "WeaponIndex").Display("Weapon"),
};
}  // namespace

namespace {
// Sent to the clients, so that their copies know their index and hand.
constexpr SDeclHint _adhWeaponSync[] = {{"sync", ""}};
constexpr SDeclMember _admBaseWeapon[] = {
  // The model belongs to whoever made it; a copy or a loaded weapon finds
  // its own.
  MD_MEMBER(CBaseWeaponEntity, en_hmiWeapon, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CBaseWeaponEntity, en_bRightHandWeapon, "BOOL").Display("Right hand weapon").Hints(_adhWeaponSync),
  MD_MEMBER(CBaseWeaponEntity, en_wsState, "WeaponState"),
  MD_MEMBER(CBaseWeaponEntity, en_wiWeaponIndex, "WeaponIndex").Hints(_adhWeaponSync),
  MD_MEMBER(CBaseWeaponEntity, en_fWastedTime, "FLOAT"),
};
constexpr SDeclRecord _adrBaseWeapon[] = {
  mdHandleType(0, "Handle<CModelInstance>", "CModelInstance"),
  mdHandleType(1, "Handle<CEntity>", "CEntity"),
  mdEnum<WeaponState>("WeaponState", _adeeWeaponState),
  mdStruct<CBaseWeaponProperties>("CBaseWeaponProperties").Base("SBaseProperties").Display("Weapon")
    .Members(_admBaseWeaponProperties),
  mdStruct<CBaseWeaponEntity>("CBaseWeaponEntity").Base("SBaseEntity").Members(_admBaseWeapon),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/BaseWeapon", _adrBaseWeapon);
