/*
 * Finds the part of the draw port an object covers and copies it, scaled down, into a leased
 * texture. The usual path is shaGetObjectToClipAsSet, then shaProjectBoxToDrawPort, then
 * shaCopyScreenArea, whose SScreenCopy result also feeds shaGetScreenCopyRatio. The remaining
 * functions prepare transforms and constant registers for the draw that reads the copy.
 */
#include "Shaders/ScreenSpace/ScreenCopy.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/RenCmds/Surroundings/TextureCanvasLease.h"
#include <algorithm>
#include <cstring>
#include <cmath>

// Equal keys for equal sizes, apart from the keys of other leasers.
#define SHA_SCREEN_COPY_KEY_SALT 0x43F4CA5UL

Box2l shaProjectBoxToDrawPort(const CDrawPort *pdp, const Box3f &box, const Matrix44f &mObjectToClip) {
  const PIX pixW = pdp != nullptr ? pdp->GetFullWidth() : 0, pixH = pdp != nullptr ? pdp->GetFullHeight() : 0;
  const Box2l boxFull(0, 0, pixW, pixH);
  // The limits start inside out, so the first projected corner sets all four.
  PIX xMin = pixW, yMin = pixH, xMax = 0, yMax = 0;
  INDEX ctBehind = 0;
  for (INDEX iCorner = 0; iCorner < 8; iCorner++) {
    const Vector4f vCorner((iCorner & 1) ? box.x1 : box.x0, (iCorner & 2) ? box.y1 : box.y0,
                           (iCorner & 4) ? box.z1 : box.z0, 1.0f);
    const Vector4f v = mObjectToClip * vCorner;
    // A single corner behind the near plane is left out and the other seven decide the rectangle.
    // From the second on, the projected corners say too little about the covered area.
    if (v.z < -v.w) {
      if (++ctBehind >= 2) return boxFull;
      continue;
    }
    // A corner on the eye plane would divide by zero: it lies behind the
    // near plane too, but counts as clamped to the border here.
    const FLOAT fInvW = v.w != 0.0f ? 1.0f / v.w : 0.0f;
    const FLOAT fX = (0.5f * v.x * fInvW + 0.5f) * pixW;
    // Clip space points up and pixels count down, hence the 1 minus. On an 800 x 600 port, x and y
    // of 0.5 after the division land at pixel 600, 150.
    const FLOAT fY = (1.0f - (0.5f * v.y * fInvW + 0.5f)) * pixH;
    // NaN and huge values land on a border instead of overflowing.
    const PIX x = fX >= 0.0f ? (fX <= (FLOAT)pixW ? (PIX)fX : pixW) : 0;
    const PIX y = fY >= 0.0f ? (fY <= (FLOAT)pixH ? (PIX)fY : pixH) : 0;
    xMin = std::min(xMin, x);
    yMin = std::min(yMin, y);
    xMax = std::max(xMax, x);
    yMax = std::max(yMax, y);
  }
  if (xMin > xMax || yMin > yMax) return boxFull;
  // A span of 13..50 becomes 8..56, or 8..52 on a port 52 wide. A box wholly to the left of the
  // port has all its corners clamped to 0 and gives an empty width, which callers must expect.
  return Box2l(xMin & ~7, yMin & ~7, std::min<PIX>(pixW, (xMax + 7) & ~7), std::min<PIX>(pixH, (yMax + 7) & ~7));
}

Matrix44f shaGetObjectToClipAsSet(void) {
  const CGfxDevice *pgd = gfx_pGfxDevice;
  return pgd->gd_mProjection * Matrix44f(pgd->gd_mView * shaGetObjectPlacement());
}

Vector2f shaProjectToDrawPort(const CDrawPort *pdp, const Vector3f &vAbsolute, Vector3f &vView) {
  const CGfxDevice *pgd = gfx_pGfxDevice;
  vView = pgd->gd_mView.TransformPoint(vAbsolute);
  const Vector4f v = pgd->gd_mProjection * Vector4f(vView, 1.0f);
  // With w at zero the point lands in the middle of the port. The result is not clamped, and a
  // point behind the eye comes out mirrored, so callers need vView to tell.
  const FLOAT fInvW = v.w != 0.0f ? 1.0f / v.w : 0.0f;
  const FLOAT fW = pdp != nullptr ? (FLOAT)pdp->GetFullWidth() : 0.0f;
  const FLOAT fH = pdp != nullptr ? (FLOAT)pdp->GetFullHeight() : 0.0f;
  return Vector2f((0.5f * v.x * fInvW + 0.5f) * fW, (1.0f - (0.5f * v.y * fInvW + 0.5f)) * fH);
}

static FLOAT RowLength(FLOAT f0, FLOAT f1, FLOAT f2) { return std::sqrt(f0 * f0 + f1 * f1 + f2 * f2); }

// The row lengths keep the scale: a rotated object scaled by 2 gets 2 on the diagonal. Lengths
// have no sign, so any mirroring is lost.
Matrix34f shaMakeFaceForward(const Matrix34f &m) {
  return Matrix34f(RowLength(m.m00, m.m01, m.m02), 0, 0, m.m03, 0, RowLength(m.m10, m.m11, m.m12), 0, m.m13, 0, 0,
                   RowLength(m.m20, m.m21, m.m22), m.m23);
}

