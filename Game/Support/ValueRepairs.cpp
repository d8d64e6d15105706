/*
 * Hands back usable values unchanged and replaces the others, so callers can assign the result
 * straight over what they read. The checks for floats, enumerations and counts send a replacement
 * through gmReportValueRepair, which logs once per "class.member" key. Those keys sit in one set
 * shared by every thread and guarded by its mutex. gmSafePlacement works apart from that and
 * reports nothing.
 */
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/String.h"
#include <cmath>
#include <mutex>
#include <set>
#include <string>

namespace {
struct SValueRepairReports {
  std::mutex vrr_mx;  // records are read on the loader threads too
  std::set<std::string> vrr_setReported;  // "class.member"
};
SValueRepairReports &ValueRepairReports(void) {
  // Allocated on first use and never deleted, so it can still be used by code that runs while
  // statics are destroyed at exit.
  static SValueRepairReports *pvrr = new SValueRepairReports;
  return *pvrr;
}
}  // namespace

void gmReportValueRepair(const char *strClass, const char *strMember, const char *strNewValue) {
  SValueRepairReports &vrr = ValueRepairReports();
  {
    std::lock_guard<std::mutex> lock(vrr.vrr_mx);
    // insert gives second == false for a key already present. The lock ends with this block, so
    // the log call below runs without it.
    if (!vrr.vrr_setReported.insert(std::string(strClass) + "." + strMember).second) return;
  }
  conWarning("Member %1 of %2 holds a value that cannot be used; it takes %3.\n", CString(strMember),
             CString(strClass), CString(strNewValue));
}

FLOAT gmSafeFloat(FLOAT f, FLOAT fDefault, const char *strClass, const char *strMember) {
  if (std::isfinite(f)) return f;
  gmReportValueRepair(strClass, strMember, "its default");
  return fDefault;
}

SLONG gmSafeEnum(SLONG sl, SLONG slMin, SLONG slMax, SLONG slSafe, const char *strClass, const char *strMember) {
  if (sl >= slMin && sl <= slMax) return sl;
  gmReportValueRepair(strClass, strMember, std::to_string(slSafe).c_str());
  return slSafe;
}

INDEX gmSafeCount(INDEX ct, const char *strClass, const char *strMember) {
  if (ct >= 0) return ct;
  gmReportValueRepair(strClass, strMember, "0");
  return 0;
}

void gmForgetValueRepairReports(void) {
  SValueRepairReports &vrr = ValueRepairReports();
  std::lock_guard<std::mutex> lock(vrr.vrr_mx);
  vrr.vrr_setReported.clear();
}

QuatVect gmSafePlacement(const QuatVect &qv) {
  QuatVect qvOut = qv;
  const Quaternion &q = qv.q;
  const FLOAT fLen2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  // Squaring can overflow: a component of 1e20 gives infinity in a 32-bit float, and the rotation
  // becomes the identity.
  if (!std::isfinite(fLen2) || fLen2 <= 0.0f) {
    qvOut.q = Quaternion(0, 0, 0, 1);
  } else {
    const FLOAT fInv = 1.0f / std::sqrt(fLen2);
    qvOut.q = Quaternion(q.x * fInv, q.y * fInv, q.z * fInv, q.w * fInv);
  }
  if (!std::isfinite(qvOut.v.x) || !std::isfinite(qvOut.v.y) || !std::isfinite(qvOut.v.z)) {
    qvOut.v = Vector3f(0, 0, 0);
  }
  return qvOut;
}
