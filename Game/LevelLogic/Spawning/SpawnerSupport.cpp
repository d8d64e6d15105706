// Interim bodies: being written.
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"

CString DescribeEntity(CEntity *) { return "<Invalid entity>"; }
CEntityProperties *obDuplicateProperties(CEntityProperties *) { return nullptr; }
