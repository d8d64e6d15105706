// A network client entering the state the server reports for a puppet.
#include "Game/Puppet/Entity/PuppetEntity.h"

void CPuppetEntity::ReenterServerState(void) {
  // A fading corpse does not get up again for a late knock-out.
  if (en_psState == PS_FADE_OUT && (en_psServerState == LPS_KNOCK_OUT || en_psServerState == LPS_LETHAL_KNOCK_OUT)) {
    return;
  }
  SetState(en_psServerState);
  switch (en_psServerState) {
    case PS_GENERIC_ANIMATION: StartGenericAnimation(); break;
    case PS_SHOOTING: StartShootingProcess(); break;
    case PS_MELEE: StartMeleeAttack(); break;
    case PS_SLEEPING: EnterSleep(); break;
    case PS_WAKING_UP: WakeUp(); break;
    default: break;
  }
}
