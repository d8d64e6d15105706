#pragma once
// The test bot's goals: what it wants at a moment, kept on a stack whose
// top is pursued. A goal names the entity it is about (if any), where it
// leads, the puppet it steers and the bot it serves; it walks there over
// the navigation mesh by a path it searches itself. The dummy goal lies at
// the bottom of a running bot's stack and leads nowhere; it is what is
// left when the route is done.

#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"

class CAutoTestBotEntity;
class CPuppetEntity;
class CEntity;
class CTriangularPathFinder;
class CPathFindingService;

// Which goal a goal is: each class sets its own in its constructor, so the
// bot tells goals apart without knowing their classes.
enum ATBGoalKind : INDEX {
  ATBGK_DUMMY = 0,
  ATBGK_FOLLOW_PATH_MARKERS = 1,
  ATBGK_WAIT = 2,
  ATBGK_USE_ENTITY = 3,
  ATBGK_ELIMINATE_TARGET = 4,
  ATBGK_COLLECT_ITEM = 5,
  ATBGK_RECOVER_FROM_BEING_STUCK = 6,
  ATBGK_RECOVER_NAVIGATION = 7,
  ATBGK_TELEPORT = 8,
};
#define ATBGK_LAST ATBGK_TELEPORT

// The undefined point: every component 3.0e38.
#define ATB_UNDEFINED 3.0e38f
Vector3f atbUndefinedVector(void);
BOOL atbIsDefined(const Vector3f &v);

// The current world's path-finding service when it has navigation.
const CPathFindingService *atbPathFinding(void);
// Moves the puppet onto the entity's placement; a placement that is not
// finite (level content) is refused with an error line. FALSE when the
// puppet did not move.
BOOL atbTeleportTo(CPuppetEntity *penPuppet, CEntity *penTo);
// Half the wider horizontal side of the entity's box; 0 without one.
FLOAT atbRadiusOf(CEntity *pen);

class CBaseGoalInfo : public CObject {
public:
  Vector3f bgi_vGoalPos = atbUndefinedVector();
  Handle<CEntity> bgi_henGoalEntity;
  CTriangularPathFinder *bgi_ptpfPathFinder = nullptr;  // owned
  BOOL bgi_bIsReachable = TRUE;
  INDEX bgi_iCurrentWaypoint = 0;
  Vector3f bgi_vNextGoalPoint = atbUndefinedVector();
  Handle<CPuppetEntity> bgi_henOwner;
  CAutoTestBotEntity *bgi_penBot = nullptr;  // not owned
  // Not reflected: the class's constructor sets it again on a load.
  ATBGoalKind bgi_gkKind = ATBGK_DUMMY;

  ~CBaseGoalInfo() override;
  CDataType *mdGetDataType(void) const override;

  // The path's length while there is one; 3.0e38 for an unreachable goal;
  // else the straight distance from the owner to the goal position (height
  // left out for a puppet that walks).
  virtual FLOAT GetRemainingDistance(void);
  virtual Vector3f GetGoalPosition(void);
  virtual BOOL IsValid(void);
  virtual BOOL IsCompleted(void);
  // Walks to the goal position: straight when the mesh allows, else along
  // a path searched for it.
  virtual void Update(void);
  // The goal is on top again after the ones above it were removed.
  virtual void Resume(void);
  virtual Vector3f GetNextGoalPoint(void);
  // Where the owner should look; undefined: where it walks.
  virtual Vector3f GetLookTarget(void);
  virtual FLOAT GetSpeedMultiplier(void);
  virtual BOOL UsesStuckDetection(void);
  // The text of the bot's debug view.
  virtual CString GetDescription(void);
  // The next goal point from the path: the farthest of the next three
  // points the owner can walk to straight. FALSE when even the current one
  // is out of reach.
  virtual BOOL AdvanceWaypoint(void);
  // Forgets the path and the reachability.
  virtual void Reset(void);
  // Searches a path to the goal position; without one (or with a mere two
  // points) the goal is unreachable.
  virtual void FindPath(void);

  // The goal of the bot for the owner about the entity, at the entity's
  // position when there is one.
  void InitGoal(CAutoTestBotEntity *penBot, CPuppetEntity *penOwner, CEntity *penGoal);
  CPuppetEntity *GetOwner(void) const;
  BOOL IsRecovery(void) const;
  // The distance from the owner as the bot measures it (height left out
  // for a puppet that walks).
  FLOAT DistanceFromOwner(const Vector3f &v) const;
  // The speed of the goals that walk up to a marker: slower the nearer the
  // goal entity, so the owner does not overshoot it.
  FLOAT GetMarkerSpeed(void);

protected:
  void DeletePath(void);
  // The straight walk test with the search distance and the owner's
  // radius; with no mesh to ask, any walk passes.
  BOOL CanWalkStraightTo(const Vector3f &vFrom, const Vector3f &vTo) const;
  // Whether the bot walks by the navigation now: the world has one and the
  // current marker does not say to ignore it.
  BOOL UsesNavigation(void) const;
};

class CDummyGoalInfo : public CBaseGoalInfo {
public:
  CDummyGoalInfo() { bgi_gkKind = ATBGK_DUMMY; }
  CDataType *mdGetDataType(void) const override;
  Vector3f GetGoalPosition(void) override { return atbUndefinedVector(); }
  BOOL IsCompleted(void) override { return FALSE; }
  void Update(void) override {}
  void Resume(void) override {}
  CString GetDescription(void) override { return "Dummy"; }
  BOOL AdvanceWaypoint(void) override;
};

// A new goal of the class, made as the bot's factories make theirs.
template<class T> T *atbNewGoal(CAutoTestBotEntity *penBot, CPuppetEntity *penOwner, CEntity *penGoal) {
  T *pgi = new (mdTypeOf<T>()) T;
  pgi->InitGoal(penBot, penOwner, penGoal);
  return pgi;
}
