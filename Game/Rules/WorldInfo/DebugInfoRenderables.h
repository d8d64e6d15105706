#pragma once
// The world information's debug renderables: one for the 2D overlay, one
// for opaque and one for translucent 3D debug shapes. The world information
// makes, owns and deletes them. Every view collects them without a
// visibility test, and each draws by running its pass on the current
// world's world information.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Rendering/RenCmds/Commands/RenCmd.h"

// Where the passes sort among a view's commands: the opaque one after the
// opaque objects, the translucent one among the translucent objects and
// the overlay over the finished view.
#define DEBUGINFO_OPAQUE_KEY RCK_LATEOPAQUE
#define DEBUGINFO_TRANSLUCENT_KEY RCK_TRANSLUCENT
#define DEBUGINFO_OVERLAY_KEY 0xE0000UL

// The common part: no shape of its own (the empty box, never hit), and one
// effect command per view.
class CDebugInfoRenderable : public CRenderable {
public:
  CDebugInfoRenderable();
  Box3f GetBoundingBox(void) const override { return Box3f(0, 0, 0, 0, 0, 0); }
  FLOAT TestRay(void) override { return 0.0f; }
  CObjRenCmd *CollectRenderCommands(void) override;
  // The command's sort key.
  virtual ULONG GetPassKey(void) const = 0;
};

class CDebugInfoRenderable2D : public CDebugInfoRenderable {
public:
  CDataType *mdGetDataType(void) const override;
  ULONG GetPassKey(void) const override { return DEBUGINFO_OVERLAY_KEY; }
  // The overlay pass; the device's view and projection come back after it.
  void RenderEffect(CRenCmd *prc) override;
};

class CDebugInfoRenderable3D : public CDebugInfoRenderable {
public:
  CDataType *mdGetDataType(void) const override;
  ULONG GetPassKey(void) const override { return DEBUGINFO_OPAQUE_KEY; }
  void RenderEffect(CRenCmd *prc) override;
};

class CTranslucentDebugInfoRenderable3D : public CDebugInfoRenderable {
public:
  CDataType *mdGetDataType(void) const override;
  ULONG GetPassKey(void) const override { return DEBUGINFO_TRANSLUCENT_KEY; }
  void RenderEffect(CRenCmd *prc) override;
};
