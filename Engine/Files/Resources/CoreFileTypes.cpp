/*
 * Reads and writes resource files in two formats, metadata and plain text, through one registered
 * object per format. Loading goes by header first: the recognition functions only peek, so Load_t
 * can then read the same stream from its start. Finalising a metadata file round-trips it through
 * a memory stream, finalises the resources of that copy and saves the copy under the destination
 * name. During that save two global switches, for stripping and for the target platform, are
 * changed and then put back.
 */
#include "Engine/Files/Resources/CoreFileTypes.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Metadata/MetadataOperations.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/FileSystems/WholeReads.h"
#include <climits>
#include <cstring>

namespace {

CMetaDataFileType *_pftMetaData = nullptr;
CTextFileType *_pftText = nullptr;

CDataType *ResourceFileType(void) { return mdFindDataTypeByName("CResourceFile"); }

// Printable ASCII, tab, line ends, 0 and 0x1F count as text. Bytes from 0x7F up do not, so
// accented UTF-8 text passes only behind a signature.
BOOL IsTextByte(UBYTE ub) {
  return (ub >= 0x20 && ub <= 0x7E) || ub == '\n' || ub == 0 || ub == 0x1F || ub == '\t' || ub == '\r';
}

// The default resource, resolved, when it derives from the text resource.
CTextResource *DefaultText(CResourceFile *prf) {
  if (prf == nullptr) return nullptr;
  CResource *pres = prf->GetDefaultResource().Get();
  // Classes derived from the text resource pass too, which is what makes the cast below valid.
  if (pres == nullptr || !mdIsDerivedFrom(pres->mdGetDataType(), mdTypeOf<CTextResource>())) return nullptr;
  return static_cast<CTextResource *>(pres);
}

// Finalises the copy's resources: the default one first, then every other
// resource its graph owns.
void FinalizeCopy(CResourceFile *prfCopy, INDEX iTargetPlatform) {
  CResource *presDefault = prfCopy->GetDefaultResource().Get();
  if (presDefault != nullptr) presDefault->Finalize((ULONG)iTargetPlatform);
  CStaticStackArray<CMetaPointer> ampRoots, ampOwned, ampReferred;
  ampRoots.Push(CMetaPointer(prfCopy->mdGetDataType(), prfCopy));
  for (INDEX i = 0; i < prfCopy->rf_crsShared.Count(); i++) {
    CResource *pres = prfCopy->rf_crsShared[i];
    ampRoots.Push(CMetaPointer(pres->mdGetDataType(), pres));
  }
  // The owned objects are gathered completely before the first of them is finalised, so the loop
  // below runs over a fixed list.
  mdCollectObjectsFromRoots(ampRoots, ampOwned, ampReferred, nullptr, TRUE);
  for (INDEX i = 0; i < ampOwned.Count(); i++) {
    const CMetaPointer &mp = ampOwned[i];
    // The graph also holds objects that are not resources, and the cast needs a resource type. The
    // default resource is skipped because it was finalised above and must not be done twice.
    if (mp.mp_pvObject == presDefault || !resIsResourceType(mp.mp_pdtDataType)) continue;
    static_cast<CResource *>(mp.mp_pvObject)->Finalize((ULONG)iTargetPlatform);
  }
}

}  // namespace

// ---- Metadata files ----

CDataType *CMetaDataFileType::mdGetDataType(void) const { return mdTypeOf<CMetaDataFileType>(); }
// This type accepts every file name and every file to save, and its priority is the smallest int,
// so no other type can rank below it.
INDEX CMetaDataFileType::GetLoadPriority(void) { return INT_MIN; }
INDEX CMetaDataFileType::GetSavePriority(void) { return INT_MIN; }

void CMetaDataFileType::Save_t(CExceptionContext &ec, CStream &strm, CResourceFile *prf) {
  mdWriteMetaDataFile_t(ec, strm, ResourceFileType(), prf);
}

