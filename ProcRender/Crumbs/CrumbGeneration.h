#pragma once
// Turns an instance's configuration and crumb map into crumbs for one box
// of the target's space. Everything random comes from the fixed random
// vector table indexed by the candidate's position, so a box always gives
// the same crumbs in the same order.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "ProcRender/Crumbs/CrumbInstance.h"

// Both lists are emptied first (growth step 4096). Crumbs of models with
// fewer vertices than crm_iCachingThreshold go to the first list, others to
// the second (or to the first without one).
void crmGenerateCrumbs(CCrumbInstance *pci, const Box3f &boxInTarget, CStaticStackArray<CCrumbCache> &accSmall,
                       CStaticStackArray<CCrumbCache> *paccLarge);

// The vertex count of a model at full detail: every surface of every mesh.
INDEX crmGetModelVertexCount(CModelConfiguration *pmc);
