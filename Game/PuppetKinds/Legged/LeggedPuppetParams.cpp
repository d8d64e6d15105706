// The legged parameters, their checks after a read and their reflection.
#include "Game/PuppetKinds/Legged/LeggedPuppetParams.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Engine/Reflection/Declare/Declare.h"

// Sets the defaults of the legged parameters, mends their floats after a read and declares them to
// the reflection. mdPostRead passes one owner name to the FixAfterRead of each part, and these
// compare their fields with a freshly built object through rvcFixFloat. The larger parts do it by
// a table of field, default and name that FixFloats walks. The declaration tables at the end are
// separate from the check tables, so a new float needs an entry in both.
CLeggedPuppetParams::CLeggedPuppetParams() {
  // Legged puppets walk every way but the one a legless kind needs
  // (bit 1), and turn on the spot rather than in circles.
  pp_maMovingAbilities.ma_maMovingAbilities = (MoveAbilities)-3;
  pp_maMovingAbilities.ma_bUseSteeringRadius = FALSE;
  pp_maMovingAbilities.ma_fInitialSteerRadius = 0.0f;
  pp_maMovingAbilities.ma_bAdjustSteeringRadius = FALSE;
}

CDataType *CLeggedPuppetParams::mdGetDataType(void) const { return mdTypeOf<CLeggedPuppetParams>(); }
CDataType *CGenericLeggedPuppetParams::mdGetDataType(void) const { return mdTypeOf<CGenericLeggedPuppetParams>(); }

namespace {

// One float to check. It points at the live field, so a table of these is valid only as long as
// the object it was built from.
struct SFloatDefault {
  FLOAT *pf;
  FLOAT fDefault;
  const char *strName;
};

// The table is taken by reference to an array, so its length is deduced and no count has to be
// kept in step with the entries.
template<size_t N> void FixFloats(const SFloatDefault (&afd)[N], const char *strOwner) {
  for (const SFloatDefault &fd : afd) rvcFixFloat(*fd.pf, fd.fDefault, strOwner, fd.strName);
}

}  // namespace

void CLPEnvironmentParams::FixAfterRead(const char *strOwner) {
  // A fresh object carries the initial values written in the header, so the defaults stand in one
  // place and a change there reaches this check by itself.
  const CLPEnvironmentParams pepDefault;
  // The table is built on each call and cannot be static, because it holds pointers into this very
  // object.
  const SFloatDefault afd[] = {
    {&pep_fAcceleration, pepDefault.pep_fAcceleration, "pep_fAcceleration"},
    {&pep_fDecceleration, pepDefault.pep_fDecceleration, "pep_fDecceleration"},
    {&pep_fSpeedMin, pepDefault.pep_fSpeedMin, "pep_fSpeedMin"},
    {&pep_fSpeedMax, pepDefault.pep_fSpeedMax, "pep_fSpeedMax"},
    {&pep_fWalkVelocity, pepDefault.pep_fWalkVelocity, "pep_fWalkVelocity"},
    {&pep_fWalkSpeedMin, pepDefault.pep_fWalkSpeedMin, "pep_fWalkSpeedMin"},
    {&pep_fWalkSpeedMax, pepDefault.pep_fWalkSpeedMax, "pep_fWalkSpeedMax"},
    {&pep_fMovingRotationMin, pepDefault.pep_fMovingRotationMin, "pep_fMovingRotationMin"},
    {&pep_fMovingRotationMax, pepDefault.pep_fMovingRotationMax, "pep_fMovingRotationMax"},
    {&pep_fStandingRotationMin, pepDefault.pep_fStandingRotationMin, "pep_fStandingRotationMin"},
    {&pep_fStandingRotationMax, pepDefault.pep_fStandingRotationMax, "pep_fStandingRotationMax"},
  };
  FixFloats(afd, strOwner);
}

void CLeggedPuppetBodyParams::FixAfterRead(const char *strOwner) {
  const CLeggedPuppetBodyParams lpbDefault;
  // The floats only: the spine pointer has no place here and may stay null. The -1 of the rotation
  // overrides is a finite number, so it passes as a real setting.
  const SFloatDefault afd[] = {
    {&lpbp_fMaxValidSlopeForJump, lpbDefault.lpbp_fMaxValidSlopeForJump, "lpbp_fMaxValidSlopeForJump"},
    {&lpbp_fJumpHeight, lpbDefault.lpbp_fJumpHeight, "lpbp_fJumpHeight"},
    {&lpbp_fFallHeight, lpbDefault.lpbp_fFallHeight, "lpbp_fFallHeight"},
    {&lpbp_fMaxLookAroundAngleH, lpbDefault.lpbp_fMaxLookAroundAngleH, "lpbp_fMaxLookAroundAngleH"},
    {&lpbp_fMaxLookAroundAngleP, lpbDefault.lpbp_fMaxLookAroundAngleP, "lpbp_fMaxLookAroundAngleP"},
    {&lpbp_fLookRotationOverride, lpbDefault.lpbp_fLookRotationOverride, "lpbp_fLookRotationOverride"},
    {&lpbp_fRenderableRotationOverride, lpbDefault.lpbp_fRenderableRotationOverride,
     "lpbp_fRenderableRotationOverride"},
    {&pbp_fViewHeightCrouch, lpbDefault.pbp_fViewHeightCrouch, "pbp_fViewHeightCrouch"},
    {&pbp_fViewHeightSwim, lpbDefault.pbp_fViewHeightSwim, "pbp_fViewHeightSwim"},
    {&pbp_fViewHeightDive, lpbDefault.pbp_fViewHeightDive, "pbp_fViewHeightDive"},
    {&pbp_fKeepBreathPeriod, lpbDefault.pbp_fKeepBreathPeriod, "pbp_fKeepBreathPeriod"},
  };
  FixFloats(afd, strOwner);
}

