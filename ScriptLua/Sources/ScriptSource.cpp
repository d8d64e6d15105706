/*
 * Turns script files into text resources and back, and ties text markers to the source loaded from
 * their file. Loading reads the given stream into a new CScriptSource and assigns that to a new
 * resource file named after the stream. Saving takes the file's default resource, provided it is a
 * script source, and writes a signature and the text under the file's name. Marker binding
 * searches by that same name, so a source has to belong to a file before it can bind any. A single
 * file type object, kept in a static pointer, is registered and deleted by the pair of functions
 * near the end.
 */
#include "ScriptLua/Sources/ScriptSource.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Resources/CoreFileTypes.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Files/FileSystems/WholeReads.h"
#include <cstring>

CDataType *CScriptSource::mdGetDataType(void) const { return mdTypeOf<CScriptSource>(); }
CDataType *CScriptSourceFileType::mdGetDataType(void) const { return mdTypeOf<CScriptSourceFileType>(); }

// Can be called again at any time, because it starts from an empty list: old markers are released
// first, then the file's markers are looked up anew. A source without a file ends up with none.
void CScriptSource::BindWaitingReferences(void) {
  // Unbind what this source had bound before.
  for (INDEX i = 0; i < txt_ctmTextMarkers.Count(); i++) txt_ctmTextMarkers[i]->tm_htxtText = nullptr;
  // Comes after the loop that nulls the back pointers; cleared earlier, the list could no longer
  // reach those markers and they would keep pointing here.
  txt_ctmTextMarkers.Clear();
  CResourceFile *prf = GetFile();
  if (prf == nullptr) return;
  CDynamicContainer<CTextMarker> ctm;
  // The result goes into a local container, since the loop below changes the marker lists of
  // texts.
  txtGetMarkersOfFile(prf->GetName(), ctm);
  for (INDEX i = 0; i < ctm.Count(); i++) {
    CText *ptxtBefore = ctm[i]->tm_htxtText.Get();
    // A marker belongs to one text's list at a time. If another text holds it, it is taken out
    // there before being added here; otherwise that text's next rebinding would null a pointer
    // that now belongs to this source.
    if (ptxtBefore != nullptr && ptxtBefore != this) ptxtBefore->txt_ctmTextMarkers.RemoveKeepOrder(ctm[i]);
    ctm[i]->tm_htxtText = this;
    txt_ctmTextMarkers.Add(ctm[i]);
  }
}

namespace {
// The file's default resource when it is a script source; reading the
// pointer resolves a replaced or proxied resource first.
Ptr<CScriptSource> DefaultSource(CResourceFile *prf) {
  if (prf == nullptr) return nullptr;
  Ptr<CResource> pres = prf->GetDefaultResource();
  CResource *presDefault = pres.Get();
  // The type is tested before the static cast below, which checks nothing itself. A missing
  // resource and one of another type both give null.
  if (presDefault == nullptr || !mdIsDerivedFrom(presDefault->mdGetDataType(), mdTypeOf<CScriptSource>())) {
    return nullptr;
  }
  return static_cast<CScriptSource *>(presDefault);
}
}  // namespace

// Uses the same lookup as Save_t, so a file accepted here is one for which Save_t finds a text to
// write.
BOOL CScriptSourceFileType::CanSave(CResourceFile *prf) { return DefaultSource(prf).Get() != nullptr; }

// The stream passed in is ignored; the file is opened again by its own name.
void CScriptSourceFileType::Save_t(CExceptionContext &ec, CStream &, CResourceFile *prf) {
  Ptr<CScriptSource> pss = DefaultSource(prf);
  // Returns without raising an error, so a caller learns only from CanSave that there was nothing
  // to write.
  if (pss.Get() == nullptr) return;
  // Taken before the file is opened for writing, so the old contents are still untouched while the
  // text is fetched.
  const CString strText = pss->GetText();
  CStream strm;
  strm.Open_t(ec, prf->GetName().ConstData(), "w");
  if (ec.HasException()) return;
  static const UBYTE aubSignature[3] = {0xEF, 0xBB, 0xBF};
  strm.Write_t(ec, aubSignature, 3);
  // The text follows only if the signature went out, and the stream is closed in either case. An
  // error stays in the context for the caller.
  if (!ec.HasException()) strm.Write_t(ec, strText.ConstData(), strText.Length());
  strm.Close();
}

