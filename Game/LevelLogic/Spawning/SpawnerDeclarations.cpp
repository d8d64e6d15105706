// The spawner, its placed record, its enumerations and its script-callable
// methods as the reflection sees them. The state steps are declared so that
// a pending think names its method; only the start, pause and count methods
// are open to level content.
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

// Both functions look up the types that the mdStruct records at the end of this block declare.
CDataType *CSpawnerProperties::mdGetDataType(void) const { return mdTypeOf<CSpawnerProperties>(); }
CDataType *CSpawnerEntity::mdGetDataType(void) const { return mdTypeOf<CSpawnerEntity>(); }

namespace {

// Each entry holds the value, its reflected name and its display text. SCLT_INVALID has no display
// text, unlike the four others. The enumeration is declared below under the name that the member
// en_scltSpawneeCountLimitType gives as its type, so the two strings must stay equal.
constexpr SDeclEnumEntry _adeeSpawneeCountLimitType[] = {
  {SCLT_INVALID, "SCLT_INVALID", nullptr},
  {SCLT_NONE, "SCLT_NONE", "None"},
  {SCLT_GOOD, "SCLT_GOOD", "Good"},
  {SCLT_EVIL, "SCLT_EVIL", "Evil"},
  {SCLT_MISC, "SCLT_MISC", "Misc"},
};
// The values of en_ssState. Most have a state method of much the same name among records 31 to 42:
// SS_WAIT_FREE_SPAWN_SLOT goes with WaitFreeSpawnSlot, and SS_TRIGGERED_ENTRY_POINT with
// TriggeredSpawnerEntryPoint. Five have no such namesake: inactive, wait spawn source, spawn
// source died, wait spawnee death and shut down. In the other direction, CommonEntryPoint is a
// state method without a state of its own.
constexpr SDeclEnumEntry _adeeSpawnerState[] = {
  {SS_INACTIVE, "SS_INACTIVE", "Inactive"},
  {SS_WAIT_SPAWN_SOURCE, "SS_WAIT_SPAWN_SOURCE", "Wait spawn source"},
  {SS_SPAWN_SOURCE_DIED, "SS_SPAWN_SOURCE_DIED", "Spawn source died"},
  {SS_SPAWN_SOURCE_AND_SPAWN_EFFECT, "SS_SPAWN_SOURCE_AND_SPAWN_EFFECT", "Spawn source and spawn effect"},
  {SS_WAIT_FREE_SPAWN_SLOT, "SS_WAIT_FREE_SPAWN_SLOT", "Wait free spawn slot"},
  {SS_SPAWN_ENTITY_PROCEDURE, "SS_SPAWN_ENTITY_PROCEDURE", "Spawn entity procedure"},
  {SS_SIMPLE_SPAWNER_ENTRY_POINT, "SS_SIMPLE_SPAWNER_ENTRY_POINT", "Simple spawner entry point"},
  {SS_DELAY_SINGLE_AND_SPAWN, "SS_DELAY_SINGLE_AND_SPAWN", "Delay single and spawn"},
  {SS_WAIT_SPAWNEE_DEATH_DELAY, "SS_WAIT_SPAWNEE_DEATH_DELAY", "Wait spawnee death delay"},
  {SS_WAIT_SPAWNEE_DEATH, "SS_WAIT_SPAWNEE_DEATH", "Wait spawnee death"},
  {SS_MAINTAIN_GROUP_SPAWNER_ENTRY_POINT, "SS_MAINTAIN_GROUP_SPAWNER_ENTRY_POINT", "Maintain group spawner entry point"},
  {SS_WAIT_ALL_SPAWNEES_TO_DIE, "SS_WAIT_ALL_SPAWNEES_TO_DIE", "Wait all spawnees to die"},
  {SS_RESPAWN_BY_GROUP_SPAWNER_ENTRY_POINT, "SS_RESPAWN_BY_GROUP_SPAWNER_ENTRY_POINT",
   "Respawn by group spawner entry point"},
  {SS_RESPAWNER_ENTRY_POINT, "SS_RESPAWNER_ENTRY_POINT", "Respawner entry point"},
  {SS_TRIGGERED_ENTRY_POINT, "SS_TRIGGERED_ENTRY_POINT", "Triggered entry point"},
  {SS_TELEPORTER_ENTRY_POINT, "SS_TELEPORTER_ENTRY_POINT", "Teleporter entry point"},
  {SS_SHUT_DOWN, "SS_SHUT_DOWN", "Shut down"},
};
// None of these has display text. The entity's en_stSpawningType is declared as a plain INDEX
// rather than by this enumeration's name, so reflection treats that member as a number and does
// not tie it to these entries.
constexpr SDeclEnumEntry _adeeSpawningType[] = {
  {ST_NONE, "ST_NONE", nullptr},
  {ST_SIMPLE, "ST_SIMPLE", nullptr},
  {ST_GROUP, "ST_GROUP", nullptr},
  {ST_MAINTAIN_GROUP, "ST_MAINTAIN_GROUP", nullptr},
  {ST_RESPAWN_BY_GROUP, "ST_RESPAWN_BY_GROUP", nullptr},
  {ST_MANUAL, "ST_MANUAL", nullptr},
  {ST_RESPAWNER, "ST_RESPAWNER", nullptr},
  {ST_TRIGGERED, "ST_TRIGGERED", nullptr},
  {ST_TELEPORTER, "ST_TELEPORTER", nullptr},
};
// Used by the placed record and by the entity, both through the name VQ1EnemySpawnerType. This is
// a different set from SpawningType: EST_DESTROYABLE has no ST_ namesake and ST_MANUAL has no EST_
// one, so a value of one enumeration must not be taken for the other. EST_RESPAWNERBYONE stays
// declared, with a display text that warns against choosing it.
constexpr SDeclEnumEntry _adeeEnemySpawnerType[] = {
  {EST_SIMPLE, "EST_SIMPLE", "Simple"},
  {EST_RESPAWNER, "EST_RESPAWNER", "Respawner"},
  {EST_DESTROYABLE, "EST_DESTROYABLE", "Destroyable"},
  {EST_TRIGGERED, "EST_TRIGGERED", "Triggered"},
  {EST_TELEPORTER, "EST_TELEPORTER", "Teleporter"},
  {EST_RESPAWNERBYONE, "EST_RESPAWNERBYONE", "OBSOLETE - Don't use!"},
  {EST_MAINTAINGROUP, "EST_MAINTAINGROUP", "MaintainGroup"},
  {EST_RESPAWNGROUP, "EST_RESPAWNGROUP", "RespawnerByGroup"},
};

// References to other placed things use type 1, a handle to properties, where the entity's members
// for the spawn source, patrol target, tactics holder and teleporter source use type 0, a handle
// to an entity. The launcher and the formation are raw pointers flagged MDF_OWNS, unlike the
// effect configuration, which is a smart pointer to a shared resource. ep_fRndBase is the one
// member without display text.
constexpr SDeclMember _admSpawnerProperties[] = {
  MD_MEMBER(CSpawnerProperties, ep_ctTotal, "INDEX").Display("Total number"),
  MD_MEMBER(CSpawnerProperties, ep_ctGroup, "INDEX").Display("Number in group"),
  MD_MEMBER(CSpawnerProperties, ep_fDelayInitial, "FLOAT").Display("Initial delay"),
  MD_MEMBER(CSpawnerProperties, ep_fDelaySingle, "FLOAT").Display("Single delay"),
  MD_MEMBER(CSpawnerProperties, ep_fDelayGroup, "FLOAT").Display("Group delay"),
  MD_MEMBER(CSpawnerProperties, ep_fSpawneeDeathDelay, "FLOAT").Display("Spawnee death delay"),
  MD_MEMBER(CSpawnerProperties, ep_hepSpawnSource, mdByIndex(1)).Display("Spawn source"),
  MD_MEMBER(CSpawnerProperties, ep_sfcSpawnEffectConfig, mdByIndex(2)).Display("Spawn effect configuration"),
  MD_MEMBER(CSpawnerProperties, ep_hlcLauncher, mdByIndex(3)).Display("Launcher").Flags(MDF_OWNS),
  MD_MEMBER(CSpawnerProperties, ep_hfFormation, mdByIndex(4)).Display("Spawn formation").Flags(MDF_OWNS),
  MD_MEMBER(CSpawnerProperties, ep_bAutoFallDown, "BOOL").Display("Auto fall down"),
  MD_MEMBER(CSpawnerProperties, ep_fRndBase, "FLOAT"),
  MD_MEMBER(CSpawnerProperties, ep_bGroupSpawner, "BOOL").Display("Group spawner"),
  MD_MEMBER(CSpawnerProperties, ep_bDoubleInBrovik, "BOOL").Display("Double in brovik"),
  MD_MEMBER(CSpawnerProperties, ep_hepPatrolTarget, mdByIndex(1)).Display("Patrol target"),
  MD_MEMBER(CSpawnerProperties, ep_estEnemySpawnerType, "VQ1EnemySpawnerType").Display("VQ1 Enemy spawner type"),
  MD_MEMBER(CSpawnerProperties, ep_hepTacticsHolder, mdByIndex(1)).Display("Tactics holder"),
  MD_MEMBER(CSpawnerProperties, ep_bTacticsAutostart, "BOOL").Display("Tactics autostart"),
  MD_MEMBER(CSpawnerProperties, ep_hepTeleporterSource, mdByIndex(1)).Display("Teleporter source"),
  MD_MEMBER(CSpawnerProperties, ep_bSpawnEffect, "BOOL").Display("Spawn effect"),
};

// Besides the settings taken over from the record, this lists the running state: the counts
// spawned, killed and triggered, the current state, the pause flag and the spawn origin and
// velocity. en_hepSpawnProperties keeps type 1 because it refers to properties, not to a living
// entity; placement spawning does nothing while it is null. That path also stops once en_ctSpawned
// reaches en_ctTotal, so with a total of 10 the eleventh request is ignored. The launcher and the
// formation carry the owning flag here as well.
constexpr SDeclMember _admSpawnerEntity[] = {
  MD_MEMBER(CSpawnerEntity, en_ctGroup, "INDEX"),
  MD_MEMBER(CSpawnerEntity, en_ctTotal, "INDEX"),
  MD_MEMBER(CSpawnerEntity, en_fDelayInitial, "FLOAT"),
  MD_MEMBER(CSpawnerEntity, en_fSpawneeDeathDelay, "FLOAT"),
  MD_MEMBER(CSpawnerEntity, en_fDelaySingle, "FLOAT"),
  MD_MEMBER(CSpawnerEntity, en_fDelayGroup, "FLOAT"),
  MD_MEMBER(CSpawnerEntity, en_ctSpawned, "INDEX"),
  MD_MEMBER(CSpawnerEntity, en_ctGroupsToSpawn, "INDEX"),
  MD_MEMBER(CSpawnerEntity, en_ctKilledSpawnees, "INDEX"),
  MD_MEMBER(CSpawnerEntity, en_hepSpawnProperties, mdByIndex(1)),
  MD_MEMBER(CSpawnerEntity, en_henLastSpawned, mdByIndex(0)),
  MD_MEMBER(CSpawnerEntity, en_henOwner, mdByIndex(0)),
  MD_MEMBER(CSpawnerEntity, en_hfFormation, mdByIndex(4)).Flags(MDF_OWNS),
  MD_MEMBER(CSpawnerEntity, en_henSpawnSource, mdByIndex(0)),
  MD_MEMBER(CSpawnerEntity, en_henSpawnerExploiter, mdByIndex(0)),
  MD_MEMBER(CSpawnerEntity, en_hlcLauncher, mdByIndex(3)).Flags(MDF_OWNS),
  MD_MEMBER(CSpawnerEntity, en_fLaunchPitch, "FLOAT"),
  MD_MEMBER(CSpawnerEntity, en_sfcSpawnEffectConfig, mdByIndex(2)),
  MD_MEMBER(CSpawnerEntity, en_stSpawningType, "INDEX"),
  MD_MEMBER(CSpawnerEntity, en_qvSpawnOrigin, "QuatVect"),
  MD_MEMBER(CSpawnerEntity, en_vSpawnVelocity, "Vector3f"),
  MD_MEMBER(CSpawnerEntity, en_bRBGSpawnerIsSpawningGroup, "BOOL"),
  MD_MEMBER(CSpawnerEntity, en_bAutoFallDown, "BOOL"),
  MD_MEMBER(CSpawnerEntity, en_bSpawningPaused, "BOOL"),
  MD_MEMBER(CSpawnerEntity, en_fRndBase, "FLOAT"),
  MD_MEMBER(CSpawnerEntity, en_scltSpawneeCountLimitType, "ESpawneeCountLimitType"),
  MD_MEMBER(CSpawnerEntity, en_bGroupSpawner, "BOOL"),
  MD_MEMBER(CSpawnerEntity, en_ssState, "SpawnerState"),
  MD_MEMBER(CSpawnerEntity, en_pbsSpawneeDelivered, mdByIndex(5)),
  MD_MEMBER(CSpawnerEntity, en_bDeathSpawner, "BOOL"),
  MD_MEMBER(CSpawnerEntity, en_bDoubleInBrovik, "BOOL"),
  MD_MEMBER(CSpawnerEntity, en_henPatrolTarget, mdByIndex(0)),
  MD_MEMBER(CSpawnerEntity, en_estEnemySpawnerType, "VQ1EnemySpawnerType"),
  MD_MEMBER(CSpawnerEntity, en_henTacticsHolder, mdByIndex(0)),
  MD_MEMBER(CSpawnerEntity, en_bTacticsAutostart, "BOOL"),
  MD_MEMBER(CSpawnerEntity, en_ctTriggered, "INDEX"),
  MD_MEMBER(CSpawnerEntity, en_henTeleporterSource, mdByIndex(0)),
  MD_MEMBER(CSpawnerEntity, en_bSpawnEffect, "BOOL"),
};

// The argument of SetSpawnSource, a raw entity pointer of type 6. It is the only script method
// here that passes an argument list; for the others __VA_OPT__ drops the comma that would precede
// one.
constexpr SDeclArgument _adaSpawnSource[] = {{mdByIndex(6), "penSource"}};

// Open to level content: starting, pausing and counting.
#define SPN_SCRIPT_METHOD(iIndex, Method, dtlReturn, ...) \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, iIndex, CSpawnerEntity, Method, dtlReturn __VA_OPT__(,) __VA_ARGS__)
// A step of the state machine: named by pending thinks.
#define SPN_STATE_METHOD(iIndex, Method, dtlReturn) MD_METHOD(iIndex, CSpawnerEntity, Method, dtlReturn)

// The class's method list: links 10 to 24 are the script methods and 30 to 42 the state steps, 28
// in all. A new method needs a record with its own number below and a link here. Numbers 25 to 29
// are free for further script methods without disturbing the steps.
constexpr SDeclTypeLink _adtlSpawnerMethods[] = {
  mdByIndex(10), mdByIndex(11), mdByIndex(12), mdByIndex(13), mdByIndex(14), mdByIndex(15), mdByIndex(16),
  mdByIndex(17), mdByIndex(18), mdByIndex(19), mdByIndex(20), mdByIndex(21), mdByIndex(22), mdByIndex(23),
  mdByIndex(24), mdByIndex(30), mdByIndex(31), mdByIndex(32), mdByIndex(33), mdByIndex(34), mdByIndex(35),
  mdByIndex(36), mdByIndex(37), mdByIndex(38), mdByIndex(39), mdByIndex(40), mdByIndex(41), mdByIndex(42),
};

// The script events level scripts wait for on a spawner.
constexpr SDeclHint _adhSpawnerEvents[] = {
  {"Event", "OneSpawned"}, {"Event", "GroupSpawned"}, {"Event", "AllSpawned"}, {"Event", "SpawneeAvailable"},
  {"Event", "OneKilled"},  {"Event", "GroupKilled"},  {"Event", "AllKilled"},  {"Event", "OnePicked"},
  {"Event", "GroupPicked"}, {"Event", "AllPicked"},
};
// The numbers are local to this block: a record's first number is what mdByIndex quotes, so
// renumbering one means changing its uses in the member, argument and method lists. Enumerations
// and structs carry no number and are referred to by name. Return types differ between similar
// methods: SpawnOne gives a handle, type 0, while GetLastSpawned gives a raw pointer, type 6.
// DTF_WORLDDATA is set through the script macro alone, so the macro chosen for a method decides
// whether level content can reach it.
constexpr SDeclRecord _adrSpawner[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdHandleType(1, "Handle<CEntityProperties>", "CEntityProperties"),
  mdSmartPointerType(2, "Ptr<CSpawnEffectConfiguration>", "CSpawnEffectConfiguration"),
  mdPointerType(3, "CLauncher*", "CLauncher"),
  mdPointerType(4, "CFormation*", "CFormation"),
  mdSmartPointerType(5, "Ptr<CBaseSound>", "CBaseSound"),
  mdPointerType(6, "CEntity*", "CEntity"),
  mdEnum<ESpawneeCountLimitType>("ESpawneeCountLimitType", _adeeSpawneeCountLimitType),
  mdEnum<SpawnerState>("SpawnerState", _adeeSpawnerState),
  mdEnum<SpawningType>("SpawningType", _adeeSpawningType),
  mdEnum<VQ1EnemySpawnerType>("VQ1EnemySpawnerType", _adeeEnemySpawnerType),
  SPN_SCRIPT_METHOD(10, SpawnSimple, "void"),
  SPN_SCRIPT_METHOD(11, SpawnGroup, "void"),
  SPN_SCRIPT_METHOD(12, SpawnMaintainGroup, "void"),
  SPN_SCRIPT_METHOD(13, RespawnByGroup, "void"),
  SPN_SCRIPT_METHOD(14, Respawner, "void"),
  SPN_SCRIPT_METHOD(15, SpawnTriggered, "void"),
  SPN_SCRIPT_METHOD(16, SpawnOne, mdByIndex(0)),
  SPN_SCRIPT_METHOD(17, PauseSpawning, "void"),
  SPN_SCRIPT_METHOD(18, UnpauseSpawning, "void"),
  SPN_SCRIPT_METHOD(19, SetSpawnSource, "void", _adaSpawnSource),
  SPN_SCRIPT_METHOD(20, GetSpawnedCount, "INDEX"),
  SPN_SCRIPT_METHOD(21, GetKilledSpawneesCount, "INDEX"),
  SPN_SCRIPT_METHOD(22, GetRemainToSpawnCount, "INDEX"),
  SPN_SCRIPT_METHOD(23, GetLastSpawned, mdByIndex(6)),
  SPN_SCRIPT_METHOD(24, StartSpawning, "void"),
  SPN_STATE_METHOD(30, CommonEntryPoint, mdByIndex(0)),
  SPN_STATE_METHOD(31, SimpleSpawnerEntryPoint, "void"),
  SPN_STATE_METHOD(32, DelaySingleAndSpawn, "void"),
  SPN_STATE_METHOD(33, WaitSpawneeDeathDelay, "void"),
  SPN_STATE_METHOD(34, MaintainGroupSpawnerEntryPoint, "void"),
  SPN_STATE_METHOD(35, WaitAllSpawneesToDie, "void"),
  SPN_STATE_METHOD(36, RespawnByGroupSpawnerEntryPoint, "void"),
  SPN_STATE_METHOD(37, RespawnerEntryPoint, "void"),
  SPN_STATE_METHOD(38, TriggeredSpawnerEntryPoint, "void"),
  SPN_STATE_METHOD(39, TeleporterSpawnerEntryPoint, "void"),
  SPN_STATE_METHOD(40, SpawnEntityProcedure, "void"),
  SPN_STATE_METHOD(41, SpawnSourceAndSpawnEffect, "void"),
  SPN_STATE_METHOD(42, WaitFreeSpawnSlot, "void"),
  mdStruct<CSpawnerProperties>("CSpawnerProperties").Base("SBaseProperties").Display("Spawner")
    .Members(_admSpawnerProperties),
  mdStruct<CSpawnerEntity>("CSpawnerEntity").Base("SBaseEntity").Display("Spawner")
    .Members(_admSpawnerEntity).Methods(_adtlSpawnerMethods).Hints(_adhSpawnerEvents),
};

#undef SPN_SCRIPT_METHOD
#undef SPN_STATE_METHOD

}  // namespace
// The block is named after the spawner entity, not after the source file that holds it.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Spawning/SpawnerEntity", _adrSpawner);
