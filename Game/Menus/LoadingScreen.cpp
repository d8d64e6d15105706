/*
 * Drives a world load from the screen's Step and closes the screen at the first status other than
 * WLS_LOADING. The load number noted in BuildWidgets ties the screen to one load, and the
 * destructor compares it before touching the instance's shared release flag.
 */
#include "Game/Menus/LoadingScreen.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/CreditsScreen.h"
#include "Game/Menus/Screens/WorldLoadingStep.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Simulation/Simulation.h"

CMSLoading2::~CMSLoading2() {
  CProjectInstance *ppi = prjGetProjectInstance();
  // A screen made for load 4 leaves the flag alone once the instance is at load 5, as it then
  // belongs to the newer load.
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
  // Cleared for every final status, not only for a loaded local world.
  if (ppi != nullptr) ppi->pi_bLoadingScreenReleases = FALSE;
  // This screen has no button to continue with: a local game's world goes
  // to the simulation at once.
  CSimulation *psim = ppi != nullptr ? ppi->pi_psimSimulation : nullptr;
  if (iStatus == WLS_LOCAL_WORLD_LOADED && psim != nullptr) psim->SetHolding(FALSE);
  Close();
}

CDataType *CMSLoading2::mdGetDataType(void) const { return mdTypeOf<CMSLoading2>(); }
CDataType *CMSCredits::mdGetDataType(void) const { return mdTypeOf<CMSCredits>(); }

// The screens made by their class names until their own files come.
static constexpr SDeclRecord _adrLeastScreens[] = {
  mdStruct<CMSLoading2>("CMSLoading2").Base("CMenuScreen"),
  mdStruct<CMSCredits>("CMSCredits").Base("CMenuScreen"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/LeastScreens", _adrLeastScreens);
