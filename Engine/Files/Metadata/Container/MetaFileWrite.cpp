// Writing whole metadata files: collect the object graph of the root, list
// the files that its external objects belong to, then write the sections in
// the order the reader needs them (dependencies before anything that could
// refer into them).

#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Metadata/Container/MetaFileCommon.h"
#include "Engine/Files/Metadata/MetaWrite.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Files/Metadata/MetadataOperations.h"
#include "Engine/Files/Metadata/TypeDescriptions.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeFunctions.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Console/ConsoleServices.h"

namespace {

// Read once per write, when mdCreateWriteContext builds the mode, so changing it does not affect a
// context that already exists.
BOOL _bStripEditData = TRUE;
INDEX _iFinalizeTarget = -1;

// The parts of a written file the object numbers fall into.
struct SWriteLists {
  // Each entry is an object's number in the graph, in ascending order, and an object is in one
  // list at most. The sections write these numbers out, so gaps within a list are normal.
  CStaticStackArray<INDEX> wl_aiExternal;
  CStaticStackArray<INDEX> wl_aiInternal;
  CStaticStackArray<INDEX> wl_aiEdit;
};

// An external object goes to the external list even when it is edit-only. With OGM_STRIPEDIT set,
// wl_aiEdit stays empty, yet its sections are still written, with a count of 0.
void SortObjects(CObjectGraphContext *pogc, SWriteLists &wl) {
  const BOOL bStrip = (pogc->ogc_ulMode & OGM_STRIPEDIT) != 0;
  for (INDEX i = 0; i < pogc->Count(); i++) {
    if (pogc->IsEditOnly(i)) {
      // Stripped edit objects are in no section: no written value names them.
      if (!bStrip) (pogc->IsExternal(i) ? wl.wl_aiExternal : wl.wl_aiEdit).Push(i);
    } else if (pogc->IsExternal(i)) {
      wl.wl_aiExternal.Push(i);
    } else {
      wl.wl_aiInternal.Push(i);
    }
  }
}

// Runs one operation of the objects' types on each listed object.
void ApplyToObjects(CObjectGraphContext *pogc, const CStaticStackArray<INDEX> &ai, INDEX iOperation) {
  for (INDEX j = 0; j < ai.Count(); j++) {
    const CMetaPointer &mp = pogc->ogc_ampObjects[ai[j]];
    mdApplyOperation(iOperation, mp.mp_pdtDataType, mp.mp_pvObject, DTOB(iOperation), 0);
  }
}

// A type's description may name types no value of the file has; describing
// every internal type once into a scratch stream lists them, so that the
// counts written before the descriptions are final.
void CloseTypeList_t(CExceptionContext &ec, CObjectGraphContext *pogc, const SWriteLists &wl) {
  // WriteExternalObjects_t asks for the type number of each external object, so those types must
  // be in the list before anything counts it.
  for (INDEX j = 0; j < wl.wl_aiExternal.Count(); j++) {
    pogc->RegisterType(pogc->ogc_ampObjects[wl.wl_aiExternal[j]].mp_pdtDataType, FALSE);
  }
  CStream strmScratch;
  strmScratch.CreateMemoryStream();
  CBaseWrite *pbwFile = pogc->ogc_pbwWriter;
  CBinWrite bwScratch(pogc, &strmScratch);
  // Descriptions go through the context's writer, so it is swapped for the scratch one and put
  // back below. The loop ends on an exception instead of returning, which keeps the stack-held
  // writer from staying in the context.
  pogc->ogc_pbwWriter = &bwScratch;
  // Count() is read again on each pass because a description can append types, and those need
  // describing too. With 5 types where the last names a sixth, the loop runs on to index 5.
  for (INDEX i = 0; i < pogc->ogc_aogtTypes.Count() && !ec.HasException(); i++) {
    if (!pogc->ogc_aogtTypes[i].ogt_bExternal) mdWriteDataTypeDescriptions_t(ec, pogc->ogc_aogtTypes[i].ogt_pdt, pogc);
  }
  pogc->ogc_pbwWriter = pbwFile;
}

// Appends every line the log completes, with its level tag.
void CollectLogLine(void *pvUserData, ULONG, const char *, INDEX) {
  CString strLine;
  const ULONG ulLevel = conGetRecentLogLine(0, strLine);
  CString &strMessages = *(CString *)pvUserData;
  strMessages += conLogLevelTag(ulLevel);
  strMessages += strLine;
  // The log keeps a line's own line feed: one ends each message.
  if (!strHasSuffix(strLine, "\n")) strMessages += "\n";
}

// The verify operations report through the log, so a listener gathers what they print. It must be
// removed before strMessages goes out of scope, since the log holds a pointer to that local. Lines
// logged after the removal do not reach the chunk.
void WriteMessages_t(CExceptionContext &ec, CObjectGraphContext *pogc, const SWriteLists &wl) {
  CString strMessages;
  conAddLogListener(CollectLogLine, &strMessages);
  ApplyToObjects(pogc, wl.wl_aiInternal, DTO_VERIFY);
  ApplyToObjects(pogc, wl.wl_aiEdit, DTO_VERIFY);
  conRemoveLogListener(CollectLogLine, &strMessages);
  CBaseWrite *pbw = pogc->ogc_pbwWriter;
  pbw->BeginChunk_t(ec, "Messages", "MSGS");
  pbw->WriteString_t(ec, "", strMessages);
  pbw->EndChunk_t(ec);
}

// The position i written here is the number by which external objects refer to a file, so this
// loop must keep the order of mws_astrFileNames that mdFindWrittenFile searches. An entry without
// a loaded file object skips the checks and is written by name alone.
void WriteFiles_t(CExceptionContext &ec, CObjectGraphContext *pogc) {
  SMetaWriteState &mws = *pogc->ogc_pmwsWrite;
  CBaseWrite *pbw = pogc->ogc_pbwWriter;
  const CString strOutput = mws.mws_pstrm->GetDescription();
  const INDEX ctFiles = mws.mws_astrFileNames.Count();
  pbw->BeginArray_t(ec, "ResourceFiles", "RFIL", ctFiles);
  for (INDEX i = 0; i < ctFiles && !ec.HasException(); i++) {
    CString strName = mws.mws_astrFileNames[i];
    if (CResourceFile *prf = mws.mws_aprfFiles[i]) {
      if (prf->IsUnnamed()) {
        ec.SetErrorF("%1 cannot be saved because it references unnamed file %2.\n", strOutput, strName);
        return;
      }
      // The warning about a file that is not referenceable is left out for .sav outputs and memory
      // streams. The write goes on either way.
      const BOOL bQuiet = strCompareNoCase(strOutput.GetFileExtension(), ".sav") == 0 ||
                          strCompare(strOutput, "<memory stream>") == 0;
      if (!prf->IsReferenceable() && !bQuiet) conWarning("Warning! File %1 is referenced from %2.\n", strName, strOutput);
    }
    // Only the local copy of the name changes: "a.ogg" is written as "a.xma" while the table keeps
    // "a.ogg", so mdFindWrittenFile still matches the names the external objects give.
    if (_iFinalizeTarget == 4 && strCompareNoCase(strName.GetFileExtension(), ".ogg") == 0) {
      strName = strName.RemoveExtension();
      strName += ".xma";
    }
    pbw->WriteULONG_t(ec, "File", (ULONG)i);
    pbw->WriteULONG_t(ec, "Flags", mws.mws_aulFileFlags[i]);
    pbw->WriteString_t(ec, "FileName", strName);
  }
  pbw->EndArray_t(ec);
}

// Both arrays share one numbering, the index in ogc_aogtTypes. ctExternalTypes has to agree with
// the ogt_bExternal flags as they are now, because array counts are written ahead of the elements:
// 10 types with 3 external give arrays of 3 and 7.
void WriteTypes_t(CExceptionContext &ec, CObjectGraphContext *pogc, INDEX ctExternalTypes) {
  CBaseWrite *pbw = pogc->ogc_pbwWriter;
  const INDEX ctTypes = pogc->ogc_aogtTypes.Count();
  pbw->BeginArray_t(ec, "ExternalTypes", "EXTY", ctExternalTypes);
  for (INDEX i = 0; i < ctTypes && !ec.HasException(); i++) {
    const SObjectGraphType &ogt = pogc->ogc_aogtTypes[i];
    if (!ogt.ogt_bExternal) continue;
    pbw->WriteULONG_t(ec, "Type", (ULONG)i);
    pbw->WriteString_t(ec, "Name", mdStoredTypeName(ogt.ogt_pdt));
  }
  pbw->EndArray_t(ec);
  pbw->BeginArray_t(ec, "InternalTypes", "INTY", ctTypes - ctExternalTypes);
  for (INDEX i = 0; i < ctTypes && !ec.HasException(); i++) {
    if (!pogc->ogc_aogtTypes[i].ogt_bExternal) mdWriteDataTypeDescriptions_t(ec, pogc->ogc_aogtTypes[i].ogt_pdt, pogc);
  }
  pbw->EndArray_t(ec);
}

void WriteExternalObjects_t(CExceptionContext &ec, CObjectGraphContext *pogc, const CStaticStackArray<INDEX> &ai) {
  CBaseWrite *pbw = pogc->ogc_pbwWriter;
  pbw->BeginArray_t(ec, "ExternalObjects", "EXOB", ai.Count());
  for (INDEX j = 0; j < ai.Count() && !ec.HasException(); j++) {
    const CMetaPointer &mp = pogc->ogc_ampObjects[ai[j]];
    const SExternalReference er = mdDescribeExternalReference(mp);
    pbw->WriteULONG_t(ec, "Object", (ULONG)ai[j]);
    // The file is found by name in the table that mdCollectResourceFiles filled, so that call must
    // come before this one. ObtType then tells the reader which follows: 1 for a name, 0 for a
    // number.
    pbw->WriteULONG_t(ec, "File", (ULONG)mdFindWrittenFile(pogc, er.er_strFile));
    pbw->WriteULONG_t(ec, "ObtType", er.er_bByName ? 1UL : 0UL);
    if (er.er_bByName) {
      pbw->WriteString_t(ec, "ResName", er.er_strName);
    } else {
      pbw->WriteULONG_t(ec, "ResID", (ULONG)er.er_iID);
    }
    pbw->WriteULONG_t(ec, "Type", (ULONG)pogc->GetTypeNumber(mp.mp_pdtDataType));
  }
  pbw->EndArray_t(ec);
}

// Types are written for the internal and edit objects before any of their values, so a value can
// refer to an object whose own value comes later in the file.
void WriteObjectTypes_t(CExceptionContext &ec, CObjectGraphContext *pogc, const CStaticStackArray<INDEX> &ai,
                        const char *strName, const char *strID) {
  CBaseWrite *pbw = pogc->ogc_pbwWriter;
  pbw->BeginArray_t(ec, strName, strID, ai.Count());
  for (INDEX j = 0; j < ai.Count() && !ec.HasException(); j++) {
    pbw->WriteULONG_t(ec, "Object", (ULONG)ai[j]);
    pbw->WriteULONG_t(ec, "Type", (ULONG)pogc->GetTypeNumber(pogc->ogc_ampObjects[ai[j]].mp_pdtDataType));
  }
  pbw->EndArray_t(ec);
}

void WriteObjectValues_t(CExceptionContext &ec, CObjectGraphContext *pogc, const CStaticStackArray<INDEX> &ai,
                         const char *strName, const char *strID) {
  CBaseWrite *pbw = pogc->ogc_pbwWriter;
  pbw->BeginArray_t(ec, strName, strID, ai.Count());
  for (INDEX j = 0; j < ai.Count() && !ec.HasException(); j++) {
    const CMetaPointer &mp = pogc->ogc_ampObjects[ai[j]];
    pbw->WriteULONG_t(ec, "Object", (ULONG)ai[j]);
    pbw->WriteULONG_t(ec, "Type", (ULONG)pogc->GetTypeNumber(mp.mp_pdtDataType));
    pbw->BeginChunk_t(ec, "", "");
    // The value is built over the object's own memory, with the graph context passed along so that
    // pointers inside it can be written as object numbers.
    CMetaValue mv(mp.mp_pdtDataType, mp.mp_pvObject, mp.mp_pdtDataType, 0, pogc);
    mdWriteValue_t(ec, mv);
    pbw->EndChunk_t(ec);
  }
  pbw->EndArray_t(ec);
}

void WriteFile_t(CExceptionContext &ec, CObjectGraphContext *pogc, CDataType *pdt, void *pvObject) {
  // The header goes into the stream before the graph is walked, so a walk that fails still leaves
  // a header behind in the output.
  mdOpenWriter_t(ec, pogc);
  if (ec.HasException()) return;
  // The name is compared exactly, so a type derived from CResourceFile does not become the owner.
  // The owner has to be set before the walk, which decides what is external.
  if (strcmp(pdt->GetNameText(), "CResourceFile") == 0) mdSetObjectGraphOwner(pogc, (CResourceFile *)pvObject);
  mdAddObjectGraphRoot(pogc, pdt, pvObject, 0);
  mdWalkObjectGraph_t(ec, pogc);
  if (ec.HasException()) return;

  SWriteLists wl;
  SortObjects(pogc, wl);
  // From here on the order matters: the type list must be closed before external types are
  // counted, and the files collected before the Info chunk and the external objects use them.
  CloseTypeList_t(ec, pogc, wl);
  if (ec.HasException()) return;
  INDEX ctExternalTypes = 0;
  for (INDEX i = 0; i < pogc->ogc_aogtTypes.Count(); i++) ctExternalTypes += pogc->ogc_aogtTypes[i].ogt_bExternal ? 1 : 0;
  mdCollectResourceFiles(pogc);

  WriteMessages_t(ec, pogc, wl);
  // Objects prepare themselves before their values are written; DTO_POSTWRITE below is the
  // matching step, run over the same two lists.
  ApplyToObjects(pogc, wl.wl_aiInternal, DTO_PREWRITE);
  ApplyToObjects(pogc, wl.wl_aiEdit, DTO_PREWRITE);

  CBaseWrite *pbw = pogc->ogc_pbwWriter;
  pbw->BeginChunk_t(ec, "Info", "INFO");
  pbw->WriteULONG_t(ec, "EditDataStripped", 1);
  pbw->WriteULONG_t(ec, "ResourceFiles", (ULONG)pogc->ogc_pmwsWrite->mws_astrFileNames.Count());
  pbw->WriteULONG_t(ec, "Idents", (ULONG)pogc->ogc_aidIdents.Count());
  pbw->WriteULONG_t(ec, "Types", (ULONG)pogc->ogc_aogtTypes.Count());
  // This counts every object of the graph, stripped ones included, because numbers are not
  // compacted. With 10 objects of which 2 are stripped, it is 10 although the sections list 8, and
  // a number up to 9 may still appear.
  pbw->WriteULONG_t(ec, "Objects", (ULONG)pogc->Count());
  pbw->EndChunk_t(ec);

  WriteFiles_t(ec, pogc);
  pbw->BeginArray_t(ec, "Idents", "IDNT", pogc->ogc_aidIdents.Count());
  for (INDEX i = 0; i < pogc->ogc_aidIdents.Count() && !ec.HasException(); i++) {
    pbw->WriteULONG_t(ec, "Ident", (ULONG)i);
    pbw->WriteString_t(ec, "Name", pogc->ogc_aidIdents[i].GetName());
  }
  pbw->EndArray_t(ec);
  WriteTypes_t(ec, pogc, ctExternalTypes);
  WriteExternalObjects_t(ec, pogc, wl.wl_aiExternal);
  WriteObjectTypes_t(ec, pogc, wl.wl_aiInternal, "InternalObjectTypes", "OBTY");
  WriteObjectTypes_t(ec, pogc, wl.wl_aiEdit, "EditObjectTypes", "EDTY");
  WriteObjectValues_t(ec, pogc, wl.wl_aiInternal, "InternalObjects", "OBJS");
  WriteObjectValues_t(ec, pogc, wl.wl_aiEdit, "EditObjects", "EDOB");
  pbw->WriteFooter_t(ec);
  if (ec.HasException()) return;

  ApplyToObjects(pogc, wl.wl_aiInternal, DTO_POSTWRITE);
  ApplyToObjects(pogc, wl.wl_aiEdit, DTO_POSTWRITE);
  // Reached only when the footer was written without an exception, so a failed write leaves the
  // change counters as they were. Edit and external objects are not touched.
  for (INDEX j = 0; j < wl.wl_aiInternal.Count(); j++) {
    const CMetaPointer &mp = pogc->ogc_ampObjects[wl.wl_aiInternal[j]];
    if (mdIsResourceObject(mp)) static_cast<CResource *>(mp.mp_pvObject)->rs_uqChangeCounter = 0;
  }
}

}  // namespace

