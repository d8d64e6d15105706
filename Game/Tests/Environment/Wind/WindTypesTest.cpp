// The wind types: the wind each kind blows at a point of its field, with
// and without a speed modifier, their boxes and editor sizes, their display
// names and the editor arrows that show them.
#include "Game/Environment/Wind/WindTypes.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Deletes through the object's own data type, so a pointer to the base CWindType still frees the
// right kind. unique_ptr doesn't call it for null.
struct SWindTypeDeleter {
  void operator()(CWindType *pwt) const { mdDeleteObject(pwt->mdGetDataType(), pwt); }
};
typedef std::unique_ptr<CWindType, SWindTypeDeleter> WindTypePtr;

// Returns a pointer to the concrete kind so that a test can set that kind's fields. To store it as
// a WindTypePtr the callers release it and wrap it again; the deleter is the same, so ownership
// just moves on.
template<class T> std::unique_ptr<T, SWindTypeDeleter> NewWind(FLOAT fSpeed) {
  std::unique_ptr<T, SWindTypeDeleter> p(new (mdTypeOf<T>()) T);
  p->wt_fWindSpeed = fSpeed;
  return p;
}

// The expected vector comes first. The tolerance holds for each component by itself, not for the
// length of the difference.
void ExpectNear(const Vector3f &vExpected, const Vector3f &vActual, FLOAT fEpsilon = 1e-5f) {
  EXPECT_NEAR(vActual.x, vExpected.x, fEpsilon);
  EXPECT_NEAR(vActual.y, vExpected.y, fEpsilon);
  EXPECT_NEAR(vActual.z, vExpected.z, fEpsilon);
}

// The sine and cosine of 45 degrees, which turns -Z onto -X.
const Quaternion _qQuarterAboutY(0.0f, std::sqrt(0.5f), 0.0f, std::sqrt(0.5f));

// The engine's types declared (the wind types are among them), and the
// global current time set for a test and restored after it.
class WindTypes : public ::testing::Test {
protected:
  Time wt_tmSaved{0};
  void SetUp(void) override {
    thrRegisterMainThread();
    sltDeclareScriptLua("Engine");
    wt_tmSaved = tim_tmCurrentTime;
  }
  // The current time is global, so a time left set here would reach whatever test runs next.
  void TearDown(void) override { timSetCurrentTime(wt_tmSaved); }
};

}  // namespace

TEST_F(WindTypes, EachKindBlowsByItsLawWithoutAModifier) {
  struct SCase {
    const char *strWhat;
    // A function rather than a finished wind: each case makes its own when its turn comes, and the
    // table can stay const.
    std::function<WindTypePtr(void)> pfMake;
    QuatVect qvField;
    Vector3f vPoint, vWind;
  };
  const QuatVect qvOrigin = QuatVect::Identity();
  // The point wind blows away from its centre at the full speed both inside and outside its
  // radius, and at the centre, where there is no direction, it is zero. In the vortex case at (1,
  // 0, 0) the inward part is -2 on x, the lift 2 on y and the tangent -2 on z.
  const SCase acs[] = {
    {"point, near radius", [] { auto p = NewWind<CWindPoint>(2.0f); p->wp_fRadius = 1.0f; return WindTypePtr(p.release()); },
     qvOrigin, Vector3f(5, 0, 0), Vector3f(2, 0, 0)},
    {"point, far radius", [] { auto p = NewWind<CWindPoint>(2.0f); p->wp_fRadius = 100.0f; return WindTypePtr(p.release()); },
     qvOrigin, Vector3f(5, 0, 0), Vector3f(2, 0, 0)},
    {"point, its centre", [] { return WindTypePtr(NewWind<CWindPoint>(2.0f).release()); },
     QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)), Vector3f(1, 2, 3), Vector3f(0, 0, 0)},
    // Along the placement's -Z (turned onto -X), with no drift.
    {"directional", [] { return WindTypePtr(NewWind<CWindDirectional>(3.0f).release()); },
     QuatVect(_qQuarterAboutY, Vector3f(4, 0, 0)), Vector3f(7, -2, 9), Vector3f(-3, 0, 0)},
    // At distance 1 from the axis: lift, tangent and inwards, each the speed.
    {"vortex", [] { return WindTypePtr(NewWind<CWindVortex>(2.0f).release()); },
     qvOrigin, Vector3f(1, 0, 0), Vector3f(-2, 2, -2)},
    {"vortex, multipliers", [] {
       // The point lies 1 from the axis towards -Z. The tangent there runs along -X with 2 x 2 =
       // 4, the lift is 0.5 x 2 = 1, and the radial part drops out. The 3 units of height change
       // nothing.
       auto p = NewWind<CWindVortex>(2.0f);
       p->wv_fLiftMul = 0.5f;
       p->wv_fTangentMul = 2.0f;
       p->wv_fRadialMul = 0.0f;
       return WindTypePtr(p.release());
     },
     QuatVect(Quaternion::Identity(), Vector3f(10, 5, 0)), Vector3f(10, 8, -1), Vector3f(-4, 1, 0)},
    {"vortex, on its axis", [] { return WindTypePtr(NewWind<CWindVortex>(2.0f).release()); },
     qvOrigin, Vector3f(0, 3, 0), Vector3f(0, 2, 0)},
  };
  for (const SCase &c : acs) {
    SCOPED_TRACE(c.strWhat);
    WindTypePtr pwt = c.pfMake();
    ExpectNear(c.vWind, pwt->GetWindVelocity(c.qvField, c.vPoint));
  }
}

