#pragma once
// Points of the world on the screen of a view, and the check that keeps a
// broken view placement from reaching the renderer.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"

// All twelve values of the matrix are finite.
BOOL mthIsMatrixFinite(const Matrix34f &m);
// All seven values of the placement are finite.
BOOL mthIsPlacementFinite(const QuatVect &qv);

// The point through the view matrix and the projection onto a screen of
// that size (pixels from the top-left corner). FALSE when the point lies
// outside the view's clip volume (behind the viewer included); the screen
// point is then left as it was.
BOOL scrProjectToScreen(const Matrix34f &mView, const Matrix44f &mProjection, const Vector3f &vPoint,
                        const Vector2f &vScreenSize, Vector2f &vScreen);
// The same rounded to whole pixels.
BOOL scrProjectToScreen(const Matrix34f &mView, const Matrix44f &mProjection, const Vector3f &vPoint,
                        const Vector2f &vScreenSize, PIX &pixX, PIX &pixY);
