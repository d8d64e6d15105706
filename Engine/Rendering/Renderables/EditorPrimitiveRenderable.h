#pragma once
// A primitive shown for an entity only while editing (the box of a script
// entity, the arrows of a wind field): a primitive renderable that carries
// the editor flag from construction, so views list it apart and only the
// editing mode collects it. A new one is a unit sphere in the editor's rose
// (0xFFC87878) until its maker sets the shape and colour it stands for.
//
//   CEditorPrimitiveRenderable *pre = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
//   pre->SetShape(PRT_BOX, Vector3f(0.5f, 0.5f, 0.5f));
//   pre->SetColor(0xFF00FF00);

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Rendering/Renderables/Simple/PrimitiveRenderable.h"

// The colour of a new editor primitive: opaque, red 200, green 120, blue 120.
#define EPR_DEFAULT_COLOR 0xFFC87878UL

class CEditorPrimitiveRenderable : public CPrimitiveRenderable {
public:
  CEditorPrimitiveRenderable() {
    as_ulFlags |= ASF_EDITOR_RENDERABLE;
    re_colColor = EPR_DEFAULT_COLOR;
  }
  CDataType *mdGetDataType(void) const override;
  using CPrimitiveRenderable::SetShape;
  // The kind (a PrimitiveType) with its three sizes.
  void SetShape(INDEX iKind, const Vector3f &vSize) {
    SetShape(CPrimitiveDesc((PrimitiveType)iKind, vSize.x, vSize.y, vSize.z));
  }
};
