// State changes and stopping as creation, boot and shut-down need them.
#include "Game/Puppet/Entity/PuppetEntity.h"

void CPuppetEntity::SetState(PuppetState psNew) {
  // Pending thinks belong to the state that ends.
  CancelThinks();
  en_psState = psNew;
}

void CPuppetEntity::StopMoving(void) {
  en_vDesiredTempoAbs = Vector3f(0, 0, 0);
  en_vLastDesiredTempoAbs = Vector3f(0, 0, 0);
}
