// What a thrown tool turns into: a copy of an item or prop template at the
// hand, or debris of the tool's model launched as thrown and owned by the
// thrower.
#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Weapons/ToolEntityCreators.h"
#include "Game/Puppet/PuppetConstants.h"
#include "Debug/Config/DebugCategories.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugObjects.h"
#include "Debug/Objects/DebugValues.h"
#include "Debug/Objects/DebugViews.h"
#include "Game/Items/Kinds/WeaponItems.h"
#include "Game/WorldObjects/Physical/DebrisEntity.h"
#include "Game/WorldObjects/Physical/PropEntity.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

// Runs tool entity creators in a live puppet world and inspects the entities they leave there.
// Each test fills in a creator, calls CreateEntity with a model, the hand's placement, velocities
// and a stretch, then compares the returned handle with what Live finds in the world. The hand and
// the template have different placements, so a result shows which of the two it was built from.
// Tests delete the entities they make, and TearDown deletes the thrower before the base fixture
// shuts down.
class ToolEntityCreators : public PuppetWorldFixture {
protected:
  CPwtWalkerPuppet *tec_penOwner = nullptr;
  const QuatVect tec_qvHand = QuatVect(mthAnglesToQuaternion(Vector3f(0.5f, 0.2f, -0.1f)), Vector3f(1, 2, 3));
  const QuatVect tec_qvTemplate = QuatVect(Quaternion::Identity(), Vector3f(-7, 0, 9));

  void SetUp(void) override {
    PuppetWorldFixture::SetUp();
    RegisterClass("CWeaponItemEntity", "CWeaponItemProperties", 0x17001);
    RegisterClass("CPropEntity", "CPropProperties", 0x19001);
    RegisterClass("CDebrisEntity", "CDebrisProperties", 0x16013);
    tec_penOwner = NewWalker(NewWalkerProperties(Vector3f(0, 0.6f, 0)));
  }
  // The walker is deleted while the world still runs, and the world gets one more tick before the
  // base fixture takes it down.
  void TearDown(void) override {
    tec_penOwner->Delete();
    Ticks(1);
    PuppetWorldFixture::TearDown();
  }
  // The live entities of exactly that type.
  std::vector<CEntity *> Live(CDataType *pdt) {
    // Empty slots in the world's container are skipped. The type is compared for identity, so an
    // entity of a derived class is not listed.
    std::vector<CEntity *> apen;
    for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
      CEntity *pen = ecf_pwo->wo_cenEntities[i];
      if (pen != nullptr && pen->mdGetDataType() == pdt) apen.push_back(pen);
    }
    return apen;
  }
  // A quaternion and its negative are the same rotation, so the dot product may be near 1 or near
  // -1. Taking its absolute value accepts both.
  static BOOL SamePlacement(const QuatVect &qvA, const QuatVect &qvB) {
    return Length(qvA.v - qvB.v) < 1e-4f && std::fabs(std::fabs(Dot(qvA.q, qvB.q)) - 1.0f) < 1e-5f;
  }
};

