#pragma once
// A screen of a given client size on top of a menu framework of the test's
// own, a widget that records what reaches it, and a clock the test sets.

#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/MenuFramework.h"
#include "Engine/Base/Log/Log.h"
#include "Console/ConsoleServices.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Rendering/Canvas.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

extern FLOAT gfx_fSafeAreaX, gfx_fSafeAreaY;

namespace wts {

inline Time wts_tmNow = Time{(SQUAD)150000000 * TIM_ONESECOND};
inline Time Now(void) { return wts_tmNow; }
inline void SetSecondsAfter(const Time &tm, DOUBLE dSeconds) {
  wts_tmNow = Time{tm.value + (SQUAD)(dSeconds * (DOUBLE)TIM_ONESECOND)};
}

// What reached a widget: its mouse events and the draw ports it drew into.
struct SHeard {
  std::vector<std::string> h_astrEvents;
  std::vector<CDrawPort> h_adpDrawn;
};

class CRecordingWidget : public CHolderWidget {
public:
  SHeard *rw_ph = nullptr;
  INDEX *rw_pctDeleted = nullptr;
  ~CRecordingWidget() override {
    if (rw_pctDeleted != nullptr) (*rw_pctDeleted)++;
  }
  void OnMouseEvent(INDEX iEvent, const Vector2f &v) override {
    if (rw_ph != nullptr) {
      rw_ph->h_astrEvents.push_back(std::string(wid_idIdentifier.GetName()) + " " + std::to_string(iEvent) + " " +
                                    std::to_string((INDEX)v.x) + "," + std::to_string((INDEX)v.y));
    }
  }
  void Render(CDrawPort *pdp) override {
    CWidget::Render(pdp);
    if (rw_ph != nullptr) rw_ph->h_adpDrawn.push_back(*pdp);
  }
};

class WidgetFixture : public GameTypesFixture {
protected:
  CMenuScreen *wf_pms = nullptr;
  CMenuFramework *wf_pmfWas = nullptr;
  CMenuFramework wf_mf;
  FLOAT wf_fScaleOverrideWas = 0, wf_fPulseWas = 0, wf_fSafeXWas = 0, wf_fSafeYWas = 0;
  std::vector<std::string> wf_astrLog;

  static void Hear(void *pv, ULONG, const char *pch, INDEX ct) {
    static_cast<std::vector<std::string> *>(pv)->emplace_back(pch, (size_t)ct);
  }

  void SetUp() override {
    GameTypesFixture::SetUp();
    wf_fScaleOverrideWas = men_fScaleOverride, wf_fPulseWas = men_fPulseFrequency;
    wf_fSafeXWas = gfx_fSafeAreaX, wf_fSafeYWas = gfx_fSafeAreaY;
    timSetRealTimeSource(Now);
    wf_pmfWas = menGetFramework();
    menSetFramework(&wf_mf);
    wf_pms = NewScreen();
    wf_pms->ms_vClientSize = Vector2l(640, 480);
    MakeTop(wf_pms);
    conAddLogListener(Hear, &wf_astrLog);
  }
  void TearDown() override {
    conRemoveLogListener(Hear, &wf_astrLog);
    // The framework is the test's: its screens are not its to delete.
    CMenuScreenStack &mss = menGetScreenStack();
    while (mss.mss_pmsTop != nullptr) {
      CMenuScreen *pmsBelow = mss.mss_pmsTop->ms_pmsBelow;
      mss.mss_pmsTop->ms_pmsBelow = nullptr;
      mss.mss_pmsTop = pmsBelow;
    }
    menSetFramework(wf_pmfWas);
    delete wf_pms;
    timSetRealTimeSource(nullptr);
    men_fScaleOverride = wf_fScaleOverrideWas, men_fPulseFrequency = wf_fPulseWas;
    gfx_fSafeAreaX = wf_fSafeXWas, gfx_fSafeAreaY = wf_fSafeYWas;
  }
  virtual CMenuScreen *NewScreen(void) { return new CMenuScreen; }
  // The screen on top of the stack.
  void MakeTop(CMenuScreen *pms) {
    CMenuScreenStack &mss = menGetScreenStack();
    pms->ms_pmsBelow = mss.mss_pmsTop;
    mss.mss_pmsTop = pms;
  }

  // A widget of the box under the parent (or on the screen without one).
  template<class T = CRecordingWidget> T *NewWidget(CWidget *pwidParent, const Box2f &box, const char *strName = "") {
    T *pwid = new T;
    pwid->wid_idIdentifier = IDENT(strName);
    pwid->SetRelativeBox(box);
    if (pwidParent != nullptr) {
      pwid->SetParent(pwidParent);
    } else {
      pwid->SetMenuScreen(wf_pms);
    }
    return pwid;
  }
  // Lays the tree of the root out as the screen does.
  static void LayOut(CWidget *pwidRoot) {
    pwidRoot->wid_boxAbsolute = CWidget::GetPixelBoxInParent(pwidRoot);
    pwidRoot->Layout();
  }
};

// Screens a test pushes on top of the fixture's own: each is closed (if
// still on the stack) and deleted at the end.
class PushedScreensFixture : public WidgetFixture {
protected:
  std::vector<CMenuScreen *> psf_apms;

  void TearDown() override {
    for (CMenuScreen *pms : psf_apms) {
      if (menGetScreenStack().Contains(pms)) pms->Close(0);
    }
    menDeleteClosedScreens();
    WidgetFixture::TearDown();
  }
  template<class T> T *Push(void) {
    T *pms = new T;
    psf_apms.push_back(pms);
    MakeTop(pms);
    return pms;
  }
};

// The whole-parent box.
constexpr Box2f WTS_FULL(0, 0, 1000000, 1000000);

}  // namespace wts
