// A widget's events call its screen's handlers by name, with or without the
// widget; what does not fit or is not there is dropped in silence.
#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Files/Modules/ModuleServices.h"

using namespace wts;

namespace {

class CWidgetEventsScreen : public CMenuScreen {
public:
  INDEX wes_ctQuit = 0;
  std::vector<CWidget *> wes_apwidPlay;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CWidgetEventsScreen>(); }
  void Quit_OnClick(void) { wes_ctQuit++; }
  void Play_OnClick(CWidget *pwid) { wes_apwidPlay.push_back(pwid); }
};

INDEX _ctGlobalHandler = 0;
void Orphan_OnChange(void) { _ctGlobalHandler++; }

constexpr SDeclArgument _adaPlay[] = {{mdByIndex(0), "pwid"}};
constexpr SDeclTypeLink _adtlScreenMethods[] = {mdByIndex(1), mdByIndex(3)};
constexpr SDeclRecord _adrWidgetEventsTest[] = {
  mdPointerType(0, "CWidget*", "CWidget"),
  MD_METHOD(1, CWidgetEventsScreen, Quit_OnClick, "void"),
  MD_METHOD(3, CWidgetEventsScreen, Play_OnClick, "void", _adaPlay),
  mdStruct<CWidgetEventsScreen>("CWidgetEventsScreen").Base("CMenuScreen").Methods(_adtlScreenMethods),
  MD_FUNCTION(5, Orphan_OnChange, "void"),
};

}  // namespace

MD_DECLARE_BLOCK("WidgetEventsTest", "WidgetEventsTest", _adrWidgetEventsTest);

namespace {

class WidgetEvents : public WidgetFixture {
protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    // Declared again after the game's types, which the fixture declares
    // anew: the handlers' parameter is to name the widget type of now.
    if (modFindModule("WidgetEventsTest") == nullptr) {
      mdDeclareModule("WidgetEventsTest");
    } else {
      mdDeclareModuleBlocks("WidgetEventsTest");
    }
  }
  CMenuScreen *NewScreen(void) override { return new CWidgetEventsScreen; }
  CWidgetEventsScreen &Screen(void) { return *static_cast<CWidgetEventsScreen *>(wf_pms); }
};

TEST_F(WidgetEvents, TheHandlerNamedByTheWidgetAndTheEventRunsOnceWithOrWithoutTheWidget) {
  CWidget *pwidRoot = NewWidget(nullptr, WTS_FULL, "Root");
  CWidget *pwidQuit = NewWidget(pwidRoot, WTS_FULL, "Quit");
  CWidget *pwidPlay = NewWidget(pwidRoot, WTS_FULL, "Play");
  CWidget::FireEvent(pwidQuit, "OnClick");
  EXPECT_EQ(Screen().wes_ctQuit, 1);
  EXPECT_TRUE(Screen().wes_apwidPlay.empty());
  CWidget::FireEvent(pwidPlay, "OnClick");
  EXPECT_EQ(Screen().wes_apwidPlay, (std::vector<CWidget *>{pwidPlay}));
  EXPECT_EQ(Screen().wes_ctQuit, 1);
  // No such handler, another event, no name: nothing runs, nothing is said.
  CWidget::FireEvent(pwidQuit, "OnChange");
  CWidget::FireEvent(pwidRoot, "OnClick");
  CWidget::FireEvent(NewWidget(pwidRoot, WTS_FULL, ""), "OnClick");
  CWidget::FireEvent(pwidQuit, nullptr);
  CWidget::FireEvent(nullptr, "OnClick");
  EXPECT_EQ(Screen().wes_ctQuit, 1);
  EXPECT_EQ(Screen().wes_apwidPlay.size(), 1u);
  EXPECT_TRUE(wf_astrLog.empty()) << wf_astrLog[0];
  delete pwidRoot;
}

TEST_F(WidgetEvents, AWidgetWithoutAScreenCallsAGlobalFunctionOfTheName) {
  CWidget *pwid = NewWidget(nullptr, WTS_FULL, "Orphan");
  pwid->SetMenuScreen(nullptr);
  _ctGlobalHandler = 0;
  CWidget::FireEvent(pwid, "OnChange");
  EXPECT_EQ(_ctGlobalHandler, 1);
  // On a screen only the screen's methods are looked for.
  pwid->SetMenuScreen(wf_pms);
  CWidget::FireEvent(pwid, "OnChange");
  EXPECT_EQ(_ctGlobalHandler, 1);
  // A screen that has gone is no screen.
  CMenuScreen *pmsGone = new CWidgetEventsScreen;
  pwid->SetMenuScreen(pmsGone);
  delete pmsGone;
  EXPECT_EQ(pwid->GetMenuScreen(), nullptr);
  const INDEX ctBefore = _ctGlobalHandler;
  CWidget::FireEvent(pwid, "OnChange");
  EXPECT_EQ(_ctGlobalHandler, ctBefore + 1);
  delete pwid;
}

}  // namespace
