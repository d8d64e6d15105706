// The trigger and its placed record as the reflection sees them, and the
// repair of values read from world files and saved games.
#include "Game/LevelLogic/Logic/VQ1TriggerEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Reflection/Declare/Declare.h"

// These tie each class to its record in _adrVQ1Trigger at the end of the file, so a trigger
// reached through a base pointer is still read and written with its own members.
CDataType *CVQ1TriggerProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1TriggerProperties>(); }
CDataType *CVQ1TriggerEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1TriggerEntity>(); }

// Runs the base repair first, then replaces unusable floats one by one; a bad value in one member
// does not reset the others.
void CVQ1TriggerProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  const char *strClass = "CVQ1TriggerProperties";
  // The fallback is a message shown for 3 seconds. The entity's mdPostRead uses the same four
  // fallbacks, so change them in both places, or a trigger repaired from a level and one repaired
  // from a saved game would behave differently.
  ep_fMessageTime = gmSafeFloat(ep_fMessageTime, 3.0f, strClass, "ep_fMessageTime");
  ep_fScore = gmSafeFloat(ep_fScore, 0.0f, strClass, "ep_fScore");
  ep_fWaitTime = gmSafeFloat(ep_fWaitTime, 0.0f, strClass, "ep_fWaitTime");
  // The range falls back to 1, not to 0 as the score and the wait do.
  ep_fSendRange = gmSafeFloat(ep_fSendRange, 1.0f, strClass, "ep_fSendRange");
}

// The entity holds its own values apart from the placed record, and a saved game brings them back
// directly, so repairing the record alone would not cover them.
void CVQ1TriggerEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  const char *strClass = "CVQ1TriggerEntity";
  en_fMessageTime = gmSafeFloat(en_fMessageTime, 3.0f, strClass, "en_fMessageTime");
  en_fScore = gmSafeFloat(en_fScore, 0.0f, strClass, "en_fScore");
  en_fWaitTime = gmSafeFloat(en_fWaitTime, 0.0f, strClass, "en_fWaitTime");
  en_fSendRange = gmSafeFloat(en_fSendRange, 1.0f, strClass, "en_fSendRange");
  // The placement is repaired as a whole and, unlike the floats, without a class or member name.
  en_qvPlaced = gmSafePlacement(en_qvPlaced);
  // The two states are used as the lower and upper bound, so this relies on TIS_READY being the
  // lower. A trigger saved while waiting keeps that state, and a number outside the two loads as
  // TIS_READY. A state added after TIS_WAITING_BEFORE_SENDING_EVENT must also move the upper
  // bound, or it is lost on every load.
  en_tisInternalState = (TriggerInternalState)gmSafeEnum(en_tisInternalState, TIS_READY,
                                                         TIS_WAITING_BEFORE_SENDING_EVENT, TIS_READY, strClass,
                                                         "en_tisInternalState");
  // A game saved inside a send would otherwise keep the trigger refused.
  en_ctInfiniteRecursionProtection = 0;
}

