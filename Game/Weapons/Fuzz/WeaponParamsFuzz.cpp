// Any bytes as a weapon's parameter file and as its rendering-parameter
// file (binary or text metadata): what is read is repaired after reading,
// so every FLOAT the weapon takes of it is a number and the shots to
// reload are not negative, and the records are deleted again.

#include "Game/Weapons/Params/WeaponParams.h"
#include "Game/Weapons/Kinds/Shooters/MiniGunWeapon.h"
#include "Game/Weapons/Kinds/Shooters/TommyGunWeapon.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Infinity fails here just as NaN does, and one bad component is enough to fail the whole vector.
BOOL WeaponVectorIsFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void CheckWeaponParams(CBaseWeaponParams &bwp) {
  // Zero passes: only a negative count of shots breaks the rule.
  FUZZ_CHECK(bwp.bwp_ctFiresToReload >= 0);
  // The list is kept by hand, so a FLOAT added to the parameters is checked only once it is named
  // here as well.
  const FLOAT afValues[] = {
    bwp.bwp_fChargingTime, bwp.bwp_fChargingAutoFireTime, bwp.bwp_fMinRecoilDuration, bwp.bwp_fMaxRecoilDuration,
    bwp.bwp_fReloadDuration, bwp.bwp_fOffsetX, bwp.bwp_fOffsetY, bwp.bwp_fOffsetZ, bwp.bwp_fFrequencyX,
    bwp.bwp_fFrequencyY, bwp.bwp_fOffsetZExponent, bwp.bwp_fLaunchVelocityMin, bwp.bwp_fLaunchVelocityMax,
    bwp.bwp_fDoubleWeaponFireDelay, bwp.bwp_fSpinUpTime, bwp.bwp_fSpinDownTime, bwp.bwp_fSpinSpeed,
  };
  for (FLOAT f : afValues) FUZZ_CHECK(std::isfinite(f));
  // The bullet weapons' parameters carry the bullets' values as well.
  if (!mdIsDerivedFrom(bwp.mdGetDataType(), mdTypeOf<CBaseScatterWeaponParams>())) return;
  // The cast relies on the type test above. The record arrives as a base reference, but its own
  // data type decides, so bytes that name a scatter weapon's type get the second round of checks
  // too.
  const CBaseScatterWeaponParams &bswp = static_cast<const CBaseScatterWeaponParams &>(bwp);
  const FLOAT afBullets[] = {
    bswp.bswp_fScatterDistance, bswp.bswp_fScatterRadiusMin, bswp.bswp_fScatterRadiusMax,
    bswp.bswp_vPatternStretch.x, bswp.bswp_vPatternStretch.y, bswp.bswp_fBulletVelocity, bswp.bswp_fBulletRange,
    bswp.bswp_fTracerProbability, bswp.bswp_fBulletImpulse, bswp.bswp_fBulletImpulseUpRatio,
    bswp.bswp_fUpEnergyMultiplier,
  };
  for (FLOAT f : afBullets) FUZZ_CHECK(std::isfinite(f));
}

// Writes a default-built T as one seed. T's type must already be declared, which is why the calls
// come after fuzzDeclareEngine.
template<class T> void WriteWeaponParamsSeed(const char *strName) {
  T *pwp = new (mdTypeOf<T>()) T;
  fuzzWriteSeed("WeaponParamsFuzz", strName, filFuzzObjectBytes(mdTypeOf<T>(), pwp));
  obDeleteObject(pwp);
}

void CheckWeaponRenderingParams(CBaseWeaponRenderingParams &bwrp) {
  FUZZ_CHECK(WeaponVectorIsFinite(bwrp.bwrp_vPosition) && WeaponVectorIsFinite(bwrp.bwrp_vAngle));
  FUZZ_CHECK(WeaponVectorIsFinite(bwrp.bwrp_vPositionDoubleWeapon) && WeaponVectorIsFinite(bwrp.bwrp_vAngleDoubleWeapon));
  FUZZ_CHECK(std::isfinite(bwrp.bwrp_fFOV) && std::isfinite(bwrp.bwrp_fFOVDoubleWeapon));
  FUZZ_CHECK(std::isfinite(bwrp.bwrp_fBobbingMul) && std::isfinite(bwrp.bwrp_fFrontClipDist));
}

}  // namespace

// Does its work only when a seed folder is set. Otherwise it returns before declaring anything, so
// the input function below has to declare the types for itself.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzDeclareEngine();
  if (modFindModule("Input") == nullptr) mdDeclareModule("Input");
  CBaseWeaponParams *pbwp = new (mdTypeOf<CBaseWeaponParams>()) CBaseWeaponParams;
  pbwp->bwp_ctFiresToReload = 6;
  fuzzWriteSeed("WeaponParamsFuzz", "params", filFuzzObjectBytes(mdTypeOf<CBaseWeaponParams>(), pbwp));
  obDeleteObject(pbwp);
  WriteWeaponParamsSeed<CTommyGunWeaponParams>("tommygun");
  WriteWeaponParamsSeed<CMiniGunWeaponParams>("minigun");
  CBaseWeaponRenderingParams *pbwrp = new (mdTypeOf<CBaseWeaponRenderingParams>()) CBaseWeaponRenderingParams;
  fuzzWriteSeed("WeaponParamsFuzz", "rendering", filFuzzObjectBytes(mdTypeOf<CBaseWeaponRenderingParams>(), pbwrp));
  obDeleteObject(pbwrp);
  // Ends the process once the seeds are written, so a seed run never goes on to try inputs.
  exit(0);
}

// The same bytes are read twice, once for each kind of record. A read that gives no record is a
// normal outcome and skips its checks; only a record that was read can fail.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  // The limit is 1048576 bytes: an input of exactly that size still runs, and one byte more is
  // skipped.
  if (ctSize > (1 << 20)) return 0;
  fuzzDeclareEngine();
  // The vibrations name a type of the input module.
  if (modFindModule("Input") == nullptr) mdDeclareModule("Input");
  Ptr<CBaseWeaponParams> pbwp(filFuzzReadObject<CBaseWeaponParams>(pubData, ctSize));
  if (pbwp.Get() != nullptr) CheckWeaponParams(*pbwp);
  // Lets go of the first record before the bytes are read again, so the two passes do not overlap.
  pbwp = nullptr;
  Ptr<CBaseWeaponRenderingParams> pbwrp(filFuzzReadObject<CBaseWeaponRenderingParams>(pubData, ctSize));
  if (pbwrp.Get() != nullptr) CheckWeaponRenderingParams(*pbwrp);
  pbwrp = nullptr;
  // Comes last, after both pointers have let go of their records, so that the next input starts
  // without this one's files.
  fuzzForgetFiles();
  return 0;
}
