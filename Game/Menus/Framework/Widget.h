#pragma once
// The base of every element of a menu screen. Widgets form a tree that their
// screen owns: each widget owns its children, and refers to its parent and
// its screen by weak handles. A widget places itself in its parent by an
// encoded relative box (WidgetLayout.cpp), lays its children out, draws and
// scrolls them (WidgetRender.cpp), passes mouse events down the tree
// (WidgetMouse.cpp), pulses while focused (WidgetColors.cpp) and reports its
// events to its screen by name (WidgetEvents.cpp).
//
// Handles need their objects in blocks of the memory manager: widgets and
// screens come from new. One on the stack must never become a parent, a
// child or a widget's screen.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Time/Time.h"
#include "Game/Menus/Framework/WidgetColorScheme.h"
#include "Game/Menus/Widgets/Text/MenuText.h"
#include <algorithm>

class CDataType;
class CDrawPort;
class CGraphHolder;
class CMenuScreen;
class CTexture;
class CVariant;

// The widgets and their parts live in blocks of the memory manager.
class CMenuAllocated {
public:
  static void *operator new(size_t size) { return memAllocate(size, nullptr); }
  static void *operator new(size_t, void *pvBlock) noexcept { return pvBlock; }
  static void operator delete(void *pv) noexcept { memDelete(pv); }
  static void operator delete(void *, void *) noexcept {}
};

// The state bits of a widget (wid_wsStates).
enum WidgetStates : ULONG {
  WS_FOCUSABLE = 2,
  WS_MARKABLE = 4,
  WS_FOCUSED = 8,
  WS_GRAYED = 16,
  WS_HIDDEN = 32,
  WS_MARKED = 64,
  WS_AUTOFOCUS = 128,
  WS_GLOWABLE = 256,
  WS_FLASHING = 512,
};

// The mouse events a widget receives (the menu's mouse codes).
enum WidgetMouseEvent : INDEX {
  WME_MOUSE_MOVE = 0,
  WME_MOUSE_SCROLL_UP = 1,
  WME_MOUSE_SCROLL_DOWN = 2,
  WME_LMOUSE_DOWN = 3,
  WME_LMOUSE_DOWN2X = 4,
  WME_LMOUSE_UP = 5,
  WME_RMOUSE_DOWN = 6,
  WME_RMOUSE_DOWN2X = 7,
  WME_RMOUSE_UP = 8,
};

// Console variables of the widgets: a positive scale replaces the display's
// menu scale; the focus pulse's frequency in pulses per second.
extern FLOAT men_fScaleOverride;
extern FLOAT men_fPulseFrequency;

// The data a screen attaches to one of its widgets; the widget owns it.
class CWidgetCustomData : public CMenuAllocated {
public:
  virtual ~CWidgetCustomData() = default;
  virtual CDataType *mdGetDataType(void) const;
};

class CWidgetTextCustomData : public CWidgetCustomData {
public:
  CString wtcd_str;
  CDataType *mdGetDataType(void) const override;
};

// One choice of a linked console variable.
class CWidgetCvarOption {
public:
  CString wco_strName;
  Ptr<CTexture> wco_ptxImage;
  CString wco_strValue;
  CString wco_strDefaultQualityValue;
};

class CWidgetCvarOptionCollection : public CMenuAllocated {
public:
  CStaticStackArray<CWidgetCvarOption> wcoc_awcoItems;

  // The first option whose value is the text (case ignored) or, both read
  // as numbers, lies within 0.01 of it; -1 when none does.
  INDEX FindOption(const char *strValue) const;
  // The option's name; an index outside the options trips the code guard
  // and gives the empty text.
  CString GetOptionName(INDEX iOption) const;
  // The option's image, a replaced texture followed to its successor (the
  // option keeps the successor); outside the options the code guard, and
  // null.
  CTexture *GetOptionImage(INDEX iOption);
};

// A widget's tie to a console variable, with the value it was saved at.
class CWidgetCvarLink : public CMenuAllocated {
public:
  CString wcl_strCvarName;
  CString wcl_strSavedValue;
  CWidgetCvarOptionCollection *wcl_pwcocOptions = nullptr;  // owned

