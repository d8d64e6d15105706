/*
 * Fills the instance interface with neutral answers, so the main loop can drive it like a real
 * game. Its whole state is two independent flags: one ends the loop, the other follows the
 * application's activation, so losing activation does not stop the loop.
 */
#pragma once
// The instance that runs no game (the program without a project): each
// frame it only polls the input devices and keeps the frame-rate limit up
// to date, until a quit is requested. Every other operation does nothing.

#include "Game/Project/Running/ProjectInstance.h"

class CNullProjectInstance : public IProjectInstance {
public:
  // No method here sets this back to TRUE, so after RequestQuit a new run needs a new instance.
  BOOL npi_bRunning = TRUE;
  BOOL npi_bActive = FALSE;

  // There is no data type to give out, so code that asks for one must accept null.
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void InitializeMenus(void) override {}
  void OnProjectLoaded(void) override {}
  void StartGame(const CString &) override {}
  void RestartWorld(void) override {}
  void StartWithParams(IProjectParams *) override {}
  void StartDemoMode(FLOAT, BOOL) override {}
  void SetNetworkValues(INDEX, INDEX, INDEX) override {}
  BOOL SimulationStep(void) override;
  void Render(CDrawPort *) override {}
  void OnInputEvent(const ULONG *) override {}
  void OnWindowMoved(PIX, PIX, ULONG, PIX, PIX) override {}
  void EndGame(void) override {}
  void RequestQuit(void) override { npi_bRunning = FALSE; }
  // Reports success but leaves npi_bActive alone; only OnAppActivated and OnAppDeactivated change
  // that flag.
  BOOL Activate(void) override { return TRUE; }
  BOOL Deactivate(void) override { return TRUE; }
  // Accepts only an empty name, since no world can be loaded here: "Levels/A.wld" gives FALSE.
  BOOL OnWorldLoading(const CString &strWorld) override { return strWorld.IsEmpty(); }
  void OnWorldStarted(void) override {}
  BOOL OnLevelFinished(const CString &strNextWorld) override { return strNextWorld.IsEmpty(); }
  void MakeCurrent(void) override {}
  void ReleaseCurrent(void) override {}
  void OnAppActivated(void) override { npi_bActive = TRUE; }
  void OnAppDeactivated(void) override { npi_bActive = FALSE; }
  BOOL IsAppActive(void) override { return npi_bActive; }
  void UpdatePresence(void) override {}
  CString GetSessionLabel(void) override { return CString(); }
  void OnMessage(const char *, const CVariantList &) override {}
  CString GetConnectionData(void) override { return CString(); }
  void SetConnectionData(const CString &) override {}
  BOOL IsGameRunning(void) override { return FALSE; }
  // No player exists, so the index is -1 and the puppet below is null.
  INDEX GetPlayerIndex(void) override { return -1; }
  CPlayerPuppetEntity *GetPlayerPuppet(void) override { return nullptr; }
  void DrawBenchmarkReport(CDrawPort *) override {}
  void EndBenchmarkFrame(void) override {}
};
