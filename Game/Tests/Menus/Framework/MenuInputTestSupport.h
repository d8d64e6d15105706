#pragma once
// A widget that notes the input that reaches it and takes what it is told
// to take, and the screen state the input routes change, kept for a test.

#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Game/Menus/Framework/Input/MenuInput.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <string>
#include <vector>

namespace mit {

class CInputWidget : public CHolderWidget {
public:
  std::vector<std::string> *iw_pastrHeard = nullptr;
  BOOL iw_bTakesCommands = FALSE;
  BOOL iw_bTakesKeys = FALSE;

  void Note(const std::string &str) {
    if (iw_pastrHeard != nullptr) iw_pastrHeard->push_back(std::string(wid_idIdentifier.GetName()) + " " + str);
  }
  BOOL OnCommandPressed(INDEX iCommand, ULONG ulFlag) override {
    Note("command " + std::to_string(iCommand) + " " + std::to_string(ulFlag));
    return iw_bTakesCommands;
  }
  BOOL OnCharDown(CString &strTyped) override {
    Note(std::string("chars ") + strTyped.ConstData());
    return TRUE;
  }
  BOOL OnKeyDown(ULONG ulKey) override {
    Note("key " + std::to_string(ulKey));
    return iw_bTakesKeys;
  }
  void OnMouseEvent(INDEX iEvent, const Vector2f &v) override {
    Note("mouse " + std::to_string(iEvent) + " " + std::to_string((INDEX)v.x) + "," + std::to_string((INDEX)v.y));
  }
};

// A widget of the box (plain pixels at scale 1) under the parent, with the
// state bits added to its own.
inline CInputWidget *NewInputWidget(CWidget *pwidParent, const Box2f &box, const char *strName, ULONG ulStates,
                                    std::vector<std::string> *pastrHeard) {
  CInputWidget *pwid = new CInputWidget;
  pwid->wid_idIdentifier = IDENT(strName);
  pwid->wid_wsStates |= ulStates;
  pwid->iw_pastrHeard = pastrHeard;
  pwid->SetRelativeBox(box);
  pwid->SetParent(pwidParent);
  return pwid;
}

// The input mode, its time and the plain-value scale, put back at the end
// of a test.
class CKeptMenuInput {
public:
  IDENT kmi_idMode = menGetScreenStack().mss_idInputMode;
  Time kmi_tmLast = menGetScreenStack().mss_tmLastInput;
  FLOAT kmi_fScale = men_fScaleOverride;
  FLOAT kmi_fPulse = men_fPulseFrequency;
  CKeptMenuInput() { men_fScaleOverride = 1.0f; }
  ~CKeptMenuInput() {
    menGetScreenStack().mss_idInputMode = kmi_idMode;
    menGetScreenStack().mss_tmLastInput = kmi_tmLast;
    men_fScaleOverride = kmi_fScale;
    men_fPulseFrequency = kmi_fPulse;
  }
};

// A running game whose menus are ready, for a test that has none: the
// menu command filter swallows everything without one. Gone at the end,
// with the filter's state.
class CRunningGameForMenus {
public:
  CProjectInstance *rgm_ppi = nullptr;
  CRunningGameForMenus() {
    if (prjGetProjectInstance() != nullptr) return;
    rgm_ppi = memNewObject<CProjectInstance>();
    rgm_ppi->pi_bStartedUp = TRUE;
  }
  ~CRunningGameForMenus() {
    // The game closes the menus as it goes: the test's screens stay the test's.
    CMenuScreenStack &mss = menGetScreenStack();
    CMenuScreen *pmsTop = mss.mss_pmsTop;
    mss.mss_pmsTop = nullptr;
    if (rgm_ppi != nullptr) memDeleteObject(rgm_ppi);
    mss.mss_pmsTop = pmsTop;
    menResetCommandFilter();
  }
  CRunningGameForMenus(const CRunningGameForMenus &) = delete;
  CRunningGameForMenus &operator=(const CRunningGameForMenus &) = delete;
};

}  // namespace mit
