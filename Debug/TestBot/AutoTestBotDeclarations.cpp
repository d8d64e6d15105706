// The reflection of the test bot: its entity and properties, its goals,
// its enumeration, its script functions and its mode setting.
#include "Debug/TestBot/AutoTestBot.h"
#include "Debug/TestBot/AutoTestBotMarker.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {
// Describes the bot's types to the reflection system as constant tables, which the record list at
// the end gathers into one block. Members and methods refer to handle, container and pointer types
// by the numbers given in that list, and to the other types by name. A change to a field's type or
// name in the class therefore has to be repeated here.
constexpr SDeclEnumEntry _adeeAtbCircleStrafeDirection[] = {
  {ACSD_NONE, "ACSD_NONE", "None"},
  {ACSD_RIGHT, "ACSD_RIGHT", "Right"},
  {ACSD_LEFT, "ACSD_LEFT", "Left"},
};
constexpr SDeclEnumEntry _adeeAtbGoalKind[] = {
  {ATBGK_DUMMY, "ATBGK_DUMMY", "Dummy"},
  {ATBGK_FOLLOW_PATH_MARKERS, "ATBGK_FOLLOW_PATH_MARKERS", "Follow path markers"},
  {ATBGK_WAIT, "ATBGK_WAIT", "Wait"},
  {ATBGK_USE_ENTITY, "ATBGK_USE_ENTITY", "Use entity"},
  {ATBGK_ELIMINATE_TARGET, "ATBGK_ELIMINATE_TARGET", "Eliminate target"},
  {ATBGK_COLLECT_ITEM, "ATBGK_COLLECT_ITEM", "Collect item"},
  {ATBGK_RECOVER_FROM_BEING_STUCK, "ATBGK_RECOVER_FROM_BEING_STUCK", "Recover from being stuck"},
  {ATBGK_RECOVER_NAVIGATION, "ATBGK_RECOVER_NAVIGATION", "Recover navigation"},
  {ATBGK_TELEPORT, "ATBGK_TELEPORT", "Teleport"},
};

// The alias is a string of its own and does not follow the order of the list: bgi_henGoalEntity
// stands second and has "1", while bgi_vGoalPos stands first and has "7".
#define ATBG(m, t, id) MD_MEMBER(CBaseGoalInfo, m, t).Alias(id)
// The path finder is marked as owned by its goal. The pointer to the bot is not, since ownership
// runs the other way: the bot's stack owns the goals.
constexpr SDeclMember _admAtbBaseGoalInfo[] = {
  ATBG(bgi_vGoalPos, "Vector3f", "7"),
  ATBG(bgi_henGoalEntity, mdByIndex(4), "1"),
  // Searched again after a load: the mesh may have changed.
  ATBG(bgi_ptpfPathFinder, mdByIndex(7), "2").Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  ATBG(bgi_bIsReachable, "BOOL", "3"),
  ATBG(bgi_iCurrentWaypoint, "INDEX", "4"),
  ATBG(bgi_vNextGoalPoint, "Vector3f", "5"),
  ATBG(bgi_henOwner, mdByIndex(5), "6"),
  ATBG(bgi_penBot, mdByIndex(8), "8"),
};
#undef ATBG

