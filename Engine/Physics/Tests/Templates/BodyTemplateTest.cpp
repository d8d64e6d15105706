// Body templates: the bodies each kind creates, their markers for tools,
// and the older spelling of the hybrid kind in stored data.

#include "Engine/Physics/Tests/Support/BodyTestSupport.h"
#include "Engine/Physics/Templates/BodyTemplate.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/MemStream.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <string>

namespace {

class BodyTemplateTest : public BodyFixture {
protected:
  // The template's body, deleted with the fixture.
  CBody *Create(const CBodyTemplate &bt, const Vector3f &vI, FLOAT fMass) {
    CBody *pbo = bt.CreateBody(vI.x, vI.y, vI.z, fMass);
    pbo->as_ulFlags |= ASF_OWNERLESS;
    bf_apbo.push_back(pbo);
    return pbo;
  }
};

}  // namespace

TEST_F(BodyTemplateTest, EachKindMakesItsBodyWithWhatItTakesOfTheTemplate) {
  CDynamicBodyTemplate dbt;
  CKinematicBodyTemplate kbt;
  CHybridBodyTemplate hbt;
  for (CBodyTemplate *pbt : {(CBodyTemplate *)&dbt, (CBodyTemplate *)&kbt, (CBodyTemplate *)&hbt}) {
    EXPECT_TRUE(pbt->bot_bUseRandomizedFriction);
    EXPECT_EQ(pbt->bot_fBounceMultiplier, 1.0f);
    EXPECT_EQ(pbt->bot_fFrictionMultiplier, 1.0f);
    pbt->bot_fFrictionMultiplier = 2.0f;
    pbt->bot_fBounceMultiplier = 0.5f;
  }
  EXPECT_TRUE(dbt.IsDynamic() && !dbt.IsKinematic() && !dbt.IsHybrid());
  EXPECT_TRUE(!kbt.IsDynamic() && kbt.IsKinematic() && !kbt.IsHybrid());
  EXPECT_TRUE(!hbt.IsDynamic() && !hbt.IsKinematic() && hbt.IsHybrid());

  // The dynamic body takes the inertia and mass exactly, and the multipliers.
  CBody *pboDynamic = Create(dbt, Vector3f(0.5f, 0.25f, 0.125f), 3.0f);
  EXPECT_EQ(pboDynamic->mdGetDataType(), mdTypeOf<CDynamicBody>());
  EXPECT_EQ(pboDynamic->bo_vI, Vector3f(0.5f, 0.25f, 0.125f));
  EXPECT_EQ(pboDynamic->bo_fMass, 3.0f);
  EXPECT_EQ(pboDynamic->bo_fFrictionMultiplier, 2.0f);
  EXPECT_EQ(pboDynamic->bo_fBounceMultiplier, 0.5f);
  EXPECT_TRUE(pboDynamic->as_ulFlags & ASF_RANDOMFRICTION);

  // A kinematic body keeps zero inertia and multipliers of 1.
  CBody *pboKinematic = Create(kbt, Vector3f(0.5f, 0.25f, 0.125f), 3.0f);
  EXPECT_EQ(pboKinematic->mdGetDataType(), mdTypeOf<CKinematicBody>());
  EXPECT_EQ(pboKinematic->bo_vI, Vector3f(0, 0, 0));
  EXPECT_EQ(pboKinematic->bo_fMass, 3.0f);
  EXPECT_EQ(pboKinematic->bo_fFrictionMultiplier, 1.0f);
  EXPECT_EQ(pboKinematic->bo_fBounceMultiplier, 1.0f);
  EXPECT_TRUE(pboKinematic->as_ulFlags & ASF_RANDOMFRICTION);
  EXPECT_TRUE(pboKinematic->as_ulFlags & ASF_KINEMATIC);

  // A hybrid body keeps its own inertia but takes the multipliers.
  CBody *pboHybrid = Create(hbt, Vector3f(0.5f, 0.25f, 0.125f), 3.0f);
  EXPECT_EQ(pboHybrid->mdGetDataType(), mdTypeOf<CHybridBody>());
  EXPECT_EQ(pboHybrid->bo_vI, Vector3f(1, 1, 1));
  EXPECT_EQ(pboHybrid->bo_fMass, 3.0f);
  EXPECT_EQ(pboHybrid->bo_fFrictionMultiplier, 2.0f);
  EXPECT_EQ(pboHybrid->bo_fBounceMultiplier, 0.5f);
  EXPECT_EQ(pboHybrid->bo_iDof, 3);
}

