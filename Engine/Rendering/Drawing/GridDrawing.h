#pragma once
// The node tree of a 2-D spatial grid drawn as squares in one horizontal
// plane, for debug views.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"

class CGenericGrid2D;

// One node's square at the box's lower height, then its children's quadrant
// squares, depth first. A node index the tree does not hold draws nothing;
// a damaged tree whose children lead back up stops at the deepest level.
void renDrawGridNode(const CGenericGrid2D &gg, INDEX iNode, const Box3f &box, COLOR col);

// Every node's square in the plane y = fHeight, the root spanning the
// grid's whole side; nothing for a grid without nodes.
void renDrawGrid2D(const CGenericGrid2D &gg, FLOAT fHeight, COLOR col);
