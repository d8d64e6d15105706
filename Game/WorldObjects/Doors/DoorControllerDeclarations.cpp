// The first-episode door controller and its placed record as the
// reflection sees them, and the repair of values read from world files and
// saved games.
#include "Game/WorldObjects/Doors/DoorControllerEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"

// Describes the controller's placed record and its entity to the reflection through constant
// tables, and repairs values that came in by a read. The member and enum tables feed
// _adrDoorController, which the declare block at the end registers. A member names its type by
// text or, through mdByIndex, by the number of a handle or array record in that table, so the
// numbers on both sides must agree. Each mdPostRead lets its base go first and then overwrites
// unusable fields in place.
CDataType *CVQ1DoorControllerProperties::mdGetDataType(void) const {
  return mdTypeOf<CVQ1DoorControllerProperties>();
}
CDataType *CVQ1DoorControllerEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1DoorControllerEntity>(); }

// OnCreate later copies width, height and type from this record into the entity, so a value
// repaired here is also what the box and the detector are built with.
void CVQ1DoorControllerProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  const char *strClass = "CVQ1DoorControllerProperties";
  // A width read as NaN becomes 2 and such a height becomes 3, the same values a newly made record
  // starts with.
  ep_fWidth = gmSafeFloat(ep_fWidth, DOORCONTROLLER_DEFAULT_WIDTH, strClass, "ep_fWidth");
  ep_fHeight = gmSafeFloat(ep_fHeight, DOORCONTROLLER_DEFAULT_HEIGHT, strClass, "ep_fHeight");
  // The bounds are the first and last enumerators, 0 and 3: a stored 7 becomes DT_AUTO. A type
  // added after DT_TRIGGEREDAUTO must also move the upper bound, or it would be read back as
  // automatic.
  ep_dtType = (DoorType)gmSafeEnum(ep_dtType, DT_AUTO, DT_TRIGGEREDAUTO, DT_AUTO, strClass, "ep_dtType");
  ep_dcttTouchTriggeringType = (DoorControllerTouchTriggering)gmSafeEnum(
    ep_dcttTouchTriggeringType, DCTT_AUTO, DCTT_TRIGGER_CONTINUOS, DCTT_AUTO, strClass, "ep_dcttTouchTriggeringType");
}

void CVQ1DoorControllerEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  // The fallback is the entity's own initial size, not the record's 2 by 3. GetHalfBox works from
  // both sizes, so a NaN left here would spread into each placement set or returned.
  en_fWidth = gmSafeFloat(en_fWidth, 1.0f, "CVQ1DoorControllerEntity", "en_fWidth");
  en_fHeight = gmSafeFloat(en_fHeight, 1.0f, "CVQ1DoorControllerEntity", "en_fHeight");
}

