#include "Game/Puppet/Debug/DebugObjectsOfOwner.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugViews.h"
#include "Game/Project/Running/ProjectGame.h"

CDebugViewQuatVect *dbgGetDebugPlacement(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                         const QuatVect &qvPlacement) {
  return dbgGetDebugViewQuatVect(mhOwner, idCategory, strName, qvPlacement);
}

void dbgAddEntityPathCrumb(CDebugViewEntityTrail &dvet, const Vector3f &vPosition, BOOL bRunning, const Time &tmNow) {
  if (bRunning) dvet.AddCrumb(vPosition, tmNow);
}

CDebugViewEntityTrail *dbgUpdateEntityPath(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                           const Vector3f &vPosition, COLOR col) {
  CDebugViewEntityTrail *pdvet = dbgFindOrAddDebugObject<CDebugViewEntityTrail>(mhOwner, idCategory, strName);
  pdvet->dvep_colPath = col;
  const BOOL bRunning = prjGetRunningSimulation() != nullptr;
  dbgAddEntityPathCrumb(*pdvet, vPosition, bRunning, bRunning ? prjGetCurrentTime() : Time{0});
  return pdvet;
}
