#pragma once
// Service groups and their run levels. Raising a group goes up level by
// level and starts each level's automatic services in the order of
// svcCompareServices; lowering goes down level by level and stops the running
// services of each level in exactly the reverse order. Every level first
// reached is remembered, so a module declared later gets its services started
// at every level its groups have already reached. Main thread only; no lock.
//
//   svcSetGroupRunLevel(IDENT("Group.Application"), 20);

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"

// Moves the group ("Group." + its name; made on first use at level -1) to the
// level; levels below -1 count as -1. Returns the group's level before the
// move (-1 for an empty group name, which trips the code guard).
INDEX svcSetGroupRunLevel(IDENT idGroup, INDEX iRunLevel);
// The group's current level (-1 for a group never moved).
INDEX svcGetGroupRunLevel(IDENT idGroup);

// Starts the module's declared services of every (group, level) that was
// reached and that its group still holds, in the order the levels were first
// reached; manual services are passed over. Called when a module is loaded.
void svcStartModuleServices(IDENT idModule);
// Stops the module's running services of those (group, level) pairs, the
// pairs and the services within each in reverse order. Called when a module
// is unloaded.
void svcStopModuleServices(IDENT idModule);
