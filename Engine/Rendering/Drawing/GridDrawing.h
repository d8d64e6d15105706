#pragma once
// The node tree of a 2-D spatial grid drawn as squares in one horizontal
// plane, for debug views.

#include "Engine/Base/Types.h"

class CGenericGrid2D;

// Every node's square in the plane y = fHeight, the root spanning the
// grid's whole side; nothing for a grid without nodes.
void renDrawGrid2D(const CGenericGrid2D &gg, FLOAT fHeight, COLOR col);
