#pragma once
// What the input layer uses of the menu framework: whether a menu screen is
// open, the confirmation box, the please-wait popup, the widget base and the
// menu palette. The framework itself installs its implementation; without
// one no screen is open and every request is dropped.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Box.h"
#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/Graphics/Texture/Texture.h"

class CInputBindings;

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

class CMenuFramework {
public:
  virtual ~CMenuFramework() = default;
  // Whether the screen stack holds a screen.
  virtual BOOL IsAnyScreenOpen(void) = 0;
  virtual void ShowMessageBox(const char *strTitle, const char *strText, INDEX iButtons, void *pvData,
                              FMessageBoxCallback pfCallback) = 0;
  // Takes the popup.
  virtual void OpenPopup(CPopupMenuPleaseWait2 *ppmpw) = 0;
};

CMenuFramework *menGetFramework(void);
void menSetFramework(CMenuFramework *pmf);
BOOL menIsAnyScreenOpen(void);
void menShowMessageBox(const char *strTitle, const char *strText, INDEX iButtons, void *pvData,
                       FMessageBoxCallback pfCallback);
// Buttons of the confirmation box.
#define MB_YESNO 1

// The base of menu widgets.
class CWidget {
public:
  Box2f wid_boxRelative = Box2f(0, 0, 0, 0);
  BOOL wid_bAbsoluteBoxValid = FALSE;
  CWidget *wid_pwidParent = nullptr;
  CStaticStackArray<CWidget *> wid_apwidChildren;

  CWidget() = default;
  CWidget(const CWidget &) = delete;
  CWidget &operator=(const CWidget &) = delete;
  // Deletes the children.
  virtual ~CWidget();
  // Moves the widget under the parent (out of the old parent's children).
  void SetParent(CWidget *pwidParent);
  void SetRelativeBox(const Box2f &box);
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
