// The shooter's blast: the owner puppet's process and blast looked up by
// name, aimed from the puppet's shoot origin at its aim point. Bullets of
// the ray types hit at once; flying bullets and projectiles are left to
// their own entities.
#include "Game/LevelLogic/ShooterEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Weapons/Projectiles/BulletRay.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <algorithm>

void CShooterEntity::FireBlast(const IDENT &idAttack, const IDENT &idBlast, FLOAT fRatio) {
  (void)fRatio;
  CPuppetEntity *penOwner = dynamic_cast<CPuppetEntity *>(en_henOwner.Get());
  const CPuppetParams *ppp = penOwner != nullptr ? penOwner->en_pppPuppetParams.Get() : nullptr;
  const CShootingProcess *psp = ppp != nullptr ? ppp->pp_paPuppetAttack.FindShootingProcess(idAttack) : nullptr;
  if (CODEGUARD_CHECK(psp == nullptr)) return;
  const CShootBlast *psb = psp->FindBlast(idBlast);
  if (psb == nullptr) return;
  const CBulletFiring &bf = psb->sb_bfBulletFiring;
  if (!bf.IsRay()) return;
  const Vector3f vOrigin = penOwner->GetOriginPlacement(1).v;
  const Vector3f vTarget = penOwner->GetAimPoint(psb->sb_fScatteringDistance);
  const INDEX ctBullets = std::clamp(bf.bf_ctBullets, (INDEX)0, SHOOTER_MAX_BULLETS_PER_BLAST);
  for (INDEX i = 0; i < ctBullets; i++) {
    // A hit may end the owner (a bullet bounced back by a shield).
    if (en_henOwner.Get() != penOwner) return;
    FireBulletRay(penOwner, vOrigin, vTarget, bf.bf_fBulletReach, bf.bf_slBulletDamage, bf.bf_dtDamageType);
  }
}
