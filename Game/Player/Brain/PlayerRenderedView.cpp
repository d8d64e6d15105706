/*
 * Defines the rendered-player slot shared by every brain, initially -1.
 */
#include "Game/Player/Brain/PlayerBrainEntity.h"

INDEX CPlayerBrainEntity::en_iRenderedPlayer = -1;