// Both accessors return references, so callers set the switches by assigning to the result.
BOOL &mdGetStripEditDataSwitch(void) { return _bStripEditData; }
INDEX &mdGetFinalizeTargetPlatform(void) { return _iFinalizeTarget; }

// The caller must set mws_pstrm before opening the writer and release the context with
// mdFreeObjectGraphContext.
CObjectGraphContext *mdCreateWriteContext(void) {
  CObjectGraphContext *pogc = mdCreateObjectGraphContext();
  pogc->ogc_ulMode = OGM_NORESOLVE | (_bStripEditData ? OGM_STRIPEDIT : 0UL);
  pogc->ogc_pmwsWrite = memNewObject<SMetaWriteState>();
  return pogc;
}

void mdOpenWriter_t(CExceptionContext &ec, CObjectGraphContext *pogc) {
  if (ec.HasException() || pogc == nullptr || pogc->ogc_pmwsWrite == nullptr) return;
  // BeginBinary comes first because the header is written through the context's writer.
  pogc->ogc_pmwsWrite->BeginBinary(pogc, pogc->ogc_pmwsWrite->mws_pstrm);
  pogc->ogc_pbwWriter->WriteHeader_t(ec);
}

// The three arrays are parallel, one entry per file, and are cleared first so that a repeated call
// starts afresh. Stripped edit-only objects are passed over, which keeps files that only they need
// out of the dependencies.
void mdCollectResourceFiles(CObjectGraphContext *pogc) {
  if (pogc == nullptr || pogc->ogc_pmwsWrite == nullptr) return;
  SMetaWriteState &mws = *pogc->ogc_pmwsWrite;
  mws.mws_aulFileFlags.Clear();
  mws.mws_astrFileNames.Clear();
  mws.mws_aprfFiles.Clear();
  for (INDEX i = 0; i < pogc->Count(); i++) {
    if (!pogc->IsExternal(i)) continue;
    if (pogc->IsEditOnly(i) && (pogc->ogc_ulMode & OGM_STRIPEDIT)) continue;
    const SExternalReference er = mdDescribeExternalReference(pogc->ogc_ampObjects[i]);
    if (er.er_strFile.IsEmpty()) continue;
    const ULONG ulObject = pogc->ogc_aulObjectFlags[i];
    // Hints on the object become flags on its file: OGF_HINT20000 and OGF_HINT400000 together give
    // 0x420000.
    ULONG ulFlags = 0;
    if (ulObject & OGF_HINT20000) ulFlags |= 0x20000UL;
    if (ulObject & OGF_HINT40000) ulFlags |= 0x40000UL;
    if (ulObject & OGF_HINT400000) ulFlags |= 0x400000UL;
    mws.AddDependentFile(er.er_prf, er.er_strFile, ulFlags);
  }
}

