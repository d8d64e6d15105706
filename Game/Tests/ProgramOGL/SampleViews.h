#pragma once
// Looking at the sample level in a program test: the places the free camera
// looks down from, the player's fire, screenshots gathered into pictures
// of the test's own, and measures of regions of a picture (pixels
// 0xAARRGGBB, top row first).

#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Input/Controllers/SystemController.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

// Straight down, as the free camera's heading and pitch (radians).
inline const Vector3f svt_vLookDown(0.0f, -1.5707963f, 0.0f);
// The spot light shines down on the floor about (-3, 0, -5), where the
// broken crate's heap lies: open floor of its pool, seen from 5 m above.
inline const Vector3f svt_vSpotPoolEye(-3.0f, 5.0f, -5.0f);
inline const Vector3f svt_vSpotPoolFloor(-2.3f, 0.0f, -4.3f);
// Floor far from every light (tens of metres from the spot, the omni and the
// fast lights), seen the same way, on a tile of the pool's colour.
inline const Vector3f svt_vFarFloorEye(-17.0f, 5.0f, 27.0f);
inline const Vector3f svt_vFarFloor(-16.5f, 0.0f, 27.5f);
// The 1 m crate at (-12, 0.5, 20) in the sun, which shines along
// (0.446, -0.783, -0.433): its shadow falls on the floor beyond its +x and
// -z sides; the floor on the sun's side is lit. Both on tiles of one colour.
inline const Vector3f svt_vSunShadowEye(-12.0f, 6.0f, 20.0f);
inline const Vector3f svt_vShadowFloor(-11.25f, 0.0f, 19.25f);
inline const Vector3f svt_vLitFloor(-12.75f, 0.0f, 20.75f);

// The free camera at the place, looking the way.
inline void svtLookFrom(const Vector3f &vEye, const Vector3f &vAngles) {
  inp_mcManualCamera.mc_bOn = TRUE;
  inp_mcManualCamera.mc_vPosition = vEye;
  inp_mcManualCamera.mc_vAngles = vAngles;
  inp_mcManualCamera.mc_fFOV = 60.0f;
}

// Where the player's eye is and the way it looks (heading, pitch and bank,
// as the free camera takes them); false while there is no player.
inline BOOL svtPlayerEye(Vector3f &vEye, Vector3f &vAngles) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  CGameInfoEntity *pgie = pwie != nullptr ? pwie->en_henGameInfoEntity.Get() : nullptr;
  CPlayerPuppetEntity *ppup = pgie != nullptr ? pgie->GetOnlyPlayerPuppet() : nullptr;
  if (ppup == nullptr) return FALSE;
  const QuatVect qv = ppup->GetCameraPlacement();
  vEye = qv.v;
  vAngles = mthMatrixToAngles(mthQuaternionToMatrix(qv.q));
  return TRUE;
}

// The fire key (Right Control in the default bindings) down or up, as the
// window sends it: the next frame reads it.
inline void svtPressFire(BOOL bDown) {
  SDL_Window *pwnd = SDL_GL_GetCurrentWindow();
  SDL_Event e = {};
  e.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = pwnd != nullptr ? SDL_GetWindowID(pwnd) : 0;
  e.key.state = bDown ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = SDL_SCANCODE_RCTRL;
  e.key.keysym.sym = SDLK_RCTRL;
  SDL_PushEvent(&e);
}

// Screenshots are written once their frame is drawn: each one asked for
// here is read into its picture when the next one is asked for, or by
// svtReadLastShot after the run.
struct SSvtShots {
  std::filesystem::path ss_pathFolder;
  PIX ss_pixWidth = 0, ss_pixHeight = 0;
  std::vector<std::vector<ULONG> *> ss_apaul;  // in the order asked for
};
inline SSvtShots &svtShots(void) {
  static SSvtShots ss;
  return ss;
}
inline void svtSetShotFolder(const std::filesystem::path &pathFolder, PIX pixWidth, PIX pixHeight) {
  SSvtShots &ss = svtShots();
  ss.ss_pathFolder = pathFolder;
  ss.ss_pixWidth = pixWidth;
  ss.ss_pixHeight = pixHeight;
  ss.ss_apaul.clear();
}
inline void svtTakeScreenShot(std::vector<ULONG> &aul) {
  svtShots().ss_apaul.push_back(&aul);
  gfuTakeScreenShot();
}
// After the run: every screenshot, in the order taken, into its picture.
inline void svtReadShots(void) {
  SSvtShots &ss = svtShots();
  std::vector<std::filesystem::path> apath;
  std::error_code ec;
  for (const auto &de : std::filesystem::directory_iterator(ss.ss_pathFolder, ec)) apath.push_back(de.path());
  std::sort(apath.begin(), apath.end());
  for (size_t i = 0; i < apath.size() && i < ss.ss_apaul.size(); i++) {
    PIX pixW = 0, pixH = 0;
    std::vector<ULONG> aul;
    if (gfxTestReadTGA(apath[i].string(), pixW, pixH, aul) && pixW == ss.ss_pixWidth && pixH == ss.ss_pixHeight) {
      *ss.ss_apaul[i] = std::move(aul);
    }
  }
}

using SSvtRegion = prg::SPicRegion;

