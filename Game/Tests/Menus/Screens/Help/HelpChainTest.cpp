// The last help page's Return: four screens close only above the exact
// chain of the other three pages; any other stack is refused.

#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Game/Menus/Screens/Help/HelpScreens.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <utility>
#include <vector>

namespace {

// Pages made bare (without their widgets) over the fixture's own screen.
class HelpChain : public wts::PushedScreensFixture {};

TEST_F(HelpChain, TheLastHelpPageClosesFourScreensOnlyAboveTheExactChain) {
  // The pages below the last one, bottom first: 1 CMSHelp, 2 CMSHelp2, 3 CMSHelp3.
  const std::vector<std::pair<const char *, std::vector<INDEX>>> acase = {
    {"exact chain", {1, 2, 3}}, {"no first page", {2, 3}}, {"pages swapped", {1, 3, 2}}, {"a page twice", {2, 2, 3}}};
  for (const auto &c : acase) {
    std::vector<CMenuScreen *> apmsBelow;
    for (INDEX i : c.second) {
      if (i == 1) apmsBelow.push_back(Push<CMSHelp>());
      if (i == 2) apmsBelow.push_back(Push<CMSHelp2>());
      if (i == 3) apmsBelow.push_back(Push<CMSHelp3>());
    }
    CMSHelp4 *pms4 = Push<CMSHelp4>();
    const BOOL bExact = c.second == std::vector<INDEX>{1, 2, 3};
    dbgRearmCodeGuardSites();
    const INDEX ctReports = dbgGetCodeGuardReportCount();
    pms4->CloseHelpChain();
    EXPECT_EQ(menGetScreenStack().Contains(pms4), !bExact) << c.first;
    for (CMenuScreen *pms : apmsBelow) EXPECT_EQ(menGetScreenStack().Contains(pms), !bExact) << c.first;
    EXPECT_EQ(menGetScreenStack().mss_pmsTop, bExact ? wf_pms : pms4) << c.first;
    EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + (bExact ? 0 : 1)) << c.first;
    // The next case starts above the fixture's own screen.
    for (CMenuScreen *pms : psf_apms) {
      if (menGetScreenStack().Contains(pms)) pms->Close(0);
    }
    menDeleteClosedScreens();
    psf_apms.clear();
  }
}

}  // namespace
