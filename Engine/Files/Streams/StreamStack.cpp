/*
 * Keeps an array of streams, bottom first, in which each added layer works on the stream that was
 * the top before it. The mode has to be set first, because the three open methods refuse to run
 * without it and it decides whether headers are read or written. Build then freezes the array and
 * hands out its last stream. Finishing, abandoning and deleting all walk from the top down, since
 * upper layers hold pointers to lower ones. An ownership flag per layer decides whether the stack
 * closes and deletes a stream or leaves that to its lender.
 */
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Streams/InfoStream.h"
#include "Engine/Files/Archives/ZlibStream.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Streams/StreamOpen.h"
#include "Engine/Core/Signing/KeyRegistry.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"

// What a stack hands out when it has nothing: every operation fails.
static CStream &GetDummyStream(void) {
  // Created on the first call and shared by all later ones. It is not deleted, so a reference
  // handed out stays valid.
  static CStream *pstrmDummy = new CStream();
  return *pstrmDummy;
}

// Deletes only; it neither finishes nor abandons, so one of those has to be called before if the
// layers' data matters.
CStreamStack::~CStreamStack() {
  for (INDEX i = ss_aslLayers.sa_ctCount - 1; i >= 0; i--) {
    if (ss_aslLayers[i].sl_bOwns) memDeleteObject(ss_aslLayers[i].sl_pstrm);
  }
}

// A refused call keeps the old mode. Layers already opened were set up for that mode, so changing
// it under them would leave the stack inconsistent.
void CStreamStack::SetMode(const char *strMode) {
  if (CODEGUARD_CHECK(ss_aslLayers.sa_ctCount > 0)) return;
  ss_strMode = strMode;
}

void CStreamStack::SetCredentials(INDEX iLevel, BOOL bIncludeProfile, BOOL bIncludeName) {
  ss_scCredentials.sc_iHashMethod = SGN_HASH_SHA1;
  // Level 3 falls to the first key just as level 1 does. The stored level is then looked up from
  // the key name and not copied from iLevel, so 1 and 3 end with the same ss_iCredentials.
  ss_scCredentials.sc_idKeyName =
    iLevel == 0 ? IDENT() : (iLevel == 2 ? sgnGetSecondKeyName() : sgnGetFirstKeyName());
  ss_scCredentials.sc_bIncludeProfile = bIncludeProfile;
  ss_scCredentials.sc_bIncludeName = bIncludeName;
  ss_iCredentials = sgnGetKeyNameCredentials(ss_scCredentials.sc_idKeyName);
}

// Takes effect in AddBottomLayer, for files and memory streams; a stream passed to OpenStream is
// not resized.
void CStreamStack::SetMaxSize(SLONG slSize) {
  if (CODEGUARD_CHECK(ss_aslLayers.sa_ctCount > 0)) return;
  ss_slMaxSize = slSize;
}

// SetMode("w") has to come first: with the mode still empty the comparison fails and the comment
// is refused.
void CStreamStack::SetGzipComment(const char *strComment) {
  if (CODEGUARD_CHECK(ss_aslLayers.sa_ctCount > 0 || ss_bBuilt || strCompareNoCase(ss_strMode, "w") != 0)) return;
  ss_strGzipComment = strComment;
}

// Owns pstrm from the moment of the call: on failure the stream is deleted here, and callers must
// not touch it again.
void CStreamStack::AddBottomLayer(CExceptionContext &ec, CStream *pstrm, BOOL bIsFile, const char *strFileName) {
  if (ss_slMaxSize != -1) pstrm->SetSize_t(ec, ss_slMaxSize);
  // Written before any further layer exists, so the header stands in front of everything the upper
  // layers write.
  if (!ec.HasException() && strCompareNoCase(ss_strMode, "w") == 0 && !ss_strInformationText.IsEmpty()) {
    strmWriteInformationHeader_t(ec, *pstrm, ss_strInformationText);
  }
  if (ec.HasException()) {
    memDeleteObject(pstrm);
    return;
  }
  // Stays empty for memory streams, which is how Finish_t knows there is no file to measure.
  if (bIsFile) ss_strFileName = strFileName;
  PushLayer(pstrm, SLK_BASE, TRUE);
}

void CStreamStack::OpenFile(CExceptionContext &ec, const char *strFileName) {
  if (CODEGUARD_CHECK(ss_bBuilt || ss_aslLayers.sa_ctCount > 0 || ss_strMode.IsEmpty())) return;
  CStream *pstrm = new CStream();
  strmOpenFile_t(ec, *pstrm, strFileName, ss_strMode);
  if (ec.HasException()) {
    memDeleteObject(pstrm);
    return;
  }
  AddBottomLayer(ec, pstrm, TRUE, strFileName);
}

