#pragma once
// The screen copy of the screen-space shaders (zoom, refraction): the part
// of the frame already drawn that an object's box covers is copied, scaled
// down, into the top-left corner of a leased texture canvas, which the
// shader's pixel program then reads around the object.
//
//   const Box2l box = shaProjectBoxToDrawPort(pdp, shaGetObjectBox(), shaGetObjectToClipAsSet());
//   SScreenCopy sc;
//   if (!shaCopyScreenArea(pdp, box, iShift, 1024, sc)) return 0;
//   pgd->SetTexture(0, sc.sc_iTexture, FALSE);

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Matrix.h"

class CDrawPort;

// The rectangle (x0, y0, x1, y1) of the draw port, in its pixels from the
// top left, that the box covers under the object-to-clip matrix: aligned
// outwards to multiples of 8 and clamped to the draw port. The whole draw
// port when two or more corners lie behind the near plane.
Box2l shaProjectBoxToDrawPort(const CDrawPort *pdp, const Box3f &box, const Matrix44f &mObjectToClip);

// Object-to-clip of the object placement (shaSetObjectPlacement) under the
// device's view and its projection as set, before the device's own
// adjustment: what draw-port pixels are measured against.
Matrix44f shaGetObjectToClipAsSet(void);
// A point of absolute space in draw-port pixels under the device's view and
// projection as set; also its eye-space position.
Vector2f shaProjectToDrawPort(const CDrawPort *pdp, const Vector3f &vAbsolute, Vector3f &vView);

// Object-to-view with the rotation replaced by the diagonal of its row
// lengths (the translation kept): the surface faces the viewer at its own
// scale.
Matrix34f shaMakeFaceForward(const Matrix34f &mObjectToView);
// The device's object-to-clip (4 rows at pfObjToClip) and object-to-view
// (3 rows at pfObjToView) of the draw; with face-forward the surface turns
// to the viewer at its own scale.
void shaFillScreenSpaceTransforms(BOOL bFaceForward, FLOAT *pfObjToClip, FLOAT *pfObjToView);
// Four values into register iRegister of a constant array.
void shaSetScreenSpaceRegister(FLOAT *af, INDEX iRegister, FLOAT f0, FLOAT f1, FLOAT f2, FLOAT f3);

// Sizes of a screen copy and the texture holding it.
struct SScreenCopy {
  PIX sc_pixTextureWidth = 0, sc_pixTextureHeight = 0;  // the leased texture
  PIX sc_pixCopyWidth = 0, sc_pixCopyHeight = 0;        // the copied texels in its top-left corner
  INDEX sc_iTexture = 0;                                // device texture of the leased canvas
};

// The texture is the draw port shifted right by the shift, each side
// clamped to 32..pixMaxSide; the copy is the rectangle shifted alike, at
// most the texture.
void shaGetScreenCopySize(PIX pixPortWidth, PIX pixPortHeight, const Box2l &boxRect, INDEX iShift, PIX pixMaxSide,
                          SScreenCopy &sc);
// The render ratio of the programs: the part of the texture the copy
// fills, less half a texel, so bilinear reads never reach past it.
Vector2f shaGetScreenCopyRatio(const SScreenCopy &sc);
// Leases the texture canvas for those sizes (in the current canvas's colour
// format) and copies the rectangle of the draw port into it. FALSE, with
// nothing copied, when the copy would be 3 texels or less on a side, there
// is no lease, or the copy fails.
BOOL shaCopyScreenArea(CDrawPort *pdp, const Box2l &boxRect, INDEX iShift, PIX pixMaxSide, SScreenCopy &sc);
