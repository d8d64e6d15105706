// The locator's region: spheres by their x stretch with the tested box
// unrotated, boxes by oriented overlap, child locators widening their
// parent, riding on a parent's part, and repaired stretches.
#include "Game/Tests/LevelLogic/Places/DetectorAreaSupport.h"
#include "Game/LevelLogic/Places/LocatorEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

constexpr FLOAT LOC_QUARTER = 1.5707964f;

class LocatorTest : public DetectorAreaFixture {
protected:
  // The position is absolute; a parent is set first, as placing makes it
  // relative to the parent.
  CLocatorProperties *NewLocatorProperties(const Vector3f &vPosition, const Vector3f &vStretch, BOOL bSphere = FALSE,
                                           FLOAT fHeading = 0.0f, CEntityProperties *pepParent = nullptr) {
    CLocatorProperties *plp = new (mdTypeOf<CLocatorProperties>()) CLocatorProperties;
    plp->ep_pepParent = pepParent;
    plp->SetPlacement(QuatVect(mthAnglesToQuaternion(Vector3f(fHeading, 0, 0)), vPosition));
    plp->ep_vStretch = vStretch;
    plp->ep_bSphere = bSphere;
    tft_apep.push_back(plp);
    return plp;
  }
  CLocatorEntity *NewLocator(const Vector3f &vPosition, const Vector3f &vStretch, BOOL bSphere = FALSE,
                             FLOAT fHeading = 0.0f) {
    return NewPlaced<CLocatorEntity>(NewLocatorProperties(vPosition, vStretch, bSphere, fHeading));
  }
  // Tested entities are plain locators too: a box of their stretch at their placement.
  CLocatorEntity *NewTested(const Vector3f &vPosition, const Vector3f &vSize, FLOAT fHeading = 0.0f) {
    return NewLocator(vPosition, vSize, FALSE, fHeading);
  }
};

TEST_F(LocatorTest, ASphereReachesHalfItsXStretchWhateverTheOthersAndIgnoresTheTestedRotation) {
  CLocatorEntity *pen = NewLocator(Vector3f(0, 0, 0), Vector3f(4, 1, 1), TRUE);
  EXPECT_EQ(pen->en_hre->re_pdPrimitive.pd_prtType, PRT_SPHERE);
  EXPECT_EQ(pen->en_hre->re_pdPrimitive.GetSize(), Vector3f(4, 4, 4));
  struct SCase {
    Vector3f vPosition;
    Vector3f vSize;
    FLOAT fHeading;
    BOOL bInside;
  };
  const SCase acs[] = {
    {Vector3f(2.4f, 0, 0), Vector3f(1, 1, 1), 0.0f, TRUE},   // 1.9 away
    {Vector3f(2.5f, 0, 0), Vector3f(1, 1, 1), 0.0f, FALSE},  // exactly 2: the comparison is strict
    {Vector3f(0, 2.6f, 0), Vector3f(1, 1, 1), 0.0f, FALSE},  // the y stretch of 1 does not limit it
    {Vector3f(0, 2.4f, 0), Vector3f(1, 1, 1), 0.0f, TRUE},
    {Vector3f(1.5f, 1.5f, 0), Vector3f(1, 1, 1), 0.0f, TRUE},   // corner 1.41 away
    {Vector3f(2.0f, 2.0f, 0), Vector3f(1, 1, 1), 0.0f, FALSE},  // corner 2.12 away
    // A long thin box turned a quarter would reach in along z; unturned it
    // stays 2.4 away.
    {Vector3f(0, 0, 2.5f), Vector3f(4, 0.2f, 0.2f), LOC_QUARTER, FALSE},
    {Vector3f(0, 0, 2.5f), Vector3f(0.2f, 0.2f, 4), 0.0f, TRUE},
  };
  for (const SCase &cs : acs) {
    SCOPED_TRACE(testing::Message() << cs.vPosition.x << " " << cs.vPosition.y << " " << cs.vPosition.z);
    CLocatorEntity *penTest = NewTested(cs.vPosition, cs.vSize, cs.fHeading);
    EXPECT_EQ(pen->IsInside(penTest), cs.bInside);
    penTest->Delete();
  }
  EXPECT_FALSE(pen->IsInside(Handle<CEntity>()));
}

