#pragma once
// A menu screen: one object of a reflected class derived from CMenuScreen,
// made by class name, owning one tree of widgets. Screens live on the menu
// stack (ScreenStack.h); the top one gets the menu input, the ones below
// keep their state and are stepped and drawn while the screens above them
// do not cover the whole view.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Game/Menus/Framework/Widget.h"
#include "Game/Menus/Widgets/Text/MenuText.h"

class CDataType;
class CDrawPort;
class CMenuParamHolder;

// Called with a box's data and the chosen button (0 the first: yes, OK).
typedef void (*FMessageBoxCallback)(void *pvData, INDEX iButton);

// The widget marked in one group of widgets.
struct SMarkedWidget {
  IDENT mw_idGroup;
  Handle<CWidget> mw_hwidMarked;
};

// Screens live in blocks of the memory manager: widgets and callers refer
// to them by handles.
class CMenuScreen : public CMenuAllocated {
public:
  IDENT ms_idCallerGadget;
  // Decoration screens drawn before and after this screen's widgets; they
  // are released with the screen when it closes.
  CMenuScreen *ms_pmsUnderlay = nullptr;
  CMenuScreen *ms_pmsOverlay = nullptr;
  // The root of the widget tree (owned); null until the screen builds it.
  CWidget *ms_pwidRoot = nullptr;
  Handle<CWidget> ms_hwidFocused;
  CStaticStackArray<SMarkedWidget> ms_amwMarkedWidgets;
  // While set, this widget gets every mouse event.
  Handle<CWidget> ms_hwidMouseTarget;
  // While set, moving the mouse does not move the focus.
  Handle<CWidget> ms_hwidKeyboardTarget;
  // Offered every menu command that the focus left unhandled.
  CStaticStackArray<CWidget *> ms_awidCommandHandlers;
  // The size in pixels of the draw port the screen was last laid out for.
  Vector2l ms_vClientSize = Vector2l(0, 0);
  CMenuText ms_mtxtTooltipDesc;
  INDEX ms_ctBusyCounter = 0;
  BOOL ms_bRequiresOnline = FALSE;
  // The layout counter when the screen was last laid out.
  ULONG ms_ulStepAge = 0xFFFFFFFFUL;

  // Covers everything below it.
  BOOL ms_bOpaque = TRUE;
  // The screen below in the stack; null when not stacked or the lowest.
  CMenuScreen *ms_pmsBelow = nullptr;
  // Prefixes the result handlers this screen's closing calls on the screen
  // it uncovers ("DeleteSavedGame" gives "DeleteSavedGame_OnYes").
  CString ms_strMenuName;
  // The name a popup screen was opened under (prjShowPopupMenu).
  CString ms_strPopupName;
  // A box's answer also goes to its opener's callback, with its data.
  FMessageBoxCallback ms_pfAnswer = nullptr;
  void *ms_pvAnswerData = nullptr;
  // Screen pixels per menu unit (menGetScale).
  FLOAT ms_fScale = 1.0f;

  CMenuScreen();
  CMenuScreen(const CMenuScreen &) = delete;
  CMenuScreen &operator=(const CMenuScreen &) = delete;

