// The start screen going back to its prompt, and the display size it and
// the window set-up start from.
#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Game/Menus/StartScreenMenu.h"
#include "Engine/Input/WindowSystem/Monitors.h"

using namespace wts;

namespace {

class StartScreenPrompt : public WidgetFixture {
protected:
  CMenuScreen *NewScreen(void) override { return new CStartScreenMenu; }
};

TEST_F(StartScreenPrompt, ResetShowsThePromptAgainAndHidesTheRest) {
  CStartScreenMenu &ssm = *static_cast<CStartScreenMenu *>(wf_pms);
  // Without its widgets only the flag goes back.
  ssm.ssm_bSigningIn = TRUE;
  ssm.ResetToPrompt();
  EXPECT_FALSE(ssm.ssm_bSigningIn);
  wf_pms->CreateRootWidget();
  CWidget *pwidPrompt = NewWidget(wf_pms->ms_pwidRoot, Box2f(0, 0, 10, 10), "Prompt");
  CWidget *pwidStarted = NewWidget(wf_pms->ms_pwidRoot, Box2f(0, 0, 10, 10), "Started");
  ssm.ssm_hwidPrompt = pwidPrompt;
  ssm.ssm_hwidStarted = pwidStarted;
  pwidPrompt->Hide();
  ssm.ssm_bSigningIn = TRUE;
  ssm.ResetToPrompt();
  EXPECT_FALSE(ssm.ssm_bSigningIn);
  EXPECT_TRUE(pwidPrompt->IsVisible());
  EXPECT_FALSE(pwidStarted->IsVisible());
}

TEST(PrimaryDisplay, WithoutAPrimaryMonitorTheSizeIs1024By768) {
  // The test program starts no video: the window system lists no monitor.
  CStaticStackArray<SMonitor> amon;
  wndGetMonitors(amon);
  ASSERT_EQ(amon.Count(), 0);
  const Vector2l v = menGetPrimaryDisplaySize();
  EXPECT_EQ(v.x, 1024);
  EXPECT_EQ(v.y, 768);
}

}  // namespace
