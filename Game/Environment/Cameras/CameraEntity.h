#pragma once
// The base of the cut-scene cameras. A camera that is current (the world
// info's camera, or a player's own camera link) replaces the player's view:
// RenderView draws the scene from the camera's placement and field of view,
// letterboxed to its aspect ratio with black bars, lays the camera's fade
// colour over the image and makes the camera this frame's listener. Each
// camera class supplies the values and the break and stop operations.
//
//   if (CCameraEntity *pcam = ppup->GetCurrentCamera()) pcam->RenderView();
//
// Main thread only: RenderView inside the render step, the links from the
// simulation step.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

// The shared base of every camera's properties; no settings of its own.
class CCameraProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

// The shared view values of every camera's render.
#define CAMERA_MIN_FOV 1.0f    // degrees
#define CAMERA_MAX_FOV 179.0f
// Renders further apart than this do not count as one continuous view.
#define CAMERA_CONTINUITY_SECONDS 0.1

class CCameraEntity : public SBaseEntity {
public:
  // Real time at which the last render through this camera finished; long
  // ago at first, so that the first render never counts as continuous.
  Time en_tmLastRenderView = Time{(SQUAD)-100 << 32};

  CDataType *mdGetDataType(void) const override;

  // The frame through the camera into the device's current draw port, which
  // gets its draw port, view and projection back afterwards.
  virtual void RenderView(void);
  // The player's two break commands (fire; alternative fire or use).
  virtual void UserBreak1(void) = 0;
  virtual void UserBreak2(void) = 0;
  // The camera is no longer current and goes idle.
  virtual void StopCameraInternal(void) = 0;
  // The class's own action when the camera is broken off.
  virtual void TriggerOnBreak(void) = 0;
  // Width over height of the image; below 0.001 the whole draw port.
  virtual FLOAT GetAspectRatio(void) = 0;
  // Horizontal field of view in degrees.
  virtual FLOAT GetFOV(void) = 0;
  // Focus distance of the depth of field; 0 without one.
  virtual FLOAT GetFocus(void) = 0;
  // Laid over the image, 0xAARRGGBB; alpha 0 is no fade.
  virtual COLOR GetFadeColor(void) = 0;
  // The player seeing through the camera took a positive damage; nothing by
  // default.
  virtual void OnDamage(void) {}
  // Whoever plays may be shown the level through a camera: every client has
  // it, wherever its player stands.
  FLOAT GetRelevantDistance(void) const override { return 3e38f; }
};

// The view listener of a frame: while the running simulation goes on (it
// exists and is not paused), a listener at the placement with the velocity
// and no entity in the current world's sound list, and a feeler of weight
// 0.5 for the current input device in its vibration list; else nothing.
void sndSetViewListener(const QuatVect &qvPlacement, const Vector3f &vVelocity);
