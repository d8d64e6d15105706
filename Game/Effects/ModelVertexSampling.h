#pragma once
// Positions on a model's surfaces for effects that cover a model with
// sprites: every step-th vertex of every precached surface from a start
// index, optionally pushed out along its normal, in world space.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CModelRenderable;
class CObjRenCmd;

// The detail value a model effect samples at: the command's LOD bias scale
// x max(whole LOD distance, 15) / the largest stretch component.
FLOAT efxSamplingDetail(const CObjRenCmd &orc, const Vector3f &vStretch);
// Appends the positions of the model renderable's vertices start, start +
// step, ... of every surface, precached at the detail value with the
// object matrix; a push other than 0 moves each along its normal.
void efxSampleModelVertices(CModelRenderable *pmr, FLOAT fDetail, const Matrix34f &mObject, INDEX iStart,
                            INDEX iStep, FLOAT fPush, CStaticStackArray<Vector3f> &avOut);
