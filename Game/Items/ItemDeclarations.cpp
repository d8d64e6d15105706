// The reflection of items: the shared entity, its properties and
// parameters, and the kinds. Members peers keep equal carry the "sync"
// hint. Showing again and the networked pick go from the server to the
// clients only: a client's call of either is refused on the server.
#include "Game/Items/BaseItemEntity.h"
#include "Game/Items/ItemKinds.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Network/Replication/NetUpdateMembers.h"
#include "Engine/Reflection/Declare/Declare.h"

// Describes the item classes to the reflection system through one constant table of records,
// registered as a block at the end. The smaller arrays for hints, members, arguments and methods
// come first because the table points into them. Types and methods without a name of their own are
// linked by number: mdByIndex(3) means the record declared with 3, the spawner handle. Renumbering
// a record therefore means changing each mdByIndex that uses it.
#define ITEM_TYPE(Class) \
  CDataType *Class::mdGetDataType(void) const { return mdTypeOf<Class>(); }
// Each class needs its own override, so that an object held through a base pointer reports its
// real class. Without one, a CAmmoItemEntity would give the type of CBaseItemEntity.
ITEM_TYPE(CBaseItemParams)
ITEM_TYPE(CBaseItemProperties)
ITEM_TYPE(CBaseItemEntity)
ITEM_TYPE(CAmmoItemProperties)
ITEM_TYPE(CAmmoItemEntity)
#undef ITEM_TYPE

