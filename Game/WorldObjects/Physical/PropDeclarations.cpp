// Reflection of the prop, its properties, its state and its script events.

#include "Game/WorldObjects/Physical/PropEntity.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Model/AnimEvents/AnimEventHandler.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Network/Replication/NetUpdateMembers.h"

// Code that holds only a base pointer gets the real class through these overrides. They return the
// types that the mdStruct records at the end of the block describe, so a new reflected class needs
// both an override and a record.
CDataType *CPropProperties::mdGetDataType(void) const { return mdTypeOf<CPropProperties>(); }
CDataType *CPropEntity::mdGetDataType(void) const { return mdTypeOf<CPropEntity>(); }
// The two event classes add no fields of their own, so the type is what tells a taken prop from a
// thrown one.
CDataType *CBeenTakenScriptEvent::mdGetDataType(void) const { return mdTypeOf<CBeenTakenScriptEvent>(); }
CDataType *CBeenThrownScriptEvent::mdGetDataType(void) const { return mdTypeOf<CBeenThrownScriptEvent>(); }

namespace {
// Marks a member for the network update. A new replicated field of the prop needs this hint in
// _admPropEntity; local bookkeeping such as the touch times, the accumulated damage and the last
// damager goes without it.
constexpr SDeclHint _adhPropSync[] = {{NET_UPDATE_HINT, ""}};
// The renderable and the mechanism are written with the prop (the world's
// domains list the mechanism's bodies in any case) but not copied; the
// sound source and the event handler are made again.
constexpr ULONG ulPropOwned = MDF_OWNS | MDF_NOTSAVEDORCOPIED;
// Owned but not copied: if a copy took over the handle, two props would own the same renderable or
// mechanism. Unlike ulPropOwned, this set does not keep the handle out of saved data.
constexpr ULONG ulPropWritten = MDF_OWNS | MDF_NOTCOPIED;

// Each entry joins a value to its source name and its display label. All enumerators of
// EntityShadowType are listed, so one added in the header needs its entry here.
constexpr SDeclEnumEntry _adeeEntityShadowType[] = {
  {EST_STATIC, "EST_STATIC", "Static"},
  {EST_DYNAMIC, "EST_DYNAMIC", "Dynamic"},
  {EST_NONE, "EST_NONE", "None"},
};
// These are bits, not exclusive states: a carried prop that evaluates animation events has 0x4 |
// 0x8 = 0xC. The entries together cover PRF_MASK_DEFINED, so a new bit must be added both there
// and here.
constexpr SDeclEnumEntry _adeePropFlags[] = {
  {PRF_REPORT_DAMAGE, "PRF_REPORT_DAMAGE", ""},
  {PRF_IGNORE_DAMAGE, "PRF_IGNORE_DAMAGE", ""},
  {PRF_CARRIED, "PRF_CARRIED", "Being carried"},
  {PRF_EVALUATES_EVENTS, "PRF_EVALUATES_EVENTS", "Evaluates animation events"},
};

// A type is given either by name or by mdByIndex, which refers to the record of that id in
// _adrPropEntity: 0 is the model pointer, 1 a properties handle, 2 an entity handle. Only
// ep_hspSpawner is flagged as owned; the parent mechanism and the death spawner are mere
// references. Members without a display name, such as ep_vStretch, are declared all the same.
constexpr SDeclMember _admPropProperties[] = {
  MD_MEMBER(CPropProperties, ep_pdPrimitive, "CPrimitiveDesc"),
  MD_MEMBER(CPropProperties, ep_pmcModel, mdByIndex(0)).Display("Model"),
  MD_MEMBER(CPropProperties, ep_vStretch, "Vector3f"),
  MD_MEMBER(CPropProperties, ep_fStretch, "FLOAT").Display("Stretch"),
  MD_MEMBER(CPropProperties, ep_smlModifiers, "CShaderModifierList").Display("Shader modifiers"),
  MD_MEMBER(CPropProperties, ep_idMechanismName, "IDENT").Display("Mechanism name"),
  MD_MEMBER(CPropProperties, ep_henParentMechanism, mdByIndex(1)).Display("Parent mechanism"),
  MD_MEMBER(CPropProperties, ep_idParentPart, "IDENT").Display("Parent part"),
  MD_MEMBER(CPropProperties, ep_fCullDistance, "FLOAT").Display("Cull distance"),
  MD_MEMBER(CPropProperties, ep_fFadeLength, "FLOAT").Display("Fade length"),
  MD_MEMBER(CPropProperties, ep_estShadows, "EntityShadowType").Display("Shadows"),
  MD_MEMBER(CPropProperties, ep_bPhysicsEnabled, "BOOL").Display("Physics enabled"),
  MD_MEMBER(CPropProperties, ep_bSpawnEffects, "BOOL").Display("Collision effects"),
  MD_MEMBER(CPropProperties, ep_fMinCollisionSpeedFX, "FLOAT").Display("Min collision speed FX"),
  MD_MEMBER(CPropProperties, ep_fMaxCollisionSpeedFX, "FLOAT").Display("Max collision speed FX"),
  MD_MEMBER(CPropProperties, ep_idLoopingAnimation, "IDENT").Display("Looping life animation"),
  MD_MEMBER(CPropProperties, ep_idPoseAnimation, "IDENT").Display("Appear pose animation"),
  MD_MEMBER(CPropProperties, ep_hspSpawner, mdByIndex(1)).Display("Spawner").Flags(MDF_OWNS),
  MD_MEMBER(CPropProperties, ep_bMultiSpawnerTemplate, "BOOL").Display("Multi spawner template"),
  MD_MEMBER(CPropProperties, ep_bActiveOnStart, "BOOL").Display("Active on start"),
  MD_MEMBER(CPropProperties, ep_bNoGravity, "BOOL").Display("No gravity"),
  MD_MEMBER(CPropProperties, ep_bIsSpawned, "BOOL"),
  MD_MEMBER(CPropProperties, ep_hepDeathSpawner, mdByIndex(1)).Display("Death spawner"),
  MD_MEMBER(CPropProperties, ep_henDeathSpawner, mdByIndex(2)),
  MD_MEMBER(CPropProperties, ep_ulDefaultObjectManipulationFlags, "ObjectManipulationFlags")
    .Display("Object manipulation"),
  MD_MEMBER(CPropProperties, ep_henSpawnerWhoSpawnedMe, mdByIndex(2)),
};

// The renderable and mechanism handles carry no network hint. Clients get their state through
// plain values instead: en_qvNetPlacement, en_vNetVelocity, en_bNetActive, en_pmcCurrentModel and
// en_bHidden. The flags are hinted as one word, so all their bits belong to the update. Of the
// manipulation flags only the current ones are hinted, not the defaults.
constexpr SDeclMember _admPropEntity[] = {
  MD_MEMBER(CPropEntity, en_hre, mdByIndex(3)).Flags(ulPropWritten),
  MD_MEMBER(CPropEntity, en_smlModifiers, "CShaderModifierList"),
  MD_MEMBER(CPropEntity, en_hmcMechanism, mdByIndex(4)).Flags(ulPropWritten),
  MD_MEMBER(CPropEntity, en_henParentProp, mdByIndex(2)),
  MD_MEMBER(CPropEntity, en_idParentPart, "IDENT"),
  MD_MEMBER(CPropEntity, en_tmLastFluidTouch, "Time"),
  MD_MEMBER(CPropEntity, en_tmLastGroundTouch, "Time"),
  MD_MEMBER(CPropEntity, en_idPoseAnimation, "IDENT"),
  MD_MEMBER(CPropEntity, en_henSpawner, mdByIndex(2)),
  MD_MEMBER(CPropEntity, en_henSpawnerWhoSpawnedMe, mdByIndex(2)),
  MD_MEMBER(CPropEntity, en_bMultiSpawnerTemplate, "BOOL"),
  MD_MEMBER(CPropEntity, en_bNoGravity, "BOOL"),
  MD_MEMBER(CPropEntity, en_slAccuDamage, "SLONG"),
  MD_MEMBER(CPropEntity, en_tmLastDamage, "Time"),
  MD_MEMBER(CPropEntity, en_bDynamicallyCreated, "BOOL"),
  MD_MEMBER(CPropEntity, en_pfxSplash, mdByIndex(5)),
  MD_MEMBER(CPropEntity, en_pfxDust, mdByIndex(5)),
  MD_MEMBER(CPropEntity, en_pfFlags, "PropFlags").Hints(_adhPropSync),
  MD_MEMBER(CPropEntity, en_ulDefaultObjectManipulationFlags, "ObjectManipulationFlags"),
  MD_MEMBER(CPropEntity, en_ulCurrentObjectManipulationFlags, "ObjectManipulationFlags").Hints(_adhPropSync),
  MD_MEMBER(CPropEntity, en_henLastDamager, mdByIndex(2)),
  MD_MEMBER(CPropEntity, en_slLastDamage, "SLONG"),
  MD_MEMBER(CPropEntity, en_henDeathSpawner, mdByIndex(2)),
  MD_MEMBER(CPropEntity, en_hssDestruction, mdByIndex(6)).Flags(ulPropOwned),
  MD_MEMBER(CPropEntity, en_hsaehAnimEventHandler, mdByIndex(7)).Flags(ulPropOwned),
  MD_MEMBER(CPropEntity, en_idMechanismName, "IDENT").Hints(_adhPropSync),
  MD_MEMBER(CPropEntity, en_bSpawnEffects, "BOOL").Hints(_adhPropSync),
  MD_MEMBER(CPropEntity, en_fMinCollisionSpeedFX, "FLOAT").Hints(_adhPropSync),
  MD_MEMBER(CPropEntity, en_fMaxCollisionSpeedFX, "FLOAT").Hints(_adhPropSync),
  MD_MEMBER(CPropEntity, en_qvOriginalPlacement, "QuatVect").Hints(_adhPropSync),
  MD_MEMBER(CPropEntity, en_idLoopingAnimation, "IDENT").Hints(_adhPropSync),
  MD_MEMBER(CPropEntity, en_bActiveOnStart, "BOOL").Hints(_adhPropSync),
  MD_MEMBER(CPropEntity, en_fStretch, "FLOAT").Hints(_adhPropSync),
  MD_MEMBER(CPropEntity, en_pmcDefaultModel, mdByIndex(0)).Hints(_adhPropSync),
  MD_MEMBER(CPropEntity, en_fFadeLength, "FLOAT").Hints(_adhPropSync),
  MD_MEMBER(CPropEntity, en_fCullDistance, "FLOAT").Hints(_adhPropSync),
  MD_MEMBER(CPropEntity, en_estShadows, "EntityShadowType").Hints(_adhPropSync),
  MD_MEMBER(CPropEntity, en_bPhysicsEnabled, "BOOL").Hints(_adhPropSync),
  MD_MEMBER(CPropEntity, en_qvNetPlacement, "QuatVect").Hints(_adhPropSync),
  MD_MEMBER(CPropEntity, en_vNetVelocity, "Vector3f").Hints(_adhPropSync),
  MD_MEMBER(CPropEntity, en_bNetActive, "BOOL").Hints(_adhPropSync),
  MD_MEMBER(CPropEntity, en_pmcCurrentModel, mdByIndex(0)).Hints(_adhPropSync),
  MD_MEMBER(CPropEntity, en_bHidden, "BOOL").Hints(_adhPropSync),
  MD_MEMBER(CPropEntity, en_bPickedAsTool, "BOOL"),
};

// Destroy also travels from the server to its clients.
constexpr ULONG _ulDestroyFlags = DTF_WORLDDATA | DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE;
// Shared by Destroy and DestroyOnePhase, which take the same single parameter; a change to either
// signature means giving them separate lists.
constexpr SDeclArgument _adaCascade[] = {{"BOOL", "bCascadeDestruction"}};
// Id 8 is a handle to a CPropEntity, narrower than the entity handle of id 2, as
// ScriptAdjustBaseline asks for a prop.
constexpr SDeclArgument _adaAdjustBaseline[] = {{"INDEX", "iClient"}, {mdByIndex(8), "penBaseline"}};
// Both arguments are pointers, matching ScriptGetExecutionCommand; the C++ method
// GetExecutionCommand_EDT takes references instead.
constexpr SDeclArgument _adaExecutionCommand[] = {{mdByIndex(9), "pstrCommand"}, {mdByIndex(10), "pvlArguments"}};

// Lists the function types that belong to CPropEntity, by id. An id is a key and not a position in
// the array: id 20 is the fourteenth record. A new method needs its own record and its id in this
// list.
constexpr SDeclTypeLink _adtlPropMethods[] = {
  mdByIndex(20), mdByIndex(21), mdByIndex(22), mdByIndex(23), mdByIndex(24), mdByIndex(25),
  mdByIndex(26), mdByIndex(27), mdByIndex(28), mdByIndex(29), mdByIndex(30),
};
// Id 40 has to agree in three places: here, in the function type and in the global function that
// refers to it.
constexpr SDeclTypeLink _adtlPropPropertiesMethods[] = {mdByIndex(40)};

// The first records give ids to the pointer and handle types that the members and arguments above
// refer to, so renumbering one means changing its uses as well. AdjustBaseline is bound to
// ScriptAdjustBaseline, because the C++ method of that name has other parameters. Destroy alone
// has the remote call flags; DestroyOnePhase needs none, since it goes through Destroy.
constexpr SDeclRecord _adrPropEntity[] = {
  mdSmartPointerType(0, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdHandleType(1, "Handle<CEntityProperties>", "CEntityProperties"),
  mdHandleType(2, "Handle<CEntity>", "CEntity"),
  mdHandleType(3, "Handle<CModelRenderable>", "CModelRenderable"),
  mdHandleType(4, "Handle<CMechanism>", "CMechanism"),
  mdSmartPointerType(5, "Ptr<CEffect>", "CEffect"),
  mdHandleType(6, "Handle<CSoundSource>", "CSoundSource"),
  mdHandleType(7, "Handle<CJorrAnimEventHandler>", "CJorrAnimEventHandler"),
  mdHandleType(8, "Handle<CPropEntity>", "CPropEntity"),
  mdPointerType(9, "CString*", "CString"),
  mdPointerType(10, "CVariantList*", "CVariantList"),
  mdEnum<EntityShadowType>("EntityShadowType", _adeeEntityShadowType),
  mdValueFieldType("PropFlags", TRUE, _adeePropFlags),
  mdFunctionType<&CPropEntity::ScriptAdjustBaseline, _adaAdjustBaseline>(20, "CPropEntity", "AdjustBaseline", "void")
    .Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&CPropEntity::ScriptAdjustBaseline>("CPropEntity::AdjustBaseline", 20),
  MD_METHOD_FLAGGED(_ulDestroyFlags, 21, CPropEntity, Destroy, "void", _adaCascade),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 22, CPropEntity, DestroyOnePhase, "void", _adaCascade),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 23, CPropEntity, IsDestroyed, "BOOL"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 24, CPropEntity, DisablePhysics, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 25, CPropEntity, EnablePhysics, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 26, CPropEntity, WakeUp, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 27, CPropEntity, GoToSleep, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 28, CPropEntity, ReportDamage, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 29, CPropEntity, GetLastDamage, "SLONG"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 30, CPropEntity, GetLastDamager, mdByIndex(2)),
  mdFunctionType<&CPropProperties::ScriptGetExecutionCommand, _adaExecutionCommand>(
    40, "CPropProperties", "GetExecutionCommand_EDT", "BOOL"),
  mdFunctionGlobal<&CPropProperties::ScriptGetExecutionCommand>("CPropProperties::GetExecutionCommand_EDT", 40),
  mdStruct<CPropProperties>("CPropProperties")
    .Base("SBaseProperties")
    .Members(_admPropProperties)
    .Methods(_adtlPropPropertiesMethods)
    .Display("Prop"),
  mdStruct<CPropEntity>("CPropEntity").Base("SBaseEntity").Members(_admPropEntity).Methods(_adtlPropMethods),
  mdStruct<CBeenTakenScriptEvent>("CBeenTakenScriptEvent").Base("CScriptEvent").Display("BeenTaken"),
  mdStruct<CBeenThrownScriptEvent>("CBeenThrownScriptEvent").Base("CScriptEvent").Display("BeenThrown"),
};
}  // namespace
// Hands over the whole array as one block, and the ids used above refer to records of this array.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/PropEntity", _adrPropEntity);
