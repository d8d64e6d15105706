// What a twister's touch does during its life: the touched entity enters
// the owner's list of spun entities, gets a spinner set by its exact class
// and takes a little piercing damage. An entity already in the list is
// left alone, so one spinner at a time holds it.
#include "Game/WorldObjects/FirstEpisode/TwisterEntity.h"
#include "Game/WorldObjects/FirstEpisode/SpinnerEntity.h"
#include "Game/PuppetKinds/FirstEpisode/Rezaradu/RezaraduPuppetEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Damage/DamageTypes.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/Hull.h"
#include <cmath>
#include <strings.h>

namespace {

// Projectiles that a twister tosses high and slow.
const char *const tws_astrHeavyProjectiles[] = {
  "Grenade", "Grenade_Bomberman", "DemonFireball", "Projectile_Beast", "Projectile_BeastBig", "LavaBomb",
};

BOOL TwsIsKind(const CString &strKind, const char *strName) { return strcasecmp(strKind.ConstData(), strName) == 0; }

// The lift grows with the square root of the size; a negative size lifts
// nothing.
FLOAT TwsLiftOfSize(FLOAT fSize) { return fSize > 0.0f ? std::sqrt(fSize) : 0.0f; }

}  // namespace

CString twsProjectileKind(CEntity *pen) {
  CGenericProjectileEntity *penProjectile = dynamic_cast<CGenericProjectileEntity *>(pen);
  if (penProjectile == nullptr) return CString("");
  CResource *pres = penProjectile->en_pbppProjectileParams.Get();
  return pres != nullptr ? pres->GetFileBaseName() : CString("");
}

BOOL CVQ1TwisterEntity::GetSpinnerSettings(CEntity *penTouched, CVQ1SpinnerProperties &spp) const {
  // Exact classes: what derives from them is spun as anything else.
  const CDataType *pdt = penTouched->mdGetDataType();
  const FLOAT d = (FLOAT)-en_iSpinDirection;
  const FLOAT z = TwsLiftOfSize(en_fSize);
  spp.ep_henSpinned = penTouched;
  spp.ep_bImpulse = FALSE;
  spp.ep_fImpulseDuration = 0.0f;
  if (pdt == mdTypeOf<CGenericProjectileEntity>()) {
    const CString strKind = twsProjectileKind(penTouched);
    if (TwsIsKind(strKind, "WindBlast")) return FALSE;
    for (const char *strHeavy : tws_astrHeavyProjectiles) {
      if (!TwsIsKind(strKind, strHeavy)) continue;
      spp.ep_fSpinRotationEul = d * 4.363323f;
      spp.ep_fSpinTime = 2.5f;
      spp.ep_fUpSpeed = z * 0.75f;
      return TRUE;
    }
    if (TwsIsKind(strKind, "Canonball")) {
      spp.ep_fSpinRotationEul = d * 8.726646f;
      spp.ep_fSpinTime = 0.2f;
      spp.ep_fUpSpeed = z * 3.0f;
      return TRUE;
    }
    spp.ep_fSpinRotationEul = d * 3.1415927f;
    spp.ep_fSpinTime = 1.5f;
    spp.ep_fUpSpeed = z / 5.0f;
    return TRUE;
  }
  if (pdt == mdTypeOf<CPlayerPuppetEntity>()) {
    const FLOAT r1 = mthRndF();
    const FLOAT r2 = mthRndF();
    spp.ep_fSpinRotationEul = d * 3.8397245f;
    spp.ep_fSpinTime = 3.0f;
    spp.ep_fUpSpeed = z * (0.4f + 0.4f * r1);
    spp.ep_bImpulse = TRUE;
    spp.ep_fImpulseDuration = 1.4f + 0.5f * r2;
    return TRUE;
  }
  spp.ep_fSpinRotationEul = d * 3.1415927f;
  spp.ep_fSpinTime = 0.5f;
  spp.ep_fUpSpeed = z;
  return TRUE;
}

void CVQ1TwisterEntity::OnTouch(const SContactNotification &cn) {
  if (prjGetCurrentTime() >= en_tmStopTime || cn.cn_phuOther == nullptr) return;
  SBaseEntity *penTouched = dynamic_cast<SBaseEntity *>(cn.cn_phuOther->GetOwner());
  if (penTouched == nullptr) return;
  CVQ1RezaraduPuppetEntity *penOwner = dynamic_cast<CVQ1RezaraduPuppetEntity *>(en_henOwner.Get());
  const Handle<CEntity> henTouched(penTouched);
  if (penOwner == nullptr || penOwner->IsSpinnedEntity(henTouched)) return;
  penOwner->AddSpinnedEntity(henTouched);

  CVQ1SpinnerProperties *psp = new (mdTypeOf<CVQ1SpinnerProperties>()) CVQ1SpinnerProperties;
  // A wind blast stays in the list, neither spun nor hurt: the boss's own
  // blasts pass through its twisters.
  if (!GetSpinnerSettings(penTouched, *psp)) {
    obDeleteObject(psp);
    return;
  }
  CVQ1SpinnerEntity *penSpinner = dynamic_cast<CVQ1SpinnerEntity *>(psp->CreateEntity());
  obDeleteObject(psp);
  if (penSpinner != nullptr) {
    penSpinner->en_henOwner = en_henOwner;
    const CHull *phuThis = cn.cn_phuThis;
    penSpinner->en_vCenterOfRotation = phuThis != nullptr ? phuThis->GetAbsolutePlacement().v : GetPlacement().v;
  }

  CDamage dmg;
  dmg.dmg_henInflictor = this;
  dmg.dmg_vDirection = -cn.cn_vNormal;
  dmg.dmg_vHitPosition = cn.cn_vPoint;
  dmg.dmg_slAmount = TWISTER_TOUCH_DAMAGE;
  dmg.dmg_eType = DMT_PIERCING;
  dmg.dmg_hasHitObject = cn.cn_phuOther;
  penTouched->ReceiveDamage(dmg);
}
