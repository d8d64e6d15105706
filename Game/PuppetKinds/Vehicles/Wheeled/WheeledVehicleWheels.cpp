// The wheels of a wheeled vehicle: collected from the parts of its
// mechanism when it is built, and the debug output about them.
#include "Game/PuppetKinds/Vehicles/Wheeled/WheeledVehiclePuppetEntity.h"
#include "Game/PuppetKinds/Vehicles/Wheeled/WheeledVehiclePuppetParams.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Joints/Kinds/WheelJoint.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include <cmath>

namespace {

// The first hull below the body, or null.
CHull *WhvFirstHullOf(const CBody *pbo) {
  // A part without a body is allowed here; WhvWheelRadius then warns and answers 1.
  if (pbo == nullptr) return nullptr;
  // Only direct children are looked at, and the first hull wins: a wheel with two hulls is
  // measured by the one that comes first in the sibling chain.
  for (CAspect *pas = pbo->as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) {
    if (CHull *phu = dynamic_cast<CHull *>(pas)) return phu;
  }
  return nullptr;
}

// The radius of a round primitive; 1 for any other hull, with a message
// when the hull is missing or no primitive at all.
FLOAT WhvWheelRadius(const CBody *pbo) {
  const CHull *phu = WhvFirstHullOf(pbo);
  if (phu == nullptr) {
    conWarning("Can't find wheel hull!\n");
    return 1.0f;
  }
  const CPrimitiveHull *phuPrimitive = dynamic_cast<const CPrimitiveHull *>(phu);
  if (phuPrimitive == nullptr) {
    conWarning("Wheel hull is not a round primitive!\n");
    return 1.0f;
  }
  const CPrimitiveDesc &pd = phuPrimitive->hu_pdPrimitive;
  // Other primitives, a box for example, get 1 without a message.
  if (pd.pd_prtType != PRT_SPHERE && pd.pd_prtType != PRT_CAPSULE && pd.pd_prtType != PRT_CYLINDER) return 1.0f;
  // The X size is taken as the diameter: 0.8 gives a radius of 0.4.
  const FLOAT fRadius = pd.pd_fSizeX * 0.5f;
  // The driving speed is divided by the radius.
  return std::isfinite(fRadius) && fRadius > 0.0f ? fRadius : 1.0f;
}

}  // namespace

void CWheeledVehiclePuppetEntity::TakeWheel(CWheelData &wd, CBody *pbo, CJoint *pjo,
                                            const CMechanismPartParameters &mpp, FLOAT fMaxSpeed) {
  // Both casts are unchecked and pjo is dereferenced at once; they hold because SetupWheels has
  // tested the joint and the parameters with dynamic_cast before calling.
  const CMechanismPartParametersWheel &mppw = static_cast<const CMechanismPartParametersWheel &>(mpp);
  const CWheelJoint &jo = static_cast<const CWheelJoint &>(*pjo);
  // Resets the slot, so nothing stays from an earlier mechanism and wd_fI has its default when
  // there is no body.
  wd = CWheelData();
  wd.wd_fRadius = WhvWheelRadius(pbo);
  // Speed over radius: 30 m/s with a radius of 0.5 gives 60. WhvWheelRadius answers only finite
  // values above 0, so the division is defined.
  wd.wd_fDrivingAngularVelocity = fMaxSpeed / wd.wd_fRadius;
  wd.wd_fSteeringLimitLo = jo.jo_jolSteerLimit.jol_fLoStop;
  wd.wd_fSteeringLimitHi = jo.jo_jolSteerLimit.jol_fHiStop;
  wd.wd_hbo = pbo;
  wd.wd_hjoWheel = pjo;
  wd.wd_bDriving = mppw.mppw_bDriving;
  wd.wd_bSteering = mppw.mppw_bSteering;
  wd.wd_bInvertSteering = mppw.mppw_bInvertSteering;
  if (pbo != nullptr) {
    const Matrix33f mI = pbo->GetInertiaTensor();
    // Boils the inertia down to one number, the length of the tensor's diagonal: 2, 3 and 6 give
    // 7. The other elements are ignored.
    wd.wd_fI = Length(Vector3f(mI.m00, mI.m11, mI.m22));
  }
}

