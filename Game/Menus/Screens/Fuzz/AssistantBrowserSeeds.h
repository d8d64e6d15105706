#pragma once
// The assistant browser fuzz entry's seeds (AssistantBrowserFuzzing.h),
// named: a holder read on by space and left, the end of the game's locked
// page unlocked by OK, no holder at all, and a holder cut short at the end
// of a game that does not let one leave yet.

#include "Game/Menus/Screens/Fuzz/AssistantBrowserFuzzing.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include <string>
#include <utility>
#include <vector>

// Frames of a pause and a command: the commands given, with a frame of no
// command before each (a quarter of a second in all), then a second of
// frames without commands, time enough to slide out.
inline std::string obfSeedFrames(const std::vector<INDEX> &aiCommands) {
  std::string str;
  for (INDEX i : aiCommands) {
    str += (char)106, str += (char)0xFF;
    str += (char)106, str += (char)i;
  }
  for (INDEX i = 0; i < 4; i++) str += (char)0xFF, str += (char)0xFF;
  return str;
}

inline std::vector<std::pair<std::string, std::string>> obfSeeds(BOOL bForgetWholeStock = TRUE) {
  // Four messages of four themes, the hint read, the weapon viewed last.
  const std::string strHolder = nmhFuzzHolderSeed(bForgetWholeStock);
  std::vector<std::pair<std::string, std::string>> aSeeds;
  aSeeds.emplace_back("read-on-and-leave",
                      obfSeed(0x08, strHolder,
                              obfSeedFrames({MC_SPACE, MC_SPACE, MC_DOWN, MC_RIGHT, MC_SPACE, MC_SPACE, MC_BACK})));
  aSeeds.emplace_back("end-of-game-unlocked",
                      obfSeed(0x0F, strHolder, obfSeedFrames({MC_SPACE, MC_OK, MC_LEFT, MC_UP, MC_F2, MC_OK, MC_BACK})));
  // No holder in the bytes, a message to open on that is not there.
  aSeeds.emplace_back("no-holder", obfSeed(0x70, "", obfSeedFrames({MC_RIGHT, MC_RIGHT, MC_LEFT, MC_SPACE, MC_BACK})));
  // A holder cut short, at the end of a game that does not let one leave.
  aSeeds.emplace_back("end-of-game-held",
                      obfSeed(0xC6, strHolder.substr(0, strHolder.size() / 2),
                              obfSeedFrames({MC_SPACE, MC_SPACE, MC_F1, MC_F3, MC_OK, MC_BACK})));
  return aSeeds;
}
