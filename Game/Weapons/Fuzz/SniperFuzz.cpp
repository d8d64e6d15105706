// Any bytes as the sniper rifle's parameter file (binary or text metadata),
// then its scope drawn on the dummy device at every zoom ratio from 0 to 1
// with the zoom the parameters give: every FLOAT the rifle takes is a
// number, its field-of-view multipliers are above 0 and finite, and the
// zoom read-out is a number too.

#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Game/Weapons/Kinds/Shooters/SniperWeapon.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Rendering/Canvas.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr INDEX SNIPER_FUZZ_RATIOS = 16;

void CheckSniperParams(const CSniperWeaponParams &swp) {
  const FLOAT afValues[] = {
    swp.swp_fMinZoomFactor, swp.swp_fMaxZoomFactor, swp.swp_fFullZoomingTime, swp.bswp_fScatterDistance,
    swp.bswp_fScatterRadiusMin, swp.bswp_fScatterRadiusMax, swp.bswp_fBulletVelocity, swp.bswp_fBulletRange,
  };
  for (FLOAT f : afValues) FUZZ_CHECK(std::isfinite(f));
}

// The scope of a rifle with these parameters, drawn at each ratio into an
// 800 x 600 draw port of the dummy device.
void DrawSniperScopes(const CSniperWeaponParams &swp) {
  if (gfx_pDummyDevice == nullptr) gfxStartDummyDevice();
  CGfxDevice *const pgdDummy = gfx_pDummyDevice;
  CGfxDevice *pgdBefore = gfx_pGfxDevice;
  gfx_pGfxDevice = pgdDummy;
  CDrawPort dp;
  dp.dp_slFullRight = 800;
  dp.dp_slFullBottom = 600;
  pgdDummy->gd_pdpCurrent = &dp;
  SSniperScope ss;
  ss.ss_fMinFOVMultiplier = wpnZoomFactorToFOVMultiplier(swp.swp_fMaxZoomFactor);
  ss.ss_fMaxFOVMultiplier = wpnZoomFactorToFOVMultiplier(swp.swp_fMinZoomFactor);
  FUZZ_CHECK(ss.ss_fMinFOVMultiplier > 0.0f && std::isfinite(ss.ss_fMinFOVMultiplier));
  FUZZ_CHECK(ss.ss_fMaxFOVMultiplier > 0.0f && std::isfinite(ss.ss_fMaxFOVMultiplier));
  for (INDEX i = 0; i <= SNIPER_FUZZ_RATIOS; i++) {
    ss.ss_fZoomRatio = (FLOAT)i / (FLOAT)SNIPER_FUZZ_RATIOS;
    ss.ss_bReady = (i & 1) == 0;
    const std::string strZoom = wpnSniperZoomText(ss).ConstData();
    FUZZ_CHECK(strZoom.find('#') == std::string::npos);
    wpnDrawSniperScope(ss);
  }
  pgdDummy->gd_pdpCurrent = nullptr;
  gfx_pGfxDevice = pgdBefore;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  CSniperWeaponParams *pswp = new (mdTypeOf<CSniperWeaponParams>()) CSniperWeaponParams;
  fuzzWriteSeed("SniperFuzz", "defaults", filFuzzObjectBytes(mdTypeOf<CSniperWeaponParams>(), pswp));
  // Factors that would divide by 0, and no zooming time.
  pswp->swp_fMinZoomFactor = 0.0f;
  pswp->swp_fMaxZoomFactor = -4.0f;
  pswp->swp_fFullZoomingTime = 0.0f;
  fuzzWriteSeed("SniperFuzz", "no-zoom", filFuzzObjectBytes(mdTypeOf<CSniperWeaponParams>(), pswp));
  obDeleteObject(pswp);
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > (1 << 20)) return 0;
  fuzzQuietLog();
  Ptr<CSniperWeaponParams> pswp(filFuzzReadObject<CSniperWeaponParams>(pubData, ctSize));
  if (pswp.Get() != nullptr) {
    CheckSniperParams(*pswp);
    DrawSniperScopes(*pswp);
  }
  pswp = nullptr;
  fuzzForgetFiles();
  return 0;
}
