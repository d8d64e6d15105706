// Bullet settings come from parameter files and saved games; a value the
// shooter cannot fire with takes a safe one and is reported once per class
// and member.
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Engine/Base/Log/Log.h"
#include <cmath>
#include <mutex>
#include <set>
#include <string>

namespace {

// Both uses of the set, the insert and the clear, hold the mutex.
struct SShooterRepairReports {
  std::mutex srr_mx;  // parameter files load on the loader threads too
  std::set<std::string> srr_setReported;  // "class.member"
};
// Made on first use and never deleted, so a report made while other static objects are built or
// destroyed still finds a live mutex and set.
SShooterRepairReports &ShooterRepairReports(void) {
  static SShooterRepairReports *psrr = new SShooterRepairReports;
  return *psrr;
}

// The key leaves out the bad value: after one report for "CShooterEntity.en_fRayRadius", bad radii
// in other shooters are still repaired, but silently.
void ReportShooterRepair(const char *strClass, const char *strMember, const char *strNewValue) {
  SShooterRepairReports &srr = ShooterRepairReports();
  {
    // The lock covers only the insert, whose second result is false for a key already there. The
    // warning is written after the release, so slow logging does not hold up another loader
    // thread.
    std::lock_guard<std::mutex> lock(srr.srr_mx);
    if (!srr.srr_setReported.insert(std::string(strClass) + "." + strMember).second) return;
  }
  conWarning("Member %1 of %2 holds a value the shooter cannot use; it takes %3.\n", CString(strMember),
             CString(strClass), CString(strNewValue));
}


}  // namespace

// Compares as a number because a file can hold a value that is no enumerator. Both ends of the
// range are accepted; a bullet type added outside it would be replaced here.
EBulletType shoSafeBulletType(EBulletType bt, const char *strClass, const char *strMember) {
  const SLONG sl = (SLONG)bt;
  if (sl >= BT_PHYSICAL && sl <= BT_ELECTRICITY) return bt;
  ReportShooterRepair(strClass, strMember, "BT_RAY_NO_TRAIL");
  return BT_RAY_NO_TRAIL;
}

EDamageType shoSafeDamageType(EDamageType dmt, const char *strClass, const char *strMember) {
  if (dmtIsDefined(dmt)) return dmt;
  ReportShooterRepair(strClass, strMember, "DMT_NONE");
  return DMT_NONE;
}

// Replaces only NaN and the infinities; negative or very large numbers pass unchanged.
FLOAT shoSafeFloat(FLOAT f, FLOAT fDefault, const char *strClass, const char *strMember) {
  if (std::isfinite(f)) return f;
  ReportShooterRepair(strClass, strMember, "its default");
  return fDefault;
}

// Sets no upper limit: FireVolley caps the count when it fires. A repaired count of 0 makes a
// volley without bullets.
INDEX shoSafeCount(INDEX ct, const char *strClass, const char *strMember) {
  if (ct >= 0) return ct;
  ReportShooterRepair(strClass, strMember, "0");
  return 0;
}

// After this, a repair that was already reported is reported once more.
void shoForgetRepairReports(void) {
  SShooterRepairReports &srr = ShooterRepairReports();
  std::lock_guard<std::mutex> lock(srr.srr_mx);
  srr.srr_setReported.clear();
}

void CShooterEntity::mdPostRead(void) {
  static const char strClass[] = "CShooterEntity";
  en_btBulletType = shoSafeBulletType(en_btBulletType, strClass, "en_btBulletType");
  en_dtDamageType = shoSafeDamageType(en_dtDamageType, strClass, "en_dtDamageType");
  en_ctBulletsToFire = shoSafeCount(en_ctBulletsToFire, strClass, "en_ctBulletsToFire");
  // The table holds addresses inside this shooter, so it is built anew on each call and cannot be
  // static.
  const struct {
    FLOAT *pf;
    FLOAT fDefault;
    const char *strName;
  } aFloats[] = {
    {&en_fBulletShootDistance, 100.0f, "en_fBulletShootDistance"},
    {&en_fTracerProbability, 0.1f, "en_fTracerProbability"},
    {&en_fBulletVelocity, 0.0f, "en_fBulletVelocity"},
    {&en_fBulletImpulse, -1.0f, "en_fBulletImpulse"},
    {&en_fBulletImpulseUpRatio, 0.0f, "en_fBulletImpulseUpRatio"},
    {&en_vPatternStretch.x, 0.0f, "en_vPatternStretch.x"},
    {&en_vPatternStretch.y, 0.0f, "en_vPatternStretch.y"},
    {&en_fScatteringDistance, 10.0f, "en_fScatteringDistance"},
    {&en_fScatteringRangeMin, 0.0f, "en_fScatteringRangeMin"},
    {&en_fScatteringRangeMax, 0.0f, "en_fScatteringRangeMax"},
    {&en_fMinScatteringHeading, 0.0f, "en_fMinScatteringHeading"},
    {&en_fMaxScatteringHeading, 0.0f, "en_fMaxScatteringHeading"},
    {&en_fMinScatteringPitch, 0.0f, "en_fMinScatteringPitch"},
    {&en_fMaxScatteringPitch, 0.0f, "en_fMaxScatteringPitch"},
    {&en_fPredictionRatio, 0.0f, "en_fPredictionRatio"},
    {&en_fRayRadius, 0.0f, "en_fRayRadius"},
    {&en_fUpEnergyMultiplier, 1.0f, "en_fUpEnergyMultiplier"},
  };
  for (const auto &f : aFloats) *f.pf = shoSafeFloat(*f.pf, f.fDefault, strClass, f.strName);
  // A placement that is not a number would aim every shot nowhere.
  const QuatVect &qv = en_qvShootOrigin;
  // One bad component resets the whole placement, position included, since half a placement would
  // mix old and default values.
  if (!(std::isfinite(qv.q.x) && std::isfinite(qv.q.y) && std::isfinite(qv.q.z) && std::isfinite(qv.q.w) &&
        std::isfinite(qv.v.x) && std::isfinite(qv.v.y) && std::isfinite(qv.v.z))) {
    en_qvShootOrigin = QuatVect::Identity();
    ReportShooterRepair(strClass, "en_qvShootOrigin", "its default");
  }
  // Bad offsets move to the centre of the pattern instead of being removed, so the later bullets
  // keep their own indices.
  for (INDEX i = 0; i < en_Pattern.Count(); i++) {
    Vector2f &v = en_Pattern.pat_avPattern[i];
    if (std::isfinite(v.x) && std::isfinite(v.y)) continue;
    v = Vector2f(0, 0);
    ReportShooterRepair(strClass, "en_Pattern.pat_avPattern", "0");
  }
  SBaseEntity::mdPostRead();
}
