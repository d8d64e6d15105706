// The reflected declarations of the puppet entity, its placed record and
// the records they hold. The entity's members are listed by group, one
// file per group.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Game/Environment/CameraControls/CameraControl.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Game/Puppet/Tools/PuppetToolDeclarations.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/Puppet/Animation/PuppetAnimationDeclarations.h"
#include "Game/Puppet/Health/PuppetHealthDeclarations.h"
#include "Game/Puppet/AI/PuppetAIDeclarations.h"
#include "Game/Puppet/Shooting/PuppetShootingDeclarations.h"
#include "Game/Puppet/Rides/PuppetSeatDeclarations.h"
#include "Game/Puppet/Rides/PuppetRidingDeclarations.h"
#include "Game/Puppet/Pushes/PuppetPushDeclarations.h"
#include "Game/Puppet/Projectiles/PuppetProjectileDeclarations.h"
#include "Game/Puppet/Melee/PuppetMeleeDeclarations.h"
#include "Game/Puppet/Grabbing/PuppetGrabbingDeclarations.h"
#include "Game/Puppet/Patrol/PuppetPatrolDeclarations.h"
#include "Engine/Reflection/Declare/Declare.h"

// Describes the puppet entity, its placed record and four smaller records to the reflection system
// as constant tables. Member lists, method links and hints are built first, and one array of type
// records then ties them to their classes. Within these tables a type is named either by text,
// such as "FLOAT", or by mdByIndex with the number of a record in that array. The macro at the end
// hands the whole array over as one block. A change to a member's C++ type therefore has to be
// repeated in its entry here.
CDataType *CPuppetEntity::mdGetDataType(void) const { return mdTypeOf<CPuppetEntity>(); }
// The template argument has to be the class that owns the method, because it selects which
// description the object answers with. The member list and base class for this one come from the
// CPuppetProperties record near the end of the array.
CDataType *CPuppetProperties::mdGetDataType(void) const { return mdTypeOf<CPuppetProperties>(); }

