#include "Engine/Files/Resources/Text.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

constinit CSyncMutex _smTexts;

CDynamicContainer<CText> &Texts(void) {
  static CDynamicContainer<CText> *pc = new CDynamicContainer<CText>;
  return *pc;
}

}  // namespace

CText::CText() {
  txt_chlHardLines.SetAllocationStep(16);
  txt_aatAttributes.Push(STextAttribute());
  txt_chlHardLines.Add(::new (memAllocate(sizeof(CTextLine), mdTypeOf<CTextLine>())) CTextLine);
  CSyncLock sl(_smTexts);
  Texts().Add(this);
}

CText::~CText() {
  {
    CSyncLock sl(_smTexts);
    Texts().RemoveKeepOrder(this);
  }
  for (INDEX i = 0; i < txt_chlHardLines.Count(); i++) obDeleteObject(txt_chlHardLines[i]);
  txt_chlHardLines.Clear();
  obDeleteObject(txt_ptcTextColorizer);
  txt_ptcTextColorizer = nullptr;
}

INDEX txtGetTextCount(void) {
  CSyncLock sl(_smTexts);
  return Texts().Count();
}

BOOL txtIsListed(const CText *ptxt) {
  CSyncLock sl(_smTexts);
  return Texts().Contains(ptxt);
}

CDataType *CTextLine::mdGetDataType(void) const { return mdTypeOf<CTextLine>(); }
CDataType *CTextColorizer::mdGetDataType(void) const { return mdTypeOf<CTextColorizer>(); }
CDataType *CText::mdGetDataType(void) const { return mdTypeOf<CText>(); }

static constexpr SDeclMember _admTextLine[] = {
  MD_MEMBER(CTextLine, tl_strText, "CString"),
  MD_MEMBER(CTextLine, tl_aiSoftBreaks, mdByIndex(0)),
};
static constexpr SDeclMember _admTextAttribute[] = {
  MD_MEMBER(STextAttribute, ta_iFirstChar, "INDEX"),
  MD_MEMBER(STextAttribute, ta_colColor, "COLOR"),
  MD_MEMBER(STextAttribute, ta_iStyle, "INDEX"),
  MD_MEMBER(STextAttribute, ta_iSize, "INDEX"),
  MD_MEMBER(STextAttribute, ta_idFont, "IDENT"),
};
static constexpr SDeclMember _admTextMarker[] = {
  MD_MEMBER(STextMarker, tm_iLine, "INDEX"),
  MD_MEMBER(STextMarker, tm_iType, "INDEX"),
};
static constexpr SDeclMember _admText[] = {
  MD_MEMBER(CText, txt_chlHardLines, mdByIndex(1)).Flags(MDF_OWNS),
  MD_MEMBER(CText, txt_aatAttributes, mdByIndex(2)),
  MD_MEMBER(CText, txt_ctmTextMarkers, mdByIndex(3)).Flags(MDF_OWNS),
  MD_MEMBER(CText, txt_ptcTextColorizer, mdByIndex(4)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
};

static constexpr SDeclRecord _adrText[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<INDEX>", "INDEX"),
  mdDynamicContainerType(1, "CDynamicContainer<CTextLine>", "CTextLine"),
  mdStaticStackArrayType(2, "CStaticStackArray<STextAttribute>", "STextAttribute"),
  mdStaticStackArrayType(3, "CStaticStackArray<STextMarker>", "STextMarker"),
  mdPointerType(4, "CTextColorizer*", "CTextColorizer"),
  mdStruct<CTextLine>("CTextLine").Base("CObject").Members(_admTextLine),
  mdStruct<STextAttribute>("STextAttribute").Members(_admTextAttribute),
  mdStruct<STextMarker>("STextMarker").Members(_admTextMarker),
  mdStruct<CTextColorizer>("CTextColorizer").Base("CObject"),
  mdStruct<CText>("CText").Base("CResource").Members(_admText),
};
MD_DECLARE_BLOCK("Core", "Files/Text", _adrText);
