// Aim and look queries of an operated puppet, and the drive a client sends
// to the server.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Network/NetFunctionCaller.h"
#include "Network/NetworkState.h"
#include "ScriptLua/GenericArgStack.h"

// Only one of the two movement inputs is used: vDriveSteer for a puppet that prefers turning
// control in third person, vTempo for the rest. Missing parameters select the tempo.
void CPuppetEntity::ApplyOperatorMove(const Vector3f &vLookAngles, const Vector3f &vDriveSteer, const Vector3f &vTempo) {
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  if (UsesThirdPersonView() && ppp != nullptr && ppp->pp_opOperatingParams.op_bPreferesTurningControl) {
    SendDriveSteerAndLook(vDriveSteer, vLookAngles);
  } else {
    SetDesiredTempoAndLookDir(vTempo, vLookAngles);
  }
}

void CPuppetEntity::SendDriveSteerAndLook(const Vector3f &vDriveSteer, const Vector3f &vLookAngles) {
  if (netIsClient()) {
    CGenericArgStack as;
    // The puppet's handle goes first, then the values in the order of this method's parameters.
    as.PushHandle(CMetaHandle(this, mdGetDataType()));
    as.PushVector3f(vDriveSteer);
    as.PushVector3f(vLookAngles);
    CExceptionContext ec;
    netGetFunctionCaller().Call_t(ec, as, IDENT("SetDriveSteerRatioAndLookDir"), 0);
    // A failed call is only logged, so the look below is still set.
    if (ec.HasException()) conError("%1\n", ec.GetText());
  }
  // The look turns at once here; the server's drive follows.
  SetDesiredLookDirEul(vLookAngles);
}

// The angles are relative to the puppet's own orientation, so zero means straight ahead. No target
// gives the same zero, and a caller that must tell the two apart has to check the target itself.
Vector3f CPuppetEntity::GetLookTargetDirLocalEul(void) {
  CEntity *penTarget = en_henLookTarget.Get();
  if (penTarget == nullptr) return Vector3f(0, 0, 0);
  QuatVect qvTarget;
  penTarget->GetPlacement(qvTarget);
  const QuatVect qvOwn = GetPlacement();
  const Vector3f vToTarget = qvTarget.v - qvOwn.v;
  const FLOAT fLength = Length(vToTarget);
  // A target at the puppet's own position lies straight ahead.
  if (!(fLength > 0.0f)) return Vector3f(0, 0, 0);
  // The conjugate of a unit quaternion is its inverse and takes the world direction into the
  // puppet's frame. For a puppet turned 90 degrees left with its target also due left, the result
  // is zero heading.
  const Vector3f vLocal = qvOwn.q.Conjugate().Rotate(vToTarget * (1.0f / fLength));
  return mthDirectionToAngles(vLocal);
}

// Reads the renderable's absolute placement, not the entity's, and gives zero angles while there
// is no renderable.
Vector3f CPuppetEntity::GetModelAngles(void) {
  if (en_pre == nullptr) return Vector3f(0, 0, 0);
  return mthQuaternionToAngles(en_pre->as_qvAbsPlacement.q);
}

QuatVect CPuppetEntity::GetPlacementCopy(void) { return GetPlacement(); }

// The answer is the same for every input: both flags set and 5.
FLOAT CPuppetEntity::GetWeaponAimParams(FLOAT fX, BOOL &bFirst, BOOL &bSecond) {
  (void)fX;
  bFirst = TRUE;
  bSecond = TRUE;
  return 5.0f;
}

void CPuppetEntity::OnFoeAcquired(void) {
  en_pnfNetFlags |= PNF_HAS_FOE;
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  // A value of -1 is left alone; any other is refilled to the full wound damage, so damage counted
  // before this foe is forgotten.
  if (ppp != nullptr && en_slDamageUntilWound != -1) en_slDamageUntilWound = ppp->pp_phpHealth.php_slWoundedDamage;
}
