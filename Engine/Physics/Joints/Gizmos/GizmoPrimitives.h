#pragma once
// The drawing primitives of joint gizmos in the editing views, in the current
// object space of the graphics device: rectangles and sectors as outlines
// (solid lines) or filled (translucent triangles, both sides):
//
//   phyBeginJointGizmo(qvPlacement, jt_qvRelPlacement, PI / 2);
//   gfuDrawSectorOutline(vOrigin, vX, vZ, 0.075f, 0.075f, fLo, fHi, 0xFFFFFF00);
//   gfuFillSector(vOrigin, vX, vZ, 0.075f, 0.075f, fLo, fHi, 0x55FFFF00);
//
// A sector whose first angle exceeds its second is drawn in 0xFFFFFFFF, so
// that an inverted range shows up.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"

// The steps of a sector's arc.
constexpr INDEX PHY_GIZMO_ARC_STEPS = 32;

// The edges of the rectangle with corners c +- (a / 2) u +- (b / 2) v.
void gfuDrawRectOutline(const Vector3f &vC, const Vector3f &vU, const Vector3f &vV, FLOAT fA, FLOAT fB, COLOR col);
// The same rectangle as two filled triangles.
void gfuFillRect(const Vector3f &vC, const Vector3f &vU, const Vector3f &vV, FLOAT fA, FLOAT fB, COLOR col);
// The arc c + a cos t u - b sin t v for t from the first angle to the
// second, and the lines from c to its ends.
void gfuDrawSectorOutline(const Vector3f &vC, const Vector3f &vU, const Vector3f &vV, FLOAT fA, FLOAT fB,
                          FLOAT fFrom, FLOAT fTo, COLOR col);
// The triangles (c, point i, point i + 1) over that arc.
void gfuFillSector(const Vector3f &vC, const Vector3f &vU, const Vector3f &vV, FLOAT fA, FLOAT fB, FLOAT fFrom,
                   FLOAT fTo, COLOR col);
// The arc about the raised centre c + h (u x v), and the lines from c (not
// the raised centre) to its ends.
void gfuDrawConeSectorOutline(const Vector3f &vC, const Vector3f &vU, const Vector3f &vV, FLOAT fA, FLOAT fB,
                              FLOAT fH, FLOAT fFrom, FLOAT fTo, COLOR col);
// The triangles from c to consecutive points of the raised arc.
void gfuFillConeSector(const Vector3f &vC, const Vector3f &vU, const Vector3f &vV, FLOAT fA, FLOAT fB, FLOAT fH,
                       FLOAT fFrom, FLOAT fTo, COLOR col);
// An elliptical cone about +X from the origin: its boundary (45 steps of 8
// degrees) is +X turned by the swing (fHalfX cos t, fHalfY sin t), joined by
// lines in colLine and filled from the apex in shades of colFill.
void gfuDrawSwingCone(FLOAT fLength, FLOAT fHalfX, FLOAT fHalfY, COLOR colLine, COLOR colFill);

// The common set-up of a kind's gizmo: the object placement becomes the
// joint frame (the placement composed with the template's relative one)
// turned by the heading, with the gizmo render states and translucent
// blending. Returns that object placement.
Matrix34f phyBeginJointGizmo(const QuatVect &qvPlacement, const QuatVect &qvRelPlacement, FLOAT fHeading);
// A shape of the debug shapes (GFX_SHAPE_...) at a position of the current
// object space, turned by the angles; the object placement is put back.
void phyDrawGizmoShape(const Matrix34f &mObject, INDEX iKind, const Vector3f &vSize, const Vector3f &vPosition,
                       const Vector3f &vAngles, COLOR col);
// The gizmo of a joint that turns about a heading and a pitch axis (wheel,
// turret), the bounds in degrees: a sphere of size 0.025 in the given
// colour, the axis bars, the heading range about the frame's Y turned a
// quarter, the pitch range, the cones the pitch bounds sweep over the
// heading range and the pitch range at both heading bounds.
void phyDrawHeadingPitchGizmo(const QuatVect &qvPlacement, const QuatVect &qvRelPlacement, COLOR col,
                              FLOAT fHeadingLo, FLOAT fHeadingHi, FLOAT fPitchLo, FLOAT fPitchHi);
