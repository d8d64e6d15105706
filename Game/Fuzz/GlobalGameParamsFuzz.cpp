// Any bytes as the global game parameters file: a record read from them is
// installed and removed again; the durations it gives are finite numbers
// whatever the bytes, and every reader gets its part and lets it go.

#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > (1 << 20)) return 0;
  fuzzDeclareEngine();
  // The record refers to post-processing presets and vibrations.
  for (const char *strModule : {"Input", "ProcRender"}) {
    if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
  }
  Ptr<CGlobalGameJorrParams> pggp = filFuzzReadObject<CGlobalGameJorrParams>(pubData, ctSize);
  if (pggp.Get() != nullptr) {
    const CPowerUpDurations &pud = pggp->ggp_pudPowerUpDurationsDM;
    FUZZ_CHECK(std::isfinite(pud.pud_fBrovikSpeed) && std::isfinite(pggp->ggp_fBurnOutPart1Duration));
    prjSetGlobalGameJorrParams(pggp.Get());
    FUZZ_CHECK(renGetBulletParameters() == &pggp->ggp_bpBulletParams);
    FUZZ_CHECK(renGetCurrentDecalGroups() == pggp->ggp_pdgpDecalGroups.Get());
    prjSetGlobalGameJorrParams(nullptr);
  }
  pggp = nullptr;
  fuzzForgetFiles();
  return 0;
}
