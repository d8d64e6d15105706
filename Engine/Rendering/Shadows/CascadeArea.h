#pragma once
// The cascade area of a near cascade: the part of the cascade's volume that
// a view can see, in the cascade's view space, stretched up to the plane of
// the light (z = 0) so that casters between the light and what is seen stay
// in it. Casters outside it cast nothing the view can see.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Matrix.h"

#define CASCADE_FACES 6

// The faces of one volume clipped by the other one (homogeneous points of
// the cascade's view space), for debugging.
struct SCascadeClipFaces {
  CStaticStackArray<Vector4f> ccf_aavFaces[CASCADE_FACES];
};

// The area of a cascade with the view mView (world to cascade view) and the
// projection mProj, seen by a view with the placement mViewPlacement
// (world to view) and the projection mViewProj: an oriented box with
// identity rotation. Its x and y never leave the cascade's square, and its
// z reaches from the deepest visible point up to 0. The two clip results go
// to the records given (may be null).
OBox3f renComputeCascadeArea(const Matrix34f &mViewPlacement, const Matrix44f &mViewProj, const Matrix34f &mView,
                             const Matrix44f &mProj, SCascadeClipFaces *pccfCascade, SCascadeClipFaces *pccfFrustum);
