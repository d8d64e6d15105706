#pragma once
// What both sides of the credits benchmark show at 1280 x 720: a credits
// text of 10,000 lines rolling up through the credits' box, each line
// centred, only the lines that overlap the box drawn, and the copyright
// notice under it. Frame i shows the roll at the fraction
// csbProgress(i) of its way: the first line's top at
// H - p * (N * h + H) for the box's height H and the line pitch h.

#include <cstdio>
#include <string>

constexpr int CSB_WIDTH = 1280;
constexpr int CSB_HEIGHT = 720;
constexpr int CSB_LINES = 10000;
constexpr int CSB_FRAMES = 200;
// The clear colour of every frame (0xAARRGGBB).
constexpr unsigned int CSB_BACKGROUND = 0xFF101018u;
#define CSB_NOTICE "All trademarks and copyrights belong to their respective owners."

// Line i: lines of different lengths, a few of them empty.
inline std::string csbLine(int iLine) {
  if (iLine % 9 == 8) return std::string();
  char str[80];
  static const char *const _astrRoles[] = {"Programming", "Level Design", "Sound and Music", "Quality Assurance",
                                           "Art Direction"};
  snprintf(str, sizeof(str), "%s %05d - The Sample Team", _astrRoles[iLine % 5], iLine);
  return str;
}
inline std::string csbText(void) {
  std::string str;
  for (int i = 0; i < CSB_LINES; i++) {
    if (i > 0) str += "\n";
    str += csbLine(i);
  }
  return str;
}

// The fraction of the roll frame i shows: 997 positions spread over the
// whole roll.
inline double csbProgress(int iFrame) { return ((double)(iFrame % 997) + 0.5) / 997.0; }

// The credits' box on the screen in pixels at this size, and the line
// pitch of its font, as the engine's layout gives them (the engine's side
// reports its own to be compared). Both sides draw their lines that high.
constexpr int CSB_BOX_Y0 = 135, CSB_BOX_Y1 = 596;
constexpr float CSB_LINE_PIXELS = 44.5f;
