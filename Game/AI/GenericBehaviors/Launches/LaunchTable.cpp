#include "Game/AI/GenericBehaviors/Launches/LaunchTable.h"

void CLaunchTable::Build(FLOAT fLaunchSpeed) { lt_fLaunchSpeed = fLaunchSpeed; }
BOOL CLaunchTable::Lookup(ULONG, FLOAT, FLOAT, FLOAT &, FLOAT &) const { return FALSE; }
BOOL CLaunchTable::SamplePath(FLOAT, FLOAT, FLOAT, CLaunchPath &) const { return FALSE; }
const CLaunchTable *aiGetLaunchTable(FLOAT) { return nullptr; }
void aiFreeLaunchTables(void) {}
