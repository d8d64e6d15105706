#pragma once
// What the option-row tests share: console variables of their own that a
// main console of the test sets, a screen whose handlers note every
// "OnChange" with the linked variable's value at that moment, and a font
// whose every character is half as wide as the size.

#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <memory>
#include <string>
#include <vector>

namespace owt {

// The variables the rows are linked to, at their defaults.
extern FLOAT owt_fTestVolume;   // 40
extern INDEX owt_iTestDetail;   // 1
extern BOOL owt_bTestFlag;      // TRUE
void ResetTestVariables(void);

// Notes "<identifier> <the linked variable's value>" for each "OnChange".
class COptionsScreen : public CMenuScreen {
public:
  std::vector<std::string> os_astrChanges;
  CDataType *mdGetDataType(void) const override;
  void Volume_OnChange(void);
  void Detail_OnChange(void);
  void Flag_OnChange(void);
};

// The screen of COptionsScreen under a framework of the test's own, a Lua
// main console, the test variables and the font template "OptionTest".
class OptionWidgetFixture : public wts::WidgetFixture {
protected:
  CScriptInterface *owf_psiMainWas = nullptr;
  std::unique_ptr<CTestLuaInterface> owf_ptli;
  Ptr<CFont> owf_pfnt;
  CFontInstance owf_fi;

  void SetUp() override;
  void TearDown() override;
  CMenuScreen *NewScreen(void) override { return new COptionsScreen; }
  COptionsScreen &Screen(void) { return *static_cast<COptionsScreen *>(wf_pms); }
  // A row of the widget kind at the box under a root (the screen's own for
  // the first), given the font template; its tree initialised and laid
  // out.
  template<class T> T *NewRow(const Box2f &box, const char *strName) {
    CWidget *pwidRoot = NewWidget(nullptr, wts::WTS_FULL, "Root");
    T *pwid = NewWidget<T>(pwidRoot, box, strName);
    pwid->wid_mtxtWidgetText.mtxt_idFontTemplate = IDENT("OptionTest");
    if (wf_pms->ms_pwidRoot == nullptr) wf_pms->ms_pwidRoot = pwidRoot;
    else owf_apwidRoots.push_back(std::unique_ptr<CWidget>(pwidRoot));
    menPostCreateWidgets(pwidRoot);
    LayOut(pwidRoot);
    return pwid;
  }
  static void Link(CWidget *pwid, const char *strCvar) {
    pwid->wid_pwclCvarLink = new CWidgetCvarLink;
    pwid->wid_pwclCvarLink->wcl_strCvarName = strCvar;
  }
  // Lays out the tree the widget is in.
  static void LayOutTree(CWidget *pwid) {
    while (pwid->GetParent() != nullptr) pwid = pwid->GetParent();
    LayOut(pwid);
  }
  std::vector<std::unique_ptr<CWidget>> owf_apwidRoots;
};

}  // namespace owt
