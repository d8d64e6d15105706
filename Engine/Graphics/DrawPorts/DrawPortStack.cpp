// Making a draw port current, the stack of draw ports and view transforms,
// and the blend types of 2D drawing.

#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <algorithm>
#include <vector>

// Does only the work that changed: the canvas is activated when it or its cube face differs, the
// viewport set when the CRC differs. A null port, or a canvas without a surface, clears port and
// scissor but leaves the current canvas.
void CGfxDevice::SetDrawPort(CDrawPort *pdp, INDEX iFlag) {
  CCanvas *pcv = pdp != nullptr ? pdp->dp_pcvCanvas : nullptr;
  if (pcv == nullptr || pcv->cv_psSurface == nullptr) {
    gd_pdpCurrent = nullptr;
    gd_ulDrawPortCRC = 0;
    gd_slScissorLeft = gd_slScissorTop = GFX_SCISSOR_NONE_MIN;
    gd_slScissorRight = gd_slScissorBottom = GFX_SCISSOR_NONE_MAX;
    return;
  }
  if (pcv != gd_pcvCurrent || pcv->GetCubeFace() != gd_gcfCurrentFace) {
    pcv->Activate(this, iFlag);
    gd_pcvCurrent = pcv;
    // The viewport belongs to the canvas just left, so the CRC is cleared to have it set again.
    gd_ulDrawPortCRC = 0;
  }
  const ULONG ulCRC = pdp->CalculateCRC();
  if (ulCRC != gd_ulDrawPortCRC) {
    SetViewport(pdp);
    gd_pdpCurrent = pdp;
    gd_ulDrawPortCRC = ulCRC;
  }
  // Runs even when canvas and viewport stayed, so no earlier scissor carries over.
  SetScissor(0, 0, -1, -1);
}

// Source factor, then destination factor; the row order is tied to the type numbers counted from
// 500.
static const GfxBlend _agbBlendTable[8][2] = {
  {GFX_ONE, GFX_ZERO},           {GFX_SRC_ALPHA, GFX_INV_SRC_ALPHA}, {GFX_DST_COLOR, GFX_SRC_COLOR},
  {GFX_ONE, GFX_ONE},            {GFX_SRC_ALPHA, GFX_ONE},           {GFX_DST_COLOR, GFX_ZERO},
  {GFX_ZERO, GFX_INV_SRC_COLOR}, {GFX_ONE, GFX_INV_SRC_ALPHA},
};

void CGfxDevice::SetBlendType(INDEX iType) {
  if (iType <= GFU_BT_OPAQUE) {
    DisableAlphaBlend();
    return;
  }
  // Type 503 takes row 3, which adds source to destination. Types past 507 fall back to the last
  // row.
  const INDEX iRow = std::clamp<INDEX>(iType - 500, 0, 7);
  SetBlendFunction(_agbBlendTable[iRow][0], _agbBlendTable[iRow][1]);
  EnableAlphaBlend();
}

// The draw port is not owned, so gfxForgetDrawPort has to clear it when the port goes.
struct SViewTransform {
  CDrawPort *vt_pdp;
  Matrix34f vt_mObject;
  Matrix34f vt_mView;
  Matrix44f vt_mProjection;
};

// Never destroyed, like the device list: a draw port destroyed among the
// program's statics still forgets itself here.
static std::vector<SViewTransform> &ViewStack(void) {
  static std::vector<SViewTransform> *pavt = new std::vector<SViewTransform>;
  return *pavt;
}

// Saves the state even when pdp is null, so such a call needs its pop too. Returns the port that
// was current, which may be null.
CDrawPort *gfxPushDrawPort(CDrawPort *pdp, INDEX iFlag) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return nullptr;
  SViewTransform vt;
  vt.vt_pdp = pgd->gd_pdpCurrent;
  vt.vt_mObject = pgd->gd_mObject;
  vt.vt_mView = pgd->gd_mView;
  vt.vt_mProjection = pgd->gd_mProjection;
  ViewStack().push_back(vt);
  if (pdp != nullptr) pgd->SetDrawPort(pdp, iFlag);
  return vt.vt_pdp;
}

CDrawPort *gfxPopViewTransform(INDEX iFlag) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return nullptr;
  std::vector<SViewTransform> &avt = ViewStack();
  if (avt.empty()) {
    pgd->SetDrawPort(nullptr, 0);
    return nullptr;
  }
  // A copy, as pop_back destroys the entry.
  const SViewTransform vt = avt.back();
  avt.pop_back();
  pgd->SetDrawPort(vt.vt_pdp, iFlag);
  // If no port could be made current, the matrices stay as they are.
  if (pgd->gd_pdpCurrent != nullptr) {
    pgd->SetObjectPlacement(vt.vt_mObject);
    pgd->SetViewPlacement(vt.vt_mView);
    pgd->SetProjection(vt.vt_mProjection);
  }
  return pgd->gd_pdpCurrent;
}

INDEX gfxGetDrawPortStackDepth(void) { return (INDEX)ViewStack().size(); }
void gfxClearDrawPortStack(void) { ViewStack().clear(); }

// Entries are emptied but not removed, so pushes and pops still pair up. One port may be on the
// stack several times.
void gfxForgetDrawPort(CDrawPort *pdp) {
  for (SViewTransform &vt : ViewStack()) {
    if (vt.vt_pdp == pdp) vt.vt_pdp = nullptr;
  }
}

// Orthographic projection with the given planes (left, right, top, bottom,
// near, far).
static Matrix44f MakeOrthographic(FLOAT fL, FLOAT fR, FLOAT fT, FLOAT fB, FLOAT fN, FLOAT fF) {
  Matrix44f m = Matrix44f::Identity();
  m.m00 = 2.0f / (fR - fL);
  m.m03 = -(fR + fL) / (fR - fL);
  m.m11 = 2.0f / (fT - fB);
  m.m13 = -(fT + fB) / (fT - fB);
  m.m22 = -2.0f / (fF - fN);
  m.m23 = -(fF + fN) / (fF - fN);
  return m;
}

// Maps pixels with y downwards: at 640 by 480, the point 0, 0 lands at -1, 1 and 640, 480 at 1,
// -1. Sizes are held to at least 1, as the projection divides by them.
CGfxDevice *gfxResetViewTransform(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || pgd->gd_pdpCurrent == nullptr) return pgd;
  const CDrawPort *pdp = pgd->gd_pdpCurrent;
  const FLOAT fW = (FLOAT)std::max<PIX>(pdp->GetFullWidth(), 1);
  const FLOAT fH = (FLOAT)std::max<PIX>(pdp->GetFullHeight(), 1);
  pgd->SetProjection(MakeOrthographic(0, fW, 0, fH, 0, -1));
  pgd->SetObjectPlacement(Matrix34f::Identity());
  pgd->SetViewPlacement(Matrix34f::Identity());
  return pgd;
}

// The rectangle starts at 0, 0 of the port's full rectangle and not of the canvas.
void gfxFillDrawPort(COLOR col) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || pgd->gd_pdpCurrent == nullptr) return;
  gfuDrawFilledRectangle(
    Box2f(0, 0, (FLOAT)pgd->gd_pdpCurrent->GetFullWidth(), (FLOAT)pgd->gd_pdpCurrent->GetFullHeight()), col);
}