// The mean colour of the region, 0..1 per channel.
inline Color3f svtMean(const std::vector<ULONG> &aul, const SSvtRegion &rg) {
  const SSvtShots &ss = svtShots();
  DOUBLE dR = 0, dG = 0, dB = 0;
  INDEX ct = 0;
  for (PIX y = std::max<PIX>(rg.pr_y0, 0); y < std::min(rg.pr_y1, ss.ss_pixHeight); y++) {
    for (PIX x = std::max<PIX>(rg.pr_x0, 0); x < std::min(rg.pr_x1, ss.ss_pixWidth); x++) {
      const ULONG ul = aul[(size_t)(y * ss.ss_pixWidth + x)];
      dR += (ul >> 16) & 0xFF;
      dG += (ul >> 8) & 0xFF;
      dB += ul & 0xFF;
      ct++;
    }
  }
  if (ct == 0) return Color3f(0, 0, 0);
  return Color3f((FLOAT)(dR / ct / 255.0), (FLOAT)(dG / ct / 255.0), (FLOAT)(dB / ct / 255.0));
}
inline FLOAT svtLuminance(const Color3f &col) { return 0.299f * col.r + 0.587f * col.g + 0.114f * col.b; }
inline std::string svtDescribe(const Color3f &col) {
  return "(" + std::to_string(col.r) + ", " + std::to_string(col.g) + ", " + std::to_string(col.b) + ")";
}
// Sky: not dark, and more blue than red.
inline BOOL svtIsSky(const Color3f &col) { return svtLuminance(col) > 0.25f && col.b >= col.r; }

// The share of the region's pixels that differ by more than 24 in a channel.
inline FLOAT svtDifferentShare(const std::vector<ULONG> &aulA, const std::vector<ULONG> &aulB, const SSvtRegion &rg) {
  return prg::DifferentShare(aulA, aulB, svtShots().ss_pixWidth, rg, 24);
}

// The share of the region's pixels whose right or lower neighbour differs
// by more than the tolerance in a channel: edges and steps. A clear sky
// changes by less than a level from a pixel to the next.
inline FLOAT svtEdgeShare(const std::vector<ULONG> &aul, const SSvtRegion &rg, INDEX iTolerance) {
  const SSvtShots &ss = svtShots();
  auto Differ = [&](ULONG ulA, ULONG ulB) {
    BOOL b = FALSE;
    for (INDEX iShift : {0, 8, 16}) {
      b |= std::abs((INDEX)((ulA >> iShift) & 0xFF) - (INDEX)((ulB >> iShift) & 0xFF)) > iTolerance;
    }
    return b;
  };
  INDEX ct = 0, ctEdges = 0;
  for (PIX y = std::max<PIX>(rg.pr_y0, 0); y < std::min(rg.pr_y1, ss.ss_pixHeight) - 1; y++) {
    for (PIX x = std::max<PIX>(rg.pr_x0, 0); x < std::min(rg.pr_x1, ss.ss_pixWidth) - 1; x++) {
      const size_t i = (size_t)(y * ss.ss_pixWidth + x);
      ctEdges += Differ(aul[i], aul[i + 1]) || Differ(aul[i], aul[i + (size_t)ss.ss_pixWidth]);
      ct++;
    }
  }
  return ct > 0 ? (FLOAT)ctEdges / (FLOAT)ct : 0.0f;
}

// The region of 11 x 11 pixels around where a floor point shows from a free
// camera looking straight down from the eye (60 degrees across a 16:9 view,
// the top of the view towards -z).
inline SSvtRegion svtFloorRegion(const Vector3f &vFloor, const Vector3f &vEye) {
  const SSvtShots &ss = svtShots();
  const FLOAT fTanV = std::tan(30.0f * 3.14159265f / 180.0f) / (16.0f / 9.0f);
  const FLOAT fAspect = (FLOAT)ss.ss_pixWidth / (FLOAT)ss.ss_pixHeight;
  const FLOAT fDepth = vEye.y - vFloor.y;
  const FLOAT fX = (vFloor.x - vEye.x) / fDepth / (fTanV * fAspect);
  const FLOAT fY = (vFloor.z - vEye.z) / fDepth / fTanV;
  const PIX x = (PIX)std::lround((fX + 1.0f) * 0.5f * ss.ss_pixWidth);
  const PIX y = (PIX)std::lround((fY + 1.0f) * 0.5f * ss.ss_pixHeight);
  return SSvtRegion{x - 5, y - 5, x + 6, y + 6};
}

// Around the colt's muzzle in the player's view: the muzzle 0.215 m ahead of
// the model's origin, the colt 0.14 m right, 0.13 m down and 0.38 m ahead of
// the eye, drawn with a field of view of 65 degrees (as its rendering
// parameters give them), lies 62 % right and 69 % down the view.
inline SSvtRegion svtMuzzleRegion(PIX pixWidth, PIX pixHeight) {
  const PIX x = pixWidth * 62 / 100, y = pixHeight * 69 / 100;
  return SSvtRegion{x - 16, y - 16, x + 16, y + 16};
}

// Where the player's shot from the start hits: the view's centre, on the
// switch post 1.5 m ahead, where the dark middle of its hole of 20 cm shows
// some 20 pixels across (and more from the free camera's narrower view).
inline SSvtRegion svtHitRegion(PIX pixWidth, PIX pixHeight) {
  const PIX x = pixWidth / 2, y = pixHeight / 2;
  return SSvtRegion{x - 10, y - 10, x + 10, y + 10};
}
