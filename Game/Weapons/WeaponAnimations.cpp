// The animations of a weapon's own model: the five names after the model's
// remap set, and the plays that the states start.
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/WeaponConstants.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/Configurations/AnimationRemap.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"

namespace {

// Without a model the remap is asked with a null configuration, so the name getters below can be
// called at any time.
IDENT WpnRemapped(const CBaseWeaponEntity *pen, const IDENT &idName) {
  CModelInstance *pmi = pen->en_hmiWeapon.Get();
  return mdlRemapAnimName(pmi != nullptr ? pmi->GetConfiguration() : nullptr, idName);
}

}  // namespace

IDENT CBaseWeaponEntity::GetFireAnim(void) { return WpnRemapped(this, wpn_idAnimFire); }
IDENT CBaseWeaponEntity::GetIdleAnim(void) { return WpnRemapped(this, wpn_idAnimIdle); }
IDENT CBaseWeaponEntity::GetBringUpAnim(void) { return WpnRemapped(this, wpn_idAnimActivate); }
IDENT CBaseWeaponEntity::GetBoringAnim(void) { return WpnRemapped(this, wpn_idAnimBoring); }
IDENT CBaseWeaponEntity::GetReloadAnim(void) { return WpnRemapped(this, wpn_idAnimReload); }

// The name must resolve in the configuration and the resolved name must also be found in the
// animation host; either one alone is not enough.
BOOL CBaseWeaponEntity::HasWeaponAnim(const IDENT &idAnim) {
  CModelInstance *pmi = en_hmiWeapon.Get();
  if (pmi == nullptr || idAnim.IsEmpty()) return FALSE;
  const IDENT idResolved = mdlResolveAnimName(pmi->GetConfiguration(), idAnim);
  return !idResolved.IsEmpty() && CAnimHost::FindAnimation(pmi->mi_aqAnimQueue.GetAnimHost(), idResolved) != nullptr;
}

FLOAT CBaseWeaponEntity::GetWeaponAnimLength(const IDENT &idAnim) {
  // Asking the instance for a missing animation would log it.
  return HasWeaponAnim(idAnim) ? en_hmiWeapon.Get()->GetAnimLength(idAnim) : 0.0f;
}

// Call this before AddWeaponAnim: a cleared state drops what was playing, a cloned one keeps it
// and lets the new animation join it.
void CBaseWeaponEntity::NewWeaponAnimState(BOOL bClear, FLOAT fFadeIn) {
  CModelInstance *pmi = en_hmiWeapon.Get();
  if (pmi == nullptr) return;
  if (bClear) {
    pmi->NewClearState(fFadeIn);
  } else {
    pmi->NewClonedState(fFadeIn);
  }
}

// A missing animation is skipped silently, and then OnAnimationsChanged is not called either.
void CBaseWeaponEntity::AddWeaponAnim(const IDENT &idAnim, ULONG ulFlags, FLOAT fSpeed) {
  CModelInstance *pmi = en_hmiWeapon.Get();
  if (pmi == nullptr || !HasWeaponAnim(idAnim)) return;
  pmi->AddAnim(idAnim, ulFlags, 1.0f, fSpeed, 0);
  OnAnimationsChanged();
}

// The state is cleared before the idle animation is looked up, so a model without one still leaves
// its previous animation.
void CBaseWeaponEntity::PlayIdleAnim(void) {
  NewWeaponAnimState(TRUE, 0.2f);
  AddWeaponAnim(GetIdleAnim(), PAF_LOOPING, 1.0f);
}