TEST_F(ToolEntityCreators, AnItemCreatorMakesACopyOfItsTemplateAndKeepsTheTemplate) {
  CBaseItemToolEntityCreator tec;
  const Vector3f vLinear(0, 3, -4), vAngular(0, 1, 0), vStretch(2, 2, 2);
  // Without a template nothing is made.
  EXPECT_EQ(tec.CreateEntity(tec_penOwner, lcpBoxModel(), tec_qvHand, vLinear, vAngular, vStretch).Get(), nullptr);
  EXPECT_TRUE(Live(mdTypeOf<CWeaponItemEntity>()).empty());

  CWeaponItemProperties *pwip = new (mdTypeOf<CWeaponItemProperties>()) CWeaponItemProperties;
  // The weapon index is the value followed from the template to the item, which shows that the
  // item was built from these properties.
  pwip->ep_wiWeaponIndex = WI_COLT;
  pwip->SetPlacement(tec_qvTemplate);
  tec.bitec_pepBaseItemProperties = pwip;
  // The owner plays no part: a thrower that is gone makes the same item.
  for (CPuppetEntity *penOwner : {(CPuppetEntity *)tec_penOwner, (CPuppetEntity *)nullptr}) {
    const Handle<CEntity> hen = tec.CreateEntity(penOwner, lcpBoxModel(), tec_qvHand, vLinear, vAngular, vStretch);
    const std::vector<CEntity *> apen = Live(mdTypeOf<CWeaponItemEntity>());
    ASSERT_EQ(apen.size(), 1u) << (penOwner != nullptr);
    EXPECT_EQ(hen.Get(), apen[0]);
    EXPECT_EQ(static_cast<CWeaponItemEntity *>(apen[0])->en_wiWeaponIndex, WI_COLT);
    // The item was requested at the hand, yet the template must still hold its own placement, or
    // the next throw would start from altered properties.
    EXPECT_TRUE(SamePlacement(pwip->ep_qvPlacement, tec_qvTemplate));
    // Deleted within the pass, because the next pass again expects exactly one live item.
    apen[0]->Delete();
  }
}

TEST_F(ToolEntityCreators, APropCreatorMakesItsTemplateAtTheHandStretched) {
  CPropItemToolEntityCreator tec;
  CPropProperties *ppp = new (mdTypeOf<CPropProperties>()) CPropProperties;
  ppp->SetPlacement(tec_qvTemplate);
  tec.pitec_pepPropProperties = ppp;
  // The three factors differ, so a prop stretched evenly, or with its axes swapped, would fail the
  // comparison below.
  const Vector3f vStretch(1.5f, 0.5f, 2.0f);
  // The prop is of the thrown tool's model.
  const Ptr<CModelConfiguration> pmcTool = lcpBoxModel();
  const Handle<CEntity> hen =
    tec.CreateEntity(tec_penOwner, pmcTool, tec_qvHand, Vector3f(0, 3, -4), Vector3f(0, 1, 0), vStretch);
  const std::vector<CEntity *> apen = Live(mdTypeOf<CPropEntity>());
  ASSERT_EQ(apen.size(), 1u);
  CPropEntity *pen = static_cast<CPropEntity *>(apen[0]);
  EXPECT_EQ(hen.Get(), pen);
  // The template was placed elsewhere, so a match with the hand means the placement passed to
  // CreateEntity replaced the template's.
  EXPECT_TRUE(SamePlacement(static_cast<CEntity *>(pen)->GetPlacement(), tec_qvHand));
  ASSERT_NE(pen->GetModelRenderable(), nullptr);
  EXPECT_EQ(pen->GetModelRenderable()->GetStretch(), vStretch);
  EXPECT_EQ(pen->GetModelRenderable()->GetModelInstance()->GetConfiguration(), pmcTool.Get());
  // The tool's model reaches the prop without staying behind in the template, which also keeps its
  // own placement.
  EXPECT_EQ(ppp->ep_pmcModel.Get(), nullptr);
  EXPECT_TRUE(SamePlacement(ppp->ep_qvPlacement, tec_qvTemplate));
  // Thrown: moving, and gone when the world shuts down.
  if (CBody *pbo = pen->GetFirstBody()) { EXPECT_EQ(pbo->GetLinearVelocity(), Vector3f(0, 3, -4)); }
  EXPECT_TRUE(pen->en_bDynamicallyCreated);
  pen->Delete();
}

