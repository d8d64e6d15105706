/*
 * Gives the skylight generator a place among the renderables: it is flagged for the editor at
 * construction, claims a huge box centred on its origin, and passes a bake on to the generator it
 * points to.
 */
#include "Engine/Graphics/Texture/Bakers/Sky/SkylightBakerRenderable.h"
#include "Engine/Base/Memory/MemoryObjects.h"

CSkylightBakerRenderable::CSkylightBakerRenderable() { as_ulFlags |= ASF_EDITOR_RENDERABLE; }

CSkylightBakerRenderable::~CSkylightBakerRenderable() { sbre_psgSkylightGenerator = nullptr; }

CDataType *CSkylightBakerRenderable::mdGetDataType(void) const { return mdTypeOf<CSkylightBakerRenderable>(); }

Box3f CSkylightBakerRenderable::GetBoundingBox(void) const {
  const FLOAT f = TEX_SKYLIGHT_BAKER_EXTENT;
  return Box3f(-f, -f, -f, f, f, f);
}

void CSkylightBakerRenderable::Bake(void) {
  CSkylightGenerator *psg = sbre_psgSkylightGenerator.Get();
  if (psg == nullptr) return;
  psg->BakeFaces();
}
