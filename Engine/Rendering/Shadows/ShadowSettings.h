#pragma once
// Console variables of shadow buffers (all saved). The sizes and the
// cascade distances are the frame's (SceneFrame.h), clamped per frame.

#include "Engine/Base/Types.h"

extern INDEX shb_iShadowAntialiasing;     // 0..2: supersampling of the temporary canvas
extern BOOL shb_bShadowBlurring;          // resolve through the blur pass (forces the temporary canvas)
extern BOOL shb_bUpdateShadows;           // re-render canvases that survived from an earlier frame
extern BOOL shb_bUpdateFarShadows;        // re-render the far cascade every frame
extern BOOL shb_bVisibilityMesh;          // collect casters through the visibility domain
extern BOOL shb_bCascadeAreaCulling;      // cull near-cascade casters with the cascade areas

// How far the visibility pass narrows what it reports (2, the default:
// fully); a far cascade sets it to 0 while it collects its candidates.
extern INDEX ren_iVisibilityLevel;
