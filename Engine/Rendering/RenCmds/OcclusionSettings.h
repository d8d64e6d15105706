#pragma once
// Hardware occlusion culling: its settings and the CPU test that decides
// whether an object is worth a query at all. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Box.h"

// Console variables.
extern BOOL ren_bOcclusionCulling;            // occlusion tests are made at all
extern FLOAT ren_fOcclusionSizeTreshold;      // 0.1 .. 1: screen-size limit of objects worth testing
extern INDEX ren_ctOcclusionPassThreshold;    // 1 .. 16777216: fewer passing pixels mean occluded

// Clamps the two limits (writing the clamped values back); the scene
// preparation calls it once per frame.
void renClampOcclusionSettings(void);

// Whether an object, given as its box in view space, is small enough on the
// screen (under the size limit) to be worth an occlusion query. The camera
// inside the box's bounding sphere is never worth one.
BOOL renIsWorthOcclusionTest(const OBox3f &oboxView, const Matrix44f &mProjection, FLOAT fSizeThreshold);
