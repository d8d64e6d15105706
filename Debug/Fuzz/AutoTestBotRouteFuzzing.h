#pragma once
// The test bot on a route of level content that the bytes make, in the
// puppet fuzz world: up to 16 markers with any placement, flags, entity
// flags, wait time (not finite too), next link (another marker, a plain
// path marker, the world information, none) and entity to use, any first
// marker, mode 1 or 2, and 2,000 steps with the clock and the player moved
// as the bytes say.
// Whatever the route, every step ends, and once the bot has started its
// route the bottom of its stack is the dummy goal while it runs. Shared by
// the fuzz entry point and the tests.

#include "Game/Weapons/Fuzz/WeaponFiringFuzzing.h"
#include "Debug/TestBot/AutoTestBot.h"
#include "Debug/TestBot/AutoTestBotMarker.h"
#include "Game/Input/ProjectInputCvars.h"
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// The bytes read in turn, zero past the end.
class CAtbFuzzBytes {
public:
  CAtbFuzzBytes(const uint8_t *pub, size_t ct) : afb_pub(pub), afb_ct(ct) {}
  UBYTE Next(void) { return afb_i < afb_ct ? afb_pub[afb_i++] : 0; }
  FLOAT Coordinate(void) { return (FLOAT)(SBYTE)Next() * 0.5f; }
  // A point within 64 m across and 6.4 m up or down.
  Vector3f Point(void) {
    const FLOAT fX = Coordinate(), fY = Coordinate() * 0.1f;
    return Vector3f(fX, fY, Coordinate());
  }

private:
  const uint8_t *afb_pub;
  size_t afb_ct;
  size_t afb_i = 0;
};