TEST_F(WindTypes, AModifierScalesTheSpeedAndDriftsByItsPlaceInItsRange) {
  // Values from 0 to 2 over two seconds.
  const Vector2f avLine[] = {Vector2f(0, 0), Vector2f(2, 2)};
  struct SCase {
    const char *strWhat;
    FLOAT fSeconds;
    std::function<WindTypePtr(void)> pfMake;
    Vector3f vPoint, vWind;
  };
  // Value 1 keeps the forward speed at 3 and drifts 2 x 1.5 = 3; value 2 makes them 6 and 3 x 1.5
  // = 4.5. For the vortex at value 1 the lift stays 2, while the tangent and inward parts become
  // 4.
  const SCase acs[] = {
    {"directional, value 1: drift 2 x 1.5", 1.0f, [] {
       auto p = NewWind<CWindDirectional>(3.0f);
       p->wd_fDrift = 1.5f;
       return WindTypePtr(p.release());
     },
     Vector3f(0, 0, 0), Vector3f(3, 0, -3)},
    {"directional, value 2: drift 3 x 1.5", 2.0f, [] {
       auto p = NewWind<CWindDirectional>(3.0f);
       p->wd_fDrift = 1.5f;
       return WindTypePtr(p.release());
     },
     Vector3f(0, 0, 0), Vector3f(4.5f, 0, -6)},
    {"point, value 2", 2.0f, [] { return WindTypePtr(NewWind<CWindPoint>(2.0f).release()); }, Vector3f(5, 0, 0),
     Vector3f(4, 0, 0)},
    {"vortex, value 1: the swirl doubled", 1.0f, [] { return WindTypePtr(NewWind<CWindVortex>(2.0f).release()); },
     Vector3f(1, 0, 0), Vector3f(-4, 2, -4)},
  };
  for (const SCase &c : acs) {
    SCOPED_TRACE(c.strWhat);
    // The wind takes no time as an argument; the modifier is read at the global current time,
    // which must be set before the wind is asked.
    timSetCurrentTime(timFromSeconds(c.fSeconds));
    WindTypePtr pwt = c.pfMake();
    pwt->wt_pgSpeedModifier = grNewGraph<CLinearGraph>(avLine, (INDEX)2);
    ExpectNear(c.vWind, pwt->GetWindVelocity(QuatVect::Identity(), c.vPoint));
  }
  // A modifier without points answers 1 and drifts nothing.
  timSetCurrentTime(timFromSeconds(1.0f));
  for (CDataType *pdt : {mdTypeOf<CWindDirectional>(), mdTypeOf<CWindPoint>()}) {
    // The casts give both branches one type, as pointers to two different classes have no common
    // type in a conditional expression.
    WindTypePtr pwt(pdt == mdTypeOf<CWindPoint>() ? (CWindType *)new (pdt) CWindPoint
                                                   : (CWindType *)new (pdt) CWindDirectional);
    pwt->wt_fWindSpeed = 3.0f;
    // The count of 0 leaves the graph without points, although avLine holds two.
    pwt->wt_pgSpeedModifier = grNewGraph<CLinearGraph>(avLine, (INDEX)0);
    // From the centre to (0, 4, 0) is straight up, so the point wind gives its speed on +Y. The
    // directional wind keeps to -Z, with no drift on x.
    const Vector3f vExpected = pdt == mdTypeOf<CWindPoint>() ? Vector3f(0, 3, 0) : Vector3f(0, 0, -3);
    EXPECT_EQ(pwt->GetWindVelocity(QuatVect::Identity(), Vector3f(0, 4, 0)), vExpected) << pdt->GetNameText();
  }
}

