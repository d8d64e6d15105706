#pragma once
// A simple shape shown for an entity while editing (the box of a script
// entity): a kind of primitive, its size on each axis and its colour. It is
// a renderable of its owner and carries the editor flag from construction,
// so views list it apart and only the editing mode collects it. A new one
// is a unit sphere in the editor's rose (0xFFC87878) until its maker sets
// the shape and colour it stands for.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Rendering/Renderables/Renderable.h"

// Kinds of editor primitive.
#define EPK_SPHERE 0
#define EPK_BOX    1
#define EPK_CYLINDER 3
#define EPK_CONE   4

// The colour of a new editor primitive: opaque, red 200, green 120, blue 120.
#define EPR_DEFAULT_COLOR 0xFFC87878UL

class CEditorPrimitiveRenderable : public CRenderable {
public:
  INDEX epr_iKind = EPK_SPHERE;
  Vector3f epr_vSize = Vector3f(1, 1, 1);
  COLOR epr_colColor = EPR_DEFAULT_COLOR;

  CEditorPrimitiveRenderable() { as_ulFlags |= ASF_EDITOR_RENDERABLE; }
  CDataType *mdGetDataType(void) const override;
  // Its size centred on its placement.
  Box3f GetBoundingBox(void) const override {
    return Box3f(-epr_vSize.x / 2, -epr_vSize.y / 2, -epr_vSize.z / 2, epr_vSize.x / 2, epr_vSize.y / 2, epr_vSize.z / 2);
  }
  FLOAT TestRay(void) override { return 0.0f; }
  void SetShape(INDEX iKind, const Vector3f &vSize) {
    epr_iKind = iKind;
    epr_vSize = vSize;
  }
  void SetColor(COLOR col) { epr_colColor = col; }
};
