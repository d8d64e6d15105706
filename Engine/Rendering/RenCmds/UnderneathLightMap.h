#pragma once
// The light-map texel under the object being drawn, which lights objects
// without baked light of their own (characters, items, view models) with
// the light of the world beneath them: a ray straight down from the centre
// of the current renderable's box finds the nearest triangle of a
// light-mapped model, whose light map is sampled at the hit.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Vector.h"

class CRenderMesh;
class CRenderMeshSurface;

// Colour (red, green, blue) and weight of the texel under the current
// renderable; (0, 0, 0, 0) without a current renderable, without a
// light-mapped model below it or over a surface without a "Shadow" map.
// The weight is 1 up to half the box diagonal below the centre and falls
// linearly from there. Main thread, while drawing.
Vector4f renGetUnderneathLightMapTexel(void);

// The bilinear sample at (u, v) texels of the device texture's mip,
// shared-exponent encoded; 0xFFFF00FF when the texture cannot be locked.
// At the last column or row the edge texel is read twice.
COLOR renSampleLightMapTexel(INDEX iTexture, FLOAT fU, FLOAT fV, INDEX iMip);

// The two floats of vertex v in UV map u of a surface: read from the map's
// vertex buffer (a reloaded buffer followed to its successor, which the
// mesh then keeps) by locking 8 bytes for reading at the element's offset.
// (0, 0) for a map or vertex the surface does not have, or bytes the
// buffer does not hold.
Vector2f renGetVertexUV(CRenderMesh &rm, const CRenderMeshSurface &rms, INDEX iMap, INDEX iVertex);
