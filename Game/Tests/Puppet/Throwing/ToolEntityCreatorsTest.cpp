// What a thrown tool turns into: a copy of an item or prop template at the
// hand, or debris of the tool's model launched as thrown and owned by the
// thrower.
#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Weapons/ToolEntityCreators.h"
#include "Game/Items/Kinds/WeaponItems.h"
#include "Game/WorldObjects/Physical/DebrisEntity.h"
#include "Game/WorldObjects/Physical/PropEntity.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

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
  void TearDown(void) override {
    tec_penOwner->Delete();
    Ticks(1);
    PuppetWorldFixture::TearDown();
  }
  // The live entities of exactly that type.
  std::vector<CEntity *> Live(CDataType *pdt) {
    std::vector<CEntity *> apen;
    for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
      CEntity *pen = ecf_pwo->wo_cenEntities[i];
      if (pen != nullptr && pen->mdGetDataType() == pdt) apen.push_back(pen);
    }
    return apen;
  }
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
    EXPECT_TRUE(SamePlacement(pwip->ep_qvPlacement, tec_qvTemplate));
    apen[0]->Delete();
  }
}

TEST_F(ToolEntityCreators, APropCreatorMakesItsTemplateAtTheHandStretched) {
  CPropItemToolEntityCreator tec;
  CPropProperties *ppp = new (mdTypeOf<CPropProperties>()) CPropProperties;
  ppp->ep_pmcModel = lcpBoxModel();
  ppp->SetPlacement(tec_qvTemplate);
  tec.pitec_pepPropProperties = ppp;
  const Vector3f vStretch(1.5f, 0.5f, 2.0f);
  const Handle<CEntity> hen =
    tec.CreateEntity(tec_penOwner, nullptr, tec_qvHand, Vector3f(0, 3, -4), Vector3f(0, 1, 0), vStretch);
  const std::vector<CEntity *> apen = Live(mdTypeOf<CPropEntity>());
  ASSERT_EQ(apen.size(), 1u);
  CPropEntity *pen = static_cast<CPropEntity *>(apen[0]);
  EXPECT_EQ(hen.Get(), pen);
  EXPECT_TRUE(SamePlacement(static_cast<CEntity *>(pen)->GetPlacement(), tec_qvHand));
  ASSERT_NE(pen->GetModelRenderable(), nullptr);
  EXPECT_EQ(pen->GetModelRenderable()->GetStretch(), vStretch);
  EXPECT_EQ(pen->GetModelRenderable()->GetModelInstance()->GetConfiguration(), ppp->ep_pmcModel.Get());
  EXPECT_TRUE(SamePlacement(ppp->ep_qvPlacement, tec_qvTemplate));
  // Thrown: moving, and gone when the world shuts down.
  if (CBody *pbo = pen->GetFirstBody()) { EXPECT_EQ(pbo->GetLinearVelocity(), Vector3f(0, 3, -4)); }
  EXPECT_TRUE(pen->en_bDynamicallyCreated);
  pen->Delete();
}

TEST_F(ToolEntityCreators, ADebrisCreatorLaunchesTheToolsModelOwnedByTheThrower) {
  CDebrisToolEntityCreator tec;
  const Vector3f vLinear(2, 5, -6), vAngular(0.5f, -1, 2);
  // Without a model there is nothing to make debris of.
  EXPECT_EQ(tec.CreateEntity(tec_penOwner, nullptr, tec_qvHand, vLinear, vAngular, Vector3f(1, 1, 1)).Get(),
            nullptr);
  EXPECT_TRUE(Live(mdTypeOf<CDebrisEntity>()).empty());

  Ptr<CModelConfiguration> pmc = lcpBoxModel();
  const Handle<CEntity> hen = tec.CreateEntity(tec_penOwner, pmc, tec_qvHand, vLinear, vAngular, Vector3f(3, 3, 3));
  const std::vector<CEntity *> apen = Live(mdTypeOf<CDebrisEntity>());
  ASSERT_EQ(apen.size(), 1u);
  CDebrisEntity *pen = static_cast<CDebrisEntity *>(apen[0]);
  EXPECT_EQ(hen.Get(), pen);
  EXPECT_EQ(pen->en_pmcDebrisModel.Get(), pmc.Get());
  EXPECT_EQ(pen->en_henOwner.Get(), tec_penOwner);
  EXPECT_TRUE(pen->en_bIgnoreCollisionWithOwner);
  EXPECT_FALSE(pen->en_bExplodeOnTimer);
  EXPECT_TRUE(SamePlacement(static_cast<CEntity *>(pen)->GetPlacement(), tec_qvHand));
  // The launch is the thrown one in world space, whatever the hand's turn.
  EXPECT_NEAR(Length(pen->en_vLaunchVelocity - vLinear), 0.0f, 1e-4f);
  EXPECT_EQ(pen->en_vLaunchRotationEul, vAngular);
  EXPECT_EQ(pen->en_fStretch, 3.0f);
  ASSERT_NE(pen->GetModelRenderable(), nullptr);
  EXPECT_EQ(pen->GetModelRenderable()->GetStretch(), Vector3f(3, 3, 3));
  pen->Delete();
}

}  // namespace
