// What follows a run of shots: the recoil with its fire animation on the
// weapon and on the owner, and the reload after a number of shots.
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/WeaponTiming.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <cmath>

namespace {

// The owner's animation channel of the weapon it holds.
constexpr INDEX PUPPET_ANIM_GROUP_WEAPON = 8;

// The weapon model when it has the animation (a missing one would log).
CModelInstance *ModelWithAnim(CBaseWeaponEntity *pen, const IDENT &idAnim) {
  CModelInstance *pmi = pen->en_hmiWeapon.Get();
  if (pmi == nullptr || idAnim.IsEmpty() || !CModelConfiguration::HasAnimation(pmi->GetConfiguration(), idAnim)) {
    return nullptr;
  }
  return pmi;
}

// An animation of fLength seconds stretched over fDuration; without a
// duration to stretch over (0, or not a number) it plays as it is.
FLOAT StretchedSpeed(FLOAT fLength, FLOAT fDuration) {
  const FLOAT fSpeed = fLength / fDuration;
  return std::isfinite(fSpeed) && fSpeed > 0.0f ? fSpeed : 1.0f;
}

}  // namespace

BOOL CBaseWeaponEntity::NeedsReload(void) {
  const CBaseWeaponParams *pbwp = GetParams();
  if (pbwp == nullptr || pbwp->bwp_ctFiresToReload <= 0) return FALSE;
  return en_ctShootsFiredFromRound >= pbwp->bwp_ctFiresToReload;
}

FLOAT CBaseWeaponEntity::ComputeRecoilDuration(FLOAT fLength) {
  const CBaseWeaponParams *pbwp = GetParams();
  const FLOAT fMin = pbwp != nullptr ? pbwp->bwp_fMinRecoilDuration : 0.0f;
  const FLOAT fMax = pbwp != nullptr ? pbwp->bwp_fMaxRecoilDuration : 0.0f;
  const BOOL bScaled = (en_ulWeaponChargingType & WCF_CHARGING) && en_bScalableRecoilDuration;
  if (bScaled || fMin > 0.0f) return fMin + (fMax - fMin) * en_fLastFirePower;
  // Otherwise the fire animation sets the pace.
  return fLength;
}

void CBaseWeaponEntity::StartRecoil(void) {
  SetState(WS_RECOIL);
  const IDENT idFire = GetFireAnim();
  CModelInstance *pmi = ModelWithAnim(this, idFire);
  if (pmi == nullptr) {
    en_fRecoilDuration = ComputeRecoilDuration(0.0f);
  } else {
    const FLOAT fLength = pmi->GetAnimLength(idFire);
    en_fRecoilDuration = ComputeRecoilDuration(fLength);
    const CBaseWeaponParams *pbwp = GetParams();
    const BOOL bRemoveOnEnd = pbwp == nullptr || pbwp->bwp_bRemoveRecoilAnimOnEnd;
    pmi->NewClonedState(0.0f);
    // It lasts exactly the recoil.
    pmi->AddAnim(idFire, bRemoveOnEnd ? (ULONG)PAF_REMOVEONEND : 0UL, 1.0f, StretchedSpeed(fLength, en_fRecoilDuration), 0);
    OnAnimationsChanged();
  }
  PlayOwnerFireAnim();
  ScheduleWeaponThink(en_fRecoilDuration, &mdMethodThunk<&CBaseWeaponEntity::OnRecoilEnd>);
}

void CBaseWeaponEntity::OnRecoilEnd(void) {
  if (!CanFire()) {
    // A shot that failed in this step already told the owner.
    if (en_wsState != WS_CANT_FIRE) SetState(WS_CANT_FIRE);
  } else if (NeedsReload()) {
    // Straight to the reload, without the idle entry.
    en_wsState = WS_IDLE;
    StartReload();
  } else {
    SetState(WS_IDLE);
  }
  if (CPuppetEntity *penOwner = GetOwnerPuppet()) penOwner->OnWeaponReady(this);
}

