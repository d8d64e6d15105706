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
class CGlobalGameJorrParams;

// Both entities must be of one class; FALSE (nothing copied) otherwise.
BOOL netCopyUpdateMembers(CEntity *penFrom, CEntity *penTo);

// Takes the role of connected client 1 with an interface; the caller keeps
// the state it had to put back.
void netBeTestClient(void);

// Makes the parameters the game's, with the limits the replication tests
// expect of a twin's animation time: errors under 0.05 s ignored, over
// 0.5 s snapped, melted by the factor 5 between. Returns the parameters it
// replaces, for the test to put back.
CGlobalGameJorrParams *netUseTestAnimOffsetErrors(CGlobalGameJorrParams &ggp);
