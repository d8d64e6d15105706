// The twister made from its properties: where it stands, how fast it goes,
// its size, life and spin, its model and "twister" mechanism; values that
// are no numbers take safe values; a restored twister gets its model back
// where it was saved.
#include "Game/Tests/Puppet/Lifecycle/PuppetLifecycleSupport.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/WorldObjects/FirstEpisode/TwisterEntity.h"
#include "Engine/Model/ModelComponent.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

// Makes twisters from properties alone; each test fills in the values it is about and leaves the
// rest to Make.
class TwisterEntity : public PuppetLifecycleFixture {
protected:
  void SetUp(void) override {
    PuppetLifecycleFixture::SetUp();
    RegisterClass("CVQ1TwisterEntity", "CVQ1TwisterProperties", 9141);
  }
  // Takes over ptp and deletes it, so the caller may not use it afterwards. The result is null if
  // no twister came of it.
  CVQ1TwisterEntity *Make(CVQ1TwisterProperties *ptp) {
    // The stop time counts from the simulation clock, which therefore has to agree with Now()
    // before the entity is made.
    plf_sim.sim_tmCurrent = Now();
    // A box model fills in only where the test chose none, so that the twister has something to
    // build its mechanism from.
    if (ptp->ep_pmcModel.Get() == nullptr) ptp->ep_pmcModel = tstBoxMechanismModel(1.0f);
    CVQ1TwisterEntity *pen = dynamic_cast<CVQ1TwisterEntity *>(ptp->CreateEntity());
    obDeleteObject(ptp);
    return pen;
  }
};

}  // namespace

TEST_F(TwisterEntity, ItTakesPlacementVelocitySizeLifeAndSpinFromItsProperties) {
  CVQ1TwisterProperties *ptp = new (mdTypeOf<CVQ1TwisterProperties>()) CVQ1TwisterProperties;
  // The defaults are checked before the test overwrites them.
  EXPECT_EQ(ptp->ep_fSize, 1.0f);
  EXPECT_EQ(ptp->ep_iSpinDirection, 1);
  EXPECT_EQ(ptp->ep_idMechanism, IDENT("Default"));
  const QuatVect qv(mthAnglesToQuaternion(Vector3f(0.5f, 0, 0)), Vector3f(1, 2, 3));
  ptp->SetPlacement(qv);
  ptp->ep_vVelocity = Vector3f(4, 0, -5);
  ptp->ep_fSize = 7.5f;
  ptp->ep_fLifeTime = 16.0f;
  ptp->ep_iSpinDirection = -1;
  ptp->ep_vStretch = Vector3f(7.5f, 7.5f, 7.5f);
  CVQ1TwisterEntity *pen = Make(ptp);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(1, 2, 3));
  EXPECT_EQ(pen->en_vVelocity, Vector3f(4, 0, -5));
  EXPECT_EQ(pen->en_fSize, 7.5f);
  // The life becomes a point in time: 16 seconds from creation, not a count that runs down.
  EXPECT_EQ(pen->en_tmStopTime, Now() + simSecondsToTime(16.0));
  EXPECT_EQ(pen->en_iSpinDirection, -1);
  EXPECT_EQ(pen->en_vStretch, Vector3f(7.5f, 7.5f, 7.5f));
  EXPECT_EQ(pen->en_henOwner.Get(), nullptr);
}

TEST_F(TwisterEntity, ValuesThatAreNoNumbersTakeSafeValues) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  CVQ1TwisterProperties *ptp = new (mdTypeOf<CVQ1TwisterProperties>()) CVQ1TwisterProperties;
  ptp->ep_vVelocity = Vector3f(fNaN, 1, std::numeric_limits<FLOAT>::infinity());
  ptp->ep_fSize = fNaN;
  // Finite, so a test for NaN or infinity would let it pass, but far too long to add to a time.
  // The life becomes 0 and the twister stops at Now().
  ptp->ep_fLifeTime = 1e30f;
  ptp->ep_vStretch = Vector3f(fNaN, 2, 2);
  CVQ1TwisterEntity *pen = Make(ptp);
  ASSERT_NE(pen, nullptr);
  // Only the bad components are replaced: x and z become 0 and y keeps its 1. In the stretch a bad
  // component becomes 1 instead, which leaves the size along that axis alone.
  EXPECT_EQ(pen->en_vVelocity, Vector3f(0, 1, 0));
  EXPECT_EQ(pen->en_fSize, 1.0f);
  EXPECT_EQ(pen->en_tmStopTime, Now());
  EXPECT_EQ(pen->en_vStretch, Vector3f(1, 2, 2));
}

