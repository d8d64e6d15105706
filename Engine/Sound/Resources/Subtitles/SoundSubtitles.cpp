/*
 * Turns a SubRip text into timed subtitle items. Load obtains the text resource, puts its
 * characters behind a memory stream and hands that to ReadItems_t, which takes one entry a round:
 * number, time line, first text line with its possible style tag, then more lines up to an empty
 * one. Text lines pass through the translation before they are stored. The declarations at the end
 * describe the item and the record to the reflection.
 */
#include "Engine/Sound/Resources/Subtitles/SoundSubtitles.h"
#include "Engine/Sound/Resources/Subtitles/SubRipReader.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <strings.h>

CDataType *CSoundSubtitles::mdGetDataType(void) const { return mdTypeOf<CSoundSubtitles>(); }

namespace {

// A quoted translation key ("TTRS:...") becomes its translation.
CString SsTranslated(const CString &strLine) {
  // The six characters compared include the opening quote, in either case of letters. The line
  // "TTRS:Hello" in quotes loses both of them and is looked up as TTRS:Hello; the closing quote
  // may be absent.
  if (strncasecmp(strLine.ConstData(), "\"TTRS:", 6) != 0) return strLine;
  CString strKey = strLine;
  strKey.RemoveLeft(1);
  if (strKey.Length() > 0 && strKey.GetChar(strKey.Length() - 1) == '"') strKey.RemoveRight(1);
  return CString(strTranslate(strKey.ConstData()));
}

// The first text line: a "<b ...>" tag gives the style, and an attribute
// without a name or a value drops the line. FALSE when the line is dropped.
BOOL SsTakeFirstLine(CStream &strm, const CString &strLine, CSubtitleItem &si, CString &strText) {
  strText = strLine;
  // The blank behind the B matters: a line opening with <b> or <br> is plain text and stays whole.
  if (strncasecmp(strLine.ConstData(), "<B ", 3) != 0) return TRUE;
  CString strWord;
  CStaticStackArray<SSubRipAttribute> asra;
  // Without a ">" the split fails before it writes the rest, so strText still holds the whole
  // line.
  if (!srtSplitTag(strLine, strWord, asra, strText)) return TRUE;
  for (INDEX i = 0; i < asra.Count(); i++) {
    if (asra[i].sra_strName.IsEmpty() || asra[i].sra_strValue.IsEmpty()) {
      conWarning("Empty value detected in subtitles %1. Skipping the bad subtitle entry.\n", strm.GetDescription());
      return FALSE;
    }
    if (strcasecmp(asra[i].sra_strName, "style") == 0) si.si_strStyle = asra[i].sra_strValue;
  }
  return TRUE;
}

}  // namespace

void CSoundSubtitles::Load(const char *strFileName) {
  CExceptionContext ec;
  Ptr<CResource> pres;
  resObtainTrustedResource_t(pres, ec, mdTypeOf<CTextResource>(), strFileName, "");
  // The member keeps a reference to the text for as long as the record holds it; after a failed
  // load it is null.
  ss_ptrText = ec.HasException() ? nullptr : static_cast<CTextResource *>(pres.Get());
  CStream strm;
  if (!ec.HasException() && ss_ptrText.Get() != nullptr) {
    const CString &strText = ss_ptrText->tr_str;
    strm.CreateMemoryStream_t(ec, strText.ConstData(), strText.Length());
  }
  if (!ec.HasException() && ss_ptrText.Get() != nullptr) ReadItems_t(ec, strm, strFileName);
  // Errors end here: they are logged and the caller is not told.
  if (ec.HasException()) conError("%1\n", ec.GetText());
}

void CSoundSubtitles::ReadItems_t(CExceptionContext &ec, CStream &strm, const char *strFileName) {
  INDEX iNumber = 0;
  while (!ec.HasException() && srtReadEntryNumber(ec, strm, iNumber)) {
    CString strLine;
    if (!srtReadLine(ec, strm, strLine)) break;
    strLine.Trim();
    const SSubRipTimes srt = srtScanTimes(strLine);
    // A line without a start time ends the reading; the items pushed before it stay.
    if (!srt.srt_bStart) break;
    CSubtitleItem si;
    // With only the start time readable, the entry keeps zero for both times. Its text is still
    // read, so that the next round begins at the next entry's number.
    if (srt.srt_bStop) {
      si.si_fTimeStart = srt.srt_fStart;
      si.si_fTimeStop = srt.srt_fStop;
    } else {
      conWarning("Error while reading subtitle %1 of %2.\n", iNumber, strFileName);
    }
    // A text that ends right behind a time line leaves this entry out, as the push below is not
    // reached.
    if (!srtReadLine(ec, strm, strLine)) break;
    CString strText;
    if (SsTakeFirstLine(strm, strLine, si, strText)) si.si_astrLines.Push(SsTranslated(strText));
    while (srtReadLine(ec, strm, strLine) && !strLine.IsEmpty()) si.si_astrLines.Push(SsTranslated(strLine));
    // The end of the text is no exception, so a last entry without an empty line behind it is
    // still stored. A read error drops the entry at hand.
    if (ec.HasException()) break;
    ss_asiSubtitles.Push(si);
  }
}

namespace {
// The numbers given to mdByIndex are the first arguments of the type records below: 0 is the array
// of strings, 1 the text pointer, 2 the array of items. Change both sides together.
constexpr SDeclMember _admSubtitleItem[] = {
  MD_MEMBER(CSubtitleItem, si_fTimeStart, "FLOAT"),
  MD_MEMBER(CSubtitleItem, si_fTimeStop, "FLOAT"),
  MD_MEMBER(CSubtitleItem, si_strStyle, "CString"),
  MD_MEMBER(CSubtitleItem, si_astrLines, mdByIndex(0)),
};
constexpr SDeclMember _admSoundSubtitles[] = {
  MD_MEMBER(CSoundSubtitles, ss_ptrText, mdByIndex(1)),
  MD_MEMBER(CSoundSubtitles, ss_asiSubtitles, mdByIndex(2)),
};
constexpr SDeclRecord _adrSoundSubtitles[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CString>", "CString"),
  mdSmartPointerType(1, "Ptr<CTextResource>", "CTextResource"),
  mdStaticStackArrayType(2, "CStaticStackArray<CSubtitleItem>", "CSubtitleItem"),
  mdStruct<CSubtitleItem>("CSubtitleItem").Members(_admSubtitleItem),
  mdStruct<CSoundSubtitles>("CSoundSubtitles").Base("CObject").Members(_admSoundSubtitles),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Sound/SoundSubtitles", _adrSoundSubtitles);
