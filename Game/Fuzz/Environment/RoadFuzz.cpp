// Fuzz entry of the road: any bytes as a road and its marker chain, built and
// laid on a flat test terrain in a world of its own (RoadFuzzing.h).

#include "Game/Fuzz/Environment/RoadFuzzing.h"
#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
// The test terrain's mesh and configuration builders are test support, not
// part of the engine's libraries.
#include "Engine/Rendering/Tests/Support/TestModels.cpp"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// A world holding a 40 x 40 flat grid owned by an entity, made once.
struct SRoadFuzzTerrain {
  CWorld *rft_pwo = nullptr;
  CBaseProperties *rft_pep = nullptr;
  Ptr<CDecalConfig> rft_pdc;
};

SRoadFuzzTerrain &RoadFuzzTerrain(void) {
  static SRoadFuzzTerrain rft = [] {
    SRoadFuzzTerrain rftNew;
    rftNew.rft_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(rftNew.rft_pwo, FALSE);
    CBaseEntity *pen = new (mdTypeOf<CBaseEntity>()) CBaseEntity;
    wldAddEntity(pen);
    rftNew.rft_pep = new (mdTypeOf<CBaseProperties>()) CBaseProperties;
    rftNew.rft_pep->ep_penEntity = pen;
    Ptr<CShaderPreset> psp = tstNewStandardMaterial(0xFFFFFFFFUL);
    Ptr<CMesh> pmesh = tstNewGridMesh(20.0f, 8, FALSE, psp);
    CModelConfiguration *pmc = tstNewModelConfiguration(pmesh, 1000.0f);
    CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    pmr->as_penOwner = pen;
    pmr->as_ulFlags |= ASF_DYNAMIC_DECALS;
    pmr->SetModelConfiguration(pmc);
    pmr->Activate();
    rftNew.rft_pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
    rftNew.rft_pdc->dc_vSize = Vector2f(1.0f, 1.0f);
    return rftNew;
  }();
  return rft;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("RoadFuzz", "three-markers-bend", rdfFuzzRoadSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 4 * 1024) return 0;
  fuzzQuietLog();
  SRoadFuzzTerrain &rft = RoadFuzzTerrain();
  wldSetCurrentWorld(rft.rft_pwo, FALSE);
  rdfFuzzRoad(pubData, ctData, rft.rft_pep, rft.rft_pdc);
  return 0;
}
