// The range function caller: its range is the box of its sizes centred on
// its position whatever its rotation, bounds included; a base class name
// reaches derived classes; functions level scripts may not call are
// refused with a logged line per entity while the others go on; and sizes
// read from files that are no numbers take their defaults.
#include "Game/Tests/LevelLogic/Spawning/DeliveryTestSupport.h"
#include "Game/LevelLogic/Logic/Copying/RangeFunctionCallerEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Calls/LevelContent.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Base/Log/Exception.h"
#include <gtest/gtest.h>
#include <limits>

// Counts the calls of its two functions: one open to level scripts, one
// not. Stands where the test puts it.
class CRfcTarget : public CBaseEntity {
public:
  QuatVect rt_qvPlacement = QuatVect::Identity();
  INDEX rt_ctOpen = 0;
  INDEX rt_ctClosed = 0;
  CDataType *mdGetDataType(void) const override;
  void SetPlacement(const QuatVect &qv) override { rt_qvPlacement = qv; }
  void GetPlacement(QuatVect &qv) const override { qv = rt_qvPlacement; }
  using CEntity::GetPlacement;
  void Open(void) { rt_ctOpen++; }
  void Closed(void) { rt_ctClosed++; }
};
class CRfcDerived : public CRfcTarget {
public:
  CDataType *mdGetDataType(void) const override;
};

CDataType *CRfcTarget::mdGetDataType(void) const { return mdTypeOf<CRfcTarget>(); }
CDataType *CRfcDerived::mdGetDataType(void) const { return mdTypeOf<CRfcDerived>(); }

namespace {
constexpr SDeclTypeLink _adtlRfcMethods[] = {mdByIndex(0), mdByIndex(1)};
constexpr SDeclRecord _adrRangeCallerTest[] = {
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 0, CRfcTarget, Open, "void"),
  MD_METHOD(1, CRfcTarget, Closed, "void"),
  mdStruct<CRfcTarget>("CRfcTarget").Base("CBaseEntity").Methods(_adtlRfcMethods),
  mdStruct<CRfcDerived>("CRfcDerived").Base("CRfcTarget"),
};
}  // namespace
MD_DECLARE_BLOCK("RangeCallerTest", "RangeCallerTest", _adrRangeCallerTest);

namespace {

class RangeFunctionCaller : public DeliveryFixture {
protected:
  void SetUp(void) override {
    DeliveryFixture::SetUp();
    if (modFindModule("RangeCallerTest") == nullptr) mdDeclareModule("RangeCallerTest");
    else mdDeclareModuleBlocks("RangeCallerTest");
  }
  void TearDown(void) override {
    gmForgetValueRepairReports();
    DeliveryFixture::TearDown();
  }
  CRangeFunctionCallerProperties *NewProperties(const QuatVect &qv, const Vector3f &vSize) {
    CRangeFunctionCallerProperties *prfcp =
      new (mdTypeOf<CRangeFunctionCallerProperties>()) CRangeFunctionCallerProperties;
    prfcp->ep_qvPlacement = qv;
    prfcp->SetEditorSize(vSize);
    Keep(prfcp);
    return prfcp;
  }
  static CRangeFunctionCallerEntity *Place(CRangeFunctionCallerProperties *prfcp) {
    CRangeFunctionCallerEntity *pen = new (mdTypeOf<CRangeFunctionCallerEntity>()) CRangeFunctionCallerEntity;
    wldAddEntity(pen);
    prfcp->ep_penEntity = pen;
    pen->OnCreate(prfcp);
    pen->OnUpdateProperties(prfcp);
    return pen;
  }
  template<class T = CRfcTarget> static T *AddTarget(const Vector3f &v) {
    T *pen = new (mdTypeOf<T>()) T;
    wldAddEntity(pen);
    pen->SetPlacement(QuatVect(Quaternion::Identity(), v));
    return pen;
  }
};

}  // namespace

