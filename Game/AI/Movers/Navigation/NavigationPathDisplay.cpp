// The navigation mover's path in the debugging view: one arrow per segment
// and each point labelled with its index, under the brain, replaced at
// every new plan.
#include "Game/AI/Movers/Navigation/NavigationMovers.h"
#include "Game/AI/Brains/AIConstants.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Navigation/Paths/TriangularPathFinder.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include "Debug/Objects/DebugViews.h"

namespace {
constexpr COLOR NAV_PATH_COLOR = 0xFFFFFFFFUL;
constexpr FLOAT NAV_PATH_ARROW_SIZE = 0.015f;
}  // namespace

// PlanPath calls this once the new path has at least two points.
void CMNavigationMovingType::ShowPath(void) {
  CBrainEntity *pbr = GetBrain();
  if (pbr == nullptr || mc_ptpfPathFinder == nullptr) return;
  if (!dbgIsDebuggingAllowed() || !dbgIsCategoryActive(dbg_idNavCharacterMovingPath)) return;
  const CMetaHandle mh(pbr, pbr->mdGetDataType());
  // Objects are named by index, so the old ones must go first: after a path of 8 points, a new one
  // of 3 would otherwise leave points 3 to 7 standing.
  dbgRemoveDebugObjects(mh, IDENT(), dbg_idNavCharacterMovingPath);
  const INDEX ctPoints = mc_ptpfPathFinder->GetPathPointCount();
  for (INDEX i = 0; i < ctPoints; i++) {
    const Vector3f v = mc_ptpfPathFinder->GetPathPoint(i);
    // The last point starts no segment: 4 points give 3 arrows and 4 labels. The arrow takes the
    // offset to the next point, not that point's position.
    if (i + 1 < ctPoints) {
      dbgAddDebugVector(mh, dbg_idNavCharacterMovingPath, CString::PrintF("Path segment %1", i), v,
                        mc_ptpfPathFinder->GetPathPoint(i + 1) - v, NAV_PATH_COLOR, NAV_PATH_ARROW_SIZE);
    }
    CDebugViewPoint *pdvp =
      dbgGetDebugViewPoint(mh, IDENT(), dbg_idNavCharacterMovingPath, CString::PrintF("Path point %1", i), v);
    // The view shows just the number, while the object's name carries the prefix that tells it
    // from the segments.
    pdvp->do_strText = CString::FromInt(i);
    pdvp->do_bDrawLabel = TRUE;
    pdvp->dvp_col = NAV_PATH_COLOR;
  }
}
