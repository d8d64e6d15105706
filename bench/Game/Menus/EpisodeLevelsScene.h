#pragma once
// What both sides of the episode-levels benchmark show at 1280 x 720: one
// episode's 200 levels in a scrolled list with a scroll bar, and beside it
// the info panel of the focused level, a played one (its episode, high
// score, kills, secrets, playing time, estimated time and difficulty).
// Each frame the focus goes one row down (starting over at the top), the
// list scrolled so that the focused row is in view.

#include <cstdio>
#include <string>

constexpr int ELB_WIDTH = 1280;
constexpr int ELB_HEIGHT = 720;
constexpr int ELB_LEVELS = 200;
constexpr int ELB_FRAMES = 400;
// The clear colour of every frame (0xAARRGGBB).
constexpr unsigned int ELB_BACKGROUND = 0xFF203040u;
#define ELB_EPISODE "Bench Episode"

// The level's caption and world file (sorted as listed).
inline std::string elbLevelCaption(int iLevel) {
  char str[32];
  snprintf(str, sizeof(str), "Bench Level %03d", iLevel);
  return str;
}
inline std::string elbLevelWorld(int iLevel) {
  char str[64];
  snprintf(str, sizeof(str), "Content/BrovikVimo/Levels/Bench/L%03d.wld", iLevel);
  return str;
}

// The played statistics of every level, as its profile record holds them.
constexpr long long ELB_SCORE_BASE = 1234567;
inline long long elbScore(int iLevel) { return ELB_SCORE_BASE + 1000LL * iLevel; }
inline int elbKills(int iLevel) { return 10 + iLevel % 30; }
constexpr int ELB_TOTAL_KILLS = 40;
inline int elbSecrets(int iLevel) { return iLevel % 7; }
constexpr int ELB_TOTAL_SECRETS = 7;
inline int elbPlaySeconds(int iLevel) { return 600 + 7 * iLevel; }
#define ELB_ETA "00:20:00"
constexpr int ELB_MULTIPLIER = 30;

// The list's row pitch and its view on the screen in pixels, as the
// screen's layout gives them at this size (the engine's side reports its
// own pitch to be compared).
constexpr int ELB_ROW_PIXELS = 30;
constexpr int ELB_LIST_X0 = 330, ELB_LIST_Y0 = 150, ELB_LIST_X1 = 1160, ELB_LIST_Y1 = 594;
// The info panel left of the list: the picture's place, then its rows.
constexpr int ELB_INFO_X0 = 20, ELB_INFO_Y0 = 150, ELB_INFO_X1 = 310;

// The list's scroll offset (pixels) that brings the focused row into view,
// from the offset before: the row's top when it is above the view, its
// bottom at the view's bottom when it is below.
inline float elbScrollToRow(float fOffset, int iRow, float fPitch, float fView) {
  const float fTop = fPitch * (float)iRow, fBottom = fTop + fPitch;
  if (fTop < fOffset) return fTop;
  if (fBottom > fOffset + fView) return fBottom - fView;
  return fOffset;
}
