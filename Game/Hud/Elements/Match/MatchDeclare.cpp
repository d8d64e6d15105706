// The reflected types of the match notice elements and their records: a
// database record of class "CXParams" makes the element of class "CX".

#include "Game/Hud/Elements/Match/FragsCounterHudElement.h"
#include "Game/Hud/Elements/Match/PlayerDeathHudElement.h"
#include "Game/Hud/Elements/Match/TimeRemainHudElement.h"
#include "Game/Hud/Elements/Match/VotingInfoHudElement.h"
#include "Engine/Reflection/Declare/Declare.h"

// Each override answers with the type of its own class, so code that holds only a base pointer
// still reaches the object's real type. A class added to this group needs such an override as well
// as a record in the table below.
CDataType *CTimeRemainHudElementParams::mdGetDataType(void) const { return mdTypeOf<CTimeRemainHudElementParams>(); }
CDataType *CTimeRemainHudElement::mdGetDataType(void) const { return mdTypeOf<CTimeRemainHudElement>(); }
CDataType *CFragsCounterHudElementParams::mdGetDataType(void) const {
  return mdTypeOf<CFragsCounterHudElementParams>();
}
CDataType *CFragsCounterHudElement::mdGetDataType(void) const { return mdTypeOf<CFragsCounterHudElement>(); }
CDataType *CPlayerDeathHudElementParams::mdGetDataType(void) const {
  return mdTypeOf<CPlayerDeathHudElementParams>();
}
CDataType *CPlayerDeathHudElement::mdGetDataType(void) const { return mdTypeOf<CPlayerDeathHudElement>(); }
CDataType *CVotingInfoHudElementParams::mdGetDataType(void) const { return mdTypeOf<CVotingInfoHudElementParams>(); }
CDataType *CVotingInfoHudElement::mdGetDataType(void) const { return mdTypeOf<CVotingInfoHudElement>(); }

namespace {
// mdByIndex(0) refers to the smart pointer type that _adrMatchElements lists with index 0. Members
// of plain types give their type by name instead.
constexpr SDeclMember _admTimeRemainHudElementParams[] = {
  MD_MEMBER(CTimeRemainHudElementParams, trhep_ptfxcMessage, mdByIndex(0)).Display("Text effect configuration"),
};
// The element's running state is described here, not just the settings in its record: the queue
// and the last second seen.
constexpr SDeclMember _admTimeRemainHudElement[] = {
  MD_MEMBER(CTimeRemainHudElement, trhe_tqTextQueue, "CTextQueue"),
  MD_MEMBER(CTimeRemainHudElement, trhe_slLastRemainTime, "SLONG"),
};
constexpr SDeclMember _admFragsCounterHudElementParams[] = {
  MD_MEMBER(CFragsCounterHudElementParams, fchep_ptfxcMessage, mdByIndex(0)).Display("Text effect configuration"),
};
constexpr SDeclMember _admFragsCounterHudElement[] = {
  MD_MEMBER(CFragsCounterHudElement, fche_tqTextQueue, "CTextQueue"),
};
// The entry type of the deaths list. It has no base and no mdGetDataType, so the array type with
// index 1 refers to it by its name.
constexpr SDeclMember _admPlayerDeath[] = {
  MD_MEMBER(CPlayerDeath, pd_strMessage, "CString"),
  MD_MEMBER(CPlayerDeath, pd_tmDeath, "Time"),
};
// The Display texts are labels apart from the field names, so a label can be reworded without
// touching the field.
constexpr SDeclMember _admPlayerDeathHudElementParams[] = {
  MD_MEMBER(CPlayerDeathHudElementParams, pdhep_fiMessage, "CFontInstance").Display("Font instance"),
  MD_MEMBER(CPlayerDeathHudElementParams, pdhep_fStayTime, "FLOAT").Display("Stay time"),
  MD_MEMBER(CPlayerDeathHudElementParams, pdhep_fFadeOutTime, "FLOAT").Display("Fade out time"),
  MD_MEMBER(CPlayerDeathHudElementParams, pdhep_ctMaxDeaths, "INDEX").Display("Max count of death messages"),
};
// Index 1 is the array type of CPlayerDeath in the table below, not the entry type itself.
constexpr SDeclMember _admPlayerDeathHudElement[] = {
  MD_MEMBER(CPlayerDeathHudElement, pdhe_apdPlayersDeaths, mdByIndex(1)),
};
// Only the fields this class adds are listed; the position that Render reads comes from the base
// record.
constexpr SDeclMember _admVotingInfoHudElementParams[] = {
  MD_MEMBER(CVotingInfoHudElementParams, shep_fiMessage, "CFontInstance").Display("Message font instance"),
  MD_MEMBER(CVotingInfoHudElementParams, shep_vFilterMargins, "Vector2f").Display("Filter margins"),
};
// The indices 0 and 1 of the first two records are what the mdByIndex calls above count on, so
// they must change together: swapped, the deaths list would be described as a smart pointer. Bases
// are given by name, and a renamed class needs its string changed too. CVotingInfoHudElement has
// no member list because it adds no fields.
constexpr SDeclRecord _adrMatchElements[] = {
  mdSmartPointerType(0, "Ptr<CTextEffectConfiguration>", "CTextEffectConfiguration"),
  mdStaticStackArrayType(1, "CStaticStackArray<CPlayerDeath>", "CPlayerDeath"),
  mdStruct<CTimeRemainHudElementParams>("CTimeRemainHudElementParams").Base("CHudElementParams")
    .Members(_admTimeRemainHudElementParams),
  mdStruct<CTimeRemainHudElement>("CTimeRemainHudElement").Base("CHudElement").Members(_admTimeRemainHudElement),
  mdStruct<CFragsCounterHudElementParams>("CFragsCounterHudElementParams").Base("CHudElementParams")
    .Members(_admFragsCounterHudElementParams),
  mdStruct<CFragsCounterHudElement>("CFragsCounterHudElement").Base("CHudElement")
    .Members(_admFragsCounterHudElement),
  mdStruct<CPlayerDeath>("CPlayerDeath").Members(_admPlayerDeath),
  mdStruct<CPlayerDeathHudElementParams>("CPlayerDeathHudElementParams").Base("CHudElementParams")
    .Members(_admPlayerDeathHudElementParams),
  mdStruct<CPlayerDeathHudElement>("CPlayerDeathHudElement").Base("CHudElement").Members(_admPlayerDeathHudElement),
  mdStruct<CVotingInfoHudElementParams>("CVotingInfoHudElementParams").Base("CHudElementParams")
    .Members(_admVotingInfoHudElementParams),
  mdStruct<CVotingInfoHudElement>("CVotingInfoHudElement").Base("CHudElement"),
};
}  // namespace
// Ties the table to its block. The member lists are reached through the records, so a list that no
// record names would not be part of it.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Hud/Elements/Match/MatchElements", _adrMatchElements);