namespace {
constexpr SDeclEnumEntry _adeeDoorType[] = {
  {DT_AUTO, "DT_AUTO", "Auto"},
  {DT_TRIGGERED, "DT_TRIGGERED", "Triggered"},
  {DT_LOCKED, "DT_LOCKED", "Locked"},
  {DT_TRIGGEREDAUTO, "DT_TRIGGEREDAUTO", "Triggered Auto"},
};
// The first and third choices act alike: OnUpdateProperties turns tracking on for
// DCTT_TRIGGER_ONCE alone.
constexpr SDeclEnumEntry _adeeTouchTriggering[] = {
  {DCTT_AUTO, "DCTT_AUTO", "Automatically decide"},
  {DCTT_TRIGGER_ONCE, "DCTT_TRIGGER_ONCE", "Trigger once per enter"},
  {DCTT_TRIGGER_CONTINUOS, "DCTT_TRIGGER_CONTINUOS", "Trigger continuous"},
};
// The first four states mirror the door types, and OnCreate picks among them. DCIS_DUMMY has no
// door type: HandleEvent enters it when a triggered controller fires.
constexpr SDeclEnumEntry _adeeInternalState[] = {
  {DCIS_AUTO, "DCIS_AUTO", "Auto"},
  {DCIS_TRIGGERED, "DCIS_TRIGGERED", "Triggered"},
  {DCIS_LOCKED, "DCIS_LOCKED", "Locked"},
  {DCIS_TRIGGERED_AUTO, "DCIS_TRIGGERED_AUTO", "Triggered auto"},
  {DCIS_DUMMY, "DCIS_DUMMY", "Dummy"},
};
// Links here are handles to other placed records (record 0). The entity's targets are handles to
// entities (record 1), and OnUpdateProperties turns the one into the other.
constexpr SDeclMember _admDoorControllerProperties[] = {
  MD_MEMBER(CVQ1DoorControllerProperties, ep_hepTarget1, mdByIndex(0)).Display("Target1"),
  MD_MEMBER(CVQ1DoorControllerProperties, ep_hepTarget2, mdByIndex(0)).Display("Target2"),
  MD_MEMBER(CVQ1DoorControllerProperties, ep_fWidth, "FLOAT").Display("Width"),
  MD_MEMBER(CVQ1DoorControllerProperties, ep_fHeight, "FLOAT").Display("Height"),
  MD_MEMBER(CVQ1DoorControllerProperties, ep_bPlayersOnly, "BOOL").Display("Players Only"),
  MD_MEMBER(CVQ1DoorControllerProperties, ep_dtType, "DoorType").Display("Type"),
  MD_MEMBER(CVQ1DoorControllerProperties, ep_strLockedMessage, "CString").Display("Locked message"),
  MD_MEMBER(CVQ1DoorControllerProperties, ep_hepLockedTarget, mdByIndex(0)).Display("Locked target"),
  MD_MEMBER(CVQ1DoorControllerProperties, ep_kitKey, "KeyItemType").Display("Key"),
  MD_MEMBER(CVQ1DoorControllerProperties, ep_bTriggerOnAnything, "BOOL").Display("Trigger on anything"),
  MD_MEMBER(CVQ1DoorControllerProperties, ep_bActive, "BOOL").Display("Active"),
  MD_MEMBER(CVQ1DoorControllerProperties, ep_dcttTouchTriggeringType, "DoorControllerTouchTriggering")
    .Display("Trigger on entity inside"),
};
// The length of en_aeaTouchedEntities: one array for the current step and one for the previous. It
// must match the array in the class.
constexpr SLONG _aslTouchedArrays[] = {2};
// The touched arrays, the active index and the stepping flag belong together: OnStep compares one
// array with the other to tell who is new, so without them an entity already inside would count as
// entering again.
constexpr SDeclMember _admDoorControllerEntity[] = {
  // Saved: the box holds the placement and the hull detects, in a loaded
  // level and a restored game alike.
  MD_MEMBER(CVQ1DoorControllerEntity, en_pre, mdByIndex(2)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CVQ1DoorControllerEntity, en_phu, mdByIndex(3)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CVQ1DoorControllerEntity, en_henTarget1, mdByIndex(1)),
  MD_MEMBER(CVQ1DoorControllerEntity, en_henTarget2, mdByIndex(1)),
  MD_MEMBER(CVQ1DoorControllerEntity, en_fWidth, "FLOAT"),
  MD_MEMBER(CVQ1DoorControllerEntity, en_fHeight, "FLOAT"),
  MD_MEMBER(CVQ1DoorControllerEntity, en_bPlayersOnly, "BOOL"),
  MD_MEMBER(CVQ1DoorControllerEntity, en_dtType, "DoorType"),
  MD_MEMBER(CVQ1DoorControllerEntity, en_strLockedMessage, "CString"),
  MD_MEMBER(CVQ1DoorControllerEntity, en_henLockedTarget, mdByIndex(1)),
  MD_MEMBER(CVQ1DoorControllerEntity, en_kitKey, "KeyItemType").Display("Key"),
  MD_MEMBER(CVQ1DoorControllerEntity, en_bTriggerOnAnything, "BOOL"),
  MD_MEMBER(CVQ1DoorControllerEntity, en_bActive, "BOOL"),
  MD_MEMBER(CVQ1DoorControllerEntity, en_henCaused, mdByIndex(1)),
  MD_MEMBER(CVQ1DoorControllerEntity, en_dcisInternalState, "DoorControllerInternalState").Display("Internal state"),
  MD_MEMBER(CVQ1DoorControllerEntity, en_aeaTouchedEntities, mdByIndex(6)),
  MD_MEMBER(CVQ1DoorControllerEntity, en_iActiveTouchedEntitiesArray, "INDEX"),
  MD_MEMBER(CVQ1DoorControllerEntity, en_bOnStepEnabled, "BOOL"),
  MD_MEMBER(CVQ1DoorControllerEntity, en_bTrackTouchingEntities, "BOOL"),
};
// Record 6 is built up in stages: 4 is a handle to an entity, 5 a stack array of those, 6 two such
// arrays. The enums and structs carry no number and are referred to by name.
constexpr SDeclRecord _adrDoorController[] = {
  mdHandleType(0, "Handle<SBaseProperties>", "SBaseProperties"),
  mdHandleType(1, "Handle<SBaseEntity>", "SBaseEntity"),
  mdHandleType(2, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdHandleType(3, "Handle<CPrimitiveHull>", "CPrimitiveHull"),
  mdHandleType(4, "Handle<CEntity>", "CEntity"),
  mdStaticStackArrayType(5, "CStaticStackArray<Handle<CEntity>>", mdByIndex(4)),
  mdArrayType(6, "CStaticStackArray<Handle<CEntity>>[2]", mdByIndex(5), MD_CSTATICSTACKARRAY_SIZE, _aslTouchedArrays),
  mdEnum<DoorType>("DoorType", _adeeDoorType).Display("Door type"),
  mdEnum<DoorControllerTouchTriggering>("DoorControllerTouchTriggering", _adeeTouchTriggering)
    .Display("Door controller touch triggering"),
  mdEnum<DoorControllerInternalState>("DoorControllerInternalState", _adeeInternalState)
    .Display("Door controller internal state"),
  mdStruct<CVQ1DoorControllerProperties>("CVQ1DoorControllerProperties").Base("SBaseProperties")
    .Display("VQ1 Door controller").Members(_admDoorControllerProperties),
  mdStruct<CVQ1DoorControllerEntity>("CVQ1DoorControllerEntity").Base("SBaseEntity").Display("VQ1 Door controller")
    .Members(_admDoorControllerEntity),
};
}  // namespace
// The table sits in the unnamed namespace, where no other source file can name it; this block is
// what hands it on.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/Doors/DoorController", _adrDoorController);
