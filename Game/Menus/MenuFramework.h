#pragma once
// The menu framework: the installed framework around the screen stack and
// the please-wait popup. The service "MenuSystem" installs a framework. The
// widgets a screen is built of are in Game/Menus/Framework/Widget.h, the
// palette in Game/Menus/Framework/Palette/MenuPalette.h.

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

#include "Game/Menus/Framework/MenuEventCallbacks.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Framework/Services/MenuScale.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Framework/MessageBoxes.h"
#include "Game/Menus/Framework/ScreenStack.h"

class CInputBindings;
class CWidget;
class CDataType;
class CMSMessageBox;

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

// The installed framework: what the menus keep beside the screen stack
// (Framework/ScreenStack.h), which it answers from.
class CMenuFramework {
public:
  // The screen an empty menu name opens while no world runs.
  CString mf_strStartScreenClass = "CStartScreenMenu";
  // The time of the last user activity (the idle time runs from it).
  Time mf_tmLastActivity = Time{0};
  // The widget under the pointer, and the one it was at the last mouse
  // event; the widgets set the target as the pointer moves over them.
  CWidget *mf_pwidPointerTarget = nullptr;
  CWidget *mf_pwidLastMouseEvent = nullptr;
  // The screen classes a menu asked for that are not there, each told once.
  CStaticStackArray<CString> mf_astrMissingClasses;

  CMenuFramework() = default;
  CMenuFramework(const CMenuFramework &) = delete;
  CMenuFramework &operator=(const CMenuFramework &) = delete;
  // The menus end with it: every screen closes and the closed ones go.
  virtual ~CMenuFramework();
  // Whether the screen stack holds a screen.
  virtual BOOL IsAnyScreenOpen(void);
  // Opens the message box (menOpenMessageBox, Screens/Dialogs/MessageBox.h).
  virtual CMSMessageBox *ShowMessageBox(const char *strTitle, const char *strMessage, INDEX iType, BOOL bAsNewState,
                                        FMenuAnswerCallback pfCallback, INDEX iContext);
  // Takes the popup; its screen class is not there yet, so it is deleted.
  virtual void OpenPopup(CPopupMenuPleaseWait2 *ppmpw) { delete ppmpw; }
};

CMenuFramework *menGetFramework(void);
void menSetFramework(CMenuFramework *pmf);
// The service "MenuSystem": installs a framework of its own, and removes it.
void menStartMenuSystem(void);
void menStopMenuSystem(void);

// The translated text of the command the map binds last to the "GamepadX"
// control of that name; empty when none.
void menGetGamepadControlCommandText(const char *strControl, CInputBindings &ib, CString &strText);