void CStreamStack::OpenMemory(CExceptionContext &ec) {
  if (CODEGUARD_CHECK(ss_bBuilt || ss_aslLayers.sa_ctCount > 0 || ss_strMode.IsEmpty())) return;
  CStream *pstrm = new CStream();
  pstrm->CreateMemoryStream();
  AddBottomLayer(ec, pstrm, FALSE, nullptr);
}

// The caller keeps ownership, so a failed header write returns without deleting the stream and
// without adding a layer.
void CStreamStack::OpenStream(CExceptionContext &ec, CStream *pstrm) {
  if (CODEGUARD_CHECK(pstrm == nullptr || ss_bBuilt || ss_aslLayers.sa_ctCount > 0 || ss_strMode.IsEmpty())) return;
  if (strCompareNoCase(ss_strMode, "w") == 0 && !ss_strInformationText.IsEmpty()) {
    strmWriteInformationHeader_t(ec, *pstrm, ss_strInformationText);
    if (ec.HasException()) return;
  }
  PushLayer(pstrm, SLK_BASE, FALSE);
}

void CStreamStack::PushCompressedLayer(CExceptionContext &ec) {
  if (CODEGUARD_CHECK(ss_aslLayers.sa_ctCount == 0)) return;
  CGzStreamImp *pgz = new CGzStreamImp();
  CStream *pstrm = new CStream();
  pstrm->SetImp(pgz);
  // The new layer is not pushed yet, so GetTopStream still gives the stream below it. Pushing only
  // after the header succeeded leaves the stack unchanged on failure.
  if (!pgz->ReadHeader_t(GetTopStream(), ss_strMode, this)) {
    delete pstrm;
    ec.SetErrorF("Error creating compressed stream");
    return;
  }
  PushLayer(pstrm, SLK_COMPRESSED, TRUE);
}

// The text is stored only after the header was read without error. With several information layers
// each one overwrites the text, so the topmost wins.
void CStreamStack::PushInformationLayer(CExceptionContext &ec) {
  CStream *pstrmTop = GetTopStream();
  if (CODEGUARD_CHECK(pstrmTop == nullptr || ss_bBuilt)) return;
  CString strText;
  strmReadInformationHeader_t(ec, *pstrmTop, strText);
  if (ec.HasException()) return;
  ss_strInformationText = strText;
  CStream *pstrm = new CStream();
  // Reading the header moved the lower stream, so its position now is where the layer's own data
  // begins.
  pstrm->SetImp(new CInfoStreamImp(pstrmTop, pstrmTop->GetPos()));
  PushLayer(pstrm, SLK_INFORMATION, TRUE);
}

// An owned stream is taken over even when the push is refused: it is deleted then, so the caller
// must not use or delete it afterwards.
void CStreamStack::PushLayer(CStream *pstrm, INDEX iKind, BOOL bOwns) {
  if (CODEGUARD_CHECK(pstrm == nullptr || ss_bBuilt)) {
    if (pstrm != nullptr && bOwns) memDeleteObject(pstrm);
    return;
  }
  SStreamLayer &sl = ss_aslLayers.Push();
  sl.sl_bOwns = bOwns;
  sl.sl_iKind = iKind;
  sl.sl_pstrm = pstrm;
}

CStream *CStreamStack::GetTopStream(void) const {
  if (ss_aslLayers.sa_ctCount == 0) return nullptr;
  return ss_aslLayers[ss_aslLayers.sa_ctCount - 1].sl_pstrm;
}

// Since PushLayer refuses new layers from here on, the returned stream stays the top, and a
// repeated call returns the same one.
CStream &CStreamStack::Build(void) {
  if (CODEGUARD_CHECK(ss_aslLayers.sa_ctCount == 0)) return GetDummyStream();
  ss_bBuilt = TRUE;
  return *GetTopStream();
}

// Top first, so that what an upper layer passes down while finishing still reaches an unfinished
// stream. The flag is set only when all layers succeeded; after an exception a new call starts
// from the top again. Nothing is closed here.
void CStreamStack::FinishLayers(CExceptionContext &ec) {
  if (CODEGUARD_CHECK(ss_bLayersFinished)) return;
  for (INDEX i = ss_aslLayers.sa_ctCount - 1; i >= 0; i--) {
    ss_aslLayers[i].sl_pstrm->Finish_t(ec);
    if (ec.HasException()) return;
  }
  ss_bLayersFinished = TRUE;
}

