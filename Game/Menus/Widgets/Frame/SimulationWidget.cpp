/*
 * Shows the shared menu simulation inside a widget, stepping it in Layout and drawing it in
 * Render. The pointer is fetched once, at construction, so a simulation created later is not
 * picked up by itself. Render has two paths: the ready view texture, or a direct draw of the
 * simulation.
 */
#include "Game/Menus/Widgets/Frame/SimulationWidget.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Reflection/Declare/Declare.h"

CSimulationWidget::CSimulationWidget() {
  SetFocusable(FALSE);
  wid_pmsWorldSim = menGetMenuWorldSimulation();
  // The guard only reports; Layout and Render test the pointer again and do without the
  // simulation.
  CODEGUARD_CHECK(wid_pmsWorldSim == nullptr);
}

CMenuSimulation *menGetMenuWorldSimulation(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  return ppi != nullptr ? ppi->pi_miMenus.mi_pmsMenuSim.get() : nullptr;
}

void CSimulationWidget::Layout(void) {
  CWidget::Layout();
  if (men_bUseMenuSimulation && wid_pmsWorldSim != nullptr) wid_pmsWorldSim->Step();
}

void CSimulationWidget::Render(CDrawPort *pdp) {
  CWidget::Render(pdp);
  CMenuSimulation *pms = wid_pmsWorldSim;
  if (pms == nullptr || pdp == nullptr) return;
  if (ShowsViewTexture()) {
    // A temporary image around the view texture, released by its Ptr when the block is left.
    Ptr<CImageMatrix> pim = new (mdTypeOf<CImageMatrix>()) CImageMatrix(wid_ptxView.Get());
    pim->RenderToDrawPort(pdp, 0xFFFFFFFFUL);
    return;
  }
  // The flag belongs to the simulation, which others may draw too, so the old value is put back
  // after the draw.
  const BOOL bApplyBefore = pms->ms_bApplyPostprocessing;
  pms->ms_bApplyPostprocessing = wid_bApplyPostprocessing;
  // The second argument is FALSE, for the live view, only when no still image is forced and the
  // menu world runs.
  pms->Draw(pdp, wid_bForceImposter || !men_bUseMenuSimulation);
  pms->ms_bApplyPostprocessing = bApplyBefore;
}

BOOL CSimulationWidget::ShowsViewTexture(void) const {
  return wid_ptxView != nullptr && wid_pmsWorldSim != nullptr && men_bUseMenuSimulation && !wid_bForceImposter;
}

CDataType *CSimulationWidget::mdGetDataType(void) const { return mdTypeOf<CSimulationWidget>(); }

namespace {
constexpr SDeclMember _admSimulationWidget[] = {
  MD_MEMBER(CSimulationWidget, wid_pmsWorldSim, mdByIndex(0)),
  MD_MEMBER(CSimulationWidget, wid_bForceImposter, "BOOL"),
  MD_MEMBER(CSimulationWidget, wid_bApplyPostprocessing, "BOOL"),
};
constexpr SDeclRecord _adrSimulationWidget[] = {
  mdPointerType(0, "CMenuSimulation*", "CMenuSimulation"),
  mdStruct<CSimulationWidget>("CSimulationWidget").Base("CWidget").Members(_admSimulationWidget),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/Frame/SimulationWidget", _adrSimulationWidget);
