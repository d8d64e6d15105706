// The first-episode switch and its placed record as the reflection sees
// them, and the repair of values read from world files and saved games.
#include "Game/WorldObjects/Switches/SwitchEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Network/Replication/NetUpdateMembers.h"

// Ties the switch's properties and entity to their reflected types and corrects a switch type that
// was read from outside its range. The tables describe the members, the enum names and one method;
// the record list gathers them, and the last line hands that list over as one block. The tables
// point to numbered entries of the list by index, so a number changed in one place must be changed
// in the other.
CDataType *CVQ1SwitchProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1SwitchProperties>(); }
CDataType *CVQ1SwitchEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1SwitchEntity>(); }

void CVQ1SwitchProperties::mdPostRead(void) {
  CStaticModelProperties::mdPostRead();
  // The range runs from SWT_ONCE (0) to SWT_ONOFF (1), so a stored 7 becomes 1.
  ep_swtType = (SwitchType)gmSafeEnum(ep_swtType, SWT_ONCE, SWT_ONOFF, SWT_ONOFF, "CVQ1SwitchProperties", "ep_swtType");
}

void CVQ1SwitchEntity::mdPostRead(void) {
  CStaticModelEntity::mdPostRead();
  // The entity holds its own copy of the type and needs its own repair; PlaySwitchAnim later
  // compares this copy with SWT_ONCE.
  en_swtType = (SwitchType)gmSafeEnum(en_swtType, SWT_ONCE, SWT_ONOFF, SWT_ONOFF, "CVQ1SwitchEntity", "en_swtType");
}

namespace {
constexpr SDeclHint _adhSync[] = {{NET_UPDATE_HINT, ""}};
// A further switch type needs a row here and a higher upper bound in both mdPostRead methods, or
// it would be read back as SWT_ONOFF.
constexpr SDeclEnumEntry _adeeSwitchType[] = {
  {SWT_ONCE, "SWT_ONCE", "Once"},
  {SWT_ONOFF, "SWT_ONOFF", "On/Off"},
};
constexpr SDeclMember _admSwitchProperties[] = {
  MD_MEMBER(CVQ1SwitchProperties, ep_hepTarget, mdByIndex(1)).Display("ON-OFF Target"),
  MD_MEMBER(CVQ1SwitchProperties, ep_eetEvent, "EventEType").Display("ON  Event type"),
  MD_MEMBER(CVQ1SwitchProperties, ep_hepOffTarget, mdByIndex(1)).Display("OFF Target"),
  MD_MEMBER(CVQ1SwitchProperties, ep_eetOffEvent, "EventEType").Display("OFF Event type"),
  MD_MEMBER(CVQ1SwitchProperties, ep_swtType, "SwitchType").Display("Type"),
  MD_MEMBER(CVQ1SwitchProperties, ep_strMessage, "CString").Display("Message"),
  MD_MEMBER(CVQ1SwitchProperties, ep_bInvisible, "BOOL").Display("Invisible"),
};
// Targets here use index 0, the entity handle, while those of the properties use index 1, the
// properties handle; OnUpdateProperties turns one into the other.
constexpr SDeclMember _admSwitchEntity[] = {
  MD_MEMBER(CVQ1SwitchEntity, en_henTarget, mdByIndex(0)),
  MD_MEMBER(CVQ1SwitchEntity, en_eetEvent, "EventEType"),
  MD_MEMBER(CVQ1SwitchEntity, en_henOffTarget, mdByIndex(0)),
  MD_MEMBER(CVQ1SwitchEntity, en_eetOffEvent, "EventEType"),
  MD_MEMBER(CVQ1SwitchEntity, en_swtType, "SwitchType"),
  MD_MEMBER(CVQ1SwitchEntity, en_strMessage, "CString"),
  MD_MEMBER(CVQ1SwitchEntity, en_bSwitchON, "BOOL").Hints(_adhSync),
  MD_MEMBER(CVQ1SwitchEntity, en_henCaused, mdByIndex(0)),
  MD_MEMBER(CVQ1SwitchEntity, en_bUsable, "BOOL").Hints(_adhSync),
};
// The 10 must match the number given to BecomeUsable in the record list.
constexpr SDeclTypeLink _adtlSwitchMethods[] = {mdByIndex(10)};
constexpr SDeclRecord _adrSwitchEntity[] = {
  mdHandleType(0, "Handle<SBaseEntity>", "SBaseEntity"),
  mdHandleType(1, "Handle<SBaseProperties>", "SBaseProperties"),
  mdEnum<SwitchType>("SwitchType", _adeeSwitchType),
  MD_METHOD_FLAGGED(0, 10, CVQ1SwitchEntity, BecomeUsable, "void"),
  mdStruct<CVQ1SwitchProperties>("CVQ1SwitchProperties").Base("CStaticModelProperties").Display("VQ1 Switch")
    .Members(_admSwitchProperties),
  mdStruct<CVQ1SwitchEntity>("CVQ1SwitchEntity").Base("CStaticModelEntity").Members(_admSwitchEntity)
    .Methods(_adtlSwitchMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/Switches/SwitchEntity", _adrSwitchEntity);
