// Reading whole metadata files. The dependent files are obtained through the
// stock before this file's tables exist; they, and any file read while this
// one's objects are made or read, set this file's tables aside meanwhile.
// Every index the file gives is checked against the tables its header sized;
// whatever a failed read created is deleted on the main thread, referenced
// or not.

#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Metadata/Container/MetaFileCommon.h"
#include "Engine/Files/Metadata/Container/MetaFileMend.h"
#include "Engine/Files/Metadata/Container/MetaFileResourceLists.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Files/Metadata/MetaRead.h"
#include "Engine/Files/Metadata/MetaWrite.h"
#include "Engine/Files/Metadata/MetadataOperations.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Files/Metadata/TypeDescriptions.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Values/ValuePlan.h"
#include "Engine/Reflection/Values/ValueDepth.h"
#include "Engine/Reflection/Types/TypeRunMemo.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Types/TypeNames.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeFunctions.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/FileSystems/WholeReads.h"
#include <vector>
#include <cstdlib>
#include <cstring>

namespace {

// Flags of a dependency that say how references into it are obtained.
#define MDFF_BACKGROUND 0x20000UL   // kind 1, the file not loaded now
#define MDFF_ONDEMAND   0x40000UL   // kind 3
#define MDFF_NOTLOADED  0x400000UL  // kind 4, the file not loaded now

BOOL IsModuleName(const char *strName) { return strCompareSuffixNoCase(strName, ".module") == 0; }

// Reads a count of section 2 and checks that that many entries of at least
// slBytesEach stored bytes fit in the rest of the stream.
INDEX ReadCount_t(CExceptionContext &ec, const char *strName, SLONG slBytesEach) {
  ULONG ul = 0;
  mdReadULONG_t(ec, strName, ul);
  if (ec.HasException()) return 0;
  if (!mdCheckReadCount_t(ec, (INDEX)ul, slBytesEach, 0)) return 0;
  return (INDEX)ul;
}

// The current type of a reference's stored type. Only a resource class is
// obtained through the stock: the file must not choose what else is made.
CDataType *ResourceTypeOf_t(CExceptionContext &ec, INDEX iType) {
  CDataType *pdtStored = mdGetReadType(ec, iType);
  if (ec.HasException()) return nullptr;
  CDataType *pdtCurrent = mdCurrentTypeOf(pdtStored);
  if (pdtCurrent == nullptr || !resIsResourceType(pdtCurrent)) {
    mdRaiseReadError(ec, "Invalid resource data type.");
    return nullptr;
  }
  return pdtCurrent;
}

BOOL CheckIndex_t(CExceptionContext &ec, const char *strTemplate, ULONG ulIndex, INDEX ct) {
  if (ec.HasException()) return FALSE;
  if ((INDEX)ulIndex >= 0 && (INDEX)ulIndex < ct) return TRUE;
  mdRaiseReadErrorF(ec, strTemplate, (INDEX)ulIndex, ct);
  return FALSE;
}

// Two 32-bit words that follow each other (an object's index and type): a
// binary stream in memory gives both in one span.
void ReadTwoULONGs_t(CExceptionContext &ec, const char *strName1, ULONG &ul1, const char *strName2, ULONG &ul2) {
  CStream *pstrm = !ec.HasException() ? mdGetBinaryReadStream() : nullptr;
  if (const UBYTE *pub = pstrm != nullptr ? pstrm->TakeSpan(8) : nullptr) {
    ULONG aul[2];
    memcpy(aul, pub, 8);
    const BOOL bSwapped = mdIsReadByteSwapped();
    ul1 = bSwapped ? __builtin_bswap32(aul[0]) : aul[0];
    ul2 = bSwapped ? __builtin_bswap32(aul[1]) : aul[1];
    return;
  }
  mdReadULONG_t(ec, strName1, ul1);
  mdReadULONG_t(ec, strName2, ul2);
}

class CMetaFileRead {
public:
  CStream &mfr_strm;
  INDEX mfr_iDepth;          // of this file's load record
  INDEX mfr_ctFiles = 0, mfr_ctIdents = 0, mfr_ctTypes = 0, mfr_ctObjects = 0;
  CStaticStackArray<CString> mfr_astrFiles;
  CStaticStackArray<ULONG> mfr_aulFileFlags;
  CStaticStackArray<CResourceFile *> mfr_aprfFiles;   // null for a deferred file
  BOOL mfr_bDeferred = FALSE;
  INDEX mfr_ctExternal = 0, mfr_ctInternal = 0;
  BOOL mfr_bTables = FALSE;  // this file's tables exist
  // Per object: its value was read (a second value is a damaged file).
  std::vector<UBYTE> mfr_abValueRead;
  // The names of the external types, for messages about unknown ones.
  std::vector<CString> mfr_astrTypeNames;
  // Proxies and resources obtained for references, held until the end.
  std::vector<Ptr<CResource>> mfr_apHeld;

