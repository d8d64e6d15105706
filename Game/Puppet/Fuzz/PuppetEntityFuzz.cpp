// Any bytes as a puppet, or as the placed record of one: the object read is
// copied deep through the reflection, and both are deleted through their
// type operations.

#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > (1 << 20)) return 0;
  fuzzDeclareEngine();
  if (modFindModule("Input") == nullptr) mdDeclareModule("Input");
  CExceptionContext ecMake;
  CStream strm;
  strm.CreateMemoryStream_t(ecMake, pubData, (SLONG)ctSize);
  if (ecMake.HasException()) return 0;
  CExceptionContext ec;
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  if (ec.HasException() || mp.mp_pvObject == nullptr) return 0;
  // The placed record joins once its type is declared.
  CDataType *pdtProperties = mdFindDataTypeByName("CPuppetProperties");
  const BOOL bWanted = mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<CPuppetEntity>()) ||
                       (pdtProperties != nullptr && mdIsDerivedFrom(mp.mp_pdtDataType, pdtProperties));
  if (bWanted) {
    CMetaPointer mpCopy = mdDuplicateObject(CMetaPointer(), mp.mp_pdtDataType, mp.mp_pvObject);
    if (mpCopy.mp_pvObject != nullptr) {
      FUZZ_CHECK(mpCopy.mp_pdtDataType == mp.mp_pdtDataType);
      mdDeleteObject(mpCopy.mp_pdtDataType, mpCopy.mp_pvObject);
    }
  }
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
  fuzzForgetFiles();
  return 0;
}