TEST_F(LocatorTest, ABoxCountsEveryOverlapAndTurnsWithBothPlacements) {
  CLocatorEntity *pen = NewLocator(Vector3f(0, 0, 0), Vector3f(2, 2, 6));
  struct SCase {
    Vector3f vPosition;
    FLOAT fHeading;
    BOOL bInside;
  };
  const SCase acs[] = {
    {Vector3f(1.5f, 0, 0), 0.0f, TRUE},    // touching from outside
    {Vector3f(1.51f, 0, 0), 0.0f, FALSE},
    {Vector3f(0, 0, 3.4f), 0.0f, TRUE},    // the long axis
    {Vector3f(0, 0, 3.6f), 0.0f, FALSE},
    // A unit box turned 45 degrees reaches 0.707 from its centre along x.
    {Vector3f(1.65f, 0, 0), 0.7853982f, TRUE},
    {Vector3f(1.75f, 0, 0), 0.7853982f, FALSE},
  };
  for (const SCase &cs : acs) {
    SCOPED_TRACE(testing::Message() << cs.vPosition.x << " " << cs.vPosition.z << " " << cs.fHeading);
    CLocatorEntity *penTest = NewTested(cs.vPosition, Vector3f(1, 1, 1), cs.fHeading);
    EXPECT_EQ(pen->IsInside(penTest), cs.bInside);
    penTest->Delete();
  }
  // The locator turned a quarter has its long axis along x.
  CLocatorEntity *penTurned = NewLocator(Vector3f(0, 20, 0), Vector3f(2, 2, 6), FALSE, LOC_QUARTER);
  CLocatorEntity *penAlongX = NewTested(Vector3f(3.4f, 20, 0), Vector3f(1, 1, 1));
  CLocatorEntity *penAlongZ = NewTested(Vector3f(0, 20, 3.4f), Vector3f(1, 1, 1));
  EXPECT_TRUE(penTurned->IsInside(penAlongX));
  EXPECT_FALSE(penTurned->IsInside(penAlongZ));
  // A negative stretch flips its axis and keeps the region.
  CLocatorEntity *penFlipped = NewLocator(Vector3f(0, 40, 0), Vector3f(-2, 2, 2));
  Box3f box;
  penFlipped->GetBoundingBox(box);
  EXPECT_EQ(box, Box3f(-1, -1, -1, 1, 1, 1));
  CLocatorEntity *penNear = NewTested(Vector3f(1.4f, 40, 0), Vector3f(1, 1, 1));
  EXPECT_TRUE(penFlipped->IsInside(penNear));
}

