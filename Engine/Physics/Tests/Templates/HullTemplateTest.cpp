// Hull templates: the hull each kind creates (stretched, with material,
// buoyancy and part index), mass and inertia at a density, local boxes and
// the editor's pick test.

#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Physics/Templates/HullTemplate.h"
#include "Engine/Physics/Hulls/DummyHull.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Physics/Hulls/Fields/FluidHull.h"
#include "Engine/Physics/Hulls/Fields/ForceFieldHull.h"
#include "Engine/Physics/Hulls/Fields/WindHull.h"
#include "Engine/Rendering/Renderables/EditorPickRay.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <string>

using HullTemplateTest = PrimitiveWorldFixture;

namespace {

// The editor's pick window, restored after each use.
struct SPickWindow {
  SEditorPickRay pw_eprSaved = renEditorPickRay;
  SPickWindow(FLOAT fMin, FLOAT fNearest) {
    renEditorPickRay.epr_fMinDistance = fMin;
    renEditorPickRay.epr_fNearest = fNearest;
  }
  ~SPickWindow() { renEditorPickRay = pw_eprSaved; }
};

}  // namespace

TEST_F(HullTemplateTest, PrimitiveTemplateMakesItsShapeStretchedWithBuoyancyOfTheStretchedVolume) {
  CPrimitiveHullTemplate pht;
  EXPECT_EQ(pht.hut_qvRelPlacement, QuatVect::Identity());
  EXPECT_EQ(pht.hut_iPartIndex, -1);
  EXPECT_EQ(pht.pht_pdPrimitive, CPrimitiveDesc(PRT_SPHERE, 1, 1, 1));
  pht.pht_pdPrimitive = CPrimitiveDesc(PRT_BOX, 1, 2, 3);
  pht.hut_iPartIndex = 4;
  pht.pht_bUseRollingFriction = TRUE;
  pht.pht_bWalkingSupport = TRUE;
  Ptr<CMaterialAttributes> pma = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
  pma->ma_fBuoyancyDensity = 500.0f;

  CHull *phu = pht.CreateHull(pma.Get(), 600.0f, Vector3f(2, 1, 1));
  ASSERT_EQ(phu->mdGetDataType(), mdTypeOf<CPrimitiveHull>());
  CPrimitiveHull *php = static_cast<CPrimitiveHull *>(phu);
  EXPECT_EQ(php->hu_pdPrimitive, CPrimitiveDesc(PRT_BOX, 2, 2, 3));
  EXPECT_EQ(php->GetMaterial(), pma.Get());
  // 600 kg in the stretched 12 m³ over a density of 500.
  EXPECT_FLOAT_EQ(php->hu_fBuoyancyAdjustment, 0.1f);
  EXPECT_EQ(php->hu_iPartIndex, 4);
  EXPECT_TRUE(php->hu_bUseRollingFriction);
  EXPECT_TRUE(php->hu_bWalkingSupport);
  EXPECT_FALSE(php->IsInitialized());
  obDeleteObject(phu);

  // A mirrored part keeps a sound shape: sizes stay positive.
  phu = pht.CreateHull(pma.Get(), 600.0f, Vector3f(-2, 1, -1));
  php = static_cast<CPrimitiveHull *>(phu);
  EXPECT_EQ(php->hu_pdPrimitive, CPrimitiveDesc(PRT_BOX, 2, 2, 3));
  EXPECT_FLOAT_EQ(php->hu_fBuoyancyAdjustment, 0.1f);
  Box3f box;
  php->GetAbsoluteBox(box);
  EXPECT_LT(box.x0, box.x1);
  obDeleteObject(phu);
}

