// A dynamic decal list (saved with a world) read from any bytes through the
// metadata reader, then trimmed by every limit at once: the trim touches
// only fragments inside the list and never leaves a negative offset or
// triangle count.

#include "Engine/Graphics/Texture/Fuzz/TextureFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Graphics/Shader/Decals/DecalExpiry.h"
#include "Engine/Rendering/Domains/DynamicDecals.h"
#include <cstdlib>

namespace {

// A list of three decals over four fragments, as a saved world holds it.
std::string DdlfSeed(void) {
  CDynamicDecalList ddl;
  ddl.ddl_ddgGroup.dgc_idGroupID = IDENT("StainDecals");
  ddl.ddl_ddgGroup.dgc_ctMaxDecals = 2;
  ddl.ddl_ddgGroup.dgc_fLifeTime = 10.0f;
  for (INDEX i = 0; i < 3; i++) {
    CDynamicDecal &dd = ddl.ddl_addDecals.Push();
    dd.dd_ulDecalID = (ULONG)i + 1;
    dd.dd_tmCreateTime = Time{(SQUAD)i * TIM_ONESECOND};
    dd.dd_ctTriangles = 100;
    dd.dd_iFragmentOffset = ddl.ddl_addfFragments.Count();
    dd.dd_ctFragments = i == 1 ? 2 : 1;
    for (INDEX f = 0; f < dd.dd_ctFragments; f++) ddl.ddl_addfFragments.Push().ddf_ulDecalID = dd.dd_ulDecalID;
    ddl.ddl_ctDecalTriangles += 100;
  }
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CDynamicDecalList>(), &ddl);
  FUZZ_CHECK(!ec.HasException());
  return fuzzStreamBytes(strm);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  texFuzzStart();
  fuzzWriteSeed("DynamicDecalListFuzz", "three", DdlfSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  texFuzzStart();
  CDynamicDecalList *pddl = texFuzzReadObject<CDynamicDecalList>(pubData, ctBytes);
  if (pddl == nullptr) return 0;
  dcl_ctMaxTrianglesPerGroup = 150;
  timSetCurrentTime(Time{20 * TIM_ONESECOND});
  renRemoveExpiredDecals(*pddl);
  FUZZ_CHECK(pddl->ddl_ctDecalTriangles >= 0);
  for (INDEX i = 0; i < pddl->ddl_addDecals.Count(); i++) FUZZ_CHECK(pddl->ddl_addDecals[i].dd_iFragmentOffset >= 0);
  // A second trim of what is left changes nothing that breaks the rules.
  renRemoveExpiredDecals(*pddl);
  FUZZ_CHECK(pddl->ddl_ctDecalTriangles >= 0);
  mdDeleteObject(mdTypeOf<CDynamicDecalList>(), pddl);
  return 0;
}