  CWidgetCvarLink() = default;
  CWidgetCvarLink(const CWidgetCvarLink &) = delete;
  CWidgetCvarLink &operator=(const CWidgetCvarLink &) = delete;
  ~CWidgetCvarLink();
  // Whether the variable's value text (cvarGetValues) now differs from the
  // saved one (a variable that does not exist has the empty value).
  BOOL HasChanged(void) const;
  // The variable's current value as text; empty for a variable that does
  // not exist.
  CString GetValue(void) const;
  // Keeps the variable's current value as the saved one.
  void SaveValue(void);
  // Writes the variable from the text, with the effect of the typed line
  // "name=value" on the main console (a constant refuses, a change runs the
  // change handlers) but never running the text as a line: a value holding
  // ";" or a line break stays one value. Without a main console nothing
  // changes and the code guard trips.
  void SetValue(const char *strValue) const;
  // Writes the variable's declared default (SetValue); nothing for a
  // variable that is not declared.
  void ResetToDefault(void) const;
  // Writes the value saved when the link was made (SetValue).
  void RestoreSavedValue(void) const;
  // Appends an option of the display text (a translation string) or of the
  // picture (referenced; its text stays empty) that stands for the value.
  void AddChoice(const char *strText, const char *strValue);
  void AddImageChoice(CTexture *ptx, const char *strValue);
};

// Every console variable named before the "=" of a line of the text file
// goes back to its default; other lines, and what follows the "=", are not
// used. A file that cannot be opened or read logs one error line. A script
// and console function.
void menResetCvars(const char *strFileName);

class CWidgetInfoTextLine {
public:
  CString strTitle;
  CString strText;
};

// The tooltip and the information lines of a widget.
class CWidgetInfo : public CMenuAllocated {
public:
  Ptr<CTexture> wi_ptxImage;
  CMenuText wi_mtxtToolTip;
  CStaticStackArray<CWidgetInfoTextLine> wi_awitlTextLines;

  // The tooltip as shown (translated).
  CString GetToolTipText(void) const;
  // Appends a line: its caption (a translation string or plain) and value.
  void AddPair(const char *strCaption, const CString &strValue);
  // The same picture (each followed to its replacement), the same tooltip
  // as stored and the same lines in order.
  bool operator==(const CWidgetInfo &wi) const;
  bool operator!=(const CWidgetInfo &wi) const { return !(*this == wi); }
};

class CWidget : public CMenuAllocated {
public:
  IDENT wid_idIdentifier;
  ULONG wid_wsStates = WS_AUTOFOCUS | WS_GLOWABLE;
  // In the encoded relative coordinates; empty until set.
  Box2f wid_boxRelative = Box2f::Empty();
  // In pixels relative to the parent's content origin; empty until laid
  // out.
  Box2l wid_boxAbsolute = Box2l(0x7FFFFFFF, 0x7FFFFFFF, (SLONG)0x80000000, (SLONG)0x80000000);
  Handle<CWidget> wid_hwidParent;
  CDynamicContainer<CWidget> wid_cwidWidgets;  // owned, in order
  Handle<CMenuScreen> wid_hmsMenuScreen;
  // The size of the content and its scroll offset, in logical units.
  Vector2f wid_vLogicalSize = Vector2f(0, 0);
  Vector2f wid_vPhysicalOffset = Vector2f(0, 0);
  CWidgetCvarLink *wid_pwclCvarLink = nullptr;  // owned
  // Where the focus pulse's phase starts (real time).
  Time wid_tmFocusStateTimestamp;
  CWidgetColorScheme wid_wcsColorScheme;
  INDEX wid_iHighlightCounter = 0;
  INDEX wid_iGlowCounter = 0;
  CWidgetCustomData *wid_pwcd = nullptr;  // owned
  CWidgetInfo *wid_pwiInfo = nullptr;     // owned
  IDENT wid_pidPreferredMarkedGroup = IDENT("WidgetGroup.Default");
  // Kept for subclasses; not read here.
  CGraphHolder *wid_pghScaling = nullptr;

  CWidget();
  CWidget(const CWidget &) = delete;
  CWidget &operator=(const CWidget &) = delete;
  // Deletes the info, the variable link, every child and the custom data.
  virtual ~CWidget();
  virtual CDataType *mdGetDataType(void) const = 0;
  // Once on every widget of a newly built screen, parents first.
  virtual void OnPostCreate(void) {}
  // Re-bases the draw port for the scroll offset; subclasses draw after it.
  virtual void Render(CDrawPort *pdp);
  // A mouse event at a point in pixels relative to the widget's box.
  virtual void OnMouseEvent(INDEX iEvent, const Vector2f &vPoint) { (void)iEvent, (void)vPoint; }
  // A menu command (with the key's modifier flags, or true while it
  // repeats); true when handled.
  virtual BOOL OnCommandPressed(INDEX iCommand, ULONG ulFlag) { (void)iCommand, (void)ulFlag; return FALSE; }
  virtual BOOL OnCharDown(CString &strTyped) { (void)strTyped; return FALSE; }
  virtual BOOL OnKeyDown(ULONG ulKey) { (void)ulKey; return FALSE; }
  virtual BOOL OnKeyUp(ULONG ulKey) { (void)ulKey; return FALSE; }
  // Lays the children out and computes wid_vLogicalSize.
  virtual void Layout(void);
  // The caption of a check box, multiple-choice widget or slider, or the
  // title of a label: the stored text (a translation string or plain) and
  // whether ":" follows it. A widget without a caption trips the code guard.
  virtual void SetWidgetText(const char *strText, BOOL bColonSuffix);


