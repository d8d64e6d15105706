// One frame of the running game: its simulation step and its render step,
// and the saving it is asked for.

#include "Game/Instance/ProjectInstance.h"
#include "Game/Input/ProjectInputStep.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Project/ProjectGame.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/FrameRateLimit.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchVariables.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/ShaderPrecompile.h"
#include "Engine/Graphics/Texture/TextureReload.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/World/Simulation/Simulation.h"

BOOL CProjectInstance::SimulationStep(void) {
  if (!pi_bRunning) return FALSE;
  MakeCurrent();
  UpdateInputCapture(pi_bAppActive);
  pi_jsqStates.ProcessFrame();
  if (pi_pibSystemBindings != nullptr && pi_pscSystem != nullptr) {
    const BOOL bGameHasInput = !menIsAnyScreenOpen() && !pi_gchConsole.IsOpen() && !pi_cwhChat.IsOpen();
    prjRunInputStep(*pi_pibSystemBindings, *pi_pscSystem, pi_picController, bGameHasInput);
  }
  // The states may have stopped the game: the simulation is read again.
  if (pi_psimSimulation != nullptr && pi_ctSimulationBlocks == 0) pi_psimSimulation->Step();
  ReleaseCurrent();
  gfxUpdateFrameRateLimit(0);
  return pi_bRunning;
}

void CProjectInstance::QueueGameSaving(const char *strName, ULONG) {
  // One saving at a time: the callers show the please-wait popup first.
  if (prjIsSavingInProgress(this)) return;
  const char *strKind = strName != nullptr && strName[0] != 0 ? strName : "Save";
  svgQueueSaveJobs(pi_srSaving, strKind, strKind, TRUE, TRUE);
}
