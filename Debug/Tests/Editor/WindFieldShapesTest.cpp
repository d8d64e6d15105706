// The wind field's editor shapes: the shaft and heads' kinds, sizes and
// colour, where the heads sit and point for any turn of the field, and the
// second head of a two-way field.

#include "Debug/Editor/WindFieldShapes.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/Simple/PrimitiveRenderable.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace {

class WindFieldShapes : public ::testing::Test {
protected:
  // Runs before each test, so the registration and declarations are repeated within one process.
  // The types have to be declared before shapes are made: built-in ones first, then Core, then
  // Engine.
  void SetUp(void) override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
  }
  static void ExpectNearVector(const Vector3f &vExpected, const Vector3f &vActual) {
    EXPECT_NEAR(vActual.x, vExpected.x, 1e-4f);
    EXPECT_NEAR(vActual.y, vExpected.y, 1e-4f);
    EXPECT_NEAR(vActual.z, vExpected.z, 1e-4f);
  }
  // The aspect's placement when the root stands at qvRoot.
  static QuatVect PlacedUnder(const QuatVect &qvRoot, const CAspect *pasRoot, const CAspect *pas) {
    // Works up the parents to the root and multiplies the relative placements on the way back
    // down. The root's own placement is replaced by qvRoot. pas must be the root or lie below it,
    // as the recursion ends nowhere else.
    if (pas == pasRoot) return qvRoot;
    return PlacedUnder(qvRoot, pasRoot, pas->as_pasParent) * pas->GetRelativePlacement();
  }
  static std::vector<CEditorPrimitiveRenderable *> Children(CAspect *pas) {
    std::vector<CEditorPrimitiveRenderable *> apre;
    for (CAspect *pasChild = pas->as_pasFirstChild; pasChild != nullptr; pasChild = pasChild->as_pasNextSibling) {
      // A child of another class goes in as null instead of being dropped, so the size still
      // counts every child and the null checks in the tests catch the wrong class.
      apre.push_back(dynamic_cast<CEditorPrimitiveRenderable *>(pasChild));
    }
    return apre;
  }
};

}  // namespace

