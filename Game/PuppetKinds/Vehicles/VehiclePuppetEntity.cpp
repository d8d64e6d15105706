/*
 * Stands between the puppet core and the vehicle kinds, letting a kind see its parameters only
 * after their class is checked. The tuning queries and the control law of each step fetch them
 * through GetVehicleParams; when it yields null, the queries answer from the fallback tuning and
 * the control law is not run. An operator's movement wish goes either to the drive and steer
 * ratios or to the desired tempo and look, and a client sends the ratios off instead of setting
 * them.
 */
#include "Game/PuppetKinds/Vehicles/VehiclePuppetEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Network/NetworkState.h"

CDataType *CVehiclePuppetEntity::mdGetDataType(void) const { return mdTypeOf<CVehiclePuppetEntity>(); }

CPuppetParams *CVehiclePuppetEntity::GetVehicleParams(void) {
  // Get() moves the pointer to the successor of a replaced resource.
  CPuppetParams *ppp = en_pppPuppetParams.Get();
  // Going from a wrong resource to none is a change as well, so the message comes once for each.
  if (ppp != en_pppLastChecked) {
    en_pppLastChecked = ppp;
    en_bReportedInvalidParams = FALSE;
  }
  const IDENT idClass = GetOwnParamsClassName();
  CDataType *pdtClass = idClass.IsEmpty() ? nullptr : mdFindDataType(idClass);
  // Derived parameter classes pass too. This test is what lets a kind static_cast the parameters
  // in ReadTuning and LerpWithParams. An empty or unknown class name leaves pdtClass null, and
  // then no parameters are accepted.
  if (ppp != nullptr && pdtClass != nullptr && mdIsDerivedFrom(ppp->mdGetDataType(), pdtClass)) return ppp;
  if (!en_bReportedInvalidParams) {
    en_bReportedInvalidParams = TRUE;
    conError(GetInvalidParamsMessage(), CString(en_idPuppet.GetName()));
  }
  return nullptr;
}

SVehicleTuning CVehiclePuppetEntity::GetTuning(void) {
  const CPuppetParams *ppp = GetVehicleParams();
  return ppp != nullptr ? ReadTuning(*ppp) : GetFallbackTuning();
}

BOOL CVehiclePuppetEntity::PrefersTurningWithoutStrafing(void) {
  const CPuppetParams *ppp = GetVehicleParams();
  if (ppp == nullptr) return FALSE;
  return !(ppp->pp_maMovingAbilities.ma_maMovingAbilities & MA_CANSTRAFEH) &&
         ppp->pp_opOperatingParams.op_bPreferesTurningControl;
}

FLOAT CVehiclePuppetEntity::GetMaxSpeed(void) { return GetTuning().vt_fMaxSpeed; }

FLOAT CVehiclePuppetEntity::GetMaxAcceleration(void) {
  const CPuppetParams *ppp = GetVehicleParams();
  // The multiplier scales only values read from valid parameters: 5 with a multiplier of 2 gives
  // 10, while the fallback is returned as it is.
  return ppp != nullptr ? en_fAccelMultiplier * ReadTuning(*ppp).vt_fAcceleration : GetFallbackTuning().vt_fAcceleration;
}

FLOAT CVehiclePuppetEntity::GetMaxDeceleration(void) {
  const CPuppetParams *ppp = GetVehicleParams();
  return ppp != nullptr ? en_fDecelMultiplier * ReadTuning(*ppp).vt_fDeceleration : GetFallbackTuning().vt_fDeceleration;
}

Vector3f CVehiclePuppetEntity::GetMaxLocalSpeeds(void) { return GetTuning().vt_vMaxVelocities; }
BOOL CVehiclePuppetEntity::SlowsDownWhenTurning(void) { return GetTuning().vt_bSlowsDownWhenTurning; }
FLOAT CVehiclePuppetEntity::GetLookRotationSpeed(void) { return GetTuning().vt_fLookRotationSpeed; }

void CVehiclePuppetEntity::ApplyOperatorMove(const Vector3f &vLookAngles, const Vector3f &vDriveSteer,
                                             const Vector3f &vTempo) {
  // A stationary kind takes the tempo way even when RoutesToDriveSteer says TRUE; the tempo is
  // zeroed there, so only the look remains of the wish.
  if (IsStationary() || !RoutesToDriveSteer()) {
    SetDesiredTempoAndLookDir(vTempo, vLookAngles);
  } else if (netIsClient()) {
    // The server drives; the look turns here at once.
    SendDriveSteerAndLook(vDriveSteer, vLookAngles);
  } else {
    SetDriveSteerRatioAndLookDir(vDriveSteer, vLookAngles);
  }
}

void CVehiclePuppetEntity::SetDesiredTempoAndLookDir(const Vector3f &vTempo, const Vector3f &vAngles) {
  CPuppetEntity::SetDesiredTempoAndLookDir(IsStationary() ? Vector3f(0, 0, 0) : vTempo, vAngles);
}

void CVehiclePuppetEntity::LerpToDesiredVelocityAndLook(void) {
  if (CPuppetParams *ppp = GetVehicleParams()) LerpWithParams(*ppp);
}

BOOL CVehiclePuppetEntity::OperatorWatchesCamera(void) {
  const CBrainEntity *pbr = dynamic_cast<CBrainEntity *>(en_henOperator.Get());
  if (pbr == nullptr) return FALSE;
  CPuppetEntity *penPuppet = pbr->en_henPuppet.Get();
  // The world's camera counts only for a brain without a puppet. A brain whose puppet is not a
  // player gets FALSE, even while the world has a camera.
  if (penPuppet == nullptr) {
    CWorldInfoEntity *pwie = wldGetWorldInfo();
    return pwie != nullptr && pwie->GetCamera() != nullptr;
  }
  // Only players look through cameras.
  CPlayerPuppetEntity *pppl = dynamic_cast<CPlayerPuppetEntity *>(penPuppet);
  return pppl != nullptr && pppl->GetCurrentCamera() != nullptr;
}

namespace {

constexpr SDeclRecord _adrVehiclePuppet[] = {
  mdStruct<CVehiclePuppetEntity>("CVehiclePuppetEntity").Base("CPuppetEntity"),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/PuppetKinds/Vehicles/VehiclePuppet", _adrVehiclePuppet);
