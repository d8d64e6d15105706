#pragma once
// The navigation mover, which the brain installs when the straight way is
// blocked; the don't-move mover, which holds the character still (also the
// pause after a failed navigation); and the dummy, which leaves the puppet to
// whatever else drives it (a patrol, a script). The navigation mover plans a
// path over the navigation mesh to its destination (the foe, or a target the
// brain forces on it) and walks it point by point, looking ahead for the
// farthest point it can reach straight.

#include "Game/AI/Movers/MoveCharacter.h"
#include "Engine/Base/Time/Time.h"

class CTriangularPathFinder;

class CMNavigationMovingType : public SMoveCharacter {
public:
  CTriangularPathFinder *mc_ptpfPathFinder = nullptr;   // owned
  INDEX mc_iCurrentWayPoint = 0;                        // the path point headed for
  Vector3f mc_vCurrentWayPoint = Vector3f(0, 0, 0);
  Vector3f mc_vLastCachedDestination = Vector3f(0, 0, 0);  // the path was planned for it
  Time mc_tmLastCached{0};
  BOOL mc_bUpdateDestinationPeriodically = TRUE;        // follow the foe, else a fixed point

  ~CMNavigationMovingType() override;
  CDataType *mdGetDataType(void) const override;
  // A target forced by the brain fixes the destination from then on.
  Vector3f GetFoePosition(void) override;
  BOOL CanWorkWithoutFoe(void) override { return TRUE; }
  CString GetDisplayName(void) override { return "Navigation moving"; }
  // The base override when there is one, else 0.5 s.
  FLOAT GetMovingPeriodOverride(FLOAT fDistance) override;
  // On to the next path point; a way lost on the path is planned anew once,
  // else the puppet stops.
  void OnGoalReached(void) override;
  // The prologue; without a path one is planned and steered into, and no
  // path or no reachable point answers CMR_NAVIGATION_FAILED; a path whose
  // last point is headed for answers CMR_REPLACE_ME; a destination that
  // moved far enough drops the path for a new one.
  CharacterMoverResult MoveStep(void) override;
  // Forgets the current path.
  virtual void DropPath(void);
  // A new path from the brain to the destination for the puppet's fall and
  // jump heights; FALSE without one of at least two points.
  BOOL PlanPath(void);
  // Looks up to six points ahead from the current one and sends the puppet
  // through the farthest one it can walk to straight; FALSE when not even
  // the current one is reachable.
  BOOL SteerToWayPoint(void);

private:
  void ShowPath(void);
};

class CMCDontMove : public SMoveCharacter {
public:
  CDataType *mdGetDataType(void) const override;
  CString GetDisplayName(void) override { return "Don't move"; }
  CharacterMoverResult MoveStep(void) override;
  BOOL CanUseNavigation(void) override { return FALSE; }
};

class CMCDummy : public SMoveCharacter {
public:
  CDataType *mdGetDataType(void) const override;
  CString GetDisplayName(void) override { return "Dummy"; }
  BOOL CanWorkWithoutFoe(void) override { return TRUE; }
  FLOAT GetMovingPeriodOverride(FLOAT fDistance) override {
    (void)fDistance;
    return 0.1f;
  }
  // Only the look-ahead flag; no prologue, so it never ends by itself.
  CharacterMoverResult MoveStep(void) override;
};
