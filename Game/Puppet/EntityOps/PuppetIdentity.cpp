// Who a puppet is and whether it is dead, for those that keep a note of it.
#include "Game/Puppet/Entity/PuppetEntity.h"

BOOL CPuppetEntity::IsDead(void) const { return (en_pnfNetFlags & PNF_ALIVE) == 0; }

CPuppetEntity::SIdentity CPuppetEntity::GetIdentity(void) {
  SIdentity id;
  id.pid_henPuppet = Handle<CEntity>(this);
  id.pid_idPuppet = en_idPuppet;
  if (const CPuppetParams *ppp = en_pppPuppetParams.Get()) id.pid_idCharacterClass = ppp->pp_idCharacterClass;
  id.pid_baAlignment = en_baAlignment;
  id.pid_fDamageFactor = GetDamageFactor();
  return id;
}
