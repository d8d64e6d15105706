#pragma once
// Screen classes for tests, made by class name as the game's are: a screen
// that notes what it is handed, one that closes itself on a menu command,
// stand-ins under the names of game screens (the boxes, a popup, the
// assistant) that keep their parameters and build nothing, so the framework's
// tests need no running game, and a screen with result handlers.

#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include <string>
#include <vector>

namespace pit {

// What the test screens were handed, in order ("step", "command 11",
// "command 15 repeat", "released 11", "mouse 3", "down 40 1", "up 40").
std::vector<std::string> &ScreenEvents(void);
// What the stack did to them: "<class> activate", "<class> deactivate",
// "<class> closing".
std::vector<std::string> &ScreenLifecycle(void);

class CTestScreen : public CMenuScreen {
public:
  CMenuParamHolder ts_mphParams;
  std::string ts_strBuiltAs;
  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  void OnActivate(void) override { Note("activate"); }
  void OnDeactivate(void) override { Note("deactivate"); }
  void OnClosing(void) override { Note("closing"); }
  void Note(const char *strWhat);
  void Step(void) override { ScreenEvents().push_back("step"); }
  // Notes "<class> render" in ScreenLifecycle, then draws as screens do.
  void Render(CDrawPort *pdp) override {
    Note("render");
    CMenuScreen::Render(pdp);
  }
  BOOL OnKeyDown(ULONG ulKey, ULONG ulFlags) override {
    ScreenEvents().push_back("down " + std::to_string(ulKey) + " " + std::to_string(ulFlags));
    return TRUE;
  }
  BOOL OnKeyUp(ULONG ulKey) override {
    ScreenEvents().push_back("up " + std::to_string(ulKey));
    return TRUE;
  }
  void OnMouseEvent(INDEX iEvent) override { ScreenEvents().push_back("mouse " + std::to_string(iEvent)); }
  BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag) override {
    ScreenEvents().push_back("command " + std::to_string(iCommand) + (ulFlag != 0 ? " repeat" : ""));
    return TRUE;
  }
  BOOL OnCommandReleased(INDEX iCommand) override {
    ScreenEvents().push_back("released " + std::to_string(iCommand));
    return TRUE;
  }
};

// Closes itself on any menu command.
class CClosingScreen : public CTestScreen {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag) override;
};

// Stand-ins under the names of game screens.
class CMSTestBox : public CTestScreen {
public:
  CDataType *mdGetDataType(void) const override;
};
class CPopupMenuOk : public CTestScreen {
public:
  CDataType *mdGetDataType(void) const override;
};
class CMSOrvanta2 : public CTestScreen {
public:
  CDataType *mdGetDataType(void) const override;
};

// Has the result handlers of a "DeleteSavedGame" box; counts their calls.
class CHandlerScreen : public CTestScreen {
public:
  INDEX hs_ctYes = 0;
  INDEX hs_ctNo = 0;
  CDataType *mdGetDataType(void) const override;
  void DeleteSavedGame_OnYes(void) { hs_ctYes++; }
  void DeleteSavedGame_OnNo(void) { hs_ctNo++; }
};

// A screen that is not opaque: the screens below it are seen.
class CSeeThroughScreen : public CTestScreen {
public:
  CDataType *mdGetDataType(void) const override;
  void OnBuilt(void) override { SetOpaque(FALSE); }
};

// Builds a root widget; counts its layouts.
class CRootScreen : public CTestScreen {
public:
  INDEX rs_ctLayouts = 0;
  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override {
    CTestScreen::BuildWidgets(strClassName, pmph);
    CreateRootWidget();
  }
  void LayoutRoot(void) override {
    rs_ctLayouts++;
    CMenuScreen::LayoutRoot();
  }
};

// Builds a root with two children, the first with one of its own, each
// noting "post <identifier>" in ScreenEvents when it is initialised.
class CTreeScreen : public CTestScreen {
public:
  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
};

// Declares the classes (anew after the game's types were).
void DeclareTestScreens(void);

}  // namespace pit
