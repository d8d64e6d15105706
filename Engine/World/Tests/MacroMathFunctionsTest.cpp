#include "Engine/World/MacroMathFunctions.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "ScriptLua/GenericArgStack.h"
#include <gtest/gtest.h>

namespace {

class CPlacedEntity : public CEntity {
public:
  QuatVect pe_qv = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void GetPlacement(QuatVect &qv) const override { qv = pe_qv; }
};

class CUnplacedEntity : public CEntity {
public:
  CDataType *mdGetDataType(void) const override { return nullptr; }
};

template<class T> void DeleteEntity(T *pen) {
  memUncount(pen, nullptr);
  delete pen;
}

}  // namespace

TEST(MacroMathFunctions, DistancesAndViewAnglesBetweenEntities) {
  CPlacedEntity *penA = new (nullptr) CPlacedEntity;
  CPlacedEntity *penB = new (nullptr) CPlacedEntity;
  // A turned by 90 degrees of heading: its forward (-Z) points along -X.
  penA->pe_qv = QuatVect(mthAnglesToQuaternion(Vector3f(MTH_PI / 2, 0, 0)), Vector3f(1, 0, 0));
  penB->pe_qv.v = Vector3f(-2, 0, 0);
  const Handle<CEntity> hA(penA), hB(penB);
  EXPECT_FLOAT_EQ(macGetDistance(hA, hB), 3.0f);
  const Vector3f vRel = macGetRelDistance3D(hA, hB);
  EXPECT_NEAR(vRel.x, 0.0f, 1e-5f);
  EXPECT_NEAR(vRel.z, -3.0f, 1e-5f);
  Vector3f vAngle = macGetViewAngle(hA, hB);
  EXPECT_NEAR(vAngle.x, 0.0f, 1e-4f);
  EXPECT_NEAR(vAngle.y, 0.0f, 1e-4f);
  penB->pe_qv.v = Vector3f(1, 0, 3);  // on A's left: a positive heading turns towards it
  vAngle = macGetViewAngle(hA, hB);
  EXPECT_NEAR(vAngle.x, 90.0f, 1e-3f);
  penB->pe_qv.v = Vector3f(1, 5, 0);  // straight up: pitch 90, heading 0
  vAngle = macGetViewAngle(hA, hB);
  EXPECT_NEAR(vAngle.y, 90.0f, 1e-3f);
  EXPECT_EQ(vAngle.x, 0.0f);

  // An entity class without a placement of its own is at the identity.
  CUnplacedEntity *penC = new (nullptr) CUnplacedEntity;
  const Handle<CEntity> hC(penC);
  EXPECT_FLOAT_EQ(macGetDistance(hA, hC), 1.0f);

  DeleteEntity(penB);
  EXPECT_EQ(macGetDistance(hA, hB), -1.0f);
  EXPECT_EQ(macGetDistance(hB, hA), -1.0f);
  EXPECT_EQ(macGetRelDistance3D(hA, hB), Vector3f(0, 0, 0));
  EXPECT_EQ(macGetViewAngle(hA, hB), Vector3f(0, 0, 0));
  DeleteEntity(penA);
  DeleteEntity(penC);
}

TEST(MacroMathFunctions, RndWarnsEveryTimeAndLenMeasures) {
  CLogLines ll(LL_WARNING);
  const FLOAT f = macRnd();
  macRnd();
  EXPECT_GE(f, 0.0f);
  EXPECT_LE(f, 1.0f);
  conWarning("\n");  // the warning carries no line end of its own
  const std::string strWarning = "macRnd function is obsolete, you should use mthRndF function instead";
  EXPECT_TRUE(ll.Has(strWarning + strWarning + "\n"));
  EXPECT_FLOAT_EQ(macLenV3f(Vector3f(3, 4, 0)), 5.0f);
}

// Found by name and called through the generic thunk on a generic argument
// stack: entity handles are read as handles, and a dead one (-1) gives -1.
TEST(MacroMathFunctions, GetDistanceByNameReadsHandles) {
  rttDeclareCore("Engine");
  CExceptionContext ec;
  CDeclaredGlobal *pdg = vmFindFunction(ec, "GetDistance", nullptr, TRUE);
  ASSERT_NE(pdg, nullptr) << ec.GetText();
  ASSERT_NE(pdg->GetThunk(), nullptr);
  CPlacedEntity *penA = new (nullptr) CPlacedEntity;
  CPlacedEntity *penB = new (nullptr) CPlacedEntity;
  penB->pe_qv.v = Vector3f(0, 0, -4);
  const Handle<CEntity> hA(penA), hB(penB);
  CDataType *pdtEntity = mdTypeOf<CEntity>();
  ASSERT_NE(pdtEntity, nullptr);
  {
    CGenericArgStack as;
    as.PushHandle(CMetaHandle::FromValue(hA.GetValue(), pdtEntity));
    as.PushHandle(CMetaHandle::FromValue(hB.GetValue(), pdtEntity));
    pdg->GetThunk()(as);
    EXPECT_FLOAT_EQ(as.GetFLOAT(-1), 4.0f);
  }
  {
    CGenericArgStack as;
    as.PushHandle(CMetaHandle::FromValue(hA.GetValue(), pdtEntity));
    as.PushHandle(CMetaHandle::FromValue((ULONG)-1, pdtEntity));
    pdg->GetThunk()(as);
    EXPECT_EQ(as.GetFLOAT(-1), -1.0f);
  }
  // A vector result comes back as a vector.
  {
    CGenericArgStack as;
    as.PushHandle(CMetaHandle::FromValue(hA.GetValue(), pdtEntity));
    as.PushHandle(CMetaHandle::FromValue(hB.GetValue(), pdtEntity));
    vmFindFunction(ec, "GetRelDistance3D", nullptr, TRUE)->GetThunk()(as);
    EXPECT_EQ(as.GetVector3f(-1), Vector3f(0, 0, -4));
  }
  DeleteEntity(penA);
  DeleteEntity(penB);
}
