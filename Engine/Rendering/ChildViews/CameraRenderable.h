#pragma once
// Camera monitors: a camera renderable (placed by a camera entity) owns the
// texture it renders into and describes the camera; a monitor renderable
// (placed by a remote-monitor entity) names the camera by handle. While a
// view collects a visible monitor, the monitor's command renders the
// camera's view into the camera's texture, at most once a frame a camera,
// and the monitor surface is then drawn with that texture.
//
//   pcr->ct_vTextureSize = Vector2l(512, 256);
//   pcr->cr_ptxTarget = pctScreen;        // a canvas texture
//   pmr->mr_hCamera = pcr;
//
// Main thread only, while the parent view is collected.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/Renderables/Renderable.h"

class CCameraRenderable : public CRenderable {
public:
  FLOAT cr_fCameraFOV = 1.3962634f;            // horizontal, radians, as for a 16:9 screen
  Vector2l ct_vTextureSize = Vector2l(256, 256);  // wanted size of the target in pixels
  Ptr<CTexture> cr_ptxTarget;                  // the canvas texture rendered into
  // Not reflected: the frame the camera last rendered in.
  INDEX cr_iLastFrame = -1;

  CCameraRenderable() = default;
  ~CCameraRenderable() override;
  CDataType *mdGetDataType(void) const override;

  // -0.55 .. 0.55 on every axis.
  Box3f GetBoundingBox(void) const override;
  FLOAT TestRay(void) override { return 0.0f; }
  // Never drawn itself.
  CObjRenCmd *CollectRenderCommands(void) override { return nullptr; }

  // Renders the camera's view into its texture as a child view of the frame
  // (once a frame).
  void RenderToTexture(void);
};

class CMonitorRenderable : public CRenderable {
public:
  Vector3f mr_vSize = Vector3f(1, 1, 1);       // the box is centred on the placement
  Handle<CCameraRenderable> mr_hCamera;

  CDataType *mdGetDataType(void) const override;
  Box3f GetBoundingBox(void) const override;
  FLOAT TestRay(void) override { return 0.0f; }
  // A monitor command (never too far, measured to the box), key 0x30000;
  // null when the camera does not resolve or the monitor is culled.
  CObjRenCmd *CollectRenderCommands(void) override;
  // The screen: the camera's picture over the x-y face through the centre,
  // facing +z (white while the camera has no canvas).
  void Render(CObjRenCmd *porc) override;
};

// Renders its monitor's camera, then queues the monitor surface.
class CMonitorRenCmd : public CObjRenCmd {
public:
  void Submit(void) override;
};

// ren_pixMaxCameraTextureSize: the largest camera texture side (2048,
// clamped to 32 .. 2048 at every use).
extern INDEX ren_pixMaxCameraTextureSize;

// A camera texture side for a wanted size: the largest power of two not
// above it, doubled when the wanted size is at least 75 % past it, then at
// least 32 and at most the maximum. Sizes of 0 or below give 32.
PIX renGetCameraTextureSide(PIX pixWanted, PIX pixMax);
