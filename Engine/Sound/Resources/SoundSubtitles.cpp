/*
 * Declares the subtitle record and its items to the reflection system, so their members can be
 * found by name and type.
 */
#include "Engine/Sound/Resources/SoundSubtitles.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CSoundSubtitles::mdGetDataType(void) const { return mdTypeOf<CSoundSubtitles>(); }

namespace {
constexpr SDeclMember _admSubtitleItem[] = {
  MD_MEMBER(CSubtitleItem, si_fTimeStart, "FLOAT"),
  MD_MEMBER(CSubtitleItem, si_fTimeStop, "FLOAT"),
  MD_MEMBER(CSubtitleItem, si_strStyle, "CString"),
  MD_MEMBER(CSubtitleItem, si_astrLines, mdByIndex(0)),
};
// An index given to mdByIndex is the first argument of a type line in _adrSoundSubtitles: 1 is the
// smart pointer and 2 the array of items. Change both places together.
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
