// Placing widgets: the encoded relative box decoded in logical units (the
// 640 x 480 screen) or in pixels, and the layout of a tree.
#include "Game/Menus/Framework/Widget.h"
#include "Game/Menus/MenuFramework.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include <cmath>

namespace {

constexpr FLOAT WID_REFERENCE[2] = {640.0f, 480.0f};

// The axis's parts of the relative box (minimum, maximum).
void AxisValues(const Box2f &box, INDEX iAxis, FLOAT &fMin, FLOAT &fMax) {
  fMin = iAxis == 0 ? box.x0 : box.y0;
  fMax = iAxis == 0 ? box.x1 : box.y1;
}

FLOAT SafeArea(INDEX iAxis) { return iAxis == 0 ? gfxGetSafeAreaX() : gfxGetSafeAreaY(); }

// The scale of plain values on the axis: menu scale x reference / client.
FLOAT PlainScale(const CWidget *pwid, INDEX iAxis) {
  const Vector2l vClient = pwid->GetClientSize();
  const FLOAT fClient = (FLOAT)(iAxis == 0 ? vClient.x : vClient.y);
  return widGetMenuScale(pwid->GetMenuScreen()) * WID_REFERENCE[iAxis] / fClient;
}

// The widget's box decoded on both axes within a parent of the size, in
// units of fUnit[axis] per logical unit.
Box2f DecodeBox(const CWidget *pwid, const Vector2f &vParent, const FLOAT (&afUnit)[2]) {
  FLOAT afMin[2], afMax[2];
  for (INDEX iAxis = 0; iAxis < 2; iAxis++) {
    FLOAT fMin, fMax;
    AxisValues(pwid->wid_boxRelative, iAxis, fMin, fMax);
    const FLOAT fParent = iAxis == 0 ? vParent.x : vParent.y;
    const FLOAT fSafe = SafeArea(iAxis), fScale = PlainScale(pwid, iAxis);
    afMin[iAxis] = widDecodeCoordinate(fMin, FALSE, fParent, WID_REFERENCE[iAxis], fSafe, fScale, afUnit[iAxis]);
    afMax[iAxis] = widDecodeCoordinate(fMax, TRUE, fParent, WID_REFERENCE[iAxis], fSafe, fScale, afUnit[iAxis]);
  }
  return Box2f(afMin[0], afMin[1], afMax[0], afMax[1]);
}

// Truncated toward zero into the pixel range; a box never set (its
// coordinates at 3e38) stays far out instead of wrapping.
SLONG ToPixels(DOUBLE d) {
  if (!(d == d)) return 0;
  return (SLONG)std::clamp(std::trunc(d), -2147483648.0, 2147483647.0);
}

Box2l EmptyPixelBox(void) { return Box2l(0x7FFFFFFF, 0x7FFFFFFF, (SLONG)0x80000000, (SLONG)0x80000000); }

}  // namespace

FLOAT widDecodeCoordinate(FLOAT fValue, BOOL bMaximum, FLOAT fParent, FLOAT fReference, FLOAT fSafeArea,
                          FLOAT fPlainScale, FLOAT fUnit) {
  const DOUBLE v = fValue, p = fParent, k = fUnit;
  DOUBLE dResult;
  if (v > 300000.0) {
    // Anchored to an edge: 1000000 is the near edge for a minimum and the
    // far edge for a maximum.
    const DOUBLE o = (v - 1000000.0) / 1000.0;
    const BOOL bNear = bMaximum ? o > 0.0 : o >= 0.0;
    dResult = bNear ? o * k : p + o * k;
  } else if (v > 100000.0 && v < 300000.0) {
    // Anchored to the safe area's edge.
    const DOUBLE m = (v - 200000.0) / 100.0;
    const DOUBLE t = (1.0 - fSafeArea) * fReference * 0.5;
    const BOOL bNear = bMaximum ? m > 0.0 : m >= 0.0;
    dResult = bNear ? (m + t) * k : p + (m - t) * k;
  } else if (v < -300000.0) {
    dResult = (v + 1000000.0) / 1000.0 * p;
  } else {
    dResult = v * fPlainScale * k;
  }
  return (FLOAT)dResult;
}

