// A decal scheme (a resource from content) read from any bytes through the
// metadata reader: choosing any of its terms ends and answers nothing or a
// spawner of one of the term's variations, whatever the weights.

#include "Engine/Graphics/Texture/Fuzz/TextureFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Rendering/Decals/DecalSchemes.h"
#include <cstdlib>

namespace {

// A scheme of two terms with weights of both signs.
std::string DsfSeed(void) {
  Ptr<CDecalScheme> pds = new (mdTypeOf<CDecalScheme>()) CDecalScheme;
  const FLOAT afWeights[2][2] = {{1.0f, 3.0f}, {-1.0f, 2.0f}};
  for (INDEX t = 0; t < 2; t++) {
    CDecalInScheme &dis = pds->ds_asdDecals.Push();
    dis.dis_idTerm = IDENT(t == 0 ? "Metal" : "Wood");
    for (INDEX v = 0; v < 2; v++) {
      CWeightedDecalInScheme &wdis = dis.dis_awdisWeightedDecals.Push();
      wdis.wdis_fWeight = afWeights[t][v];
      wdis.wdis_pdscDecalSpawner = new (mdTypeOf<CDecalSpawnConfig>()) CDecalSpawnConfig;
    }
  }
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CDecalScheme>(), pds.Get());
  FUZZ_CHECK(!ec.HasException());
  return fuzzStreamBytes(strm);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  texFuzzStart();
  fuzzWriteSeed("DecalSchemeFuzz", "two", DsfSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  texFuzzStart();
  Ptr<CDecalScheme> pds = texFuzzReadObject<CDecalScheme>(pubData, ctBytes);
  if (pds == nullptr) return 0;
  for (INDEX t = 0; t < pds->ds_asdDecals.Count(); t++) {
    const CDecalInScheme &dis = pds->ds_asdDecals[t];
    for (INDEX k = 0; k < 4; k++) {
      CDecalSpawnConfig *pdsc = CDecalScheme::ChooseDecal(pds.Get(), dis.dis_idTerm);
      if (pdsc == nullptr) continue;
      // The answer is a spawner of the first term of that name in the chain.
      const CDecalInScheme *pdisFound = CDecalScheme::FindTerm(pds.Get(), dis.dis_idTerm);
      FUZZ_CHECK(pdisFound != nullptr);
      BOOL bAmong = FALSE;
      for (INDEX v = 0; v < pdisFound->dis_awdisWeightedDecals.Count(); v++) {
        bAmong |= pdisFound->dis_awdisWeightedDecals[v].wdis_pdscDecalSpawner.Get() == pdsc;
      }
      FUZZ_CHECK(bAmong);
    }
  }
  pds->ds_pasBase = nullptr;
  return 0;
}
