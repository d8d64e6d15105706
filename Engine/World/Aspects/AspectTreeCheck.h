#pragma once
// The aspect trees of a world that was read or duplicated come from content
// and may be broken: before anything walks them (absolute placements, child
// walks, subtree deletion), loops in parent or child chains and children
// missing from their parent's chain are cut. Each cut logs an error naming
// the entity ID of the aspect's owner; an aspect cut from its parent becomes
// a root at its cached absolute placement.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CAspect;
class CWorld;

// Checks the aspects and every aspect linked to them; answers the number of
// links cut.
INDEX asRepairAspectTrees(const CStaticStackArray<CAspect *> &apas);
// The same for the aspects of every entity of the world (CollectAspects).
INDEX wldCheckAspectTrees(CWorld *pwo);