TEST_F(WindTypes, BoxesEditorSizesAndNamesFollowTheKind) {
  struct SCase {
    WindTypePtr pwt;
    const char *strName;
    Box3f boxPlaced;        // with the constructed sizes
    Vector3f vStretched;    // answered after a stretch of (4, 6, 8)
    Box3f boxStretched;
  };
  // The same stretch of (4, 6, 8) is read by kind. The point takes 4 as its radius and answers it
  // three times; the directional wind takes three full sizes, so its box reaches 2, 3 and 4; the
  // vortex takes radius 4 and height 6, ignores the 8 and answers 1.
  SCase acs[] = {
    {WindTypePtr(NewWind<CWindPoint>(1.0f).release()), "Point", Box3f(-10, -10, -10, 10, 10, 10), Vector3f(4, 4, 4),
     Box3f(-4, -4, -4, 4, 4, 4)},
    {WindTypePtr(NewWind<CWindDirectional>(1.0f).release()), "Directional", Box3f(-5, -5, -12.5f, 5, 5, 12.5f),
     Vector3f(4, 6, 8), Box3f(-2, -3, -4, 2, 3, 4)},
    {WindTypePtr(NewWind<CWindVortex>(1.0f).release()), "Vortex", Box3f(-7, -15, -7, 7, 15, 7), Vector3f(4, 6, 1),
     Box3f(-4, -3, -4, 4, 3, 4)},
  };
  // By reference and not const: a case owns its wind and can't be copied, and the stretch changes
  // that wind.
  for (SCase &c : acs) {
    SCOPED_TRACE(c.strName);
    EXPECT_STREQ(mdGetValueDisplayName(c.pwt->mdGetDataType(), c.pwt.get()).ConstData(), c.strName);
    const Box3f box = c.pwt->GetBox();
    EXPECT_EQ(box.Min(), c.boxPlaced.Min());
    EXPECT_EQ(box.Max(), c.boxPlaced.Max());
    c.pwt->SetStretch(Vector3f(4, 6, 8));
    // The constructed box has to be checked before SetStretch, which overwrites the sizes it comes
    // from.
    EXPECT_EQ(c.pwt->GetStretch(), c.vStretched);
    EXPECT_EQ(c.pwt->GetBox().Min(), c.boxStretched.Min());
    EXPECT_EQ(c.pwt->GetBox().Max(), c.boxStretched.Max());
  }
}

// Every editor primitive below the root, with its placement relative to the
// root.
static void WindTypesTestShapes(const CAspect *pasParent, const QuatVect &qvParent,
                      std::vector<std::pair<const CEditorPrimitiveRenderable *, QuatVect>> &aShapes) {
  for (const CAspect *pas = pasParent->as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) {
    // Placements are multiplied on the way down, parent first, so a shape nested several levels
    // deep still gets its place relative to the root.
    const QuatVect qv = qvParent * pas->GetRelativePlacement();
    const CEditorPrimitiveRenderable *pep = dynamic_cast<const CEditorPrimitiveRenderable *>(pas);
    // An aspect of another kind fails the test but doesn't end the walk; its children are still
    // visited.
    EXPECT_NE(pep, nullptr);
    if (pep != nullptr) aShapes.push_back({pep, qv});
    WindTypesTestShapes(pas, qv, aShapes);
  }
}