namespace {
constexpr SDeclHint _adhSync[] = {{NET_UPDATE_HINT, ""}};
// Put on Unhide and OnItemPicked; GetPicker is declared with 0 and carries none of these flags.
constexpr ULONG _ulToClients = DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE;

// ApplyReceivedState masks received flags with ITF_ALL_FLAGS, so a new flag must be in that mask
// as well as here, or clients lose it on arrival.
constexpr SDeclEnumEntry _adeeItemFlags[] = {
  {ITF_NO_GRAVITY, "ITF_NO_GRAVITY", "No gravity"},
  {ITF_SPAWN_EFFECT, "ITF_SPAWN_EFFECT", "Spawn effect"},
};

constexpr SDeclMember _admItemParams[] = {
  MD_MEMBER(CBaseItemParams, bip_fRespawnTime, "FLOAT").Display("Respawn time in deathmatch"),
};

#define IP(Member, dtlType) MD_MEMBER(CBaseItemProperties, Member, dtlType)
// The spawner is the one link flagged as owned; the others are handles. The two targets differ in
// type: ep_hepTarget refers to another entity's properties, ep_henTarget to an entity.
constexpr SDeclMember _admItemProperties[] = {
  IP(ep_hspSpawner, mdByIndex(0)).Flags(MDF_OWNS).Display("Spawner"),
  IP(ep_bMultiSpawnerTemplate, "BOOL").Display("Multi spawner template"),
  IP(ep_bOnlyFirstPlayerPicks, "BOOL").Display("Only first player picks"),
  IP(ep_bNoGravity, "BOOL").Display("No gravity"),
  IP(ep_bIsSpawned, "BOOL"),
  IP(ep_hepTarget, mdByIndex(1)).Display("Target"),
  IP(ep_henTarget, mdByIndex(2)),
  IP(ep_fCustomRespawnTime, "FLOAT").Display("Respawn Time"),
  IP(ep_bRespawn, "BOOL").Display("Respawn"),
  IP(ep_henSpawnerWhoSpawnedMe, mdByIndex(3)),
  IP(ep_bSpawnEffect, "BOOL"),
};
#undef IP

#define IE(Member, dtlType) MD_MEMBER(CBaseItemEntity, Member, dtlType)
// en_ulLastNetFlags has no sync hint on purpose of its use: it holds the flags a peer handled
// last, and sending it would spoil the comparison that starts the spawn effect. en_henSpawner is
// neither saved nor copied, while en_henSpawnerWhoSpawnedMe, of the same type, is synced.
constexpr SDeclMember _admItemEntity[] = {
  IE(en_bOnlyFirstPlayerPicks, "BOOL"),
  IE(en_henSpawner, mdByIndex(3)).Flags(MDF_NOTSAVEDORCOPIED),
  IE(en_bMultiSpawnerTemplate, "BOOL"),
  IE(en_henPicker, mdByIndex(4)),
  IE(en_bDynamicallyCreated, "BOOL"),
  IE(en_ulVisible, "ULONG").Hints(_adhSync),
  IE(en_qvOriginalPlacement, "QuatVect").Hints(_adhSync),
  IE(en_henSpawnerWhoSpawnedMe, mdByIndex(3)).Hints(_adhSync),
  IE(en_ulNetFlags, "ItemFlags").Hints(_adhSync),
  IE(en_ulLastNetFlags, "ItemFlags"),
  IE(en_vNetDesiredVelAbs, "Vector3f").Hints(_adhSync),
  IE(en_qvNetPlacement, "QuatVect").Hints(_adhSync),
  IE(en_pmcBody, mdByIndex(5)).Hints(_adhSync),
  IE(en_strBodyPath, "CString"),
  IE(en_bPickedAsTool, "BOOL"),
  IE(en_pbipItemParams, mdByIndex(6)),
  IE(en_henTarget, mdByIndex(2)),
  IE(en_fCustomRespawnTime, "FLOAT"),
  IE(en_bRespawn, "BOOL"),
  IE(en_tmSpawnEffectCreated, "Time"),
};
#undef IE

// The order follows the parameters of OnItemPicked.
constexpr SDeclArgument _adaItemPicked[] = {{mdByIndex(7), "ppup"}, {"INDEX", "iTakenForAll"}};
constexpr SDeclTypeLink _adtlItemMethods[] = {mdByIndex(10), mdByIndex(11), mdByIndex(12)};

constexpr SDeclMember _admAmmoItem[] = {
  MD_MEMBER(CAmmoItemEntity, ai_aiAmmoIndex, "AmmoIndex").Display("Ammo"),
  MD_MEMBER(CAmmoItemEntity, ai_ctAmount, "INDEX").Display("Amount"),
};
// The script event level scripts wait for on an item.
constexpr SDeclHint _adhItemEvents[] = {{"Event", "Picked"}};
// The numbers are explicit and not positions: 8 and 9 are unused, and the record numbered 10 is
// the tenth in the table. The method called Unhide here is bound to ScriptUnhide, so a call
// through reflection enters there and not in the C++ Unhide.
constexpr SDeclRecord _adrItems[] = {
  mdPointerType(0, "CSpawnerProperties*", "CSpawnerProperties"),
  mdHandleType(1, "Handle<CEntityProperties>", "CEntityProperties"),
  mdHandleType(2, "Handle<CEntity>", "CEntity"),
  mdHandleType(3, "Handle<CSpawnerEntity>", "CSpawnerEntity"),
  mdHandleType(4, "Handle<CPuppetEntity>", "CPuppetEntity"),
  mdSmartPointerType(5, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdSmartPointerType(6, "Ptr<CBaseItemParams>", "CBaseItemParams"),
  mdPointerType(7, "CPlayerPuppetEntity*", "CPlayerPuppetEntity"),
  mdFlagSet<ItemFlags>("ItemFlags", _adeeItemFlags),
  mdFunctionType<&CBaseItemEntity::ScriptUnhide>(10, "CBaseItemEntity", "Unhide", "void").Flags(_ulToClients),
  mdFunctionGlobal<&CBaseItemEntity::ScriptUnhide>("CBaseItemEntity::Unhide", 10),
  MD_METHOD_FLAGGED(_ulToClients, 11, CBaseItemEntity, OnItemPicked, "void", _adaItemPicked),
  MD_METHOD_FLAGGED(0, 12, CBaseItemEntity, GetPicker, mdByIndex(4)),
  mdStruct<CBaseItemParams>("CBaseItemParams").Base("CEntityParams").Members(_admItemParams),
  mdStruct<CBaseItemProperties>("CBaseItemProperties").Base("SBaseProperties").Display("Item")
    .Members(_admItemProperties),
  mdStruct<CBaseItemEntity>("CBaseItemEntity").Base("SBaseEntity").Display("Item").Members(_admItemEntity)
    .Methods(_adtlItemMethods).Hints(_adhItemEvents),
  mdStruct<CAmmoItemProperties>("CAmmoItemProperties").Base("CBaseItemProperties").Display("Ammo item"),
  mdStruct<CAmmoItemEntity>("CAmmoItemEntity").Base("CBaseItemEntity").Display("Ammo item").Members(_admAmmoItem),
};
}  // namespace
// The block goes by the path given here, which is not the folder of this source.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/BaseItemEntity", _adrItems);