BOOL CMetaDataFileType::RecognizeHeaderForLoading_t(CExceptionContext &ec, CStream &strm) {
  char ach[8];
  strm.Peek_t(ec, ach, sizeof(ach));
  if (ec.HasException()) return FALSE;
  return memcmp(ach, "DRAVMETA", 8) == 0 || memcmp(ach, "BrovikEn", 8) == 0;
}

CResourceFile *CMetaDataFileType::Load_t(CExceptionContext &ec, CStream &strm) {
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  if (ec.HasException() || mp.mp_pvObject == nullptr) return nullptr;
  // Only the exact class name passes here, unlike HandleWorld, which also takes derived types.
  // Ownership of the root goes to the caller.
  if (strcmp(mp.mp_pdtDataType->GetNameText(), "CResourceFile") == 0) return static_cast<CResourceFile *>(mp.mp_pvObject);
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
  ec.SetFileError("This is a metadata file, but it is not a resource file.", strm.GetDescription());
  return nullptr;
}

// The flags are passed on as the target platform number.
void CMetaDataFileType::Finalize_t(CExceptionContext &ec, CResourceFile *prf, INDEX iFlags, const char *strDestination) {
  HandleWorld(ec, prf, iFlags, strDestination);
}

void CMetaDataFileType::HandleWorld(CExceptionContext &ec, CResourceFile *prf, INDEX iTargetPlatform,
                                    const char *strDestination) {
  if (ec.HasException() || prf == nullptr) return;
  CStream strmCopy;
  strmCopy.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strmCopy, ResourceFileType(), prf);
  // Writing left the position at the end; the copy is read back from the start. The one test after
  // the reading covers all three steps.
  strmCopy.SetPos_t(ec, 0);
  const CMetaPointer mpCopy = mdReadMetaDataFile_t(ec, strmCopy);
  if (ec.HasException()) return;
  CResourceFile *prfCopy = nullptr;
  if (mdIsDerivedFrom(mpCopy.mp_pdtDataType, ResourceFileType())) {
    prfCopy = static_cast<CResourceFile *>(mpCopy.mp_pvObject);
    FinalizeCopy(prfCopy, iTargetPlatform);
  }
  // These are references to the global switches themselves, so the old values are kept aside to be
  // restored after the save.
  BOOL &bStrip = mdGetStripEditDataSwitch();
  INDEX &iTarget = mdGetFinalizeTargetPlatform();
  const BOOL bStripWas = bStrip;
  const INDEX iTargetWas = iTarget;
  // Edit data stays only for platform 1 with a ".wld" destination in any letter case: 1 with
  // "a.WLD" gives FALSE, 1 with "a.tex" or 2 with "a.wld" gives TRUE.
  bStrip = !(iTargetPlatform == 1 && strCompareNoCase(CString(strDestination).GetFileExtension(), ".wld") == 0);
  iTarget = iTargetPlatform;
  if (prfCopy != nullptr) {
    // The name must be set before saving, since Save_t takes no destination and the copy would
    // otherwise not go to the new one.
    prfCopy->SetName(strDestination);
    prfCopy->Save_t(ec);
  }
  // A failed save is reported in the context, so control reaches this point either way and the
  // switches do not leak into later saves.
  bStrip = bStripWas;
  iTarget = iTargetWas;
  // The copy served only this save.
  mdDeleteObject(mpCopy.mp_pdtDataType, mpCopy.mp_pvObject);
}

// ---- Text files ----

CDataType *CTextFileType::mdGetDataType(void) const { return mdTypeOf<CTextFileType>(); }
INDEX CTextFileType::GetLoadPriority(void) { return INT_MIN; }
// One above the metadata type, which can save anything, so that the two do not tie for a text
// file.
INDEX CTextFileType::GetSavePriority(void) { return INT_MIN + 1; }

BOOL CTextFileType::CanSave(CResourceFile *prf) { return DefaultText(prf) != nullptr; }

BOOL CTextFileType::CanLoad(const char *strFileName) {
  static const char *const astrPatterns[] = {"*.txt", "*.ini", "*.nfo", "*.dsc", "*.des", "*.tbl", "*.log", "*.srt"};
  for (const char *strPattern : astrPatterns) {
    if (strMatchesWildcard(strFileName, strPattern)) return TRUE;
  }
  return FALSE;
}

