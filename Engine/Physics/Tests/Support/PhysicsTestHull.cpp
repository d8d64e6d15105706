#include "Engine/Physics/Tests/Support/PhysicsTestHull.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "ScriptLua/Interface/LuaScriptInterface.h"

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
