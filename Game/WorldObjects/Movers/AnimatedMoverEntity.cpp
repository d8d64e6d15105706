#include "Game/WorldObjects/Movers/AnimatedMoverEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Animation/EntityAnimInstance.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Reflection/Declare/Declare.h"

CAnimatedMoverEntity::~CAnimatedMoverEntity() {
  if (en_pbo != nullptr) en_pbo->DeleteSubtree();
  en_pbo = nullptr;
  if (en_peaiAnimInstance != nullptr) memDeleteTypedObject(en_peaiAnimInstance, mdTypeOf<CEntityAnimInstance>());
  en_peaiAnimInstance = nullptr;
}

CDataType *CAnimatedMoverEntity::mdGetDataType(void) const { return mdTypeOf<CAnimatedMoverEntity>(); }

QuatVect CAnimatedMoverEntity::GetAnimatedPlacement(void) {
  static const IDENT idTarget(AM_TARGET_NAME);
  QuatVect qvAnimated = QuatVect::Identity();
  CAnimQueue *paq = en_peaiAnimInstance != nullptr ? en_peaiAnimInstance->eai_peaqQueue : nullptr;
  if (paq == nullptr) return en_qvDefault;
  if (mdlBeginEvaluation(paq)) {
    mdlEvaluatePositionChannel(qvAnimated.v, 1.0f, idTarget);
    mdlEvaluateRotationChannel(qvAnimated.q, idTarget);
  }
  mdlEndEvaluation(paq);
  return en_qvDefault * qvAnimated;
}

void CAnimatedMoverEntity::SetState(AnimatedMoverState ams) {
  if (en_amsState == AMS_MOVING) {
    if (en_pbo != nullptr) {
      en_pbo->SetLinearVelocity(Vector3f(0, 0, 0));
      en_pbo->SetAngularVelocity(Vector3f(0, 0, 0));
    }
    StopStepping();
  }
  en_amsState = ams;
  if (ams == AMS_MOVING) {
    StartStepping(0);
    ScheduleThink(AM_WAIT_DELAY, &mdMethodThunk<&CAnimatedMoverEntity::WaitMoverToEndMoving>);
  }
}

void CAnimatedMoverEntity::PrepareNetworkUpdate(void) {
  en_bNetIsAnimLooping = en_bIsAnimLooping;
  en_idNetCurrentAnimation = en_idCurrentAnimation;
}

void CAnimatedMoverEntity::PlayAnimation(IDENT idAnimation, BOOL bLooping) {
  if (idAnimation.IsEmpty()) idAnimation = en_idOrgAnimation;
  if (en_peaiAnimInstance != nullptr) en_peaiAnimInstance->PlayAnim(idAnimation, bLooping ? (ULONG)PAF_LOOPING : 0UL);
  en_bIsAnimLooping = bLooping;
  en_idCurrentAnimation = idAnimation;
  SetState(AMS_MOVING);
  if (en_pbo != nullptr) en_pbo->SetAbsolutePlacement(GetAnimatedPlacement());
  en_fPlayedAnimationLength = -1.0f;
}

void CAnimatedMoverEntity::PlayAnim(const IDENT &idAnimationName) { PlayAnimation(idAnimationName, FALSE); }

void CAnimatedMoverEntity::PlayAnimLoop(const IDENT &idAnimationName) { PlayAnimation(idAnimationName, TRUE); }

void CAnimatedMoverEntity::Start(const IDENT &idAnimationName) { PlayAnimLoop(idAnimationName); }

CString CAnimatedMoverEntity::PlayAnimWait(const IDENT &idAnimationName) {
  PlayAnimation(idAnimationName, FALSE);
  en_fPlayedAnimationLength =
    en_peaiAnimInstance != nullptr ? en_peaiAnimInstance->GetAnimLength(en_idCurrentAnimation) : 0.0f;
  en_mlidMacroLatentID.Arm();
  return en_mlidMacroLatentID.GetLabel();
}

void CAnimatedMoverEntity::Stop(void) { SetState(AMS_IDLE); }

void CAnimatedMoverEntity::WaitMoverToEndMoving(void) {
  if (en_fPlayedAnimationLength == -1.0f) return;
  ScheduleThink(en_fPlayedAnimationLength, &mdMethodThunk<&CAnimatedMoverEntity::OnLatentAnimationFinished>);
}

void CAnimatedMoverEntity::OnLatentAnimationFinished(void) { en_mlidMacroLatentID.Notify(); }

namespace {
constexpr SDeclEnumEntry _adeeAnimatedMoverState[] = {
  {AMS_IDLE, "AMS_IDLE", "Idle"},
  {AMS_MOVING, "AMS_MOVING", "Moving"},
};
constexpr SDeclArgument _adaAnimationName[] = {{"IDENT", "idAnimationName"}};
constexpr SDeclMember _admAnimatedMoverEntity[] = {
  MD_MEMBER(CAnimatedMoverEntity, en_pbo, mdByIndex(1)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CAnimatedMoverEntity, en_idOrgAnimation, "IDENT"),
  MD_MEMBER(CAnimatedMoverEntity, en_qvDefault, "QuatVect"),
  MD_MEMBER(CAnimatedMoverEntity, en_peaiAnimInstance, mdByIndex(0)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CAnimatedMoverEntity, en_fPlayedAnimationLength, "FLOAT"),
  MD_MEMBER(CAnimatedMoverEntity, en_amsState, "AnimatedMoverState"),
  MD_MEMBER(CAnimatedMoverEntity, en_bIsAnimLooping, "BOOL"),
  MD_MEMBER(CAnimatedMoverEntity, en_idCurrentAnimation, "IDENT"),
  MD_MEMBER(CAnimatedMoverEntity, en_bNetIsAnimLooping, "BOOL"),
  MD_MEMBER(CAnimatedMoverEntity, en_idNetCurrentAnimation, "IDENT"),
};
constexpr SDeclTypeLink _adtlAnimatedMoverMethods[] = {
  mdByIndex(10), mdByIndex(11), mdByIndex(12), mdByIndex(13), mdByIndex(14), mdByIndex(15), mdByIndex(16),
};
constexpr SDeclRecord _adrAnimatedMoverEntity[] = {
  mdPointerType(0, "CEntityAnimInstance*", "CEntityAnimInstance"),
  mdPointerType(1, "CKinematicBody*", "CKinematicBody"),
  mdEnum<AnimatedMoverState>("AnimatedMoverState", _adeeAnimatedMoverState),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 10, CAnimatedMoverEntity, PlayAnim, "void", _adaAnimationName),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 11, CAnimatedMoverEntity, PlayAnimLoop, "void", _adaAnimationName),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 12, CAnimatedMoverEntity, Start, "void", _adaAnimationName),
  MD_METHOD_FLAGGED(DTF_LATENT, 13, CAnimatedMoverEntity, PlayAnimWait, "LatentFuncID", _adaAnimationName),
  MD_METHOD_FLAGGED(0, 14, CAnimatedMoverEntity, WaitMoverToEndMoving, "void"),
  MD_METHOD_FLAGGED(0, 15, CAnimatedMoverEntity, OnLatentAnimationFinished, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 16, CAnimatedMoverEntity, Stop, "void"),
  mdStruct<CAnimatedMoverEntity>("CAnimatedMoverEntity").Base("SBaseEntity").Members(_admAnimatedMoverEntity)
    .Methods(_adtlAnimatedMoverMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/AnimatedMoverEntity", _adrAnimatedMoverEntity);