  CMetaFileRead(CStream &strm, INDEX iDepth) : mfr_strm(strm), mfr_iDepth(iDepth) {}

  SMetaLoadRecord *Record(void) { return mdGetLoadRecord(mfr_iDepth); }
  CMetaPointer Read_t(CExceptionContext &ec);
  void Finish(BOOL bFailed);

private:
  void ReadHeaderSections_t(CExceptionContext &ec);
  void ReadFileList_t(CExceptionContext &ec);
  void LoadDependencies_t(CExceptionContext &ec);
  void ReadIdentsAndTypes_t(CExceptionContext &ec);
  void ReadExternalObjects_t(CExceptionContext &ec);
  void RegisterObtained_t(CExceptionContext &ec, Ptr<CResource> &p, INDEX iObject);
  void ResolveReference_t(CExceptionContext &ec, INDEX iObject, INDEX iFile, BOOL bByName, INDEX iID,
                          const CString &strName, INDEX iType);
  void ReadInternalObjects_t(CExceptionContext &ec);
  void ReadValues_t(CExceptionContext &ec, INDEX ctInternal);
  CMetaPointer TakeRoot_t(CExceptionContext &ec);
};

void CMetaFileRead::ReadHeaderSections_t(CExceptionContext &ec) {
  const INDEX iVersion = mdGetReadVersion();
  if (iVersion >= 10) {
    CString strMessages;
    mdReadBeginChunk_t(ec, "Messages", "MSGS");
    mdReadString_t(ec, "", strMessages);
    mdReadEndChunk_t(ec);
  }
  mdReadBeginChunk_t(ec, "Info", "INFO");
  ULONG ulEditStripped = 0;
  if (iVersion >= 8) mdReadULONG_t(ec, "EditDataStripped", ulEditStripped);
  // The least each entry takes: a dependency its position and name length,
  // an identifier its index and name length, a type its index; an object
  // may be stored nowhere (a stripped edit object), so only its table entry
  // is bounded, by one byte each.
  mfr_ctFiles = ReadCount_t(ec, "ResourceFiles", 8);
  mfr_ctIdents = ReadCount_t(ec, "Idents", 8);
  mfr_ctTypes = ReadCount_t(ec, "Types", 4);
  mfr_ctObjects = ReadCount_t(ec, "Objects", 1);
  mdReadEndChunk_t(ec);
}

void CMetaFileRead::ReadFileList_t(CExceptionContext &ec) {
  INDEX ct = 0;
  mdReadBeginArray_t(ec, "ResourceFiles", "RFIL", ct);
  if (ec.HasException()) return;
  if (ct != mfr_ctFiles) {
    mdRaiseReadError(ec, "Inconsistent number of files");
    return;
  }
  for (INDEX i = 0; i < ct && !ec.HasException(); i++) {
    ULONG ulFile = 0, ulFlags = 0;
    CString strName;
    mdReadULONG_t(ec, "File", ulFile);
    if (!ec.HasException() && (INDEX)ulFile != i) {
      mdRaiseReadError(ec, "Inconsistent numbering of dependent resource files.");
      return;
    }
    if (mdGetReadVersion() >= 7) mdReadULONG_t(ec, "Flags", ulFlags);
    mdReadString_t(ec, "FileName", strName);
    if (ec.HasException()) return;
    // A file may only name content beside it; anything else would let data
    // choose what the program opens.
    if (!filIsContentPath(strName)) {
      mdRaiseReadErrorF(ec, "Invalid dependent resource file name '%1'.", strName);
      return;
    }
    mfr_astrFiles.Push(strName);
    mfr_aulFileFlags.Push(ulFlags & 0xFFFFFFUL);
    if ((ulFlags & 0xFFFFFFUL & ~MDFF_ONDEMAND) == 0 && !IsModuleName(strName)) Record()->mlr_ctDependenciesToLoad++;
  }
  mdReadEndArray_t(ec);
}

void CMetaFileRead::LoadDependencies_t(CExceptionContext &ec) {
  SMetaReadState &mrs = mdGetReadState();
  CBaseRead *prdKept = mrs.mrs_prdCurrent;
  mrs.mrs_prdCurrent = nullptr;
  Record()->mlr_bDependenciesLoaded = TRUE;
  Record()->mlr_slPosAfterDependencies = mfr_strm.GetPos();
  for (INDEX i = 0; i < mfr_ctFiles && !ec.HasException(); i++) {
    if (mfr_aulFileFlags[i] & (MDFF_BACKGROUND | MDFF_NOTLOADED)) {
      mfr_aprfFiles.Push(nullptr);
      mfr_bDeferred = TRUE;
      continue;
    }
    const CString strRemapped = resRemapFileName(mfr_astrFiles[i]);
    const INDEX ctFinished = Record()->mlr_ctDependenciesFinished;
    CResourceFile *prf = resObtainResourceFile_t(ec, strRemapped, 3);
    if (ec.HasException()) break;
    mfr_aprfFiles.Push(prf);
    if (!IsModuleName(mfr_astrFiles[i]) && Record()->mlr_ctDependenciesFinished == ctFinished) {
      Record()->mlr_ctDependenciesFinished++;
    }
  }
  // Nested reads delete their readers; whatever is left goes, and this
  // file's reader and stream come back.
  if (mrs.mrs_prdCurrent != nullptr) mdDeleteReadWrite(mrs.mrs_prdCurrent);
  mrs.mrs_prdCurrent = prdKept;
  mdSetCurrentReadStream(&mfr_strm);
}

void CMetaFileRead::ReadIdentsAndTypes_t(CExceptionContext &ec) {
  SMetaReadState &mrs = mdGetReadState();
  INDEX ct = 0;
  mdReadBeginArray_t(ec, "Idents", "IDNT", ct);
  if (!ec.HasException() && ct != mfr_ctIdents) mdRaiseReadError(ec, "Inconsistent number of idents");
  for (INDEX i = 0; i < ct && !ec.HasException(); i++) {
    ULONG ulIdent = 0;
    CString strName;
    mdReadULONG_t(ec, "Ident", ulIdent);
    mdReadString_t(ec, "Name", strName);
    if (!CheckIndex_t(ec, "Ident index out of bounds. (%1/%2)", ulIdent, mfr_ctIdents)) return;
    mrs.mrs_aidIdents[(INDEX)ulIdent] = IDENT::FromString(strName);
  }
  mdReadEndArray_t(ec);

  INDEX ctExternal = 0;
  mdReadBeginArray_t(ec, "ExternalTypes", "EXTY", ctExternal);
  if (!ec.HasException() && (ctExternal < 0 || ctExternal > mfr_ctTypes)) mdRaiseReadError(ec, "Inconsistent number of datatypes");
  for (INDEX i = 0; i < ctExternal && !ec.HasException(); i++) {
    ULONG ulType = 0;
    CString strName;
    mdReadULONG_t(ec, "Type", ulType);
    mdReadString_t(ec, "Name", strName);
    if (!CheckIndex_t(ec, "Type index out of bounds. (%1/%2)", ulType, mfr_ctTypes)) return;
    if (mdIsReadTypeTaken((INDEX)ulType)) {
      mdRaiseReadErrorF(ec, "Type %1 described twice.", (INDEX)ulType);
      return;
    }
    mfr_astrTypeNames[(size_t)ulType] = strName;
    CDataType *pdt = mdFindDataTypeByName(strName);
    if (pdt == nullptr) pdt = mdFindDataTypeByAlias(strName);
    mdRegisterReadType(pdt, (INDEX)ulType);
  }
  mdReadEndArray_t(ec);

  INDEX ctInternal = 0;
  mdReadBeginArray_t(ec, "InternalTypes", "INTY", ctInternal);
  if (!ec.HasException() && (ctInternal < 0 || (SQUAD)ctExternal + ctInternal != mfr_ctTypes)) {
    mdRaiseReadError(ec, "Inconsistent number of datatypes");
  }
  for (INDEX i = 0; i < ctInternal && !ec.HasException(); i++) mdReadDataTypeDescriptions_t(ec);
  mdReadEndArray_t(ec);
  mdResolveDataTypeLinks_t(ec);
  mdCheckDataTypes_t(ec);
}

// Registers what an obtain gave (a resource or a proxy) at an object index
// and keeps a reference until the end of the read.
void CMetaFileRead::RegisterObtained_t(CExceptionContext &ec, Ptr<CResource> &p, INDEX iObject) {
  if (CResourceProxy *prp = resPeekProxy(p)) {
    mdRegisterReadObject(ec, prp->mdGetDataType(), prp, iObject);
  } else {
    CResource *pres = p.Get();
    mdRegisterReadObject(ec, pres != nullptr ? pres->mdGetDataType() : nullptr, pres, iObject);
  }
  mfr_apHeld.push_back(std::move(p));
}

void CMetaFileRead::ResolveReference_t(CExceptionContext &ec, INDEX iObject, INDEX iFile, BOOL bByName, INDEX iID,
                                       const CString &strName, INDEX iType) {
  CResourceFile *prf = mfr_aprfFiles[iFile];
  const CString &strFile = mfr_astrFiles[iFile];
  if (prf == nullptr) {
    // A deferred file: the reference becomes what the stock gives for the
    // kind the flags ask for, usually a proxy.
    CDataType *pdtCurrent = ResourceTypeOf_t(ec, iType);
    if (pdtCurrent == nullptr) return;
    const ULONG ulFlags = mfr_aulFileFlags[iFile];
    INDEX iKind;
    if (ulFlags & MDFF_BACKGROUND) {
      iKind = 1;
    } else if (ulFlags & MDFF_ONDEMAND) {
      iKind = 3;
    } else if (ulFlags & MDFF_NOTLOADED) {
      iKind = 4;
    } else {
      mdRaiseReadError(ec, "Internal error occured while loading resource files.");
      return;
    }
    Ptr<CResource> p;
    if (bByName) {
      resObtainResource(p, pdtCurrent, iKind, TRUE, TRUE, 3, strFile, strName);
    } else {
      resObtainResourceByID(p, pdtCurrent, iKind, TRUE, TRUE, 3, strFile, iID);
    }
    RegisterObtained_t(ec, p, iObject);
    return;
  }

  Ptr<CResource> pres = bByName ? prf->GetResourceByName(strName) : prf->GetResourceByID(iID);
  if (pres.Get() != nullptr) {
    RegisterObtained_t(ec, pres, iObject);
    return;
  }
  const INDEX iShownID = bByName ? -1 : iID;
  const CString strKey = CString::PrintF("%1|%2", prf->GetName(), iShownID);
  CString strRemapped = resRemapFileName(strKey);
  if (strCompare(strRemapped, strKey) != 0) {
    // The replace history moved this resource to another file and ID.
    const CString strNewFile = CString::SplitAtFirst(strRemapped, "|");
    CDataType *pdtCurrent = ResourceTypeOf_t(ec, iType);
    if (pdtCurrent == nullptr) return;
    Ptr<CResource> p;
    resObtainResourceByID(p, pdtCurrent, 3, TRUE, TRUE, 3, strNewFile, (INDEX)strtol(strRemapped, nullptr, 10));
    RegisterObtained_t(ec, p, iObject);
    return;
  }
  CDataType *pdtStored = mdGetReadType(ec, iType);
  if (ec.HasException()) return;
  CDataType *pdtCurrent = mdCurrentTypeOf(pdtStored);
  // A type of this build that is no resource has no default to stand in.
  if (pdtCurrent != nullptr && !resIsResourceType(pdtCurrent)) {
    mdRaiseReadError(ec, "Invalid resource data type.");
    return;
  }
  const CString strType = pdtCurrent != nullptr ? mdFormatTypeName(pdtCurrent, FALSE, FALSE) : mfr_astrTypeNames[iType];
  CResource *presDefault = pdtCurrent != nullptr ? resGetDefaultResourceForType(pdtCurrent->GetName()) : nullptr;
  if (presDefault == nullptr) {
    mdRaiseReadErrorF(ec, "Resource %1:%2 (%3) not found.", prf->GetName(), iShownID, strType);
    return;
  }
  if (!presDefault->IsInFile()) prf->AssignResourceID(presDefault, -1);
  Ptr<CResource> pDefault(presDefault);
  RegisterObtained_t(ec, pDefault, iObject);
  conError("Resource %1:%2 (%3) not found.\n", prf->GetName(), iShownID, strType);
}

void CMetaFileRead::ReadExternalObjects_t(CExceptionContext &ec) {
  INDEX ct = 0;
  mdReadBeginArray_t(ec, "ExternalObjects", "EXOB", ct);
  if (!ec.HasException() && (ct < 0 || ct > mfr_ctObjects)) mdRaiseReadError(ec, "Inconsistent number of objects");
  const BOOL bObtainTypes = mdGetReadVersion() >= 9;
  for (INDEX i = 0; i < ct && !ec.HasException(); i++) {
    ULONG ulObject = 0, ulFile = 0, ulObtain = 0, ulID = 0, ulType = 0;
    CString strName;
    mdReadULONG_t(ec, "Object", ulObject);
    mdReadULONG_t(ec, "File", ulFile);
    if (bObtainTypes) mdReadULONG_t(ec, "ObtType", ulObtain);
    if (!ec.HasException() && ulObtain > 1) {
      mdRaiseReadError(ec, "Invalid resource obtain type");
      return;
    }
    if (ulObtain == 1) {
      mdReadString_t(ec, "ResName", strName);
    } else {
      mdReadULONG_t(ec, "ResID", ulID);
    }
    mdReadULONG_t(ec, "Type", ulType);
    if (!CheckIndex_t(ec, "Object index out of bounds. (%1/%2)", ulObject, mfr_ctObjects)) return;
    if (!CheckIndex_t(ec, "File index out of bounds. (%1/%2)", ulFile, mfr_ctFiles)) return;
    ResolveReference_t(ec, (INDEX)ulObject, (INDEX)ulFile, ulObtain == 1, (INDEX)ulID, strName, (INDEX)ulType);
  }
  mdReadEndArray_t(ec);
  mfr_ctExternal = ct;
}

void CMetaFileRead::ReadInternalObjects_t(CExceptionContext &ec) {
  INDEX ct = 0;
  mdReadBeginArray_t(ec, "InternalObjectTypes", "OBTY", ct);
  // Counts are summed in 64 bits: a stored count near the top of its range
  // must be refused, not wrap into range.
  if (!ec.HasException() && (ct < 0 || (SQUAD)mfr_ctExternal + ct > mfr_ctObjects)) {
    mdRaiseReadError(ec, "Invalid number of internal objects");
  }
  // Files hold long runs of one type: its checks are made once per run.
  ULONG ulRunType = 0;
  CDataType *pdtStored = nullptr, *pdtCurrent = nullptr;
  BOOL bResourceAgrees = FALSE, bResource = FALSE;
  FTypeNew pfNew = nullptr;
  for (INDEX i = 0; i < ct && !ec.HasException(); i++) {
    ULONG ulObject = 0, ulType = 0;
    ReadTwoULONGs_t(ec, "Object", ulObject, "Type", ulType);
    if (!CheckIndex_t(ec, "Object index out of bounds. (%1/%2)", ulObject, mfr_ctObjects)) return;
    if (i == 0 || ulType != ulRunType) {
      pdtStored = mdGetReadType(ec, (INDEX)ulType);
      pdtCurrent = mdCurrentTypeOf(pdtStored);
      // The table keeps the stored type, and whether an object is a counted
      // resource is read from it: a description that says otherwise than
      // this build would count an object that has no count.
      bResource = resIsResourceType(pdtStored);
      bResourceAgrees = bResource == resIsResourceType(pdtCurrent);
      pfNew = mdGetDirectNew(pdtCurrent);
      ulRunType = ulType;
    }
    if (ec.HasException() || pdtCurrent == nullptr) continue;
    if (!bResourceAgrees) {
      mdRaiseReadErrorF(ec, "Object %1 is described as a resource and is none, or the other way round.", ulObject);
      return;
    }
    CMetaPointer mp;
    if (pfNew != nullptr) {
      mdCreateObjectWithNew_t(mp, ec, pdtCurrent, pfNew);
    } else {
      mdCreateObject_t(mp, ec, pdtCurrent);
    }
    if (ec.HasException()) return;
    mdRegisterReadObjectOfKind(ec, pdtStored, mp.mp_pvObject, (INDEX)ulObject, mp.mp_pvObject != nullptr && bResource);
    if (ec.HasException()) {
      mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
      return;
    }
    mdSetReadObjectInternal((INDEX)ulObject);
  }
  mdReadEndArray_t(ec);
  mfr_ctInternal = ct;

  if (mdGetReadVersion() >= 4) {
    INDEX ctEdit = 0;
    mdReadBeginArray_t(ec, "EditObjectTypes", "EDTY", ctEdit);
    if (!ec.HasException() && (ctEdit < 0 || (SQUAD)mfr_ctExternal + mfr_ctInternal + ctEdit > mfr_ctObjects)) {
      mdRaiseReadError(ec, "Invalid number of edit objects");
    }
    for (INDEX i = 0; i < ctEdit && !ec.HasException(); i++) {
      ULONG ulObject = 0, ulType = 0;
      mdReadULONG_t(ec, "Object", ulObject);
      mdReadULONG_t(ec, "Type", ulType);
      CheckIndex_t(ec, "Object index out of bounds. (%1/%2)", ulObject, mfr_ctObjects);
    }
    mdReadEndArray_t(ec);
  }
}

void CMetaFileRead::ReadValues_t(CExceptionContext &ec, INDEX ctInternal) {
  SMetaReadState &mrs = mdGetReadState();
  INDEX ct = 0;
  mdReadBeginArray_t(ec, "InternalObjects", "OBJS", ct);
  if (!ec.HasException() && ct != ctInternal) mdRaiseReadError(ec, "Inconsistent number of internal objects");
  mfr_abValueRead.assign((size_t)mfr_ctObjects, 0);
  // Files hold long runs of one type: its type and plan are found once per run.
  ULONG ulRunType = 0;
  CDataType *pdtRunType = nullptr, *pdtRunCurrent = nullptr;
  const CValuePlan *pvpRun = nullptr;
  for (INDEX i = 0; i < ct && !ec.HasException(); i++) {
    ULONG ulObject = 0, ulType = 0;
    ReadTwoULONGs_t(ec, "Object", ulObject, "Type", ulType);
    const CMetaPointer mp = mdGetReadObject(ec, (INDEX)ulObject);
    if (ec.HasException()) return;
    const BOOL bValidType = (INDEX)ulType >= 0 && (INDEX)ulType < mfr_ctTypes;
    if (bValidType && (i == 0 || ulType != ulRunType || pdtRunType == nullptr)) {
      pdtRunType = mdGetReadType(ec, (INDEX)ulType);
      pdtRunCurrent = mdCurrentTypeOf(pdtRunType);
      pvpRun = mdGetDefaultReadPlan(pdtRunType, pdtRunCurrent);
      ulRunType = ulType;
    }
    CDataType *pdtStored = nullptr;
    if (mp.mp_pvObject != nullptr) {
      // Only an object this file created takes a value, and only once: a
      // value for another file's resource would overwrite that file.
      if (!bValidType || pdtRunType != mp.mp_pdtDataType || mrs.mrs_abObjectExternal[(INDEX)ulObject] ||
          mfr_abValueRead[(size_t)ulObject]) {
        mdRaiseReadError(ec, "Invalid type index");
        return;
      }
      mfr_abValueRead[(size_t)ulObject] = 1;
      pdtStored = mp.mp_pdtDataType;
    } else {
      pdtStored = mdGetReadType(ec, (INDEX)ulType);
      if (!ec.HasException() && pdtStored == nullptr) mdRaiseReadError(ec, "Invalid type index");
    }
    mdReadBeginChunk_t(ec, "", "");
    if (ec.HasException()) return;
    if (mp.mp_pvObject != nullptr) {
      CStream *pstrm = pvpRun != nullptr ? mdGetBinaryReadStream() : nullptr;
      if (pstrm != nullptr) {
        // As mdReadValue_t reads a struct that takes its default read.
        CValueDepthGuard vdg(ec, TRUE);
        if (!ec.HasException()) {
          mdReadWithPlan_t(ec, *pvpRun, (UBYTE *)mp.mp_pvObject, 0, nullptr, *pstrm, mdIsReadByteSwapped());
        }
      } else {
        CMetaValue mv(pdtStored, mp.mp_pvObject, pdtRunCurrent, 0, nullptr);
        mdReadValue_t(ec, mv);
      }
    } else {
      CMetaValue mv(pdtStored, nullptr, nullptr, 0, nullptr);
      mdSkipValue_t(ec, mv);
    }
    mdReadEndChunk_t(ec);
  }
  mdReadEndArray_t(ec);
}

CMetaPointer CMetaFileRead::TakeRoot_t(CExceptionContext &ec) {
  SMetaReadState &mrs = mdGetReadState();
  if (mfr_ctObjects < 1) {
    mdRaiseReadError(ec, "File with no objects");
    return CMetaPointer();
  }
  const CMetaPointer mpRoot = mrs.mrs_ampObjects[0];
  // The root must be an object of this file: handing out another file's
  // resource as this file's root would let the caller delete it.
  if (mpRoot.mp_pvObject == nullptr || mrs.mrs_abObjectExternal[0] || mdIsReadObjectGone(0)) {
    mdRaiseReadError(ec, "Invalid root object");
    return CMetaPointer();
  }
  mdCheckReadResourceLists_t(ec);
  if (ec.HasException()) return CMetaPointer();
  mdMarkReadObjectReferenced(0);
  CResourceFile *prfRoot = nullptr;
  CDataType *pdtFile = mdFindDataTypeByName("CResourceFile");
  if (pdtFile != nullptr && mdIsDerivedFrom(mpRoot.mp_pdtDataType, pdtFile)) {
    prfRoot = static_cast<CResourceFile *>(mpRoot.mp_pvObject);
    if (mfr_bDeferred) prfRoot->rf_ulFileFlags |= RFF_ONDEMANDREFS;
  }
  CTypeRunMemo<BOOL> trmResource, trmPostRead;
  auto HasPostRead = [](CDataType *pdt) {
    return pdt != nullptr && (pdt->FindOperation(DTO_POSTREAD) != nullptr || (pdt->dt_ulOperationBits & DTOB(DTO_POSTREAD)));
  };
  for (INDEX i = 0; i < mfr_ctObjects; i++) {
    const CMetaPointer &mp = mrs.mrs_ampObjects[i];
    if (mrs.mrs_abObjectExternal[i] || mp.mp_pvObject == nullptr || mdIsReadObjectGone(i)) continue;
    CDataType *pdtCurrent = mdCurrentTypeOf(mp.mp_pdtDataType);
    if (trmPostRead.Get(pdtCurrent, HasPostRead)) {
      mdApplyOperation(DTO_POSTREAD, pdtCurrent, mp.mp_pvObject, DTOB(DTO_POSTREAD), 0);
    }
    if (trmResource.Get(pdtCurrent, resIsResourceType)) {
      static_cast<CResource *>(mp.mp_pvObject)->rs_prfOwner = prfRoot;
    }
  }
  CTypeRunMemo<BOOL> trmVerify;
  auto HasVerify = [](CDataType *pdt) {
    return pdt != nullptr && (pdt->FindOperation(DTO_VERIFY) != nullptr || (pdt->dt_ulOperationBits & DTOB(DTO_VERIFY)));
  };
  for (INDEX i = 0; i < mfr_ctObjects; i++) {
    const CMetaPointer &mp = mrs.mrs_ampObjects[i];
    if (mrs.mrs_abObjectExternal[i] || mp.mp_pvObject == nullptr || mdIsReadObjectGone(i)) continue;
    CDataType *pdtCurrent = mdCurrentTypeOf(mp.mp_pdtDataType);
    if (trmVerify.Get(pdtCurrent, HasVerify)) {
      mdApplyOperation(DTO_VERIFY, pdtCurrent, mp.mp_pvObject, DTOB(DTO_VERIFY), 0);
    }
  }
  return CMetaPointer(mdCurrentTypeOf(mpRoot.mp_pdtDataType), mpRoot.mp_pvObject);
}

CMetaPointer CMetaFileRead::Read_t(CExceptionContext &ec) {
  mdOpenReader_t(ec);
  ReadHeaderSections_t(ec);
  ReadFileList_t(ec);
  if (ec.HasException()) return CMetaPointer();
  LoadDependencies_t(ec);
  if (ec.HasException()) return CMetaPointer();
  mdResetReadTables(mfr_ctTypes, mfr_ctObjects, mfr_ctIdents);
  mfr_astrTypeNames.resize((size_t)mfr_ctTypes);
  mfr_bTables = TRUE;
  ReadIdentsAndTypes_t(ec);
  ReadExternalObjects_t(ec);
  ReadInternalObjects_t(ec);
  ReadValues_t(ec, mfr_ctInternal);
  if (ec.HasException()) return CMetaPointer();
  return TakeRoot_t(ec);
}

void CMetaFileRead::Finish(BOOL bFailed) {
  SMetaReadState &mrs = mdGetReadState();
  if (mfr_bTables) {
    mdGiveBackReadReferences();
    if (bFailed) {
      mdDeleteCreatedObjects();
    } else {
      mdDeleteUnusedObjects();
    }
  }
  mdCloseReader();
  (void)mrs;
  mfr_apHeld.clear();
}

}  // namespace

