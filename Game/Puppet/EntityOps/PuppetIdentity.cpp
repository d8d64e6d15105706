// Who a puppet is and whether it is dead, for those that keep a note of it.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"

BOOL CPuppetEntity::IsDead(void) const { return (en_pnfNetFlags & PNF_ALIVE) == 0; }

CDamageInflictor CPuppetEntity::GetIdentity(void) {
  CDamageInflictor di;
  di.dmi_henInflictor = this;
  di.dmi_idSourceCharacter = en_idPuppet;
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  di.dmi_idSourceCharacterClass = ppp != nullptr ? ppp->pp_idCharacterClass : IDENT();
  di.dmi_slSourceAlignment = (SLONG)en_baAlignment;
  di.dmi_fDamageFactor = GetDamageFactor();
  return di;
}