namespace {
// Members that peers keep equal carry this hint.
constexpr SDeclHint _adhSync[] = {{"sync", ""}};
// The script events a puppet posts, which level scripts may wait for.
constexpr SDeclHint _adhPuppetEvents[] = {{"Event", "Idle"},    {"Event", "AIEnabled"},       {"Event", "Damaged"},
                                          {"Event", "Died"},    {"Event", "HealingStarted"}, {"Event", "HealingStopped"},
                                          {"Event", "ToolDrawn"}, {"Event", "ToolStored"},   {"Event", "ToolPicked"},
                                          {"Event", "ToolThrown"}, {"Event", "ObjectTaken"}, {"Event", "ObjectThrown"}};

// Fixes the class, so that an entry gives just the member and its type. It has to stay defined
// until the last of the includes below has been expanded, and is removed right after them to keep
// the short name out of the rest of the file.
#define PM(Member, dtlType) MD_MEMBER(CPuppetEntity, Member, dtlType)
// The included files are pasted between these braces, so they can hold nothing but array entries,
// each closed by a comma. The order of the includes is the order of the members in the table. Type
// numbers used in them refer to the same record array as the numbers written out in this file.
constexpr SDeclMember _admPuppetEntity[] = {
#include "Game/Puppet/Entity/PuppetStateMembers.inl"
#include "Game/Puppet/Entity/PuppetIdentityMembers.inl"
#include "Game/Puppet/Entity/PuppetHealthMembers.inl"
#include "Game/Puppet/Entity/PuppetMovementMembers.inl"
#include "Game/Puppet/Entity/PuppetTouchMembers.inl"
#include "Game/Puppet/Entity/PuppetBodyMembers.inl"
#include "Game/Puppet/Entity/PuppetSoundMembers.inl"
#include "Game/Puppet/Entity/PuppetAttackMembers.inl"
#include "Game/Puppet/Entity/PuppetRideMembers.inl"
};
#undef PM

// The type argument is passed on as it stands, so it can be a quoted name or a number. With
// mdByIndex(0), ep_pppPuppetParams gets record 0, which is Ptr<CPuppetParams>.
#define PP(Member, dtlType) MD_MEMBER(CPuppetProperties, Member, dtlType)
// Two kinds of handle appear here. Number 29 is Handle<CEntityProperties>, a link to another
// placed record, and each such member carries MDF_KEEPNULLS. Number 3 is Handle<CEntity>, a link
// to an entity, and carries no flag. The tactic, the death spawner and the death target have one
// of each, so a change to one half of a pair usually concerns the other. The two raw pointers,
// numbers 4 and 21, are marked MDF_OWNS, which makes this record the owner of what they point to.
// Quoted type names are plain text that the compiler does not compare with the member's real type.
constexpr SDeclMember _admPuppetProperties[] = {
  PP(ep_idPuppetObsolete, "IDENT"),
  PP(ep_pppPuppetParams, mdByIndex(0)).Display("Puppet params"),
  PP(ep_idBehaviorObsolete, "IDENT").Alias("ep_idBehavior"),
  PP(ep_pcbCharacterBehavior, mdByIndex(1)).Display("Character behavior"),
  PP(ep_idDefaultState, "IDENT").Display("State"),
  PP(ep_pmcInstanceModel, mdByIndex(2)).Display("Model override"),
  PP(ep_hspSpawner, mdByIndex(29)).Display("Spawner").Flags(MDF_KEEPNULLS),
  PP(ep_bMultiSpawnerTemplate, "BOOL").Display("Multi spawner template"),
  PP(ep_hepAutoPatrolMarker, mdByIndex(29)).Display("Patrol marker").Flags(MDF_KEEPNULLS),
  PP(ep_ulAutoPatrolMarkerEntityID, "ULONG"),
  PP(ep_bIsSpawned, "BOOL"),
  PP(ep_tsDefaultThreatSensitivity, "EThreatSensitivity").Display("Threat sensitivity"),
  PP(ep_hmhMomentHandler, mdByIndex(4)).Display("Instance decisions").Flags(MDF_OWNS),
  PP(ep_fStretch, "FLOAT").Display("Instance stretch"),
  PP(ep_fAllowedMovingRange, "FLOAT").Display("Allowed moving range"),
  PP(ep_fPatrolSpeedMultiplier, "FLOAT").Display("Patrol speed multiplier"),
  PP(ep_fPatrolRotateSpeedMultiplier, "FLOAT").Display("Patrol rotate speed multiplier"),
  PP(ep_fPatrolThrustAddingAngle, "FLOAT").Display("Patrol thrust adding angle override"),
  PP(ep_maPatrolMovingAbilities, "MoveAbilities").Display("Patrol moving abilities"),
  PP(ep_fFOVInstanceOverride, "FLOAT").Display("FOV instance override"),
  PP(ep_fInstanceSenseRange, "FLOAT").Display("Sense range override"),
  PP(ep_fFlockingRange, "FLOAT").Display("Flocking radius override"),
  PP(ep_fFlockingCacheTime, "FLOAT").Display("Flocking cache time override"),
  PP(ep_hcpInstanceMounts, mdByIndex(21)).Display("Mounted characters").Flags(MDF_OWNS),
  PP(ep_bcBarrierCollision, "BarrierCollision").Display("Collision with barriers"),
  PP(ep_hepTacticEntity, mdByIndex(29)).Display("Tactic").Flags(MDF_KEEPNULLS),
  PP(ep_henTacticEntity, mdByIndex(3)),
  PP(ep_bCanAttackOwnAligment, "BOOL").Display("Can attack own aligment"),
  PP(ep_bDisableThreatSoundCheck, "BOOL").Display("Disable threat sound check"),
  PP(ep_bDisableNavigation, "BOOL").Display("Disable navigation"),
  PP(ep_bDisableFeelers, "BOOL").Display("Disable feelers"),
  PP(ep_bDisableDeblocking, "BOOL").Display("Disable deblocking"),
  PP(ep_hepDeathSpawner, mdByIndex(29)).Display("Death spawner").Flags(MDF_KEEPNULLS),
  PP(ep_henDeathSpawner, mdByIndex(3)),
  PP(ep_amtMountedTools, mdByIndex(25)).Display("Mounted tools"),
  PP(ep_hepDeathTarget, mdByIndex(29)).Display("Death target").Flags(MDF_KEEPNULLS),
  PP(ep_eetDeathType, "EventEType").Display("Death event type"),
  PP(ep_henDeathTarget, mdByIndex(3)),
  PP(ep_vAmbientBias, "Color3f").Display("Ambient bias"),
  PP(ep_fGiveUpTime, "FLOAT").Display("Give up time"),
  PP(ep_henSpawnerWhoSpawnedMe, mdByIndex(3)),
  PP(ep_bSpawnEffect, "BOOL"),
  PP(ep_fReflexMin, "FLOAT").Display("Reflex min"),
  PP(ep_fReflexMax, "FLOAT").Display("Reflex max"),
};
#undef PP

// The title is separate from the member's name, as ava_fDeccelerationMultiplier shows: the title
// can be reworded freely, while the member has to be spelled as in the class. Rotation has two
// factors, one for a moving and one for a standing puppet, so tuning one leaves the other as it
// was.
constexpr SDeclMember _admAreaVelocityAdjuster[] = {
  MD_MEMBER(CAreaVelocityAdjuster, ava_idName, "IDENT").Display("Name"),
  MD_MEMBER(CAreaVelocityAdjuster, ava_fAccelerationMultiplier, "FLOAT").Display("Acceleration multiplier"),
  MD_MEMBER(CAreaVelocityAdjuster, ava_fDeccelerationMultiplier, "FLOAT").Display("Deceleration multiplier"),
  MD_MEMBER(CAreaVelocityAdjuster, ava_fSpeedMultiplier, "FLOAT").Display("Speed multiplier"),
  MD_MEMBER(CAreaVelocityAdjuster, ava_fMovingRotationMultiplier, "FLOAT").Display("Moving rotation multiplier"),
  MD_MEMBER(CAreaVelocityAdjuster, ava_fStandingRotationMultiplier, "FLOAT").Display("Standing rotation multiplier"),
};
// Lists the same thirteen members as the struct, in the same order, so a field added there needs
// an entry here as well. A default entry is ready for drawing, with health -1 and an action
// started 100 seconds before time zero. With its length of 0, that action has long run out: at
// time 0, 100 seconds have passed.
constexpr SDeclMember _admAttachedCharacterTool[] = {
  MD_MEMBER(CAttachedCharacterTool, act_pctTool, mdByIndex(26)),
  MD_MEMBER(CAttachedCharacterTool, act_idTool, "IDENT"),
  MD_MEMBER(CAttachedCharacterTool, act_henPickedEntity, mdByIndex(3)),
  MD_MEMBER(CAttachedCharacterTool, act_ctaAction, "CharacterToolAction"),
  MD_MEMBER(CAttachedCharacterTool, act_tdtDetachType, "ToolDetachType"),
  MD_MEMBER(CAttachedCharacterTool, act_tmActionStarted, "Time"),
  MD_MEMBER(CAttachedCharacterTool, act_fActionLength, "FLOAT"),
  MD_MEMBER(CAttachedCharacterTool, act_vFullToolStretch, "Vector3f"),
  MD_MEMBER(CAttachedCharacterTool, act_idThrowingDescription, "IDENT"),
  MD_MEMBER(CAttachedCharacterTool, act_henTargetEntity, mdByIndex(3)),
  MD_MEMBER(CAttachedCharacterTool, act_qvInitialTargetOffset, "QuatVect"),
  MD_MEMBER(CAttachedCharacterTool, act_qvFinalTargetOffset, "QuatVect"),
  MD_MEMBER(CAttachedCharacterTool, act_slHealth, "SLONG"),
};
// The tool and the picked entity use numbers 26 and 3, the same types as in the attached tool's
// table, so a wish and the tool held for it describe both in the same way. An entity handle that
// is not set means that there is nothing to pick up.
constexpr SDeclMember _admDesiredCharacterTool[] = {
  MD_MEMBER(CDesiredCharacterTool, dct_pctTool, mdByIndex(26)),
  MD_MEMBER(CDesiredCharacterTool, dct_henPickedEntity, mdByIndex(3)),
  MD_MEMBER(CDesiredCharacterTool, dct_bImmediatelly, "BOOL"),
};
// The animation is described as a plain number, not as a reference. It therefore has a meaning
// only together with the animation queue it was taken from, while the tool is a smart pointer to
// the object itself.
constexpr SDeclMember _admToolAnimRelation[] = {
  MD_MEMBER(CToolAnimRelation, tar_ulAnim, "ULONG"),
  MD_MEMBER(CToolAnimRelation, tar_pctTool, mdByIndex(26)),
};

// Each macro expands to the links of one group, and the macro of the same group ending in RECORDS
// supplies the matching function records in the array below. Both lists hold the same twelve
// groups in the same order. A group added to one has to be added to the other, or its links have
// no records to lead to. The commas stand here, so a macro that ended in a comma of its own would
// not compile.
constexpr SDeclTypeLink _adtlPuppetMethods[] = {
  // Animation, sound and appearance.
  PUPPET_ANIMATION_METHOD_LINKS,
  // Damage, health, the corpse and stopping.
  PUPPET_HEALTH_METHOD_LINKS,
  // AI control.
  PUPPET_AI_METHOD_LINKS,
  // Shooting and fire buttons.
  PUPPET_SHOOTING_METHOD_LINKS,
  // Character tools.
  PUPPET_TOOL_METHOD_LINKS,
  // Seats and mounting.
  PUPPET_SEAT_METHOD_LINKS,
  // Rides and riders.
  PUPPET_RIDING_METHOD_LINKS,
  // Pushes, teleports and movement switches.
  PUPPET_PUSH_METHOD_LINKS,
  // Projectiles, ammunition and gifts.
  PUPPET_PROJECTILE_METHOD_LINKS,
  // Melee attacks.
  PUPPET_MELEE_METHOD_LINKS,
  // Carried objects.
  PUPPET_GRABBING_METHOD_LINKS,
  // Patrols over path markers.
  PUPPET_PATROL_METHOD_LINKS,
};

// The level editor asks placed puppets by name what opening them runs.
constexpr SDeclArgument _adaExecutionCommand[] = {{mdByIndex(31), "pstrCommand"}, {mdByIndex(32), "pvlArguments"}};
// The number 950 joins three places: this link, the function type that describes
// GetExecutionCommand_EDT, and the global function entry under its full name. Following it from
// here leads to a function returning BOOL with two arguments, numbers 31 and 32, which are
// CString* and CVariantList*. If the number changes in one place, it has to change in all three.
constexpr SDeclTypeLink _adtlPuppetPropertiesMethods[] = {mdByIndex(950)};

// The first argument of a pointer, handle or array record is the number that mdByIndex looks for.
// For example, number 10 is an array whose elements are number 3, so it holds Handle<CEntity>,
// while number 22 names its element type by text and finds it in the CAttachedCharacterTool record
// further down. Giving a number to another type silently changes the type of each member that uses
// it, also in the included lists. FormerName adds a second name to a class, such as SPuppetEntity
// for CPuppetEntity, and has to stay as long as any data uses that name.
constexpr SDeclRecord _adrPuppetEntity[] = {
  mdSmartPointerType(0, "Ptr<CPuppetParams>", "CPuppetParams"),
  mdSmartPointerType(1, "Ptr<CCharacterBehavior>", "CCharacterBehavior"),
  mdSmartPointerType(2, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdHandleType(3, "Handle<CEntity>", "CEntity"),
  mdPointerType(4, "CAIMomentHandler*", "CAIMomentHandler"),
  mdPointerType(5, "CHidingSpot*", "CHidingSpot"),
  mdStaticStackArrayType(6, "CStaticStackArray<Vector3f>", "Vector3f"),
  mdPointerType(7, "CShaderModifier*", "CShaderModifier"),
  mdPointerType(8, "CStainEffectManager*", "CStainEffectManager"),
  mdPointerType(9, "CMaterialMixer*", "CMaterialMixer"),
  mdStaticStackArrayType(10, "CStaticStackArray<Handle<CEntity>>", mdByIndex(3)),
  mdPointerType(11, "CBALocalMove*", "CBALocalMove"),
  mdHandleType(12, "Handle<CBody>", "CBody"),
  mdSmartPointerType(13, "Ptr<CMaterialAttributes>", "CMaterialAttributes"),
  mdPointerType(14, "CMechanism*", "CMechanism"),
  mdPointerType(15, "CBody*", "CBody"),
  mdPointerType(16, "CJoint*", "CJoint"),
  mdPointerType(17, "CModelRenderable*", "CModelRenderable"),
  mdHandleType(18, "Handle<CJoint>", "CJoint"),
  mdHandleType(19, "Handle<CSoundSource>", "CSoundSource"),
  mdPointerType(20, "CEffectRenderable*", "CEffectRenderable"),
  mdPointerType(21, "CCharacterMounts*", "CCharacterMounts"),
  mdStaticStackArrayType(22, "CStaticStackArray<CAttachedCharacterTool>", "CAttachedCharacterTool"),
  mdStaticStackArrayType(23, "CStaticStackArray<CDesiredCharacterTool>", "CDesiredCharacterTool"),
  mdStaticStackArrayType(24, "CStaticStackArray<CToolAnimRelation>", "CToolAnimRelation"),
  mdStaticStackArrayType(25, "CStaticStackArray<CMountedTool>", "CMountedTool"),
  mdSmartPointerType(26, "Ptr<CCharacterTool>", "CCharacterTool"),
  mdHandleType(27, "Handle<CMechanism>", "CMechanism"),
  mdStaticStackArrayType(28, "CStaticStackArray<CCharacterMount>", "CCharacterMount"),
  mdHandleType(29, "Handle<CEntityProperties>", "CEntityProperties"),
  mdHandleType(30, "Handle<CHull>", "CHull"),
  mdPointerType(31, "CString*", "CString"),
  mdPointerType(32, "CVariantList*", "CVariantList"),
  mdHandleType(33, "Handle<CCameraControl>", "CCameraControl"),
  mdStruct<CAreaVelocityAdjuster>("CAreaVelocityAdjuster").FormerName("SAreaVelocityAdjuster").Display("Area velocity adjuster")
    .Members(_admAreaVelocityAdjuster),
  mdStruct<CAttachedCharacterTool>("CAttachedCharacterTool").Members(_admAttachedCharacterTool),
  mdStruct<CDesiredCharacterTool>("CDesiredCharacterTool").Members(_admDesiredCharacterTool),
  mdStruct<CToolAnimRelation>("CToolAnimRelation").Members(_admToolAnimRelation),
  PUPPET_ANIMATION_METHOD_RECORDS,
  PUPPET_HEALTH_METHOD_RECORDS,
  PUPPET_AI_METHOD_RECORDS,
  PUPPET_SHOOTING_METHOD_RECORDS,
  PUPPET_TOOL_METHOD_RECORDS,
  PUPPET_SEAT_METHOD_RECORDS,
  PUPPET_RIDING_METHOD_RECORDS,
  PUPPET_PUSH_METHOD_RECORDS,
  PUPPET_PROJECTILE_METHOD_RECORDS,
  PUPPET_MELEE_METHOD_RECORDS,
  PUPPET_GRABBING_METHOD_RECORDS,
  PUPPET_PATROL_METHOD_RECORDS,
  mdFunctionType<&CPuppetProperties::ScriptGetExecutionCommand, _adaExecutionCommand>(950, "CPuppetProperties",
                                                                                     "GetExecutionCommand_EDT", "BOOL"),
  mdFunctionGlobal<&CPuppetProperties::ScriptGetExecutionCommand>("CPuppetProperties::GetExecutionCommand_EDT", 950),
  mdStruct<CPuppetEntity>("CPuppetEntity").Base("SBaseEntity").Display("Puppet").FormerName("SPuppetEntity")
    .Members(_admPuppetEntity).Methods(_adtlPuppetMethods).Hints(_adhPuppetEvents),
  mdStruct<CPuppetProperties>("CPuppetProperties").Base("SBaseProperties").Display("Puppet properties")
    .FormerName("SPuppetProperties").Members(_admPuppetProperties).Methods(_adtlPuppetPropertiesMethods),
};
}  // namespace

// Stands outside the unnamed namespace but in the same source file, since the array cannot be
// reached from any other. The path tells this block apart from that of the puppet enumerations,
// which passes the same first argument.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/Entity/PuppetEntity", _adrPuppetEntity);
