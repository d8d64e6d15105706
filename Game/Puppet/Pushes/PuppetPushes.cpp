// Pushes, leaps and teleports that scripts and game code give a puppet
// outside its desired-tempo driving.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/PuppetConstants.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Physics/Bodies/Body.h"
#include <cmath>

namespace {
// The direction of a heading and pitch in degrees.
Vector3f PushDirection(FLOAT fHeadingDeg, FLOAT fPitchDeg) {
  return mthAnglesToDirection(Vector3f(mthDegToRad(fHeadingDeg), mthDegToRad(fPitchDeg), 0.0f));
}
BOOL AllFinite(FLOAT f1, FLOAT f2, FLOAT f3) { return std::isfinite(f1) && std::isfinite(f2) && std::isfinite(f3); }
}  // namespace

void CPuppetEntity::PushRel(FLOAT fHeading, FLOAT fPitch, FLOAT fForceImpulse) {
  if (!AllFinite(fHeading, fPitch, fForceImpulse)) return;
  const Vector3f vDir = GetPlacement().q.Rotate(PushDirection(fHeading, fPitch));
  ApplyForceImpulse(vDir * fForceImpulse);
}

void CPuppetEntity::PushAbs(FLOAT fHeading, FLOAT fPitch, FLOAT fForceImpulse) {
  if (!AllFinite(fHeading, fPitch, fForceImpulse)) return;
  // World pushes take the pitch the other way round: positive is down.
  ApplyForceImpulse(PushDirection(fHeading, -fPitch) * fForceImpulse);
}

void CPuppetEntity::ApplyForceImpulse(const Vector3f &vImpulse) {
  if (en_pbo == nullptr) return;
  // At the body's own position the push adds no spin.
  const Vector3f vPosition = en_pbo->as_qvAbsPlacement.v;
  en_pbo->AddImpulseAtPoint(vPosition, vImpulse);
  // Peers take the changed velocity afresh.
  en_ctClientVelocitySyncTrigger++;
  const CMetaHandle mhThis(this, mdGetDataType());
  if (dbgIsDebuggingAllowed() && dbgIsCategoryActive(dbg_idPuppetManualForceImpulse)) {
    const FLOAT fLength = Length(vImpulse);
    const Vector3f vDir = fLength > 0.0f ? vImpulse / fLength : Vector3f(0, 0, 0);
    dbgAddDebugVector(mhThis, dbg_idPuppetManualForceImpulse, "Manual vForceImpulse", vPosition, vDir, 0xffffff00UL,
                      0.015f);
  } else {
    dbgRemoveDebugObjects(mhThis, IDENT(), dbg_idPuppetManualForceImpulse);
  }
}

void CPuppetEntity::ScriptLeap(const IDENT &idLeap) { Leap(idLeap); }

void CPuppetEntity::ScriptTeleport(const Handle<CEntity> &henEntity, BOOL bSpawnEffect) {
  if (IsBeingDeleted()) return;
  CEntity *pen = henEntity.Get();
  if (pen == nullptr) {
    conInfo("Puppet::macTeleport() given entity ptr argument is NULL.\n");
    return;
  }
  Teleport(pen->GetPlacement(), bSpawnEffect);
}
