// Reflection of the static model, its properties and its enumerations.

#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Model/Animation/AnimationComponent.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Aspects/ParentingComponent.h"
#include "Network/Replication/NetUpdateMembers.h"

// The template argument has to name the class that defines the method. With another class there,
// the object would be reported under a foreign type.
CDataType *CStaticModelProperties::mdGetDataType(void) const { return mdTypeOf<CStaticModelProperties>(); }

// Answers for the entity as the method above does for its properties. The two are separate
// reflected types, each with its own member table and method list below.
CDataType *CStaticModelEntity::mdGetDataType(void) const { return mdTypeOf<CStaticModelEntity>(); }

namespace {
// One shared hint list, attached to the entity members that take part in network updates. A member
// declared without it carries no such mark, so a new field that clients must see needs
// .Hints(_adhSync) on its own row in the entity's table.
constexpr SDeclHint _adhSync[] = {{NET_UPDATE_HINT, ""}};

// Each row ties a field to its type and, mostly, to a label. The type is given either by its
// registered name or as mdByIndex(n), which points to the record numbered n in
// _adrStaticModelEntity. For example, ep_hepDeathSpawner uses 5 and so is a
// Handle<CEntityProperties>, while ep_henDeathSpawner uses 6 and is a Handle<CEntity>. That second
// field is the only row without a display label. Changing a field's type in the class means
// changing it here too.
constexpr SDeclMember _admStaticModelProperties[] = {
  MD_MEMBER(CStaticModelProperties, ep_pmcModel, mdByIndex(0)).Display("Model"),
  MD_MEMBER(CStaticModelProperties, ep_vStretch, "Vector3f").Display("Stretch"),
  MD_MEMBER(CStaticModelProperties, ep_smlModifiers, "CShaderModifierList").Display("Shader modifiers"),
  MD_MEMBER(CStaticModelProperties, ep_bCastShadow, "BOOL").Display("Cast shadow"),
  MD_MEMBER(CStaticModelProperties, ep_bIgnoreDistantLights, "BOOL").Display("Ignore distant lights"),
  MD_MEMBER(CStaticModelProperties, ep_bExportToGI, "BOOL").Display("Export to GI"),
  MD_MEMBER(CStaticModelProperties, ep_cltCollisionType, "CollisionType").Display("Collision type"),
  MD_MEMBER(CStaticModelProperties, ep_bOcclusionCulling, "BOOL").Display("Occlusion culling"),
  MD_MEMBER(CStaticModelProperties, ep_idMechanism, "IDENT").Display("Mechanism"),
  MD_MEMBER(CStaticModelProperties, ep_fCullDistance, "FLOAT").Display("Cull distance"),
  MD_MEMBER(CStaticModelProperties, ep_fFadeLength, "FLOAT").Display("Fade length"),
  MD_MEMBER(CStaticModelProperties, ep_idParentPart, "IDENT").Display("Parent part"),
  MD_MEMBER(CStaticModelProperties, ep_idAutoStartAnim, "IDENT").Display("Auto start animation"),
  MD_MEMBER(CStaticModelProperties, ep_fSndFallOff, "FLOAT").Display("Sound fall off"),
  MD_MEMBER(CStaticModelProperties, ep_fSndHotSpot, "FLOAT").Display("Sound hot spot"),
  MD_MEMBER(CStaticModelProperties, ep_bMoveHulls, "BOOL").Display("Glue hulls to bones"),
  MD_MEMBER(CStaticModelProperties, ep_hepDeathSpawner, mdByIndex(5)).Display("Death spawner"),
  MD_MEMBER(CStaticModelProperties, ep_henDeathSpawner, mdByIndex(6)),
  MD_MEMBER(CStaticModelProperties, ep_bDisableDestruction, "BOOL").Display("Disable destruction"),
  MD_MEMBER(CStaticModelProperties, ep_bIgnoredByNavigation, "BOOL").Display("Ignored by navigation"),
  MD_MEMBER(CStaticModelProperties, ep_bControlByMacro, "BOOL").Display("Control by macro"),
  MD_MEMBER(CStaticModelProperties, ep_bIsImportant, "BOOL").Display("Important"),
  MD_MEMBER(CStaticModelProperties, ep_hepRenderingGroup, mdByIndex(5)).Display("Rendering group"),
  MD_MEMBER(CStaticModelProperties, ep_pixCachedTextureSize, "PIX").Display("Cached texture size"),
  MD_MEMBER(CStaticModelProperties, ep_strCustomVisSectors, "CString").Display("Custom visibility sectors"),
  MD_MEMBER(CStaticModelProperties, ep_pprProbeLight, mdByIndex(7)).Display("Custom probe light"),
  MD_MEMBER(CStaticModelProperties, ep_bActive, "BOOL").Display("Active"),
  MD_MEMBER(CStaticModelProperties, ep_hepDestructionTarget, mdByIndex(5)).Display("Destruction Target"),
};

// The names of the animation actions, for two fields of the entity: en_smaaAnimAction, which has
// no sync hint, and en_smaaNetAnimAction, which has one. The label is left empty in every row. An
// action added to the enumeration needs a row here before reflection can know it by name.
constexpr SDeclEnumEntry _adeeStaticModelAnimAction[] = {
  {SMAA_NONE, "SMAA_NONE", ""},
  {SMAA_PLAY_ANIM, "SMAA_PLAY_ANIM", ""},
  {SMAA_STOP_ANIM, "SMAA_STOP_ANIM", ""},
  {SMAA_STOP_ALL_ANIMS, "SMAA_STOP_ALL_ANIMS", ""},
  {SMAA_NEW_CLEAR_STATE, "SMAA_NEW_CLEAR_STATE", ""},
  {SMAA_NEW_CLONED_STATE, "SMAA_NEW_CLONED_STATE", ""},
  {SMAA_REMOVE_ANIM, "SMAA_REMOVE_ANIM", ""},
};
// Names for the single bits of en_mfFlags, each with a readable label. The whole word carries the
// sync hint, so these bits share one synchronized field instead of having one each. The damage
// code reads several of them, and it also changes two at run time without a script asking:
// MF_REPORT_DAMAGE is cleared by the hit it reports, and MF_IGNORE_DAMAGE is raised while Destroy
// runs. A value seen here may therefore be a passing state.
constexpr SDeclEnumEntry _adeeModelFlags[] = {
  {MF_CAN_BE_USED, "MF_CAN_BE_USED", "Can be used"},
  {MF_REPORT_DAMAGE, "MF_REPORT_DAMAGE", "Report damage"},
  {MF_IGNORE_DAMAGE, "MF_IGNORE_DAMAGE", "Ignore damage"},
  {MF_IGNORE_KICKING_DAMAGE, "MF_IGNORE_KICKING_DAMAGE", "Ignore kicking damage"},
  {MF_IGNORE_NON_KICKING_DAMAGE, "MF_IGNORE_NON_KICKING_DAMAGE", "Ignore non-kicking damage"},
  {MF_DISABLE_KICKED_DESTRUCTION_CASCADING, "MF_DISABLE_KICKED_DESTRUCTION_CASCADING",
   "Disable kicked destruction cascading"},
  {MF_CAN_BE_ANALYZED, "MF_CAN_BE_ANALYZED", "Can be analyzed"},
  {MF_CAN_BE_ANALYZED_WITH_BLACKLIGHT, "MF_CAN_BE_ANALYZED_WITH_BLACKLIGHT", "Can be analyzed with blacklight"},
  {MF_DISABLE_ANIM_EVENTS, "MF_DISABLE_ANIM_EVENTS", "Disable animation events"},
  {MF_BLOWUP_BY_DAMAGER, "MF_BLOWUP_BY_DAMAGER", "If can be blow up only by damager"},
  {MF_PROPERTIES_DISABLE_DESTRUCTION, "MF_PROPERTIES_DISABLE_DESTRUCTION", "Properties: Can't be destroyed"},
};

// Three kinds of rows stand here. Plain rows hold the entity's own state, among them the damage
// sum and the time of the last hit. Rows with _adhSync join the network updates; the animation
// request exists twice, and only the Net fields have that hint. Rows with MDF_OWNS and
// MDF_NOTSAVEDORCOPIED are pointers to components, sound sources and the probe light: the entity
// owns them, but they stay out of saves and copies. Code must therefore be ready to find them
// null, as GetCurrentModel is with en_pecoModel.
constexpr SDeclMember _admStaticModelEntity[] = {
  MD_MEMBER(CStaticModelEntity, en_hmrModel, mdByIndex(8)),
  MD_MEMBER(CStaticModelEntity, en_hmech, mdByIndex(9)),
  MD_MEMBER(CStaticModelEntity, en_bCastShadow, "BOOL"),
  MD_MEMBER(CStaticModelEntity, en_bIgnoreDistantLights, "BOOL"),
  MD_MEMBER(CStaticModelEntity, en_bExportToGI, "BOOL"),
  MD_MEMBER(CStaticModelEntity, en_cltCollisionType, "CollisionType"),
  MD_MEMBER(CStaticModelEntity, en_idMechanism, "IDENT"),
  MD_MEMBER(CStaticModelEntity, en_fSleepTime, "FLOAT"),
  MD_MEMBER(CStaticModelEntity, en_idAnimToStop, "IDENT"),
  MD_MEMBER(CStaticModelEntity, en_pmcOrgModel, mdByIndex(0)),
  MD_MEMBER(CStaticModelEntity, en_idAutoStartAnim, "IDENT"),
  MD_MEMBER(CStaticModelEntity, en_henParent, mdByIndex(6)),
  MD_MEMBER(CStaticModelEntity, en_idParentPart, "IDENT"),
  MD_MEMBER(CStaticModelEntity, en_pprProbeLight, mdByIndex(7)),
  MD_MEMBER(CStaticModelEntity, en_bActive, "BOOL"),
  MD_MEMBER(CStaticModelEntity, en_henDestructionTarget, mdByIndex(6)),
  MD_MEMBER(CStaticModelEntity, en_fSoundHotSpot, "FLOAT"),
  MD_MEMBER(CStaticModelEntity, en_fSoundFallOff, "FLOAT"),
  MD_MEMBER(CStaticModelEntity, en_bMoveHulls, "BOOL"),
  MD_MEMBER(CStaticModelEntity, en_slAccuDamage, "SLONG"),
  MD_MEMBER(CStaticModelEntity, en_tmLastDamage, "Time"),
  MD_MEMBER(CStaticModelEntity, en_henLastDamager, mdByIndex(6)),
  MD_MEMBER(CStaticModelEntity, en_slLastDamage, "SLONG"),
  MD_MEMBER(CStaticModelEntity, en_henDeathSpawner, mdByIndex(6)),
  MD_MEMBER(CStaticModelEntity, en_pssAlive, mdByIndex(10)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CStaticModelEntity, en_pssDestruction, mdByIndex(10)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CStaticModelEntity, en_qvOriginalPlacement, "QuatVect"),
  MD_MEMBER(CStaticModelEntity, en_smaaAnimAction, "StaticModelAnimAction"),
  MD_MEMBER(CStaticModelEntity, en_idAnimName, "IDENT"),
  MD_MEMBER(CStaticModelEntity, en_fAnimFadeInTime, "FLOAT"),
  MD_MEMBER(CStaticModelEntity, en_fAnimCutBackTime, "FLOAT"),
  MD_MEMBER(CStaticModelEntity, en_ulAnimFlags, "ULONG"),
  MD_MEMBER(CStaticModelEntity, en_fAnimSpeedMultiplier, "FLOAT"),
  MD_MEMBER(CStaticModelEntity, en_fAnimStrength, "FLOAT"),
  MD_MEMBER(CStaticModelEntity, en_bAnimWait, "BOOL"),
  MD_MEMBER(CStaticModelEntity, en_fAnimLoopsCount, "FLOAT"),
  MD_MEMBER(CStaticModelEntity, en_fAnimFadeInNewState, "FLOAT"),
  MD_MEMBER(CStaticModelEntity, en_fClientOffsetError, "FLOAT"),
  MD_MEMBER(CStaticModelEntity, en_bControlByMacro, "BOOL"),
  MD_MEMBER(CStaticModelEntity, en_strUsageMessage, "CString"),
  MD_MEMBER(CStaticModelEntity, en_pmcCurrentModel, mdByIndex(0)).Hints(_adhSync),
  MD_MEMBER(CStaticModelEntity, en_bHidden, "BOOL").Hints(_adhSync),
  MD_MEMBER(CStaticModelEntity, en_mfFlags, "ModelFlags").Hints(_adhSync),
  MD_MEMBER(CStaticModelEntity, en_bAnimPlayedByMacro, "BOOL").Hints(_adhSync),
  MD_MEMBER(CStaticModelEntity, en_smaaNetAnimAction, "StaticModelAnimAction").Hints(_adhSync),
  MD_MEMBER(CStaticModelEntity, en_idNetAnimName, "IDENT").Hints(_adhSync),
  MD_MEMBER(CStaticModelEntity, en_fNetAnimFadeInTime, "FLOAT").Hints(_adhSync),
  MD_MEMBER(CStaticModelEntity, en_fNetAnimCutBackTime, "FLOAT").Hints(_adhSync),
  MD_MEMBER(CStaticModelEntity, en_fNetAnimFadeInNewState, "FLOAT").Hints(_adhSync),
  MD_MEMBER(CStaticModelEntity, en_ulNetAnimFlags, "ULONG").Hints(_adhSync),
  MD_MEMBER(CStaticModelEntity, en_fNetAnimSpeedMultiplier, "FLOAT").Hints(_adhSync),
  MD_MEMBER(CStaticModelEntity, en_fNetAnimStrength, "FLOAT").Hints(_adhSync),
  MD_MEMBER(CStaticModelEntity, en_bNetAnimWait, "BOOL").Hints(_adhSync),
  MD_MEMBER(CStaticModelEntity, en_fNetAnimLoopsCount, "FLOAT").Hints(_adhSync),
  MD_MEMBER(CStaticModelEntity, en_fNetCurrentAnimOffset, "FLOAT").Hints(_adhSync),
  MD_MEMBER(CStaticModelEntity, en_pecoParenting, mdByIndex(1)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CStaticModelEntity, en_pecoAnimation, mdByIndex(3)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CStaticModelEntity, en_pecoModel, mdByIndex(2)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CStaticModelEntity, en_pplsProbeLight, mdByIndex(11)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CStaticModelEntity, en_qvSavedPlacement, "QuatVect"),
  MD_MEMBER(CStaticModelEntity, en_vSavedStretch, "Vector3f"),
};

// Shared by PlayAnim, PlayAnimStay, PlayAnimLoop and StopAnim. A change to this row changes the
// declared signature of all four.
constexpr SDeclArgument _adaAnimName[] = {{"IDENT", "idAnimName"}};
// Used by RemoveAnim alone. It has the same type as the list above, but the parameter is declared
// under another name.
constexpr SDeclArgument _adaAnimation[] = {{"IDENT", "idAnimation"}};
// The loop count is a FLOAT, like en_fAnimLoopsCount, so a part of a loop can be expressed.
constexpr SDeclArgument _adaNLoops[] = {{"IDENT", "idAnimName"}, {"FLOAT", "fLoopCount"}};
// For PlayAnimWait. The two times have the same type, so only their position tells fade-in from
// cut-back; keep the order in step with the C++ method.
constexpr SDeclArgument _adaWait[] = {{"IDENT", "idAnimName"}, {"FLOAT", "fFadeInTime"}, {"FLOAT", "fCutBackTime"}};
// For AddAnim. Two BOOLs and then two FLOATs stand side by side, so a swap within either pair
// would still fit by type while changing the meaning of a script's call.
constexpr SDeclArgument _adaAddAnim[] = {{"IDENT", "idAnimation"}, {"BOOL", "bRemoveOnEnd"}, {"BOOL", "bLooping"},
                                         {"FLOAT", "fSpeedMultiplier"}, {"FLOAT", "fStrength"}};
// Shared by NewClearState and NewClonedState, which both take nothing but a fade-in time.
constexpr SDeclArgument _adaFade[] = {{"FLOAT", "fFadeInTime"}};
// For RandomizeAnimations: one offset, then a minimum and maximum for speed and the same for
// strength. All five are FLOATs, so the order alone tells them apart.
constexpr SDeclArgument _adaRandomize[] = {{"FLOAT", "fOffset"}, {"FLOAT", "fMinSpeed"}, {"FLOAT", "fMaxSpeed"},
                                           {"FLOAT", "fMinStrength"}, {"FLOAT", "fMaxStrength"}};
// Scripts pass a single number, whereas the stretch in the properties and the saved stretch are
// Vector3f.
constexpr SDeclArgument _adaStretch[] = {{"FLOAT", "fStretch"}};
// The first type is written out by name and must match the text of record 0 in
// _adrStaticModelEntity, which declares that same smart pointer.
constexpr SDeclArgument _adaOrvanta[] = {{"Ptr<CModelConfiguration>", "pmc"}, {"IDENT", "idModelAnimation"}};
// For SetUsageMessage; the entity keeps a CString of its own for this, en_strUsageMessage.
constexpr SDeclArgument _adaMessage[] = {{"CString", "strMessage"}};
// Shared by the four damage switches, numbers 73 to 76. TRUE sets the flag behind the switch and
// FALSE clears it, so a script can take back what it set.
constexpr SDeclArgument _adaDamageSwitch[] = {{"BOOL", "bTrue"}};

// Destruction: scripts call these; Destroy also travels from the server to
// its clients.
constexpr ULONG _ulDestroyFlags = DTF_WORLDDATA | DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE;
// Shared by Destroy and DestroyOnePhase. Only Destroy is declared with the remote call flags;
// DestroyOnePhase needs none, because it hands over to Destroy, which does the forwarding. Destroy
// pushes exactly one argument for the remote call, so a parameter added here has to be pushed
// there as well.
constexpr SDeclArgument _adaCascade[] = {{"BOOL", "bCascadeDestruction"}};

// The entity's methods by record number: 20 to 46, 60 to 64 and 70 to 76. Every number must have
// its MD_METHOD_FLAGGED record in _adrStaticModelEntity; 35, for instance, leads to IsDisappeared.
// A new method takes two steps, a record under a free number and a link here. Numbers 47 to 49 are
// taken by the properties' methods, so they are not free even though this list skips them.
constexpr SDeclTypeLink _adtlStaticModelMethods[] = {
  mdByIndex(20), mdByIndex(21), mdByIndex(22), mdByIndex(23), mdByIndex(24), mdByIndex(25), mdByIndex(26),
  mdByIndex(27), mdByIndex(28), mdByIndex(29), mdByIndex(30), mdByIndex(31), mdByIndex(32), mdByIndex(33),
  mdByIndex(34), mdByIndex(35), mdByIndex(36), mdByIndex(37), mdByIndex(38), mdByIndex(39), mdByIndex(40),
  mdByIndex(41), mdByIndex(42), mdByIndex(43), mdByIndex(44), mdByIndex(45), mdByIndex(46),
  mdByIndex(60), mdByIndex(61), mdByIndex(62), mdByIndex(63), mdByIndex(64),
  // damage
  mdByIndex(70), mdByIndex(71), mdByIndex(72), mdByIndex(73), mdByIndex(74), mdByIndex(75), mdByIndex(76),
};
// Arguments of GetContextCommands_EDT. Type 12 is CString* and type 13 is CVariantList*, so label,
// command and argument list are passed by pointer, while the function's own result is a BOOL. The
// list is a template argument of mdFunctionType below, which is possible because it is a constexpr
// object with static storage.
constexpr SDeclArgument _adaContextCommands[] = {{"INDEX", "iCommand"},
                                                  {mdByIndex(12), "pstrLabel"},
                                                  {mdByIndex(12), "pstrCommand"},
                                                  {mdByIndex(13), "pvlArguments"}};
// Arguments of GetExecutionCommand_EDT: the same command and argument list pointers as above,
// without an index or a label.
constexpr SDeclArgument _adaExecutionCommand[] = {{mdByIndex(12), "pstrCommand"}, {mdByIndex(13), "pvlArguments"}};
// The properties' methods: 47 is IsModelHolder_EDT, 48 is GetContextCommands_EDT and 49 is
// GetExecutionCommand_EDT. They draw on the same numbering as the entity's methods, since all
// records share one array.
constexpr SDeclTypeLink _adtlStaticModelPropertiesMethods[] = {mdByIndex(47), mdByIndex(48), mdByIndex(49)};

// The player's analysis of the model ends (the HUD's analyser signals it).
constexpr SDeclHint _adhStaticModelEvents[] = {{"Event", "Analyzed"}};
// The numbers here are what mdByIndex refers to, so each must stay unique and keep its meaning;
// renumbering a record means changing every link to it. Types use 0 to 13 without 4, and methods
// start at 20. PlayAnimNLoops and PlayAnimWait are the two latent methods, and both return a
// LatentFuncID. Records 48 and 49 are spelled out as a function type plus a global under the same
// number, because the name scripts use differs from the C++ method's name. The two structs then
// gather the member tables and method lists.
constexpr SDeclRecord _adrStaticModelEntity[] = {
  mdSmartPointerType(0, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdPointerType(1, "CParentingComponent*", "CParentingComponent"),
  mdPointerType(2, "CModelComponent*", "CModelComponent"),
  mdPointerType(3, "CAnimationComponent*", "CAnimationComponent"),
  mdHandleType(5, "Handle<CEntityProperties>", "CEntityProperties"),
  mdHandleType(6, "Handle<CEntity>", "CEntity"),
  mdSmartPointerType(7, "Ptr<CProbeResource>", "CProbeResource"),
  mdHandleType(8, "Handle<CModelRenderable>", "CModelRenderable"),
  mdHandleType(9, "Handle<CMechanism>", "CMechanism"),
  mdPointerType(10, "CSoundSource*", "CSoundSource"),
  mdPointerType(11, "CProbeLightSource*", "CProbeLightSource"),
  mdPointerType(12, "CString*", "CString"),
  mdPointerType(13, "CVariantList*", "CVariantList"),
  mdEnum<StaticModelAnimAction>("StaticModelAnimAction", _adeeStaticModelAnimAction),
  mdValueFieldType("ModelFlags", TRUE, _adeeModelFlags),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 20, CStaticModelEntity, PlayAnim, "void", _adaAnimName),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 21, CStaticModelEntity, PlayAnimStay, "void", _adaAnimName),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 22, CStaticModelEntity, PlayAnimLoop, "void", _adaAnimName),
  MD_METHOD_FLAGGED(DTF_WORLDDATA | DTF_LATENT, 23, CStaticModelEntity, PlayAnimNLoops, "LatentFuncID", _adaNLoops),
  MD_METHOD_FLAGGED(DTF_WORLDDATA | DTF_LATENT, 24, CStaticModelEntity, PlayAnimWait, "LatentFuncID", _adaWait),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 25, CStaticModelEntity, AddAnim, "void", _adaAddAnim),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 26, CStaticModelEntity, StopAnim, "void", _adaAnimName),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 27, CStaticModelEntity, StopAllAnims, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 28, CStaticModelEntity, RemoveAnim, "void", _adaAnimation),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 29, CStaticModelEntity, NewClearState, "void", _adaFade),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 30, CStaticModelEntity, NewClonedState, "void", _adaFade),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 31, CStaticModelEntity, RandomizeAnimations, "void", _adaRandomize),
  MD_METHOD_FLAGGED(0, 32, CStaticModelEntity, EndLatentAnim, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 33, CStaticModelEntity, Appear, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 34, CStaticModelEntity, Disappear, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 35, CStaticModelEntity, IsDisappeared, "BOOL"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 36, CStaticModelEntity, SetStretch, "void", _adaStretch),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 37, CStaticModelEntity, SetOrvantaModel, "void", _adaOrvanta),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 38, CStaticModelEntity, EnableUsage, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 39, CStaticModelEntity, DisableUsage, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 40, CStaticModelEntity, SetUsageMessage, "void", _adaMessage),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 41, CStaticModelEntity, EnableAnalyzing, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 42, CStaticModelEntity, EnableAnalyzingWithBlacklight, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 43, CStaticModelEntity, DisableAnalyzing, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 44, CStaticModelEntity, DisableAnimationEvents, "void"),
  MD_METHOD_FLAGGED(0, 45, CStaticModelEntity, CreateAddons_EDT, "BOOL"),
  MD_METHOD_FLAGGED(0, 46, CStaticModelEntity, DestroyAddons_EDT, "BOOL"),
  MD_METHOD_FLAGGED(0, 47, CStaticModelProperties, IsModelHolder_EDT, "BOOL"),
  MD_METHOD_FLAGGED(_ulDestroyFlags, 60, CStaticModelEntity, Destroy, "void", _adaCascade),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 61, CStaticModelEntity, DestroyOnePhase, "void", _adaCascade),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 62, CStaticModelEntity, IsDestroyed, "BOOL"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 63, CStaticModelEntity, GetCountOfDestructionPhases, "INDEX"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 64, CStaticModelEntity, GetCurrentDestructionPhase, "INDEX"),
  // damage
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 70, CStaticModelEntity, ReportDamage, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 71, CStaticModelEntity, GetLastDamage, "SLONG"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 72, CStaticModelEntity, GetLastDamager, mdByIndex(6)),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 73, CStaticModelEntity, DisableKickingDamage, "void", _adaDamageSwitch),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 74, CStaticModelEntity, DisableNonKickingDamage, "void", _adaDamageSwitch),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 75, CStaticModelEntity, BlowupByDamager, "void", _adaDamageSwitch),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 76, CStaticModelEntity, DisableKickedDestructionCascading, "void",
                    _adaDamageSwitch),
  mdFunctionType<&CStaticModelProperties::ScriptGetContextCommands, _adaContextCommands>(
    48, "CStaticModelProperties", "GetContextCommands_EDT", "BOOL"),
  mdFunctionGlobal<&CStaticModelProperties::ScriptGetContextCommands>(
    "CStaticModelProperties::GetContextCommands_EDT", 48),
  mdFunctionType<&CStaticModelProperties::ScriptGetExecutionCommand, _adaExecutionCommand>(
    49, "CStaticModelProperties", "GetExecutionCommand_EDT", "BOOL"),
  mdFunctionGlobal<&CStaticModelProperties::ScriptGetExecutionCommand>(
    "CStaticModelProperties::GetExecutionCommand_EDT", 49),
  mdStruct<CStaticModelProperties>("CStaticModelProperties")
    .Base("SBaseProperties")
    .Members(_admStaticModelProperties)
    .Methods(_adtlStaticModelPropertiesMethods)
    .Display("Static model"),
  mdStruct<CStaticModelEntity>("CStaticModelEntity")
    .Base("SBaseEntity")
    .Members(_admStaticModelEntity)
    .Methods(_adtlStaticModelMethods)
    .Hints(_adhStaticModelEvents),
};
}  // namespace
// Declares the whole array as one block. A type or method whose record is not in that array is not
// declared by it, even if a link list mentions its number. The array has to be defined above this
// point, since the macro takes it by name.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/StaticModelEntity", _adrStaticModelEntity);
