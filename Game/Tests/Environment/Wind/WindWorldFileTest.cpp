// A wind in a world's file: the live entity goes with its renderable, its
// hull and its own wind type, which come back linked as they were, and the
// hull joins the read world's grid when that world starts.

#include "Game/Environment/Wind/WindEntity.h"
#include "Game/Environment/Wind/WindTypes.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Tests/Support/WorldFileRoundTrip.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Physics/Hulls/Fields/WindHull.h"
#include "Engine/Physics/SoftBodies/SoftBodyCandidates.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "ScriptLua/Interface/ScriptInterface.h"

namespace {

class WindWorldFile : public EntityCommandsFixture {
protected:
  CCoreFileTypesScope wwf_cft;
  void TearDown(void) override {
    phyClearSoftBodyCandidates();
    EntityCommandsFixture::TearDown();
  }
};

}  // namespace

TEST_F(WindWorldFile, TheWindComesBackWithItsHullBlowingItsOwnType) {
  CWorldFileRoundTrip rt(ecf_pwo);
  CWindPoint *pwtPoint = new (mdTypeOf<CWindPoint>()) CWindPoint;
  pwtPoint->wt_fWindSpeed = 4.0f;
  pwtPoint->wp_fRadius = 3.0f;
  CWindProperties *pwp = new (mdTypeOf<CWindProperties>()) CWindProperties;
  pwp->ep_pwtWind = pwtPoint;
  pwp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(20, 1, 0)));
  rt.AddEntity<CWindEntity>(pwp, 1);

  CWorld *pwoRead = rt.ReadBack();
  ASSERT_NE(pwoRead, nullptr);
  CWindEntity *penRead = rt.FindEntity<CWindEntity>();
  ASSERT_NE(penRead, nullptr);
  ASSERT_TRUE(penRead->en_pre != nullptr && penRead->en_pwh != nullptr);
  const CWindPoint *pwpRead = dynamic_cast<const CWindPoint *>(penRead->en_pwt);
  ASSERT_NE(pwpRead, nullptr);
  EXPECT_EQ(pwpRead->wp_fRadius, 3.0f);
  EXPECT_EQ(penRead->en_pwh->wh_pwtWind, penRead->en_pwt);
  EXPECT_EQ(penRead->en_pwh->as_pasParent, penRead->en_pre);
  EXPECT_EQ(penRead->en_pwh->as_penOwner, penRead);
  EXPECT_EQ(penRead->en_pre->GetAbsolutePlacement().v, Vector3f(20, 1, 0));

  // Started, the read world's grid holds the hull, which blows the type.
  wldSetCurrentWorld(pwoRead, FALSE);
  penRead->OnWorldStarted();
  phyCollectSoftBodyCandidates(Box3f(19, 0, -1, 21, 2, 1));
  ASSERT_EQ(phyGetSoftBodyWinds().Count(), 1);
  EXPECT_EQ(phyGetSoftBodyWinds()[0], penRead->en_pwh);
  EXPECT_EQ(phySoftBodyWindAt(Vector3f(21, 1, 0)), Vector3f(4, 0, 0));
  phyClearSoftBodyCandidates();
  wldSetCurrentWorld(ecf_pwo, FALSE);
}
