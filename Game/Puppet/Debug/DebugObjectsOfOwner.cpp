/*
 * Lets game code repeat a call with the same owner, category and name and update one debug object
 * instead of piling up new ones. The trail works in two steps: dbgUpdateEntityPath reads the
 * simulation state and clock, and dbgAddEntityPathCrumb decides from them alone whether to add a
 * crumb.
 */
#include "Game/Puppet/Debug/DebugObjectsOfOwner.h"
#include "Debug/Config/DebugConfig.h"
#include "Game/Project/Running/ProjectGame.h"

CDebugObject *dbgGetDebugString(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                const CString &strText) {
  CDebugObject *pdo = dbgFindOrAddDebugObject<CDebugObject>(mhOwner, idCategory, strName, FALSE);
  pdo->do_strText = strText;
  return pdo;
}

CDebugViewQuatVect *dbgGetDebugPlacement(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                         const QuatVect &qvPlacement) {
  CDebugViewQuatVect *pdvqv = dbgFindOrAddDebugObject<CDebugViewQuatVect>(mhOwner, idCategory, strName, FALSE);
  pdvqv->dvqv_qvPlacement = qvPlacement;
  return pdvqv;
}

void dbgAddEntityPathCrumb(CDebugViewEntityTrail &dvet, const Vector3f &vPosition, BOOL bRunning, const Time &tmNow) {
  if (!bRunning) return;
  const CDebugConfig *pdc = dbgGetDebugConfig();
  const CDebugConfig dcDefaults;
  const CDebugConfig &dc = pdc != nullptr ? *pdc : dcDefaults;
  // The first crumb skips the wait. With a period of 0.5 s and a last crumb at 2 s, 2.5 s is still
  // too early and 2.6 s is not.
  if (dvet.dvet_bHasCrumb && !(timToSeconds(tmNow - dvet.dvet_tmLastCrumb) > dc.dc_fEntityPathPeriod)) return;
  dvet.dvep_avCrumbs.push_back(vPosition);
  dvet.dvet_tmLastCrumb = tmNow;
  dvet.dvet_bHasCrumb = TRUE;
  // A limit below 0 keeps nothing rather than growing without bound.
  const size_t ctMax = (size_t)std::max<INDEX>(dc.dc_ctEntityPathMaxCrumbs, 0);
  // At a limit of 3 the fourth crumb pushes out the first; at 0 the new crumb itself goes at once.
  if (dvet.dvep_avCrumbs.size() > ctMax) dvet.dvep_avCrumbs.erase(dvet.dvep_avCrumbs.begin());
}

CDebugViewEntityTrail *dbgUpdateEntityPath(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                           const Vector3f &vPosition, COLOR col) {
  CDebugViewEntityTrail *pdvet = dbgFindOrAddDebugObject<CDebugViewEntityTrail>(mhOwner, idCategory, strName, FALSE);
  pdvet->dvep_colPath = col;
  const BOOL bRunning = prjGetRunningSimulation() != nullptr;
  dbgAddEntityPathCrumb(*pdvet, vPosition, bRunning, bRunning ? prjGetCurrentTime() : Time{0});
  return pdvet;
}
