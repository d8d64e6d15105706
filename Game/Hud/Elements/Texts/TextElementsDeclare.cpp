// The reflected types of the plain-text elements and their records: a
// database record of class "CXParams" makes the element of class "CX".

#include "Game/Hud/Elements/Texts/HudLogElement.h"
#include "Game/Hud/Elements/Texts/SavingHudElement.h"
#include "Game/Hud/Elements/Texts/SubtitlesHudElement.h"
#include "Game/Hud/Elements/Texts/TextScrollHudElement.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Reflection/Declare/Declare.h"

// Each class needs its own override, or its objects would report the type of their base class. The
// reported name also pairs elements with records: hudFindElementParams appends "Params" to the
// element's type name and compares the result with each record's type name.
CDataType *CHudLogElementParams::mdGetDataType(void) const { return mdTypeOf<CHudLogElementParams>(); }
CDataType *CHudLogElement::mdGetDataType(void) const { return mdTypeOf<CHudLogElement>(); }
CDataType *CSubtitlesHudElementParams::mdGetDataType(void) const { return mdTypeOf<CSubtitlesHudElementParams>(); }
CDataType *CSubtitlesHudElement::mdGetDataType(void) const { return mdTypeOf<CSubtitlesHudElement>(); }
CDataType *CTextScrollHudElementParams::mdGetDataType(void) const { return mdTypeOf<CTextScrollHudElementParams>(); }
CDataType *CTextScrollHudElement::mdGetDataType(void) const { return mdTypeOf<CTextScrollHudElement>(); }
CDataType *CSavingHudElementParams::mdGetDataType(void) const { return mdTypeOf<CSavingHudElementParams>(); }
CDataType *CSavingHudElement::mdGetDataType(void) const { return mdTypeOf<CSavingHudElement>(); }

namespace {
// Each entry gives the member's type as text, so a change of a field's type in the class has to be
// repeated here.
constexpr SDeclMember _admHudLogElementParams[] = {
  MD_MEMBER(CHudLogElementParams, he_fiLog, "CFontInstance").Display("Log font"),
  MD_MEMBER(CHudLogElementParams, he_fLineOffset, "FLOAT").Display("Line offset"),
  MD_MEMBER(CHudLogElementParams, he_fCharacterTypingPeriod, "FLOAT").Display("Character typing period"),
  MD_MEMBER(CHudLogElementParams, he_fLineLifePeriod, "FLOAT").Display("Line life period"),
  MD_MEMBER(CHudLogElementParams, he_fCursorFlashPeriod, "FLOAT").Display("Character flash period"),
  MD_MEMBER(CHudLogElementParams, he_colCursor, "COLOR").Display("Cursor color"),
};
constexpr SDeclMember _admSubtitlesHudElementParams[] = {
  MD_MEMBER(CSubtitlesHudElementParams, hep_fiFont, "CFontInstance").Display("Font"),
  MD_MEMBER(CSubtitlesHudElementParams, hep_fTopPosY, "FLOAT").Display("Top position Y"),
  MD_MEMBER(CSubtitlesHudElementParams, hep_vFilterMargins, "Vector2f").Display("Filter margins"),
};
// The gathered text has no display name, unlike the settings in the record above.
constexpr SDeclMember _admSubtitlesHudElement[] = {
  MD_MEMBER(CSubtitlesHudElement, he_strSubtitles, "CString"),
};
constexpr SDeclMember _admTextScrollHudElementParams[] = {
  MD_MEMBER(CTextScrollHudElementParams, hep_fiFont, "CFontInstance").Display("Font"),
};
// mdByIndex(0) refers to the type that _adrTextElements declares under number 0,
// Ptr<CTextResource>. The two numbers must stay equal. The three members are the whole scrolling
// state that Start sets and Stop resets.
constexpr SDeclMember _admTextScrollHudElement[] = {
  MD_MEMBER(CTextScrollHudElement, he_ptrText, mdByIndex(0)),
  MD_MEMBER(CTextScrollHudElement, he_tmStart, "Time"),
  MD_MEMBER(CTextScrollHudElement, he_fValue, "FLOAT"),
};
constexpr SDeclMember _admSavingHudElementParams[] = {
  MD_MEMBER(CSavingHudElementParams, shep_fiMessage, "CFontInstance").Display("Message font instance"),
};
// Each class is tied to its base by name, and neither CHudElement nor CHudElementParams is
// declared in this table. The smart pointer entry carries the number that he_ptrText refers to.
// CHudLogElement and CSavingHudElement list no members of their own here, while their records do.
// A new text element needs an entry for itself and one for its record, besides the two
// mdGetDataType overrides above.
constexpr SDeclRecord _adrTextElements[] = {
  mdSmartPointerType(0, "Ptr<CTextResource>", "CTextResource"),
  mdStruct<CHudLogElementParams>("CHudLogElementParams").Base("CHudElementParams").Members(_admHudLogElementParams),
  mdStruct<CHudLogElement>("CHudLogElement").Base("CHudElement"),
  mdStruct<CSubtitlesHudElementParams>("CSubtitlesHudElementParams").Base("CHudElementParams")
    .Members(_admSubtitlesHudElementParams),
  mdStruct<CSubtitlesHudElement>("CSubtitlesHudElement").Base("CHudElement").Members(_admSubtitlesHudElement),
  mdStruct<CTextScrollHudElementParams>("CTextScrollHudElementParams").Base("CHudElementParams")
    .Members(_admTextScrollHudElementParams),
  mdStruct<CTextScrollHudElement>("CTextScrollHudElement").Base("CHudElement").Members(_admTextScrollHudElement),
  mdStruct<CSavingHudElementParams>("CSavingHudElementParams").Base("CHudElementParams")
    .Members(_admSavingHudElementParams),
  mdStruct<CSavingHudElement>("CSavingHudElement").Base("CHudElement"),
};
}  // namespace
// The block takes the record table, which in turn points to the member tables, so these are
// defined first and have static storage.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Hud/Elements/Texts/TextElements", _adrTextElements);
