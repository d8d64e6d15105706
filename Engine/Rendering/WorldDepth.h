#pragma once
// The depth of the current world seen from a camera of the caller's, for
// bakes (the rain's height map looks down on its area through an
// orthographic camera).
//
//   pgd->SetDrawPort(pcv->cv_pdpDrawPort, 0);   // a canvas with its own depth buffer
//   pgd->SetViewPlacement(mView);
//   pgd->SetProjection(mOrtho);
//   FLOAT *pf = renRenderWorldDepth(pixW, pixH);
//   ...
//   memFree(pf);

#include "Engine/Base/Types.h"

// Clears the current canvas's depth, draws the depth of every visible
// renderable of the current world with the device's view and projection,
// and reads the depth buffer back: width x height floats, 0 near .. 1 far,
// rows top first, freed with memFree. Null without a current world, a
// device, a current canvas or a device that can give its depth back (only
// the GL device can).
FLOAT *renRenderWorldDepth(PIX &pixWidth, PIX &pixHeight);
