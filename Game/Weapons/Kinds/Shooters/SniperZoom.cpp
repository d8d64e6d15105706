// The rifle's zoom: switched by the alternative fire, growing while it is
// held from the smallest zoom (the largest field-of-view multiplier) to the
// largest in the full zooming time, with the zoom sound while it moves.
#include "Game/Weapons/Kinds/Shooters/SniperWeapon.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include <algorithm>
#include <cmath>

namespace {

CPlayerPuppetEntity *OwnerPlayer(CBaseWeaponEntity *pen) {
  CPuppetEntity *penOwner = pen->GetOwnerPuppet();
  if (penOwner == nullptr || !mdIsDerivedFrom(penOwner->mdGetDataType(), mdTypeOf<CPlayerPuppetEntity>())) {
    return nullptr;
  }
  return static_cast<CPlayerPuppetEntity *>(penOwner);
}

}  // namespace

FLOAT CSniperWeaponEntity::GetZoomFOVMultiplier(void) const {
  return en_fMaxFOVMultiplier + (en_fMinFOVMultiplier - en_fMaxFOVMultiplier) * en_fZoomRatio;
}

void CSniperWeaponEntity::ZoomOn(void) {
  en_bZoomActive = TRUE;
  // The scope is looked through from the eyes.
  if (CPuppetEntity *penOwner = GetOwnerPuppet()) {
    en_bAvatarViewModeBeforeZoom = penOwner->en_bAvatarViewMode;
    penOwner->en_bAvatarViewMode = FALSE;
  }
  en_tmStartZooming = prjGetCurrentTime();
  UpdateShooterDamage();
  if (CPlayerPuppetEntity *ppl = OwnerPlayer(this)) ppl->en_ulPlayerPuppetFlags |= PPF_SAWSNIPERZOOMHINT;
}

void CSniperWeaponEntity::ZoomOff(void) {
  if (en_bZoomActive) {
    if (CPuppetEntity *penOwner = GetOwnerPuppet()) penOwner->en_bAvatarViewMode = en_bAvatarViewModeBeforeZoom;
  }
  en_bZoomActive = FALSE;
  if (CPlayerPuppetEntity *ppl = OwnerPlayer(this)) ppl->SetWeaponFOVMultiplier(1.0f);
  UpdateShooterDamage();
}

void CSniperWeaponEntity::AltFirePressed(void) {
  CBaseWeaponEntity::AltFirePressed();
  if (en_bZoomActive) {
    ZoomOff();
  } else {
    ZoomOn();
  }
}

void CSniperWeaponEntity::OnStep(void) {
  // The step may delete the rifle (its owner dies, say).
  const Handle<CEntity> henThis = en_henThis;
  CBaseWeaponEntity::OnStep();
  if (henThis.Get() == nullptr || IsBeingDeleted()) return;

  BOOL bMoving = FALSE;
  if (en_bZoomActive && en_bAlternativeFirePressed) {
    const FLOAT fSeconds = timToSeconds(prjGetCurrentTime() - en_tmStartZooming);
    // No zooming time zooms at once; a clock set back starts over.
    const FLOAT fRatio = en_fFullZoomingTime > 0.0f ? fSeconds / en_fFullZoomingTime : 1.0f;
    en_fZoomRatio = std::isfinite(fRatio) ? std::clamp(fRatio, 0.0f, 1.0f) : 1.0f;
    if (CPlayerPuppetEntity *ppl = OwnerPlayer(this)) ppl->SetWeaponFOVMultiplier(GetZoomFOVMultiplier());
    bMoving = std::fabs(en_fZoomRatio - 1.0f) > 0.01f;
  }
  CSoundSource *pss = en_hssZooming.Get();
  if (!en_bLastFrameZooming && bMoving) {
    CModelInstance *pmi = en_hmiWeapon.Get();
    if (pss != nullptr && pmi != nullptr) sndPlaySchemeSound(pmi->GetConfiguration(), IDENT("Zoom"), pss);
  } else if (en_bLastFrameZooming && !bMoving) {
    if (pss != nullptr) pss->ss_pscChannel->Stop();
  }
  en_bLastFrameZooming = bMoving;
}
