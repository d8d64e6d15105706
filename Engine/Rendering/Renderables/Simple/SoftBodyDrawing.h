#pragma once
// What the rope and cloth renderables share: their command, their geometry
// handed to the shader state, and their debug node boxes.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Matrix.h"

class CRenderable;
class CObjRenCmd;
class CShaderPreset;
struct SSoftBodyGeometry;

// An object command (never too far, measured to the box), key 0x30000 when
// opaque, else 0x80000, with its lights collected; null when culled.
CObjRenCmd *renCollectSoftBodyCommand(CRenderable *pre, BOOL bOpaque);
// The geometry as memory streams (positions 0, normals 1 from the given
// array, tangents 2, indices 21, texture coordinates 5 named "Texture"),
// the object placement, the renderable's lights, then the preset's
// surfaces, which test and write their own depth (the depth pre-pass has
// none of it).
void renDrawSoftBodyGeometry(CRenderable *pre, const SSoftBodyGeometry &sbg, const Vector3f *avNormals,
                             CShaderPreset *psp);
// A node box of the size in the colour: the placement applied to the node
// (its rotation kept).
void renDrawNodeBox(const Matrix34f &mPlacement, const Vector3f &vNode, FLOAT fSize, COLOR col);
// The device's states for the debug views: depth tested and written,
// opaque.
void renSetNodeDebugStates(void);
