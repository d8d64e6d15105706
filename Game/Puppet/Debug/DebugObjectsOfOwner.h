#pragma once
// Debug objects that game code keeps by (owner, category, name) and that the
// debug views have no accessor for: plain strings, placement markers and
// entity-path trails. Each accessor finds the object of its key or makes and
// lists it, then sets what it shows. Main thread only.

#include "Debug/Objects/DebugObjects.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Base/Time/Time.h"

// An entity path that remembers when it took its last crumb.
class CDebugViewEntityTrail : public CDebugViewEntityPath {
public:
  Time dvet_tmLastCrumb = {0};
  BOOL dvet_bHasCrumb = FALSE;
};

// A plain text line of the debug panel.
CDebugObject *dbgGetDebugString(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                const CString &strText);
// The three axes of a placement.
CDebugViewQuatVect *dbgGetDebugPlacement(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                         const QuatVect &qvPlacement);
// The trail of an owner's positions in the colour: while a simulation runs a
// crumb is added once more than the configuration's period has passed since
// the last one, and past its most crumbs the oldest goes.
CDebugViewEntityTrail *dbgUpdateEntityPath(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                           const Vector3f &vPosition, COLOR col);
// The trail's step with the clock given: whether the simulation runs and
// its time.
void dbgAddEntityPathCrumb(CDebugViewEntityTrail &dvet, const Vector3f &vPosition, BOOL bRunning, const Time &tmNow);
