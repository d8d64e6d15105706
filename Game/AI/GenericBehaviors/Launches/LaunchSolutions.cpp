#include "Game/AI/GenericBehaviors/Launches/LaunchSolutions.h"

BOOL CheckLaunchPath(const CLaunchTable &, CPuppetEntity *, FLOAT, FLOAT, FLOAT, const Vector3f &, const Vector3f &,
                     FLOAT, CEntity *&penHit) {
  penHit = nullptr;
  return FALSE;
}
BOOL FindLaunchSolution(CPuppetEntity *, const Vector3f &, const QuatVect &, ULONG, const CLaunchTable &,
                        Vector3f &vVelocity) {
  vVelocity = Vector3f(0, 0, 0);
  return FALSE;
}
BOOL FindHidingSpotForLaunch(CPuppetEntity *, CPuppetEntity *, FLOAT, FLOAT, FLOAT, ULONG, CHidingSpot *&phsChosen,
                             Vector3f &vVelocity) {
  phsChosen = nullptr;
  vVelocity = Vector3f(0, 0, 0);
  return FALSE;
}
