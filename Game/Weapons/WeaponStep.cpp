// The weapon's step (owner checks, spinning, the shots due in the firing
// states, the boring test, the muzzle flash of the last step, the model's
// animation events) and what the animation events do on a weapon.
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Effects/Particles/AnimEventEffect.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Sources/SoundAnimEvents.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include <numbers>

namespace {

// Seconds of idleness before the weapon gets bored.
constexpr FLOAT WPN_BORING_AFTER = 10.0f;

BOOL WpnMoreThanSecondsSince(const Time &tmNow, const Time &tmThen, FLOAT fSeconds) {
  return timToSeconds(tmNow - tmThen) > fSeconds;
}

// The instance of the weapon's tool model on the owner's model.
CModelInstance *WpnOwnerToolInstance(CBaseWeaponEntity *pen, CPuppetEntity *penOwner) {
  CCharacterTool *pct = pen->GetHandTool();
  CModelRenderable *pmr = penOwner != nullptr ? penOwner->GetModelRenderable() : nullptr;
  CModelInstance *pmiOwner = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  if (pct == nullptr || pmiOwner == nullptr) return nullptr;
  CModelConfigChild *pmccTool = pmiOwner->FindAttachedChild(pct->GetToolID());
  return pmccTool != nullptr ? pmccTool->GetModelInstance() : nullptr;
}

void WpnRemoveChild(CModelInstance *pmi, const IDENT &idChild) {
  if (pmi == nullptr) return;
  CModelConfigChild *pmcc = pmi->FindAttachedChild(idChild);
  if (pmcc == nullptr) return;
  pmi->RemoveChild(pmcc);
  CModelConfigChild::DeleteObject(pmcc);
}

// A flash child copied from the configuration's attachment into the
// instance, keyed by the attachment's name, rolled by a random angle.
void WpnAddFlashChild(CModelInstance *pmi, const IDENT &idAttachment, FLOAT fStretch) {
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

}  // namespace

void CBaseWeaponEntity::OnStep(void) {
  if (en_henOwner.Get() == nullptr) ReacquireOwner();
  CPuppetEntity *penOwner = GetOwnerPuppet();
  if (penOwner == nullptr || !penOwner->CanShootFromSeat()) return;
  if (en_hsaPartMover.Get() != nullptr) UpdateSpinning();
  if ((penOwner->en_pnfNetFlags & PNF_ALIVE) == 0) {
    FireReleased();
    return;
  }
  const Time tmNow = prjGetCurrentTime();
  // Set when the weapon went away during a call: nothing of it may be
  // touched any more.
  BOOL bStop = FALSE;

  if (en_wsState == WS_SPIN_FIRING) {
    const CBaseWeaponParams *pbwp = GetParams();
    if (pbwp != nullptr && en_fSpinningVelocityDeg == pbwp->bwp_fSpinSpeed &&
        tmNow > timAddTime(en_tmLastFire, GetRecoilDuration())) {
      FireDueShots(0.0f, &bStop);
      if (bStop) return;
    }
  }
  if (en_wsState == WS_IDLE || en_wsState == WS_BORING) {
    if (!CanFire()) SetState(WS_CANT_FIRE);
    if (IsFireHeld()) {
      BeginFiring(&bStop);
      if (bStop) return;
    }
  }
  if (en_wsState == WS_IDLE) {
    if (WpnMoreThanSecondsSince(tmNow, penOwner->en_tmLastNonIdle, WPN_BORING_AFTER) &&
        WpnMoreThanSecondsSince(tmNow, en_tmLastBoringAnimPlayed, WPN_BORING_AFTER)) {
      StartBoring();
    }
  } else if ((en_ulWeaponChargingType & WCF_CHARGING) == 0 && en_wsState == WS_RECOIL) {
    if (tmNow >= timAddTime(en_tmLastFire, GetRecoilDuration()) && IsFireHeld()) {
      FireDueShots(0.0f, &bStop);
      if (bStop) return;
    }
  }
  // A flash shows from its shot to the end of the next full step.
  RemoveMuzzleFlash();
  HandleAnimEvents();
}

void CBaseWeaponEntity::HandleAnimEvents(void) {
  CWeaponAnimEventHandler *pwaeh = en_hwaehAnimEventHandler.Get();
  CModelInstance *pmi = en_hmiWeapon.Get();
  if (pwaeh == nullptr || pmi == nullptr) return;
  pwaeh->EvaluateAnimEvents(&pmi->mi_aqAnimQueue);
}


void CBaseWeaponEntity::ShowMuzzleFlash(const IDENT &idAttachment, FLOAT fStretch) {
  CPlayerPuppetEntity *penOwner = dynamic_cast<CPlayerPuppetEntity *>(en_henOwner.Get());
  if (penOwner == nullptr) return;
  if (!en_idMuzzleFlash.IsEmpty()) return;
  en_idMuzzleFlash = idAttachment;
  WpnAddFlashChild(en_hmiWeapon.Get(), idAttachment, fStretch);
  WpnAddFlashChild(WpnOwnerToolInstance(this, penOwner), idAttachment, 1.0f);
}

void CBaseWeaponEntity::RemoveMuzzleFlash(void) {
  if (en_idMuzzleFlash.IsEmpty()) return;
  if (CPuppetEntity *penOwner = GetOwnerPuppet()) {
    WpnRemoveChild(en_hmiWeapon.Get(), en_idMuzzleFlash);
    WpnRemoveChild(WpnOwnerToolInstance(this, penOwner), en_idMuzzleFlash);
  }
  en_idMuzzleFlash = IDENT();
}