TEST_F(ToolEntityCreators, ADebrisCreatorLaunchesTheToolsModelOwnedByTheThrower) {
  CDebrisToolEntityCreator tec;
  // The hand is turned, so a velocity rotated by the hand's orientation would differ from this
  // one.
  const Vector3f vLinear(2, 5, -6), vAngular(0.5f, -1, 2);
  // Without a model there is nothing to make debris of.
  EXPECT_EQ(tec.CreateEntity(tec_penOwner, nullptr, tec_qvHand, vLinear, vAngular, Vector3f(1, 1, 1)).Get(),
            nullptr);
  EXPECT_TRUE(Live(mdTypeOf<CDebrisEntity>()).empty());

  // Kept in a variable because the debris must refer to this very configuration; the check
  // compares pointers.
  Ptr<CModelConfiguration> pmc = lcpBoxModel();
  const Handle<CEntity> hen = tec.CreateEntity(tec_penOwner, pmc, tec_qvHand, vLinear, vAngular, Vector3f(3, 3, 3));
  const std::vector<CEntity *> apen = Live(mdTypeOf<CDebrisEntity>());
  ASSERT_EQ(apen.size(), 1u);
  CDebrisEntity *pen = static_cast<CDebrisEntity *>(apen[0]);
  EXPECT_EQ(hen.Get(), pen);
  EXPECT_EQ(pen->en_pmcDebrisModel.Get(), pmc.Get());
  // The debris remembers its thrower and ignores collisions with it, which matters because it
  // starts at the thrower's hand.
  EXPECT_EQ(pen->en_henOwner.Get(), tec_penOwner);
  EXPECT_TRUE(pen->en_bIgnoreCollisionWithOwner);
  // A default creator's debris explodes when its time runs out.
  EXPECT_TRUE(pen->en_bExplodeOnTimer);
  EXPECT_TRUE(SamePlacement(static_cast<CEntity *>(pen)->GetPlacement(), tec_qvHand));
  // The launch is the thrown one in world space, whatever the hand's turn.
  EXPECT_NEAR(Length(pen->en_vLaunchVelocity - vLinear), 0.0f, 1e-4f);
  EXPECT_EQ(pen->en_vLaunchRotationEul, vAngular);
  // Debris holds a single stretch factor. Equal factors of 3 give 3, and the renderable gets that
  // value back on all three axes.
  EXPECT_EQ(pen->en_fStretch, 3.0f);
  ASSERT_NE(pen->GetModelRenderable(), nullptr);
  EXPECT_EQ(pen->GetModelRenderable()->GetStretch(), Vector3f(3, 3, 3));
  pen->Delete();
}

TEST_F(ToolEntityCreators, APropCreatorWithoutPropPropertiesMakesNothing) {
  // The creator is tried first with no properties at all, then with properties of a type that does
  // not describe a prop. Both calls must return an empty handle.
  CPropItemToolEntityCreator tec;
  const Vector3f vLinear(0, 3, -4), vAngular(0, 1, 0), vStretch(1, 1, 1);
  EXPECT_EQ(tec.CreateEntity(tec_penOwner, lcpBoxModel(), tec_qvHand, vLinear, vAngular, vStretch).Get(), nullptr);
  // Properties of another kind are no prop's either.
  tec.pitec_pepPropProperties = new (mdTypeOf<CDebrisProperties>()) CDebrisProperties;
  EXPECT_EQ(tec.CreateEntity(tec_penOwner, lcpBoxModel(), tec_qvHand, vLinear, vAngular, vStretch).Get(), nullptr);
  // The second attempt held debris properties, so both types are searched: neither a prop nor a
  // piece of debris may have been made.
  EXPECT_TRUE(Live(mdTypeOf<CPropEntity>()).empty());
  EXPECT_TRUE(Live(mdTypeOf<CDebrisEntity>()).empty());
}