// Whether the run kept the bot's stack sound.
inline BOOL dbgFuzzAutoTestBotRoute(const uint8_t *pubData, size_t ctData) {
  CPlayerPuppetEntity *ppl = wpnFuzzPlayer();
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CAtbFuzzBytes fb(pubData, ctData);
  const INDEX iCheats = cht_bEnableCheats, iMode = cht_iAutoTestBot;
  const BOOL bGod = cht_bGod, bAmmo = cht_bInfiniteAmmo;
  const Time tmBefore = pfw.pfw_psim->sim_tmCurrent;
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();

  std::vector<CAutoTestBotMarkerEntity *> apen;
  const INDEX ctMarkers = fb.Next() % 17;
  for (INDEX i = 0; i < ctMarkers; i++) {
    CAutoTestBotMarkerEntity *pen = new (mdTypeOf<CAutoTestBotMarkerEntity>()) CAutoTestBotMarkerEntity;
    wldAddEntity(pen);
    pen->OnCreate(nullptr);
    apen.push_back(pen);
  }
  CPathMarkerEntity *penPlain = new (mdTypeOf<CPathMarkerEntity>()) CPathMarkerEntity;
  wldAddEntity(penPlain);
  penPlain->OnCreate(nullptr);
  for (CAutoTestBotMarkerEntity *pen : apen) {
    const UBYTE ubKind = fb.Next();
    Vector3f v(fb.Coordinate(), fb.Coordinate(), fb.Coordinate());
    if (ubKind == 0xFF) v.x = fNaN;
    pen->SetPlacement(QuatVect(Quaternion::Identity(), v));
    pen->en_ulMarkerFlags = fb.Next();
    const UBYTE ubEntityFlags = fb.Next();
    pen->en_ulFlags = ubEntityFlags & 0x7;
    // The upper bits name what the marker has used: another marker, the
    // plain path marker or the world information (none of them usable).
    if (const INDEX iUse = ubEntityFlags >> 3) {
      const INDEX iUsed = (iUse - 1) % (ctMarkers + 2);
      pen->en_henUse = iUsed < ctMarkers ? (SBaseEntity *)apen[iUsed]
                       : iUsed == ctMarkers ? (SBaseEntity *)penPlain
                                            : dynamic_cast<SBaseEntity *>(pfw.pfw_pwie);
    }
    const UBYTE ubWait = fb.Next();
    pen->en_fWaitTime = ubWait == 0xFF ? fNaN : ubWait == 0xFE ? fInf : (FLOAT)ubWait * 0.1f - 1.0f;
    const INDEX iNext = fb.Next() % (ctMarkers + 3);
    if (iNext < ctMarkers) pen->en_henNextMarker = apen[iNext];
    else if (iNext == ctMarkers) pen->en_henNextMarker = penPlain;
  }
  const INDEX iFirst = fb.Next() % (ctMarkers + 3);
  CEntity *penFirst = iFirst < ctMarkers ? (CEntity *)apen[iFirst] : iFirst == ctMarkers ? (CEntity *)penPlain
                      : iFirst == ctMarkers + 1                       ? (CEntity *)pfw.pfw_pwie
                                                                      : nullptr;
  pfw.pfw_pwie->en_henFirstAutoTestBotMarker = penFirst;

  cht_bEnableCheats = 2;
  cht_iAutoTestBot = 1 + (fb.Next() & 1);
  CAutoTestBotEntity *pbot = new (mdTypeOf<CAutoTestBotEntity>()) CAutoTestBotEntity;
  wldAddEntity(pbot);
  pbot->OnCreate(nullptr);
  pbot->SetPlayerBrain(dynamic_cast<CPlayerBrainEntity *>(ppl->en_henBrain.Get()));
  pbot->Start();
  BOOL bOk = TRUE;
  BOOL bStarted = FALSE;
  for (INDEX iStep = 0; iStep < 2000 && bOk; iStep++) {
    const UBYTE ub = fb.Next();
    // Mostly a tenth of a second, now and then half a minute.
    pfw.pfw_psim->sim_tmCurrent.value += (ub & 0x80) ? (SQUAD)30 << 32 : (SQUAD)429496729;
    if (ub & 0x40) ppl->Teleport(QuatVect(Quaternion::Identity(), Vector3f(fb.Coordinate(), 0, fb.Coordinate())));
    if (ub == 0x3F && !apen.empty()) {
      // A chapter reset takes a marker away.
      CAutoTestBotMarkerEntity *pen = apen.back();
      apen.pop_back();
      pen->Delete();
    }
    pfw.pfw_psim->sim_bPaused = FALSE;
    pbot->OnStep();
    if (!pbot->IsRunning()) break;
    const INDEX ct = pbot->en_cbgiGoalInfoStack.Count();
    if (ct > 0) bStarted = TRUE;
    if (bStarted && (ct == 0 || pbot->en_cbgiGoalInfoStack[0]->bgi_gkKind != ATBGK_DUMMY)) bOk = FALSE;
  }
  pbot->Delete();
  for (CAutoTestBotMarkerEntity *pen : apen) pen->Delete();
  penPlain->Delete();
  pfw.pfw_pwie->en_henFirstAutoTestBotMarker = nullptr;
  pfw.pfw_psim->sim_bPaused = FALSE;
  pfw.pfw_psim->sim_tmCurrent = tmBefore;
  // The bot gave the cheats back when it was deleted.
  if (cht_bGod != bGod || cht_bInfiniteAmmo != bAmmo) bOk = FALSE;
  cht_bEnableCheats = iCheats;
  cht_iAutoTestBot = iMode;
  return bOk;
}

// Seeds: a looping chain of three, a chain into a plain path marker with
// a wait that is not finite, markers whose placement is not finite, one
// of them taken away on the way, and a chain whose markers wait and use
// each other, the used one taken away.
inline std::vector<std::string> dbgAutoTestBotRouteSeeds(void) {
  const std::vector<std::vector<UBYTE>> aaub = {
    {3, 0, 0x10, 0, 0x10, 0x00, 0, 0x14, 1, 0, 0x20, 0, 0x10, 0x04, 4, 0, 2, 0, 0x30, 0, 0x10, 0x40, 0, 0xFF, 0, 0, 1},
    {2, 0, 0x08, 0, 0x08, 0x21, 0, 0x0A, 1, 0, 0x10, 0, 0x10, 0x02, 0, 0xFE, 2, 0, 0, 0x80, 0x80, 0x41, 5, 5, 0x80},
    {2, 0xFF, 0x08, 0, 0x08, 0x20, 0, 0x0A, 1, 0xFF, 0x10, 0, 0x10, 0, 0, 0x14, 0, 0, 1, 0x80, 0x80, 0x3F, 0x80},
    {2, 0, 0, 0, 0, 0x00, 0x10, 20, 1, 0, 10, 0, 0, 0x10, 0x08, 0, 2, 0, 0, 1, 1, 1, 1, 0x3F, 1, 1, 0x80, 1},
  };
  std::vector<std::string> astr;
  for (const std::vector<UBYTE> &aub : aaub) astr.emplace_back(aub.begin(), aub.end());
  return astr;
}
