#pragma once
// A running single-player game whose current time and step the caller sets,
// and which answers no to everything else: what world and scripting code
// needs of the game to step, when no game runs.

#include "Game/Project/ProjectGame.h"

class CFixedTimeGame : public CProjectGame {
public:
  Time ftg_tmNow = {0};
  FLOAT ftg_fStep = 0.05f;

  BOOL IsNetworkGame(void) override { return FALSE; }
  BOOL IsDeathmatch(void) override { return FALSE; }
  BOOL IsSinglePlayer(void) override { return TRUE; }
  BOOL IsGameRunning(void) override { return TRUE; }
  FLOAT GetTimeStep(void) override { return ftg_fStep; }
  Time GetCurrentTime(void) override { return ftg_tmNow; }
  BOOL IsPaused(void) override { return FALSE; }
  void SetPaused(BOOL) override {}
  void AddSimulationTime(FLOAT) override {}
  void OpenMenu(const char *, FLOAT, void *) override {}
  void QueueGameSaving(const char *, ULONG) override {}
  void LoadLastSavedGame(void) override {}
  BOOL IsChatLineOpen(void) override { return FALSE; }
  void OpenChatLine(void) override {}
  void CloseChatLine(void) override {}
  BOOL IsRunningTest(void) override { return FALSE; }
  void EndTest(void) override {}
  void StopGame(void) override {}
  BOOL IsProfilerShown(void) override { return FALSE; }
  BOOL GetViewPlacement(Vector3f &, Vector3f &) override { return FALSE; }
};
