#pragma once
// A saved-game store for the menu screens' tests: its saved games are the
// identifiers the test lists, and it counts its enumerations. A test that
// holds sgts_mx keeps a running enumeration from ending.

#include "Engine/Files/GameData/GameDataManager.h"
#include <mutex>
#include <string>
#include <vector>

class CSavedGamesTestStore : public CGameDataManagerImp {
public:
  std::mutex sgts_mx;
  std::vector<std::string> sgts_astrIdentifiers;
  INDEX sgts_ctEnumerations = 0;
  void EnumerateSavedGames(CSavedGameList &apsg) override {
    std::lock_guard<std::mutex> lg(sgts_mx);
    sgts_ctEnumerations++;
    for (const std::string &str : sgts_astrIdentifiers) {
      CSavedGame *psg = new (mdTypeOf<CSavedGame>()) CSavedGame;
      psg->sg_strIdentifier = str.c_str();
      apsg.Push() = psg;
    }
  }
};
