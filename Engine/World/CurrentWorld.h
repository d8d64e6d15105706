#pragma once
// The current world: the one the main thread simulates and draws. Worlds are
// resources; a world loaded from disk lies in its ".wld" resource file, a
// world made in memory in a file whose name begins with "<".

class CResource;

// Null while no world is current.
CResource *wldGetCurrentWorld(void);
// Makes the world current (null: none). The caller keeps ownership.
void wldSetCurrentWorld(CResource *pwo);