void CKnockOutParams::FixAfterRead(const char *strOwner) {
  // The sleep time is the one float of this struct; the other members are whole numbers and cannot
  // be infinite or not a number. A broken sleep time becomes 2 seconds.
  rvcFixFloat(kop_fKOSleep, CKnockOutParams().kop_fKOSleep, strOwner, "kop_fKOSleep");
}

void CLeggedPuppetParams::mdPostRead(void) {
  // Land, air and water share this owner name and the same field names, so a message about
  // pep_fSpeedMax does not tell which medium it came from.
  static const char strOwner[] = "CLeggedPuppetParams::mdPostRead()";
  lpp_pepLand.FixAfterRead(strOwner);
  lpp_pepAir.FixAfterRead(strOwner);
  lpp_pepWater.FixAfterRead(strOwner);
  lpp_lpbBody.FixAfterRead(strOwner);
  lpp_kopKnockOutParams.FixAfterRead(strOwner);
  // The base runs last, when the legged floats have already been mended.
  CPuppetParams::mdPostRead();
}

namespace {

// The macro writes the type "FLOAT" for each member, so it fits float members only.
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
// Again for floats only. The spine pointer in the table below is therefore written out, with
// mdByIndex(0) pointing to the smart pointer record that opens _adrLeggedPuppetParams.
#define LBP(Member, strDisplay) MD_MEMBER(CLeggedPuppetBodyParams, Member, "FLOAT").Display(strDisplay)
constexpr SDeclMember _admLeggedBodyParams[] = {
  LBP(lpbp_fMaxValidSlopeForJump, "Max walk slope"),
  LBP(lpbp_fJumpHeight, "Jump up height"),
  LBP(lpbp_fFallHeight, "Fall down height"),
  LBP(lpbp_fMaxLookAroundAngleH, "Max look H"),
  LBP(lpbp_fMaxLookAroundAngleP, "Max look P"),
  MD_MEMBER(CLeggedPuppetBodyParams, lpbp_psdPuppetSpineData, mdByIndex(0)).Display("Spine"),
  LBP(lpbp_fLookRotationOverride, "Head rotation override"),
  LBP(lpbp_fRenderableRotationOverride, "Legs rotation override"),
  LBP(pbp_fViewHeightCrouch, "View height (crouch)"),
  LBP(pbp_fViewHeightSwim, "View height (swim)"),
  LBP(pbp_fViewHeightDive, "View height (dive)"),
  LBP(pbp_fKeepBreathPeriod, "Keep breath period"),
};
#undef LBP
// These members carry number aliases besides their names. An alias belongs to its member, so it
// has to move along when the lines are reordered.
constexpr SDeclMember _admKnockOutParams[] = {
  MD_MEMBER(CKnockOutParams, kop_bCanBeInKO, "BOOL").Alias("10").Display("Can be in KO"),
  MD_MEMBER(CKnockOutParams, kop_slKOKickImpulse, "SLONG").Alias("11").Display("KO force impulse"),
  MD_MEMBER(CKnockOutParams, kop_slKODamage, "SLONG").Alias("12").Display("KO damage"),
  MD_MEMBER(CKnockOutParams, kop_fKOSleep, "FLOAT").Alias("13").Display("KO sleep time"),
};
// The types are given as text, which the compiler does not compare with the members. Each string
// has to match the name under which the struct is declared in the records below.
constexpr SDeclMember _admLeggedPuppetParams[] = {
  MD_MEMBER(CLeggedPuppetParams, lpp_pepLand, "CLPEnvironmentParams").Display("Land"),
  MD_MEMBER(CLeggedPuppetParams, lpp_pepAir, "CLPEnvironmentParams").Display("Air"),
  MD_MEMBER(CLeggedPuppetParams, lpp_pepWater, "CLPEnvironmentParams").Display("Water"),
  MD_MEMBER(CLeggedPuppetParams, lpp_lpbBody, "CLeggedPuppetBodyParams").Display("Legged body"),
  MD_MEMBER(CLeggedPuppetParams, lpp_kopKnockOutParams, "CKnockOutParams").Display("Knock out"),
};
// The smart pointer type has index 0, the number mdByIndex uses in the body table, so both have to
// change together. The three structs that were renamed also give their former names, and bases are
// named by text, so renaming a class touches those strings too.
constexpr SDeclRecord _adrLeggedPuppetParams[] = {
  mdSmartPointerType(0, "Ptr<CPuppetSpineData>", "CPuppetSpineData"),
  mdStruct<CLPEnvironmentParams>("CLPEnvironmentParams").FormerName("SPuppetEnvironmentParams")
    .Members(_admEnvironmentParams),
  mdStruct<CLeggedPuppetBodyParams>("CLeggedPuppetBodyParams").FormerName("SLeggedPuppetBodyParams")
    .Members(_admLeggedBodyParams),
  mdStruct<CKnockOutParams>("CKnockOutParams").FormerName("SKnockOutParams").Members(_admKnockOutParams),
  mdStruct<CLeggedPuppetParams>("CLeggedPuppetParams").Base("CPuppetParams").Members(_admLeggedPuppetParams),
  mdStruct<CGenericLeggedPuppetParams>("CGenericLeggedPuppetParams").Base("CLeggedPuppetParams")
    .Display("Generic legged puppet parameters"),
};

}  // namespace
// The block path is a plain string of its own and does not follow the folder of the source.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/Legged/LeggedPuppetParams", _adrLeggedPuppetParams);