  virtual CDataType *mdGetDataType(void) const;
  // Deletes the widget tree.
  virtual ~CMenuScreen();
  virtual void SetOpaque(BOOL bOpaque) { ms_bOpaque = bOpaque; }
  virtual BOOL IsOpaque(void) { return ms_bOpaque; }
  virtual CMenuScreen *GetScreenBelow(void) { return ms_pmsBelow; }
  virtual IDENT GetScreenIdentifier(void) { return IDENT(); }
  // The top screen's answers to the menu state: notifications may show,
  // it takes the frame from the game, it wants the pointer, it lets the
  // game capture the input devices.
  virtual BOOL AllowsNotifications(void) { return TRUE; }
  virtual BOOL GetFrameResult(void) { return TRUE; }
  virtual BOOL WantsMousePointer(void) { return TRUE; }
  virtual BOOL AllowsInputCapture(void) { return FALSE; }
  // Called on the top screen as it closes.
  virtual void OnClosing(void) {}
  // Closes with the command, then tells the result to every menu event
  // callback and to the handler named by the menu name, "_" and the result
  // on the screen uncovered.
  virtual void CloseWithResult(const char *strResult, INDEX iCommand);
  // The screen became the top, or stopped being it.
  virtual void OnActivate(void) {}
  virtual void OnDeactivate(void) {}
  // The screen classes make their widgets here, from the class name they
  // were made by and the parameters (may be null).
  virtual void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
    (void)strClassName, (void)pmph;
  }
  virtual void OnBuilt(void) {}
  // Input handed on by the menu's input routes (Input/MenuInput.h): typed text,
  // a key going down (key code and its flags) or up. Text and keys go to
  // the focused widget; FALSE when nothing took them.
  virtual BOOL OnCharDown(CString &strTyped);
  virtual BOOL OnKeyDown(ULONG ulKey, ULONG ulFlags);
  virtual BOOL OnKeyUp(ULONG ulKey);
  // A menu command (MC_...) with the key's flags, or the repeat flag of a
  // bound command: offered up the focus chain, then to the command
  // handlers; TRUE when handled. Without a focus it applies the default
  // focus. A grayed widget in the chain answers OK with the error sound.
  virtual BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag);
  // A menu command went up; TRUE when handled.
  virtual BOOL OnCommandReleased(INDEX iCommand) { (void)iCommand; return FALSE; }
  // A mouse event (WME_...) at the running game's mouse position: a right
  // press acts as MC_BACK; otherwise it moves the focus to the widget under
  // the pointer and goes down the widget tree (Input/MenuInputMouse.cpp).
  virtual void OnMouseEvent(INDEX iEvent);
  // Focuses the focusable widget under the point (in pixels on the screen):
  // the deepest and, of siblings, the last; none clears the focus.
  virtual void FocusWidgetAt(const Vector2l &vPoint, BOOL bPlaySound);

  // The focus (Input/MenuFocus.cpp). The focused widget, null when none or gone.
  CWidget *GetFocusedWidget(void) const { return ms_hwidFocused.Get(); }
  // Moves the focus (null clears it), the pulse of the widget losing it
  // running on from its phase; the focus-move sound when asked for.
  void SetFocusedWidget(CWidget *pwid, BOOL bPlaySound);
  // The default focus, outside the mouse mode and while nothing that can
  // take the automatic focus has it: the widget given, else the marked one
  // of the default group, else the first of the tree that can.
  void ApplyDefaultFocus(CWidget *pwid, BOOL bPlaySound);
  // Marks the widget (null: none) in the group, unmarking the one before.
  void MarkWidgetInGroup(CWidget *pwid, const IDENT &idGroup);
  // The same in "WidgetGroup.Default", whose marked widget the default focus
  // prefers.
  void MarkWidget(CWidget *pwid);
  // The marked widget of the group; null when none or gone.
  CWidget *GetMarkedWidget(const IDENT &idGroup) const;
  // The overlay's answer when there is one, else the underlay's.
  virtual BOOL IsBusy(void);
  // Lays the root widget out for the client size.
  virtual void LayoutRoot(void);
  // Once per frame.
  virtual void Step(void) {}
  // The underlay, the widgets, then the overlay.
  virtual void Render(CDrawPort *pdp);
  // Whether the game's view behind the screen is not drawn at all.
  virtual BOOL HidesGameView(void) { return TRUE; }

  // Takes the screen off the stack and lists it, with its decorations, for
  // release at the menu state's end of frame. Called on the top screen; a
  // screen further down is taken out of its place, one not stacked is left
  // alone.
  void Close(INDEX iCommand = 0);
  // A box is dismissed with a choice (the button, or the choice's
  // position): the opener's callback hears it, then the box closes with the
  // result "OnOk" for the first choice and "OnCancel" for the others.
  void Answer(INDEX iChoice);
  // Makes a container for the whole screen (CHolderWidget) as the root of
  // the widgets, in place of any root before.
  void CreateRootWidget(void);
  void SetTooltipDescription(const char *strLocalised);
  CString GetTooltipDescriptionText(void) const;
};

// The screens that decorate others: drawn under or over a screen's widgets.
// The popup underlays do not cover the screens below them.
class CMSUnderlay : public CMenuScreen {
public:
  CDataType *mdGetDataType(void) const override;
};
class CMSMainMenuUnderlay : public CMenuScreen {
public:
  CDataType *mdGetDataType(void) const override;
};
class CMSPopupMenuUnderlay : public CMenuScreen {
public:
  CDataType *mdGetDataType(void) const override;
  void OnBuilt(void) override { SetOpaque(FALSE); }
};
class CMSPopupMenuUnderlayLarge : public CMenuScreen {
public:
  CDataType *mdGetDataType(void) const override;
  void OnBuilt(void) override { SetOpaque(FALSE); }
};
class CMSOverlay : public CMenuScreen {
public:
  CDataType *mdGetDataType(void) const override;
};

// The name of the screen's class; empty for none.
CString menGetScreenClassName(const CMenuScreen *pms);
