#pragma once
// The assistant browser fuzz entry's seeds (AssistantBrowserFuzzing.h),
// named: a plain holder read on by space and left, the end of the game's
// locked page unlocked by OK, a holder of three themes with paths outside
// it, and one with messages without data or text in themes without tabs.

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

inline std::vector<std::pair<std::string, std::string>> obfSeeds(void) {
  // Unread (0x06) and read (0x07) messages with data and text, of the
  // categories strategy (0), hint (1 << 3) and weapon (3 << 3).
  const char chStrategy = 0x06, chHint = 0x0E, chHintRead = 0x0F, chWeapon = 0x1E;
  const std::string strNoPaths = {(char)-1, (char)-1, (char)-1, (char)-1};
  std::vector<std::pair<std::string, std::string>> aSeeds;
  aSeeds.emplace_back("read-on-and-leave",
                      obfSeed(0x08, {{chStrategy}, {chHint, chHintRead}, {}, {}, {chWeapon}, {}, {}}, 0, strNoPaths,
                              obfSeedFrames({MC_SPACE, MC_SPACE, MC_DOWN, MC_RIGHT, MC_SPACE, MC_SPACE, MC_BACK})));
  aSeeds.emplace_back("end-of-game-unlocked",
                      obfSeed(0x0F, {{chStrategy}, {chHint}, {}, {}, {}, {}, {}}, 3, {0, 0, 1, 0},
                              obfSeedFrames({MC_SPACE, MC_OK, MC_LEFT, MC_UP, MC_F2, MC_OK, MC_BACK})));
  aSeeds.emplace_back("paths-outside-the-holder",
                      obfSeed(0x60 | 0x10, {{chStrategy, chStrategy}, {chHint}, {}}, 3, {5, 0, 1, 9},
                              obfSeedFrames({MC_RIGHT, MC_RIGHT, MC_LEFT, MC_SPACE, MC_SPACE, MC_SPACE})));
  // At the end of a game that does not let one leave yet: no data (0x00),
  // data without text (0x02), and messages filed in the map, the
  // statistics and beyond the seven themes.
  aSeeds.emplace_back("broken-messages-and-themes",
                      obfSeed(0xC6, {{0x00, 0x02}, {0x02}, {chHint}, {}, {}, {chWeapon}, {chStrategy}, {chHint}, {chHint}},
                              3, {2, 0, 8, 0}, obfSeedFrames({MC_SPACE, MC_SPACE, MC_F1, MC_F3, MC_OK, MC_BACK})));
  return aSeeds;
}
