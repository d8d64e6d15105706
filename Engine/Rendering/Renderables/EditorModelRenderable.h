#pragma once
// A model only the editor draws: the look of something that never appears in
// play itself (an item that is a spawner's template, a touch field's model).
// It is configured as any model renderable (SetModelConfiguration,
// SetStretch).

#include "Engine/Rendering/Renderables/ModelRenderable.h"

class CEditorModelRenderable : public CModelRenderable {
public:
  CEditorModelRenderable() { as_ulFlags |= ASF_EDITOR_RENDERABLE; }
  CDataType *mdGetDataType(void) const override;
};
