// The reflected enumerations and flag sets of puppets.
#include "Game/Puppet/Entity/PuppetEnumerations.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {
// Gives the reflection system the names and titles of the puppet enumerations and flag sets. Each
// entry ties a value to its name in the code and to a title for display, and each table is then
// bound to its C++ type and handed over in one block. Tables elsewhere refer to these types by
// their text names. The puppet states share one type despite their three prefixes, and mdPostRead
// uses the first and the last entry of this table as the bounds for both state members. A state
// placed beyond those bounds would be replaced with PS_DEFAULT after a read.
constexpr SDeclEnumEntry _adeePuppetState[] = {
  {PS_NONE, "PS_NONE", "None"},
  {PS_DEFAULT, "PS_DEFAULT", "Default"},
  {PS_IDLE, "PS_IDLE", "Idle"},
  {PS_SHUT_DOWN, "PS_SHUT_DOWN", "Shut down"},
  {PS_LOCAL_MOVE, "PS_LOCAL_MOVE", "Local move"},
  {PS_GENERIC_ANIMATION, "PS_GENERIC_ANIMATION", "Generic animation"},
  {PS_SHOOTING, "PS_SHOOTING", "Shooting"},
  {PS_MELEE, "PS_MELEE", "Melee"},
  {PS_RUN_OVER_FOE, "PS_RUN_OVER_FOE", "Run over foe"},
  {PS_FADE_OUT, "PS_FADE_OUT", "Fade out"},
  {PS_AUTO_FIXING_RIDE, "PS_AUTO_FIXING_RIDE", "Auto fixing ride"},
  {PS_BEING_SPAWN_SOURCE, "PS_BEING_SPAWN_SOURCE", "Be spawn source"},
  {PS_DISAPPEARING, "PS_DISAPPEARING", "Disappearing"},
  {PS_APPEARING, "PS_APPEARING", "Appearing"},
  {PS_SPAWNEE_RISING, "PS_SPAWNEE_RISING", "Spawnee rising"},
  {PS_FROZEN, "PS_FROZEN", "Frozen"},
  {PS_SLEEPING, "PS_SLEEPING", "Sleeping"},
  {PS_WAKING_UP, "PS_WAKING_UP", "Waking up"},
  {LPS_KNOCK_OUT, "LPS_KNOCK_OUT", "Knock out"},
  {LPS_LETHAL_KNOCK_OUT, "LPS_LETHAL_KNOCK_OUT", "Lethal knock out"},
  {LPS_RIDING_IO, "LPS_RIDING_IO", "Riding IO"},
  {LPS_LEAP, "LPS_LEAP", "Leap"},
  {LPS_LAUNCHING_ONTO_HIDING_SPOT, "LPS_LAUNCHING_ONTO_HIDING_SPOT", "Launching onto hiding spot"},
  {LPS_LAUNCHING_ONTO_FOE, "LPS_LAUNCHING_ONTO_FOE", "Launching onto foe"},
  {LPS_ON_HIDING_SPOT, "LPS_ON_HIDING_SPOT", "On hiding spot"},
  {LPS_ABYSS_DEATH, "LPS_ABYSS_DEATH", "Abys death"},
  {LPS_SPIKES_DEATH, "LPS_SPIKES_DEATH", "Spikes death"},
  {UZS_STARTING_LOW_POWER_ATTACK, "UZS_STARTING_LOW_POWER_ATTACK", "Starting low power attack"},
  {UZS_JUMP_INTO_SPIRE, "UZS_JUMP_INTO_SPIRE", "Jump into spire"},
  {UZS_START_SPIRE_FIGHT, "UZS_START_SPIRE_FIGHT", "Start spire fight"},
};
// The first and last entries are also the bounds in mdPostRead, where a bad value falls back to
// RS_NOT_RIDING, so the puppet ends up without a ride and not halfway through entering one.
constexpr SDeclEnumEntry _adeeRidingState[] = {
  {RS_NOT_RIDING, "RS_NOT_RIDING", "Not riding"},
  {RS_APPROACHING, "RS_APPROACHING", "Approaching"},
  {RS_ENTERING, "RS_ENTERING", "Entering"},
  {RS_RIDING, "RS_RIDING", "Riding"},
  {RS_EXITING, "RS_EXITING", "Exiting"},
};
// A bad value falls back to the first entry, so a puppet with damaged data is stopped by barriers
// and does not pass through them.
constexpr SDeclEnumEntry _adeeBarrierCollision[] = {
  {BC_BLOCKED_BY_BARRIER, "BC_BLOCKED_BY_BARRIER", "Blocked by barrier"},
  {BC_PASS_THROUGH_BARRIER, "BC_PASS_THROUGH_BARRIER", "Pass through barrier"},
  {BC_BLOCKED_BY_CUSTOM_BARRIER, "BC_BLOCKED_BY_CUSTOM_BARRIER", "Blocked by custom barrier"},
};
// MT_DRIVE_STEER_LOOK is the upper bound when a puppet is read. A move type added with a higher
// value needs that bound raised too, or it would turn into MT_NONE on reading.
constexpr SDeclEnumEntry _adeeEMoveType[] = {
  {MT_NONE, "MT_NONE", "None"},
  {MT_GOAL_POINT, "MT_GOAL_POINT", "Goal point"},
  {MT_DESIRED_TEMPO_LOOK, "MT_DESIRED_TEMPO_LOOK", "Desired tempo look"},
  {MT_DRIVE_STEER_LOOK, "MT_DRIVE_STEER_LOOK", "Drive steer look"},
};
// The replacement for a bad value is BA_NEUTRAL, which lies inside the range and not at its start.
// The type's text name is spelled EBrainAligment, and references to it have to use that spelling.
constexpr SDeclEnumEntry _adeeBrainAligment[] = {
  {BA_GOOD, "BA_GOOD", "Good"},
  {BA_EVIL, "BA_EVIL", "Evil"},
  {BA_NEUTRAL, "BA_NEUTRAL", "Neutral"},
  {BA_SEMI_NEUTRAL, "BA_SEMI_NEUTRAL", "Semi neutral"},
  {BA_HATE_ALL, "BA_HATE_ALL", "Hate all"},
};
// Both the default and the current sensitivity of a puppet are checked from TS_INVALID to TS_DEAF.
// TS_INVALID is thus kept when read, and only values outside the range become TS_STANDARD.
constexpr SDeclEnumEntry _adeeThreatSensitivity[] = {
  {TS_INVALID, "TS_INVALID", ""},
  {TS_DEADHORSE, "TS_DEADHORSE", "Dead horse"},
  {TS_DAMAGEONLY, "TS_DAMAGEONLY", "Damage only"},
  {TS_BLINDANDDEAF, "TS_BLINDANDDEAF", "Blind and deaf"},
  {TS_SHORTSIGHTED, "TS_SHORTSIGHTED", ""},
  {TS_STANDARD, "TS_STANDARD", "Standard"},
  {TS_LONGSIGHTED, "TS_LONGSIGHTED", ""},
  {TS_OBSOLETE, "TS_OBSOLETE", ""},
  {TS_INFINITE_SENSE, "TS_INFINITE_SENSE", "Infinite sense"},
  {TS_BLIND, "TS_BLIND", "Blind"},
  {TS_DEAF, "TS_DEAF", "Deaf"},
};
// These are flags, so one value can hold several of them at once, such as hearing together with
// damage.
constexpr SDeclEnumEntry _adeeThreatTypeFlags[] = {
  {TTF_SENSE, "TTF_SENSE", "Sight"},
  {TTF_SIGHT, "TTF_SIGHT", "Sight"},
  {TTF_HEARING, "TTF_HEARING", "Hearing"},
  {TTF_DAMAGE, "TTF_DAMAGE", "Damage"},
};
// Four of these names return with the prefix PLF_ in the local flags: upside down, mini boss,
// exploded and burning out. The two sets are separate types, so carry such a state from one to the
// other flag by flag and do not copy the bits.
constexpr SDeclEnumEntry _adeePuppetFlags[] = {
  {PNF_INVULNERABILITY, "PNF_INVULNERABILITY", "Invulnerability"},
  {PNF_CAN_BE_USED, "PNF_CAN_BE_USED", "Can be used"},
  {PNF_DISALLOW_RECHAGING, "PNF_DISALLOW_RECHAGING", "Disallow rechaging"},
  {PNF_LAUNCHED, "PNF_LAUNCHED", "Launched"},
  {PNF_UPSIDEDOWN, "PNF_UPSIDEDOWN", "Upsidedown"},
  {PNF_MINI_BOSS, "PNF_MINI_BOSS", "Mini boss"},
  {PNF_HAS_FOE, "PNF_HAS_FOE", "Has foe"},
  {PNF_EXPLODED, "PNF_EXPLODED", "Exploded"},
  {PNF_BURNING_OUT, "PNF_BURNING_OUT", "Burning out"},
  {PNF_ALIVE, "PNF_ALIVE", "Alive"},
  {PNF_CREATE_SPAWN_EFFECT, "PNF_CREATE_SPAWN_EFFECT", "Create spawn effect"},
};
// The entries PLF_UPSIDEDOWN, PLF_MINI_BOSS, PLF_EXPLODED and PLF_BURNING_OUT have the same titles
// as their PNF_ counterparts. Where only the title is visible, the type tells which set is meant.
constexpr SDeclEnumEntry _adeePuppetLocalFlags[] = {
  {PLF_CURRENTLY_RIDING, "PLF_CURRENTLY_RIDING", "Currently riding"},
  {PLF_ALL_RIDERS_RIDING, "PLF_ALL_RIDERS_RIDING", "All riders riding"},
  {PLF_ON, "PLF_ON", "On"},
  {PLF_REPORT_DAMAGE, "PLF_REPORT_DAMAGE", "Report damage"},
  {PLF_NOTIFY_IDLE, "PLF_NOTIFY_IDLE", "Notify idle"},
  {PLF_NOTIFY_AI_ENABLED, "PLF_NOTIFY_AI_ENABLED", "Notify ai enabled"},
  {PLF_UPSIDEDOWN, "PLF_UPSIDEDOWN", "Upsidedown"},
  {PLF_MINI_BOSS, "PLF_MINI_BOSS", "Mini boss"},
  {PLF_APPLIED_REST_STAIN, "PLF_APPLIED_REST_STAIN", "Applied rest stain"},
  {PLF_APPLIED_RAGDOLL_FALL_FX, "PLF_APPLIED_RAGDOLL_FALL_FX", "Applied ragdoll fall fx"},
  {PLF_EXPLODED, "PLF_EXPLODED", "Exploded"},
  {PLF_BURNING_OUT, "PLF_BURNING_OUT", "Burning out"},
  {PLF_LETHAL_KNOCK_OUT_STARTED, "PLF_LETHAL_KNOCK_OUT_STARTED", "Lethal knock out started"},
  {PLF_RAGDOLL_MECH_SET, "PLF_RAGDOLL_MECH_SET", "Ragdoll mech set"},
  {PLF_APPLIED_RAGDOLL_PART_FALL, "PLF_APPLIED_RAGDOLL_PART_FALL", "Applied ragdoll part fall"},
  {PLF_CURRENTLY_EXPLODING, "PLF_CURRENTLY_EXPLODING", "Currently exploding"},
  {PLF_USES_MOVING_SOUNDS, "PLF_USES_MOVING_SOUNDS", "Uses moving sounds"},
  {PLF_FINAL_SHUT_DOWN, "PLF_FINAL_SHUT_DOWN", "Final shut down"},
};
// Each ability is a flag of its own, so rotation can be switched off while macro actions stay
// allowed.
constexpr SDeclEnumEntry _adeePuppetExecutionAbilities[] = {
  {PEAF_MACRO_ACTIONS, "PEAF_MACRO_ACTIONS", "Macro actions"},
  {PEAF_LERP_TO_DESIRED, "PEAF_LERP_TO_DESIRED", "Lerp to desired"},
  {PEAF_ENABLE_ROTATION, "PEAF_ENABLE_ROTATION", "Enable rotation"},
  {PEAF_APPLY_OPERATOR_MOVE, "PEAF_APPLY_OPERATOR_MOVE", "Apply operator move"},
};
// The placed record uses this set for ep_maPatrolMovingAbilities. Titles can differ from the
// names: MA_SWIM is shown as "Diving", so search the code for the name and not for the title.
constexpr SDeclEnumEntry _adeeMoveAbilities[] = {
  {MA_WALK, "MA_WALK", "Walking"},
  {MA_FLY, "MA_FLY", "Flying"},
  {MA_SWIM, "MA_SWIM", "Diving"},
  {MA_CANSTRAFEH, "MA_CANSTRAFEH", "Can strafe horizontally"},
  {MA_CANSTRAFEV, "MA_CANSTRAFEV", "Can strafe vertically"},
  {MA_CANMOVEBACKWARD, "MA_CANMOVEBACKWARD", "Can move backwards"},
};
// As flags, the two leave four cases open: lungs, gills, both or neither.
constexpr SDeclEnumEntry _adeePuppetBodyAbilities[] = {
  {PBF_HASLUNGS, "PBF_HASLUNGS", "Haslungs"},
  {PBF_HASGILLS, "PBF_HASGILLS", "Hasgills"},
};
// Friction and bounciness are cancelled by separate flags, so a mechanism can lose one and keep
// the other.
constexpr SDeclEnumEntry _adeeMechanismFlags[] = {
  {MF_CANCEL_FRICTION, "MF_CANCEL_FRICTION", "Cancel friction"},
  {MF_CANCEL_BOUNCINESS, "MF_CANCEL_BOUNCINESS", "Cancel bounciness"},
  {MF_STRAIGHTEN_UP, "MF_STRAIGHTEN_UP", "Straighten up"},
  {MF_PRESERVE_VELOCITY, "MF_PRESERVE_VELOCITY", "Preserve velocity"},
};
// The first six are enumerations, where a value is exactly one entry, and the other seven are flag
// sets, where it can combine entries. Declared with mdEnum, a combination of two flags would match
// no entry. The quoted name is what other tables look up: "EThreatSensitivity" and
// "BarrierCollision" in the placed record lead here, so a renamed type has to be renamed there
// too.
constexpr SDeclRecord _adrPuppetEnumerations[] = {
  mdEnum<PuppetState>("PuppetState", _adeePuppetState),
  mdEnum<RidingState>("RidingState", _adeeRidingState),
  mdEnum<BarrierCollision>("BarrierCollision", _adeeBarrierCollision),
  mdEnum<EMoveType>("EMoveType", _adeeEMoveType),
  mdEnum<EBrainAligment>("EBrainAligment", _adeeBrainAligment),
  mdEnum<EThreatSensitivity>("EThreatSensitivity", _adeeThreatSensitivity),
  mdFlagSet<ThreatTypeFlags>("ThreatTypeFlags", _adeeThreatTypeFlags),
  mdFlagSet<PuppetFlags>("PuppetFlags", _adeePuppetFlags),
  mdFlagSet<PuppetLocalFlags>("PuppetLocalFlags", _adeePuppetLocalFlags),
  mdFlagSet<PuppetExecutionAbilities>("PuppetExecutionAbilities", _adeePuppetExecutionAbilities),
  mdFlagSet<MoveAbilities>("MoveAbilities", _adeeMoveAbilities),
  mdFlagSet<PuppetBodyAbilities>("PuppetBodyAbilities", _adeePuppetBodyAbilities),
  mdFlagSet<MechanismFlags>("MechanismFlags", _adeeMechanismFlags),
};
}  // namespace
// Hands over all the types above together. A table that is missing from the array is not declared,
// even though it still compiles.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/Entity/PuppetEnumerations", _adrPuppetEnumerations);
