#include "Game/Menus/Widgets/Frame/SimulationWidget.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Reflection/Declare/Declare.h"

CSimulationWidget::CSimulationWidget() { SetFocusable(FALSE); }

CMenuSimulation *menGetMenuWorldSimulation(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  return ppi != nullptr ? ppi->pi_miMenus.mi_pmsMenuSim.get() : nullptr;
}

void CSimulationWidget::Render(CDrawPort *pdp) {
  CHolderWidget::Render(pdp);
  CMenuSimulation *pms = wid_pmsSimulation;
  if (pms == nullptr || pdp == nullptr) return;
  if (!wid_bImpostor) pms->Step();
  const BOOL bApplyBefore = pms->ms_bApplyPostprocessing;
  pms->ms_bApplyPostprocessing = wid_bApplyPostprocessing;
  pms->Draw(pdp, wid_bImpostor);
  pms->ms_bApplyPostprocessing = bApplyBefore;
}

CDataType *CSimulationWidget::mdGetDataType(void) const { return mdTypeOf<CSimulationWidget>(); }

namespace {
constexpr SDeclMember _admSimulationWidget[] = {
  MD_MEMBER(CSimulationWidget, wid_bImpostor, "BOOL"),
  MD_MEMBER(CSimulationWidget, wid_bApplyPostprocessing, "BOOL"),
};
constexpr SDeclRecord _adrSimulationWidget[] = {
  mdStruct<CSimulationWidget>("CSimulationWidget").Base("CHolderWidget").Members(_admSimulationWidget),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/Frame/SimulationWidget", _adrSimulationWidget);
