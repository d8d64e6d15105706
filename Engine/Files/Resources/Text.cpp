/*
 * Stores a text as separately allocated lines and keeps two process-wide lists, one of texts and
 * one of markers, each behind its own lock. SetText cuts a string into lines and GetText joins
 * them again. Objects enter their list in the constructor and leave it at the start of the
 * destructor. A marker and the text that bound it refer to each other, so whichever is destroyed
 * first clears the other's side. The tables at the end describe the types to the reflection
 * system.
 */
#include "Engine/Files/Resources/Text.h"
#include <string>
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cstring>

namespace {

// No function here holds both locks, so they need no order between them.
constinit CSyncMutex _smTexts;
constinit CSyncMutex _smMarkers;

// Made on first use and never deleted, so a text destroyed by a static destructor still finds the
// list. The marker list works the same way.
CDynamicContainer<CText> &Texts(void) {
  static CDynamicContainer<CText> *pc = new CDynamicContainer<CText>;
  return *pc;
}

CDynamicContainer<CTextMarker> &Markers(void) {
  static CDynamicContainer<CTextMarker> *pc = new CDynamicContainer<CTextMarker>;
  return *pc;
}

// The memory is allocated under the line's type; CText gives lines back through obDeleteObject.
CHardLine *NewHardLine(const CString &strLine) {
  return ::new (memAllocate(sizeof(CHardLine), mdTypeOf<CHardLine>())) CHardLine(strLine);
}

}  // namespace

CHardLine::CHardLine(const CString &strLine) : hl_strLine(strLine) {
  hl_aubAttributes.SetAllocationStep(16);
  // The line feed counts as a character: "ab\n" gets three zero bytes.
  for (INDEX i = 0; i < strLine.Length(); i++) hl_aubAttributes.Push(0);
}

CTextMarker::CTextMarker() {
  CSyncLock sl(_smMarkers);
  Markers().Add(this);
}

CTextMarker::~CTextMarker() {
  {
    // The block ends the lock before the text's own marker list is touched.
    CSyncLock sl(_smMarkers);
    Markers().RemoveKeepOrder(this);
  }
  CText *ptxt = tm_htxtText.Get();
  if (ptxt != nullptr) ptxt->txt_ctmTextMarkers.RemoveKeepOrder(this);
}

void txtGetMarkersOfFile(const char *strFileName, CDynamicContainer<CTextMarker> &ctm) {
  CSyncLock sl(_smMarkers);
  CDynamicContainer<CTextMarker> &ctmAll = Markers();
  for (INDEX i = 0; i < ctmAll.Count(); i++) {
    // Matches are appended, so whatever ctm already holds stays in it.
    if (strCompareNoCase(ctmAll[i]->tm_strFileName, strNonNull(strFileName)) == 0) ctm.Add(ctmAll[i]);
  }
}

CText::CText() {
  txt_chlHardLines.SetAllocationStep(16);
  txt_aatAttributes.Push(STextAttribute());
  txt_chlHardLines.Add(NewHardLine(CString()));
  // Listed last, once the attribute run and the first line exist.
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
  // The markers live on, so their handles are cleared; a marker destroyed later then finds no text
  // to leave.
  for (INDEX i = 0; i < txt_ctmTextMarkers.Count(); i++) txt_ctmTextMarkers[i]->tm_htxtText = nullptr;
  txt_ctmTextMarkers.Clear();
  obDeleteObject(txt_ptcTextColorizer);
  txt_ptcTextColorizer = nullptr;
}

// The old lines are deleted before strText is read, so it must not point into this text's own
// lines. Their attribute bytes go with them, while the attribute runs and bound markers stay as
// they are.
void CText::SetText(const char *strText) {
  for (INDEX i = 0; i < txt_chlHardLines.Count(); i++) obDeleteObject(txt_chlHardLines[i]);
  txt_chlHardLines.Clear();
  const char *pch = strNonNull(strText);
  const INDEX ctLength = (INDEX)strlen(pch);
  // A long text grows its list in larger steps.
  const INDEX ctStepBefore = txt_chlHardLines.sa_ctAllocationStep;
  // Allows for about 50 characters a line, with 40 as the least step: 10000 characters give a step
  // of 200, 1000 would give 20 and so get 40.
  txt_chlHardLines.SetAllocationStep(ctLength / 50 > 40 ? ctLength / 50 : 40);
  while (*pch != 0) {
    const char *pchLineFeed = strchr(pch, '\n');
    // The + 1 takes the line feed into the line: "a\nb" gives lengths 2 and 1, and "a\n" ends
    // after its only line.
    const INDEX ct = pchLineFeed != nullptr ? (INDEX)(pchLineFeed - pch) + 1 : (INDEX)strlen(pch);
    CString strLine;
    strLine.Assign(pch, ct);
    txt_chlHardLines.Add(NewHardLine(strLine));
    pch += ct;
  }
  txt_chlHardLines.SetAllocationStep(ctStepBefore);
  if (txt_chlHardLines.Count() == 0) txt_chlHardLines.Add(NewHardLine(CString()));
  // Counted even when the new text equals the old one.
  rs_uqChangeCounter++;
}