CMetaPointer mdReadMetaDataFile_t(CExceptionContext &ecCaller, CStream &strm) {
  if (ecCaller.HasException()) return CMetaPointer();
  // What a file holds ends up in memory: one far beyond any real content is
  // refused before it is read.
  if (!filCheckWholeRead_t(ecCaller, strm, FRK_METADATA)) return CMetaPointer();
  CSyncLock slRead(mdGetCurrentReadLock());
  const INDEX iDepth = mdGetLoadDepth();
  mdPushLoadRecord(&strm);
  // A read inside another (a resource obtained while that file's objects
  // are made or read) leaves the outer file's tables as they were.
  SSuspendedMetaRead smr;
  mdSuspendRead(smr);
  mdSetCurrentReadStream(&strm);
  CExceptionContext ec;
  CMetaPointer mpResult;
  {
    CMetaFileRead rd(strm, iDepth);
    mpResult = rd.Read_t(ec);
    rd.Finish(ec.HasException());
  }
  mdSetCurrentReadStream(nullptr);
  mdResumeRead(smr);
  if (!ec.HasException() && iDepth > 0) mdGetLoadRecord(iDepth - 1)->mlr_ctDependenciesFinished++;
  mdPopLoadRecord();
  if (ec.HasException()) {
    ecCaller.TakeException(ec);
    return CMetaPointer();
  }
  return mpResult;
}
