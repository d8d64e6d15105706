#pragma once
// The end of a level: the simulation stops, the level's end movie plays and
// the game shuts down to the start screen, each as a state of the running
// game's queue.

#include "Engine/Base/Text/String.h"

// Runs on the machine with authority, which first has every peer run it
// too (the world information's call to the clients; a failed send is
// logged), and on a client only while it runs that call; a client's call
// never runs on the server. An empty movie name plays no end movie.
void prjRunEndSequence(const CString &strMovie);