TEST_F(ToolEntityCreators, EachThrowOfAPropCreatorGetsItsOwnModelAndTheCreatorKeepsNone) {
  // Allocated with its data type because mdDeleteObject destroys it at the end of the test.
  CPropItemToolEntityCreator *ptec = new (mdTypeOf<CPropItemToolEntityCreator>()) CPropItemToolEntityCreator;
  CPropProperties *ppp = new (mdTypeOf<CPropProperties>()) CPropProperties;
  ppp->SetPlacement(tec_qvTemplate);
  ptec->pitec_pepPropProperties = ppp;
  // Two separate configurations of different size. If the creator held on to the first one, the
  // second prop would show it.
  const Ptr<CModelConfiguration> apmc[2] = {tstBoxMechanismModel(0.5f), tstBoxMechanismModel(2.0f)};
  const Vector3f avLinear[2] = {Vector3f(1, 2, 3), Vector3f(-4, 0, 1)};
  const Vector3f avAngular[2] = {Vector3f(0, 1, 0), Vector3f(0.5f, 0, -2)};
  CPropEntity *apen[2] = {nullptr, nullptr};
  // Both props are made before either is examined in detail, so a second throw that disturbed the
  // first prop would be noticed in the next loop.
  for (INDEX i = 0; i < 2; i++) {
    const Handle<CEntity> hen =
      ptec->CreateEntity(tec_penOwner, apmc[i], tec_qvHand, avLinear[i], avAngular[i], Vector3f(1, 1, 1));
    // The cast gives null for an empty handle as well as for an entity of another type, so one
    // check covers both.
    apen[i] = dynamic_cast<CPropEntity *>(hen.Get());
    ASSERT_NE(apen[i], nullptr) << i;
    // Checked after each throw, since a model left in the shared template after the first would be
    // there when the second one starts.
    EXPECT_EQ(ppp->ep_pmcModel.Get(), nullptr) << i;
  }
  for (INDEX i = 0; i < 2; i++) {
    SCOPED_TRACE(i);
    ASSERT_NE(apen[i]->GetModelRenderable(), nullptr);
    EXPECT_EQ(apen[i]->GetModelRenderable()->GetModelInstance()->GetConfiguration(), apmc[i].Get());
    EXPECT_EQ(apen[i]->en_bDynamicallyCreated, 1);
    CBody *pbo = apen[i]->GetFirstBody();
    // A body is required here, as the velocity checks that follow read from it.
    ASSERT_NE(pbo, nullptr);
    EXPECT_EQ(pbo->GetLinearVelocity(), avLinear[i]);
    // The angular velocity is compared with a small tolerance, while the linear one must match
    // exactly.
    EXPECT_NEAR(Length(pbo->GetAngularVelocity() - avAngular[i]), 0.0f, 1e-5f);
  }
  EXPECT_EQ(Live(mdTypeOf<CPropEntity>()).size(), 2u);
  for (CPropEntity *pen : apen) pen->Delete();
  // The creator's properties go with it.
  mdDeleteObject(ptec->mdGetDataType(), ptec);
}

TEST_F(ToolEntityCreators, ADefaultDebrisCreatorsDebrisLivesFiveSecondsAndNeverBreaks) {
  CDebrisToolEntityCreator *ptec = new (mdTypeOf<CDebrisToolEntityCreator>()) CDebrisToolEntityCreator;
  // Checked on the creator first and on the debris further down, so a wrong default can be told
  // from a value lost on the way.
  EXPECT_EQ(ptec->dtec_fLifeTime, 5.0f);
  EXPECT_EQ(ptec->dtec_pfxTrail.Get(), nullptr);
  // The stretch is uneven on purpose: (1.5 + 0.5 + 2.5) / 3 = 1.5 is the single factor the debris
  // ends up with.
  const Handle<CEntity> hen = ptec->CreateEntity(tec_penOwner, lcpBoxModel(), tec_qvHand, Vector3f(0, 1, 0),
                                                 Vector3f(0, 0, 0), Vector3f(1.5f, 0.5f, 2.5f));
  CDebrisEntity *pen = dynamic_cast<CDebrisEntity *>(hen.Get());
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->en_fLifeTime, 5.0f);
  EXPECT_TRUE(pen->en_bExplodeOnTimer);
  EXPECT_EQ(pen->en_dcCollision, DC_COLLIDE_WITH_SOLIDS);
  EXPECT_EQ(pen->en_dtDebrisToughness, DT_NEVER_BREAKS);
  EXPECT_EQ(pen->en_fGravityMultiplier, 1.0f);
  EXPECT_EQ(pen->en_hfxTrail.Get(), nullptr);
  // Stretched alike on every axis, by the mean of the three.
  EXPECT_NEAR(pen->en_fStretch, 1.5f, 1e-6f);
  pen->Delete();
  mdDeleteObject(ptec->mdGetDataType(), ptec);
}

