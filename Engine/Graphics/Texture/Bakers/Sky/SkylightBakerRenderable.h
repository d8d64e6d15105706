#pragma once
// The renderable through which a skylight generator is baked from the
// editor: never drawn in normal rendering (an editor renderable) and never
// culled by its box, which spans the whole world.

#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Graphics/Texture/Bakers/Sky/SkylightGenerator.h"
#include "Engine/Rendering/Renderables/Renderable.h"

// Half the side of the box the renderable claims.
#define TEX_SKYLIGHT_BAKER_EXTENT 1000000.0f

class CSkylightBakerRenderable : public CRenderable {
public:
  Ptr<CSkylightGenerator> sbre_psgSkylightGenerator;

  // Carries the editor-only flag from the start.
  CSkylightBakerRenderable();
  // Lets go of the generator.
  ~CSkylightBakerRenderable() override;
  CDataType *mdGetDataType(void) const override;
  Box3f GetBoundingBox(void) const override;
  // Never picked.
  FLOAT TestRay(void) override { return 0.0f; }
  // The generator bakes its six faces; nothing without one.
  virtual void Bake(void);
};
