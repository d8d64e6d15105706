// Reflection of the Ved-Ozi, its brain and its enumerations.
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziBrainEntity.h"
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziPuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"

// These overrides report the object's real class through a base pointer. GetVedOzi and
// GetVedOziBrain rely on that before they cast, so a class derived from one of these needs an
// override of its own.
CDataType *CVQ1VedOziPuppetProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1VedOziPuppetProperties>(); }
CDataType *CVQ1VedOziPuppetEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1VedOziPuppetEntity>(); }
CDataType *CVQ1VedOziBrainProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1VedOziBrainProperties>(); }
CDataType *CVQ1VedOziBrainEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1VedOziBrainEntity>(); }

namespace {
// Each row ties a value to its identifier and a display text. A new state needs a row here, and
// DS_LAST must follow it if it becomes the highest, since mdPostRead takes DS_LAST as the upper
// bound.
constexpr SDeclEnumEntry _adeeDevilState[] = {
  {DS_NOT_EXISTING, "DS_NOT_EXISTING", "Not existing"},
  {DS_SCHEDULED_TO_RAISE, "DS_SCHEDULED_TO_RAISE", "Scheduled to raise"},
  {DS_DESTROYING_CITY, "DS_DESTROYING_CITY", "Destroying city"},
  {DS_ENEMY, "DS_ENEMY", "Enemy"},
  {DS_JUMPING_INTO_SPIRE, "DS_JUMPING_INTO_SPIRE", "Jumping into spire"},
  {DS_SPIRE_FIGHT, "DS_SPIRE_FIGHT", "Spire fight"},
  {DS_REGENERATION_IMPULSE, "DS_REGENERATION_IMPULSE", "Regenerating with impulse"},
};
// The values begin at 1, so a row's position in this table is one less than its value.
constexpr SDeclEnumEntry _adeeDevilAttackPower[] = {
  {DAP_PLAYER_HUNT, "DAP_PLAYER_HUNT", "Player hunt"},
  {DAP_LOW_POWER_ATTACK, "DAP_LOW_POWER_ATTACK", "Low power attack"},
  {DAP_MEDIUM_POWER_ATTACK, "DAP_MEDIUM_POWER_ATTACK", "Medium power attack"},
  {DAP_FULL_POWER_ATTACK, "DAP_FULL_POWER_ATTACK", "Full power attack"},
  {DAP_NOT_ATTACKING, "DAP_NOT_ATTACKING", "Not attacking"},
};
// The rows stand in the order of their values, 0 to 7. ExecuteDevilCommand switches on the same
// values, and a command without a case there falls to its default and has no effect beyond setting
// the devil's action.
constexpr SDeclEnumEntry _adeeDevilCommandType[] = {
  {DC_GRAB_LOWER_WEAPONS, "DC_GRAB_LOWER_WEAPONS", "Grab lower weapons"},
  {DC_FORCE_ACTION, "DC_FORCE_ACTION", "Force next action"},
  {DC_STOP_MOVING, "DC_STOP_MOVING", "Stop moving"},
  {DC_STOP_ATTACK, "DC_STOP_ATTACK", "Stop attacking"},
  {DC_JUMP_INTO_SPIRE, "DC_JUMP_INTO_SPIRE", "Jump into spire"},
  {DC_FORCE_ATTACK_RADIUS, "DC_FORCE_ATTACK_RADIUS", "Force attack radius"},
  {DC_DECREASE_ATTACK_RADIUS, "DC_DECREASE_ATTACK_RADIUS", "Decrease attack radius"},
  {DC_TELEPORT_INTO_SPIRE, "DC_TELEPORT_INTO_SPIRE", "Teleport into spire"},
};

// Shortens the rows below by fixing the class; it is undefined right after the table so that the
// name does not leak further.
#define VP(m, t) MD_MEMBER(CVQ1VedOziPuppetEntity, m, t)
// A type is given either by name or by its number in _adrVedOzi: 0 is the entity handle of
// en_penAction, 4 the tool pointer shared by the four desired tools. Renaming a field or changing
// its type means changing its row too. Rows without Display carry no display text.
constexpr SDeclMember _admVedOziPuppet[] = {
  VP(en_penAction, mdByIndex(0)).Display("Marker"),
  VP(en_dapAttackPower, "DevilAttackPower").Display("Attack power"),
  VP(en_dsDevilState, "DevilState").Display("Devil state"),
  VP(en_dsLastDevilState, "DevilState").Display("Last devil state"),
  VP(en_dsDevilStateBeforeRegeneration, "DevilState"),
  VP(en_vStartPoint, "Vector3f"),
  VP(en_tmLastTick, "Time"),
  VP(en_tmRegenerationEnds, "Time"),
  VP(en_tmHitBySpaceShipBeam, "Time"),
  VP(en_pctDesiredTool0, mdByIndex(4)),
  VP(en_pctDesiredTool1, mdByIndex(4)),
  VP(en_pctDesiredTool2, mdByIndex(4)),
  VP(en_pctDesiredTool3, mdByIndex(4)),
};
#undef VP
// Number 5 is a handle to properties, not to an entity: the link names the marker's properties,
// and OnUpdateProperties turns them into the marker entity.
constexpr SDeclMember _admVedOziPuppetProperties[] = {
  MD_MEMBER(CVQ1VedOziPuppetProperties, ep_pepAction, mdByIndex(5)).Display("Action").Flags(MDF_KEEPNULLS),
};
// The same shorthand for the brain's class, listing the four fields that CVQ1VedOziBrainEntity
// adds to its base.
#define VB(m, t) MD_MEMBER(CVQ1VedOziBrainEntity, m, t)
constexpr SDeclMember _admVedOziBrain[] = {
  VB(en_bExecutingMarkerCommands, "BOOL").Display("Executing marker commands"),
  VB(en_iWaitIdles, "INDEX").Display("Wait idles"),
  VB(en_tmLastAngry, "Time").Display("Last angry"),
  VB(en_tmLastWalkTime, "Time").Display("Last walk time"),
};
#undef VB

// The steps its regeneration and its scripted states schedule by name.
constexpr SDeclTypeLink _adtlVedOziPuppetMethods[] = {mdByIndex(1), mdByIndex(2), mdByIndex(3)};
// The first six records carry the numbers 0 to 5, equal to their positions, and the tables above
// refer to them by these. Inserting or reordering among them means renumbering the records and
// each mdByIndex that uses them. The enumerations and structures that follow carry no number; the
// member tables and Base name types by string, so those strings must match exactly.
constexpr SDeclRecord _adrVedOzi[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  MD_METHOD(1, CVQ1VedOziPuppetEntity, ApplyTickRegeneration, "void"),
  MD_METHOD(2, CVQ1VedOziPuppetEntity, StartSpireFightState, "void"),
  MD_METHOD(3, CVQ1VedOziPuppetEntity, AfterGrabingWeapons1, "void"),
  mdSmartPointerType(4, "Ptr<CCharacterTool>", "CCharacterTool"),
  mdHandleType(5, "Handle<CEntityProperties>", "CEntityProperties"),
  mdEnum<DevilState>("DevilState", _adeeDevilState),
  mdEnum<DevilAttackPower>("DevilAttackPower", _adeeDevilAttackPower),
  mdEnum<DevilCommandType>("DevilCommandType", _adeeDevilCommandType),
  mdStruct<CVQ1VedOziPuppetProperties>("CVQ1VedOziPuppetProperties").Base("CLeggedPuppetProperties")
    .Display("VQ1 VedOzi puppet").Members(_admVedOziPuppetProperties),
  mdStruct<CVQ1VedOziPuppetEntity>("CVQ1VedOziPuppetEntity").Base("CLeggedPuppetEntity")
    .Display("VQ1 VedOzi puppet").Members(_admVedOziPuppet).Methods(_adtlVedOziPuppetMethods),
  mdStruct<CVQ1VedOziBrainProperties>("CVQ1VedOziBrainProperties").Base("CBrainProperties"),
  mdStruct<CVQ1VedOziBrainEntity>("CVQ1VedOziBrainEntity").Base("CBrainEntity").Members(_admVedOziBrain),
};
}  // namespace
// Hands the whole table to the reflection system under its module and folder. A record left out of
// _adrVedOzi is not declared by this block.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/PuppetKinds/FirstEpisode/VedOzi", _adrVedOzi);