TEST_F(TwisterEntity, ItsBodyOnTheTwisterLayerCarriesItsVelocity) {
  CVQ1TwisterProperties *ptp = new (mdTypeOf<CVQ1TwisterProperties>()) CVQ1TwisterProperties;
  ptp->ep_vVelocity = Vector3f(4, 0, -5);
  CVQ1TwisterEntity *pen = Make(ptp);
  ASSERT_NE(pen, nullptr);
  CMechanism *pmch = pen->GetMechanism();
  ASSERT_NE(pmch, nullptr);
  // Makes sure there is a first part before it is indexed below.
  ASSERT_GT(pmch->GetPartCount(), 0);
  CBody *pbo = pmch->mch_aptMechanismParts[0].mp_pboBody;
  ASSERT_NE(pbo, nullptr);
  EXPECT_EQ(pbo->GetLinearVelocity(), Vector3f(4, 0, -5));
  Vector3f v;
  // The entity's own answer has to agree with the velocity of its body.
  pen->GetLinearVelocity(v);
  EXPECT_EQ(v, Vector3f(4, 0, -5));
  EXPECT_EQ(pen->en_pecoModel->mc_idCollisionTypeToRestore, IDENT("twister"));
  EXPECT_EQ(pen->GetAspect(IDENT("")), pmch->GetPartAspect(0));
}

TEST_F(TwisterEntity, ARestoredTwisterGetsItsModelBackWhereItWasSaved) {
  CVQ1TwisterProperties *ptp = new (mdTypeOf<CVQ1TwisterProperties>()) CVQ1TwisterProperties;
  ptp->ep_vVelocity = Vector3f(1, 0, 0);
  CVQ1TwisterEntity *pen = Make(ptp);
  ASSERT_NE(pen, nullptr);
  // Kept to compare by address: the restored twister must show this same configuration and not a
  // copy.
  CModelConfiguration *pmc = pen->GetModelRenderable()->GetModelConfiguration();
  const QuatVect qv(mthAnglesToQuaternion(Vector3f(1, 0, 0)), Vector3f(3, 4, 5));
  pen->SetPlacement(qv);
  // Called after the move, so what is saved is the new place (3, 4, 5) and not the one it was made
  // at.
  pen->mdPreWrite();
  // As a saved game brings it back: the model component is not saved.
  obDeleteObject(pen->en_pecoModel);
  // Deleting leaves the pointer as it was; cleared, it tells OnAfterRestore that a model has to be
  // made.
  pen->en_pecoModel = nullptr;
  pen->OnAfterRestore();
  ASSERT_NE(pen->GetModelRenderable(), nullptr);
  EXPECT_EQ(pen->GetModelRenderable()->GetModelConfiguration(), pmc);
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(3, 4, 5));
  ASSERT_NE(pen->GetMechanism(), nullptr);
  Vector3f v;
  pen->GetLinearVelocity(v);
  // The velocity has to reach the mechanism made anew, not just survive in the entity's own field.
  EXPECT_EQ(v, Vector3f(1, 0, 0));
}

TEST_F(TwisterEntity, ReadPropertiesThatAreNoNumbersTakeTheirDefaults) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  CVQ1TwisterProperties *ptp = new (mdTypeOf<CVQ1TwisterProperties>()) CVQ1TwisterProperties;
  ptp->ep_fSize = fNaN;
  ptp->ep_fLifeTime = -std::numeric_limits<FLOAT>::infinity();
  ptp->ep_vVelocity = Vector3f(fNaN, 2, 3);
  ptp->ep_vStretch = Vector3f(2, fNaN, 2);
  // Reading has its own repair, apart from the one at creation: a life that is not finite becomes
  // 1 second here, whereas one too long for the clock becomes 0 when the twister is made.
  ptp->mdPostRead();
  EXPECT_EQ(ptp->ep_fSize, 1.0f);
  EXPECT_EQ(ptp->ep_fLifeTime, 1.0f);
  EXPECT_EQ(ptp->ep_vVelocity, Vector3f(0, 2, 3));
  EXPECT_EQ(ptp->ep_vStretch, Vector3f(2, 1, 2));
  // These properties never go through Make, so they are deleted here.
  obDeleteObject(ptp);
}
