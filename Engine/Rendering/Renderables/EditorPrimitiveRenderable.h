#pragma once
// A simple shape shown for an entity while editing (the box of a script
// entity): a kind of primitive, its size on each axis and its colour. It is
// an aspect of its owner; the scene renderer draws it once renderables are
// drawn.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/World/Aspects/Aspect.h"

// Kinds of editor primitive.
#define EPK_SPHERE 0
#define EPK_BOX    1

class CEditorPrimitiveRenderable : public CAspect {
public:
  INDEX epr_iKind = EPK_BOX;
  Vector3f epr_vSize = Vector3f(1, 1, 1);
  COLOR epr_colColor = 0xFFFFFFFFUL;

  CDataType *mdGetDataType(void) const override;
  void SetShape(INDEX iKind, const Vector3f &vSize) {
    epr_iKind = iKind;
    epr_vSize = vSize;
  }
  void SetColor(COLOR col) { epr_colColor = col; }
};
