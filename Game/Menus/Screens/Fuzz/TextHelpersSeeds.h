#pragma once
// The text helpers fuzz entry's seeds (TextHelpersFuzzing.h), named: a
// match, an escape, the step bound, Cyrillic and broken UTF-8, lines.

#include "Game/Menus/Screens/Fuzz/TextHelpersFuzzing.h"
#include <string>
#include <utility>
#include <vector>

// The bytes of a pattern and a text.
inline std::string thSeed(const std::string &strPattern, const std::string &strText) {
  return std::string(1, (char)strPattern.size()) + strPattern + strText;
}

inline std::vector<std::pair<std::string, std::string>> thSeeds(void) {
  std::vector<std::pair<std::string, std::string>> aSeeds;
  aSeeds.emplace_back("star-match", thSeed("a*b", "axxb"));
  aSeeds.emplace_back("question-mark", thSeed("a?b", "ab"));
  aSeeds.emplace_back("escaped-star", thSeed("\\*", "*"));
  aSeeds.emplace_back("step-bound", thSeed("*aaaaaaaaab", std::string(100, 'a') + "b"));
  aSeeds.emplace_back("cyrillic", thSeed("*", "привет, мир! 2026"));
  aSeeds.emplace_back("broken-utf8", thSeed("\xD0", "a\x80\xE2\x82\n\xF0\x9F\x98"));
  aSeeds.emplace_back("lines", thSeed("first*", "first\nsecond\r\nthird"));
  return aSeeds;
}
