#include "Engine/Physics/Tests/Support/PhysicsTestHull.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "ScriptLua/Interface/LuaScriptInterface.h"

CDataType *CPhyTestBody::mdGetDataType(void) const { return mdTypeOf<CPhyTestBody>(); }

static constexpr SDeclRecord _adrPhysicsHullTest[] = {
  mdStruct<CPhyTestBody>("CPhyTestBody").Base("CBody"),
};
MD_DECLARE_BLOCK("PhysicsTest", "HullTypes", _adrPhysicsHullTest);

void phytDeclareTypes(void) {
  sltDeclareScriptLua("Engine");
  if (modFindModule("PhysicsTest") == nullptr) mdDeclareModule("PhysicsTest");
}

CPhtTestHull *phytNewHull(const Vector3f &vPosition, FLOAT fHalf) {
  CPhtTestHull *phu = new (mdTypeOf<CPhtTestHull>()) CPhtTestHull;
  phu->phth_fHalf = fHalf;
  phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
  return phu;
}

static CScriptInterface *PhytCreateInterfaceForHulls(void) { return scrCreateInterface(); }

void PhysicsWorldFixture::SetUp() {
  phytDeclareTypes();
  scrSetInterfaceFactory(&PhytCreateInterfaceForHulls);
  m_pwo = new (mdTypeOf<CWorld>()) CWorld;
  wldSetCurrentWorld(m_pwo, FALSE);
  m_pcd = m_pwo->wo_pcdCollision;
}

void PhysicsWorldFixture::TearDown() {
  // Releasing the world deletes it.
  wldSetCurrentWorld(nullptr, FALSE);
  scrSetInterfaceFactory(nullptr);
}

CPhtTestHull *PhysicsWorldFixture::AddHull(const Vector3f &vPosition, FLOAT fHalf) {
  CPhtTestHull *phu = phytNewHull(vPosition, fHalf);
  phu->Activate();
  return phu;
}
