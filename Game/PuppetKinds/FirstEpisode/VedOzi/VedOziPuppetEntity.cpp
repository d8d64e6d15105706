#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziPuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"

CDataType *CVQ1VedOziMarkerEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1VedOziMarkerEntity>(); }
CDataType *CVQ1VedOziPuppetEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1VedOziPuppetEntity>(); }

CVQ1VedOziMarkerEntity *CVQ1VedOziPuppetEntity::GetActionMarker(void) const {
  CEntity *pen = en_penAction.Get();
  if (pen == nullptr || !mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CVQ1VedOziMarkerEntity>())) return nullptr;
  return dynamic_cast<CVQ1VedOziMarkerEntity *>(pen);
}

static constexpr SDeclMember _admVedOziMarker[] = {
  MD_MEMBER(CVQ1VedOziMarkerEntity, en_penToDestroy1, mdByIndex(0)).Display("To destroy 1"),
  MD_MEMBER(CVQ1VedOziMarkerEntity, en_penToDestroy2, mdByIndex(0)).Display("To destroy 2"),
};
static constexpr SDeclMember _admVedOziPuppet[] = {
  MD_MEMBER(CVQ1VedOziPuppetEntity, en_penAction, mdByIndex(0)).Display("Action"),
};
// The steps of its scripted states that its scripts and thinks call.
static constexpr SDeclTypeLink _adtlVedOziPuppetMethods[] = {mdByIndex(1), mdByIndex(2), mdByIndex(3)};
static constexpr SDeclRecord _adrVedOzi[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  MD_METHOD(1, CVQ1VedOziPuppetEntity, StartSpireFightState, "void"),
  MD_METHOD(2, CVQ1VedOziPuppetEntity, AfterGrabingWeapons1, "void"),
  MD_METHOD(3, CVQ1VedOziPuppetEntity, OnClimbEnd, "void"),
  mdStruct<CVQ1VedOziMarkerEntity>("CVQ1VedOziMarkerEntity").Base("SBaseEntity").Members(_admVedOziMarker),
  mdStruct<CVQ1VedOziPuppetEntity>("CVQ1VedOziPuppetEntity").Base("CPuppetEntity").Members(_admVedOziPuppet)
    .Methods(_adtlVedOziPuppetMethods),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/VedOzi", _adrVedOzi);
