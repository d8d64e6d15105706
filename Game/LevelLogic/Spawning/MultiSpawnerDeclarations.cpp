// The multi-spawner, its placed record and its weighted templates as the
// reflection sees them. The properties own the embedded spawner's record
// and the provider; the provider owns its records, each its copy.
#include "Game/LevelLogic/Spawning/MultiSpawnerEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

// The four type getters let code that holds only a base pointer find the real type; the same types
// are given to placement new where a multi-spawner creates its missing records.
CDataType *CWeightedSpawnTemplate::mdGetDataType(void) const { return mdTypeOf<CWeightedSpawnTemplate>(); }
CDataType *CSpawnTemplateProvider::mdGetDataType(void) const { return mdTypeOf<CSpawnTemplateProvider>(); }
CDataType *CMultiSpawnerProperties::mdGetDataType(void) const { return mdTypeOf<CMultiSpawnerProperties>(); }
CDataType *CMultiSpawnerEntity::mdGetDataType(void) const { return mdTypeOf<CMultiSpawnerEntity>(); }

namespace {

// The two template members differ in ownership: the handle is a plain link to the properties
// placed in the level, while the copy carries MDF_OWNS and goes with this record.
constexpr SDeclMember _admWeightedSpawnTemplate[] = {
  MD_MEMBER(CWeightedSpawnTemplate, wst_hepTemplate, mdByIndex(2)).Display("Template"),
  MD_MEMBER(CWeightedSpawnTemplate, wst_pepTemplateCopy, mdByIndex(3)).Flags(MDF_OWNS),
  MD_MEMBER(CWeightedSpawnTemplate, wst_ctSpawnCount, "INDEX").Display("Spawn count"),
  MD_MEMBER(CWeightedSpawnTemplate, wst_ulDifficultyFlags, "EGameDifficultyFlags").Display("Valid difficulty"),
};

// Ownership is stated twice, by this flag and by the container's own template argument in the
// class; the two have to agree.
constexpr SDeclMember _admSpawnTemplateProvider[] = {
  MD_MEMBER(CSpawnTemplateProvider, stp_cwstTemplates, mdByIndex(4)).Display("Templates").Flags(MDF_OWNS),
};

// Both handles are owned although their types do not say so, hence the flags. The random base has
// no display name; OnCreate overwrites it with the embedded spawner's value.
constexpr SDeclMember _admMultiSpawnerProperties[] = {
  MD_MEMBER(CMultiSpawnerProperties, ep_hspSpawner, mdByIndex(0)).Display("Spawner").Flags(MDF_OWNS),
  MD_MEMBER(CMultiSpawnerProperties, ep_hstpTemplateProvider, mdByIndex(1)).Display("Templates").Flags(MDF_OWNS),
  MD_MEMBER(CMultiSpawnerProperties, ep_bRandomizeTemplateOrder, "BOOL").Display("Randomize template order"),
  MD_MEMBER(CMultiSpawnerProperties, ep_fRndBase, "FLOAT"),
};

// The marker handle is left out because OnCreate builds the marker anew; only the link to the
// embedded spawner is listed.
constexpr SDeclMember _admMultiSpawnerEntity[] = {
  MD_MEMBER(CMultiSpawnerEntity, en_henSpawner, mdByIndex(5)),
};

// The first six entries are the types that the member tables name by number, and their numbers run
// in list order from 0 to 5. For example, mdByIndex(4) of the templates list means the dynamic
// container here. Inserting or moving one of them means changing the numbers in the member tables
// as well.
constexpr SDeclRecord _adrMultiSpawner[] = {
  mdHandleType(0, "Handle<CSpawnerProperties>", "CSpawnerProperties"),
  mdHandleType(1, "Handle<CSpawnTemplateProvider>", "CSpawnTemplateProvider"),
  mdHandleType(2, "Handle<CEntityProperties>", "CEntityProperties"),
  mdPointerType(3, "CEntityProperties*", "CEntityProperties"),
  mdDynamicContainerType(4, "CDynamicContainer<CWeightedSpawnTemplate>", "CWeightedSpawnTemplate"),
  mdHandleType(5, "Handle<CSpawnerEntity>", "CSpawnerEntity"),
  mdStruct<CWeightedSpawnTemplate>("CWeightedSpawnTemplate").Base("CObject").Display("Weighted spawn template")
    .Members(_admWeightedSpawnTemplate),
  mdStruct<CSpawnTemplateProvider>("CSpawnTemplateProvider").Base("CObject").Display("Spawn template provider")
    .Members(_admSpawnTemplateProvider),
  mdStruct<CMultiSpawnerProperties>("CMultiSpawnerProperties").Base("SBaseProperties").Display("Multi spawner")
    .Members(_admMultiSpawnerProperties),
  mdStruct<CMultiSpawnerEntity>("CMultiSpawnerEntity").Base("SBaseEntity").Display("Multi spawner")
    .Members(_admMultiSpawnerEntity),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Spawning/MultiSpawnerEntity", _adrMultiSpawner);
