/*
 * Gives collision tests box hulls whose size and ray distance are plain fields, and a world to put
 * them in. The types are described to reflection in the PhysicsTest module, which phytDeclareTypes
 * sets up before the fixture creates its world. A hull from phytNewHull is only built and placed;
 * AddHull also activates it.
 */
#include "Engine/Physics/Tests/Support/PhysicsTestHull.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "ScriptLua/Interface/LuaScriptInterface.h"

std::vector<const CPhyTestHull *> *phyt_paphuRayTests = nullptr;

BOOL CPhyTestHull::TestRay(CCollisionRayCaster &crc) {
  // Recorded before the window check, so hulls the ray misses are listed too.
  if (phyt_paphuRayTests != nullptr) phyt_paphuRayTests->push_back(this);
  // Both ends are exclusive. With a window of 0 to 10, a hull at 4 hits and shrinks the window to
  // 4; another at 4 then misses.
  if (th_fRayHit < 0.0f || !(crc.rca_fMinDistance < th_fRayHit && th_fRayHit < crc.rca_fHitDistance)) return FALSE;
  crc.rca_fHitDistance = th_fRayHit;
  return TRUE;
}

CDataType *CPhyTestHull::mdGetDataType(void) const { return mdTypeOf<CPhyTestHull>(); }
CDataType *CPhyTestBody::mdGetDataType(void) const { return mdTypeOf<CPhyTestBody>(); }

static constexpr SDeclMember _admPhyTestHull[] = {
  MD_MEMBER(CPhyTestHull, th_vHalfSize, "Vector3f"),
};
static constexpr SDeclRecord _adrPhysicsTest[] = {
  mdStruct<CPhyTestHull>("CPhyTestHull").Base("CHull").Members(_admPhyTestHull),
  mdStruct<CPhyTestBody>("CPhyTestBody").Base("CBody"),
};
MD_DECLARE_BLOCK("PhysicsTest", "Types", _adrPhysicsTest);

void phytDeclareTypes(void) {
  sltDeclareScriptLua("Engine");
  // Runs for every test, so the module is declared only when it is not found.
  if (modFindModule("PhysicsTest") == nullptr) mdDeclareModule("PhysicsTest");
}

CPhyTestHull *phytNewHull(const Vector3f &vPosition, const Vector3f &vHalfSize) {
  CPhyTestHull *phu = new (mdTypeOf<CPhyTestHull>()) CPhyTestHull;
  phu->th_vHalfSize = vHalfSize;
  phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
  return phu;
}

static CScriptInterface *PhytCreateInterface(void) { return scrCreateInterface(); }

void PhysicsWorldFixture::SetUp() {
  phytDeclareTypes();
  scrSetInterfaceFactory(&PhytCreateInterface);
  m_pwo = new (mdTypeOf<CWorld>()) CWorld;
  wldSetCurrentWorld(m_pwo, FALSE);
  // Borrowed from the world, so valid only until TearDown releases it.
  m_pcd = m_pwo->wo_pcdCollision;
}

void PhysicsWorldFixture::TearDown() {
  // Releasing the world deletes it.
  wldSetCurrentWorld(nullptr, FALSE);
  scrSetInterfaceFactory(nullptr);
}

CPhyTestHull *PhysicsWorldFixture::AddHull(const Vector3f &vPosition, const Vector3f &vHalfSize) {
  CPhyTestHull *phu = phytNewHull(vPosition, vHalfSize);
  phu->Activate();
  return phu;
}
