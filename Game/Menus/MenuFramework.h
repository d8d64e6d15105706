#pragma once
// The menu framework: the installed framework around the screen stack. The
// service "MenuSystem" installs a framework. The widgets a screen is built
// of are in Game/Menus/Framework/Widget.h, the palette in
// Game/Menus/Framework/Palette/MenuPalette.h; the please-wait popup is in
// Game/Menus/Screens/Dialogs/PleaseWait.h.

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
  // The player was told of the lost platform connection; cleared once the
  // user is signed in again, so each loss is told once.
  BOOL mf_bToldOfLostConnection = FALSE;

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
};

CMenuFramework *menGetFramework(void);
void menSetFramework(CMenuFramework *pmf);
// The service "MenuSystem": installs a framework of its own, and removes it.
void menStartMenuSystem(void);
void menStopMenuSystem(void);

// The translated text of the command the map binds last to the "GamepadX"
// control of that name; empty when none.
void menGetGamepadControlCommandText(const char *strControl, CInputBindings &ib, CString &strText);