// Compares without regard to case and returns the first match, or -1 when the table has no such
// name or the context is not for writing.
INDEX mdFindWrittenFile(CObjectGraphContext *pogc, const char *strName) {
  if (pogc == nullptr || pogc->ogc_pmwsWrite == nullptr) return -1;
  const CStaticStackArray<CString> &astr = pogc->ogc_pmwsWrite->mws_astrFileNames;
  for (INDEX i = 0; i < astr.Count(); i++) {
    if (strCompareNoCase(astr[i], strNonNull(strName)) == 0) return i;
  }
  return -1;
}

void mdWriteMetaDataFile_t(CExceptionContext &ec, CStream &strm, CDataType *pdt, void *pvObject) {
  if (ec.HasException()) return;
  if (pdt == nullptr || pvObject == nullptr) {
    ec.SetErrorF("Nothing to write into %1.", strm.GetDescription());
    return;
  }
  CObjectGraphContext *pogc = mdCreateWriteContext();
  pogc->ogc_pmwsWrite->mws_pstrm = &strm;
  // Errors come back in ec and not as C++ exceptions, so the context is freed below on failure as
  // well.
  WriteFile_t(ec, pogc, pdt, pvObject);
  mdFreeObjectGraphContext(pogc);
}

void mdWriteResourceWhole_t(CExceptionContext &ec, CStream &strm, CResource *pres) {
  if (ec.HasException()) return;
  if (pres == nullptr) {
    ec.SetErrorF("Nothing to write into %1.", strm.GetDescription());
    return;
  }
  CObjectGraphContext *pogc = mdCreateWriteContext();
  // The flag must be added before WriteFile_t, since the graph walk works from the mode.
  pogc->ogc_ulMode |= OGM_WHOLEROOT;
  pogc->ogc_pmwsWrite->mws_pstrm = &strm;
  WriteFile_t(ec, pogc, pres->mdGetDataType(), pres);
  mdFreeObjectGraphContext(pogc);
}
