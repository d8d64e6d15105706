/*
 * Turns the animation playing in the mover's own anim instance into a placement: the target's
 * position and rotation channels are evaluated into an offset, which is then applied to the
 * default placement. The destructor frees the instance, and its reflection flags keep it out of
 * saves and copies.
 */
#include "Game/WorldObjects/AnimatedMoverEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Animation/EntityAnimInstance.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Reflection/Declare/Declare.h"

CAnimatedMoverEntity::~CAnimatedMoverEntity() {
  if (en_peaiAnimInstance != nullptr) memDeleteTypedObject(en_peaiAnimInstance, mdTypeOf<CEntityAnimInstance>());
  en_peaiAnimInstance = nullptr;
}

CDataType *CAnimatedMoverEntity::mdGetDataType(void) const { return mdTypeOf<CAnimatedMoverEntity>(); }

QuatVect CAnimatedMoverEntity::GetAnimatedPlacement(void) {
  static const IDENT idTarget(AM_TARGET_NAME);
  // Starts as the identity, so that the product at the end is the plain default placement when the
  // evaluation does not begin.
  QuatVect qvAnimated = QuatVect::Identity();
  CAnimQueue *paq = en_peaiAnimInstance != nullptr ? en_peaiAnimInstance->eai_peaqQueue : nullptr;
  if (paq == nullptr) return en_qvDefault;
  if (mdlBeginEvaluation(paq)) {
    mdlEvaluatePositionChannel(qvAnimated.v, 1.0f, idTarget);
    mdlEvaluateRotationChannel(qvAnimated.q, idTarget);
  }
  mdlEndEvaluation(paq);
  // The default stands on the left: the offset is taken in the default placement's frame, not in
  // the world's.
  return en_qvDefault * qvAnimated;
}

namespace {
constexpr SDeclMember _admAnimatedMoverEntity[] = {
  MD_MEMBER(CAnimatedMoverEntity, en_qvDefault, "QuatVect"),
  MD_MEMBER(CAnimatedMoverEntity, en_peaiAnimInstance, mdByIndex(0)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
};
constexpr SDeclRecord _adrAnimatedMoverEntity[] = {
  mdPointerType(0, "CEntityAnimInstance*", "CEntityAnimInstance"),
  mdStruct<CAnimatedMoverEntity>("CAnimatedMoverEntity").Base("SBaseEntity").Members(_admAnimatedMoverEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/AnimatedMoverEntity", _adrAnimatedMoverEntity);
