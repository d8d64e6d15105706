// The ragdoll of a knocked-out legged puppet and what its corpse leaves on
// the world: the blood pool, smears, the fall's effect and the shake of its
// heavy part landing.
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/PuppetKinds/Legged/KnockOuts/KnockOutConstants.h"
#include "Game/PuppetKinds/Legged/KnockOuts/KnockOutCode.h"
#include "Game/PuppetKinds/Legged/Locomotion/LeggedLocoSupport.h"
#include "Game/Environment/Effects/ShakerEffectEntity.h"
#include "Game/Materials/MaterialHitEffects.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Damage/DamageTypes.h"
#include "Engine/Effects/Stains/StainEffectManager.h"
#include "Engine/Input/Vibration/VibrationFX.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <algorithm>

namespace {

constexpr ULONG LKO_RAGDOLL_MECHANISM_FLAGS = 10;
// Contacts up to half a second after the switch to the ragdoll leave no smear and no fall effect.
constexpr SQUAD LKO_CORPSE_SETTLE = TIM_ONESECOND / 2;
constexpr FLOAT LKO_SMEAR_SPEED = 0.2f;
// A fraction of the bounding box diagonal: with a diagonal of 2, contacts within 0.6 of the body's
// position can smear.
constexpr FLOAT LKO_SMEAR_REACH = 0.3f;
constexpr FLOAT LKO_FALL_HEIGHT = 3.0f;
// For a unit normal this means within about 49 degrees of straight down.
constexpr FLOAT LKO_FALL_NORMAL = -0.66f;
constexpr FLOAT LKO_BLOOD_POOL_REACH = 100.0f;

// The manager is created on first use and kept on the puppet, so puppets that never stain anything
// carry none.
CStainEffectManager &CorpseStains(CPuppetEntity *pen) {
  if (pen->en_semStainEffectManager == nullptr) pen->en_semStainEffectManager = new CStainEffectManager;
  return *pen->en_semStainEffectManager;
}

}  // namespace

// Types 1 to 35 leave marks, except 10, 13 to 16, 22 and 26 to 33. So 12 gives TRUE, 13 gives
// FALSE, and so do 0 and 36.
BOOL lgdDamageTypeLeavesMarks(EDamageType dmt) {
  const INDEX i = (INDEX)dmt;
  if (i < 1 || i > 35) return FALSE;
  return !(i == 10 || (i >= 13 && i <= 16) || i == 22 || (i >= 26 && i <= 33));
}

// Prefers the full ragdoll unless the project setting disables it, then falls back to the simple
// one. The setting does not block the simple one. An empty name tells SetRagdollMechanism to leave
// the puppet as it is.
IDENT CLeggedPuppetEntity::GetRagdollMechanismName(void) {
  static const IDENT idRagdoll("Ragdoll"), idSimple("RagdollSimple");
  CModelConfiguration *pmc = en_pre != nullptr ? en_pre->GetModelConfiguration() : nullptr;
  if (pmc == nullptr) return IDENT();
  if (prj_bDisableRagdollDeaths == 0 && pmc->HasMechanism(idRagdoll)) return idRagdoll;
  return pmc->HasMechanism(idSimple) ? idSimple : IDENT();
}

void CLeggedPuppetEntity::SetRagdollMechanism(void) {
  if (GetCollisionCategoryName() == IDENT("ignoreall")) return;
  const IDENT idRagdoll = GetRagdollMechanismName();
  if (idRagdoll.IsEmpty()) return;
  IDENT idCategory = GetCollisionCategoryName();
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  // The puppet keeps its own category if flag 16 is set or its parameters ask for full corpse
  // collision; otherwise it becomes a "corpse".
  if (!TestFlag16() && (ppp == nullptr || !ppp->pp_pdpDeath.pdp_bFullCorpseCollision)) idCategory = IDENT("corpse");
  // The flag and the time below are set only after a successful switch, since OnCorpseFall relies
  // on both.
  if (!SetCurrentMechanism(idRagdoll, idCategory, LKO_RAGDOLL_MECHANISM_FLAGS)) return;
  en_plfLocalFlags |= LKO_RAGDOLL_ON;
  // A new ragdoll may land its heavy part again. The blood pool and fall effect flags are left
  // alone, so those stay limited to one.
  en_plfLocalFlags &= ~LKO_EFFECTOR_LANDED;
  en_tmRagdollMechanismSet = prjGetCurrentTime();
}

void CLeggedPuppetEntity::OnMechanismSet(const IDENT &idMechanism) {
  // "RagdollSimple" stops here too, so it gets neither the collision type nor a blood pool.
  if (idMechanism != IDENT("Ragdoll")) return;
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  if (ppp == nullptr || !ppp->pp_pdpDeath.pdp_bFullCorpseCollision) {
    if (en_pmch != nullptr) en_pmch->SetCollisionType(IDENT("shootable corpse"));
  }
  if (en_fLastFluidDensity > 0.0f || (en_plfLocalFlags & LKO_BLOOD_POOL_MADE) ||
      !lgdDamageTypeLeavesMarks(en_dmtDeathDamageType) || en_pbo == nullptr || en_pre == nullptr) {
    return;
  }
  // Set before the ray is cast, so a ray that finds no ground within reach also uses up the one
  // attempt.
  en_plfLocalFlags |= LKO_BLOOD_POOL_MADE;
  CCollisionRayCaster crc;
  crc.SetRay(en_pbo->as_qvAbsPlacement.v, Vector3f(0, -1, 0));
  crc.SetMaxDistance(LKO_BLOOD_POOL_REACH);
  crc.SetIgnoredEntity(this);
  crc.SetRayType(CCollisionCategory("decal"));
  if (!crc.CastRay()) return;
  CorpseStains(this).ApplyRestStain(crc.GetHitPoint(), crc.GetHitNormal(), en_pre);
}

