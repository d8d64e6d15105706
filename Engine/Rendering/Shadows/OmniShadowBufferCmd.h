#pragma once
// The shadow buffer of an omni light: a cube canvas whose six faces each
// see 90 degrees from the light, out to half the light box's depth. Its
// execution loops over the faces, rendering each through the temporary
// canvas (shared by the lights of one face size and format) unless it
// renders straight into the face. The shaders compute the depth of a point
// at light-space depth z as k - 0.01 k / z from the fourth row of the
// view-projection. A box whose half depth is not beyond the near distance
// gives no shadow canvas: the light still lights, unshadowed.

#include "Engine/Rendering/Shadows/ShadowBufferCmd.h"
#include "Engine/Rendering/Shadows/ShadowProjection.h"

#define SHB_CUBE_FACES 6

// The rotation that turns the light's view into the view of cube face f
// (0 .. 5), drawn into the canvas face GfxCubeFace f + 1: rows are the
// face's right, up and backward axes in light space.
const Matrix33f &renGetCubeFaceRotation(INDEX iFace);
// A face side for the current device: on a device that makes only
// power-of-two textures, the power of two below it, or the one above when
// the side is at least 80% of the way there.
PIX renFitCubeFaceSize(PIX pixFace);
// Whether half the light box's depth reaches beyond the near distance.
BOOL renOmniShadowHasDepth(const Box3f &boxLight);

class COmniShadowBufferCmd : public CShadowBufferCmd {
public:
  // Leases the light's cube canvas and renders its six faces.
  void Execute(void) override;
  // Fills the light's view, the 90-degree projection and the depth rows
  // (the view identifier is not used).
  void Prepare(INDEX iViewID) override;
  // The cube face side for the light's shadow size (half the clamped size),
  // before it is fitted to the device.
  static PIX GetFaceSize(const CLightSource *pls);
};
