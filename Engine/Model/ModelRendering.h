#pragma once
// Drawing a model instance at a placement with whatever shader and
// execution mode are in force (bakes force the height or slope shader, the
// light bakes push a bake mode). The model system precaches the instance and
// draws its surfaces through the shaders; until it does, the drawing is done
// by the renderer registered here, which describes geometry in the draw
// state and draws it through the shaders like any renderable.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Matrix.h"

class CModelInstance;

// Draws an instance at an absolute placement and a LOD distance.
typedef void (*FModelRenderer)(CModelInstance *pmi, const Matrix34f &mPlacement, FLOAT fLODDistance);

// Draws the instance; nothing for a null instance or while no renderer is
// registered.
void mdlRenderModel(CModelInstance *pmi, const Matrix34f &mPlacement, FLOAT fLODDistance = 0.0f);
// Registers the renderer (null: none); returns the one it replaces.
FModelRenderer mdlSetModelRenderer(FModelRenderer pfRenderer);
