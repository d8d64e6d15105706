#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"

CDataType *CLeggedPuppetEntity::mdGetDataType(void) const { return mdTypeOf<CLeggedPuppetEntity>(); }
CDataType *CLeggedPuppetProperties::mdGetDataType(void) const { return mdTypeOf<CLeggedPuppetProperties>(); }

void CLeggedPuppetEntity::ConvertToRagdoll(void) {}
void CLeggedPuppetEntity::Step(const IDENT &, StepFootType) {}

void CLeggedPuppetEntity::OnActionAnimationBegin(void) { en_bLeggedLocomotionActive = FALSE; }

void CLeggedPuppetEntity::OnActionAnimationEnd(void) {
  if (en_bLeggedLocomotionActive) return;
  StartLeggedLocomotion();
  en_bLeggedLocomotionActive = TRUE;
}

// The locomotion reads the desired tempo afresh at every step and keeps no
// state of its own beyond the flag.
void CLeggedPuppetEntity::StartLeggedLocomotion(void) {}

void CLeggedPuppetEntity::SetLinearVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) {
  if (CMechanism *pmch = GetMechanism()) pmch->SetLinearVelocity(Vector3f(fX, fY, fZ));
}

static constexpr SDeclEnumEntry _adeeStepFootType[] = {
  {SFT_IGNORE, "SFT_IGNORE", "Ignore"},
  {SFT_LEFT_FOOT, "SFT_LEFT_FOOT", "Left foot"},
  {SFT_RIGHT_FOOT, "SFT_RIGHT_FOOT", "Right foot"},
};
static constexpr SDeclMember _admLeggedPuppetEntity[] = {
  MD_MEMBER(CLeggedPuppetEntity, en_bLeggedLocomotionActive, "BOOL"),
};
// Scripts make a legged rider fall out of its ride.
static constexpr SDeclTypeLink _adtlLeggedPuppetMethods[] = {mdByIndex(0)};
static constexpr SDeclRecord _adrLeggedPuppet[] = {
  mdFunctionType<&CPuppetEntity::FallOutFromTheRide>(0, "CLeggedPuppetEntity", "FallOutFromTheRide", "void")
    .Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&CPuppetEntity::FallOutFromTheRide>("CLeggedPuppetEntity::FallOutFromTheRide", 0),
  mdEnum<StepFootType>("StepFootType", _adeeStepFootType),
  mdStruct<CLeggedPuppetEntity>("CLeggedPuppetEntity").Base("CPuppetEntity").Display("Legged puppet")
    .Members(_admLeggedPuppetEntity).Methods(_adtlLeggedPuppetMethods),
  mdStruct<CLeggedPuppetProperties>("CLeggedPuppetProperties").Base("CPuppetProperties"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/LeggedPuppet", _adrLeggedPuppet);

CMovingAnimData CLeggedPuppetEntity::InvalidMovingAnimData(void) {
  CMovingAnimData mad;
  mad.mad_mapPose = MAP_INVALID;
  mad.mad_masSpeed = MAS_INVALID;
  mad.mad_madDirection = MAD_INVALID;
  mad.mad_marReadiness = MAR_INVALID;
  mad.mad_cssShieldStatus = CSS_INVALID;
  mad.mad_ceCharacterEmotion = CE_INVALID;
  return mad;
}