// Handles two things separately: smears and the fall effect, which wait for the settle time, and
// the landing of the heavy part, which can count from the first contact on.
void CLeggedPuppetEntity::OnCorpseFall(const SContactNotification &cn) {
  if (cn.cn_phuOther == nullptr || !(en_plfLocalFlags & LKO_RAGDOLL_ON) || en_pbo == nullptr) return;
  if (cn.cn_phuOther->hu_caCategory.ca_idCategory != IDENT("solid")) return;
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  if ((prjGetCurrentTime() - en_tmRagdollMechanismSet).value > LKO_CORPSE_SETTLE) {
    const Vector3f vVelocity = cn.cn_vVelocityThis - cn.cn_vVelocityOther;
    Box3f box;
    if (en_pmch != nullptr) en_pmch->GetBoundingBox(box);
    // With an empty box the diagonal is 0, the distance test below cannot pass, and no smear is
    // made.
    const FLOAT fDiagonal = box.IsEmpty() ? 0.0f : Length(Vector3f(box.x1 - box.x0, box.y1 - box.y0, box.z1 - box.z0));
    if (en_fFluidDensity <= 0.0f && lgdDamageTypeLeavesMarks(en_dmtDeathDamageType) && Length(vVelocity) > LKO_SMEAR_SPEED &&
        Length(en_pbo->as_qvAbsPlacement.v - cn.cn_vPoint) < LKO_SMEAR_REACH * fDiagonal && en_pre != nullptr) {
      CorpseStains(this).ApplyHitStain(cn.cn_vPoint, cn.cn_vNormal, vVelocity, en_pre);
    }
    // The drop is measured from where the puppet died: a death at height 10 with the body now at
    // 6.5 gives 3.5, enough for the effect. The flag keeps it to one.
    if (!(en_plfLocalFlags & LKO_FALL_EFFECT_MADE) &&
        en_qvDeathPlacement.v.y - en_pbo->as_qvAbsPlacement.v.y > LKO_FALL_HEIGHT && cn.cn_vNormal.y < LKO_FALL_NORMAL) {
      en_plfLocalFlags |= LKO_FALL_EFFECT_MADE;
      matSpawnHitEffect(IDENT("CorpseFall"), this, cn.cn_pmaOther, cn.cn_vPoint, Quaternion::Identity(), cn.cn_vNormal,
                        cn.cn_vNormal, 1.0f, 1.0f, 1, 0.0f, 0.0f);
    }
  }
  // A fall effect, even one made just above in this same call, rules out the landing effect and
  // its shake.
  if ((en_plfLocalFlags & (LKO_FALL_EFFECT_MADE | LKO_EFFECTOR_LANDED)) || ppp == nullptr || en_pmch == nullptr) return;
  const CPuppetDeathParams &pdp = ppp->pp_pdpDeath;
  if (pdp.pdp_idRagdollEffectorPart.IsEmpty()) return;
  const INDEX iPart = en_pmch->GetPartIndex(pdp.pdp_idRagdollEffectorPart);
  // A negative index means the model lacks the named part. Otherwise the touching hull must belong
  // to that part's body; other limbs do not count.
  if (iPart < 0 || cn.cn_phuThis == nullptr || cn.cn_phuThis->GetBody() != en_pmch->GetPartAspect(iPart)) return;
  // Marked before the effects are looked at, so the first touch counts as the landing even when no
  // effect or shake is configured.
  en_plfLocalFlags |= LKO_EFFECTOR_LANDED;
  if (!pdp.pdp_idMaterialEffect.IsEmpty()) {
    matSpawnHitEffect(pdp.pdp_idMaterialEffect, this, cn.cn_pmaOther, cn.cn_vPoint, Quaternion::Identity(), cn.cn_vNormal,
                      cn.cn_vNormal, 1.0f, 1.0f, 1, 0.0f, 0.0f);
  }
  const CShakingParams &sp = pdp.pdp_spShakingParams;
  // The shake's period is its duration, its largest intensity its strength.
  const FLOAT fStrength = std::max({sp.sp_fYIntensity, sp.sp_fZIntensity, sp.sp_fBIntensity});
  // A period of zero still shakes, a negative one does not. One positive intensity is enough: 0,
  // 0.5 and 0 give a strength of 0.5.
  if (sp.sp_fConstIntensityPeriod >= 0.0f && fStrength > 0.0f) {
    SpawnShakerEffect(this, sp, pdp.pdp_pvfxVibration.Get(), QuatVect(Quaternion::Identity(), cn.cn_vPoint));
  }
}
