/*
 * Answers a trigger by filling one damage record and handing it to the victim. Type, amount and
 * blame come from the placed record in OnCreate, while the victim is looked up in
 * OnUpdateProperties through its own properties. The placement is held twice, in a member and in
 * the marker, and SetPlacement keeps the two together.
 */
#include "Game/LevelLogic/Logic/Damagers/VQ1DamagerEntity.h"
#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"
#include "Game/Projectiles/RangeDamage.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Events/EntityEvents.h"
#include <cmath>

namespace {
// A second blow to the same victim within this time would be dropped.
const Time vdm_tmRepeatGuard{TIM_ONESECOND / 10};
// Equals the starting value of en_tmLastDamage in the header and means that no blow is remembered;
// the two have to change together.
constexpr Time vdm_tmInvalid{-1};
}  // namespace

CVQ1DamagerEntity::~CVQ1DamagerEntity() { lgcDeleteMarker(en_pre); }

void CVQ1DamagerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  if (CVQ1DamagerProperties *pdp = dynamic_cast<CVQ1DamagerProperties *>(pep)) {
    en_dmtType = pdp->ep_dmtType;
    en_fAmmount = pdp->ep_fAmmount;
    en_bDamageFromTriggerer = pdp->ep_bDamageFromTriggerer;
  }
  lgcDeleteMarker(en_pre);
  // Stored before the marker is made from it, so both start at the same place.
  en_qvPlaced = pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity();
  en_pre = lgcNewGreyBoxMarker(this, en_qvPlaced);
}

void CVQ1DamagerEntity::OnWorldStarted(void) {
  SBaseEntity::OnWorldStarted();
  // A marker made by OnCreate is kept; making another would overwrite its handle without deleting
  // it.
  if (en_pre.Get() == nullptr) en_pre = lgcNewGreyBoxMarker(this, en_qvPlaced);
}

void CVQ1DamagerEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CVQ1DamagerProperties *pdp = dynamic_cast<CVQ1DamagerProperties *>(pep);
  if (pdp == nullptr) return;
  CEntityProperties *pepVictim = pdp->ep_hepToDamage.Get();
  // An unset target, or one whose entity is not an SBaseEntity, clears the handle, and the blow
  // then falls on the causer.
  en_henToDamage = pepVictim != nullptr ? dynamic_cast<SBaseEntity *>(pepVictim->GetEntity()) : nullptr;
}

void CVQ1DamagerEntity::OnDelete(void) {
  lgcDeleteMarker(en_pre);
  SBaseEntity::OnDelete();
}

void CVQ1DamagerEntity::SetPlacement(const QuatVect &qvPlacement) {
  // Without this the marker would be rebuilt at the old place after loading.
  en_qvPlaced = qvPlacement;
  lgcSetMarkerPlacement(en_pre, qvPlacement);
}

void CVQ1DamagerEntity::GetPlacement(QuatVect &qvPlacement) const {
  lgcGetMarkerPlacement(en_pre, qvPlacement, "VQ1 damager entity returns invalid placement\n");
}

void CVQ1DamagerEntity::GetBoundingBox(Box3f &boxBounds) const { lgcGetMarkerBoundingBox(en_pre, boxBounds); }

INDEX CVQ1DamagerEntity::HandleEvent(const CEntityEvent &ee) {
  // The cast is unchecked, so the event number has to be tested first.
  if (ee.ee_iEventID == EEID_TRIGGER) DamageOnTrigger(static_cast<const ETrigger &>(ee).ee_henCaused.Get());
  return 0;
}

void CVQ1DamagerEntity::DamageOnTrigger(CEntity *penCause) {
  // With the flag set but no causer, the damager itself is still the inflictor.
  CEntity *penInflictor = en_bDamageFromTriggerer && penCause != nullptr ? penCause : this;
  // A fixed victim takes precedence: when a player sets off a damager aimed at a door, the door is
  // hit and not the player.
  CEntity *penVictim = en_henToDamage.Get() != nullptr ? static_cast<CEntity *>(en_henToDamage.Get()) : penCause;
  CBaseEntity *penDamaged = dynamic_cast<CBaseEntity *>(penVictim);
  // Ends the call when there is neither a fixed victim nor a causer, or when the one found is not
  // a CBaseEntity. Past this point penVictim is not null.
  if (penDamaged == nullptr) return;
  if (en_henLastDamaged.Get() == penVictim && en_tmLastDamage != vdm_tmInvalid &&
      !(prjGetCurrentTime() > en_tmLastDamage + vdm_tmRepeatGuard)) {
    return;
  }
  CDamageInflictor di;
  FillDamageInflictor(penInflictor, di);
  CDamage dmg;
  dmgSetInflictor(dmg, di);
  dmg.dmg_vDirection = Vector3f(0.0f, 1.0f, 0.0f);
  QuatVect qvVictim;
  penVictim->GetPlacement(qvVictim);
  // The hit is placed at the victim's own position, however far away the damager stands.
  dmg.dmg_vHitPosition = qvVictim.v;
  // An amount that is no finite number deals nothing.
  dmg.dmg_slAmount = std::isfinite(en_fAmmount) ? dmgTruncateAmount(en_fAmmount) : 0;
  dmg.dmg_eType = en_dmtType;
  penDamaged->ReceiveDamage(dmg);
}
