// The registered file types, recognition, the default finalisation and the
// browse information.

#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Containers/ArraySort.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <algorithm>

namespace {

// Changed only at module start and end on the main thread; recognition
// reads them from the loader thread without a lock.
CDynamicContainer<CResourceFileType> &LoadList(void) {
  // Made on first use, so a type can register whatever the order of static initialisation. It is
  // not deleted, so a type destroyed late in the shutdown still finds the list to leave.
  static CDynamicContainer<CResourceFileType> *pc = new CDynamicContainer<CResourceFileType>;
  return *pc;
}
CDynamicContainer<CResourceFileType> &SaveList(void) {
  static CDynamicContainer<CResourceFileType> *pc = new CDynamicContainer<CResourceFileType>;
  return *pc;
}

// Sorts the stored pointers in place, higher priority first: 5 comes before 0. Both lists have to
// hold at least one entry, because the address of element 0 is taken. std::sort is not stable, so
// types of equal priority have no promised order.
void SortLists(void) {
  CDynamicContainer<CResourceFileType> &cLoad = LoadList();
  CDynamicContainer<CResourceFileType> &cSave = SaveList();
  std::sort(&cLoad[0], &cLoad[0] + cLoad.Count(), [](CResourceFileType *p1, CResourceFileType *p2) {
    return p1->GetLoadPriority() > p2->GetLoadPriority();
  });
  std::sort(&cSave[0], &cSave[0] + cSave.Count(), [](CResourceFileType *p1, CResourceFileType *p2) {
    return p1->GetSavePriority() > p2->GetSavePriority();
  });
}

#define FINALIZE_BLOCK 65536

}  // namespace

CResourceFileType::~CResourceFileType() {
  LoadList().RemoveKeepOrder(this);
  SaveList().RemoveKeepOrder(this);
  // Register adds each type to both lists, so one count answers for both. The test keeps SortLists
  // away from empty lists when the last type goes.
  if (LoadList().Count() > 0) SortLists();
}

void CResourceFileType::Register(CResourceFileType *pft) {
  if (CODEGUARD_CHECK(pft == nullptr)) return;
  LoadList().Add(pft);
  SaveList().Add(pft);
  SortLists();
}

// Copies the file found on disk under the resource file's name, not its state in memory. The flags
// are ignored here. A null file or an exception already pending ends it before anything is opened.
void CResourceFileType::Finalize_t(CExceptionContext &ec, CResourceFile *prf, INDEX, const char *strDestination) {
  if (ec.HasException() || prf == nullptr) return;
  const CString strSource = prf->GetName();
  conInfo("Copying '%1' into '%2' because its resource file type does not support finalization.\n", strSource,
          strDestination);
  CStream strmIn;
  CStream strmOut;
  strmIn.Open_t(ec, strSource, "r");
  strmOut.Open_t(ec, strDestination, "w");
  if (ec.HasException()) return;
  UBYTE *pubBlock = (UBYTE *)memAllocate(FINALIZE_BLOCK, nullptr);
  // Copies in blocks of at most 65536 bytes: a file of 150000 bytes goes as 65536, 65536 and
  // 18928. An empty file skips the loop and gives an empty destination. Errors collect in the
  // context and end the loop, so the buffer below is still freed.
  for (SLONG slLeft = strmIn.GetSize(); slLeft > 0 && !ec.HasException();) {
    const SLONG slBlock = slLeft < FINALIZE_BLOCK ? slLeft : FINALIZE_BLOCK;
    strmIn.Read_t(ec, pubBlock, slBlock);
    strmOut.Write_t(ec, pubBlock, slBlock);
    slLeft -= slBlock;
  }
  memFree(pubBlock);
  strmOut.Finish_t(ec);
}

