/*
 * Creates the menu simulations with their world file names set; repeated calls create just what is
 * absent, and clearing men_bUseMenuSimulation later does not remove an existing one.
 */
#include "Network/MenuSimulation/MenuInstance.h"
#include "Game/Project/GameConstants.h"

namespace {

std::unique_ptr<CMenuSimulation> NewMenuSimulation(const char *strWorld) {
  auto pms = std::make_unique<CMenuSimulation>();
  pms->ms_strWorldFN = strWorld;
  return pms;
}

}  // namespace

void CMenuInstance::Initialize(void) {
  if (men_bUseMenuSimulation && mi_pmsMenuSim == nullptr) mi_pmsMenuSim = NewMenuSimulation(MEN_MENU_WORLD_FILE);
  if (mi_pmsOrvantaSim == nullptr) mi_pmsOrvantaSim = NewMenuSimulation(MEN_ASSISTANT_WORLD_FILE);
}
