#pragma once
// The iterators of the engine's world passes: shutting down and booting
// chapters, deleting dynamic entities on a network client, giving networked
// entities their baselines, and the searches that scripts use (first entity
// of a class, closest puppet, closest entity of a class, all entities of a
// class, entities in a box).

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/World/Passes/EntityIterator.h"
#include "Engine/Reflection/Calls/FunctionCall.h"  // FFunctionFilter

class CEntity;
class CWorldInfoEntity;
class CBootKeepList;

// Calls OnShutDown of every base entity and marks it BEF_SHUTEDDOWN.
class COnShutDownIterator : public CEntityIterator {
public:
  CDataType *mdGetDataType(void) const override;
  void Visit(CEntity *pen) override;
};

// Boots the shut-down entities that belong to the chapter being booted.
class COnBootIterator : public CEntityIterator {
public:
  CWorldInfoEntity *obi_pwieWorldInfo = nullptr;
  Handle<CEntity> obi_henChapter;          // the chapter being booted
  CBootKeepList *obi_pbklKeepList = nullptr;  // entities a reset keeps as they are

  CDataType *mdGetDataType(void) const override;
  void Visit(CEntity *pen) override;
};

// Deletes every dynamic or predicted entity at once (network clients).
class CDeleteDynamicEntitiesIterator : public CEntityIterator {
public:
  CDataType *mdGetDataType(void) const override;
  void Visit(CEntity *pen) override;
};

// Gives every networked entity made from properties its network baseline.
class CInitializeEntitiesIterator : public CEntityIterator {
public:
  CDataType *mdGetDataType(void) const override;
  void Visit(CEntity *pen) override;
};

// The first entity whose exact class is the wanted one (derived classes do
// not match).
class CFindFirstEntityOfTypeIterator : public CEntityIterator {
public:
  Handle<CEntity> ffe_henResult;
  IDENT ffe_idClassName;

  CDataType *mdGetDataType(void) const override;
  void Visit(CEntity *pen) override;
};

// The closest living (or dead) puppet nearer than the maximum distance.
class CGetClosestPuppet : public CEntityIterator {
public:
  Vector3f gcp_vOrigin = Vector3f(0, 0, 0);
  FLOAT gcp_fBestDistance = 3e38f;
  Handle<CEntity> gcp_henResult;
  BOOL gcp_bLiving = FALSE;
  FLOAT gcp_fMaxDistance = 3e38f;

  CDataType *mdGetDataType(void) const override;
  void Visit(CEntity *pen) override;
};

// The closest entity of a class (or a class derived from it) nearer than
// the maximum distance.
class CGetClosestEntityOfClass : public CEntityIterator {
public:
  Vector3f gce_vOrigin = Vector3f(0, 0, 0);
  FLOAT gce_fBestDistance = 3e38f;
  IDENT gce_idClassName;
  Handle<CEntity> gce_henResult;
  FLOAT gce_fMaxDistance = 3e38f;

  CDataType *mdGetDataType(void) const override;
  void Visit(CEntity *pen) override;
};

// Every entity of a class (or a class derived from it), in pass order.
class CGetAllEntitiesOfClass : public CEntityIterator {
public:
  IDENT gae_idClassName;
  CDynamicContainer<CEntity> gae_cenResult;

  CGetAllEntitiesOfClass();
  CDataType *mdGetDataType(void) const override;
  void Visit(CEntity *pen) override;
};

// The test of the entities of a class (or derived) inside a box, bounds
// included; the box as constructed (minimum +3e38, maximum -3e38) holds
// nothing.
class CGetEntitiesOfClassInBox : public CEntityIterator {
public:
  IDENT geb_idClassName;
  Vector3f geb_vBoxMin = Vector3f(3e38f, 3e38f, 3e38f);
  Vector3f geb_vBoxMax = Vector3f(-3e38f, -3e38f, -3e38f);

  CDataType *mdGetDataType(void) const override;
  BOOL IsInBox(CEntity *pen) const;
};

// Calls a script-callable function without arguments on every entity the
// box test accepts; a filter refuses functions as if they did not exist.
class CCallFunctionInRange : public CGetEntitiesOfClassInBox {
public:
  CString cfr_strFunction;
  FFunctionFilter *cfr_pfFilter = nullptr;  // none: every function

  CDataType *mdGetDataType(void) const override;
  void Visit(CEntity *pen) override;
};

// Starts the script of every script entity with "Auto run" set that is not
// running yet (CScriptEntity::StartIfAutoRun).
class CStartScriptsIterator : public CEntityIterator {
public:
  CDataType *mdGetDataType(void) const override;
  void Visit(CEntity *pen) override;
};

// The searches behind the script functions GetClosestEntity,
// GetClosestDeadPuppet and GetClosestLivingPuppet: from the entity's
// position, within the distance; none (with an error line) for an entity
// that is gone or an empty class name.
Handle<CEntity> GetClosestEntity(const Handle<CEntity> &hen, const IDENT &idClassName, FLOAT fDistance);
Handle<CEntity> GetClosestDeadPuppet(const Handle<CEntity> &hen, FLOAT fDistance);
Handle<CEntity> GetClosestLivingPuppet(const Handle<CEntity> &hen, FLOAT fDistance);
