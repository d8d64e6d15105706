// The wheeled vehicle's life, the answers of its queries, its damage rule,
// and the reflection of the wheeled vehicle classes.
#include "Game/PuppetKinds/Vehicles/Wheeled/WheeledVehiclePuppetEntity.h"
#include "Game/PuppetKinds/Vehicles/Wheeled/WheeledVehiclePuppetParams.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

CDataType *CWheeledVehiclePuppetEntity::mdGetDataType(void) const {
  return mdTypeOf<CWheeledVehiclePuppetEntity>();
}
// Each class overrides this for itself; without the override a CWheeledVehicleCharacterEntity
// would answer with the data type of CWheeledVehiclePuppetEntity.
CDataType *CWheeledVehicleCharacterEntity::mdGetDataType(void) const {
  return mdTypeOf<CWheeledVehicleCharacterEntity>();
}
CDataType *CWheeledVehiclePuppetProperties::mdGetDataType(void) const {
  return mdTypeOf<CWheeledVehiclePuppetProperties>();
}
CDataType *CWheeledVehicleCharacterProperties::mdGetDataType(void) const {
  return mdTypeOf<CWheeledVehicleCharacterProperties>();
}

CWheeledVehiclePuppetEntity::CWheeledVehiclePuppetEntity() { en_hjoCorrection = nullptr; }

void CWheeledVehiclePuppetEntity::mdPostRead(void) {
  static const char strOwner[] = "CWheeledVehiclePuppetEntity::mdPostRead()";
  // The control law walks the wheels by these counts.
  if (en_ctWheels < 0 || en_ctWheels > WHV_MAX_WHEELS) {
    // A count out of range drops to 0, not to the nearest bound: 13 gives 0, not 12.
    conWarning("%1: en_ctWheels %2 is outside 0..%3 in \"%4\"; no wheels are used.\n", strOwner, en_ctWheels,
               WHV_MAX_WHEELS, rvcReadFileName());
    en_ctWheels = 0;
  }
  // The count that was read is replaced by one taken from the wheels' flags, so the two agree.
  // This has to follow the range check, since the loop indexes the array by en_ctWheels.
  INDEX ctDriving = 0;
  for (INDEX i = 0; i < en_ctWheels; i++) ctDriving += en_awdWheelData[i].wd_bDriving ? 1 : 0;
  en_ctDrivingWheels = ctDriving;
  // All twelve entries are checked, also those past en_ctWheels.
  for (CWheelData &wd : en_awdWheelData) {
    // Member pointers let one loop serve every row; a new FLOAT of CWheelData needs a row here to
    // be checked. The radius falls back to 1 and not 0 because speeds are divided by it.
    static constexpr struct {
      FLOAT CWheelData::*pf;
      FLOAT fDefault;
      const char *strMember;
    } aFloats[] = {
      {&CWheelData::wd_fRadius, 1.0f, "wd_fRadius"},
      {&CWheelData::wd_fDrivingAngularVelocity, 1.0f, "wd_fDrivingAngularVelocity"},
      {&CWheelData::wd_fSteeringLimitLo, 0.0f, "wd_fSteeringLimitLo"},
      {&CWheelData::wd_fSteeringLimitHi, 0.0f, "wd_fSteeringLimitHi"},
      {&CWheelData::wd_fCurrentSteeringLimitDeg, 0.0f, "wd_fCurrentSteeringLimitDeg"},
      {&CWheelData::wd_fI, 1.0f, "wd_fI"},
    };
    for (const auto &f : aFloats) rvcFixFloat(wd.*f.pf, f.fDefault, strOwner, f.strMember);
  }
  // The base class runs last, so it finds the wheel data already repaired.
  CVehiclePuppetEntity::mdPostRead();
}

void CWheeledVehiclePuppetEntity::OnStep(void) {
  CVehiclePuppetEntity::OnStep();
  ThrowRidersOutWhenTipped();
}

