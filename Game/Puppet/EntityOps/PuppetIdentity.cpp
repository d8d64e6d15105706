// Who a puppet is and whether it is dead, for those that keep a note of it.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"

BOOL CPuppetEntity::IsDead(void) const { return (en_pnfNetFlags & PNF_ALIVE) == 0; }

CDamageInflictor CPuppetEntity::GetIdentity(void) {
  CDamageInflictor di;
  di.di_henInflictor = this;
  di.di_idCharacter = en_idPuppet;
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  di.di_idCharacterClass = ppp != nullptr ? ppp->pp_idCharacterClass : IDENT();
  di.di_iAlignment = (INDEX)en_baAlignment;
  di.di_fDamageMultiplier = GetDamageFactor();
  return di;
}