void CWheeledVehiclePuppetEntity::SetupWheels(void) {
  const CWheeledVehiclePuppetParams *pwwpp = static_cast<const CWheeledVehiclePuppetParams *>(GetVehicleParams());
  // Without parameters the wheels stay as they were, as nothing has been cleared yet; without a
  // mechanism the wheel count below becomes 0.
  if (pwwpp == nullptr) return;
  en_ctWheels = 0;
  if (en_pmch == nullptr) return;
  en_ctDrivingWheels = 0;
  BOOL bReportedSurplus = FALSE;
  for (INDEX iPart = 0; iPart < en_pmch->GetPartCount(); iPart++) {
    const CMechanismPart &mp = en_pmch->mch_aptMechanismParts[iPart];
    // dynamic_cast turns null into null, so parts lacking a joint or parameters are skipped by the
    // same two tests.
    if (dynamic_cast<CWheelJoint *>(mp.mp_pjoJoint) == nullptr) continue;
    if (dynamic_cast<CMechanismPartParametersWheel *>(mp.mp_pmppParameters) == nullptr) continue;
    // With 14 wheel parts the 13th gives the warning and the 14th is passed over silently.
    if (en_ctWheels >= WHV_MAX_WHEELS) {
      if (!bReportedSurplus) {
        conWarning("Wheeled vehicle puppet %1 has more than %2 wheels; only the first %2 are used.\n",
                   CString(en_idPuppet.GetName()), WHV_MAX_WHEELS);
        bReportedSurplus = TRUE;
      }
      continue;
    }
    // en_ctWheels is both the count so far and the next free slot, so a wheel's index is not its
    // part's index: if part 0 is no wheel, part 1 may take slot 0.
    CWheelData &wd = en_awdWheelData[en_ctWheels];
    TakeWheel(wd, mp.mp_pboBody, mp.mp_pjoJoint, *mp.mp_pmppParameters, pwwpp->wwpp_fMaxSpeed);
    if (wd.wd_bDriving) en_ctDrivingWheels++;
    en_ctWheels++;
  }
}

void CWheeledVehiclePuppetEntity::PrintWheelCounts(void) {
  INDEX ctDriving = 0, ctSteering = 0, ctInverted = 0;
  for (INDEX i = 0; i < en_ctWheels && i < WHV_MAX_WHEELS; i++) {
    const CWheelData &wd = en_awdWheelData[i];
    ctDriving += wd.wd_bDriving ? 1 : 0;
    ctSteering += wd.wd_bSteering ? 1 : 0;
    ctInverted += wd.wd_bInvertSteering ? 1 : 0;
  }
  // All three calls pass the same three counts; the number after the percent sign picks the one
  // printed.
  conDebug("%1 driving wheels\n", ctDriving, ctSteering, ctInverted);
  conDebug("%2 steering wheels\n", ctDriving, ctSteering, ctInverted);
  conDebug("%3 inverted steering wheels\n", ctDriving, ctSteering, ctInverted);
}

void CWheeledVehiclePuppetEntity::PrintWheel(INDEX iWheel) {
  // An index without a collected wheel prints nothing; the second upper bound keeps the access
  // inside the array whatever en_ctWheels holds.
  if (iWheel < 0 || iWheel >= en_ctWheels || iWheel >= WHV_MAX_WHEELS) return;
  const CWheelData &wd = en_awdWheelData[iWheel];
  conDebug("Wheel %1 %2 %3 %4\n", iWheel, wd.wd_bDriving ? "Driving" : "", wd.wd_bSteering ? "Steering" : "",
           wd.wd_bInvertSteering ? "Inverted" : "");
}
