#pragma once
// The shadow buffer of a distant light. Cascade 0, the far cascade, covers
// the light's whole influence box and is cached in its quadrant of the
// canvas for a long time; cascades 1 to 3 are squares around the root view's
// viewer whose half sizes shrink by shb_fCascadedStepFactor down to
// shb_fNearShadowDistance, their centres snapped to whole texels so that the
// shadow does not shimmer while the viewer moves. Casters of the near
// cascades are culled against the part of each cascade the view can see
// (its cascade area).
//
// The light looks along its negative z axis; its influence box B is in the
// light's space. Every cascade projects the light box's whole depth range,
// and row 2 of each view-projection holds the light-space depth divided by
// B.min.z, 1 at the far end of the box. A box without depth (B.min.z not
// below 0, or B.max.z not above B.min.z) or without area across the light
// gives no shadow canvas: the light still lights, unshadowed.

#include "Engine/Rendering/Shadows/ShadowBufferCmd.h"

// Whether the light box gives the cascades a depth range and an area to
// project.
BOOL renDistantShadowHasVolume(const Box3f &boxLight);

class CDistantShadowBufferCmd : public CShadowBufferCmd {
public:
  // Receivers in the light's normalised projection space, read by
  // CropProjection; empty unless a caller widens it.
  Box3f dsbc_boxReceivers = Box3f::Empty();
  BOOL dsbc_bCascaded = FALSE;

  // Renders nothing for a light box without depth.
  void Execute(void) override;
  // Sets up the far cascade and, when the light box is large enough and the
  // root view's viewer near enough to it, the three near cascades. Every
  // requesting view prepares again; the last one decides.
  void Prepare(INDEX iViewID) override;
  BOOL IsCascaded(void) override { return dsbc_bCascaded; }
  // Crops the projection to the receiver box snapped outwards to the texel
  // grid of the size; 0 (projection unchanged) when the box is empty.
  BOOL CropProjection(Matrix44f &mProjection, Box3f &boxOut, INDEX iSize) override;

  // Fills cascade i: its view, the orthographic projection of the rectangle
  // over the light box's depth, the view-projection with linear depth, and
  // the near and far depths of a .. b; the area of a near cascade.
  void SetupCascade(INDEX iCascade, const Box2f &boxRect, const Matrix34f &mView, FLOAT fDepthA, FLOAT fDepthB);
  // Bounds, in the cascade's view space, the part of cascade i that the
  // root view can see, up to the plane of the light (z = 0).
  void ComputeCascadeArea(INDEX iCascade);
};