TEST_F(HullTemplateTest, OwnerSetKindsMakeTheirHullsWithoutPartIndexAndDummiesKeepIt) {
  CModelHullTemplate mht;
  CFluidHullTemplate fht;
  CWindHullTemplate wht;
  CForceFieldHullTemplate ffht;
  CDummyHullTemplate dht;
  struct SCase {
    CHullTemplate *pht;
    CDataType *pdtHull;
    INDEX iPartIndex;
  } aCases[] = {
    {&mht, mdTypeOf<CModelHull>(), -1},
    {&fht, mdTypeOf<CFluidHull>(), -1},
    {&wht, mdTypeOf<CWindHull>(), -1},
    {&ffht, mdTypeOf<CForceFieldHull>(), -1},
    {&dht, mdTypeOf<CDummyHull>(), 3},
  };
  Ptr<CMaterialAttributes> pma = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
  for (const SCase &c : aCases) {
    SCOPED_TRACE(c.pdtHull->GetNameText());
    c.pht->hut_iPartIndex = 3;
    CHull *phu = c.pht->CreateHull(pma.Get(), 10.0f, Vector3f(2, 2, 2));
    ASSERT_NE(phu, nullptr);
    EXPECT_EQ(phu->mdGetDataType(), c.pdtHull);
    EXPECT_EQ(phu->hu_iPartIndex, c.iPartIndex);
    EXPECT_EQ(phu->GetBody(), nullptr);
    obDeleteObject(phu);
    EXPECT_EQ(c.pht->GetSize(), Vector3f(1, 1, 1));
  }
  // The fields' defaults come with them.
  CForceFieldHull *pff = static_cast<CForceFieldHull *>(ffht.CreateHull(nullptr, 0.0f, Vector3f(1, 1, 1)));
  EXPECT_EQ(pff->hu_fVelocity, 5.0f);
  EXPECT_EQ(pff->hu_vDirection, Vector3f(0, 0, -1));
  obDeleteObject(pff);
  CWindHull *pwh = static_cast<CWindHull *>(wht.CreateHull(nullptr, 0.0f, Vector3f(1, 1, 1)));
  EXPECT_EQ(pwh->wh_pwtWind, nullptr);
  obDeleteObject(pwh);
}

TEST_F(HullTemplateTest, MassAndInertiaAtADensityPerKind) {
  const FLOAT fPi = 3.1415927f;
  const Vector3f vUntouched(7, 8, 9);
  struct SCase {
    CPrimitiveDesc pd;
    FLOAT fDensity;
    FLOAT fMass;
    Vector3f vInertia;
  } aCases[] = {
    {CPrimitiveDesc(PRT_SPHERE, 2, 2, 2), 3.0f, 4.0f * fPi, Vector3f(1.6f * fPi, 1.6f * fPi, 1.6f * fPi)},
    {CPrimitiveDesc(PRT_BOX, 2, 4, 6), 0.25f, 12.0f, Vector3f(52, 40, 20)},
    {CPrimitiveDesc(PRT_CYLINDER, 2, 6, 2), 1.0f / fPi, 6.0f, Vector3f(19.5f, 3.0f, 19.5f)},
    // A capsule's inertia is its cylinder's, its mass from its volume (the
    // cylinder between the caps plus the sphere they make).
    {CPrimitiveDesc(PRT_CAPSULE, 2, 6, 2), 1.0f, fPi * 4.0f + 4.0f / 3.0f * fPi, Vector3f(0, 0, 0)},
    // Cones, ellipsoids and unknown kinds have no volume here and leave the
    // inertia as it was.
    {CPrimitiveDesc(PRT_CONE, 2, 3, 4), 1000.0f, 0.0f, vUntouched},
    {CPrimitiveDesc(PRT_ELLIPSOID, 2, 3, 4), 1000.0f, 0.0f, vUntouched},
    {CPrimitiveDesc((PrimitiveType)9, 2, 3, 4), 1000.0f, 0.0f, vUntouched},
  };
  for (const SCase &c : aCases) {
    SCOPED_TRACE(c.pd.pd_prtType);
    CPrimitiveHullTemplate pht;
    pht.SetSize(c.pd.GetSize());
    pht.pht_pdPrimitive.pd_prtType = c.pd.pd_prtType;
    EXPECT_EQ(pht.GetSize(), c.pd.GetSize());
    FLOAT fMass = -1.0f;
    Vector3f vI = vUntouched;
    pht.GetMassProperties(c.fDensity, fMass, vI);
    EXPECT_NEAR(fMass, c.fMass, 1e-4f);
    if (c.pd.pd_prtType == PRT_CAPSULE) {
      const FLOAT fXZ = fMass * (0.25f + 3.0f);
      EXPECT_NEAR(vI.x, fXZ, 1e-3f);
      EXPECT_NEAR(vI.y, fMass * 0.5f, 1e-4f);
      EXPECT_NEAR(vI.z, fXZ, 1e-3f);
      continue;
    }
    EXPECT_NEAR(vI.x, c.vInertia.x, 1e-4f);
    EXPECT_NEAR(vI.y, c.vInertia.y, 1e-4f);
    EXPECT_NEAR(vI.z, c.vInertia.z, 1e-4f);
  }

  // A dummy weighs nothing and has no inertia; the kinds the owner sets up
  // tell nothing.
  CDummyHullTemplate dht;
  FLOAT fMass = 5.0f;
  Vector3f vI = vUntouched;
  dht.GetMassProperties(1000.0f, fMass, vI);
  EXPECT_EQ(fMass, 0.0f);
  EXPECT_EQ(vI, Vector3f(0, 0, 0));
  CFluidHullTemplate fht;
  fMass = 5.0f;
  vI = vUntouched;
  fht.GetMassProperties(1000.0f, fMass, vI);
  EXPECT_EQ(fMass, 5.0f);
  EXPECT_EQ(vI, vUntouched);
}