Box2f CWidget::GetLogicalBox(const CWidget *pwid) {
  if (pwid == nullptr) return Box2f(0, 0, 0, 0);
  const CWidget *pwidParent = pwid->GetParent();
  const Vector2f vParent =
    pwidParent != nullptr ? GetLogicalBox(pwidParent).Size() : Vector2f(WID_REFERENCE[0], WID_REFERENCE[1]);
  const FLOAT afUnit[2] = {1.0f, 1.0f};
  return DecodeBox(pwid, vParent, afUnit);
}

Box2l CWidget::GetPixelBoxInParent(const CWidget *pwid) {
  if (pwid == nullptr) return EmptyPixelBox();
  const Vector2l vClient = pwid->GetClientSize();
  // The parent's own pixel box, decoded down from the client box.
  Vector2f vParent((FLOAT)vClient.x, (FLOAT)vClient.y);
  const CWidget *pwidParent = pwid->GetParent();
  if (pwidParent != nullptr) {
    const Vector2l vParentSize = widPixelBoxSize(GetPixelBoxInParent(pwidParent));
    vParent = Vector2f((FLOAT)vParentSize.x, (FLOAT)vParentSize.y);
  }
  const FLOAT afUnit[2] = {(FLOAT)vClient.x / WID_REFERENCE[0], (FLOAT)vClient.y / WID_REFERENCE[1]};
  const Box2f box = DecodeBox(pwid, vParent, afUnit);
  // The minimum truncates, the maximum rounds; a maximum within half a pixel
  // of the client's edge is that edge.
  auto RoundMax = [](FLOAT f, SLONG slClient) {
    if (std::fabs(f - (FLOAT)slClient) < 0.5f) return slClient;
    return ToPixels(std::floor((DOUBLE)f + 0.5));
  };
  return Box2l(ToPixels(box.x0), ToPixels(box.y0), RoundMax(box.x1, vClient.x), RoundMax(box.y1, vClient.y));
}

Vector2l CWidget::GetVisibleContentSize(const CWidget *pwid) {
  if (pwid == nullptr) return Vector2l(0, 0);
  const Vector2l vClient = pwid->GetClientSize();
  const SLONG slLogicalW = ToPixels(pwid->wid_vLogicalSize.x * (DOUBLE)vClient.x / WID_REFERENCE[0]);
  const SLONG slLogicalH = ToPixels(pwid->wid_vLogicalSize.y * (DOUBLE)vClient.y / WID_REFERENCE[1]);
  const Vector2l vBox = widPixelBoxSize(pwid->wid_boxAbsolute);
  return Vector2l(std::max(slLogicalW, vBox.x), std::max(slLogicalH, vBox.y));
}

Vector2l CWidget::GetScrollOffsetPixels(const CWidget *pwid) {
  if (pwid == nullptr) return Vector2l(0, 0);
  const Vector2l vClient = pwid->GetClientSize();
  return Vector2l(ToPixels(pwid->wid_vPhysicalOffset.x * (DOUBLE)vClient.x / WID_REFERENCE[0]),
                  ToPixels(pwid->wid_vPhysicalOffset.y * (DOUBLE)vClient.y / WID_REFERENCE[1]));
}

void CWidget::Layout(void) {
  if (wid_cwidWidgets.Count() == 0) {
    wid_vLogicalSize = GetLogicalBox(this).Size();
    return;
  }
  // The union of the children always holds the origin.
  Box2f boxUnion(0, 0, 0, 0);
  for (INDEX i = 0; i < wid_cwidWidgets.Count(); i++) {
    CWidget *pwid = wid_cwidWidgets[i];
    pwid->wid_boxAbsolute = GetPixelBoxInParent(pwid);
    pwid->Layout();
    boxUnion.Include(GetLogicalBox(pwid));
  }
  wid_vLogicalSize = boxUnion.Size();
}
