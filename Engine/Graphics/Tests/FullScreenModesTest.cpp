// The full-screen modes the menus offer: the display's, else three
// fallbacks; the largest by area; and whether the desktop's size is among
// them.
#include "Engine/Graphics/Startup/FullScreenModes.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Input/WindowSystem/Monitors.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Monitors and display modes are settings shared by the whole program. The fixture saves the
// monitor list before each test, and afterwards puts it back and drops the mode override, so a
// made-up desktop does not reach the next test.
class FullScreenModes : public testing::Test {
protected:
  CStaticStackArray<SMonitor> fsm_amonWas;
  CStaticStackArray<SDisplayMode> fsm_adm;
  void SetUp(void) override { wndGetMonitors(fsm_amonWas); }
  void TearDown(void) override {
    wndSetMonitors(fsm_amonWas);
    wndOverrideDisplayModes(nullptr);
  }
  // The window system is handed a pointer to the mode list, so the list is a member that lasts as
  // long as the test. Emptying it first lets one test install several lists in turn. Rate and
  // depth are the same for every mode, which leaves the size as the one difference.
  void SetModes(std::initializer_list<Vector2l> av) {
    fsm_adm.PopAll();
    for (const Vector2l &v : av) fsm_adm.Push(SDisplayMode{v.x, v.y, 60, 32});
    wndOverrideDisplayModes(&fsm_adm);
  }
  static void SetDesktop(const std::vector<std::pair<BOOL, Vector2l>> &aMonitors) {
    CStaticStackArray<SMonitor> amon;
    for (const auto &[bPrimary, v] : aMonitors) amon.Push(SMonitor{bPrimary, Box2l(0, 0, v.x, v.y), Box2l(0, 0, v.x, v.y)});
    wndSetMonitors(amon);
  }
};

TEST_F(FullScreenModes, AnAdapterWithoutModesOffersTheThreeFallbacks) {
  SetModes({});
  CStaticStackArray<Vector2l> av;
  gfxGetFullScreenModes(av);
  ASSERT_EQ(av.Count(), 3);
  EXPECT_EQ(av[0], Vector2l(640, 480));
  EXPECT_EQ(av[1], Vector2l(800, 600));
  EXPECT_EQ(av[2], Vector2l(1024, 768));
  EXPECT_TRUE(gfxHasFullScreenMode(800, 600));
  // 800 and 480 both occur among the fallbacks, but in different modes; width and height must
  // match in the same one.
  EXPECT_FALSE(gfxHasFullScreenMode(800, 480));
}

TEST_F(FullScreenModes, TheLargestIsByAreaTheFirstOfEqualAreasWins) {
  CStaticStackArray<Vector2l> av;
  EXPECT_EQ(gfxGetLargestFullScreenMode(av), Vector2l(0, 0));
  for (const Vector2l &v : {Vector2l(1280, 720), Vector2l(1200, 768), Vector2l(960, 960), Vector2l(800, 600)}) {
    av.Push(v);
  }
  // 1280 x 720 and 960 x 960 both cover 921600 pixels; 1200 x 768 less.
  EXPECT_EQ(gfxGetLargestFullScreenMode(av), Vector2l(1280, 720));
}

TEST_F(FullScreenModes, TheResolutionIsLimitedWhenThePrimaryDesktopIsNoMode) {
  struct SCase {
    std::vector<std::pair<BOOL, Vector2l>> c_aMonitors;
    std::initializer_list<Vector2l> c_avModes;
    BOOL c_bLimited;
    Vector2l c_vLargest;
  };
  // In the first case the primary monitor stands second in the list: 1920 x 1080 is not among the
  // modes, so the resolution is limited to 1024 x 768. The third case has no modes either, so the
  // fallbacks apply, and they contain 1024 x 768.
  const SCase acs[] = {
    {{{0, {2560, 1440}}, {1, {1920, 1080}}}, {{640, 480}, {1024, 768}}, TRUE, {1024, 768}},
    {{{0, {2560, 1440}}, {1, {1920, 1080}}}, {{1920, 1080}, {1024, 768}}, FALSE, {1920, 1080}},
    // Without a primary monitor the desktop counts as 1024 x 768.
    {{}, {}, FALSE, {1024, 768}},
    {{{0, {1920, 1080}}}, {{800, 600}}, TRUE, {800, 600}},
  };
  for (const SCase &cs : acs) {
    SCOPED_TRACE(cs.c_vLargest.x);
    SetDesktop(cs.c_aMonitors);
    SetModes(cs.c_avModes);
    // The impossible start value shows that the largest mode is written in both outcomes, limited
    // or not.
    Vector2l vLargest(-1, -1);
    EXPECT_EQ(gfxIsFullScreenResolutionLimited(&vLargest), cs.c_bLimited);
    EXPECT_EQ(vLargest, cs.c_vLargest);
  }
}

TEST_F(FullScreenModes, TheAdapterNameIsTheCurrentAdaptersDescription) {
  // This is a reference to the live adapter record, so the description has to be put back before
  // the test ends.
  SGfxAdapterInfo &ai = gfxGetCurrentAdapter();
  const CString strWas = ai.ai_strDescription;
  ai.ai_strDescription = "llvmpipe (LLVM 15.0.6, 256 bits)";
  EXPECT_STREQ(gfxGetAdapterName().ConstData(), "llvmpipe (LLVM 15.0.6, 256 bits)");
  ai.ai_strDescription = strWas;
}

}  // namespace
