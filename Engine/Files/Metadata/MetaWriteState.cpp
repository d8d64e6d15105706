/*
 * Keeps the writer and the dependent files of one metadata write. The three file lists run in
 * parallel, so one index names the same file in each.
 */
#include "Engine/Files/Metadata/MetaWrite.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Base/Text/StringFunctions.h"

SMetaWriteState::SMetaWriteState() {
  mws_aulFileFlags.SetAllocationStep(16);
  mws_astrFileNames.SetAllocationStep(16);
  mws_aprfFiles.SetAllocationStep(16);
}

SMetaWriteState::~SMetaWriteState() { mdDeleteReadWrite(mws_pbwWriter); }

void SMetaWriteState::BeginBinary(CObjectGraphContext *pogc, CStream *pstrm) {
  // A repeated call replaces the writer, so the earlier one is deleted first.
  mdDeleteReadWrite(mws_pbwWriter);
  mws_pbwWriter = new (nullptr) CBinWrite(pogc, pstrm);
  mws_pstrm = pstrm;
  mws_bBinary = TRUE;
  if (pogc != nullptr) pogc->ogc_pbwWriter = mws_pbwWriter;
}

INDEX SMetaWriteState::AddDependentFile(CResourceFile *prf, const char *strName, ULONG ulFlags) {
  for (INDEX i = 0; i < mws_astrFileNames.Count(); i++) {
    if (strCompareNoCase(mws_astrFileNames[i], strNonNull(strName)) == 0) {
      // Names match without regard to case, and flags combine with AND: 0x3 and then 0x1 leaves
      // 0x1.
      mws_aulFileFlags[i] &= ulFlags;
      if (mws_aprfFiles[i] == nullptr) mws_aprfFiles[i] = prf;
      return i;
    }
  }
  mws_aulFileFlags.Push(ulFlags);
  mws_astrFileNames.Push(CString(strNonNull(strName)));
  mws_aprfFiles.Push(prf);
  return mws_astrFileNames.Count() - 1;
}
