#pragma once
// The menu framework: the stack of menu screens (made by class name), the
// confirmation box, the please-wait popup and the menu palette. The service
// "MenuSystem" installs a framework; without one no screen is open and
// every request is dropped. The widgets a screen is built of are in
// Game/Menus/Framework/Widget.h.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/Texture/Texture.h"

class CInputBindings;
class CWidget;
class CDataType;

// The please-wait popup: kept open until its completion test says done.
typedef BOOL (*FPopupCompletionTest)(void);
class CPopupMenuPleaseWait2 {
public:
  CString pmpw_strName;
  // The message followed by "\n...please wait..." (translated).
  CString pmpw_strMessage;
  FLOAT pmpw_fValue = 0.0f;
  FPopupCompletionTest pmpw_pfIsDone = nullptr;

  CPopupMenuPleaseWait2(const char *strName, const char *strMessage, FLOAT fValue, FPopupCompletionTest pfIsDone);
};

// Called with the box's data and the chosen button (0 the first: yes).
typedef void (*FMessageBoxCallback)(void *pvData, INDEX iButton);

class CDrawPort;

// A menu screen on the framework's stack. Screens are made by class name
// from the classes registered with menRegisterScreenClass; the top screen
// gets the menu state's frames and input.
class CMenuScreen {
public:
  CString ms_strClassName;
  // The parameters it was pushed with: key and value pairs (each pair
  // "key;=value;", as strAppendKeyValue writes them), read with
  // strGetKeyValue.
  CString ms_strParams;
  BOOL ms_bClosed = FALSE;
  // Names the screen while it lives (never 0, never reused); set when pushed.
  ULONG ms_ulHandle = 0;
  // The name a popup screen was opened under (prjShowPopupMenu).
  CString ms_strPopupName;
  // A box's answer goes to its opener: the callback and its data.
  FMessageBoxCallback ms_pfAnswer = nullptr;
  void *ms_pvAnswerData = nullptr;
  // Who opened a box (the name its events are delivered for); empty when
  // the opener names none.
  CString ms_strCaller;
  // Screen pixels per menu unit (menGetScale).
  FLOAT ms_fScale = 1.0f;
  // The size in pixels of the draw port the screen was last laid out for;
  // its widgets convert between logical units and pixels by it.
  Vector2l ms_vClientSize = Vector2l(0, 0);

  virtual ~CMenuScreen() = default;
  virtual CDataType *mdGetDataType(void) const;
  // In blocks of the memory manager: widgets refer to their screen by a
  // handle.
  static void *operator new(size_t size) { return memAllocate(size, nullptr); }
  static void *operator new(size_t, void *pvBlock) noexcept { return pvBlock; }
  static void operator delete(void *pv) noexcept { memDelete(pv); }
  static void operator delete(void *, void *) noexcept {}
  // Once on the stack; then once per frame of the menu state while on top.
  virtual void OnOpen(void) {}
  virtual void Step(void) {}
  virtual void Render(CDrawPort *pdp) { (void)pdp; }
  // Input handed on by the menu system: a key going down (key code and its
  // repeat flag) or up, a menu mouse code (MMC_...) and the frame's menu
  // command of the menu bindings (MC_...).
  virtual void OnKeyDown(ULONG ulKey, ULONG ulFlags) { (void)ulKey, (void)ulFlags; }
  virtual void OnKeyUp(ULONG ulKey) { (void)ulKey; }
  virtual void OnMouseCommand(INDEX iCode) { (void)iCode; }
  virtual void OnMenuCommand(INDEX iCommand) { (void)iCommand; }
  // The top screen's answers to the menu state: notifications may show,
  // it takes the frame from the game, it wants the pointer, it lets the
  // game capture the input devices.
  virtual BOOL AllowsNotifications(void) { return TRUE; }
  virtual BOOL GetFrameResult(void) { return TRUE; }
  virtual BOOL WantsMousePointer(void) { return TRUE; }
  virtual BOOL AllowsInputCapture(void) { return FALSE; }
  // Whether the game's view behind the screen is not drawn at all.
  virtual BOOL HidesGameView(void) { return TRUE; }

  // Closes the top screen of the installed framework (this one when it is
  // on top): it leaves the stack and waits in the closed list, once, until
  // menDeleteClosedScreens.
  void Close(INDEX iResult = 0);
  // A box is dismissed with a choice (the button or the choice's position):
  // the opener hears it, then the screen closes.
  void Answer(INDEX iChoice);
};

// Receives the button events of boxes ("OnOk" for the first button) with
// the caller identifier of the box that sent them.
class CBaseMenuEventCallback {
public:
  virtual ~CBaseMenuEventCallback() = default;
  virtual void OnEvent(const char *strCaller, const char *strEvent) = 0;
};

typedef CMenuScreen *(*FCreateMenuScreen)(void);
// Registers (or replaces) the class of that name; null removes it.
void menRegisterScreenClass(const char *strClass, FCreateMenuScreen pfCreate);

class CMenuFramework {
public:
  CStaticStackArray<CMenuScreen *> mf_apmsStack;   // bottom first; owned
  CStaticStackArray<CMenuScreen *> mf_apmsClosed;  // owned until deleted
  // The screen an empty menu name opens while no world runs.
  CString mf_strStartScreenClass = "CStartScreenMenu";
  // The time of the last user activity (the idle time runs from it).
  Time mf_tmLastActivity = Time{0};
  // The widget under the pointer, and the one it was at the last mouse
  // event; the widgets set the target as the pointer moves over them.
  CWidget *mf_pwidPointerTarget = nullptr;
  CWidget *mf_pwidLastMouseEvent = nullptr;
  // The screen classes asked for that are not registered, each told once.
  CStaticStackArray<CString> mf_astrMissingClasses;

