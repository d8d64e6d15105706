#pragma once
// A model only the editor draws: the look of an item that is a spawner's
// template, which never appears in play itself.

#include "Engine/Rendering/Renderables/ModelRenderable.h"

class CEditorModelRenderable : public CModelRenderable {
public:
  CEditorModelRenderable() { as_ulFlags |= ASF_EDITOR_RENDERABLE; }
  CDataType *mdGetDataType(void) const override;
};