TEST_F(ToolEntityCreators, ADebrisCreatorReadWithValuesDebrisCannotUseTakesSafeOnes) {
  CDebrisToolEntityCreator tec;
  // Two numbers that are not finite and two enum values outside their ranges, set directly on the
  // members. Calling mdPostRead then stands for the end of a read.
  tec.dtec_fLifeTime = std::numeric_limits<FLOAT>::quiet_NaN();
  tec.dtec_fGravityMultiplier = std::numeric_limits<FLOAT>::infinity();
  tec.dtec_dcCollision = (DebrisCollision)9;
  tec.dtec_dtDebrisToughness = (DebrisToughness)-3;
  tec.mdPostRead();
  // The numbers return to 5 seconds and normal gravity. The enums take different kinds of
  // fallback: the collision becomes DC_INVALID, the toughness a usable DT_NEVER_BREAKS.
  EXPECT_EQ(tec.dtec_fLifeTime, 5.0f);
  EXPECT_EQ(tec.dtec_fGravityMultiplier, 1.0f);
  EXPECT_EQ(tec.dtec_dcCollision, DC_INVALID);
  EXPECT_EQ(tec.dtec_dtDebrisToughness, DT_NEVER_BREAKS);
  // Usable values stay as read.
  tec.dtec_fLifeTime = 2.5f;
  // Zero is finite, so it must be kept as a real setting and not be replaced by the default of 1.
  tec.dtec_fGravityMultiplier = 0.0f;
  tec.dtec_dcCollision = DC_COLLIDE_WITH_EVERYTHING;
  tec.dtec_dtDebrisToughness = DT_ALWAYS_BREAKS;
  tec.mdPostRead();
  EXPECT_EQ(tec.dtec_fLifeTime, 2.5f);
  EXPECT_EQ(tec.dtec_fGravityMultiplier, 0.0f);
  EXPECT_EQ(tec.dtec_dcCollision, DC_COLLIDE_WITH_EVERYTHING);
  EXPECT_EQ(tec.dtec_dtDebrisToughness, DT_ALWAYS_BREAKS);
}

namespace {

// Debugging allowed and the throw direction's category as a test sets it,
// all restored after it.
class ToolEntityCreatorsDebugged : public ToolEntityCreators {
protected:
  // These three hold the state found by SetUp. TearDown needs them to put the shared debug
  // settings back, and to stop the configuration only if this fixture started it.
  BOOL tcd_bConfigStarted = FALSE;
  BOOL tcd_bAllowed = FALSE;
  BOOL tcd_bActive = FALSE;
  void SetUp(void) override {
    ToolEntityCreators::SetUp();
    // The configuration has to exist before its flag can be read below, so it is started first
    // when there is none.
    if (dbgGetDebugConfig() == nullptr) {
      svcStartDebugConfig();
      tcd_bConfigStarted = TRUE;
    }
    tcd_bAllowed = dbgGetDebugConfig()->dc_bDebuggingAllowed;
    // The category is registered before its active state is asked for and saved.
    dbgRegisterDebugCategory(dbg_idPuppetToolThrowDirection);
    tcd_bActive = dbgIsCategoryActive(dbg_idPuppetToolThrowDirection);
    dbgRemoveAllDebugObjects();
  }
  void TearDown(void) override {
    dbgRemoveAllDebugObjects();
    // The category and the flag are restored while the configuration still exists; stopping it
    // comes after.
    dbgSetCategoryActive(dbg_idPuppetToolThrowDirection, tcd_bActive);
    dbgGetDebugConfig()->dc_bDebuggingAllowed = tcd_bAllowed;
    if (tcd_bConfigStarted) svcStopDebugConfig();
    ToolEntityCreators::TearDown();
  }
};

}  // namespace

