// A hull template from outside bytes, as mechanism holders carry them:
// read through the metadata reader, asked what tools ask, and its hull
// created, activated, moved through the collision grid and removed
// (HullTemplateFuzzing.h).

#include "Engine/Graphics/Texture/Fuzz/TextureFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Physics/Fuzz/HullTemplateFuzzing.h"
#include "Engine/Physics/Fuzz/PhysicsFuzzWorld.h"
#include <cstdlib>
#include <string>

namespace {

CCollisionDomain *_pcdFuzz = nullptr;

// Once a process: the types and a current world whose domain takes the
// hulls.
void HtfStart(void) {
  texFuzzStart();
  static bool bStarted = false;
  if (bStarted) return;
  bStarted = true;
  _pcdFuzz = phyFuzzNewCurrentWorld()->wo_pcdCollision;
  FUZZ_CHECK(_pcdFuzz != nullptr);
}

template<class T> std::string SeedOf(void (*pfSetup)(T &)) {
  T *pht = new (mdTypeOf<T>()) T;
  pfSetup(*pht);
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, pht->mdGetDataType(), pht);
  FUZZ_CHECK(!ec.HasException());
  mdDeleteObject(mdTypeOf<T>(), pht);
  return fuzzStreamBytes(strm);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  HtfStart();
  fuzzWriteSeed("HullTemplateFuzz", "box", SeedOf<CPrimitiveHullTemplate>([](CPrimitiveHullTemplate &pht) {
    pht.pht_pdPrimitive = CPrimitiveDesc(PRT_BOX, 2, 1, 3);
    pht.pht_bWalkingSupport = TRUE;
    pht.hut_qvRelPlacement.v = Vector3f(1, 2, 3);
    pht.hut_iPartIndex = 2;
  }));
  fuzzWriteSeed("HullTemplateFuzz", "capsule", SeedOf<CPrimitiveHullTemplate>([](CPrimitiveHullTemplate &pht) {
    pht.pht_pdPrimitive = CPrimitiveDesc(PRT_CAPSULE, 1, 4, 0);
    pht.pht_bUseRollingFriction = TRUE;
  }));
  fuzzWriteSeed("HullTemplateFuzz", "dummy", SeedOf<CDummyHullTemplate>([](CDummyHullTemplate &pht) {
    pht.hut_iPartIndex = 1;
  }));
  fuzzWriteSeed("HullTemplateFuzz", "fluid", SeedOf<CFluidHullTemplate>([](CFluidHullTemplate &) {}));
  fuzzWriteSeed("HullTemplateFuzz", "model", SeedOf<CModelHullTemplate>([](CModelHullTemplate &) {}));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  HtfStart();
  phyFuzzHullTemplate(pubData, ctBytes, _pcdFuzz);
  fuzzForgetFiles();
  return 0;
}
