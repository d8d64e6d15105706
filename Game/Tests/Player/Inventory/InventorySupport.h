#pragma once
// A game with its own global parameters and a player in slot 0, for the
// tests of what the player carries; the clock starts at 10 s.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Player/Inventory/PlayerInventory.h"

class InventoryFixture : public GameInfoFixture {
protected:
  CGlobalGameJorrParams *if_pggpSaved = nullptr;
  CGlobalGameJorrParams if_ggp;
  CPlayerPuppetEntity *if_ppup = nullptr;

  void SetUp(void) override {
    GameInfoFixture::SetUp();
    if_pggpSaved = prjGetGlobalGameJorrParams();
    prjSetGlobalGameJorrParams(&if_ggp);
    if_ppup = NewPlayer(0, "Ann", Vector3f(0, 0, 0));
    SetTime(10.0f);
  }
  void TearDown(void) override {
    prjSetGlobalGameJorrParams(if_pggpSaved);
    GameInfoFixture::TearDown();
  }
  // The running game's type (the project's parameters; restored by the
  // fixture's game, which the test owns).
  void SetGameType(EGameType gt) { ecf_game.pi_pppParams->sgp_gtGameType = gt; }
  void SetDifficulty(EGameDifficulty gd) { gi_pgie->en_gamGameParams.sgp_doDifficulty.do_gdDifficulty = gd; }
  CPlayerInventory &Inventory(void) { return if_ppup->en_piPlayerInventory; }
  static Time Seconds(DOUBLE dSeconds) { return Time{(SQUAD)(dSeconds * (DOUBLE)TIM_ONESECOND)}; }
};
