#pragma once
// CGoToPointByPathEntity: sends its brain's puppet from a start point to an
// end point along a path over the navigation mesh. The path is found from
// the end to the start, so its last point lies at the start; the puppet
// walks it down to point 0, each time to the farthest of the next five
// points it can walk to straight from where it was last sent.

#include "Game/AI/Behaviors/BehaviorEntity.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CTriangularPathFinder;

// The path's step limits, and the straight moves' ones.
#define GTPBP_PATH_STEP_DOWN 4.0f
#define GTPBP_PATH_STEP_UP 2.0f
#define GTPBP_MOVE_STEP_DOWN 2.0f
#define GTPBP_MOVE_STEP_UP 2.0f
// The points are taken this much above the properties' ones.
#define GTPBP_POINT_RAISE 1.0f
// How many points ahead a straight move may skip to.
#define GTPBP_LOOK_AHEAD 5

class CGoToPointByPathProperties : public CBehaviorProperties {
public:
  Vector3f ep_vStartPoint = Vector3f(0, 0, 0);
  Vector3f ep_vEndPoint = Vector3f(0, 0, 0);
  Handle<CEntity> ep_henLookTarget;  // kept for the scripts that set it
  BOOL ep_bRotateOnGoalPoint = FALSE;
  BOOL ep_bPassThroughGoalPoint = FALSE;
  Vector3f ep_vGoalPointRotationEul = Vector3f(0, 0, 0);  // heading, pitch, bank
  CDataType *mdGetDataType(void) const override;
};

class CGoToPointByPathEntity : public CBehaviorEntity {
public:
  Vector3f en_vStartPoint = Vector3f(0, 0, 0);
  Vector3f en_vEndPoint = Vector3f(0, 0, 0);
  Vector3f en_vLastPoint = Vector3f(0, 0, 0);  // where the puppet was last sent
  INDEX en_ctPointsProcessed = 0;              // straight moves found and points reached
  BOOL en_bRotateOnGoalPoint = FALSE;
  BOOL en_bPassThroughGoalPoint = FALSE;
  Vector3f en_vGoalPointRotationEul = Vector3f(0, 0, 0);
  CTriangularPathFinder *en_ptpfPathFinder = nullptr;  // owned, not saved
  INDEX en_iCurrentWayPoint = -1;

  ~CGoToPointByPathEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Finds the path; the walk (or, without a path, the end) comes at the next step.
  void OnCreate(CEntityProperties *pep) override;
  // The point is reached: on to the next one, or finished after point 0.
  void OnGoalReached(void) override;
  // The path finder goes, whether the brain is still there or not.
  void OnDelete(void) override;
  // Script-callable.
  virtual void GoingTowardsPathPoint(void);
  // Script-callable think: the puppet stood on its point already.
  void ReportArrival(void);

private:
  void DeletePathFinder(void);
};
