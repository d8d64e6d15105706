#pragma once
// A world-info stand-in for tests: every operation does nothing, and tests
// that need one answer override only that.

#include "Game/Rules/WorldInfoEntity.h"

class CTestWorldInfo : public CWorldInfoEntity {
public:
  CGameInfoEntity *GetGameInfo(void) override { return nullptr; }
  CCameraEntity *GetCamera(void) override { return nullptr; }
  void SetRealTimeFactor(FLOAT) override {}
  void cliResetWorldToCurrentChapter(void) override {}
  void cliResetWorldToFirstChapter(void) override {}
  void cliResetWorldToPreviousChapter(void) override {}
  void cliResetWorldToNextChapter(void) override {}
  void cliStoreFavoriteChapter(void) override {}
  void cliRestoreFavoriteChapter(void) override {}
  void cliJumpToNextLevel(void) override {}
  FLOAT GetPlayedSeconds(void) override { return 0.0f; }
};
