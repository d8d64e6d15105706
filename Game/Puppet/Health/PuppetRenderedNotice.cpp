#include "Game/Puppet/Entity/PuppetEntity.h"

// Any view drawing the puppet keeps its corpse until the next check.
void CPuppetEntity::OnRendered(CRenderable *) { en_bRenderedSinceLastCheck = TRUE; }