TEST_F(BodyTemplateTest, WithoutRandomizedFrictionNoKindGetsTheFlag) {
  CDynamicBodyTemplate dbt;
  CKinematicBodyTemplate kbt;
  CHybridBodyTemplate hbt;
  for (CBodyTemplate *pbt : {(CBodyTemplate *)&dbt, (CBodyTemplate *)&kbt, (CBodyTemplate *)&hbt}) {
    pbt->bot_bUseRandomizedFriction = FALSE;
    CBody *pbo = Create(*pbt, Vector3f(1, 1, 1), 1.0f);
    EXPECT_FALSE(pbo->as_ulFlags & ASF_RANDOMFRICTION) << pbo->mdGetDataType()->GetNameText();
  }
}

TEST_F(BodyTemplateTest, MarkersGiveTheBoxesAndRayIntervals) {
  CDynamicBodyTemplate dbt;
  CKinematicBodyTemplate kbt;
  CHybridBodyTemplate hbt;
  Box3f box;
  dbt.GetLocalBox(box);
  EXPECT_EQ(box, Box3f(-0.025f, -0.025f, -0.025f, 0.025f, 0.025f, 0.025f));
  // The kinematic marker is a sphere, but its box is the base's.
  kbt.GetLocalBox(box);
  EXPECT_EQ(box, Box3f(-0.01f, -0.01f, -0.01f, 0.01f, 0.01f, 0.01f));
  hbt.GetLocalBox(box);
  EXPECT_EQ(box, Box3f(-0.025f, -0.05f, -0.025f, 0.025f, 0.05f, 0.025f));

  // A ray down onto the hybrid's cylinder at (0, 5, 0) meets its cap; with
  // the cylinder laid along x (a quarter turn about z) it meets its side.
  const QuatVect qvUpright(Quaternion::Identity(), Vector3f(0, 5, 0));
  const QuatVect qv(mthAxisAngleToQuaternion(0, 0, 1, 1.5707964f), Vector3f(0, 5, 0));
  const Box1f boxCap = hbt.TestRay(qvUpright, Vector3f(0, 10, 0), Vector3f(0, -1, 0));
  EXPECT_NEAR(boxCap.x0, 4.95f, 1e-5f);
  EXPECT_NEAR(boxCap.x1, 5.05f, 1e-5f);
  const Box1f boxSide = hbt.TestRay(qv, Vector3f(0, 10, 0), Vector3f(0, -1, 0));
  EXPECT_NEAR(boxSide.x0, 4.975f, 1e-5f);
  EXPECT_NEAR(boxSide.x1, 5.025f, 1e-5f);
  const Box1f boxKinematic = kbt.TestRay(qv, Vector3f(0, 10, 0), Vector3f(0, -1, 0));
  EXPECT_NEAR(boxKinematic.x0, 4.975f, 1e-4f);
  // Along x, beside the box marker: a miss.
  const Box1f boxMiss = dbt.TestRay(qv, Vector3f(-5, 5.1f, 0), Vector3f(1, 0, 0));
  EXPECT_GT(boxMiss.x0, boxMiss.x1);
  const Box1f boxHit = dbt.TestRay(qv, Vector3f(-5, 5.01f, 0), Vector3f(1, 0, 0));
  EXPECT_NEAR(boxHit.x0, 4.975f, 1e-5f);
}

TEST_F(BodyTemplateTest, DataNamingTheOlderHybridSpellingLoadsAsAHybridTemplate) {
  EXPECT_EQ(mdFindDataTypeAnyName(IDENT::FromString("CHibridBodyTemplate")), mdTypeOf<CHybridBodyTemplate>());

  CHybridBodyTemplate hbt;
  hbt.bot_fBounceMultiplier = 0.25f;
  hbt.bot_bUseRandomizedFriction = FALSE;
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CHybridBodyTemplate>(), &hbt);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // The data names the kind by its older spelling only.
  const CMemStreamImp *pms = static_cast<const CMemStreamImp *>(strm.GetImp());
  const std::string strBytes((const char *)pms->ms_pubData, (size_t)pms->Size());
  EXPECT_NE(strBytes.find("CHibridBodyTemplate"), std::string::npos);
  EXPECT_EQ(strBytes.find("CHybridBodyTemplate"), std::string::npos);

  strm.SetPos_t(ec, 0);
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CHybridBodyTemplate>());
  CBodyTemplate *pbtRead = static_cast<CBodyTemplate *>(mp.mp_pvObject);
  EXPECT_TRUE(pbtRead->IsHybrid());
  EXPECT_EQ(pbtRead->bot_fBounceMultiplier, 0.25f);
  EXPECT_FALSE(pbtRead->bot_bUseRandomizedFriction);
  CBody *pbo = Create(*pbtRead, Vector3f(1, 1, 1), 2.0f);
  EXPECT_EQ(pbo->mdGetDataType(), mdTypeOf<CHybridBody>());
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
}