// Looks only at what follows the last dot and ignores case: "a.b.LUA" is accepted, while "lua" and
// "x.lua.txt" are not.
BOOL CScriptSourceFileType::CanLoad(const char *strFileName) {
  if (strFileName == nullptr) return FALSE;
  const char *pchDot = strrchr(strFileName, '.');
  return pchDot != nullptr && strcasecmp(pchDot, ".lua") == 0;
}

BOOL CScriptSourceFileType::RecognizeHeaderForLoading_t(CExceptionContext &ec, CStream &strm) {
  return resIsTextHeader_t(ec, strm);
}

CResourceFile *CScriptSourceFileType::Load_t(CExceptionContext &ec, CStream &strm) {
  // An error already pending on entry stops the load, so it is neither overwritten nor mistaken
  // for one of this read.
  if (ec.HasException()) return nullptr;
  // The text comes from the stream the stock opened, with the credentials it
  // was requested with; opening the name again could find another file.
  CString strText;
  strText.ReadFromStream_t(ec, strm, FRK_SCRIPT);
  // Both objects are created after this test, so a failed read has nothing to release.
  if (ec.HasException()) return nullptr;
  CResourceFile *prf = memNewTypedObject<CResourceFile>(mdTypeOf<CResourceFile>());
  CScriptSource *pss = memNewTypedObject<CScriptSource>(mdTypeOf<CScriptSource>());
  pss->SetText(strText);
  // Set after SetText, so the counter starts at 0 for a freshly loaded text whatever SetText did
  // to it.
  pss->rs_uqChangeCounter = 0;
  pss->txt_ctmTextMarkers.Clear();
  // Save_t writes to this name and BindWaitingReferences searches for markers by it, so it has to
  // identify the file.
  prf->SetName(strm.GetDescription());
  prf->AssignResourceID(pss, -1);
  return prf;
}

namespace {
// Null means not registered; both functions below rely on that to make repeated calls harmless.
CScriptSourceFileType *_pftScriptSource = nullptr;
}  // namespace

// A second call does nothing, so there is at most one such object at a time.
void scrRegisterScriptSourceFileType(void) {
  if (_pftScriptSource != nullptr) return;
  _pftScriptSource = memNewTypedObject<CScriptSourceFileType>(mdTypeOf<CScriptSourceFileType>());
  CResourceFileType::Register(_pftScriptSource);
}

void scrUnregisterScriptSourceFileType(void) {
  if (_pftScriptSource == nullptr) return;
  smoDeleteObject(_pftScriptSource);
  // Reset so that a later registration creates a new object and a second call here does not delete
  // twice.
  _pftScriptSource = nullptr;
}
void svcStartScriptSource(void) {
  resRegisterFileType("CScriptSource", "ScriptSource", "*.lua;", "CScriptSource", "ScriptSource");
}

// Passes the same five texts as svcStartScriptSource; change them in both places.
void svcStopScriptSource(void) {
  resUnregisterFileType("CScriptSource", "ScriptSource", "*.lua;", "CScriptSource", "ScriptSource");
}

namespace {
// The edit interface is marked as neither saved nor copied, so it is not part of the stored data.
// Index 0 matches the number of the handle type declared below.
constexpr SDeclMember _admScriptSource[] = {
  MD_MEMBER(CScriptSource, ss_hsseiEditInterface, mdByIndex(0)).Alias("1").Flags(MDF_NOTSAVEDORCOPIED),
};
constexpr SDeclRecord _adrScriptSource[] = {
  mdHandleType(0, "Handle<CScriptSourceEditInterface>", "CScriptSourceEditInterface"),
  mdStruct<CScriptSource>("CScriptSource").Base("CText").Members(_admScriptSource),
  mdStruct<CScriptSourceFileType>("CScriptSourceFileType").Base("CResourceFileType"),
};
}  // namespace
MD_DECLARE_BLOCK("ScriptLua", "ScriptLua/ScriptSource", _adrScriptSource);
