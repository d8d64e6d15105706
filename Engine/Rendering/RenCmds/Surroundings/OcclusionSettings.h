#pragma once
// Hardware occlusion culling: its settings and the CPU test that decides
// whether an object is worth a query at all. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"

// Console variable: occlusion tests are made at all. The screen-size limit
// (ren_fOcclusionSizeTreshold) and the pass threshold
// (ren_ctOcclusionPassThreshold) are the frame's (SceneFrame.h), clamped in
// every prepare.
extern BOOL ren_bOcclusionCulling;

// Whether an object, given as its box in view space, is small enough on the
// screen (under the size limit) to be worth an occlusion query. The camera
// inside the box's bounding sphere is never worth one.
BOOL renIsWorthOcclusionTest(const OBox3f &oboxView, const Matrix44f &mProjection, FLOAT fSizeThreshold);
