#pragma once
// The vertical scroll bar a screen stands beside a widget whose content is
// taller than its box. It has no content of its own: it reads the target's
// content height (wid_vLogicalSize) and scroll offset (wid_vPhysicalOffset),
// draws a track and a handle between two arrow buttons, and writes the
// target's offset when the user clicks or drags. It places itself beside
// the target in every layout.
//
//   CScrollbarWidget *psb = new CScrollbarWidget;
//   psb->SetParent(pwidListParent);
//   psb->SetScrolledWidget(pwidList);   // then OnPostCreate makes the arrows

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Game/Menus/Framework/Widget.h"

class CButtonWidget;

// Where the bar stands.
enum ScrollbarPlacement : INDEX {
  // Just right of the target's right edge (the bar and the target share a
  // parent; the bar's rows are always the target's).
  SP_TARGET_BORDER = 0,
  // At the right edge of the bar's own parent.
  SP_PARENT_BORDER = 1,
};

// What the bar measures of itself and its target, all in pixels unless
// said otherwise; worked out anew on every use.
struct SScrollbarMetrics {
  // The screen's height and its menu scale.
  PIX sm_pixScreenHeight = 0;
  FLOAT sm_fScale = 1.0f;
  // The bar's height (the visible height of the target).
  PIX sm_pixBarHeight = 0;
  // The target's content height.
  FLOAT sm_fContent = 0.0f;
  // The visible fraction of the content (0 to 1) and the scroll position
  // (0 at the top, 1 at the bottom; above 1 scrolled past the end).
  FLOAT sm_fVisible = 1.0f;
  FLOAT sm_fPosition = 0.0f;
  PIX sm_pixTopArrow = 0;
  PIX sm_pixBottomArrow = 0;
  // The track between the arrows, the handle on it and the free length
  // the handle travels.
  PIX sm_pixTrack = 0;
  PIX sm_pixHandle = 0;
  PIX sm_pixFree = 0;
  // The handle's top below the top arrow.
  PIX sm_pixHandleTop = 0;
  // At least one pixel of content is hidden.
  BOOL sm_bScrolls = FALSE;
};

class CScrollbarWidget : public CWidget {
public:
  Handle<CWidget> wid_hwidTarget;
  // Children of the bar, made by OnPostCreate; the children own them.
  CButtonWidget *wid_pwidTopArrow = nullptr;
  CButtonWidget *wid_pwidBottomArrow = nullptr;
  // The palette's widget fill and widget border unless set otherwise.
  Ptr<CImageMatrix> wid_pimScrollHandle;
  Ptr<CImageMatrix> wid_pimScrollTrack;
  // The shortest handle in pixels.
  INDEX wid_iScrollbarHandleMinSize = 20;
  // The bar's width and each arrow's height, menu units before the scale.
  FLOAT wid_fScrollbarWidth = 25.0f;
  // An arrow's and a track click's step, fractions of the visible height.
  FLOAT wid_fArrowStep = 0.25f;
  FLOAT wid_fTrackStep = 1.0f;
  // Where the handle was grabbed, relative to the handle's top.
  Vector2l wid_vHandleClickPoint = Vector2l(0, 0);
  // Keep the bar, grayed, while nothing needs scrolling.
  BOOL wid_bShowNoScroll = FALSE;
  ScrollbarPlacement wid_spPlacement = SP_TARGET_BORDER;

  // Focusable but never the automatic focus, in the list items' colours.
  CScrollbarWidget();
  // Lets go of the two images; the arrows go with the children.
  ~CScrollbarWidget() override;
  CDataType *mdGetDataType(void) const override;

  // Makes the two arrows (the palette's arrow images, its widget border
  // and the list items' colours), children of the bar.
  void OnPostCreate(void) override;
  // Hands keyboard and pad focus on to the screen's default widget, stands
  // the bar beside the target and over its rows, grays what cannot move
  // and hides the bar (the target back at its top) when nothing is hidden.
  void Layout(void) override;
  // The track and the handle; a target scrolled past its end is pulled
  // back to its last page.
  void Render(CDrawPort *pdp) override;
  // A press steps (arrows), pages (track) or grabs the handle; a move drags
  // while grabbed; any left release lets go. The point is in pixels from
  // the bar's top-left corner.
  void OnMouseEvent(INDEX iEvent, const Vector2f &vPoint) override;
  // Forwarded to the target; FALSE without one.
  BOOL OnCommandPressed(INDEX iCommand, ULONG ulFlag) override;

  // The widget to scroll (null: none).
  void SetScrolledWidget(CWidget *pwid);
  CWidget *GetScrolledWidget(void) const { return wid_hwidTarget.Get(); }

  // The bar's measures now (all zero but the visible fraction 1 without a
  // target).
  SScrollbarMetrics GetMetrics(void) const;

private:
  // A press at the point (relative to the bar), and the pointer moved
  // while the handle is held.
  void Click(const Vector2f &vPoint);
  void Drag(const Vector2f &vPoint);
};
