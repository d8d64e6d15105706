#pragma once
// The model renderables near a placed decal or effect: those in an
// axis-aligned cube around its position wide enough for any turn of it.
//
//   CStaticStackArray<CModelRenderable *> apmr;
//   FindRenderablesInCube(fWidth, fHeight, mPlacement, apmr);

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Matrix.h"

class CModelRenderable;

// The cube's half side: the larger size times 1.733 (above sqrt 3) / 2.
FLOAT renCubeHalfSide(FLOAT fSizeA, FLOAT fSizeB);
// Appends the model renderables of the current world's grid in the cube
// around the placement's position that take dynamic decals, are not
// invisible and whose absolute box's lower corner lies at or below the
// cube's upper corner on all three axes. Without a current world the code
// guard trips (once) and nothing is appended.
void FindRenderablesInCube(FLOAT fSizeA, FLOAT fSizeB, const Matrix34f &mPlacement,
                           CStaticStackArray<CModelRenderable *> &apmrOut);

class CDecalConfig;

// Appends the model renderables of the current world's grid whose absolute
// boxes meet the decal's box at the placement: the configuration's width
// and height across x and y, the larger of them along z, both ways from
// the placement's position. Without a current world the code guard trips
// (once) and nothing is appended; nothing without a configuration.
void renCollectDecalRenderables(CDecalConfig *pdc, const Matrix34f &mPlacement,
                                CStaticStackArray<CModelRenderable *> &apmrOut);
