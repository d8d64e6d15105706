// What the entity framework asks of a puppet: its boxes and aspects, where
// it is heard, how it is pushed, used, launched and pierced, and who acts
// for it.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Environment/CameraControls/CameraDatabase.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Behaviors/BehaviorEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Entities/RelatedEntities.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Network/NetworkState.h"
#include <algorithm>

void CPuppetEntity::GetBoundingBox(Box3f &boxBounds) const {
  // Without a renderable the answer is a fixed box of 2 units a side, so callers never get an
  // empty one from that branch.
  boxBounds = en_pre != nullptr ? en_pre->GetBoundingBox() : Box3f(-1, -1, -1, 1, 1, 1);
}

// The cached box is handed out as it stands, without being measured again, and is used only while
// a mechanism exists.
void CPuppetEntity::GetMechanismBoundingBox(Box3f &boxBounds) const {
  if (en_pmch != nullptr) {
    boxBounds = en_boxCachedMechBoundingBox;
  } else {
    GetBoundingBox(boxBounds);
  }
}

// Every miss falls back to the whole model: an empty name, no mechanism, an unknown part or a part
// without an aspect. The result can still be null, when the puppet has no renderable.
CAspect *CPuppetEntity::GetAspect(const IDENT &idName) {
  if (idName.IsEmpty() || en_pmch == nullptr) return en_pre;
  const INDEX iPart = en_pmch->GetPartIndex(idName);
  CAspect *pasPart = iPart >= 0 ? en_pmch->GetPartAspect(iPart) : nullptr;
  return pasPart != nullptr ? pasPart : en_pre;
}

void CPuppetEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  if (en_pre != nullptr) caAspects.Add(en_pre);
  if (en_pmch != nullptr) en_pmch->CollectPartAspects(caAspects);
}

void CPuppetEntity::GetThreatSoundOrigin(Vector3f &vOrigin) const {
  // The cast is there because GetOriginPlacement is not a const method, while this query is.
  vOrigin = const_cast<CPuppetEntity *>(this)->GetOriginPlacement(0).v;
}

FLOAT CPuppetEntity::GetDamageImpulseMultiplier(void) const {
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  return ppp != nullptr ? ppp->pp_pbpBody.pbp_fDamageImpulseMultiplier : 1.0f;
}

// The counter rises on any machine, even if no impulse follows; the impulse itself is applied only
// with authority, and only while the puppet has a mechanism.
void CPuppetEntity::ApplyDamageImpulse(CBody *pbd, const Vector3f &vPosition, const Vector3f &vImpulse) {
  en_ctClientVelocitySyncTrigger++;
  if (netHasAuthority() && en_pmch != nullptr && pbd != nullptr) pbd->ApplyImpulse(vPosition, vImpulse);
}

void CPuppetEntity::RefindCameras(void) {
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  // Without parameters the three handles keep the cameras found before.
  if (ppp == nullptr) return;
  en_hcc3rdPersonRideCamera = pupFindCameraControl(ppp->pp_cCameras.pp_id3rdPersonRideCamera);
  en_hcc3rdPersonCamera = pupFindCameraControl(ppp->pp_cCameras.pp_id3rdPersonCamera);
  en_hcc3rdPersonDeathCamera = pupFindCameraControl(ppp->pp_cCameras.pp_id3rdPersonDeathCamera);
}

// One flag decides both bits, so a usable puppet also shows its message. EnableUsage and
// DisableUsage switch it, and as a net flag it is seen by the peers too.
ULONG CPuppetEntity::GetManipulationFlags(void) const {
  return (en_pnfNetFlags & PNF_CAN_BE_USED) ? (ULONG)(OMF_CAN_BE_USED | OMF_SHOW_MESSAGE) : 0UL;
}

void CPuppetEntity::EnableUsage(void) { en_pnfNetFlags |= PNF_CAN_BE_USED; }
void CPuppetEntity::DisableUsage(void) { en_pnfNetFlags &= ~(ULONG)PNF_CAN_BE_USED; }

