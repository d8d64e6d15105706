// Any bytes as a puppet's parameter file: what reads from them is repaired
// after reading, so the stretches a puppet takes of it are numbers, and the
// record is deleted again.

#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > (1 << 20)) return 0;
  fuzzDeclareEngine();
  // The death's vibration names a type of the input module.
  if (modFindModule("Input") == nullptr) mdDeclareModule("Input");
  Ptr<CPuppetParams> ppp = filFuzzReadObject<CPuppetParams>(pubData, ctSize);
  if (ppp.Get() != nullptr) {
    // Reading ran the repair already; running it again finds nothing.
    ppp->mdPostRead();
    CPuppetEntity *pen = memNewTypedObject<CPuppetEntity>(mdTypeOf<CPuppetEntity>());
    pen->en_pppPuppetParams = ppp;
    FUZZ_CHECK(std::isfinite(pen->GetEffectStretch()));
    FUZZ_CHECK(std::isfinite(pen->GetMaterialEffectStretch(IDENT("Blood"))));
    FUZZ_CHECK(ppp->pp_pfxEffectParams.pfx_fMaterialEffectStretch >= 0.0f ||
               ppp->pp_pbpBody.pbp_fStretch < 0.0f);
    pen->en_pppPuppetParams = nullptr;
    obDeleteObject(pen);
  }
  ppp = nullptr;
  fuzzForgetFiles();
  return 0;
}
