#pragma once
// CSpawnDelayerEntity: holds back one spawnee of a spawner while the spawn
// effect plays, then has the spawner deliver it at the delayer's placement
// and goes. Made by the spawner only; nothing here is edited.

#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CSpawnDelayerProperties : public SBaseProperties {
public:
  FLOAT ep_fSpawnDelayTime = 0.0f;
  Handle<CEntity> ep_henSpawner;
  FLOAT ep_iSpawnee = -1.0f;  // the spawnee index
  Vector3f ep_vVelocity = Vector3f(0, 0, 0);

  CDataType *mdGetDataType(void) const override;
};

class CSpawnDelayerEntity : public SBaseEntity {
public:
  FLOAT en_fSpawnDelayTime = 0.0f;
  Handle<CEntity> en_henSpawner;
  FLOAT en_iSpawnee = -1.0f;  // the spawnee index; truncated when delivered
  QuatVect en_qvSpawnLocation = QuatVect::Identity();
  Vector3f en_vVelocity = Vector3f(0, 0, 0);

  CDataType *mdGetDataType(void) const override;
  // Takes the record's values and placement and waits for the delay (at
  // least until the next think of the world).
  void OnCreate(CEntityProperties *pep) override;
  // Saved values that are not finite take safe ones.
  void mdPostRead(void) override;
  // Script-callable: the spawner delivers the spawnee, then the delayer
  // deletes itself. A spawner that is gone, or an index that is not a
  // finite number from 0 up to the largest INDEX, delivers nothing.
  void SpawnIt(void);
};
