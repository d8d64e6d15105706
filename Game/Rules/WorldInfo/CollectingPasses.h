#pragma once
// The passes by which the world information collects the entities of a few
// kinds that others look up often, and the pass that orders the chapters
// before the entities that depend on them.

#include "Engine/World/Passes/EntityIterator.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Game/LevelLogic/Progress/MissionObjectiveEntity.h"
#include "Game/AI/Navigation/Markers/NavigationalBeaconEntity.h"
#include "Game/LevelLogic/Progress/SecretEntity.h"

class CWorldInfoEntity;

// Appends every visited entity of the kind to the target list, in pass order.
template <class TEntity>
class CCollectEntitiesIterator : public CEntityIterator {
public:
  CWorldInfoEntity *ci_pwieTarget = nullptr;
  CDynamicContainer<TEntity> *ci_pcenList = nullptr;

  void Visit(CEntity *pen) override {
    TEntity *penKind = dynamic_cast<TEntity *>(pen);
    if (penKind != nullptr && ci_pcenList != nullptr) ci_pcenList->Add(penKind);
  }
};

class CCollectMissionObjectivesIterator : public CCollectEntitiesIterator<CMissionObjectiveEntity> {};
class CCollectSecretsIterator : public CCollectEntitiesIterator<CSecretEntity> {};

// Appends every visited speed controller to the world info's list of them
// (null and other entities are passed over).
class CCollectSpeedControllersIterator : public CEntityIterator {
public:
  CWorldInfoEntity *eit_penWorldInfo = nullptr;

  void Visit(CEntity *pen) override;
};

// Appends every visited environment damager to the world info's list of
// them (null and other entities are passed over).
class CCollectEnvironmentDamagersIterator : public CEntityIterator {
public:
  CWorldInfoEntity *eit_penWorldInfo = nullptr;

  void Visit(CEntity *pen) override;
};

// Appends every visited navigational beacon, of a derived class too, to the
// world info's list of beacons.
class CCollectNavigationalBeaconsIterator : public CEntityIterator {
public:
  CWorldInfoEntity *eit_penWorldInfo = nullptr;

  void Visit(CEntity *pen) override;
};

// Orders every chapter for the running ordered pass, so that entities that
// depend on the chapters come after all of them.
class CCollectChaptersForSortingIterator : public CEntityIterator {
public:
  void Visit(CEntity *pen) override;
};
