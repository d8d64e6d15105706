// The joint kinds' fuzz entry run over damaged templates and joints: every
// kind's rows stay inside the block its maximum sized, whatever the bytes
// and values that no editor would write.

#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Fuzz/JointKindsFuzzing.h"
#include "Engine/Physics/Joints/JointKinds.h"
#include "Engine/Physics/Joints/Kinds/ConeJoint.h"
#include "Engine/Physics/Joints/Kinds/HingeJoint.h"
#include "Engine/Physics/Joints/Kinds/MotionJoints.h"
#include "Engine/Physics/Joints/Kinds/WheelJoint.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <limits>
#include <string>

namespace {

std::string JointKindBytes(CDataType *pdt, void *pv) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, pdt, pv);
  EXPECT_FALSE(ec.HasException());
  std::string str((size_t)strm.GetSize(), '\0');
  strm.SetPos_t(ec, 0);
  strm.Read_t(ec, str.data(), (SLONG)str.size());
  return str;
}

BOOL RunBytes(const std::string &str, BOOL &bRowsKept) {
  return phyFuzzJointKinds((const uint8_t *)str.data(), str.size(), bRowsKept);
}

}  // namespace

class JointKindsBytesTest : public PhysicsFixture {
protected:
  BOOL jkb_bWasMainThread = FALSE;
  // As in the fuzz process, the test runs as the main thread: what damaged
  // files queue for deletion goes at once instead of staying pending.
  void SetUp() override {
    jkb_bWasMainThread = thrIsMainThread();
    thrRegisterMainThread();
    PhysicsFixture::SetUp();
    phyFuzzAddJointFloor();
  }
  void TearDown() override {
    PhysicsFixture::TearDown();
    if (!jkb_bWasMainThread) thrUnregisterMainThread();
  }
};

TEST_F(JointKindsBytesTest, DamagedTemplatesOfEveryKindWriteNoRowPastTheirMaximum) {
  ULONG ulState = 0x2545F491u;
  const auto Next = [&ulState]() {
    ulState ^= ulState << 13;
    ulState ^= ulState >> 17;
    ulState ^= ulState << 5;
    return ulState;
  };
  for (JointKind eKind : PHY_TEMPLATE_JOINT_KINDS) {
    const SJointKind &jk = phyGetJointKind(eKind);
    SCOPED_TRACE(jk.jk_strTemplateClass);
    CDataType *pdt = mdFindDataTypeByName(jk.jk_strTemplateClass);
    ASSERT_NE(pdt, nullptr);
    CExceptionContext ec;
    CMetaPointer mp;
    mdCreateObject_t(mp, ec, pdt);
    ASSERT_FALSE(ec.HasException());
    const std::string strSeed = JointKindBytes(pdt, mp.mp_pvObject);
    mdDeleteObject(pdt, mp.mp_pvObject);
    BOOL bRowsKept = FALSE;
    ASSERT_TRUE(RunBytes(strSeed, bRowsKept));
    EXPECT_TRUE(bRowsKept);
    for (INDEX iRound = 0; iRound < 150; iRound++) {
      std::string str = strSeed;
      const INDEX ctChanges = 1 + Next() % 4;
      for (INDEX i = 0; i < ctChanges; i++) str[Next() % str.size()] = (char)(Next() & 0xFF);
      if (iRound % 5 == 0) str.resize(Next() % str.size());
      RunBytes(str, bRowsKept);
      EXPECT_TRUE(bRowsKept) << iRound;
    }
  }
  BOOL bRowsKept = FALSE;
  EXPECT_FALSE(RunBytes(std::string(), bRowsKept));
}

TEST_F(JointKindsBytesTest, ValuesThatAreNotFiniteWriteNoMoreRowsThanTheMaximum) {
  const FLOAT afValues[] = {std::numeric_limits<FLOAT>::quiet_NaN(), std::numeric_limits<FLOAT>::infinity(),
                            -std::numeric_limits<FLOAT>::infinity(), 0.0f, -1e30f, 1e30f};
  for (FLOAT f : afValues) {
    SCOPED_TRACE(f);
    BOOL bRowsKept = FALSE;
    CConeJointTemplate jtCone;
    jtCone.jt_fSwingX = f;
    jtCone.jt_fTwistLimit_Hi = f;
    jtCone.jt_fMotorVelocity = f;
    jtCone.jt_fMotorForce = 10.0f;
    ASSERT_TRUE(RunBytes(JointKindBytes(mdTypeOf<CConeJointTemplate>(), &jtCone), bRowsKept));
    EXPECT_TRUE(bRowsKept);
    CWheelJointTemplate jtWheel;
    jtWheel.jt_fc = f;
    jtWheel.jt_fk = -f;
    jtWheel.jt_fLimitLo_Steer = f;
    ASSERT_TRUE(RunBytes(JointKindBytes(mdTypeOf<CWheelJointTemplate>(), &jtWheel), bRowsKept));
    EXPECT_TRUE(bRowsKept);
    CHingeJointTemplate jtHinge;
    jtHinge.jt_fLoLimit = f;
    ASSERT_TRUE(RunBytes(JointKindBytes(mdTypeOf<CHingeJointTemplate>(), &jtHinge), bRowsKept));
    EXPECT_TRUE(bRowsKept);
    // A saved joint with such values, as a saved game may hold it.
    CConeJoint joCone;
    joCone.jo_fSwingY = f;
    joCone.jo_qDesiredDstInSrc = Quaternion(f, 0, 0, 1);
    joCone.jo_jolTwistLimit.jol_fFmax = f;
    ASSERT_TRUE(RunBytes(JointKindBytes(mdTypeOf<CConeJoint>(), &joCone), bRowsKept));
    EXPECT_TRUE(bRowsKept);
    CLinearMotionJoint joLinear;
    joLinear.jo_fAccelForce = f;
    joLinear.jo_im = 3;
    ASSERT_TRUE(RunBytes(JointKindBytes(mdTypeOf<CLinearMotionJoint>(), &joLinear), bRowsKept));
    EXPECT_TRUE(bRowsKept);
  }
}
