#pragma once
// Packing the power-of-two squares of a batch texture: a quadtree filled in
// Z order, smallest squares first, so that squares never overlap and the
// texture stays as small as the quadtree allows.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CTextureSpreadInfo;

// The largest side a square may have; size classes beyond it (or not a
// power of two, or not positive) are taken as the next power of two within
// 1..this, so that content cannot make the packing loop or overflow.
#define TEX_MAX_SQUARE_SIZE 8192

// Sets the place of every square and returns the size that holds them all;
// (0, 0) for none. The squares stay in the caller's container.
Vector2l texPackSquares(CDynamicContainer<CTextureSpreadInfo, true> &atsi);
