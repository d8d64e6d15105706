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
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include <numbers>

CDataType *CBaseWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CBaseWeaponEntity>(); }

void CBaseWeaponEntity::StartReload(void) {}

void CBaseWeaponEntity::OnStep(void) { EvaluateAnimEvents(); }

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

namespace {
constexpr SDeclMember _admBaseWeapon[] = {
  // The model belongs to whoever made it; a copy or a loaded weapon finds
  // its own.
  MD_MEMBER(CBaseWeaponEntity, en_hmiWeapon, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CBaseWeaponEntity, en_bRightHandWeapon, "BOOL").Display("Right hand weapon"),
};
constexpr SDeclRecord _adrBaseWeapon[] = {
  mdHandleType(0, "Handle<CModelInstance>", "CModelInstance"),
  mdStruct<CBaseWeaponEntity>("CBaseWeaponEntity").Base("SBaseEntity").Members(_admBaseWeapon),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/BaseWeapon", _adrBaseWeapon);