TEST_F(ToolEntityCreatorsDebugged, ADebrisThrowShowsItsDirectionNamedByItsSpeedWhenAsked) {
  struct SCase {
    BOOL bAllowed, bActive;
    Vector3f vVelocity;
    const char *strName;  // of the vector shown; none when null
    Vector3f vDirection;
  };
  // The velocity (3, 0, -4) has length 5, which gives the name and the unit direction (0.6, 0,
  // -0.8). A zero velocity is still shown, with a zero vector in place of a division by zero. The
  // last two rows switch off one condition each, since both are needed.
  const SCase acs[] = {
    {TRUE, TRUE, Vector3f(0, 0, 0), "fVelocity=0.00", Vector3f(0, 0, 0)},
    {TRUE, TRUE, Vector3f(3, 0, -4), "fVelocity=5.00", Vector3f(0.6f, 0, -0.8f)},
    {TRUE, FALSE, Vector3f(3, 0, -4), nullptr, Vector3f(0, 0, 0)},
    {FALSE, TRUE, Vector3f(3, 0, -4), nullptr, Vector3f(0, 0, 0)},
  };
  // A creator lives on the heap, as every one read with a tool does: the
  // debug objects keep a handle of it.
  CDebrisToolEntityCreator &tec = *new (mdTypeOf<CDebrisToolEntityCreator>()) CDebrisToolEntityCreator;
  // Debug objects are looked up by the object they belong to, and this handle identifies the
  // creator in every lookup.
  const CMetaHandle mhCreator(&tec, tec.mdGetDataType());
  // Finds the creator's vector by category and name, and returns null when there is none.
  auto Shown = [&](const char *strName) {
    return dbgFindDebugObjectOfClass(mhCreator, CMetaHandle(), IDENT("Vector"), dbg_idPuppetToolThrowDirection, strName,
                                     nullptr);
  };
  for (const SCase &c : acs) {
    SCOPED_TRACE(testing::Message() << c.bAllowed << c.bActive << " " << c.vVelocity.x);
    dbgGetDebugConfig()->dc_bDebuggingAllowed = c.bAllowed;
    dbgSetCategoryActive(dbg_idPuppetToolThrowDirection, c.bActive);
    const Handle<CEntity> hen =
      tec.CreateEntity(tec_penOwner, lcpBoxModel(), tec_qvHand, c.vVelocity, Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    // The debris is made whatever is shown.
    ASSERT_NE(dynamic_cast<CDebrisEntity *>(hen.Get()), nullptr);
    if (c.strName == nullptr) {
      // Both silent cases use the velocity of length 5, so this is the name a vector would have
      // had.
      EXPECT_EQ(Shown("fVelocity=5.00"), nullptr);
    } else {
      const CDebugViewPointVector *pdv = dynamic_cast<const CDebugViewPointVector *>(Shown(c.strName));
      ASSERT_NE(pdv, nullptr);
      // The vector starts at the hand's position, and its length is that of the direction; the
      // speed appears only in the name.
      EXPECT_EQ(pdv->dvpv_vPoint, tec_qvHand.v);
      EXPECT_NEAR(Length(pdv->dvpv_vVector - c.vDirection), 0.0f, 1e-6f);
      EXPECT_EQ(pdv->dvpv_col, 0xFFFFFFFFUL);
      EXPECT_EQ(pdv->dvpv_fSize, 0.015f);
    }
    hen.Get()->Delete();
    // Without this the third case would find the vector of the second, as both look for the same
    // name.
    dbgRemoveAllDebugObjects();
  }
  // The creator goes last, after the debug objects that hold a handle of it have been removed.
  mdDeleteObject(tec.mdGetDataType(), &tec);
}

}  // namespace