TEST_F(LocatorTest, AChildLocatorsRegionCountsForItsParent) {
  CLocatorProperties *plpParent = NewLocatorProperties(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
  CLocatorEntity *penParent = NewPlaced<CLocatorEntity>(plpParent);
  CLocatorProperties *plpChild = NewLocatorProperties(Vector3f(10, 0, 0), Vector3f(2, 2, 2), TRUE, 0.0f, plpParent);
  CLocatorEntity *penChild = NewPlaced<CLocatorEntity>(plpChild);
  CLocatorProperties *plpGrandChild =
    NewLocatorProperties(Vector3f(20, 0, 0), Vector3f(1, 1, 1), FALSE, 0.0f, plpChild);
  NewPlaced<CLocatorEntity>(plpGrandChild);
  CLocatorEntity *penLone = NewLocator(Vector3f(10, 30, 0), Vector3f(1, 1, 1));

  CLocatorEntity *penAtChild = NewTested(Vector3f(10.5f, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
  CLocatorEntity *penAtGrandChild = NewTested(Vector3f(20, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
  CLocatorEntity *penAway = NewTested(Vector3f(5, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(penChild->en_penParent.Get(), penParent);
  EXPECT_TRUE(penParent->IsInside(penAtChild));
  EXPECT_TRUE(penParent->IsInside(penAtGrandChild));
  EXPECT_TRUE(penChild->IsInside(penAtGrandChild));
  EXPECT_FALSE(penParent->IsInside(penAway));
  EXPECT_FALSE(penLone->IsInside(penAtChild));
  // The child rides with its parent.
  penParent->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, 5)));
  EXPECT_NEAR(Length(penChild->GetPlacement().v - Vector3f(10, 0, 5)), 0.0f, 1e-4f);
  EXPECT_FALSE(penParent->IsInside(penAtChild));
  // The fixture frees the properties in any order.
  plpChild->ep_pepParent = nullptr;
  plpGrandChild->ep_pepParent = nullptr;
}

TEST_F(LocatorTest, ItRidesOnItsParentsPartAndStaysWithoutOne) {
  CDtaParent *penParent = NewEntity<CDtaParent>();
  penParent->OnCreate(nullptr);
  CLocatorProperties *plp = NewLocatorProperties(Vector3f(1, 0, 0), Vector3f(1, 1, 1));
  plp->ep_pepParent = PropertiesNaming(penParent);
  plp->ep_idParentPart = IDENT("Door");
  CLocatorEntity *pen = NewPlaced<CLocatorEntity>(plp);
  EXPECT_EQ(pen->en_penParent.Get(), penParent);
  EXPECT_EQ(pen->en_idParentPart, IDENT("Door"));
  CDynamicContainer<CAspect> cas;
  pen->CollectAspects(cas);
  ASSERT_EQ(cas.Count(), 1);
  EXPECT_EQ(cas[0], pen->en_hre.Get());
  EXPECT_EQ(pen->GetAspect(IDENT("Anything")), pen->en_hre.Get());
  penParent->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(40, 0, 0)));
  EXPECT_NEAR(Length(pen->GetPlacement().v - Vector3f(41, 0, 0)), 0.0f, 1e-4f);
  // The parent gone from the properties: it stays where it is.
  plp->ep_pepParent = nullptr;
  pen->OnUpdateProperties(plp);
  EXPECT_EQ(pen->en_penParent.Get(), nullptr);
  penParent->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, 0)));
  EXPECT_NEAR(Length(pen->GetPlacement().v - Vector3f(41, 0, 0)), 0.0f, 1e-4f);
}

TEST_F(LocatorTest, NonFiniteStretchesTakeOneAndAShapelessLocatorSaysSo) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  CLocatorProperties *plp = NewLocatorProperties(Vector3f(0, 0, 0), Vector3f(fNaN, 3, -fInf));
  plp->mdPostRead();
  EXPECT_EQ(plp->ep_vStretch, Vector3f(1, 3, 1));
  EXPECT_EQ(plp->GetEditorBox(), Box3f(-0.5f, -1.5f, -0.5f, 0.5f, 1.5f, 0.5f));
  CLocatorEntity *pen = NewPlaced<CLocatorEntity>(plp);
  pen->en_vStretch = Vector3f(fInf, 2, fNaN);
  pen->mdPostRead();
  EXPECT_EQ(pen->en_vStretch, Vector3f(1, 2, 1));

  // A tested entity at a broken place is in no region.
  CLocatorEntity *penBroken = NewTested(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
  penBroken->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(fNaN, 0, 0)));
  EXPECT_FALSE(pen->IsInside(penBroken));

  pen->OnDelete();
  CLogLines ll(LL_INFO);
  EXPECT_EQ(pen->GetPlacement(), QuatVect::Identity());
  EXPECT_TRUE(ll.Has("Locator entity returns invalid placement\n"));
}

}  // namespace
