#pragma once
// The shapes an editor shows for a wind field: a white arrow, a cylinder
// shaft with a cone head that points the way the wind blows, under a root
// that carries the field's placement. The shaft is 2r across and 0.4s long
// around the field's position; the head, 2.6r across and 0.3s long, sits
// 0.35s along the field's up axis. A two-way field gets a second head the
// other way (its bank turned by 180 degrees).
//
//   CPrimitiveRenderable *pre = dbgMakeWindFieldShapes(0.1f, 5.0f, Vector3f(0, 0, 0), Vector3f(0, 0, 0), FALSE);
//   pre->as_penOwner = penWind;   // then activated with its subtree
//
// The root is an ordinary primitive kept hidden: it only holds the
// placement the editor shapes hang under, so nothing of the field shows in
// play. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CPrimitiveRenderable;
class CEditorPrimitiveRenderable;

// The colour of the wind's editor shapes.
#define WFS_COLOR 0xFFFFFFFFUL

// A new root with one arrow of radius r and strength s at the position,
// turned by the angles (heading, pitch, bank in degrees); not activated and
// owned by no one.
CPrimitiveRenderable *dbgMakeWindFieldShapes(FLOAT fRadius, FLOAT fStrength, const Vector3f &vAnglesDeg,
                                             const Vector3f &vPosition, BOOL bTwoWay);
// One more such arrow under an existing root; answers its shaft.
CEditorPrimitiveRenderable *dbgAddWindFieldArrow(CPrimitiveRenderable *preRoot, FLOAT fRadius, FLOAT fStrength,
                                                 const Vector3f &vAnglesDeg, const Vector3f &vPosition, BOOL bTwoWay);
