#include "Game/States/AppStates.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Instance/DemoContext.h"

BOOL CBlockSimState::Start(void) {
  CProjectInstance *ppi = GetProjectInstance();
  if (ppi == nullptr) return FALSE;
  if (bss_bBlock) ppi->pi_ctSimulationBlocks++;
  else if (ppi->pi_ctSimulationBlocks > 0) ppi->pi_ctSimulationBlocks--;
  return FALSE;
}

BOOL CDemoTimeoutState::Start(void) {
  CProjectInstance *ppi = GetProjectInstance();
  CDemoContext *pdc = ppi != nullptr ? ppi->pi_pdcDemo : nullptr;
  if (pdc == nullptr) return FALSE;
  if (dts_iResume) pdc->ResumeIdleTimer();
  if (dts_iReset) pdc->ResetIdleTimer();
  return FALSE;
}
