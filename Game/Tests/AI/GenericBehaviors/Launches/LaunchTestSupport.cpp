/*
 * Gives the launch tests a world under their control and exact flights to compare with.
 * CLaunchParamsScope puts its own parameters in place of the global ones and drops the launch
 * tables at both ends, so that no table is used under a gravity it was not built for.
 * LaunchFixture keeps one such scope from SetUp to TearDown. A launcher has to be made before its
 * foe, since the foe is recorded in the foe manager of the launcher's brain.
 */
#include "Game/Tests/AI/GenericBehaviors/Launches/LaunchTestSupport.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

CDataType *CLtLauncher::mdGetDataType(void) const { return mdTypeOf<CLtLauncher>(); }
CDataType *CLtFoe::mdGetDataType(void) const { return mdTypeOf<CLtFoe>(); }

namespace {
constexpr SDeclRecord _adrLaunchTest[] = {
  mdStruct<CLtLauncher>("CLtLauncher").Base("CAatLeggedPuppet"),
  mdStruct<CLtFoe>("CLtFoe").Base("CAicPuppet"),
};
}  // namespace
MD_DECLARE_BLOCK("BehaviorActionsTest", "LaunchTest", _adrLaunchTest);

CLaunchParamsScope::CLaunchParamsScope(FLOAT fGravity, FLOAT fRadius) {
  lps_ggp.ggp_fDefaultGravity = fGravity;
  lps_ggp.ggp_fCaveDemonRadius = fRadius;
  lps_pggpSaved = prjGetGlobalGameJorrParams();
  prjSetGlobalGameJorrParams(&lps_ggp);
  // A table kept from before would be handed out again for the same speed, whatever the gravity is
  // now.
  aiFreeLaunchTables();
}

CLaunchParamsScope::~CLaunchParamsScope() {
  aiFreeLaunchTables();
  prjSetGlobalGameJorrParams(lps_pggpSaved);
}

void LaunchFixture::SetUp(void) {
  GenericBehaviorsFixture::SetUp();
  lf_plps = new CLaunchParamsScope;
}

void LaunchFixture::TearDown(void) {
  // Unregistering tells the reserving puppets while they still exist.
  for (CHidingSpot *phs : lf_aphsSpots) obDeleteObject(phs);
  lf_aphsSpots.clear();
  // Goes before the base fixture does, the reverse of the order in SetUp.
  delete lf_plps;
  lf_plps = nullptr;
  GenericBehaviorsFixture::TearDown();
}

CLtLauncher *LaunchFixture::NewLauncher(const Vector3f &vPosition) {
  CLtLauncher *pen = new (mdTypeOf<CLtLauncher>()) CLtLauncher;
  wldAddEntity(pen);
  pen->alp_qvPlacement.v = vPosition;
  pen->en_pnfNetFlags |= PNF_ALIVE;
  GiveBrain(pen, TRUE);
  return pen;
}

CLtFoe *LaunchFixture::GiveLaunchFoe(CPuppetEntity *pen, const Vector3f &vPosition, FLOAT fHeading) {
  CLtFoe *penFoe = new (mdTypeOf<CLtFoe>()) CLtFoe;
  wldAddEntity(penFoe);
  penFoe->ap_qvPlacement = QuatVect(mthAnglesToQuaternion(Vector3f(fHeading, 0, 0)), vPosition);
  penFoe->en_pnfNetFlags |= PNF_ALIVE;
  GiveBrain(penFoe, TRUE);
  pen->GetBrain()->GetFoeManager()->en_henFoe = penFoe->GetBrain();
  return penFoe;
}

CHidingSpot *LaunchFixture::AddSpot(HidingSpotType hst, const Vector3f &vPosition, FLOAT fHeading) {
  CHidingSpot *phs = new (mdTypeOf<CHidingSpot>()) CHidingSpot;
  phs->Set(hst, QuatVect(mthAnglesToQuaternion(Vector3f(fHeading, 0, 0)), vPosition), 2.0f, 2.0f, 2.0f);
  phs->RegisterWithWorld();
  lf_aphsSpots.push_back(phs);
  return phs;
}

FLOAT ltFlightHeightAt(FLOAT fSpeed, FLOAT fPitch, FLOAT fGravity, FLOAT fDistance) {
  // 30 m/s at 45 degrees under 30 m/s^2 needs 0.707 s for 15 m and is then 15 - 7.5 = 7.5 m up.
  const DOUBLE dT = fDistance / (fSpeed * std::cos((DOUBLE)fPitch));
  return (FLOAT)(fSpeed * std::sin((DOUBLE)fPitch) * dT - 0.5 * fGravity * dT * dT);
}

Vector3f ltFlightPointAt(const Vector3f &vStart, const Vector3f &vVelocity, FLOAT fGravity, FLOAT fDistance) {
  // Distance is measured over x and z only, so the velocity must not be vertical: the time below
  // would be a division by zero.
  const FLOAT fHorizontal = std::sqrt(vVelocity.x * vVelocity.x + vVelocity.z * vVelocity.z);
  const FLOAT fT = fDistance / fHorizontal;
  return vStart + vVelocity * fT - Vector3f(0, 0.5f * fGravity * fT * fT, 0);
}
