// The reflected types of the messages, pick-up and assistant-count elements
// and their records.

#include "Game/Hud/Elements/Messages/ItemPickedHudElement.h"
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Game/Hud/Elements/Messages/OrvantaSimpleHudElement.h"
#include "Engine/Reflection/Declare/Declare.h"

// These overrides answer with the data type of the object's real class, also when the call comes
// through a pointer to the base class. A class derived from one of these needs its own override,
// or it reports its parent's type.
CDataType *CVQ1MessagesHudElementParams::mdGetDataType(void) const { return mdTypeOf<CVQ1MessagesHudElementParams>(); }
CDataType *CVQ1MessagesHudElement::mdGetDataType(void) const { return mdTypeOf<CVQ1MessagesHudElement>(); }
CDataType *CItemPickedHudElementParams::mdGetDataType(void) const { return mdTypeOf<CItemPickedHudElementParams>(); }
CDataType *CItemPickedHudElement::mdGetDataType(void) const { return mdTypeOf<CItemPickedHudElement>(); }
// The two assistant-count classes add no fields, yet they need their own overrides to be told
// apart from the simple element they extend.
CDataType *COrvantaSimpleHudElementParams::mdGetDataType(void) const {
  return mdTypeOf<COrvantaSimpleHudElementParams>();
}
CDataType *COrvantaSimpleHudElement::mdGetDataType(void) const { return mdTypeOf<COrvantaSimpleHudElement>(); }

namespace {
// Every field of the parameters is listed with a display text. The type is given as a string
// beside the field, so a change of the field's type in the header has to be repeated here. The
// sound names its type by number: mdByIndex(0) stands for the record numbered 0 in the table
// below.
constexpr SDeclMember _admVQ1MessagesHudElementParams[] = {
  MD_MEMBER(CVQ1MessagesHudElementParams, hep_fCenterMessagePosY, "FLOAT").Display("Center message Y pos"),
  MD_MEMBER(CVQ1MessagesHudElementParams, hep_fCenterMessageFontStretch, "FLOAT")
    .Display("Center message font stretch"),
  MD_MEMBER(CVQ1MessagesHudElementParams, hep_fAnalyzingMessagePosY, "FLOAT").Display("Analyzing message Y pos"),
  MD_MEMBER(CVQ1MessagesHudElementParams, hep_fAnalyzingMessageFontStretch, "FLOAT")
    .Display("Analyzing message font stretch"),
  MD_MEMBER(CVQ1MessagesHudElementParams, hep_fUseMessagePosY, "FLOAT").Display("Use message Y pos"),
  MD_MEMBER(CVQ1MessagesHudElementParams, hep_fUseMessageFontStretch, "FLOAT").Display("Use message font stretch"),
  MD_MEMBER(CVQ1MessagesHudElementParams, hep_vFilterMargins, "Vector2f").Display("Filter margins"),
  MD_MEMBER(CVQ1MessagesHudElementParams, hep_pbsInfoSound, mdByIndex(0)).Display("Info sound"),
};
// All nine data fields of the element are listed, the end times included, so texts and the times
// they last until stay together. None has a display text, unlike the fields of the parameters. The
// pending message takes its type from record 1.
constexpr SDeclMember _admVQ1MessagesHudElement[] = {
  MD_MEMBER(CVQ1MessagesHudElement, he_strCenterMessage, "CString"),
  MD_MEMBER(CVQ1MessagesHudElement, he_tmCenterMessageEnd, "Time"),
  MD_MEMBER(CVQ1MessagesHudElement, he_strPickedName, "CString"),
  MD_MEMBER(CVQ1MessagesHudElement, he_slPickedQuantity, "INDEX"),
  MD_MEMBER(CVQ1MessagesHudElement, he_tmPickedEnd, "Time"),
  MD_MEMBER(CVQ1MessagesHudElement, he_tmAnalyzeEnd, "Time"),
  MD_MEMBER(CVQ1MessagesHudElement, he_strUseMessage, "CString"),
  MD_MEMBER(CVQ1MessagesHudElement, he_tmUseEnd, "Time"),
  MD_MEMBER(CVQ1MessagesHudElement, he_pnmdOpenAfterAnalyzing, mdByIndex(1)),
};
// The only field the pick-up parameters add; its pointer type is record 2.
constexpr SDeclMember _admItemPickedHudElementParams[] = {
  MD_MEMBER(CItemPickedHudElementParams, iphep_ptfxcPickedItem, mdByIndex(2)).Display("Text effect configuration"),
};
constexpr SDeclMember _admItemPickedHudElement[] = {
  MD_MEMBER(CItemPickedHudElement, iphe_strLastPickedItem, "CString"),
  MD_MEMBER(CItemPickedHudElement, iphe_tmLastItemPicked, "Time"),
  MD_MEMBER(CItemPickedHudElement, iphe_slAccumulatedAmount, "SLONG"),
};
// The pointer records come first and carry the numbers 0, 1 and 2, the same that mdByIndex uses in
// the member tables above. Inserting or reordering one means changing both sides, or a field gets
// another pointer's type. Each Base text repeats the C++ base class from the header, and the last
// two records have no member table because their classes declare no fields.
constexpr SDeclRecord _adrMessagesHudElements[] = {
  mdSmartPointerType(0, "Ptr<CBaseSound>", "CBaseSound"),
  mdSmartPointerType(1, "Ptr<COrvantaMessageData>", "COrvantaMessageData"),
  mdSmartPointerType(2, "Ptr<CTextEffectConfiguration>", "CTextEffectConfiguration"),
  mdStruct<CVQ1MessagesHudElementParams>("CVQ1MessagesHudElementParams").Base("CHudElementParams")
    .Members(_admVQ1MessagesHudElementParams),
  mdStruct<CVQ1MessagesHudElement>("CVQ1MessagesHudElement").Base("CHudElement")
    .Members(_admVQ1MessagesHudElement),
  mdStruct<CItemPickedHudElementParams>("CItemPickedHudElementParams").Base("CHudElementParams")
    .Members(_admItemPickedHudElementParams),
  mdStruct<CItemPickedHudElement>("CItemPickedHudElement").Base("CHudElement").Members(_admItemPickedHudElement),
  mdStruct<COrvantaSimpleHudElementParams>("COrvantaSimpleHudElementParams").Base("CSimpleHudElementParams"),
  mdStruct<COrvantaSimpleHudElement>("COrvantaSimpleHudElement").Base("CSimpleHudElement"),
};
}  // namespace
// Hands the whole table over as one block, so a new element of this folder needs a record in the
// table as well as its mdGetDataType override.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Hud/Elements/Messages/MessagesHudElement", _adrMessagesHudElements);
