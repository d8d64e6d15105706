// The legged parameters and their reflection.
#include "Game/PuppetKinds/Legged/LeggedPuppetParams.h"
#include "Engine/Reflection/Declare/Declare.h"

CLeggedPuppetParams::CLeggedPuppetParams() {
  // Legged puppets walk every way but the one a legless kind needs
  // (bit 1), and turn on the spot rather than in circles.
  pp_maMovingAbilities.ma_maMovingAbilities = (MoveAbilities)-3;
  pp_maMovingAbilities.ma_bUseSteeringRadius = FALSE;
  pp_maMovingAbilities.ma_fInitialSteerRadius = 0.0f;
  pp_maMovingAbilities.ma_bAdjustSteeringRadius = FALSE;
}

CDataType *CLeggedPuppetParams::mdGetDataType(void) const { return mdTypeOf<CLeggedPuppetParams>(); }

namespace {

#define LEP(Member, strDisplay) MD_MEMBER(CLPEnvironmentParams, Member, "FLOAT").Display(strDisplay)
constexpr SDeclMember _admEnvironmentParams[] = {
  LEP(pep_fAcceleration, "Acceleration"),
  LEP(pep_fDecceleration, "Deceleration"),
  LEP(pep_fSpeedMin, "Min speed"),
  LEP(pep_fSpeedMax, "Max speed"),
  LEP(pep_fWalkVelocity, "Walk velocity"),
  LEP(pep_fWalkSpeedMin, "Min walk speed"),
  LEP(pep_fWalkSpeedMax, "Max walk speed"),
  LEP(pep_fMovingRotationMin, "Min moving rotation"),
  LEP(pep_fMovingRotationMax, "Max moving rotation"),
  LEP(pep_fStandingRotationMin, "Min standing rotation"),
  LEP(pep_fStandingRotationMax, "Max standing rotation"),
};
#undef LEP
#define LBP(Member, strDisplay) MD_MEMBER(CLeggedPuppetBodyParams, Member, "FLOAT").Display(strDisplay)
constexpr SDeclMember _admLeggedBodyParams[] = {
  LBP(lpbp_fMaxValidSlopeForJump, "Max walk slope"),
  LBP(lpbp_fJumpHeight, "Jump up height"),
  LBP(lpbp_fFallHeight, "Fall down height"),
  LBP(lpbp_fMaxLookAroundAngleH, "Max look H"),
  LBP(lpbp_fMaxLookAroundAngleP, "Max look P"),
  LBP(lpbp_fLookRotationOverride, "Head rotation override"),
  LBP(lpbp_fRenderableRotationOverride, "Legs rotation override"),
  LBP(pbp_fViewHeightCrouch, "View height (crouch)"),
  LBP(pbp_fViewHeightSwim, "View height (swim)"),
  LBP(pbp_fViewHeightDive, "View height (dive)"),
  LBP(pbp_fKeepBreathPeriod, "Keep breath period"),
};
#undef LBP
constexpr SDeclMember _admLeggedPuppetParams[] = {
  MD_MEMBER(CLeggedPuppetParams, lpp_pepLand, "CLPEnvironmentParams").Display("Land"),
  MD_MEMBER(CLeggedPuppetParams, lpp_pepAir, "CLPEnvironmentParams").Display("Air"),
  MD_MEMBER(CLeggedPuppetParams, lpp_pepWater, "CLPEnvironmentParams").Display("Water"),
  MD_MEMBER(CLeggedPuppetParams, lpp_lpbBody, "CLeggedPuppetBodyParams").Display("Legged body"),
};
constexpr SDeclRecord _adrLeggedPuppetParams[] = {
  mdStruct<CLPEnvironmentParams>("CLPEnvironmentParams").FormerName("SPuppetEnvironmentParams")
    .Members(_admEnvironmentParams),
  mdStruct<CLeggedPuppetBodyParams>("CLeggedPuppetBodyParams").FormerName("SLeggedPuppetBodyParams")
    .Members(_admLeggedBodyParams),
  mdStruct<CLeggedPuppetParams>("CLeggedPuppetParams").Base("CPuppetParams").Members(_admLeggedPuppetParams),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/Legged/LeggedPuppetParams", _adrLeggedPuppetParams);
