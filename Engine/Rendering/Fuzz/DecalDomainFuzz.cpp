// A world's decal domain (saved with the world) read from any bytes through
// the metadata reader: every list left after reading keeps its fragments in
// the decals' order, and stays so through a step that trims by every limit.

#include "Engine/Graphics/Texture/Fuzz/TextureFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Rendering/Decals/DynamicDecalSpawn.h"
#include "Engine/Rendering/Domains/DecalDomain.h"
#include <cstdlib>

namespace {

// A domain of two lists, as a saved world holds it.
std::string DdfSeed(void) {
  CDecalDomain dd;
  for (INDEX l = 0; l < 2; l++) {
    CDynamicDecalList &ddl = dd.dd_ddhDecalHolder.ddh_addlLists.Push();
    ddl.ddl_ddgGroup.dgc_idGroupID = IDENT(l == 0 ? "Bullets" : "Blood");
    ddl.ddl_ddgGroup.dgc_ctMaxDecals = 2;
    ddl.ddl_ddgGroup.dgc_fLifeTime = 10.0f;
    for (INDEX i = 0; i < 3; i++) {
      CDynamicDecal &ddk = ddl.ddl_addDecals.Push();
      ddk.dd_ulDecalID = (ULONG)(l * 3 + i + 1);
      ddk.dd_tmCreateTime = Time{(SQUAD)i * TIM_ONESECOND};
      ddk.dd_ctTriangles = 100;
      ddk.dd_iFragmentOffset = ddl.ddl_addfFragments.Count();
      ddk.dd_ctFragments = i == 1 ? 2 : 1;
      for (INDEX f = 0; f < ddk.dd_ctFragments; f++) ddl.ddl_addfFragments.Push().ddf_ulDecalID = ddk.dd_ulDecalID;
      ddl.ddl_ctDecalTriangles += 100;
    }
  }
  dd.dd_iDecalID = 6;
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CDecalDomain>(), &dd);
  FUZZ_CHECK(!ec.HasException());
  return fuzzStreamBytes(strm);
}

void CheckSound(CDecalDomain &dd) {
  for (INDEX l = 0; l < dd.dd_ddhDecalHolder.ddh_addlLists.Count(); l++) {
    FUZZ_CHECK(renIsDynamicDecalListSound(dd.dd_ddhDecalHolder.ddh_addlLists[l]));
    FUZZ_CHECK(dd.dd_ddhDecalHolder.ddh_addlLists[l].ddl_ctDecalTriangles >= 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  texFuzzStart();
  fuzzWriteSeed("DecalDomainFuzz", "two", DdfSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  texFuzzStart();
  CDecalDomain *pdd = texFuzzReadObject<CDecalDomain>(pubData, ctBytes);
  if (pdd == nullptr) return 0;
  CheckSound(*pdd);
  dcl_ctMaxTrianglesPerGroup = 150;
  timSetCurrentTime(Time{20 * TIM_ONESECOND});
  pdd->Step();
  CheckSound(*pdd);
  mdDeleteObject(mdTypeOf<CDecalDomain>(), pdd);
  return 0;
}
