// Interim: the earlier blast, until the shooter's own firing replaces it.
#include "Game/LevelLogic/Spawning/ShooterEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Projectiles/Bullets/BulletRay.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <algorithm>

// Looks up the owner's shooting process and blast by name, then fires the blast's bullets as rays
// within this one call.
void CShooterEntity::ShootBlast(const IDENT &idAttack, const IDENT &idBlast, FLOAT fRatio) {
  (void)fRatio;
  CPuppetEntity *penOwner = dynamic_cast<CPuppetEntity *>(en_henOwner.Get());
  const CPuppetParams *ppp = penOwner != nullptr ? penOwner->en_pppPuppetParams.Get() : nullptr;
  const CShootingProcess *psp = ppp != nullptr ? ppp->pp_paPuppetAttack.FindShootingProcess(idAttack) : nullptr;
  // Each lookup above passes a null on, so this one test covers an owner that is gone or is no
  // puppet, missing parameters and an unknown attack. Below it penOwner is not null.
  if (CODEGUARD_CHECK(psp == nullptr)) return;
  const CShootBlast *psb = psp->FindBlast(idBlast);
  if (psb == nullptr) return;
  const CBulletFiring &bf = psb->sb_bfBulletFiring;
  if (!bf.IsRay()) return;
  const Vector3f vOrigin = penOwner->GetOriginPlacement(1).v;
  // Taken once before the loop, so the rays of a volley share one line.
  const Vector3f vTarget = penOwner->GetAimPoint(psb->sb_fScatteringDistance);
  const INDEX ctBullets = std::clamp(bf.bf_ctBullets, (INDEX)0, SHOOTER_MAX_BULLETS_PER_VOLLEY);
  for (INDEX i = 0; i < ctBullets; i++) {
    // The handle is read again before each ray, so the volley ends once it no longer gives the
    // same owner.
    if (en_henOwner.Get() != penOwner) return;
    FireBulletRay(penOwner, vOrigin, vTarget, bf.bf_fBulletReach, bf.bf_slBulletDamage, bf.bf_dtDamageType);
  }
}
