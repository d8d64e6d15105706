#pragma once
// The message box fuzz entry's seeds (MessageBoxFuzzing.h), named: each
// type answered by back and by OK, a countdown that runs out, a text with
// the old parameter text's separators and broken UTF-8, and a list of
// values of the wrong kinds.

#include "Game/Menus/Screens/Fuzz/MessageBoxFuzzing.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include <string>
#include <utility>
#include <vector>

inline std::vector<std::pair<std::string, std::string>> mbfSeeds(void) {
  const std::string strBoth = mbfSeedText(0, "Quit") + mbfSeedText(1, "RORUMenu.Sure=Are you sure?");
  const std::string strBack(1, (char)MC_BACK), strOk(1, (char)MC_OK);
  std::vector<std::pair<std::string, std::string>> aSeeds;
  for (INDEX iType = WMBT_OK; iType <= WMBT_YESNO; iType++) {
    const std::string strParams = strBoth + mbfSeedIndex(2, iType);
    aSeeds.emplace_back("type" + std::to_string(iType) + "-back",
                        mbfSeed(1280, 720, 0.0f, 0.0f, 1, strParams, 3, strBack));
    aSeeds.emplace_back("type" + std::to_string(iType) + "-ok-then-left",
                        mbfSeed(640, 480, 1.5f, 0.0f, 1, strParams, 3, strOk + std::string(1, (char)MC_LEFT) + strOk));
  }
  aSeeds.emplace_back("countdown-runs-out",
                      mbfSeed(1920, 1080, 0.0f, 2.0f, 1, strBoth + mbfSeedIndex(2, WMBT_YESNO), 3,
                              std::string(6, (char)MC_UP)));
  aSeeds.emplace_back("separators-and-broken-utf8",
                      mbfSeed(320, 200, 0.0f, 0.0f, 1,
                              mbfSeedText(1, "a;Buttons;=0;b\n\xc3\x84\xe2\x82 \xff;=") + mbfSeedIndex(2, WMBT_OK),
                              2, strBack));
  std::string strWrongKinds = {(char)1, (char)2, 0, 0, (char)0x80, (char)0x3F};
  strWrongKinds += mbfSeedIndex(3, 0x12345678) + mbfSeedIndex(0, 7) + std::string{(char)3, (char)1};
  aSeeds.emplace_back("wrong-kinds-no-buttons", mbfSeed(0, 0, -1.0f, -3.0f, 0, strWrongKinds, 4, strBack + strOk));
  return aSeeds;
}