  CMenuFramework() = default;
  CMenuFramework(const CMenuFramework &) = delete;
  CMenuFramework &operator=(const CMenuFramework &) = delete;
  // Deletes the open and the closed screens.
  virtual ~CMenuFramework();
  // Whether the screen stack holds a screen.
  virtual BOOL IsAnyScreenOpen(void) { return mf_apmsStack.Count() > 0; }
  // Opens the screen of the class "CMessageBoxScreen" with the parameters
  // "Title", "Text" and "Buttons"; its answer goes to the callback. Until
  // that class is registered the text goes to the log and no screen opens
  // (null).
  virtual CMenuScreen *ShowMessageBox(const char *strTitle, const char *strText, INDEX iButtons, void *pvData,
                                      FMessageBoxCallback pfCallback);
  // Takes the popup; its screen class is not there yet, so it is deleted.
  virtual void OpenPopup(CPopupMenuPleaseWait2 *ppmpw) { delete ppmpw; }

  // A new screen of the class on top, or null for a class that is not
  // registered. Most of the game's screens are not built yet, so each
  // missing class is told once, as information, not on every press.
  CMenuScreen *PushScreen(const char *strClass, const char *strParams);
  CMenuScreen *GetTopScreen(void) const {
    return mf_apmsStack.Count() > 0 ? mf_apmsStack[mf_apmsStack.Count() - 1] : nullptr;
  }
  void CloseTopScreen(void);
  // Closes an open screen wherever it stands in the stack.
  void CloseScreen(CMenuScreen *pms);
  // The open screen of that handle, or null.
  CMenuScreen *FindScreen(ULONG ulHandle) const;
  void CloseAllScreens(void);
  void DeleteClosedScreens(void);
};

CMenuFramework *menGetFramework(void);
void menSetFramework(CMenuFramework *pmf);
BOOL menIsAnyScreenOpen(void);
// The handle of the message box screen opened, 0 when none opened.
ULONG menShowMessageBox(const char *strTitle, const char *strText, INDEX iButtons, void *pvData,
                        FMessageBoxCallback pfCallback);
// Opens the screen of the class "CChoiceBoxScreen" over the active screen
// with the parameters "Title" and, for each choice in order, "Choice<n>"
// (the choice's identifier) and "ChoiceText<n>"; it answers with the
// position of the choice. The screen's handle, 0 when none opened.
ULONG menShowChoiceBox(const char *strTitle, const CStaticStackArray<CString> &astrIdentifiers,
                       const CStaticStackArray<CString> &astrTexts, void *pvData, FMessageBoxCallback pfCallback);
// The open screen of a handle, or null; closing it (nothing when it is not
// open).
CMenuScreen *menFindScreen(ULONG ulHandle);
void menCloseScreen(ULONG ulHandle);
// The stack operations of the installed framework; without one the code
// guard and null or nothing.
CMenuScreen *menPushScreen(const char *strClass, const char *strParams, BOOL bFlag);
CMenuScreen *menGetActiveScreen(void);
// Stops the running game's full-screen movie, then closes every screen
// from the top.
void menCloseAllScreens(void);
void menDeleteClosedScreens(void);
// The service "MenuSystem": installs a framework of its own, and removes it.
void menStartMenuSystem(void);
void menStopMenuSystem(void);
// Buttons of the confirmation box.
#define MB_YESNO 1

// The menu scale of a screen: 1 without one.
FLOAT menGetScale(const CMenuScreen *pms);

class CFontInstance;
// The menu style's font instances by name: the registered one, else the
// default font (also for an empty name). Registering null removes a name;
// the instances are not owned.
void menRegisterFontInstance(const char *strName, CFontInstance *pfi);
CFontInstance *menFindFontInstance(const char *strName);
// For a scope, the font instance (when it has a font) at a pixel size and
// the default font; its size and the default font come back at the end.
class CMenuFontScope {
public:
  CMenuFontScope(CFontInstance *pfi, FLOAT fPixelSize);
  ~CMenuFontScope();
  CMenuFontScope(const CMenuFontScope &) = delete;
  CMenuFontScope &operator=(const CMenuFontScope &) = delete;

private:
  CFontInstance *mfs_pfi;
  CFontInstance *mfs_pfiDefaultWas;
  FLOAT mfs_fScaleWas = 1.0f;
};

// The menu palette (a shared resource of the menu content).
class CMenuPalette {
public:
  Ptr<CTexture> mp_ptxGamepadStrafeUD;
  Ptr<CTexture> mp_ptxGamepadStrafeLR;
  Ptr<CTexture> mp_ptxGamepadLookUD;
  Ptr<CTexture> mp_ptxGamepadLookLR;
  Ptr<CTexture> mp_ptxLine;
  FLOAT mp_fFontSizeSmall = 1.0f;
  COLOR mp_colGamepadMap = 0xFFFFFFFF;
};
// The current palette; a default one until the menu content sets its own.
CMenuPalette *menGetMenuPalette(void);
void menSetMenuPalette(CMenuPalette *pmp);

// The translated text of the command the map binds last to the "GamepadX"
// control of that name; empty when none.
void menGetGamepadControlCommandText(const char *strControl, CInputBindings &ib, CString &strText);