TEST_F(WindTypes, TheEditorArrowsAreWhiteShaftsAndHeadsAlongTheField) {
  struct SCase {
    WindTypePtr pwt;
    // Shafts are cylinders and heads are cones. A point wind has twice as many heads as shafts,
    // the other two kinds one of each.
    INDEX ctArrows;
    INDEX ctHeads;
    Vector3f vHeadSide;  // a side of the centre a head lies on, pointing away
  };
  SCase acs[] = {
    {WindTypePtr(NewWind<CWindPoint>(1.0f).release()), 3, 6, Vector3f(1, 0, 0)},
    {WindTypePtr(NewWind<CWindDirectional>(1.0f).release()), 1, 1, Vector3f(0, 0, -1)},
    {WindTypePtr(NewWind<CWindVortex>(1.0f).release()), 1, 1, Vector3f(0, 1, 0)},
  };
  for (SCase &c : acs) {
    SCOPED_TRACE(c.pwt->mdGetName().ConstData());
    CRenderable *pre = c.pwt->CreateEditorRenderable();
    ASSERT_NE(pre, nullptr);
    // The renderable comes back not yet initialized, and the test never activates it; the
    // placements can be read all the same.
    EXPECT_FALSE(pre->IsInitialized());
    // The root only carries the shapes: nothing of it shows in play.
    EXPECT_TRUE(pre->as_ulFlags & ASF_INVISIBLE);
    std::vector<std::pair<const CEditorPrimitiveRenderable *, QuatVect>> aShapes;
    WindTypesTestShapes(pre, QuatVect::Identity(), aShapes);
    INDEX ctShafts = 0, ctHeads = 0;
    BOOL bHeadOnSide = FALSE;
    for (const auto &shape : aShapes) {
      const CEditorPrimitiveRenderable *pep = shape.first;
      EXPECT_EQ(pep->re_colColor, 0xFFFFFFFFUL);
      ctShafts += pep->re_pdPrimitive.pd_prtType == PRT_CYLINDER;
      ctHeads += pep->re_pdPrimitive.pd_prtType == PRT_CONE;
      // A cone points along its own +Y, so turning that axis by the shape's rotation gives the
      // direction of the head.
      const Vector3f vTip = shape.second.q.Rotate(Vector3f(0, 1, 0));
      // The head must lie on the given side of the centre and point the same way, within about 8
      // degrees (cosine 0.99). One such head is enough; the point wind's others are just counted.
      if (pep->re_pdPrimitive.pd_prtType == PRT_CONE && Dot(shape.second.v, c.vHeadSide) > 0.0f && Dot(vTip, c.vHeadSide) > 0.99f) {
        bHeadOnSide = TRUE;
      }
    }
    EXPECT_EQ(ctShafts, c.ctArrows);
    EXPECT_EQ(ctHeads, c.ctHeads);
    EXPECT_TRUE(bHeadOnSide);
    pre->DeleteSubtree();
  }
  // The shafts thicken with the speed, up to a bound.
  const FLOAT afSpeed[4] = {1.0f, 10.0f, 1000.0f, 1e6f};
  FLOAT afThickness[4];
  for (INDEX i = 0; i < 4; i++) {
    auto pwv = NewWind<CWindVortex>(afSpeed[i]);
    CRenderable *pre = pwv->CreateEditorRenderable();
    // Stays -1 if no cylinder turns up. For the first speed the check against 0 below then fails.
    afThickness[i] = -1.0f;
    std::vector<std::pair<const CEditorPrimitiveRenderable *, QuatVect>> aShapes;
    WindTypesTestShapes(pre, QuatVect::Identity(), aShapes);
    for (const auto &shape : aShapes) {
      // A later cylinder would overwrite an earlier one; the vortex has a single shaft, so there
      // is no doubt which is measured.
      if (shape.first->re_pdPrimitive.pd_prtType == PRT_CYLINDER) afThickness[i] = shape.first->re_pdPrimitive.GetSize().x;
    }
    pre->DeleteSubtree();
  }
  EXPECT_GT(afThickness[0], 0.0f);
  EXPECT_LT(afThickness[0], afThickness[1]);
  EXPECT_LT(afThickness[1], afThickness[2]);
  EXPECT_EQ(afThickness[2], afThickness[3]);
}
