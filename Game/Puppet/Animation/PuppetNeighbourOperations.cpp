// Operations of the puppet's other groups that showing, hiding, sounds and
// animations call.

#include "Game/Puppet/Entity/PuppetEntity.h"

void CPuppetEntity::ClearLookTarget(void) { en_henLookTarget = nullptr; }
