#pragma once
// The light-map texel under the object being drawn, which lights objects
// without baked light of their own (characters, items, view models) with
// the light of the world beneath them: a ray straight down from the centre
// of the current renderable's box finds the nearest triangle of a
// light-mapped model, whose light map is sampled at the hit.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CRenderMesh;
class CRenderMeshSurface;

// Colour (red, green, blue) and weight of the texel under the current
// renderable; (0, 0, 0, 0) without a current renderable, without a
// light-mapped model below it or over a surface without a "Shadow" map.
// The weight is 1 up to half the box diagonal below the centre and falls
// linearly from there. Main thread, while drawing.
Vector4f renGetUnderneathLightMapTexel(void);

// The weights of the corners A, B and C (in w.x, w.y, w.z; they add up to
// 1) that place P in the triangle, solved in two coordinates: x and y + z,
// or y and x + z when the edges from C have no x extent. A point off the
// triangle's plane is taken along the direction those coordinates do not
// see. Where the two coordinates cannot tell the corners apart (the normal's
// y and z equal), the weights of P's projection onto the plane.
void renGetBarycentricWeights(Vector3f &vWeights, const Vector3f &vP, const Vector3f &vA, const Vector3f &vB,
                              const Vector3f &vC);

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
