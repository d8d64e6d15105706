// Reflection of the animated mover, its placed record and its commands.
#include "Game/WorldObjects/Movers/AnimatedMoverEntity.h"
#include "Engine/Model/AnimEvents/AnimEventHandler.h"
#include "Engine/Model/Animation/EntityAnimConfiguration.h"
#include "Engine/Model/Animation/EntityAnimInstance.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Network/Replication/NetUpdateMembers.h"

CDataType *CAnimatedMoverProperties::mdGetDataType(void) const { return mdTypeOf<CAnimatedMoverProperties>(); }
CDataType *CAnimatedMoverEntity::mdGetDataType(void) const { return mdTypeOf<CAnimatedMoverEntity>(); }

namespace {
// Marks a member as one the server sends to clients. The entity table puts it on the placement,
// the path mode, the configuration and the three en_...Net... members. The running state, such as
// en_idCurrentAnimation, goes without it and reaches clients only through the copies
// PrepareNetSync makes.
constexpr SDeclHint _adhMoverSync[] = {{NET_UPDATE_HINT, ""}};

// mdPostRead accepts the range AMS_IDLE to AMS_MOVING, so a further state needs an entry here and
// a wider range there.
constexpr SDeclEnumEntry _adeeAnimatedMoverState[] = {
  {AMS_IDLE, "AMS_IDLE", "Idle"},
  {AMS_MOVING, "AMS_MOVING", "Moving"},
};
constexpr SDeclArgument _adaAnimationName[] = {{"IDENT", "idAnimationName"}};
// The indices point at records of _adrAnimatedMoverEntity below: 4 is CString* and 5 is
// CVariantList*. The argument order must stay that of ScriptGetExecutionCommand.
constexpr SDeclArgument _adaExecutionCommand[] = {{mdByIndex(4), "pstrCommand"}, {mdByIndex(5), "pvlArguments"}};

constexpr SDeclMember _admAnimatedMoverProperties[] = {
  MD_MEMBER(CAnimatedMoverProperties, ep_idAnimation, "IDENT").Display("Anim name"),
  MD_MEMBER(CAnimatedMoverProperties, ep_bRelativePath, "BOOL").Display("Relative path"),
  MD_MEMBER(CAnimatedMoverProperties, ep_peacAnimConfig, mdByIndex(2)).Display("Anim configuration"),
};
// The body, the anim instance and the event handler are flagged as owned and as neither saved nor
// copied. A restored or loaded mover therefore comes without them, which is why OnAfterRestore and
// OnWorldStarted both call MakeOwnedParts.
constexpr SDeclMember _admAnimatedMoverEntity[] = {
  MD_MEMBER(CAnimatedMoverEntity, en_pbo, mdByIndex(1)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CAnimatedMoverEntity, en_idOrgAnimation, "IDENT"),
  MD_MEMBER(CAnimatedMoverEntity, en_peaiAnimInstance, mdByIndex(0)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CAnimatedMoverEntity, en_qvLastStep, "QuatVect"),
  MD_MEMBER(CAnimatedMoverEntity, en_qvPlacement, "QuatVect"),
  MD_MEMBER(CAnimatedMoverEntity, en_paehAnimEventHandler, mdByIndex(3)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CAnimatedMoverEntity, en_fPlayedAnimationLength, "FLOAT"),
  MD_MEMBER(CAnimatedMoverEntity, en_amsState, "AnimatedMoverState"),
  MD_MEMBER(CAnimatedMoverEntity, en_bIsAnimLooping, "BOOL"),
  MD_MEMBER(CAnimatedMoverEntity, en_idCurrentAnimation, "IDENT"),
  MD_MEMBER(CAnimatedMoverEntity, en_fCurrentAnimOffset, "FLOAT"),
  MD_MEMBER(CAnimatedMoverEntity, en_fClientOffsetError, "FLOAT"),
  MD_MEMBER(CAnimatedMoverEntity, en_qvDefault, "QuatVect").Hints(_adhMoverSync),
  MD_MEMBER(CAnimatedMoverEntity, en_bRelativePath, "BOOL").Hints(_adhMoverSync),
  MD_MEMBER(CAnimatedMoverEntity, en_peacAnimConfig, mdByIndex(2)).Hints(_adhMoverSync),
  MD_MEMBER(CAnimatedMoverEntity, en_bNetIsAnimLooping, "BOOL").Hints(_adhMoverSync),
  MD_MEMBER(CAnimatedMoverEntity, en_idNetCurrentAnimation, "IDENT").Hints(_adhMoverSync),
  MD_MEMBER(CAnimatedMoverEntity, en_fNetCurrentAnimOffset, "FLOAT").Hints(_adhMoverSync),
};
// Each index must match the number of a MD_METHOD_FLAGGED record below: 10 is PlayAnim, 13 is
// PlayAnimWait, 16 is Stop. A new method needs both its record and its link here.
constexpr SDeclTypeLink _adtlAnimatedMoverMethods[] = {
  mdByIndex(10), mdByIndex(11), mdByIndex(12), mdByIndex(13), mdByIndex(14), mdByIndex(15), mdByIndex(16),
};
constexpr SDeclTypeLink _adtlAnimatedMoverPropertiesMethods[] = {mdByIndex(20)};
// The numbers are what mdByIndex refers to, so they must stay unique within this table: 0 to 5 are
// types, 10 to 16 the mover's methods and 20 the function type of the properties' command. Record
// 20 binds the pointer-taking ScriptGetExecutionCommand but publishes it as
// GetExecutionCommand_EDT, so callers by name get the null checks. PlayAnimWait alone is latent
// and returns "LatentFuncID", the label its macro waits on.
constexpr SDeclRecord _adrAnimatedMoverEntity[] = {
  mdPointerType(0, "CEntityAnimInstance*", "CEntityAnimInstance"),
  mdPointerType(1, "CKinematicBody*", "CKinematicBody"),
  mdSmartPointerType(2, "Ptr<CEntityAnimConfiguration>", "CEntityAnimConfiguration"),
  mdHandleType(3, "Handle<CJorrAnimEventHandler>", "CJorrAnimEventHandler"),
  mdPointerType(4, "CString*", "CString"),
  mdPointerType(5, "CVariantList*", "CVariantList"),
  mdEnum<AnimatedMoverState>("AnimatedMoverState", _adeeAnimatedMoverState),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 10, CAnimatedMoverEntity, PlayAnim, "void", _adaAnimationName),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 11, CAnimatedMoverEntity, PlayAnimLoop, "void", _adaAnimationName),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 12, CAnimatedMoverEntity, Start, "void", _adaAnimationName),
  MD_METHOD_FLAGGED(DTF_LATENT, 13, CAnimatedMoverEntity, PlayAnimWait, "LatentFuncID", _adaAnimationName),
  MD_METHOD_FLAGGED(0, 14, CAnimatedMoverEntity, WaitMoverToEndMoving, "void"),
  MD_METHOD_FLAGGED(0, 15, CAnimatedMoverEntity, OnLatentAnimationFinished, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 16, CAnimatedMoverEntity, Stop, "void"),
  mdFunctionType<&CAnimatedMoverProperties::ScriptGetExecutionCommand, _adaExecutionCommand>(
    20, "CAnimatedMoverProperties", "GetExecutionCommand_EDT", "BOOL"),
  mdFunctionGlobal<&CAnimatedMoverProperties::ScriptGetExecutionCommand>(
    "CAnimatedMoverProperties::GetExecutionCommand_EDT", 20),
  mdStruct<CAnimatedMoverProperties>("CAnimatedMoverProperties")
    .Base("SBaseProperties")
    .Display("Animated mover")
    .Members(_admAnimatedMoverProperties)
    .Methods(_adtlAnimatedMoverPropertiesMethods),
  mdStruct<CAnimatedMoverEntity>("CAnimatedMoverEntity").Base("SBaseEntity").Members(_admAnimatedMoverEntity)
    .Methods(_adtlAnimatedMoverMethods),
};
}  // namespace
// Hands the whole table over under the project's name. The path given here is a name of its own
// and has no Movers folder in it.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/AnimatedMoverEntity", _adrAnimatedMoverEntity);
