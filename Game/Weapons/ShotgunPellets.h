#pragma once
// The pellet patterns of the two shotguns: the offsets of each pellet from the
// aiming direction (horizontal, vertical) in the plane across the shot, handed
// to each shotgun's shooter.

#include "Game/LevelLogic/Spawning/Shooter/Pattern.h"

extern const CPattern wpn_patSingleShotgun;  // 7 pellets in two rows
extern const CPattern wpn_patDoubleShotgun;  // 14 pellets in four rows
