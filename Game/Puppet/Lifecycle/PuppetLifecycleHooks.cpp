// State changes and stopping as creation, boot and shut-down need them.
#include "Game/Puppet/Entity/PuppetEntity.h"

void CPuppetEntity::SetState(PuppetState psNew) {
  // Pending thinks belong to the state that ends.
  CancelThinks();
  en_psState = psNew;
}
