#pragma once
// CLeggedPuppetEntity: the puppets that walk on legs. What the animation
// events call on them: a step of one foot at an attachment of the model, and
// the switch to a ragdoll. The legged kinds give these their bodies.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Game/Puppet/Entity/PuppetEntity.h"

// Which foot a step event names.
enum StepFootType : INDEX {
  SFT_IGNORE = 0,
  SFT_LEFT_FOOT = 1,
  SFT_RIGHT_FOOT = 2,
};

class CLeggedPuppetEntity : public CPuppetEntity {
public:
  CDataType *mdGetDataType(void) const override;
  // Lets the body fall as a ragdoll; a puppet without a ragdoll stays as it
  // is.
  virtual void ConvertToRagdoll(void);
  // A foot set down at the model's attachment; a puppet without feet of its
  // own ignores it.
  virtual void Step(const IDENT &idAttachment, StepFootType sft);
};
