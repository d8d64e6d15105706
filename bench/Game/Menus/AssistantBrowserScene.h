#pragma once
// What both sides of the assistant-browser benchmark show at 1280 x 720: the
// browser's tabs, one theme's 40 message rows in a scrolled list, the
// newest message (a title line and a body of 2,000 characters) wrapped in
// the text panel with its title above, and under the panels the cloud
// texture drawn twice as a square as long as the band's diagonal, turned
// both ways by the background's angle, which moves on by 0.2 radians a
// second at 60 frames a second.

#include <cmath>
#include <cstdio>
#include <string>

constexpr int ABB_WIDTH = 1280;
constexpr int ABB_HEIGHT = 720;
constexpr int ABB_MESSAGES = 40;
constexpr int ABB_BODY_CHARS = 2000;
constexpr int ABB_FRAMES = 200;
// The clear colour of every frame (0xAARRGGBB).
constexpr unsigned int ABB_CLEAR = 0xFF081008u;
// The browser opens on the newest unread message: the last one given.
constexpr int ABB_OPENED = ABB_MESSAGES - 1;

// The colours of the menus (0xAARRGGBB): texts, the panels' grid, the
// frames and the clouds' tint.
constexpr unsigned int ABB_COL_TEXT = 0xFF3EFF34u;
constexpr unsigned int ABB_COL_TEXT_MARKED = 0xFFB4FF5Au;
constexpr unsigned int ABB_COL_GRID = 0x403EFF34u;
constexpr unsigned int ABB_COL_FRAME = 0xB03EFF34u;

// The message's first line, its title.
inline std::string abbMessageTitle(int iMessage) {
  static const char *const astrTopics[] = {"the switch by the gate", "ammunition in the cellar", "the bridge's lever",
                                           "the guards' patrol",     "the secret in the well",   "healing at the shrine",
                                           "the sniper's tower",     "the locked armoury"};
  char str[80];
  snprintf(str, sizeof(str), "Hint %02d: %s", iMessage + 1, astrTopics[iMessage % 8]);
  return str;
}

// The message's body: the opened one 2,000 characters of sentences in
// paragraphs, the others a sentence.
inline std::string abbMessageBody(int iMessage) {
  static const char *const astrSentences[] = {
    "Keep to the shadow of the wall until the patrol has turned back towards the square.",
    "The lever on the far side lowers the bridge, but the noise brings the guards from the tower.",
    "Ammunition for the rifle lies in crates behind the barrels; shoot the lock to open them.",
    "When the horn sounds, the gate closes within ten seconds, so stay near it and be quick.",
    "A second path leads over the roofs; it is longer, yet nobody watches it after dark.",
    "The shrine restores your health once; save it for the fight in the courtyard ahead.",
  };
  if (iMessage != ABB_OPENED) return astrSentences[iMessage % 6];
  std::string str;
  for (int i = 0; (int)str.size() < ABB_BODY_CHARS; i++) {
    if (!str.empty()) str += i % 5 == 0 ? "\n" : " ";
    str += astrSentences[i % 6];
  }
  str.resize((size_t)ABB_BODY_CHARS);
  return str;
}

// The message's text as the holder keeps it: the title, a line feed and the
// body.
inline std::string abbMessageText(int iMessage) { return abbMessageTitle(iMessage) + "\n" + abbMessageBody(iMessage); }

// The tabs' captions as the browser shows them once it opened its message:
// the hints tab counts the others, still unread.
constexpr int ABB_TABS = 5;
inline std::string abbTabCaption(int iTab) {
  static const char *const astr[ABB_TABS] = {"Strategy", "Hints", "Enemies", "Weapons", "Statistics"};
  if (iTab != 1) return astr[iTab];
  char str[32];
  snprintf(str, sizeof(str), "%s (%d)", astr[iTab], ABB_MESSAGES - 1);
  return str;
}

// The clouds, 256 x 256 texels (0xAARRGGBB, row 0 on top): soft blobs of
// a few octaves of smooth noise that tile.
constexpr int ABB_CLOUDS_SIZE = 256;
inline unsigned int abbCloudsTexel(int x, int y) {
  auto Hash = [](int ix, int iy, int iPeriod) {
    unsigned int u = (unsigned int)((ix % iPeriod + iPeriod) % iPeriod) * 73856093u ^
                     (unsigned int)((iy % iPeriod + iPeriod) % iPeriod) * 19349663u;
    u = (u ^ (u >> 13)) * 1274126177u;
    return (float)((u ^ (u >> 16)) & 0xFFFFu) / 65535.0f;
  };
  float fSum = 0.0f, fWeight = 0.5f;
  for (int iOctave = 0, iCells = 4; iOctave < 4; iOctave++, iCells *= 2, fWeight *= 0.5f) {
    const float fX = (float)x * (float)iCells / (float)ABB_CLOUDS_SIZE;
    const float fY = (float)y * (float)iCells / (float)ABB_CLOUDS_SIZE;
    const int iX = (int)fX, iY = (int)fY;
    float tX = fX - (float)iX, tY = fY - (float)iY;
    tX = tX * tX * (3.0f - 2.0f * tX), tY = tY * tY * (3.0f - 2.0f * tY);
    const float f0 = Hash(iX, iY, iCells) + (Hash(iX + 1, iY, iCells) - Hash(iX, iY, iCells)) * tX;
    const float f1 = Hash(iX, iY + 1, iCells) + (Hash(iX + 1, iY + 1, iCells) - Hash(iX, iY + 1, iCells)) * tX;
    fSum += fWeight * (f0 + (f1 - f0) * tY);
  }
  const unsigned int ulAlpha = (unsigned int)std::lround(std::fmin(1.0f, std::fmax(0.0f, fSum * 1.6f - 0.4f)) * 255.0f);
  return ulAlpha << 24 | 0x00FFFFFFu;
}

// The panel grid, 16 x 16 texels repeated: a dot in the corner.
constexpr int ABB_GRID_SIZE = 16;
inline unsigned int abbGridTexel(int x, int y) { return x == 0 && y == 0 ? 0xFFFFFFFFu : 0x00FFFFFFu; }

// The background's angle in the frame (radians in [-pi, pi)).
inline float abbBackgroundAngle(int iFrame) {
  const double d = std::fmod(0.2 * (double)iFrame / 60.0 + M_PI, 2.0 * M_PI);
  return (float)(d - M_PI);
}