// Tries the types from the highest load priority down. The name is tested before the header, so a
// type whose patterns don't match never touches the stream. The first type to recognise the header
// wins, even if a later one would too.
CResourceFileType *resRecognizeFileType(CStream &strm) {
  const CString strName = strm.GetDescription();
  CDynamicContainer<CResourceFileType> &cLoad = LoadList();
  for (INDEX i = 0; i < cLoad.Count(); i++) {
    CResourceFileType *pft = cLoad[i];
    if (!pft->CanLoad(strName)) continue;
    // Each type gets a fresh context, so one type's failure doesn't carry over to the next or
    // reach the caller.
    CExceptionContext ec;
    const BOOL bRecognized = pft->RecognizeHeaderForLoading_t(ec, strm);
    if (ec.HasException()) {
      // A short file makes peeking fail: that only means "not this type".
      if (dynamic_cast<CFileException *>(ec.ec_pException) == nullptr) conWarning("%1\n", ec.GetText());  // ended, so the next log line stays its own
      continue;
    }
    if (bRecognized) return pft;
  }
  return nullptr;
}

CResourceFileType *resFindSavingFileType(CResourceFile *prf) {
  CDynamicContainer<CResourceFileType> &cSave = SaveList();
  for (INDEX i = 0; i < cSave.Count(); i++) {
    if (cSave[i]->CanSave(prf)) return cSave[i];
  }
  return nullptr;
}

void resGetFileTypes(CDynamicContainer<CResourceFileType> &cLoad, CDynamicContainer<CResourceFileType> &cSave) {
  cLoad = LoadList();
  cSave = SaveList();
}

// ---- Browse information ----

static CStaticStackArray<SResourceBrowseInfo> *_parbiBrowseInfo = nullptr;

// A second start returns at once, so the text entries are not added twice. The array has to exist
// before resRegisterFileType is called, or the code guard trips.
void svcStartResourceBrowseInfo(void) {
  if (_parbiBrowseInfo != nullptr) return;
  _parbiBrowseInfo = new CStaticStackArray<SResourceBrowseInfo>;
  _parbiBrowseInfo->SetAllocationStep(16);
  // The text kinds belong to the core itself.
  resRegisterFileType("CText", "Text", "*.txt", "CText", "Text");
  resRegisterFileType("CTextResource", "Text", "*.txt;*.ini;*.nfo;*.dsc;*.log", "CTextResource", "Text");
}

void svcStopResourceBrowseInfo(void) {
  delete _parbiBrowseInfo;
  // Null marks the service as stopped: resGetBrowseInfo then returns it, and a later start builds
  // a new array.
  _parbiBrowseInfo = nullptr;
}

const CStaticStackArray<SResourceBrowseInfo> *resGetBrowseInfo(void) { return _parbiBrowseInfo; }

void resRegisterFileType(const char *strClass, const char *strTitle, const char *strFilter, const char *strCreate,
                         const char *strName) {
  if (CODEGUARD_CHECK(_parbiBrowseInfo == nullptr)) return;
  SResourceBrowseInfo &rbi = _parbiBrowseInfo->Push();
  rbi.rbi_strClass = strNonNull(strClass);
  rbi.rbi_strTitle = strNonNull(strTitle);
  rbi.rbi_strFilter = strNonNull(strFilter);
  rbi.rbi_strCreate = strNonNull(strCreate);
  rbi.rbi_strName = strNonNull(strName);
}

void resUnregisterFileType(const char *strClass, const char *strTitle, const char *strFilter, const char *strCreate,
                           const char *strName) {
  if (CODEGUARD_CHECK(_parbiBrowseInfo == nullptr)) return;
  CStaticStackArray<SResourceBrowseInfo> &arbi = *_parbiBrowseInfo;
  for (INDEX i = 0; i < arbi.Count(); i++) {
    const SResourceBrowseInfo &rbi = arbi[i];
    if (strCompareNoCase(rbi.rbi_strClass, strNonNull(strClass)) == 0 &&
        strCompareNoCase(rbi.rbi_strTitle, strNonNull(strTitle)) == 0 &&
        strCompareNoCase(rbi.rbi_strFilter, strNonNull(strFilter)) == 0 &&
        strCompareNoCase(rbi.rbi_strCreate, strNonNull(strCreate)) == 0 &&
        strCompareNoCase(rbi.rbi_strName, strNonNull(strName)) == 0) {
      // Removes one entry and returns at once, since rbi refers to a slot that has just changed.
      // An entry registered twice has to be unregistered twice.
      arbi.RemoveAtKeepOrder(i);
      return;
    }
  }
}
