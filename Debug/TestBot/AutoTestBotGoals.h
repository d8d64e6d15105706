#pragma once
// The test bot's goals: what it wants at a moment, kept on a stack whose
// top is pursued. Each goal names its kind, the entity it is about (if
// any), the point it leads to, the puppet it steers and the bot it serves.
// The dummy goal lies at the bottom of a running bot's stack and leads
// nowhere; it is what is left when the route is done.

#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CAutoTestBotEntity;
class CPuppetEntity;
class SBaseEntity;

enum ATBGoalKind : INDEX {
  ATBGK_DUMMY = 0,
  ATBGK_FOLLOW_PATH_MARKERS = 1,
  ATBGK_WAIT = 2,
  ATBGK_USE_ENTITY = 3,
  ATBGK_ELIMINATE_TARGET = 4,
  ATBGK_COLLECT_ITEM = 5,
  ATBGK_RECOVER_FROM_BEING_STUCK = 6,
  ATBGK_RECOVER_NAVIGATION = 7,
};
#define ATBGK_LAST ATBGK_RECOVER_NAVIGATION

// The undefined point: every component 3.0e38.
#define ATB_UNDEFINED 3.0e38f
Vector3f atbUndefinedVector(void);
BOOL atbIsDefined(const Vector3f &v);

class CBaseGoalInfo : public CObject {
public:
  ATBGoalKind gi_gkKind = ATBGK_DUMMY;
  Handle<SBaseEntity> gi_henGoalEntity;
  Vector3f gi_vGoalPosition = atbUndefinedVector();
  Handle<CPuppetEntity> gi_henOwner;
  CAutoTestBotEntity *gi_penBot = nullptr;  // not owned, not saved

  CDataType *mdGetDataType(void) const override;
  // A goal that names an entity is valid while the entity exists.
  virtual BOOL IsValid(void);
  virtual void Update(void);
  virtual BOOL IsCompleted(void);
  // The goal is on top again after the ones above it were done.
  virtual void Resume(void);
  // What is left to go: the straight distance from the owner to the goal
  // position (height left out for a puppet that walks); 3e38 without
  // either.
  virtual FLOAT GetRemainingDistance(void);
  // Where the owner should head now: the goal position.
  virtual Vector3f GetNextGoalPoint(void);
  // Where the owner should look now: nowhere in particular.
  virtual Vector3f GetLookTarget(void);
  // The recovery goals leave the stuck detection and the searches out.
  BOOL TakesPartInStuckDetection(void) const;
  BOOL IsRecovery(void) const;
};

class CDummyGoalInfo : public CBaseGoalInfo {
public:
  CDummyGoalInfo() { gi_gkKind = ATBGK_DUMMY; }
  CDataType *mdGetDataType(void) const override;
  BOOL IsValid(void) override { return TRUE; }
  BOOL IsCompleted(void) override { return FALSE; }
  Vector3f GetNextGoalPoint(void) override { return atbUndefinedVector(); }
};
