// The external joint: the physics step finds its joint overloaded, the
// joint comes apart, and a script waiting on the entity hears "Broken";
// joints that are not its own are left alone.

#include "Game/WorldObjects/Joints/ExternalJointEntity.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Joints/Kinds/BallJoint.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include "Engine/Base/Memory/HandleTable.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

CScriptInterface *EjeNoInterface(void) { return nullptr; }

class ExternalJoint : public testing::Test {
protected:
  CFixedTimeGame *ej_pgame = nullptr;
  CProjectInstance *ej_ppiSaved = prjGetProjectInstance();
  CWorld *ej_pwo = nullptr;
  Time ej_tmSaved = tim_tmCurrentTime;

  void SetUp() override {
    thrRegisterMainThread();
    sltDeclareScriptLua("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    scrSetInterfaceFactory(&EjeNoInterface);
    ej_pgame = new CFixedTimeGame;
    ej_pgame->ftg_tmNow = simSecondsToTime(5.0);
    ej_pgame->ftg_fStep = 0.05f;
    prjSetProjectInstance(ej_pgame);
    ej_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(ej_pwo, FALSE);
  }
  void TearDown() override {
    wldSetCurrentWorld(nullptr, FALSE);
    delete ej_pgame;
    prjSetProjectInstance(ej_ppiSaved);
    scrSetInterfaceFactory(nullptr);
    timSetCurrentTime(ej_tmSaved);
  }
  static CDynamicBody *NewBody(CEntity *penOwner, const Vector3f &vPosition) {
    CDynamicBody *pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
    pbo->as_penOwner = penOwner;
    pbo->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
    pbo->Activate();
    return pbo;
  }
};

}  // namespace

TEST_F(ExternalJoint, AnOverloadedOwnJointComesApartAndTellsTheWaitingScript) {
  CExternalJointEntity *pen = new (mdTypeOf<CExternalJointEntity>()) CExternalJointEntity;
  // A body hung from the world by a joint far too weak for its weight.
  CDynamicBody *pbo = NewBody(pen, Vector3f(0, 5, 0));
  CBallJoint *pjo = new (mdTypeOf<CBallJoint>()) CBallJoint;
  pjo->jo_fBreakForce = 1e-3f;
  pjo->Attach(pen, pbo, nullptr, QuatVect(Quaternion::Identity(), Vector3f(0, 6, 0)));
  pen->SetJoint(pjo);
  ASSERT_TRUE(pjo->IsEnabled());
  // A joint of the entity that is not its own stays as it is.
  CBallJoint joOther;
  joOther.Attach(pen, pbo, nullptr, QuatVect(Quaternion::Identity(), Vector3f(0, 6, 0)));
  CEventListenerInterface bl{"Broken"};
  CScriptInterface *psiOld = conSetCurrentConsole(&bl);
  pen->OnJointOverload(&joOther, 5.0f);
  EXPECT_TRUE(joOther.IsEnabled());
  EXPECT_TRUE(bl.eli_astrSent.empty());
  joOther.Detach();

  ej_pwo->wo_ppdPhysics->Step();
  EXPECT_FALSE(pjo->IsEnabled());
  EXPECT_EQ(pjo->jo_pboSrc, nullptr);
  EXPECT_EQ(pen->en_pjoJoint, pjo);  // still the entity's, to be linked again
  ASSERT_EQ(bl.eli_astrSent.size(), 1u);
  EXPECT_EQ(bl.eli_astrSent[0], "Broken");
  EXPECT_EQ(bl.eli_aulHandles[0], hndHandleFromObject(static_cast<CObject *>(pen)));
  // Without anyone to tell, the joint still comes apart.
  conSetCurrentConsole(nullptr);
  pjo->Attach(pen, pbo, nullptr, QuatVect(Quaternion::Identity(), Vector3f(0, 6, 0)));
  pen->OnJointOverload(pjo, 5.0f);
  EXPECT_FALSE(pjo->IsEnabled());
  EXPECT_EQ(bl.eli_astrSent.size(), 1u);
  conSetCurrentConsole(psiOld);
  pen->Delete();
  pbo->DeleteSubtree();
}