void CBaseWeaponEntity::StartReload(void) {
  const CBaseWeaponParams *pbwp = GetParams();
  if (pbwp == nullptr || pbwp->bwp_ctFiresToReload < 1) return;
  SetState(WS_RELOAD);
  en_ctShootsFiredFromRound = 0;
  en_bFirstInARawFiring = TRUE;
  const IDENT idReload = GetReloadAnim();
  CModelInstance *pmiAnim = ModelWithAnim(this, idReload);
  const FLOAT fLength = pmiAnim != nullptr ? pmiAnim->GetAnimLength(idReload) : 0.0f;
  FLOAT fDuration = fLength;
  FLOAT fSpeed = 1.0f;
  if (pbwp->bwp_fReloadDuration > 0.0f) {
    fDuration = pbwp->bwp_fReloadDuration;
    fSpeed = StretchedSpeed(fLength, fDuration);
  }
  if (CModelInstance *pmi = en_hmiWeapon.Get()) {
    pmi->NewClonedState(0.2f);
    if (pmiAnim != nullptr) {
      pmi->AddAnim(idReload, PAF_REMOVEONEND, 1.0f, fSpeed, 0);
      OnAnimationsChanged();
    }
  }
  ScheduleWeaponThink(fDuration, &mdMethodThunk<&CBaseWeaponEntity::OnWeaponReloaded>);
}

void CBaseWeaponEntity::OnWeaponReloaded(void) {
  SetState(WS_IDLE);
  if (CPuppetEntity *penOwner = GetOwnerPuppet()) penOwner->OnWeaponReady(this);
}

void CBaseWeaponEntity::PlayOwnerFireAnim(void) {
  CPuppetEntity *penOwner = GetOwnerPuppet();
  if (penOwner == nullptr) return;
  const CLeggedPuppetEntity *penLegged = dynamic_cast<const CLeggedPuppetEntity *>(penOwner);
  const BOOL bDive = penLegged != nullptr && penLegged->en_ppPuppetPose == PP_DIVE;
  // A loop of this pose kind already plays.
  if (!en_idLoopingPlayerFireAnimPlayed.IsEmpty() && en_bDiveLoopingPlayerFireAnimPlayed == bDive) return;
  CModelRenderable *pmr = penOwner->GetModelRenderable();
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  const CCharacterTool *pct = GetHandTool();
  if (pmi == nullptr || pct == nullptr) return;
  const IDENT &idTerm = bDive ? pct->ct_idDiveFireAnimationTerm : pct->ct_idFireAnimationTerm;
  if (idTerm.IsEmpty()) return;
  const IDENT idAnim = mdlResolveAnimName(pmi->GetConfiguration(), idTerm);
  ULONG ulFlags = PAF_REMOVEONEND;
  if (HasLoopingPlayerFireAnim()) {
    en_idLoopingPlayerFireAnimPlayed = idAnim;
    en_bDiveLoopingPlayerFireAnimPlayed = bDive;
    ulFlags = PAF_LOOPING;
  }
  pmr->NewClonedAnimState(penOwner->en_fAnimLerpTime);
  CAnimQueue::RemoveAnimGroup(&pmi->mi_aqAnimQueue, PUPPET_ANIM_GROUP_WEAPON);
  pmr->AddAnimation(idAnim, ulFlags, 1.0f, 1.0f, PUPPET_ANIM_GROUP_WEAPON);
}

void CBaseWeaponEntity::StopOwnerFireAnim(void) {
  if (en_idLoopingPlayerFireAnimPlayed.IsEmpty()) return;
  CPuppetEntity *penOwner = GetOwnerPuppet();
  CModelRenderable *pmr = penOwner != nullptr ? penOwner->GetModelRenderable() : nullptr;
  if (pmr != nullptr && pmr->GetModelInstance() != nullptr) {
    pmr->NewClonedAnimState(0.0f);
    pmr->RemoveAnim(en_idLoopingPlayerFireAnimPlayed);
  }
  en_idLoopingPlayerFireAnimPlayed = IDENT();
}
