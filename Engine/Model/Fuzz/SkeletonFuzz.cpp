// A skeleton (".skl") from outside bytes: read through the metadata reader,
// whose post-read rebuilds every level's lookup table, parents and root from
// the names; then every level and bone looked up, the root taken and the
// skeleton finalised for each platform. Parents and roots lie inside their
// level, the tables find every named bone, and nothing reads outside an
// array.

#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include "Engine/Model/Resources/Skeletons/Skeleton.h"

namespace {

CSkeleton *SeedSkeleton(void) {
  CSkeleton *psk = CSkeleton::CreateObject();
  psk->skl_aslodSkeletonLODs.New(2);
  const char *astrBones[4][2] = {{"Pelvis", ""}, {"Spine", "Pelvis"}, {"Head", "Spine"}, {"Tail", "Missing"}};
  for (INDEX iLOD = 0; iLOD < 2; iLOD++) {
    CSkeletonLOD &slod = psk->skl_aslodSkeletonLODs[iLOD];
    slod.slod_fMaxDistance = 20.0f + 80.0f * iLOD;
    slod.slod_plaPlatform = iLOD == 0 ? 0xFFFFFFFFUL : (ULONG)(PLA_XENON | PLA_CELL);
    for (INDEX iBone = 0; iBone < 4 - iLOD; iBone++) {
      SkeletonBone &sb = slod.slod_asbBones.Push();
      sb.sb_idName = IDENT(astrBones[iBone][0]);
      sb.sb_idParent = IDENT(astrBones[iBone][1]);
      sb.sb_qvRelPlacement.v = Vector3f(0, 0.3f * iBone, 0);
    }
  }
  psk->mdPostCopy();
  return psk;
}

void CheckLevel(CSkeletonLOD &slod) {
  const INDEX ctBones = slod.slod_asbBones.Count();
  FUZZ_CHECK(slod.slod_ablBoneLookupTable.Count() == ctBones);
  FUZZ_CHECK(slod.slod_iRootBone >= -1 && slod.slod_iRootBone < ctBones);
  SkeletonBone *psbRoot = CSkeletonLOD::GetRootBone(&slod);
  FUZZ_CHECK((psbRoot == nullptr) == (slod.slod_iRootBone == -1));
  for (INDEX i = 0; i < ctBones; i++) {
    const SkeletonBone &sb = slod.slod_asbBones[i];
    FUZZ_CHECK(sb.sb_iParentBone >= -1 && sb.sb_iParentBone < ctBones);
    // A nameless bone is found by no name: looking up the empty name finds
    // nothing.
    if (sb.sb_idName.IsEmpty()) {
      FUZZ_CHECK(CSkeletonLOD::FindBone(&slod, sb.sb_idName) == -1);
      FUZZ_CHECK(CSkeletonLOD::GetBone(&slod, sb.sb_idName) == nullptr);
      continue;
    }
    const INDEX iFound = CSkeletonLOD::FindBone(&slod, sb.sb_idName);
    FUZZ_CHECK(iFound >= 0 && iFound < ctBones && slod.slod_asbBones[iFound].sb_idName == sb.sb_idName);
    FUZZ_CHECK(CSkeletonLOD::GetBone(&slod, sb.sb_idName) != nullptr);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  mdlFuzzStart();
  Ptr<CSkeleton> psk = SeedSkeleton();
  fuzzWriteSeed("SkeletonFuzz", "two-levels", mdlFuzzWrittenBytes(mdTypeOf<CSkeleton>(), psk.Get()));
  // A bone without a name, which no name finds.
  psk->skl_aslodSkeletonLODs[0].slod_asbBones[2].sb_idName = IDENT();
  psk->mdPostCopy();
  fuzzWriteSeed("SkeletonFuzz", "nameless-bone", mdlFuzzWrittenBytes(mdTypeOf<CSkeleton>(), psk.Get()));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  mdlFuzzStart();
  Ptr<CSkeleton> psk = texFuzzReadObject<CSkeleton>(pubData, ctBytes);
  if (psk.Get() == nullptr) return 0;
  static const FLOAT afDistances[] = {-1.0f, 0.0f, 20.0f, 1.0e6f, 3.0e38f};
  for (FLOAT fDistance : afDistances) {
    const INDEX iLOD = psk->FindLOD(fDistance);
    FUZZ_CHECK(iLOD >= -1 && iLOD < psk->skl_aslodSkeletonLODs.Count());
  }
  for (INDEX iLOD = 0; iLOD < psk->skl_aslodSkeletonLODs.Count(); iLOD++) CheckLevel(*CSkeleton::GetLOD(psk, iLOD));
  static const ULONG aulPlatforms[] = {PLA_CELL, PLA_XENON, PLA_XBOX, PLA_PC};
  for (ULONG ulPlatform : aulPlatforms) {
    psk->Finalize(ulPlatform);
    for (INDEX iLOD = 0; iLOD < psk->skl_aslodSkeletonLODs.Count(); iLOD++) {
      FUZZ_CHECK((psk->skl_aslodSkeletonLODs[iLOD].slod_plaPlatform & ulPlatform) != 0);
      CheckLevel(psk->skl_aslodSkeletonLODs[iLOD]);
    }
  }
  return 0;
}
