// The running game's menu simulations: made by the menus' initialisation,
// and the model event the player-model screens send to the menu world.

#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Menus/MenuSimulation.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>

namespace {

class MenuInstance : public pit::InstanceFixture {
protected:
  INDEX mi_bUseMenuSimulationWas = men_bUseMenuSimulation;
  INDEX mi_bDisableMenusWas = men_bDisableMenuSystem;
  void SetUp(void) override {
    pit::InstanceFixture::SetUp();
    men_bDisableMenuSystem = 0;
  }
  void TearDown(void) override {
    men_bUseMenuSimulation = mi_bUseMenuSimulationWas;
    men_bDisableMenuSystem = mi_bDisableMenusWas;
    pit::InstanceFixture::TearDown();
  }
};

TEST_F(MenuInstance, InitializeMenusMakesTheMenuWorldsSimulationOnlyWhenAskedForAndTheAssistantsAlways) {
  for (const INDEX bUse : {1, 0}) {
    men_bUseMenuSimulation = bUse;
    if_ppi->pi_miMenus = CMenuInstance();
    if_ppi->InitializeMenus();
    CMenuInstance &mi = if_ppi->pi_miMenus;
    EXPECT_TRUE(mi.mi_bInitialized);
    ASSERT_EQ(mi.mi_pmsMenuSim != nullptr, bUse != 0);
    if (bUse) {
      EXPECT_STREQ(mi.mi_pmsMenuSim->ms_strWorldFN.ConstData(), "Content/BrovikVimo/Levels/Menu/MenuLevel.wld");
      EXPECT_EQ(mi.mi_pmsMenuSim->ms_psimWorldSim, nullptr);
    }
    ASSERT_NE(mi.mi_pmsOrvantaSim, nullptr);
    EXPECT_STREQ(mi.mi_pmsOrvantaSim->ms_strWorldFN.ConstData(), "Content/BrovikVimo/Levels/Menu/OrvantaLevel.wld");
    // Not started: the start sequence starts them.
    EXPECT_EQ(mi.mi_pmsOrvantaSim->ms_psimWorldSim, nullptr);
  }
}

TEST_F(MenuInstance, TheModelEventWithoutAMenuWorldTripsTheGuardAndWithoutItsSimulationIsNotSent) {
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // No menu simulation in the menu instance.
  EXPECT_FALSE(menSendModelEvent(nullptr, "Idle", 1.0f, 1.0f, 0.0f, 0, 0, 0));
  // No running game at all.
  CProjectInstance *ppi = prjGetProjectInstance();
  prjSetProjectInstance(nullptr);
  EXPECT_FALSE(menSendModelEvent(nullptr, "Idle", 1.0f, 1.0f, 0.0f, 0, 0, 0));
  prjSetProjectInstance(ppi);
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 1);
  // A menu simulation not started: nothing to send it to, and no fault.
  if_ppi->pi_miMenus.mi_pmsMenuSim = std::make_unique<CMenuSimulation>();
  EXPECT_FALSE(menSendModelEvent(nullptr, "Idle", 1.0f, 1.0f, 0.0f, 0, 0, 0));
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 1);
}

}  // namespace
