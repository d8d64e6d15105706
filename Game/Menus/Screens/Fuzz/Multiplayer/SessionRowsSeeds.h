#pragma once
// The session rows fuzz entry's seeds (SessionRowsFuzzing.h), named: a
// plain session, one reporting too many players, one whose counts sum
// below zero, a slow one and one whose numbers do not read.

#include "Game/Menus/Screens/Fuzz/Multiplayer/SessionRowsFuzzing.h"
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

inline std::string srSlotBytes(std::initializer_list<ULONG> aulWords) {
  std::string str;
  for (ULONG ul : aulWords) {
    for (INDEX i = 0; i < 4; i++) str.push_back((char)((ul >> (8 * i)) & 0xFF));
  }
  return str;
}

inline std::vector<std::pair<std::string, std::string>> srSeeds(void) {
  std::vector<std::pair<std::string, std::string>> aSeeds;
  aSeeds.emplace_back("plain", srSlotBytes({45, 2, 1, 1, 0}) +
                                 "Server=Host\nLevel=Content/BrovikVimo/Levels/A.wld\nDifficulty=Hard\n"
                                 "Scoremultiplier=2\nDifficultyCustomized=1\nHostID=1100001000004d2");
  aSeeds.emplace_back("crowded", srSlotBytes({10, 5, 20, 5, 3}) + "Server=Big");
  aSeeds.emplace_back("below-zero", srSlotBytes({10, 0, 0xFFFFFFFBUL, 0, 2}) + "Server=Odd");
  aSeeds.emplace_back("slow", srSlotBytes({12000, 3, 1, 0, 0}) + "Server=Far");
  aSeeds.emplace_back("unreadable", srSlotBytes({0xFFFFFFFFUL, 0x7FFFFFFFUL, 0x7FFFFFFFUL, 0x7FFFFFFFUL, 0x7FFFFFFFUL}) +
                                      "Server=RORU%1=<b>\nScoremultiplier=x9\nDifficultyCustomized=yes\n"
                                      "Difficulty=%1\nLevel=../../etc/passwd");
  return aSeeds;
}
