#pragma once
// The world information's debug renderables: one for the 2D overlay, one
// for opaque and one for translucent 3D debug shapes. The world information
// makes, owns and deletes them. They draw nothing yet; the rules' debug
// drawing fills them in later.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Box.h"
#include "Engine/Rendering/Renderables/Renderable.h"

class CDebugInfoRenderable2D : public CRenderable {
public:
  CDataType *mdGetDataType(void) const override;
  // No shape of its own: the empty box, never hit.
  Box3f GetBoundingBox(void) const override { return Box3f(0, 0, 0, 0, 0, 0); }
  FLOAT TestRay(void) override { return 0.0f; }
};

class CDebugInfoRenderable3D : public CRenderable {
public:
  CDataType *mdGetDataType(void) const override;
  Box3f GetBoundingBox(void) const override { return Box3f(0, 0, 0, 0, 0, 0); }
  FLOAT TestRay(void) override { return 0.0f; }
};

class CTranslucentDebugInfoRenderable3D : public CRenderable {
public:
  CDataType *mdGetDataType(void) const override;
  Box3f GetBoundingBox(void) const override { return Box3f(0, 0, 0, 0, 0, 0); }
  FLOAT TestRay(void) override { return 0.0f; }
};
