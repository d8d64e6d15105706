// Interim bodies: spawnee delivery is being written.
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"

void CSpawnerEntity::SpawnOneSpawnee(const QuatVect &, INDEX, const Vector3f &, BOOL) {}
void CSpawnerEntity::LaunchSpawnee(CEntity *, const Vector3f &, const Vector3f &) {}
void CSpawnerEntity::SpawnAtOrigin(void) {}
void CSpawnerEntity::DeliverSpawnee(const QuatVect &, const Vector3f &, INDEX) {}
void CSpawnerEntity::OnSpawnSourceReady(const QuatVect &) {}
void CSpawnerEntity::SpawnSourceAndSpawnEffect(void) {}
void CSpawnerEntity::BeginSpawnSourceAndSpawnEffect(void) {}
void CSpawnerEntity::PrepareManualSpawnOrigin(void) {}
BOOL FindFloorBelow(const QuatVect &, CEntity *, QuatVect &) { return FALSE; }
