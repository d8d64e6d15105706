// Fuzz entry of the metadata item readers, the type-description reader and
// whole metadata files. The first input byte picks what is read; the second
// gives the number of item reads; the rest is the stream. Items are read by a
// fixed program so that every kind of item meets arbitrary bytes in both
// encodings; type descriptions are read, resolved and checked against a few
// declared types, and a value of the first described type is read into a new
// object; whole files are read through the stock with the engine's types
// declared, the files they depend on coming from the input as well (see
// FuzzFiles.h), in either encoding.

#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Files/Metadata/MetaRead.h"
#include "Engine/Files/Metadata/TypeDescriptions.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Sync/Sync.h"
#include <cstddef>
#include <cstdint>

namespace {

void ReadItems(CExceptionContext &ec, INDEX ctItems) {
  for (INDEX i = 0; i < ctItems && !ec.HasException(); i++) {
    switch (i % 7) {
      case 0: {
        ULONG ul = 0;
        mdReadULONG_t(ec, "Value", ul);
        break;
      }
      case 1: {
        CString str;
        mdReadString_t(ec, "Text", str);
        break;
      }
      case 2: {
        UBYTE aub[16];
        mdReadBytes_t(ec, "Data", aub, sizeof(aub));
        break;
      }
      case 3: mdReadBeginChunk_t(ec, "Block", "BLCK"); break;
      case 4: mdReadEndChunk_t(ec); break;
      case 5: {
        INDEX ct = 0;
        mdReadBeginArray_t(ec, "List", "LIST", ct);
        if (!ec.HasException()) mdCheckReadCount_t(ec, ct, 4, 0);
        break;
      }
      default: {
        INDEX iKind = 0;
        mdReadTypeKind_t(ec, "Kind", iKind);
        break;
      }
    }
  }
}

// The external types a description may name: indices 0 to 5.
const char *const _astrExternal[] = {"INDEX", "FLOAT", "CString", "IDENT", "DRPoint", "DRRect"};

void ReadDescriptions(CExceptionContext &ec, INDEX ctDescriptions) {
  const INDEX ctExternal = (INDEX)(sizeof(_astrExternal) / sizeof(_astrExternal[0]));
  for (INDEX i = 0; i < ctExternal; i++) mdRegisterReadType(mdFindDataTypeByName(_astrExternal[i]), i);
  for (INDEX i = 0; i < ctDescriptions && !ec.HasException(); i++) mdReadDataTypeDescriptions_t(ec);
  mdResolveDataTypeLinks_t(ec);
  mdCheckDataTypes_t(ec);
  if (ec.HasException() || mdGetReadTypeCount() <= ctExternal) return;
  CDataType *pdtStored = mdGetReadType(ec, ctExternal);
  if (pdtStored == nullptr || pdtStored->dt_pdtTwin == pdtStored) return;
  CMetaPointer mp;
  mdCreateObject_t(mp, ec, pdtStored->dt_pdtTwin);
  if (ec.HasException() || mp.mp_pvObject == nullptr) return;
  CMetaValue mv(pdtStored, mp.mp_pvObject, mp.mp_pdtDataType, 0, nullptr);
  mdReadValue_t(ec, mv);
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData < 2 || ctData > 1024 * 1024) return 0;
  fuzzDeclareEngine();
  const UBYTE ubMode = pubData[0];
  const INDEX ctItems = pubData[1];
  if (ubMode & 2) {
    fuzzObtainFirstFile(fuzzFillFolder(pubData + 2, ctData - 2, ".dat"));
    return 0;
  }
  CStream strm;
  CExceptionContext ec;
  strm.CreateMemoryStream_t(ec, pubData + 2, (SLONG)(ctData - 2));
  CSyncLock sl(mdGetCurrentReadLock());
  mdSetCurrentReadStream(&strm);
  mdOpenReader_t(ec);
  if (!ec.HasException()) {
    if (ubMode & 1) {
      ReadDescriptions(ec, ctItems);
    } else {
      ReadItems(ec, ctItems);
    }
  }
  mdCloseReader();
  mdSetCurrentReadStream(nullptr);
  return 0;
}
