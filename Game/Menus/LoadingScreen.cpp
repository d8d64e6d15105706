#include "Game/Menus/LoadingScreen.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/CreditsScreen.h"
#include "Game/Menus/MenuFrame.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Screens/WorldLoadingStep.h"
#include "Game/States/MenuState.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Simulation/Simulation.h"

CMSLoading2::~CMSLoading2() {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi != nullptr && ppi->pi_iLoadNumber == ms_iLoadNumber) ppi->pi_bLoadingScreenReleases = FALSE;
}

void CMSLoading2::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  CMenuScreen::BuildWidgets(strClassName, pmph);
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi != nullptr) ms_iLoadNumber = ppi->pi_iLoadNumber;
}

void CMSLoading2::Step(void) {
  const INDEX iStatus = menStepWorldLoading(ms_fProgress);
  if (iStatus == WLS_LOADING) return;
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi != nullptr) ppi->pi_bLoadingScreenReleases = FALSE;
  // This screen has no button to continue with: a local game's world goes
  // to the simulation at once.
  CSimulation *psim = ppi != nullptr ? ppi->pi_psimSimulation : nullptr;
  if (iStatus == WLS_LOCAL_WORLD_LOADED && psim != nullptr) psim->SetHolding(FALSE);
  Close();
}

CDataType *CMSLoading2::mdGetDataType(void) const { return mdTypeOf<CMSLoading2>(); }
CDataType *CMainMenu::mdGetDataType(void) const { return mdTypeOf<CMainMenu>(); }
CDataType *CMSCredits::mdGetDataType(void) const { return mdTypeOf<CMSCredits>(); }

void CMainMenu::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  menBuildScreenFrame(this, "RORUMenu.MainMenu=Main menu", nullptr, MEN_FRAME_OVER_MENU_WORLD, TRUE, TRUE);
  // The bar lies over the tooltip line, within the safe area.
  CWidget *pwidTooltip = CWidget::FindChild(ms_pwidRoot, IDENT("Tooltip"));
  CWidget *pwidBand = pwidTooltip != nullptr ? pwidTooltip->GetParent() : ms_pwidRoot;
  CAuxButtonHolder *pabh = widNewAuxButtonHolder(pwidBand, Box2f(200000, 1020000, 200000, 1060000));
  pabh->SetButtonLabel(0, MC_BACK, "RORUMenu.Back=Back", ABAA_BACK);
  mm_hwidButtons = pabh;
}

CAuxButtonHolder *CMainMenu::GetButtons(void) const { return dynamic_cast<CAuxButtonHolder *>(mm_hwidButtons.Get()); }

void CMainMenu::Step(void) {
  // The last screen stays: a game that stopped waits in it.
  if (CAuxButtonHolder *pabh = GetButtons()) pabh->EnableButton(0, GetScreenBelow() != nullptr);
}

// The screens made by their class names until their own files come.
static constexpr SDeclRecord _adrLeastScreens[] = {
  mdStruct<CMSLoading2>("CMSLoading2").Base("CMenuScreen"),
  mdStruct<CMainMenu>(MEN_MAIN_MENU_CLASS).Base("CMenuScreen"),
  mdStruct<CMSCredits>("CMSCredits").Base("CMenuScreen"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/LeastScreens", _adrLeastScreens);