void shaFillScreenSpaceTransforms(BOOL bFaceForward, FLOAT *pfObjToClip, FLOAT *pfObjToView) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  Matrix34f mObjToView = pgd->GetObjectToViewMatrix();
  Matrix44f mObjToClip = pgd->GetObjectToClipMatrix();
  if (bFaceForward) {
    mObjToView = shaMakeFaceForward(mObjToView);
    // Clip positions are rebuilt from the turned matrix, since both outputs must describe the same
    // surface.
    mObjToClip = pgd->gd_mAdjustedProjection * Matrix44f(mObjToView);
  }
  memcpy(pfObjToClip, &mObjToClip.m00, sizeof(FLOAT) * 16);
  memcpy(pfObjToView, &mObjToView.m00, sizeof(FLOAT) * 12);
}

void shaSetScreenSpaceRegister(FLOAT *af, INDEX iRegister, FLOAT f0, FLOAT f1, FLOAT f2, FLOAT f3) {
  FLOAT *pf = af + iRegister * 4;
  pf[0] = f0;
  pf[1] = f1;
  pf[2] = f2;
  pf[3] = f3;
}

void shaGetScreenCopySize(PIX pixPortWidth, PIX pixPortHeight, const Box2l &boxRect, INDEX iShift, PIX pixMaxSide,
                          SScreenCopy &sc) {
  // The texture size follows the port, not the rectangle, so objects of different sizes ask for
  // the same texture. A 1280 x 720 port with shift 1 gives 640 x 360, and a 256 x 128 rectangle
  // fills 128 x 64 of it. pixMaxSide must be at least 32 for the clamp to be valid.
  sc.sc_pixTextureWidth = std::clamp<PIX>(pixPortWidth >> iShift, 32, pixMaxSide);
  sc.sc_pixTextureHeight = std::clamp<PIX>(pixPortHeight >> iShift, 32, pixMaxSide);
  sc.sc_pixCopyWidth = std::min<PIX>(sc.sc_pixTextureWidth, (boxRect.x1 - boxRect.x0) >> iShift);
  sc.sc_pixCopyHeight = std::min<PIX>(sc.sc_pixTextureHeight, (boxRect.y1 - boxRect.y0) >> iShift);
}

Vector2f shaGetScreenCopyRatio(const SScreenCopy &sc) {
  // A copy 128 texels wide in a 640 texture gives 127.5 / 640, about 0.199.
  return Vector2f((sc.sc_pixCopyWidth - 0.5f) / sc.sc_pixTextureWidth,
                  (sc.sc_pixCopyHeight - 0.5f) / sc.sc_pixTextureHeight);
}

BOOL shaCopyScreenArea(CDrawPort *pdp, const Box2l &boxRect, INDEX iShift, PIX pixMaxSide, SScreenCopy &sc) {
  if (pdp == nullptr || pdp->dp_pcvCanvas == nullptr) return FALSE;
  shaGetScreenCopySize(pdp->GetFullWidth(), pdp->GetFullHeight(), boxRect, iShift, pixMaxSide, sc);
  if (sc.sc_pixCopyWidth <= 3 || sc.sc_pixCopyHeight <= 3) return FALSE;
  // Width fills the low 16 bits and height the next 16, so sides must stay below 65536 for sizes
  // to keep distinct keys.
  const ULONG ulKey = ((ULONG)sc.sc_pixTextureWidth | ((ULONG)sc.sc_pixTextureHeight << 16)) ^ SHA_SCREEN_COPY_KEY_SALT;
  const ULONG ulLease = renLeaseTextureCanvas(ulKey, sc.sc_pixTextureWidth, sc.sc_pixTextureHeight, FALSE,
                                              pdp->dp_pcvCanvas->GetFormat(), GFX_FORMAT_NONE, 0, 0.0f, nullptr);
  // 0: an invalid request; all bits set: no leasing here (already reported).
  if (ulLease == 0 || ulLease == (ULONG)-1) return FALSE;
  CCanvas *pcvLeased = CGfxLeasingEnvironment::FindFreeLease(ulLease);
  if (pcvLeased == nullptr || pcvLeased->cv_pdpDrawPort == nullptr) return FALSE;
  CDrawPort dpTarget, dpSource;
  CDrawPort::GetSubDrawPort(*pcvLeased->cv_pdpDrawPort, dpTarget, Box2l(0, 0, sc.sc_pixCopyWidth, sc.sc_pixCopyHeight));
  CDrawPort::GetSubDrawPort(*pdp, dpSource, boxRect);
  if (!gfx_pGfxDevice->CopyDrawPort(&dpSource, &dpTarget)) return FALSE;
  // The handle is set only after a successful copy. The sizes are filled in earlier, so they alone
  // do not show that sc can be used.
  sc.sc_iTexture = pcvLeased->GetTextureHandle();
  return TRUE;
}