BOOL CTextFileType::RecognizeHeaderForLoading_t(CExceptionContext &ec, CStream &strm) {
  return resIsTextHeader_t(ec, strm);
}

BOOL resIsTextHeader_t(CExceptionContext &ec, CStream &strm) {
  // Only what is left from the current position counts: 40 bytes left peeks 40, 1000 left peeks
  // 256. Nothing left counts as text, so an empty text file can be loaded.
  SLONG slPeek = strm.GetSize() - strm.GetPos();
  if (slPeek > 256) slPeek = 256;
  if (slPeek <= 0) return TRUE;
  UBYTE aub[256];
  strm.Peek_t(ec, aub, slPeek);
  if (ec.HasException()) return FALSE;
  // The marks are tested before the byte loop because their bytes, such as 0xFF or 0xEF, would
  // fail it. The length tests keep unfilled parts of the buffer from being compared.
  if (slPeek >= 2 && ((aub[0] == 0xFF && aub[1] == 0xFE) || (aub[0] == 0xFE && aub[1] == 0xFF))) return TRUE;
  if (slPeek >= 3 && aub[0] == 0xEF && aub[1] == 0xBB && aub[2] == 0xBF) return TRUE;
  for (SLONG i = 0; i < slPeek; i++) {
    if (!IsTextByte(aub[i])) return FALSE;
  }
  return TRUE;
}

CResourceFile *CTextFileType::Load_t(CExceptionContext &ec, CStream &strm) {
  if (ec.HasException()) return nullptr;
  // The text comes from the stream the stock opened, with the credentials it
  // was requested with; opening the name again could find another file.
  CTextResource *ptr = new (mdTypeOf<CTextResource>()) CTextResource;
  ptr->tr_str.ReadFromStream_t(ec, strm, FRK_TEXT);
  if (ec.HasException()) {
    smoDeleteObject(ptr);
    return nullptr;
  }
  // The file is created only once the text has been read, so the failure path above has a single
  // object to delete.
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(strm.GetDescription());
  prf->AssignResourceID(ptr, -1);
  return prf;
}

void CTextFileType::Save_t(CExceptionContext &ec, CStream &strm, CResourceFile *prf) {
  if (ec.HasException()) return;
  CTextResource *ptr = DefaultText(prf);
  if (ptr == nullptr) {
    ec.SetErrorF("Incorrect resource type");
    return;
  }
  // The stream is the one the saving opened on the file's name: opening the
  // name a second time for writing would leave two writers on one file.
  strm.WriteUTF8Signature_t(ec);
  strm.Write_t(ec, ptr->tr_str.ConstData(), ptr->tr_str.Length());
}

// ---- Registration ----

void resRegisterCoreFileTypes(void) {
  // The metadata pointer stands for both types, as they are created and deleted together; a second
  // call does nothing.
  if (_pftMetaData != nullptr) return;
  _pftMetaData = new (mdTypeOf<CMetaDataFileType>()) CMetaDataFileType;
  _pftText = new (mdTypeOf<CTextFileType>()) CTextFileType;
  CResourceFileType::Register(_pftMetaData);
  CResourceFileType::Register(_pftText);
}

void resUnregisterCoreFileTypes(void) {
  if (_pftMetaData == nullptr) return;
  smoDeleteObject(_pftMetaData);
  smoDeleteObject(_pftText);
  // Null pointers let a later registration pass its guard and make a repeated removal harmless.
  _pftMetaData = nullptr;
  _pftText = nullptr;
}

static constexpr SDeclRecord _adrCoreFileTypes[] = {
  mdStruct<CMetaDataFileType>("CMetaDataFileType").Base("CResourceFileType"),
  mdStruct<CTextFileType>("CTextFileType").Base("CResourceFileType"),
};
MD_DECLARE_BLOCK("Core", "Files/Resources/CoreFileTypes", _adrCoreFileTypes);
