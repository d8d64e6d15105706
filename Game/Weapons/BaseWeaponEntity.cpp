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
#include "Game/Weapons/WeaponParamsFiles.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/World/Scripting/Thinks.h"
#include <numbers>

CDataType *CBaseWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CBaseWeaponEntity>(); }

CBaseWeaponParams::~CBaseWeaponParams() { grDeleteGraph(bwp_pgrAutoAimingAngle); }

void CBaseWeaponEntity::StartReload(void) {}

void CBaseWeaponEntity::OnStep(void) {
  EvaluateAnimEvents();
  if (en_wsState == WS_PUTTING_DOWN) OnWeaponPutDown();
}

void CBaseWeaponEntity::EvaluateAnimEvents(void) {
  CModelInstance *pmi = en_hmiWeapon.Get();
  if (pmi == nullptr) return;
  // A copied weapon carries its original's handle; the handler acts for this one.
  en_waehAnimEvents.saeh_henEntity = Handle<CEntity>(this);
  en_waehAnimEvents.EvaluateAnimEvents(&pmi->mi_aqAnimQueue);
}

void CBaseWeaponEntity::CreateRenderCommands(void) { renAddWeaponCommands(this); }

void CBaseWeaponEntity::RenderFirstPerson(const Matrix34f &mPlacement, BOOL bDepthOnly) {
  (void)mPlacement;
  (void)bDepthOnly;
}

void wpnRenderFirstPerson(CBaseWeaponEntity *penWeapon, BOOL bDepthOnly) {
  if (penWeapon == nullptr) return;
  CEntity *penOwner = penWeapon->wpn_henOwner.Get();
  if (penOwner == nullptr) return;
  const IFirstPersonViewer *pfpv = dynamic_cast<const IFirstPersonViewer *>(penOwner);
  const QuatVect qvView = pfpv != nullptr ? pfpv->GetFirstPersonViewPlacement() : QuatVect::Identity();
  penWeapon->RenderFirstPerson(qvView.ToMatrix(), bDepthOnly);
}

// The renderer draws weapons through the game's weapons.
static const BOOL _bWeaponRendererSet = (renSetWeaponRenderer(wpnRenderFirstPerson), TRUE);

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
  CEntity *penOwner = wpn_henOwner.Get();
  if (dynamic_cast<CPlayerPuppetEntity *>(penOwner) == nullptr) return;
  if (!wpn_idMuzzleFlash.IsEmpty()) return;
  wpn_idMuzzleFlash = idAttachment;
  AddFlashChild(en_hmiWeapon.Get(), idAttachment, fStretch);
  CBaseEntity *penBase = dynamic_cast<CBaseEntity *>(penOwner);
  CModelRenderable *pmrOwner = penBase != nullptr ? penBase->GetModelRenderable() : nullptr;
  CModelInstance *pmiOwner = pmrOwner != nullptr ? pmrOwner->GetModelInstance() : nullptr;
  if (pmiOwner == nullptr) return;
  CModelConfigChild *pmccWeapon = pmiOwner->FindAttachedChild(wpn_idOwnerChild);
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

CDataType *CBaseWeaponProperties::mdGetDataType(void) const { return mdTypeOf<CBaseWeaponProperties>(); }
CDataType *CBaseWeaponParams::mdGetDataType(void) const { return mdTypeOf<CBaseWeaponParams>(); }

CBaseWeaponProperties *wpnCreateWeaponProperties(WeaponIndex wi) {
  if (wi < 0 || wi >= WEAPON_COUNT) return nullptr;
  CBaseWeaponProperties *pbwp = new (mdTypeOf<CBaseWeaponProperties>()) CBaseWeaponProperties;
  pbwp->ep_wiWeaponIndex = wi;
  return pbwp;
}

void CBaseWeaponEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  if (CBaseWeaponProperties *pbwp = dynamic_cast<CBaseWeaponProperties *>(pep)) {
    wpn_henOwner = pbwp->ep_henOwner;
    en_bRightHandWeapon = pbwp->ep_bRightHandWeapon;
    en_wiWeaponIndex = pbwp->ep_wiWeaponIndex;
  }
  const CString strParams = wpnGetWeaponParamsFile(en_wiWeaponIndex);
  if (!strParams.IsEmpty()) {
    Ptr<CResource> pres;
    resObtainResource(pres, mdTypeOf<CBaseWeaponParams>(), 0, TRUE, TRUE, 3, strParams.ConstData(), "");
    en_pbwpWeaponParams = Ptr<CBaseWeaponParams>(dynamic_cast<CBaseWeaponParams *>(pres.Get()));
  }
  if (!IsStepping()) StartStepping(0);
}

void CBaseWeaponEntity::BringUp(BOOL bInstant) {
  (void)bInstant;
  en_wsState = WS_IDLE;
}

void CBaseWeaponEntity::PutDown(BOOL bForce) {
  (void)bForce;
  en_wsState = WS_PUTTING_DOWN;
}

void CBaseWeaponEntity::OnWeaponPutDown(void) {
  // Once only: the deletion waits for the end of the step.
  en_wsState = WS_IDLE;
  if (CPuppetEntity *penOwner = dynamic_cast<CPuppetEntity *>(wpn_henOwner.Get())) penOwner->OnWeaponRemoved(this);
  scrScheduleEntityDeletion(this);
}

BOOL CBaseWeaponEntity::IsBusy(void) { return FALSE; }
void CBaseWeaponEntity::OnWorldChanged(void) {}
void CBaseWeaponEntity::FirePressed(void) {}
void CBaseWeaponEntity::FireReleased(void) {}
void CBaseWeaponEntity::AltFirePressed(void) { en_bAlternativeFirePressed = TRUE; }
void CBaseWeaponEntity::AltFireReleased(void) { en_bAlternativeFirePressed = FALSE; }

CCharacterTool *CBaseWeaponEntity::GetHandTool(void) const {
  const CBaseWeaponParams *pbwp = en_pbwpWeaponParams.Get();
  if (pbwp == nullptr) return nullptr;
  return en_bRightHandWeapon ? pbwp->bwp_pctRightHandTool.Get() : pbwp->bwp_pctLeftHandTool.Get();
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
constexpr SDeclMember _admBaseWeaponParams[] = {
  MD_MEMBER(CBaseWeaponParams, bwp_pctLeftHandTool, mdByIndex(2)).Display("Left hand tool"),
  MD_MEMBER(CBaseWeaponParams, bwp_pctRightHandTool, mdByIndex(2)).Display("Right hand tool"),
  MD_MEMBER(CBaseWeaponParams, bwp_pomdOrvantaMessage, mdByIndex(3)).Display("Orvanta message"),
  MD_MEMBER(CBaseWeaponParams, bwp_bAutoaimingH, "BOOL").Display("Autoaiming horizontal"),
  MD_MEMBER(CBaseWeaponParams, bwp_bAutoaimingV, "BOOL").Display("Autoaiming vertical"),
  MD_MEMBER(CBaseWeaponParams, bwp_pgrAutoAimingAngle, mdByIndex(4)).Display("Autoaiming angle").Flags(MDF_OWNS),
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
  mdSmartPointerType(2, "Ptr<CCharacterTool>", "CCharacterTool"),
  mdSmartPointerType(3, "Ptr<CResource>", "CResource"),
  mdPointerType(4, "CGraph*", "CGraph"),
  mdEnum<WeaponState>("WeaponState", _adeeWeaponState),
  mdStruct<CBaseWeaponProperties>("CBaseWeaponProperties").Base("SBaseProperties").Display("Weapon")
    .Members(_admBaseWeaponProperties),
  mdStruct<CBaseWeaponParams>("CBaseWeaponParams").Base("CEntityParams").Display("Weapon params")
    .Members(_admBaseWeaponParams),
  mdStruct<CBaseWeaponEntity>("CBaseWeaponEntity").Base("SBaseEntity").Members(_admBaseWeapon),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/BaseWeapon", _adrBaseWeapon);
