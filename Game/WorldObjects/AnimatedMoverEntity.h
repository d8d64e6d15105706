#pragma once
// The animated mover: an entity moved by an animation of its own, whose
// "AnimatedMover" target is placed relative to the mover's default
// placement. Its anim instance owns the queue the animation plays in.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/World/Entities/SBaseEntity.h"

class CEntityAnimInstance;

// The one target an animated mover's animations drive.
#define AM_TARGET_NAME "AnimatedMover"

class CAnimatedMoverEntity : public SBaseEntity {
public:
  // The placement the animation's target is relative to.
  QuatVect en_qvDefault = QuatVect::Identity();
  CEntityAnimInstance *en_peaiAnimInstance = nullptr;  // owned; null before it is made

  CAnimatedMoverEntity() = default;
  CAnimatedMoverEntity(const CAnimatedMoverEntity &) = delete;
  CAnimatedMoverEntity &operator=(const CAnimatedMoverEntity &) = delete;
  ~CAnimatedMoverEntity() override;
  CDataType *mdGetDataType(void) const override;

  // The placement the animation gives now: the default placement moved by
  // the target's evaluated position and rotation (none: the default).
  QuatVect GetAnimatedPlacement(void);
};