CString CText::GetText(void) const {
  // Joined in one buffer: appending line by line measured the whole text
  // again for every line, which made a long script's text quadratic.
  std::string strJoined;
  for (INDEX i = 0; i < txt_chlHardLines.Count(); i++) {
    const CString &strLine = txt_chlHardLines[i]->hl_strLine;
    strJoined.append(strLine.ConstData(), (size_t)strLine.Length());
  }
  CString str;
  str.Assign(strJoined.data(), (INDEX)strJoined.size());
  return str;
}

INDEX txtGetTextCount(void) {
  CSyncLock sl(_smTexts);
  return Texts().Count();
}

BOOL txtIsListed(const CText *ptxt) {
  CSyncLock sl(_smTexts);
  return Texts().Contains(ptxt);
}

CDataType *CHardLine::mdGetDataType(void) const { return mdTypeOf<CHardLine>(); }
CDataType *CTextMarker::mdGetDataType(void) const { return mdTypeOf<CTextMarker>(); }
CDataType *CTextColorizer::mdGetDataType(void) const { return mdTypeOf<CTextColorizer>(); }
CDataType *CText::mdGetDataType(void) const { return mdTypeOf<CText>(); }

// The numbers given to mdByIndex are those of the records in _adrText, so renumbering a record
// there means changing its users here.
static constexpr SDeclMember _admHardLine[] = {
  MD_MEMBER(CHardLine, hl_strLine, "CString").Alias("1"),
  MD_MEMBER(CHardLine, hl_aubAttributes, mdByIndex(0)).Alias("2"),
};
static constexpr SDeclMember _admTextAttribute[] = {
  MD_MEMBER(STextAttribute, ta_iFirstChar, "INDEX"),
  MD_MEMBER(STextAttribute, ta_colColor, "COLOR"),
  MD_MEMBER(STextAttribute, ta_iStyle, "INDEX"),
  MD_MEMBER(STextAttribute, ta_iSize, "INDEX"),
  MD_MEMBER(STextAttribute, ta_idFont, "IDENT"),
};
static constexpr SDeclMember _admTextMarker[] = {
  MD_MEMBER(CTextMarker, tm_strFileName, "CString"),
  MD_MEMBER(CTextMarker, tm_iHardLine, "INDEX"),
  MD_MEMBER(CTextMarker, tm_htxtText, mdByIndex(5)),
};
// MDF_OWNS stands on the members whose objects ~CText deletes; keep the two in step.
static constexpr SDeclMember _admText[] = {
  MD_MEMBER(CText, txt_chlHardLines, mdByIndex(1)).Flags(MDF_OWNS),
  MD_MEMBER(CText, txt_aatAttributes, mdByIndex(2)),
  // The tools' markers bound in this session: never stored or copied.
  MD_MEMBER(CText, txt_ctmTextMarkers, mdByIndex(3)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CText, txt_ptcTextColorizer, mdByIndex(4)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
};

static constexpr SDeclRecord _adrText[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<UBYTE>", "UBYTE"),
  mdDynamicContainerType(1, "CDynamicContainer<CHardLine>", "CHardLine"),
  mdStaticStackArrayType(2, "CStaticStackArray<STextAttribute>", "STextAttribute"),
  mdDynamicContainerType(3, "CDynamicContainer<CTextMarker>", "CTextMarker"),
  mdPointerType(4, "CTextColorizer*", "CTextColorizer"),
  mdHandleType(5, "Handle<CText>", "CText"),
  mdStruct<CHardLine>("CHardLine").Base("CObject").Members(_admHardLine),
  mdStruct<STextAttribute>("STextAttribute").Members(_admTextAttribute),
  mdStruct<CTextMarker>("CTextMarker").Base("CObject").Members(_admTextMarker),
  mdStruct<CTextColorizer>("CTextColorizer").Base("CObject"),
  mdStruct<CText>("CText").Base("CResource").Members(_admText),
};
MD_DECLARE_BLOCK("Core", "Files/Text", _adrText);
