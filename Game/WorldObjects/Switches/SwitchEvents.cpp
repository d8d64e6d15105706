// The first-episode switch's events: starts and stops switch it whatever
// its state; a trigger switches it over only while it is usable and when
// the causer may use it.
#include "Game/WorldObjects/Switches/SwitchEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"

namespace {
// Anything that is not a character, and a character while alive.
BOOL MayUse(SBaseEntity *pen) {
  if (pen == nullptr) return FALSE;
  CPuppetEntity *penPuppet = dynamic_cast<CPuppetEntity *>(pen);
  return penPuppet == nullptr || penPuppet->IsAlive();
}
}  // namespace

INDEX CVQ1SwitchEntity::HandleEvent(const CEntityEvent &ee) {
  switch (ee.ee_iEventID) {
    case EEID_START: TurnOn(); break;
    case EEID_STOP: TurnOff(); break;
    case EEID_TRIGGER: {
      if (!en_bUsable) break;
      const CCausedEntityEvent *pee = dynamic_cast<const CCausedEntityEvent *>(&ee);
      SBaseEntity *penCauser = pee != nullptr ? pee->ee_henCaused.Get() : nullptr;
      if (!MayUse(penCauser)) break;
      en_henCaused = penCauser;
      if (en_bSwitchON) {
        TurnOff();
      } else {
        TurnOn();
      }
      break;
    }
    default: break;
  }
  return 0;
}
