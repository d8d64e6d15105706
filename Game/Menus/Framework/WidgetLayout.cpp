// Placing widgets: the encoded relative box decoded in logical units (the
// 640 x 480 screen) or in pixels, and the layout of a tree.
#include "Game/Menus/Framework/Widget.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Framework/Services/MenuScale.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include <algorithm>
#include <cfloat>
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
    const FLOAT fSafe = SafeArea(iAxis), fScale = PlainScale(pwid, iAxis) * afUnit[iAxis];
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
    dResult = v * fPlainScale;
  }
  // Boxes come from content: a huge value stays huge but finite.
  if (!(dResult == dResult)) return 0.0f;
  return (FLOAT)std::clamp(dResult, -(DOUBLE)FLT_MAX, (DOUBLE)FLT_MAX);
}

Box2f widDecodeRelativeBox(const Box2f &boxRelative, const Vector2f &vParent, const Vector2l &vScreen, FLOAT fScale) {
  FLOAT afMin[2], afMax[2];
  for (INDEX iAxis = 0; iAxis < 2; iAxis++) {
    FLOAT fMin, fMax;
    AxisValues(boxRelative, iAxis, fMin, fMax);
    const FLOAT fScreen = (FLOAT)std::max(iAxis == 0 ? vScreen.x : vScreen.y, (SLONG)1);
    const FLOAT fUnit = fScreen / WID_REFERENCE[iAxis];
    const FLOAT fParent = iAxis == 0 ? vParent.x : vParent.y;
    // Plain values are pixels at the scale.
    const FLOAT fSafe = SafeArea(iAxis);
    afMin[iAxis] = widDecodeCoordinate(fMin, FALSE, fParent, WID_REFERENCE[iAxis], fSafe, fScale, fUnit);
    afMax[iAxis] = widDecodeCoordinate(fMax, TRUE, fParent, WID_REFERENCE[iAxis], fSafe, fScale, fUnit);
  }
  return Box2f(afMin[0], afMin[1], afMax[0], afMax[1]);
}

// The widget's box on the screen, and where its content (its children)
// starts: within the parent's content, the root's within the screen.
static Box2f AbsoluteBoxAndContent(const CWidget *pwid, const Vector2l &vScreen, FLOAT fScale, BOOL bScrolled,
                                   Vector2f &vContent) {
  Vector2f vOrigin(0, 0), vParent((FLOAT)vScreen.x, (FLOAT)vScreen.y);
  if (const CWidget *pwidParent = pwid->GetParent()) {
    const Box2f boxParent = AbsoluteBoxAndContent(pwidParent, vScreen, fScale, bScrolled, vOrigin);
    vParent = Vector2f(boxParent.x1 - boxParent.x0, boxParent.y1 - boxParent.y0);
  }
  const Box2f boxLocal = widDecodeRelativeBox(pwid->wid_boxRelative, vParent, vScreen, fScale);
  const Box2f box(vOrigin.x + boxLocal.x0, vOrigin.y + boxLocal.y0, vOrigin.x + boxLocal.x1, vOrigin.y + boxLocal.y1);
  vContent = Vector2f(box.x0, box.y0);
  // A widget's content moves by its scroll offset.
  if (bScrolled) {
    vContent.x += pwid->wid_vPhysicalOffset.x * (FLOAT)vScreen.x / WID_REFERENCE[0];
    vContent.y += pwid->wid_vPhysicalOffset.y * (FLOAT)vScreen.y / WID_REFERENCE[1];
  }
  return box;
}

Box2f widGetAbsoluteBox(const CWidget *pwid, const Vector2l &vScreen, FLOAT fScale, BOOL bScrolled) {
  if (pwid == nullptr) return Box2f(0, 0, 0, 0);
  // The trees are built by code and a few levels deep: the ancestors are
  // walked by recursion, from the root down.
  Vector2f vContent(0, 0);
  return AbsoluteBoxAndContent(pwid, vScreen, fScale, bScrolled, vContent);
}

Box2l widRoundPixelRect(const Box2f &box, const Vector2l &vScreen) {
  auto RoundFar = [](FLOAT f, SLONG slScreen) {
    if (std::fabs((DOUBLE)f - (DOUBLE)slScreen) <= 0.5) return slScreen;
    return ToPixels(std::floor((DOUBLE)f + 0.5));
  };
  return Box2l(ToPixels(box.x0), ToPixels(box.y0), RoundFar(box.x1, vScreen.x), RoundFar(box.y1, vScreen.y));
}

Box2l widGetPixelRect(const CWidget *pwid) {
  if (pwid == nullptr) return EmptyPixelBox();
  const Vector2l vScreen = pwid->GetClientSize();
  // The screen keeps menGetScale of its height from its last layout.
  const FLOAT fScale = widGetMenuScale(pwid->GetMenuScreen());
  return widRoundPixelRect(widGetAbsoluteBox(pwid, vScreen, fScale, FALSE), vScreen);
}

void WidgetReferenceBox(Box2f &boxOut, const CWidget *pwid) {
  const Vector2l vReference((SLONG)WID_REFERENCE[0], (SLONG)WID_REFERENCE[1]);
  boxOut = widGetAbsoluteBox(pwid, vReference, menGetScale(vReference.y), FALSE);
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
  // Rounded on the screen, so that neighbours meet and the screen's edges
  // are reached, then taken into the parent's pixels.
  const Box2l box = widGetPixelRect(pwid);
  const CWidget *pwidParent = pwid->GetParent();
  if (pwidParent == nullptr) return box;
  const Box2l boxParent = widGetPixelRect(pwidParent);
  auto Local = [](SLONG sl, SLONG slOrigin) { return ToPixels((DOUBLE)sl - (DOUBLE)slOrigin); };
  return Box2l(Local(box.x0, boxParent.x0), Local(box.y0, boxParent.y0), Local(box.x1, boxParent.x0),
               Local(box.y1, boxParent.y0));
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