  // The state bits.
  void Hide(void) { wid_wsStates |= WS_HIDDEN; }
  void Show(void) { wid_wsStates &= ~(ULONG)WS_HIDDEN; }
  void Gray(void) { wid_wsStates |= WS_GRAYED; }
  void Ungray(void) { wid_wsStates &= ~(ULONG)WS_GRAYED; }
  void SetFocusable(BOOL b) { SetState(WS_FOCUSABLE, b); }
  void SetAutoFocus(BOOL b) { SetState(WS_AUTOFOCUS, b); }
  void SetGlowable(BOOL b) { SetState(WS_GLOWABLE, b); }
  // One more reason to show the highlight colour, or one less: the focus
  // and a screen's lit title each hold one.
  void ChangeHighlight(BOOL bHighlight) { wid_iHighlightCounter += bHighlight ? 1 : -1; }
  BOOL IsVisible(void) const { return !(wid_wsStates & WS_HIDDEN); }
  BOOL IsEnabled(void) const { return !(wid_wsStates & WS_GRAYED); }
  BOOL IsFocusable(void) const { return (wid_wsStates & WS_FOCUSABLE) != 0; }
  BOOL CanAutoFocus(void) const {
    return (wid_wsStates & (WS_FOCUSABLE | WS_AUTOFOCUS | WS_HIDDEN)) == (WS_FOCUSABLE | WS_AUTOFOCUS);
  }
  BOOL IsMarkable(void) const { return (wid_wsStates & (WS_MARKABLE | WS_HIDDEN | WS_GRAYED)) == WS_MARKABLE; }
  BOOL IsMarked(void) const { return (wid_wsStates & WS_MARKED) != 0; }

  // Stores the box; the pixel box is empty again until the next layout.
  void SetRelativeBox(const Box2f &box);
  // Moves the widget to the end of the parent's children (out of the old
  // parent's, the others keeping their order) and onto the parent's screen;
  // null detaches it from both.
  void SetParent(CWidget *pwidParent);
  void SetMenuScreen(CMenuScreen *pms);
  CWidget *GetParent(void) const { return wid_hwidParent.Get(); }
  CMenuScreen *GetMenuScreen(void) const { return wid_hmsMenuScreen.Get(); }
  // The first part of the names of the widget's handlers ("<id>_OnClick").
  void SetIdentifier(const IDENT &id) { wid_idIdentifier = id; }
  CWidgetCustomData *GetCustomData(void) const { return wid_pwcd; }
  // Takes the data (null: none) over, deleting the data held before.
  void SetCustomData(CWidgetCustomData *pwcd);
  void SetColorScheme(const CWidgetColorScheme &wcs) { wid_wcsColorScheme = wcs; }
  // Makes the info when there is none and takes the text (key and
  // translation) as its tooltip.
  void SetTooltip(const char *strLocalised);
  // Copies the record into the widget's own info, made when there is none.
  void SetInfo(const CWidgetInfo &wi);
  // Ties the widget to the console variable, keeping its value text now as
  // the saved one. A widget linked already trips the code guard and keeps
  // its link.
  void LinkCvar(const char *strCvarName);

