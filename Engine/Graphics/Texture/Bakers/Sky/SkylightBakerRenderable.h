#pragma once
// The renderable through which a skylight generator is baked from the
// editor: never drawn in normal rendering (an editor renderable) and never
// culled by its box, which spans the whole world. Like the other
// renderables here it is an aspect of its owner until the renderable base
// of scene rendering takes their place.

#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Math/Box.h"
#include "Engine/Graphics/Texture/Bakers/Sky/SkylightGenerator.h"
#include "Engine/World/Aspects/Aspect.h"

// The renderable flag of renderables collected only while editing.
#define TEX_REN_FLAG_EDITOR_ONLY 0x200000UL
// Half the side of the box the renderable claims.
#define TEX_SKYLIGHT_BAKER_EXTENT 1000000.0f

class CSkylightBakerRenderable : public CAspect {
public:
  Ptr<CSkylightGenerator> sbre_psgSkylightGenerator;

  // Carries the editor-only flag from the start.
  CSkylightBakerRenderable();
  // Lets go of the generator.
  ~CSkylightBakerRenderable() override;
  CDataType *mdGetDataType(void) const override;
  Box3f GetBoundingBox(void) const;
  // The generator bakes its six faces; nothing without one.
  virtual void Bake(void);
};