#define ATB(m, t, id) MD_MEMBER(CAutoTestBotEntity, m, t).Alias(id)
// Each alias occurs once, and the numbers have gaps: 3, 6, 7, 10 and 30 are not used, and 33 is
// the highest. The marker flags are a plain ULONG in the class but are declared here under the
// name of their flag type. MDF_OWNS on the goal stack agrees with the code that deletes goals as
// they leave it.
constexpr SDeclMember _admAutoTestBot[] = {
  ATB(en_henControlledPlayerBrain, mdByIndex(0), "1"),
  ATB(en_vGoalPoint, "Vector3f", "2"),
  ATB(en_vLookTarget, "Vector3f", "8"),
  ATB(en_bSavedGodCheat, "BOOL", "4"),
  ATB(en_bSavedInfiniteAmmoCheat, "BOOL", "5"),
  ATB(en_cbgiGoalInfoStack, mdByIndex(2), "33").Flags(MDF_OWNS),
  ATB(en_eaUnreachableItems, mdByIndex(3), "9"),
  ATB(en_vLastValidPos, "Vector3f", "11"),
  ATB(en_ulMarkerFlags, "AutoTestBotMarkerFlags", "12"),
  ATB(en_vStuckGoalPoint, "Vector3f", "13"),
  ATB(en_fStuckDistanceToGoalPoint, "FLOAT", "14"),
  ATB(en_tmStuckDistanceToGoalPointLastUpdate, "Time", "15"),
  ATB(en_eaSuspendedTargets, mdByIndex(3), "16"),
  ATB(en_tmUnsuspendTargets, "Time", "17"),
  ATB(en_ubLastFireButtonStates, "UBYTE", "18"),
  ATB(en_henLastAimedEntity, mdByIndex(1), "19"),
  ATB(en_henLastShotEntity, mdByIndex(1), "20"),
  ATB(en_tmLastRegisteredWeaponFireTime, "Time", "21"),
  ATB(en_acsdLastBadCircleStrafeDirection, "ATBCircleStrafeDirection", "22"),
  ATB(en_bForceBulletFiringWeapon, "BOOL", "23"),
  ATB(en_fSuspendTargetPeriod, "FLOAT", "24"),
  ATB(en_penCurrentMarker, mdByIndex(6), "25"),
  ATB(en_tmForceCurrentMarkerPriorityUntil, "Time", "26"),
  ATB(en_fForceCurrentMarkerPriorityPeriod, "FLOAT", "27"),
  ATB(en_bCurrentMarkerReached, "BOOL", "28"),
  ATB(en_tmConsideredBlockedAtCurrentMarker, "Time", "29"),
  ATB(en_tmDummyTimeout, "Time", "31"),
  ATB(en_bRunning, "BOOL", "32"),
};
#undef ATB

// The argument is a handle to any entity, so a script can pass one that is not a marker.
// SetInitialPathMarker() sorts that out through atbAsMarker().
constexpr SDeclArgument _adaAtbSetInitialPathMarker[] = {{"Handle<CEntity>", "penFirstPathMarker"}};
// These numbers must match the ones given to the two method records below.
constexpr SDeclTypeLink _adtlAutoTestBotMethods[] = {mdByIndex(10), mdByIndex(11)};

// The first argument of a numbered record is its identity, not its position. Handle<CEntity> has
// number 4 but stands fourth, at position 3, and the array type with number 3 comes after it and
// names it as its element through mdByIndex(4). A new record therefore needs a number not yet
// taken, and moving one does not change what refers to it.
constexpr SDeclRecord _adrAutoTestBot[] = {
  mdHandleType(0, "Handle<CPlayerBrainEntity>", "CPlayerBrainEntity"),
  mdHandleType(1, "Handle<SBaseEntity>", "SBaseEntity"),
  mdDynamicContainerType(2, "CDynamicContainer<CBaseGoalInfo>", "CBaseGoalInfo"),
  mdHandleType(4, "Handle<CEntity>", "CEntity"),
  mdStaticStackArrayType(3, "CStaticStackArray<Handle<CEntity>>", mdByIndex(4)),
  mdHandleType(5, "Handle<CPuppetEntity>", "CPuppetEntity"),
  mdHandleType(6, "Handle<CAutoTestBotMarkerEntity>", "CAutoTestBotMarkerEntity"),
  mdPointerType(7, "CTriangularPathFinder*", "CTriangularPathFinder"),
  mdPointerType(8, "CAutoTestBotEntity*", "CAutoTestBotEntity"),
  mdEnum<ATBCircleStrafeDirection>("ATBCircleStrafeDirection", _adeeAtbCircleStrafeDirection),
  mdEnum<ATBGoalKind>("ATBGoalKind", _adeeAtbGoalKind),
  mdStruct<CBaseGoalInfo>("CBaseGoalInfo").Members(_admAtbBaseGoalInfo),
  mdStruct<CDummyGoalInfo>("CDummyGoalInfo").Base("CBaseGoalInfo"),
  mdStruct<CAutoTestBotProperties>("CAutoTestBotProperties").Base("SBaseProperties").Display("Auto test bot"),
  // A level's script may start the route from one of its markers; the cheat
  // stays closed to level content.
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 10, CAutoTestBotEntity, SetInitialPathMarker, "void", _adaAtbSetInitialPathMarker),
  MD_METHOD(11, CAutoTestBotEntity, UseKillBossCheat, "void"),
  mdStruct<CAutoTestBotEntity>("CAutoTestBotEntity").Base("SBaseEntity").Display("Auto test bot")
    .Members(_admAutoTestBot).Methods(_adtlAutoTestBotMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Debug/TestBot/AutoTestBot", _adrAutoTestBot);
