// The entity base classes as the reflection knows them: members with their
// stored IDs, the flag sets and enumerations, the script events and the
// script-callable functions.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"

// Each class returns its own record, which lets the object's real class be found through a plain
// CEntity pointer; CRelatedEntities filters on exactly this.
CDataType *CBaseEntity::mdGetDataType(void) const { return mdTypeOf<CBaseEntity>(); }
CDataType *SBaseEntity::mdGetDataType(void) const { return mdTypeOf<SBaseEntity>(); }

namespace {

// The object arrives untyped, so the pointer must really be that of a CEntity. The data type
// argument is ignored because mdGetName is virtual and the object's own class answers. A null
// object gives an empty name.
void EntityGetName(CString &strName, CDataType *, void *pvValue) {
  strName = pvValue != nullptr ? static_cast<CEntity *>(pvValue)->mdGetName() : CString();
}

// Each function is bound as a template argument, at compile time, which keeps the table constexpr.
// Below, the table is attached to CEntity alone; the two derived structs list no operations of
// their own.
constexpr SDeclOperation _adoEntity[] = {
  {DTOB_DYNAMICTYPE, &mdOperationOf<&SGlue<CEntity>::DynamicType>},
  {DTOB_DELETE, &mdOperationOf<&SGlue<CEntity>::Delete>},
  {DTOB_POSTREAD, &mdOperationOf<&mdGlue_mdPostRead<CEntity>>},
  {DTOB_POSTCOPY, &mdOperationOf<&mdGlue_mdPostCopy<CEntity>>},
  {DTOB_GETNAME, &mdOperationOf<&EntityGetName>},
};

constexpr SDeclEnumEntry _adeeEntityFlags[] = {
  {ENF_NONE, "ENF_NONE", ""},
  {ENF_BASELINE, "ENF_BASELINE", ""},
  {ENF_ALLOW_CLIENT_DELETE, "ENF_ALLOW_CLIENT_DELETE", ""},
  {ENF_IGNOREDBYNAVIGATION, "ENF_IGNOREDBYNAVIGATION", ""},
  {ENF_COLLISIONNEUTRAL, "ENF_COLLISIONNEUTRAL", ""},
};
constexpr SDeclEnumEntry _adeeBaseEntityFlags[] = {
  {BEF_SHUTEDDOWN, "BEF_SHUTEDDOWN", ""},
};
// Difficulty and game type bits share one value, so CheckLinkSpawnFlags can compare both groups at
// once. The two masks are cast to SLONG because brace initialisation rejects an unsigned constant
// too large for a signed field.
constexpr SDeclEnumEntry _adeeSpawnFlags[] = {
  {SPF_DIFFICULTY_OBSOLETE, "SPF_DIFFICULTY_OBSOLETE", ""},
  {SPF_DIFFICULTY_EASY, "SPF_DIFFICULTY_EASY", "Easy difficulty"},
  {SPF_DIFFICULTY_NORMAL, "SPF_DIFFICULTY_NORMAL", "Normal difficulty"},
  {SPF_DIFFICULTY_HARD, "SPF_DIFFICULTY_HARD", "Hard difficulty"},
  {SPF_DIFFICULTY_BROVIK, "SPF_DIFFICULTY_BROVIK", "Brovik difficulty"},
  {(SLONG)SPF_MASK_DIFFICULTY, "SPF_MASK_DIFFICULTY", ""},
  {SPF_GAMETYPE_SINGLEPLAYER, "SPF_GAMETYPE_SINGLEPLAYER", "Singleplayer game type"},
  {SPF_GAMETYPE_COOPERATIVE, "SPF_GAMETYPE_COOPERATIVE", "Cooperative game type"},
  {SPF_GAMETYPE_DEATHMATCH, "SPF_GAMETYPE_DEATHMATCH", "Deathmatch game type"},
  {SPF_GAMETYPE_TEAMDEATHMATCH, "SPF_GAMETYPE_TEAMDEATHMATCH", "Team deathmatch game type"},
  {SPF_GAMETYPE_CAPTURETHEFLAG, "SPF_GAMETYPE_CAPTURETHEFLAG", "CTF game type"},
  {(SLONG)SPF_MASK_GAMETYPE, "SPF_MASK_GAMETYPE", ""},
};
// One value holds at a time and the range starts at -1, so this becomes an mdEnum and not a flag
// set.
constexpr SDeclEnumEntry _adeeNetBehavior[] = {
  {NEB_INVALID, "NEB_INVALID", ""},
  {NEB_NONE, "NEB_NONE", ""},
  {NEB_STATIC, "NEB_STATIC", ""},
  {NEB_DYNAMIC, "NEB_DYNAMIC", ""},
  {NEB_PREDICTED, "NEB_PREDICTED", ""},
};
// None of the three entity structs below has a member of this type; the block makes it known by
// name.
constexpr SDeclEnumEntry _adeeManipulationFlags[] = {
  {OMF_CAN_BE_USED, "OMF_CAN_BE_USED", "Can be used"},
  {OMF_CAN_BE_TAKEN, "OMF_CAN_BE_TAKEN", "Can be taken"},
  {OMF_DISABLE_CENTERING, "OMF_DISABLE_CENTERING", "Disable taken object centering"},
  {OMF_SHOW_MESSAGE, "OMF_SHOW_MESSAGE", "Show manipulation message"},
  {OMF_CAN_BE_ANALYZED, "OMF_CAN_BE_ANALYZED", "Can be analyzed"},
  {OMF_CAN_BE_ANALYZED_WITH_BLACKLIGHT, "OMF_CAN_BE_ANALYZED_WITH_BLACKLIGHT", "Can be analyzed with blacklight"},
};

// The aliases are the stored IDs: changing or reusing one would make data already written land in
// the wrong member. They are not consecutive (3 and 7 to 9 do not occur). en_pecClassCached has no
// row because mdPostRead resolves it again, and en_bBeingDeleted has none because it is never
// saved.
constexpr SDeclMember _admEntity[] = {
  MD_MEMBER(CEntity, en_ulEntityID, "ULONG").Alias("1"),
  MD_MEMBER(CEntity, en_pecClass, mdByIndex(0)).Alias("2"),
  MD_MEMBER(CEntity, en_ulTemplateID, "ULONG").Alias("4"),
  MD_MEMBER(CEntity, en_ulFlags, "EEntityFlags").Alias("5"),
  MD_MEMBER(CEntity, en_bDebugInNetwork, "BOOL").Alias("6").Display("Network debugging"),
  MD_MEMBER(CEntity, en_strName, "CString").Alias("10"),
};
// Stored IDs start again at 1 in each class, so this 1 does not clash with that of en_ulEntityID.
constexpr SDeclMember _admBaseEntity[] = {
  MD_MEMBER(CBaseEntity, en_ulBaseFlags, "BaseEntityFlags").Alias("1"),
  MD_MEMBER(CBaseEntity, en_ulSpawnFlags, "SpawnFlags").Alias("2"),
};
// Index 1 is the Handle<CChapterInfoEntity> record of _adrEntities.
constexpr SDeclMember _admSBaseEntity[] = {
  MD_MEMBER(SBaseEntity, en_henChapter, mdByIndex(1)).Alias("1"),
};

constexpr SDeclHint _adhBaseEntity[] = {{"Event", "Destroyed"}};
// The entity-event sender raises eight of these by their text, so the spelling must match there.
// VQ1Start and VQ1Trigger go through signal functions of their own, which also pass the causer.
constexpr SDeclHint _adhSBaseEntity[] = {
  {"Event", "VQ1Start"}, {"Event", "VQ1Stop"}, {"Event", "VQ1Trigger"}, {"Event", "VQ1Activate"},
  {"Event", "VQ1Deactivate"}, {"Event", "VQ1EnvironmentStart"}, {"Event", "VQ1EnvironmentStop"},
  {"Event", "VQ1StopBlindness"}, {"Event", "VQ1StopDeafness"}, {"Event", "VQ1TeleportMovingBrush"},
};

// Argument lists are shared by methods of the same signature: this one serves InflictDamage and
// InflictDamage_EDT, and _adaAttachment serves both attachment placements. Editing a shared list
// changes every method that uses it.
constexpr SDeclArgument _adaAmount[] = {{"SLONG", "slAmount"}};
constexpr SDeclArgument _adaPlacement[] = {{"QuatVect", "qvPlacement"}};
constexpr SDeclArgument _adaVelocity[] = {{"Vector3f", "vVelocity"}};
constexpr SDeclArgument _adaAngVelocity[] = {{"Vector3f", "vAngVelocity"}};
constexpr SDeclArgument _adaAttachment[] = {{"IDENT", "idAttachment"}};
constexpr SDeclArgument _adaName[] = {{"IDENT", "idName"}};
constexpr SDeclArgument _adaDamageOfType[] = {{"CString", "strDamageType"}, {"SLONG", "slAmount"}};

// A method under its script name: the function type at a block index and
// the global "Class::Name".
#define EN_METHOD_FLAGGED(ulTypeFlags, iIndex, Class, Method, strName, dtlReturn, ...)                       \
  mdFunctionType<&Class::Method __VA_OPT__(,) __VA_ARGS__>(iIndex, #Class, strName, dtlReturn).Flags(ulTypeFlags), \
  mdFunctionGlobal<&Class::Method>(#Class "::" strName, iIndex)
// Passes no type flags, so these functions lack the DTF_WORLDDATA that opens a method to level
// content. __VA_OPT__ adds the comma only when an argument list follows, so methods without
// arguments expand correctly.
#define EN_METHOD(iIndex, Class, Method, strName, dtlReturn, ...) \
  EN_METHOD_FLAGGED(0, iIndex, Class, Method, strName, dtlReturn __VA_OPT__(,) __VA_ARGS__)
// The same, open to level content (scripts and macros of the level).
#define EN_WORLD_METHOD(iIndex, Class, Method, strName, dtlReturn, ...) \
  EN_METHOD_FLAGGED(DTF_WORLDDATA, iIndex, Class, Method, strName, dtlReturn __VA_OPT__(,) __VA_ARGS__)

// These must be the indices given to the CBaseEntity method records below, 10 to 25. A method
// added there also needs its index here to be listed with the class.
constexpr SDeclTypeLink _adtlBaseEntityMethods[] = {
  mdByIndex(10), mdByIndex(11), mdByIndex(12), mdByIndex(13), mdByIndex(14), mdByIndex(15),
  mdByIndex(16), mdByIndex(17), mdByIndex(18), mdByIndex(19), mdByIndex(20), mdByIndex(21),
  mdByIndex(22), mdByIndex(23), mdByIndex(24), mdByIndex(25),
};
// SBaseEntity has its own "Delete" beside the one at index 10; the globals stay distinct because
// the class name is part of them.
constexpr SDeclTypeLink _adtlSBaseEntityMethods[] = {mdByIndex(26)};

// The leading number of a pointer, handle or method record is the index that mdByIndex looks up,
// so it must be unique within the block; gaps do no harm. For example, GetParent at 22 returns
// mdByIndex(2), a Handle<CBaseEntity>. Enumerations, flag types and structs have no number and are
// referred to by name.
constexpr SDeclRecord _adrEntities[] = {
  mdSmartPointerType(0, "Ptr<CEntityClass>", "CEntityClass"),
  mdHandleType(1, "Handle<CChapterInfoEntity>", "CChapterInfoEntity"),
  mdHandleType(2, "Handle<CBaseEntity>", "CBaseEntity"),
  mdFlagSet<EEntityFlags>("EEntityFlags", _adeeEntityFlags),
  mdValueFieldType("BaseEntityFlags", TRUE, _adeeBaseEntityFlags),
  mdValueFieldType("SpawnFlags", TRUE, _adeeSpawnFlags),
  mdEnum<ENetBehavior>("ENetBehavior", _adeeNetBehavior),
  mdValueFieldType("ObjectManipulationFlags", TRUE, _adeeManipulationFlags),
  EN_WORLD_METHOD(10, CBaseEntity, ScriptDelete, "Delete", "void"),
  EN_METHOD(11, CBaseEntity, InflictDamage_EDT, "InflictDamage_EDT", "BOOL", _adaAmount),
  EN_METHOD(12, CBaseEntity, mdScriptPostRead, "mdScriptPostRead", "void"),
  EN_WORLD_METHOD(13, CBaseEntity, ScriptGetPlacement, "GetPlacement", "QuatVect"),
  EN_WORLD_METHOD(14, CBaseEntity, ScriptSetPlacement, "SetPlacement", "void", _adaPlacement),
  EN_WORLD_METHOD(15, CBaseEntity, ScriptGetLinearVelocity, "GetLinearVelocity", "Vector3f"),
  EN_WORLD_METHOD(16, CBaseEntity, ScriptGetAngularVelocity, "GetAngularVelocity", "Vector3f"),
  EN_WORLD_METHOD(17, CBaseEntity, ScriptSetLinearVelocity, "SetLinearVelocity", "void", _adaVelocity),
  EN_WORLD_METHOD(18, CBaseEntity, ScriptSetAngularVelocity, "SetAngularVelocity", "void", _adaAngVelocity),
  EN_WORLD_METHOD(19, CBaseEntity, ScriptGetAttachmentAbsolutePlacement, "GetAttachmentAbsolutePlacement", "QuatVect",
            _adaAttachment),
  EN_WORLD_METHOD(20, CBaseEntity, ScriptGetAttachmentRelativePlacement, "GetAttachmentRelativePlacement", "QuatVect",
            _adaAttachment),
  EN_WORLD_METHOD(21, CBaseEntity, IsDestroyed, "IsDestroyed", "BOOL"),
  EN_WORLD_METHOD(22, CBaseEntity, GetParent, "GetParent", mdByIndex(2), _adaName),
  EN_WORLD_METHOD(23, CBaseEntity, InflictDamage, "InflictDamage", "void", _adaAmount),
  EN_WORLD_METHOD(24, CBaseEntity, InflictDamageOfType, "InflictDamageOfType", "void", _adaDamageOfType),
  EN_WORLD_METHOD(25, CBaseEntity, GetName, "GetName", "CString"),
  EN_WORLD_METHOD(26, SBaseEntity, ScriptDelete, "Delete", "void"),
  mdStruct<CEntity>("CEntity").Base("CObject").Members(_admEntity).Operations(_adoEntity),
  mdStruct<CBaseEntity>("CBaseEntity").Base("CEntity").Members(_admBaseEntity).Hints(_adhBaseEntity)
    .Methods(_adtlBaseEntityMethods),
  mdStruct<SBaseEntity>("SBaseEntity").Base("CBaseEntity").Display("Base entity").Members(_admSBaseEntity)
    .Hints(_adhSBaseEntity).Methods(_adtlSBaseEntityMethods),
};

#undef EN_METHOD

}  // namespace

// Indices count within this block only: 0 is Ptr<CEntityClass> here, but Handle<CObject> in the
// event sender's block.
MD_DECLARE_BLOCK("Engine", "World/Entities", _adrEntities);