TEST_F(WindFieldShapes, AFieldGetsAShaftAndHeadsOfItsRadiusAndStrengthAlongItsTurnedUpAxis) {
  struct SCase {
    Vector3f vAngles;  // heading, pitch, bank in degrees
    BOOL bTwoWay;
  };
  const SCase acs[] = {
    {Vector3f(0, 0, 0), FALSE},
    {Vector3f(30, -45, 10), FALSE},
    {Vector3f(0, 0, 0), TRUE},
    {Vector3f(-120, 60, 75), TRUE},
  };
  // With these numbers the shaft is 1 wide and 4 high, and a head is 1.3 wide, 3 high and placed
  // 3.5 from the field's position.
  const FLOAT r = 0.5f, s = 10.0f;
  const Vector3f vPosition(3, -2, 7);
  for (const SCase &c : acs) {
    SCOPED_TRACE(testing::Message() << c.vAngles.x << " " << c.vAngles.y << " " << c.vAngles.z << " " << c.bTwoWay);
    CPrimitiveRenderable *preRoot = dbgMakeWindFieldShapes(r, s, c.vAngles, vPosition, c.bTwoWay);
    ASSERT_NE(preRoot, nullptr);
    EXPECT_EQ(preRoot->mdGetDataType(), mdTypeOf<CPrimitiveRenderable>());
    // The root only holds the shapes: it is invisible and lacks the editor flag, which the shaft
    // and heads must each carry.
    EXPECT_EQ(preRoot->as_ulFlags & ASF_EDITOR_RENDERABLE, 0u);
    EXPECT_TRUE(preRoot->as_ulFlags & ASF_INVISIBLE);
    EXPECT_FALSE(preRoot->IsInitialized());
    // Wherever the root stands, the shapes keep their places relative to it.
    const QuatVect qvRoot(mthAnglesToQuaternion(Vector3f(0.3f, 0.1f, -0.2f)), Vector3f(-5, 1, 4));
    auto Placed = [&](const CAspect *pas) { return PlacedUnder(qvRoot, preRoot, pas); };

    // The field's angles are in degrees but the conversion takes radians; the angles of qvRoot
    // above are radians already.
    const Quaternion q = mthAnglesToQuaternion(c.vAngles * (MTH_PI / 180.0f));
    const Vector3f vUp = q.Rotate(Vector3f(0, 1, 0));
    const std::vector<CEditorPrimitiveRenderable *> apreShafts = Children(preRoot);
    // The sizes are asserted before indexing, and a two-way field differs only in the number of
    // heads below its single shaft.
    ASSERT_EQ(apreShafts.size(), 1u);
    CEditorPrimitiveRenderable *preShaft = apreShafts[0];
    ASSERT_NE(preShaft, nullptr);
    EXPECT_EQ(preShaft->re_pdPrimitive.pd_prtType, PRT_CYLINDER);
    EXPECT_EQ(preShaft->re_pdPrimitive.GetSize(), Vector3f(2 * r, 0.4f * s, 2 * r));
    EXPECT_EQ(preShaft->re_colColor, 0xFFFFFFFFUL);
    EXPECT_TRUE(preShaft->as_ulFlags & ASF_EDITOR_RENDERABLE);
    ExpectNearVector(qvRoot.TransformPoint(vPosition), Placed(preShaft).v);

    const std::vector<CEditorPrimitiveRenderable *> apreHeads = Children(preShaft);
    ASSERT_EQ(apreHeads.size(), c.bTwoWay ? 2u : 1u);
    INDEX ctUp = 0, ctDown = 0;
    for (CEditorPrimitiveRenderable *preHead : apreHeads) {
      ASSERT_NE(preHead, nullptr);
      EXPECT_EQ(preHead->re_pdPrimitive.pd_prtType, PRT_CONE);
      EXPECT_EQ(preHead->re_pdPrimitive.GetSize(), Vector3f(2.6f * r, 0.3f * s, 2.6f * r));
      EXPECT_EQ(preHead->re_colColor, 0xFFFFFFFFUL);
      EXPECT_TRUE(preHead->as_ulFlags & ASF_EDITOR_RENDERABLE);
      EXPECT_EQ(preHead->as_pasFirstChild, nullptr);
      // One head points up the turned axis; a two-way field's other one down
      // it, its turn the field's with the bank turned round.
      const QuatVect qvHead = Placed(preHead);
      // The order of the heads is not relied on. The sign of the dot product tells which way a
      // head points, and the counts after the loop make sure that there is one of each instead of
      // two alike.
      const BOOL bUp = Dot(qvHead.q.Rotate(Vector3f(0, 1, 0)), qvRoot.TransformDirection(vUp)) > 0.0f;
      const Vector3f vSide = bUp ? vUp : -vUp;
      ctUp += bUp;
      ctDown += !bUp;
      ExpectNearVector(qvRoot.TransformPoint(vPosition + vSide * (0.35f * s)), qvHead.v);
      ExpectNearVector(qvRoot.TransformDirection(vSide), qvHead.q.Rotate(Vector3f(0, 1, 0)));
      // Half a turn of bank swings the up axis to its opposite while heading and pitch stay, so a
      // bank of 75 becomes 255 for the head pointing down.
      const Vector3f vAngles = bUp ? c.vAngles : c.vAngles + Vector3f(0, 0, 180);
      const Quaternion qExpected = qvRoot.q * mthAnglesToQuaternion(vAngles * (MTH_PI / 180.0f));
      // A quaternion and its negative are the same turn, so the dot product may come out as 1 or
      // -1; its absolute value accepts both.
      EXPECT_NEAR(std::fabs(Dot(qvHead.q, qExpected)), 1.0f, 1e-4f);
    }
    EXPECT_EQ(ctUp, 1);
    EXPECT_EQ(ctDown, c.bTwoWay ? 1 : 0);
    // Deletes the shaft and heads along with the root, so the raw pointers collected above must
    // not be used after this.
    preRoot->DeleteSubtree();
  }
}

TEST_F(WindFieldShapes, MoreArrowsHangUnderTheSameRoot) {
  CPrimitiveRenderable *preRoot = dbgMakeWindFieldShapes(0.1f, 4.0f, Vector3f(0, 0, 0), Vector3f(0, 0, 0), TRUE);
  CEditorPrimitiveRenderable *preShaft =
    dbgAddWindFieldArrow(preRoot, 0.1f, 4.0f, Vector3f(0, 90, 0), Vector3f(0, 0, 0), FALSE);
  ASSERT_NE(preShaft, nullptr);
  EXPECT_EQ(preShaft->as_pasParent, preRoot);
  // One shaft comes from the first call and one from the added arrow.
  EXPECT_EQ(Children(preRoot).size(), 2u);
  // The added arrow is one-way although the first was made two-way, so it has a single head. That
  // head sits 0.35 * 4 = 1.4 along the turned axis.
  EXPECT_EQ(Children(preShaft).size(), 1u);
  // Pitch 90 turns the up axis onto +Z.
  ExpectNearVector(Vector3f(0, 0, 1.4f), PlacedUnder(QuatVect::Identity(), preRoot, Children(preShaft)[0]).v);
  preRoot->DeleteSubtree();
}
