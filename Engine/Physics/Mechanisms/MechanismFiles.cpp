// Mechanisms in files. An entity that keeps its mechanism only in members
// that are never written builds a new one when it starts, so a file that
// kept the old one's parts (reachable from the domains' lists, the grid and
// the aspects hanging from them) would bring back bodies and hulls that
// nothing owns: an invisible obstacle where the entity was saved. The
// writer leaves such a mechanism and its parts out.

#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/PointerValues.h"
#include "Engine/World/Entities/Entity.h"

BOOL phyIsMechanismLeftOutOfFiles(const CMechanism *pmch) {
  if (pmch == nullptr || pmch->mch_penOwner == nullptr) return FALSE;
  const CEntity *penOwner = pmch->mch_penOwner;
  // Held elsewhere (a component's, or another's) or also in a written
  // member: the file keeps it.
  return mdFindMemberReferences(penOwner->mdGetDataType(), penOwner, pmch) == MRF_UNWRITTEN;
}

static BOOL IsBodyLeftOut(const CBody *pbo) {
  return pbo != nullptr && phyIsMechanismLeftOutOfFiles(pbo->bo_pmchMechanism);
}

BOOL phyIsLeftOutOfFiles(CDataType *pdt, const void *pvObject) {
  if (pdt == nullptr || pvObject == nullptr) return FALSE;
  if (mdIsDerivedFrom(pdt, mdTypeOf<CHull>())) {
    return phyIsMechanismLeftOutOfFiles(static_cast<const CHull *>(pvObject)->hu_pmchMechanism);
  }
  if (mdIsDerivedFrom(pdt, mdTypeOf<CBody>())) return IsBodyLeftOut(static_cast<const CBody *>(pvObject));
  if (mdIsDerivedFrom(pdt, mdTypeOf<CJoint>())) {
    // A joint goes with its bodies when every body it joins goes; one that
    // also holds a kept body stays, its other side written as null.
    const CJoint *pjo = static_cast<const CJoint *>(pvObject);
    if (pjo->jo_pboSrc == nullptr && pjo->jo_pboDst == nullptr) return FALSE;
    return (pjo->jo_pboSrc == nullptr || IsBodyLeftOut(pjo->jo_pboSrc)) &&
           (pjo->jo_pboDst == nullptr || IsBodyLeftOut(pjo->jo_pboDst));
  }
  if (mdIsDerivedFrom(pdt, mdTypeOf<CMechanism>())) {
    return phyIsMechanismLeftOutOfFiles(static_cast<const CMechanism *>(pvObject));
  }
  return FALSE;
}

static BOOL WriteLeavesOut(CDataType *pdt, void *pvObject) { return phyIsLeftOutOfFiles(pdt, pvObject); }
static const BOOL _bWriteLeavesOutHooked = (mdSetWriteLeavesOutHook(&WriteLeavesOut), TRUE);