TEST_F(HullTemplateTest, LocalBoxesAndPickTests) {
  CPrimitiveHullTemplate pht;
  pht.pht_pdPrimitive = CPrimitiveDesc(PRT_BOX, 2, 4, 6);
  CDummyHullTemplate dht;
  CWindHullTemplate wht;
  Box3f box;
  pht.GetLocalBox(box);
  EXPECT_EQ(box, Box3f(-1, -2, -3, 1, 2, 3));
  dht.GetLocalBox(box);
  EXPECT_EQ(box, Box3f(0, 0, 0, 1, 1, 1));
  wht.GetLocalBox(box);
  EXPECT_EQ(box, Box3f(-0.01f, -0.01f, -0.01f, 0.01f, 0.01f, 0.01f));

  // The box lies along z after a quarter turn about x: a ray down from 10
  // above its centre at (0, 5, 0) meets its top at y = 8, 2 units away.
  const QuatVect qv(mthAxisAngleToQuaternion(1, 0, 0, 1.5707964f), Vector3f(0, 5, 0));
  const Vector3f vOrigin(0, 10, 0), vDown(0, -1, 0);
  {
    SPickWindow pw(0.0f, 3e38f);
    EXPECT_TRUE(pht.TestRay(qv, vOrigin, vDown));
    EXPECT_NEAR(renEditorPickRay.epr_fNearest, 2.0f, 1e-4f);
    // Nothing nearer than the nearest: no second hit.
    EXPECT_FALSE(pht.TestRay(qv, vOrigin, vDown));
    // The dummy's pick sphere has diameter 1.
    EXPECT_FALSE(dht.TestRay(qv, vOrigin, vDown));
    renEditorPickRay.epr_fNearest = 3e38f;
    EXPECT_TRUE(dht.TestRay(qv, vOrigin, vDown));
    EXPECT_NEAR(renEditorPickRay.epr_fNearest, 4.5f, 1e-4f);
    EXPECT_FALSE(wht.TestRay(qv, vOrigin, vDown));
  }
  {
    // A hit at or before the minimum does not count.
    SPickWindow pw(2.5f, 3e38f);
    EXPECT_FALSE(pht.TestRay(qv, vOrigin, vDown));
    EXPECT_EQ(renEditorPickRay.epr_fNearest, 3e38f);
    // A miss beside the shape.
    renEditorPickRay.epr_fMinDistance = 0.0f;
    EXPECT_FALSE(pht.TestRay(qv, Vector3f(5, 10, 0), vDown));
  }
}

TEST_F(HullTemplateTest, KindsAreDeclaredWithTheirDisplayNamesAndDefaults) {
  struct SCase {
    CDataType *pdt;
    const char *strDisplay;
  } aCases[] = {
    {mdTypeOf<CPrimitiveHullTemplate>(), "Primitive hull"},
    {mdTypeOf<CModelHullTemplate>(), "Model hull"},
    {mdTypeOf<CFluidHullTemplate>(), "Fluid hull"},
    {mdTypeOf<CWindHullTemplate>(), "Wind hull"},
    {mdTypeOf<CForceFieldHullTemplate>(), "Force field hull"},
    {mdTypeOf<CDummyHullTemplate>(), "Dummy hull"},
  };
  for (const SCase &c : aCases) {
    ASSERT_NE(c.pdt, nullptr);
    const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(c.pdt);
    EXPECT_EQ(std::string(pdts->dtst_idDisplayName.GetName()), c.strDisplay);
    // Made by its type, as the reader makes it: identity placement.
    CMetaPointer mp;
    mdCreateObjectOfType(mp, c.pdt);
    ASSERT_NE(mp.mp_pvObject, nullptr);
    CHullTemplate *pht = static_cast<CHullTemplate *>(mp.mp_pvObject);
    EXPECT_EQ(pht->mdGetDataType(), c.pdt);
    EXPECT_EQ(pht->hut_qvRelPlacement, QuatVect::Identity());
    mdDeleteObject(c.pdt, pht);
  }
}