TEST_F(RangeFunctionCaller, ItsRangeIsAxisAlignedBoundsIncludedAndReachesDerivedClasses) {
  // Width 4 along x and length 10 along z, turned by 90 degrees of heading.
  const QuatVect qv(mthAnglesToQuaternion(Vector3f(1.5707964f, 0, 0)), Vector3f(10, 0, 0));
  CRangeFunctionCallerEntity *pen = Place(NewProperties(qv, Vector3f(4, 2, 10)));
  EXPECT_EQ(pen->en_boxRange, Box3f(8, -1, -5, 12, 1, 5));
  const struct {
    Vector3f v;
    BOOL bDerived;
    BOOL bCalled;
  } atc[] = {
    {Vector3f(10, 0, 4.5f), FALSE, TRUE},  // inside along z, outside if the box turned
    {Vector3f(12.5f, 0, 0), FALSE, FALSE},  // outside along x, inside if the box turned
    {Vector3f(12, 1, -5), FALSE, TRUE},    // on a corner
    {Vector3f(8, -1, 5), TRUE, TRUE},      // on the opposite corner, derived
    {Vector3f(8, -1.001f, 0), TRUE, FALSE},
  };
  std::vector<CRfcTarget *> apen;
  for (const auto &tc : atc) apen.push_back(tc.bDerived ? AddTarget<CRfcDerived>(tc.v) : AddTarget(tc.v));
  pen->CallInRange("CRfcTarget", "Open");
  for (size_t i = 0; i < apen.size(); i++) EXPECT_EQ(apen[i]->rt_ctOpen, atc[i].bCalled ? 1 : 0) << i;
  // The derived name reaches only the derived; a name no class has, none.
  pen->CallInRange("CRfcDerived", "Open");
  pen->CallInRange("CNoSuchClass", "Open");
  EXPECT_EQ(apen[2]->rt_ctOpen, 1);
  EXPECT_EQ(apen[3]->rt_ctOpen, 2);
}

TEST_F(RangeFunctionCaller, FunctionsClosedToLevelScriptsAreRefusedAndTheVisitGoesOn) {
  CRangeFunctionCallerEntity *pen = Place(NewProperties(QuatVect::Identity(), Vector3f(10, 10, 10)));
  CRfcTarget *penA = AddTarget(Vector3f(1, 0, 0));
  CRfcTarget *penB = AddTarget<CRfcDerived>(Vector3f(-1, 0, 0));
  {
    CLogLines ll(LL_ERROR);
    pen->CallInRange("CRfcTarget", "Closed");
    pen->CallInRange("CRfcTarget", "NoSuchFunction");
    const std::vector<std::string> astr = ll.Lines();
    ASSERT_EQ(astr.size(), 4u);
    // Refused exactly as a function that does not exist, entity by entity.
    EXPECT_EQ(astr[0], "Function \"Closed\" is unknown for an object of type \"CRfcTarget\".\n");
    EXPECT_EQ(astr[1], "Function \"Closed\" is unknown for an object of type \"CRfcDerived\".\n");
  }
  EXPECT_EQ(penA->rt_ctClosed + penB->rt_ctClosed, 0);
  // A level script reaches CallInRange itself, with the same list.
  CStaticStackArray<CVariant> avnt;
  avnt.Push(CVariant::FromString("CRfcTarget"));
  avnt.Push(CVariant::FromString("Open"));
  CExceptionContext ec;
  vmGenericFunctionCall(ec, CMetaPointer(pen->mdGetDataType(), pen), "CallInRange", &avnt, TRUE,
                        &mdIsCallableFromLevelContent);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(penA->rt_ctOpen + penB->rt_ctOpen, 2);
}

TEST_F(RangeFunctionCaller, ItsEditingBoxAndMarkerAreItsSizesCentredOnThePlacement) {
  CRangeFunctionCallerProperties *prfcp =
    NewProperties(QuatVect(Quaternion::Identity(), Vector3f(3, 4, 5)), Vector3f(2, 6, 8));
  EXPECT_EQ(prfcp->GetEditorBox(), Box3f(-1, -3, -4, 1, 3, 4));
  Vector3f vSize;
  EXPECT_TRUE(prfcp->GetEditorSize(vSize));
  EXPECT_EQ(vSize, Vector3f(2, 6, 8));
  CRangeFunctionCallerEntity *pen = Place(prfcp);
  CEditorPrimitiveRenderable *pre = pen->en_hre.Get();
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, PRT_BOX);
  EXPECT_EQ(pre->re_pdPrimitive.GetSize(), Vector3f(2, 6, 8));
  EXPECT_EQ(pre->re_colColor, 0x80FF7FFFUL);
  EXPECT_EQ(pre->GetAbsolutePlacement().v, Vector3f(3, 4, 5));
  pen->Delete();
  // Without the box rendered there is no marker, and the range stays.
  prfcp->ep_bRenderBox = FALSE;
  CRangeFunctionCallerEntity *penBare = Place(prfcp);
  EXPECT_EQ(penBare->en_hre.Get(), nullptr);
  EXPECT_EQ(penBare->en_boxRange, Box3f(2, 1, 1, 4, 7, 9));
}

TEST_F(RangeFunctionCaller, SizesThatAreNoNumbersTakeTheirDefaults) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  CRangeFunctionCallerProperties *prfcp = NewProperties(QuatVect::Identity(), Vector3f(fNaN, 3, -fInf));
  CLogLines ll(LL_WARNING);
  prfcp->mdPostRead();
  EXPECT_EQ(prfcp->ep_fWidth, 10.0f);
  EXPECT_EQ(prfcp->ep_fHeight, 3.0f);
  EXPECT_EQ(prfcp->ep_fLength, 10.0f);
  EXPECT_EQ(ll.Lines().size(), 2u);
}
