// Fuzz entry of the metadata item readers, the type-description reader and
// whole metadata files. The first input byte picks what is read; the second
// gives the number of item reads; the rest is the stream. Items are read by a
// fixed program so that every kind of item meets arbitrary bytes in both
// encodings; type descriptions are read, resolved and checked against a few
// declared types, and a value of the first described type is read into a new
// object; whole files are read as the stock reads them, every dependency
// refused by a file system that opens nothing.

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

// Refuses every file: a fuzzed file's dependencies never reach the disk.
class CRefusingFileSystem : public CFileSystemImp {
public:
  BOOL Open_t(CExceptionContext &ec, const char *strName, const char *, CStreamImp *&) override {
    ec.SetFileError("File not found.", strName);
    return TRUE;
  }
  BOOL Rename_t(CExceptionContext &, const char *, const char *) override { return TRUE; }
  BOOL Delete_t(CExceptionContext &, const char *) override { return TRUE; }
  BOOL FileExists(const char *, BOOL &b) override { b = FALSE; return TRUE; }
  BOOL IsWritable(const char *, BOOL &b) override { b = FALSE; return TRUE; }
  BOOL IsDeletable(const char *, BOOL &b) override { b = FALSE; return TRUE; }
  BOOL IsDirectory(const char *, BOOL &b) override { b = FALSE; return TRUE; }
  BOOL GetFileTime(const char *, Time &tm) override { tm = Time{0}; return TRUE; }
  BOOL GetFileSize(const char *, SQUAD &) override { return FALSE; }
  BOOL HandlesName(const char *) override { return TRUE; }
  INDEX GetPriority(void) override { return 30000; }
};

// Reads the stream as a whole file and deletes what it gave.
void ReadWholeFile(CStream &strm) {
  static CRefusingFileSystem *pfs = nullptr;
  if (pfs == nullptr) {
    if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
    pfs = new CRefusingFileSystem;
    filRegisterFileSystem(pfs);
  }
  CExceptionContext ec;
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  if (mp.mp_pvObject != nullptr) mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
  resRunPendingResourceTasks();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData < 2 || ctData > 1024 * 1024) return 0;
  mdDeclareBuiltinTypes();
  const UBYTE ubMode = pubData[0];
  const INDEX ctItems = pubData[1];
  CStream strm;
  CExceptionContext ec;
  strm.CreateMemoryStream_t(ec, pubData + 2, (SLONG)(ctData - 2));
  if (ubMode & 2) {
    ReadWholeFile(strm);
    return 0;
  }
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
