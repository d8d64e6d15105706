#pragma once
// A launch table for a speed and a gravity from outside bytes (as a ".cb"
// and the game's parameters give them), for the fuzz entry point and the
// test that runs it: the table is built, then 1,000 lookups and sampled
// paths of distances, heights and flags drawn from the bytes. Whatever the
// bytes hold, a table is built only for a speed in (0, 200] and a gravity
// above 0, its lists stay sorted by height, a lookup that fails answers 0,
// one that succeeds answers a finite pitch no steeper than straight up, and
// every sampled path starts at the launch point, stays finite and ends.

#include "Game/AI/GenericBehaviors/Launches/LaunchTable.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#define AI_FUZZ_LAUNCH_QUERIES 1000

// The bytes taken in turn, from the start again at their end; zeros when
// there are none.
class CFuzzLaunchBytes {
public:
  CFuzzLaunchBytes(const uint8_t *pub, size_t ct) : flb_pub(pub), flb_ct(ct) {}
  uint8_t Byte(void) {
    if (flb_ct == 0) return 0;
    const uint8_t ub = flb_pub[flb_i % flb_ct];
    flb_i++;
    return ub;
  }
  FLOAT Float(void) {
    uint8_t aub[4];
    for (uint8_t &ub : aub) ub = Byte();
    FLOAT f;
    memcpy(&f, aub, 4);
    return f;
  }
private:
  const uint8_t *flb_pub;
  size_t flb_ct;
  size_t flb_i = 0;
};

// A seed: the speed and the gravity, then lookups as flags, distance and
// height.
inline std::string aiFuzzLaunchSeed(FLOAT fSpeed, FLOAT fGravity) {
  std::string str;
  const auto AddFloat = [&](FLOAT f) { str.append(reinterpret_cast<const char *>(&f), 4); };
  AddFloat(fSpeed);
  AddFloat(fGravity);
  const FLOAT afQueries[][2] = {{15.0f, 0.0f}, {20.0f, 3.0f}, {8.0f, -6.0f}, {29.0f, -1.0f}, {3.0f, 10.0f}};
  const uint8_t aubFlags[] = {1, 6, 10, 18, 31};
  for (size_t i = 0; i < 5; i++) {
    str.push_back((char)aubFlags[i]);
    AddFloat(afQueries[i][0]);
    AddFloat(afQueries[i][1]);
  }
  return str;
}

inline BOOL aiFuzzLaunchTable(const uint8_t *pub, size_t ct) {
  CFuzzLaunchBytes flb(pub, ct);
  const FLOAT fSpeed = flb.Float(), fGravity = flb.Float();
  CGlobalGameJorrParams ggp;
  ggp.ggp_fDefaultGravity = fGravity;
  CGlobalGameJorrParams *pggpSaved = prjGetGlobalGameJorrParams();
  prjSetGlobalGameJorrParams(&ggp);
  CLaunchTable lt;
  const BOOL bBuilt = lt.Build(fSpeed);
  prjSetGlobalGameJorrParams(pggpSaved);
  const BOOL bGood = std::isfinite(fSpeed) && fSpeed > 0.0f && fSpeed <= LT_MAX_LAUNCH_SPEED &&
                     std::isfinite(fGravity) && fGravity > 0.0f;
  if (bBuilt && !bGood) return FALSE;
  if (!bBuilt && lt.lt_albBuckets.Count() != 0) return FALSE;
  for (INDEX i = 0; i < lt.lt_albBuckets.Count(); i++) {
    for (const CStaticStackArray<CLaunchPoint> &alp : lt.lt_albBuckets[i].lb_alpFamilies) {
      for (INDEX j = 1; j < alp.Count(); j++) {
        if (alp[j - 1].lp_fHeight > alp[j].lp_fHeight) return FALSE;
      }
    }
  }
  CLaunchPath lp;
  for (INDEX iQuery = 0; iQuery < AI_FUZZ_LAUNCH_QUERIES; iQuery++) {
    const ULONG ulFlags = flb.Byte() & LRF_ALL;
    const FLOAT fDistance = flb.Float(), fHeight = flb.Float();
    FLOAT fPitch = 1.0f, fTime = 1.0f;
    FLOAT fPathPitch = fHeight;  // any number, when the lookup has none
    if (lt.Lookup(ulFlags, fDistance, fHeight, fPitch, fTime)) {
      if (!std::isfinite(fPitch) || !std::isfinite(fTime) || fPitch > 1.5707964f) return FALSE;
      fPathPitch = fPitch;
    } else if (fPitch != 0.0f || fTime != 0.0f) {
      return FALSE;
    }
    if (!lt.SamplePath(fPathPitch, fDistance, fHeight, lp)) continue;
    if (lp.lp_avPoints.Count() < 1 || !(lp.lp_avPoints[0] == Vector2f(0, 0))) return FALSE;
    // One point a step at most, and the steps end with the longest flight.
    const FLOAT fSteps = lt.lt_fLongestFlight / (0.25f / lt.lt_fLaunchSpeed) + 4.0f;
    if ((FLOAT)lp.lp_avPoints.Count() > fSteps) return FALSE;
    for (INDEX i = 0; i < lp.lp_avPoints.Count(); i++) {
      if (!std::isfinite(lp.lp_avPoints[i].x) || !std::isfinite(lp.lp_avPoints[i].y)) return FALSE;
    }
    if (!std::isfinite(lp.lp_vArrival.x) || !std::isfinite(lp.lp_vArrival.y)) return FALSE;
  }
  return TRUE;
}
