// The start sequence: over the first frames, the end of the boot stage, the
// menus' simulations, the player models and the weapons' parameters.

#include "Game/Instance/ProjectInstance.h"
#include "Game/Project/GameConstants.h"
#include "Game/Weapons/Params/WeaponParamsFiles.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Startup/CoreMain.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/World/Properties/EntityParams.h"

namespace {

// Obtains the model of every listed player model whose file exists.
void ObtainPlayerModels(void) {
  // Without the list no model is obtained, yet the caller goes on to the weapons and the sequence
  // still ends.
  if (!gdmWaitForPlayerModelList()) return;
  CStaticStackArray<SPlayerModelInfo> &apmi = gdmGetPlayerModelList();
  for (INDEX i = 0; i < apmi.Count(); i++) {
    SPlayerModelInfo &pmi = apmi[i];
    // A bad entry costs a warning and is skipped, so the entries after it are still obtained.
    if (pmi.pmi_strFileName.IsEmpty() || !filFileExists(pmi.pmi_strFileName)) {
      conWarning("Invalid player model \"%1\".\n", pmi.pmi_strFileName);
      continue;
    }
    resObtainResource(pmi.pmi_pmcModel, mdTypeOf<CModelConfiguration>(), 1, TRUE, TRUE, 3, pmi.pmi_strFileName, "");
  }
}

// Whether a menu simulation has nothing more to wait for.
BOOL IsMenuSimulationSettled(CMenuSimulation &ms) { return ms.IsReady() || ms.ms_bFailedLoading; }

}  // namespace

// Runs one stage per call, from SimulationStep. A stage that has to wait returns with
// pi_iStartSequence unchanged, so the next frame enters the same case again.
void CProjectInstance::StepStartSequence(void) {
  CMenuSimulation *pmsMenu = pi_miMenus.mi_pmsMenuSim.get();
  CMenuSimulation *pmsAssistant = pi_miMenus.mi_pmsOrvantaSim.get();
  const BOOL bMenus = !pi_bStartedFromParams;
  switch (pi_iStartSequence) {
  case SSQ_BOOT: {
    pi_bsBoot.bs_tmStarted = sysGetProgramStartTime();
    // Set before the task is handed over: set afterwards, it could overwrite the task's finish and
    // SSQ_BOOTING would wait forever.
    pi_bsBoot.bs_bPending = TRUE;
    CBootFenceTask *pbft = new (nullptr) CBootFenceTask;
    pbft->bft_pbsStage = &pi_bsBoot;
    pbft->CaptureEnvironment();
    if (res_ptpResourceLoader != nullptr) {
      res_ptpResourceLoader->AppendTask(pbft);
    } else {
      // No loader thread: nothing is queued before the fence.
      pbft->Execute(nullptr);
      pbft->Destroy();
    }
    pi_iStartSequence = SSQ_BOOTING;
    return;
  }
  case SSQ_BOOTING:
    // The loader thread may still be at work, so the flag is read atomically and a pending boot
    // costs a frame, not a blocked thread.
    if (__atomic_load_n(&pi_bsBoot.bs_bPending, __ATOMIC_ACQUIRE)) return;
    if (bMenus && men_bUseMenuSimulation && pmsMenu != nullptr) pmsMenu->Start();
    pi_iStartSequence = SSQ_MENUSIM;
    return;
  case SSQ_MENUSIM:
    if (bMenus && men_bUseMenuSimulation && pmsMenu != nullptr) {
      pmsMenu->Step();
      // A failed load counts as settled too; otherwise a missing menu world would hold the
      // sequence here for good.
      if (!IsMenuSimulationSettled(*pmsMenu)) return;
    }
    // Started only once the menu simulation has settled or is not used; men_bUseMenuSimulation
    // does not govern this one.
    if (bMenus && pmsAssistant != nullptr) pmsAssistant->Start();
    pi_iStartSequence = SSQ_ASSISTANT;
    return;
  case SSQ_ASSISTANT:
    if (bMenus && pmsAssistant != nullptr) {
      pmsAssistant->Step();
      if (!IsMenuSimulationSettled(*pmsAssistant)) return;
    }
    ObtainPlayerModels();
    for (INDEX iWeapon = 0; iWeapon < WPN_WEAPON_COUNT; iWeapon++) {
      const CString strFile = wpnGetWeaponParamsFile(iWeapon);
      // Tested before Push, so a skipped weapon leaves no empty slot and positions are not weapon
      // numbers: if only weapon 1 lacks a file, weapon 2 lands one place after weapon 0.
      if (strFile.IsEmpty() || !filFileExists(strFile)) continue;
      resObtainResource(pi_apWeaponParams.Push(), mdTypeOf<CEntityParams>(), 1, TRUE, TRUE, 3, strFile, "");
    }
    pi_iStartSequence = SSQ_DONE;
    return;
  default:
    return;
  }
}
