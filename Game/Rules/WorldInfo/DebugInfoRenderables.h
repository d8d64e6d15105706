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

// Where the passes sort among a view's commands: the solid one with the
// opaque models, the translucent one with the translucent objects and the
// 2D one over the finished view.
#define DEBUGINFO_OPAQUE_KEY 0x30000UL
#define DEBUGINFO_TRANSLUCENT_KEY 0x80000UL
#define DEBUGINFO_OVERLAY_KEY 0xE0000UL
// So large that culling never drops them.
#define DEBUGINFO_BOX_HALF_SIZE 1000000.0f

// The common part: a box around any view, and one command per view while
// debugging is allowed (none otherwise).
class CDebugInfoRenderable : public CRenderable {
public:
  CDebugInfoRenderable();
  Box3f GetBoundingBox(void) const override {
    const FLOAT f = DEBUGINFO_BOX_HALF_SIZE;
    return Box3f(-f, -f, -f, f, f, f);
  }
  FLOAT TestRay(void) override { return 0.0f; }
  CObjRenCmd *CollectRenderCommands(void) override;
  // The command's sort key.
  virtual ULONG GetPassKey(void) const = 0;
};

class CDebugInfoRenderable2D : public CDebugInfoRenderable {
public:
  CDataType *mdGetDataType(void) const override;
  ULONG GetPassKey(void) const override { return DEBUGINFO_OVERLAY_KEY; }
  // The 2D pass; the device's projection and view come back after it.
  void RenderEffect(CRenCmd *prc) override;
};

class CDebugInfoRenderable3D : public CDebugInfoRenderable {
public:
  CDataType *mdGetDataType(void) const override;
  ULONG GetPassKey(void) const override { return DEBUGINFO_OPAQUE_KEY; }
  void RenderEffect(CRenCmd *prc) override;
};

class CTranslucentDebugInfoRenderable3D : public CDebugInfoRenderable3D {
public:
  CDataType *mdGetDataType(void) const override;
  ULONG GetPassKey(void) const override { return DEBUGINFO_TRANSLUCENT_KEY; }
  void RenderEffect(CRenCmd *prc) override;
};
