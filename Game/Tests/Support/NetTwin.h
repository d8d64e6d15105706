#pragma once
// Replication without a network: the members a class sends (those with the
// "sync" hint) copied from a server's entity into its client twin, as the
// network update would deliver them. Resources are shared, as a client
// finds the same file in its own stock. The caller then runs the twin's
// ApplyReceivedState.
//
//   pen->PrepareNetSync();
//   netCopyUpdateMembers(pen, penTwin);
//   penTwin->ApplyReceivedState(0);

#include "Engine/Base/Types.h"

class CEntity;

// Both entities must be of one class; FALSE (nothing copied) otherwise.
BOOL netCopyUpdateMembers(CEntity *penFrom, CEntity *penTo);
