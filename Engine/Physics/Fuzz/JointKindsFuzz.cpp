// Joint templates of every kind and loose joints from outside bytes, as
// mechanism files and saved games hold them: read through the metadata
// reader, the joint attached to two test bodies and asked for its rows
// into a block sized by its maximum, which it may never pass.

#include "Engine/Graphics/Texture/Fuzz/TextureFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Physics/Fuzz/JointKindsFuzzing.h"
#include "Engine/Physics/Joints/JointKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <cstdlib>

namespace {

std::string JkfSeed(INDEX iKind) {
  const SJointKind &jk = phyGetJointKind((JointKind)iKind);
  CDataType *pdt = mdFindDataTypeByName(jk.jk_strTemplateClass);
  FUZZ_CHECK(pdt != nullptr);
  CExceptionContext ec;
  CMetaPointer mp;
  mdCreateObject_t(mp, ec, pdt);
  FUZZ_CHECK(!ec.HasException());
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, pdt, mp.mp_pvObject);
  FUZZ_CHECK(!ec.HasException());
  mdDeleteObject(pdt, mp.mp_pvObject);
  return fuzzStreamBytes(strm);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  texFuzzStart();
  for (INDEX i = JK_BALL; i <= JK_WHEEL; i++) {
    fuzzWriteSeed("JointKindsFuzz", phyGetJointKind((JointKind)i).jk_strTemplateClass, JkfSeed(i));
  }
  // The parachute, the generic motor and the manipulator.
  for (INDEX i = JK_PARACHUTING; i <= JK_MANIPULATOR; i++) {
    fuzzWriteSeed("JointKindsFuzz", phyGetJointKind((JointKind)i).jk_strTemplateClass, JkfSeed(i));
  }
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  texFuzzStart();
  BOOL bRowsKept = TRUE;
  phyFuzzJointKinds(pubData, ctBytes, bRowsKept);
  FUZZ_CHECK(bRowsKept);
  fuzzForgetFiles();
  return 0;
}