// FinishLayers may have been called before, for instance to use GetBottomStream, and is then not
// repeated. A lent bottom stream is finished with the others but not closed.
void CStreamStack::Finish_t(CExceptionContext &ec) {
  if (!ss_bLayersFinished) {
    FinishLayers(ec);
    if (ec.HasException()) return;
  }
  for (INDEX i = ss_aslLayers.sa_ctCount - 1; i >= 0; i--) {
    if (ss_aslLayers[i].sl_bOwns) ss_aslLayers[i].sl_pstrm->Close();
  }
  // The size the file systems see once the file is closed and complete.
  const SQUAD slFileSize = (ss_slMaxSize != -1 && !ss_strFileName.IsEmpty()) ? filGetFileSize2(ss_strFileName) : -1;
  if (slFileSize != -1 && slFileSize != ss_slMaxSize) {
    // With a maximum of 2097152 and a file of 3145728 bytes, the message reports 1 MB of excess
    // and a limit of 2 MB.
    conError("File stream '%1' exceeded max file size for %2 MB, while max size is set to %3 MB!\n", ss_strFileName,
             (FLOAT)((DOUBLE)((SQUAD)slFileSize - ss_slMaxSize) / 1048576.0),
             (FLOAT)((DOUBLE)ss_slMaxSize / 1048576.0));
  }
  ss_bFinished = TRUE;
}

// Each layer is abandoned and closed before the one below it is touched. An exception stops the
// walk, and ss_bAbandoned stays FALSE.
void CStreamStack::Abandon_t(CExceptionContext &ec) {
  for (INDEX i = ss_aslLayers.sa_ctCount - 1; i >= 0; i--) {
    ss_aslLayers[i].sl_pstrm->Abandon_t(ec);
    if (ec.HasException()) return;
    // A stream the caller lent is left as it is.
    if (ss_aslLayers[i].sl_bOwns) ss_aslLayers[i].sl_pstrm->Close();
  }
  ss_bAbandoned = TRUE;
}

// Works before Build and without layers, so error messages can use it at any stage.
CString CStreamStack::GetName(void) const {
  if (ss_aslLayers.sa_ctCount == 0) return "<empty stream stack>";
  if (ss_aslLayers[0].sl_pstrm == nullptr) return "<invalid stream stack base layer>";
  return ss_aslLayers[0].sl_pstrm->GetDescription();
}

CString CStreamStack::GetInformationText(void) const {
  if (CODEGUARD_CHECK(ss_aslLayers.sa_ctCount == 0 || !ss_bBuilt || strCompareNoCase(ss_strMode, "r") != 0)) {
    return CString();
  }
  return !ss_strInformationText.IsEmpty() ? ss_strInformationText : ss_strGzipComment;
}

// For the kinds base, signature, information the last information layer is at index 2 and a
// signature lies below it at 1, so the text is returned. For base, information, signature the
// search covers index 0 only and finds none.
CString CStreamStack::GetSignedInformationText(void) const {
  if (CODEGUARD_CHECK(ss_aslLayers.sa_ctCount == 0 || !ss_bBuilt || strCompareNoCase(ss_strMode, "r") != 0)) {
    return CString();
  }
  // The text read last is the topmost information layer's.
  INDEX iInformation = -1;
  for (INDEX i = 0; i < ss_aslLayers.sa_ctCount; i++) {
    if (ss_aslLayers[i].sl_iKind == SLK_INFORMATION) iInformation = i;
  }
  for (INDEX i = 0; i < iInformation; i++) {
    if (ss_aslLayers[i].sl_iKind == SLK_SIGNATURE) return ss_strInformationText;
  }
  return CString();
}

// After FinishLayers alone the bottom is complete but still open, so written memory data can be
// fetched. After Finish_t an owned bottom has been closed.
CStream &CStreamStack::GetBottomStream(void) {
  if (CODEGUARD_CHECK(ss_aslLayers.sa_ctCount == 0 || !ss_bBuilt || !(ss_bLayersFinished || ss_bFinished))) {
    return GetDummyStream();
  }
  return *ss_aslLayers[0].sl_pstrm;
}

// A refused index leaves ss untouched.
void CStreamStack::GetLayerSizes(SStreamSizes &ss, INDEX iLayer) const {
  if (CODEGUARD_CHECK(iLayer < 0 || iLayer >= ss_aslLayers.sa_ctCount)) return;
  ss_aslLayers[iLayer].sl_pstrm->GetSizes(ss);
}
