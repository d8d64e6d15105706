#include "ScriptLua/Sources/ScriptSource.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Resources/CoreFileTypes.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cstring>

CDataType *CScriptSource::mdGetDataType(void) const { return mdTypeOf<CScriptSource>(); }
CDataType *CScriptSourceFileType::mdGetDataType(void) const { return mdTypeOf<CScriptSourceFileType>(); }

void scrSetText(CText &txt, const char *strText) {
  for (INDEX i = 0; i < txt.txt_chlHardLines.Count(); i++) obDeleteObject(txt.txt_chlHardLines[i]);
  txt.txt_chlHardLines.Clear();
  const INDEX ctLength = (INDEX)strlen(strText);
  txt.txt_chlHardLines.SetAllocationStep(ctLength / 50 > 40 ? ctLength / 50 : 40);
  const char *pch = strText;
  while (*pch != 0) {
    const char *pchEnd = strchr(pch, '\n');
    const INDEX ct = pchEnd != nullptr ? (INDEX)(pchEnd - pch) + 1 : (INDEX)strlen(pch);
    CTextLine *ptl = ::new (memAllocate(sizeof(CTextLine), mdTypeOf<CTextLine>())) CTextLine;
    ptl->tl_strText = CString(pch).Left(ct);
    txt.txt_chlHardLines.Add(ptl);
    pch += ct;
  }
  txt.txt_chlHardLines.SetAllocationStep(16);
  if (txt.txt_chlHardLines.Count() == 0) {
    txt.txt_chlHardLines.Add(::new (memAllocate(sizeof(CTextLine), mdTypeOf<CTextLine>())) CTextLine);
  }
  txt.rs_uqChangeCounter++;
}

CString scrGetText(const CText &txt) {
  CString str;
  for (INDEX i = 0; i < txt.txt_chlHardLines.Count(); i++) str += txt.txt_chlHardLines[i]->tl_strText.ConstData();
  return str;
}

namespace {
CScriptSource *DefaultSource(CResourceFile *prf) {
  if (prf == nullptr) return nullptr;
  Ptr<CResource> pres = prf->GetDefaultResource();
  CResource *presDefault = pres.Get();
  if (presDefault == nullptr || presDefault->mdGetDataType() != mdTypeOf<CScriptSource>()) return nullptr;
  return static_cast<CScriptSource *>(presDefault);
}
}  // namespace

BOOL CScriptSourceFileType::CanSave(CResourceFile *prf) { return DefaultSource(prf) != nullptr; }

void CScriptSourceFileType::Save_t(CExceptionContext &ec, CStream &, CResourceFile *prf) {
  CScriptSource *pss = DefaultSource(prf);
  if (pss == nullptr) return;
  const CString strText = scrGetText(*pss);
  CStream strm;
  strm.Open_t(ec, prf->GetName().ConstData(), "w");
  if (ec.HasException()) return;
  static const UBYTE aubSignature[3] = {0xEF, 0xBB, 0xBF};
  strm.Write_t(ec, aubSignature, 3);
  if (!ec.HasException()) strm.Write_t(ec, strText.ConstData(), strText.Length());
  strm.Close();
}

BOOL CScriptSourceFileType::CanLoad(const char *strFileName) {
  if (strFileName == nullptr) return FALSE;
  const char *pchDot = strrchr(strFileName, '.');
  return pchDot != nullptr && strcasecmp(pchDot, ".lua") == 0;
}

BOOL CScriptSourceFileType::RecognizeHeaderForLoading_t(CExceptionContext &ec, CStream &strm) {
  return resIsTextHeader_t(ec, strm);
}

CResourceFile *CScriptSourceFileType::Load_t(CExceptionContext &ec, CStream &strm) {
  if (ec.HasException()) return nullptr;
  // The text comes from the stream the stock opened, with the credentials it
  // was requested with; opening the name again could find another file.
  CString strText;
  strText.ReadFromStream_t(ec, strm);
  if (ec.HasException()) return nullptr;
  CResourceFile *prf = memNewTypedObject<CResourceFile>(mdTypeOf<CResourceFile>());
  CScriptSource *pss = memNewTypedObject<CScriptSource>(mdTypeOf<CScriptSource>());
  scrSetText(*pss, strText.ConstData());
  pss->rs_uqChangeCounter = 0;
  pss->txt_ctmTextMarkers.Clear();
  prf->SetName(strm.GetDescription());
  prf->AssignResourceID(pss, -1);
  return prf;
}

namespace {
CScriptSourceFileType *_pftScriptSource = nullptr;
}  // namespace

void scrRegisterScriptSourceFileType(void) {
  if (_pftScriptSource != nullptr) return;
  _pftScriptSource = memNewTypedObject<CScriptSourceFileType>(mdTypeOf<CScriptSourceFileType>());
  CResourceFileType::Register(_pftScriptSource);
}

void scrUnregisterScriptSourceFileType(void) {
  if (_pftScriptSource == nullptr) return;
  smoDeleteObject(_pftScriptSource);
  _pftScriptSource = nullptr;
}
void svcStartScriptSource(void) {
  resRegisterFileType("CScriptSource", "ScriptSource", "*.lua;", "CScriptSource", "ScriptSource");
}

void svcStopScriptSource(void) {
  resUnregisterFileType("CScriptSource", "ScriptSource", "*.lua;", "CScriptSource", "ScriptSource");
}

namespace {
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