namespace {
// Each entry gives the value, its name in the code and its readable label. A new state needs an
// entry here as well as the wider range in mdPostRead.
constexpr SDeclEnumEntry _adeeTriggerInternalState[] = {
  {TIS_READY, "TIS_READY", "Ready"},
  {TIS_WAITING_BEFORE_SENDING_EVENT, "TIS_WAITING_BEFORE_SENDING_EVENT", "Waiting before sending event"},
};
// Target and event type are paired by number: ep_eetEvent3 belongs to ep_hepTarget3. An eleventh
// target would need a handle and an event type here, and the same pair again in the entity's
// table. The targets are handles to placed records (record 2), while the entity's are handles to
// entities (record 1). The labels are separate strings, so changing one leaves the member's name
// alone.
constexpr SDeclMember _admVQ1TriggerProperties[] = {
  MD_MEMBER(CVQ1TriggerProperties, ep_hepTarget1, mdByIndex(2)).Display("Target 01"),
  MD_MEMBER(CVQ1TriggerProperties, ep_hepTarget2, mdByIndex(2)).Display("Target02"),
  MD_MEMBER(CVQ1TriggerProperties, ep_hepTarget3, mdByIndex(2)).Display("Target03"),
  MD_MEMBER(CVQ1TriggerProperties, ep_hepTarget4, mdByIndex(2)).Display("Target04"),
  MD_MEMBER(CVQ1TriggerProperties, ep_hepTarget5, mdByIndex(2)).Display("Target05"),
  MD_MEMBER(CVQ1TriggerProperties, ep_hepTarget6, mdByIndex(2)).Display("Target06"),
  MD_MEMBER(CVQ1TriggerProperties, ep_hepTarget7, mdByIndex(2)).Display("Target07"),
  MD_MEMBER(CVQ1TriggerProperties, ep_hepTarget8, mdByIndex(2)).Display("Target08"),
  MD_MEMBER(CVQ1TriggerProperties, ep_hepTarget9, mdByIndex(2)).Display("Target09"),
  MD_MEMBER(CVQ1TriggerProperties, ep_hepTarget10, mdByIndex(2)).Display("Target 10"),
  MD_MEMBER(CVQ1TriggerProperties, ep_eetEvent1, "EventEType").Display("Event type Target 01"),
  MD_MEMBER(CVQ1TriggerProperties, ep_eetEvent2, "EventEType").Display("Event type Target 02"),
  MD_MEMBER(CVQ1TriggerProperties, ep_eetEvent3, "EventEType").Display("Event type Target 03"),
  MD_MEMBER(CVQ1TriggerProperties, ep_eetEvent4, "EventEType").Display("Event type Target 04"),
  MD_MEMBER(CVQ1TriggerProperties, ep_eetEvent5, "EventEType").Display("Event type Target 05"),
  MD_MEMBER(CVQ1TriggerProperties, ep_eetEvent6, "EventEType").Display("Event type Target 06"),
  MD_MEMBER(CVQ1TriggerProperties, ep_eetEvent7, "EventEType").Display("Event type Target 07"),
  MD_MEMBER(CVQ1TriggerProperties, ep_eetEvent8, "EventEType").Display("Event type Target 08"),
  MD_MEMBER(CVQ1TriggerProperties, ep_eetEvent9, "EventEType").Display("Event type Target 09"),
  MD_MEMBER(CVQ1TriggerProperties, ep_eetEvent10, "EventEType").Display("Event type Target 10"),
  MD_MEMBER(CVQ1TriggerProperties, ep_tsMessage, "CTransString").Display("Message"),
  MD_MEMBER(CVQ1TriggerProperties, ep_fMessageTime, "FLOAT").Display("Message time"),
  MD_MEMBER(CVQ1TriggerProperties, ep_mssMessageSound, "MessageSound").Display("Message sound"),
  MD_MEMBER(CVQ1TriggerProperties, ep_fScore, "FLOAT").Display("Score"),
  MD_MEMBER(CVQ1TriggerProperties, ep_fWaitTime, "FLOAT").Display("Wait"),
  MD_MEMBER(CVQ1TriggerProperties, ep_bAutoStart, "BOOL").Display("Auto start"),
  MD_MEMBER(CVQ1TriggerProperties, ep_iCount, "INDEX").Display("Count"),
  MD_MEMBER(CVQ1TriggerProperties, ep_bUseCount, "BOOL").Display("Count use"),
  MD_MEMBER(CVQ1TriggerProperties, ep_bReuseCount, "BOOL").Display("Count reuse"),
  MD_MEMBER(CVQ1TriggerProperties, ep_bTellCount, "BOOL").Display("Count tell"),
  MD_MEMBER(CVQ1TriggerProperties, ep_bActive, "BOOL").Display("Active"),
  MD_MEMBER(CVQ1TriggerProperties, ep_fSendRange, "FLOAT").Display("Send Range"),
  MD_MEMBER(CVQ1TriggerProperties, ep_eetRange, "EventEType").Display("Event type Range"),
  MD_MEMBER(CVQ1TriggerProperties, ep_ctMaxTrigs, "INDEX").Display("Max trigs"),
};
// Most entries mirror the placed record under the en_ prefix. The entity adds its placement, the
// running count, the causer, the internal state and the recursion counter, so a game saved between
// two triggerings resumes with them. Only en_pre is flagged as neither saved nor copied, so code
// must expect that handle to be empty after a load. The recursion counter is declared like the
// rest, but mdPostRead sets it back to 0.
constexpr SDeclMember _admVQ1TriggerEntity[] = {
  MD_MEMBER(CVQ1TriggerEntity, en_pre, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CVQ1TriggerEntity, en_qvPlaced, "QuatVect"),
  MD_MEMBER(CVQ1TriggerEntity, en_henTarget1, mdByIndex(1)),
  MD_MEMBER(CVQ1TriggerEntity, en_henTarget2, mdByIndex(1)),
  MD_MEMBER(CVQ1TriggerEntity, en_henTarget3, mdByIndex(1)),
  MD_MEMBER(CVQ1TriggerEntity, en_henTarget4, mdByIndex(1)),
  MD_MEMBER(CVQ1TriggerEntity, en_henTarget5, mdByIndex(1)),
  MD_MEMBER(CVQ1TriggerEntity, en_henTarget6, mdByIndex(1)),
  MD_MEMBER(CVQ1TriggerEntity, en_henTarget7, mdByIndex(1)),
  MD_MEMBER(CVQ1TriggerEntity, en_henTarget8, mdByIndex(1)),
  MD_MEMBER(CVQ1TriggerEntity, en_henTarget9, mdByIndex(1)),
  MD_MEMBER(CVQ1TriggerEntity, en_henTarget10, mdByIndex(1)),
  MD_MEMBER(CVQ1TriggerEntity, en_eetEvent1, "EventEType"),
  MD_MEMBER(CVQ1TriggerEntity, en_eetEvent2, "EventEType"),
  MD_MEMBER(CVQ1TriggerEntity, en_eetEvent3, "EventEType"),
  MD_MEMBER(CVQ1TriggerEntity, en_eetEvent4, "EventEType"),
  MD_MEMBER(CVQ1TriggerEntity, en_eetEvent5, "EventEType"),
  MD_MEMBER(CVQ1TriggerEntity, en_eetEvent6, "EventEType"),
  MD_MEMBER(CVQ1TriggerEntity, en_eetEvent7, "EventEType"),
  MD_MEMBER(CVQ1TriggerEntity, en_eetEvent8, "EventEType"),
  MD_MEMBER(CVQ1TriggerEntity, en_eetEvent9, "EventEType"),
  MD_MEMBER(CVQ1TriggerEntity, en_eetEvent10, "EventEType"),
  MD_MEMBER(CVQ1TriggerEntity, en_tsMessage, "CTransString"),
  MD_MEMBER(CVQ1TriggerEntity, en_fMessageTime, "FLOAT"),
  MD_MEMBER(CVQ1TriggerEntity, en_mssMessageSound, "MessageSound"),
  MD_MEMBER(CVQ1TriggerEntity, en_fScore, "FLOAT"),
  MD_MEMBER(CVQ1TriggerEntity, en_fWaitTime, "FLOAT"),
  MD_MEMBER(CVQ1TriggerEntity, en_bAutoStart, "BOOL"),
  MD_MEMBER(CVQ1TriggerEntity, en_iCount, "INDEX"),
  MD_MEMBER(CVQ1TriggerEntity, en_bUseCount, "BOOL"),
  MD_MEMBER(CVQ1TriggerEntity, en_bReuseCount, "BOOL"),
  MD_MEMBER(CVQ1TriggerEntity, en_bTellCount, "BOOL"),
  MD_MEMBER(CVQ1TriggerEntity, en_bActive, "BOOL"),
  MD_MEMBER(CVQ1TriggerEntity, en_fSendRange, "FLOAT"),
  MD_MEMBER(CVQ1TriggerEntity, en_eetRange, "EventEType"),
  MD_MEMBER(CVQ1TriggerEntity, en_iCountTmp, "INDEX"),
  MD_MEMBER(CVQ1TriggerEntity, en_henCaused, mdByIndex(1)),
  MD_MEMBER(CVQ1TriggerEntity, en_ctMaxTrigs, "INDEX"),
  MD_MEMBER(CVQ1TriggerEntity, en_tisInternalState, "TriggerInternalState"),
  MD_MEMBER(CVQ1TriggerEntity, en_ctInfiniteRecursionProtection, "INDEX"),
};
// The list belongs to the entity, whereas the touch field attaches its methods to the placed
// record. Publishing SendEventToTargets_internal makes it reachable by name, so renaming it in the
// class also changes the name callers must use.
constexpr SDeclTypeLink _adtlVQ1TriggerMethods[] = {mdByIndex(3)};
// The first number of a record is what mdByIndex refers to: mdByIndex(1) in the member tables
// means the handle to an SBaseEntity. Renumbering one means changing every table that uses it. The
// enum is declared in this block because en_tisInternalState names it as its type. EventEType and
// MessageSound are also used by name but have no record here, so they must be declared elsewhere.
constexpr SDeclRecord _adrVQ1Trigger[] = {
  mdHandleType(0, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdHandleType(1, "Handle<SBaseEntity>", "SBaseEntity"),
  mdHandleType(2, "Handle<CEntityProperties>", "CEntityProperties"),
  MD_METHOD(3, CVQ1TriggerEntity, SendEventToTargets_internal, "void"),
  mdEnum<TriggerInternalState>("TriggerInternalState", _adeeTriggerInternalState),
  mdStruct<CVQ1TriggerProperties>("CVQ1TriggerProperties").Base("SBaseProperties").Display("VQ1 Trigger")
    .Members(_admVQ1TriggerProperties),
  mdStruct<CVQ1TriggerEntity>("CVQ1TriggerEntity").Base("SBaseEntity").Display("VQ1 Trigger")
    .Members(_admVQ1TriggerEntity).Methods(_adtlVQ1TriggerMethods),
};
}  // namespace
// Publishes the whole array under the name of the trigger's entity files. A record left out of
// _adrVQ1Trigger is not declared by this block, even if its member table exists above.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Logic/VQ1TriggerEntity", _adrVQ1Trigger);
