#pragma once
// The resolution texts fuzz entry's seeds (ResolutionTextsFuzzing.h), named:
// a desktop's modes in a window on a 1920 x 1080 monitor, the same in full
// screen, sizes of 0 and below, and the ends of the number range.

#include "Game/Menus/Screens/Fuzz/Options/ResolutionTextsFuzzing.h"
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

inline std::vector<std::pair<std::string, std::string>> rtfSeeds(void) {
  std::vector<std::pair<std::string, std::string>> aSeeds;
  const std::initializer_list<Vector2l> avDesktop = {
    Vector2l(2560, 1440), Vector2l(800, 600),  Vector2l(1920, 1080), Vector2l(1280, 1024),
    Vector2l(1366, 768),  Vector2l(1920, 1200), Vector2l(1024, 768), Vector2l(1280, 800)};
  aSeeds.emplace_back("window", rtfSeed(1920, 1080, avDesktop));
  aSeeds.emplace_back("full-screen", rtfSeed(0, 0, avDesktop));
  aSeeds.emplace_back("no-sizes", rtfSeed(0, 0, {Vector2l(0, 0), Vector2l(0, 768), Vector2l(-1024, 768),
                                                  Vector2l(1024, -768), Vector2l(-4, -3)}));
  aSeeds.emplace_back("range-ends", rtfSeed(INT32_MAX, INT32_MIN, {Vector2l(INT32_MIN, INT32_MIN), Vector2l(INT32_MAX, 1),
                                                                   Vector2l(INT32_MIN, -1), Vector2l(INT32_MAX, INT32_MAX),
                                                                   Vector2l(1, INT32_MIN)}));
  return aSeeds;
}