void CWheeledVehiclePuppetEntity::ThrowRidersOutWhenTipped(void) {
  if (!IsWithinFallOutAngles()) FallOutAllRidersFromRide();
}

BOOL CWheeledVehiclePuppetEntity::SetCurrentMechanism(const IDENT &idMechanism, const IDENT &idCategory,
                                                      ULONG ulFlags) {
  // When the base class refuses, the wheel array keeps what it held. SetupWheels has to come
  // second because it reads the parts of en_pmch, the mechanism just set.
  if (!CVehiclePuppetEntity::SetCurrentMechanism(idMechanism, idCategory, ulFlags)) return FALSE;
  SetupWheels();
  return TRUE;
}

void CWheeledVehiclePuppetEntity::PreprocessDamage(CDamage &dmg) {
  // Skips the base class's preprocessing as a whole and leaves dmg as it came in.
  if (OperatorWatchesCamera()) return;
  CVehiclePuppetEntity::PreprocessDamage(dmg);
}

SVehicleTuning CWheeledVehiclePuppetEntity::ReadTuning(const CPuppetParams &ppp) {
  // The cast is unchecked: ppp must be of the class that GetOwnParamsClassName names.
  const CWheeledVehiclePuppetParams &wwpp = static_cast<const CWheeledVehiclePuppetParams &>(ppp);
  SVehicleTuning vt;
  vt.vt_fMaxSpeed = wwpp.wwpp_fMaxSpeed;
  vt.vt_fAcceleration = wwpp.wwpp_fVehicleAcceleration;
  vt.vt_fDeceleration = wwpp.wwpp_fVehicleDecceleration;
  // A car has no speeds per axis nor a rule of its own for turning: the
  // puppet's answers stand.
  vt.vt_vMaxVelocities = CPuppetEntity::GetMaxLocalSpeeds();
  // The qualified call binds to CPuppetEntity's own version and passes over any override further
  // down, as does the one above.
  vt.vt_bSlowsDownWhenTurning = CPuppetEntity::SlowsDownWhenTurning();
  return vt;
}

namespace {

constexpr SLONG _aslWheels[] = {WHV_MAX_WHEELS};
// The 0 in mdByIndex is the same 0 that mdArrayType carries below, so the two must change
// together.
constexpr SDeclMember _admWheeledVehiclePuppet[] = {
  MD_MEMBER(CWheeledVehiclePuppetEntity, en_awdWheelData, mdByIndex(0)),
  MD_MEMBER(CWheeledVehiclePuppetEntity, en_ctWheels, "INDEX"),
  MD_MEMBER(CWheeledVehiclePuppetEntity, en_ctDrivingWheels, "INDEX"),
};
// The type name spells out 12 by hand while _aslWheels follows WHV_MAX_WHEELS; a new limit needs
// the text changed as well.
constexpr SDeclRecord _adrWheeledVehiclePuppet[] = {
  mdArrayType(0, "CWheelData[12]", "CWheelData", (SLONG)sizeof(CWheelData), _aslWheels),
  mdStruct<CWheeledVehiclePuppetEntity>("CWheeledVehiclePuppetEntity").Base("CVehiclePuppetEntity")
    .Display("Wheeled vehicle puppet").Members(_admWheeledVehiclePuppet),
  mdStruct<CWheeledVehicleCharacterEntity>("CWheeledVehicleCharacterEntity").Base("CWheeledVehiclePuppetEntity")
    .Display("Wheeled vehicle character"),
  mdStruct<CWheeledVehiclePuppetProperties>("CWheeledVehiclePuppetProperties").Base("CPuppetProperties")
    .Display("Wheeled vehicle puppet"),
  mdStruct<CWheeledVehicleCharacterProperties>("CWheeledVehicleCharacterProperties")
    .Base("CWheeledVehiclePuppetProperties").Display("Wheeled vehicle character"),
};

}  // namespace
// The block's name leaves out the Wheeled folder, so it can't be derived from the file's path.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/PuppetKinds/Vehicles/WheeledVehiclePuppet", _adrWheeledVehiclePuppet);