  // The children under the root, breadth first, the root itself first: the
  // first whose identifier is the one given, else null.
  static CWidget *FindChild(CWidget *pwidRoot, const IDENT &idChild);
  // The box in logical units within the parent's logical box.
  static Box2f GetLogicalBox(const CWidget *pwid);
  // The box in pixels relative to the parent: the pixel rectangles of the
  // widget and its parent on the screen (widGetPixelRect), the one taken
  // into the other.
  static Box2l GetPixelBoxInParent(const CWidget *pwid);
  // Per axis the larger of the content's logical size in pixels and the
  // pixel box's size.
  static Vector2l GetVisibleContentSize(const CWidget *pwid);
  // wid_vPhysicalOffset in pixels.
  static Vector2l GetScrollOffsetPixels(const CWidget *pwid);
  // Draws the widget and its children into the draw port (the sub draw
  // port of the widget's box).
  static void RenderTree(CWidget *pwid, CDrawPort *pdp);
  // Passes the mouse event at the point (relative to the widget's box) down
  // the tree: every child under it receives it.
  static void DeliverMouseEvent(CWidget *pwid, INDEX iEvent, const Vector2f &vPoint);
  // Calls the screen's handler "<identifier>_<event>", first without an
  // argument, then with the widget; what fails is dropped.
  static void FireEvent(CWidget *pwid, const char *strEvent);
  // Calls the method "<identifier>_<event>" of the widget's screen with the
  // arguments (null for none); its result and any failure are dropped. A
  // null widget trips the code guard.
  static void CallHandler(CWidget *pwid, const char *strEvent, const CStaticStackArray<CVariant> *pavntArguments);

  // The focus pulse's intensity in [0, 1] (during the glow pass mapped to
  // [0.5, 1] for a focused widget).
  FLOAT GetPulseIntensity(BOOL bGlowPass = FALSE) const;
  // The colour of the widget's text or image now.
  COLOR GetCurrentColor(BOOL bGlowPass = FALSE) const;

  // The client size of the widget's screen in pixels (640 x 480 without
  // one), and the menu scale the plain values take.
  Vector2l GetClientSize(void) const;

private:
  void SetState(ULONG ulState, BOOL b) {
    if (b) wid_wsStates |= ulState;
    else wid_wsStates &= ~ulState;
  }
};

// The width and height of a pixel box; 0 on an axis where it is empty
// (as it is before a layout).
inline Vector2l widPixelBoxSize(const Box2l &box) {
  auto Size = [](SLONG sl0, SLONG sl1) { return sl1 > sl0 ? (SLONG)std::min<SQUAD>((SQUAD)sl1 - sl0, 0x7FFFFFFF) : 0; };
  return Vector2l(Size(box.x0, box.x1), Size(box.y0, box.y1));
}

// Sets a caption as SetWidgetText describes.
inline void widSetCaption(CMenuText &mtxt, const char *strText, BOOL bColonSuffix) {
  mtxt.SetStoredText(strText);
  mtxt.mtxt_bColonSuffix = bColonSuffix;
}

// The menu scale for a screen: men_fScaleOverride when positive, else the
// screen's own.
FLOAT widGetMenuScale(const CMenuScreen *pms);

// One coordinate of an encoded relative box decoded on its axis: the size
// of the parent on the axis (fParent), the reference size (640 or 480), the
// safe-area fraction, the units of the result per plain value (the menu
// scale for pixels) and per logical unit (1 for logical units, pixels per
// unit for pixels).
// A result out of the FLOAT range stops at its end; finite input gives a
// finite result.
FLOAT widDecodeCoordinate(FLOAT fValue, BOOL bMaximum, FLOAT fParent, FLOAT fReference, FLOAT fSafeArea,
                          FLOAT fPlainScale, FLOAT fUnit);
// An encoded relative box decoded in pixels of a screen of the size, within
// a parent of the size (pixels), plain values at the menu scale; relative to
// the parent's origin.
Box2f widDecodeRelativeBox(const Box2f &boxRelative, const Vector2f &vParent, const Vector2l &vScreen, FLOAT fScale);
// The widget's box in pixels of the screen: its ancestors' boxes decoded
// from the root down, each within its parent's (the root's parent is the
// screen). With bScrolled each widget's content moves by its scroll offset
// (W / 640 and H / 480 pixels a unit). Not rounded.
Box2f widGetAbsoluteBox(const CWidget *pwid, const Vector2l &vScreen, FLOAT fScale, BOOL bScrolled);
// A box of the screen in whole pixels: left and top truncated, right and
// bottom rounded, except that one within half a pixel of the screen's
// width or height is that width or height.
Box2l widRoundPixelRect(const Box2f &box, const Vector2l &vScreen);
// The widget's pixel rectangle on its screen: the absolute box (without the
// scroll offsets) at the menu scale (widGetMenuScale), rounded so.
Box2l widGetPixelRect(const CWidget *pwid);
// The widget's absolute box as on a 640 x 480 screen at that screen's menu
// scale (menGetScale(480)), in its units, whatever the real screen is; not
// rounded, without the scroll offsets. (0, 0, 0, 0) for no widget.
void WidgetReferenceBox(Box2f &boxOut, const CWidget *pwid);