// Anything that is not a spawner, null included, clears the handle. RequestSpawnSource instead
// ignores such a call and keeps the former spawner.
void CPuppetEntity::SetSpawnSource(CEntity *penSpawner) {
  en_henSpawnerThatUsesUs = dynamic_cast<CSpawnerEntity *>(penSpawner);
}

void CPuppetEntity::RequestSpawnSource(CEntity *penSpawner) {
  CSpawnerEntity *pspn = dynamic_cast<CSpawnerEntity *>(penSpawner);
  if (pspn == nullptr) return;
  en_henSpawnerThatUsesUs = pspn;
  // The step starts the release once the puppet is free for it.
  en_ctSpawnSourceRequests++;
}

void CPuppetEntity::GetLinearVelocity(Vector3f &vVelocity) {
  vVelocity = en_pbo != nullptr ? en_pbo->GetLinearVelocity() : Vector3f(0, 0, 0);
}

void CPuppetEntity::GetAngularVelocity(Vector3f &vVelocity) {
  vVelocity = en_pbo != nullptr ? en_pbo->GetAngularVelocity() : Vector3f(0, 0, 0);
}

// PNF_LAUNCHED is set even when there is no body to move. OnDestroy comes through here on both
// client and server, so breaking apart marks the puppet as launched as well.
void CPuppetEntity::SetLinearVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) {
  en_pnfNetFlags |= PNF_LAUNCHED;
  if (en_pbo != nullptr) en_pbo->SetLinearVelocity(Vector3f(fX, fY, fZ));
}

// Spinning the body does not count as a launch, so no flag is set here.
void CPuppetEntity::SetAngularVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) {
  if (en_pbo != nullptr) en_pbo->SetAngularVelocity(Vector3f(fX, fY, fZ));
}

BOOL CPuppetEntity::ForcesPiercingProjectileToExplode(void) const {
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  return ppp != nullptr && ppp->pp_pbpBody.pbp_bForcesPiercingProjectileToExplode;
}

FLOAT CPuppetEntity::GetPiercingProjectileResilience(void) const {
  // Health below zero counts as 0, so overkill does not eat into the armour: health -20 and armour
  // 30 leave 30, and a multiplier of 0.5 makes that 15.
  const FLOAT fLeft = (FLOAT)std::max(GetHealth(), (SLONG)0) + (FLOAT)GetArmor();
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  return ppp != nullptr ? fLeft * ppp->pp_pbpBody.pbp_fPiercingProjectileResilianceMultiplier : fLeft;
}

// The foe manager and the behaviour are reached through the brain, so a puppet without one
// contributes only itself.
void CPuppetEntity::GatherRelatedEntities(CRelatedEntities &re) {
  re.AddIfOfClass(this);
  CBrainEntity *pbr = dynamic_cast<CBrainEntity *>(en_henBrain.Get());
  if (pbr == nullptr) return;
  re.AddIfOfClass(pbr);
  re.AddIfOfClass(pbr->en_henFoeManager.Get());
  re.AddIfOfClass(pbr->en_henBehavior.Get());
}

// Reads the local flag, not PNF_EXPLODED, so the answer is whether this machine has already
// carried out the destruction; OnDestroy sets both.
BOOL CPuppetEntity::IsDestroyed(void) const { return (en_plfLocalFlags & PLF_EXPLODED) != 0; }

// The damage type is fixed to DMT_PIERCING, so BeDestroyedByPeircingProjectile, which forwards
// here, ends as the same kind of kill. The direction is passed on as given, without being
// normalised.
void CPuppetEntity::KillFromDirection(FLOAT fX, FLOAT fY, FLOAT fZ, const IDENT &idWeapon, CEntity *penSource) {
  KillWithDirection(fX, fY, fZ, DMT_PIERCING, idWeapon, penSource);
}

void CPuppetEntity::BeDestroyedByPeircingProjectile(const Vector3f &vDirection, const IDENT &idWeapon,
                                                    CEntity *penInflictor) {
  KillFromDirection(vDirection.x, vDirection.y, vDirection.z, idWeapon, penInflictor);
}
