#pragma once
// The relative-box fuzz entry's seeds (RelativeBoxFuzzing.h), named: the
// whole parent, the safe area's inside, a free strip at the bottom, half
// the parent, plain sizes at a large scale, and the values at the edges of
// each rule's range.

#include "Game/Menus/Screens/Fuzz/RelativeBoxFuzzing.h"
#include <cfloat>
#include <string>
#include <utility>
#include <vector>

inline std::vector<std::pair<std::string, std::string>> rbfSeeds(void) {
  std::vector<std::pair<std::string, std::string>> aSeeds;
  aSeeds.emplace_back("whole-parent", rbfSeed(Box2f(1000000, 1000000, 1000000, 1000000), 1280, 720, 1, 1, 1, 1280, 720));
  aSeeds.emplace_back("inside-safe-area",
                      rbfSeed(Box2f(201000, 1005000, 199000, 995000), 1280, 720, 1, 0.75f, 0.5f, 1280, 720));
  aSeeds.emplace_back("free-bottom", rbfSeed(Box2f(1000000, 1000000, 1000000, 995000), 640, 480, 1, 1, 1, 640, 480));
  aSeeds.emplace_back("half-parent", rbfSeed(Box2f(-999500, 0, 1000000, -999500), 300, 200, 1, 1, 1, 800, 600));
  aSeeds.emplace_back("plain-sizes", rbfSeed(Box2f(10, 20, 300000, 100000), 400, 300, 2.5f, 1, 1, 1920, 1080));
  aSeeds.emplace_back("range-edges",
                      rbfSeed(Box2f(-300000, 300001, 100001, -FLT_MAX), FLT_MAX, -FLT_MAX, FLT_MAX, 0, 2, 0, 65535));
  return aSeeds;
}
