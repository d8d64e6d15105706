// Grabbing, preparing to throw and throwing a carried object show on the
// action channel when the model has the animation, and a puppet without it
// or without a model stays as it was.
#include "Game/Tests/Puppet/Shooting/ShootingFixture.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
class ObjectThrowPrepare : public ShootingFixture {
protected:
  // The animation joins the puppet's model.
  void AddThrowPrepareAnimation(const char *strName = "ObjectThrowPrepare") {
    CAnimSet *pas = mdlNewAnimSet();
    CAnimation *pan = mdlNewAnimation(IDENT(strName));
    pan->an_iLastFrame = 4;
    pan->an_fFramesPerSec = 10.0f;
    pan->an_fSecPerFrame = 0.1f;
    pas->as_canAnimations.Add(pan);
    pas->mdPostRead();
    sf_pen->stp_pmr->GetModelInstance()->GetConfiguration()->mc_pahAnimHost->AddAnimSet(pas);
  }
};
}  // namespace

TEST_F(ObjectThrowPrepare, TheAnimationPlaysOnceOnTheActionChannelOnlyWhenTheModelHasIt) {
  sf_pen->OnObjectThrowPrepare();
  EXPECT_TRUE(sf_pen->ActionAnimations().empty());
  AddThrowPrepareAnimation();
  sf_pen->OnObjectThrowPrepare();
  EXPECT_EQ(sf_pen->ActionAnimations(), std::vector<std::string>({"ObjectThrowPrepare/2/1"}));
  // Without a model nothing shows and nothing breaks.
  CModelRenderable *pmr = sf_pen->stp_pmr;
  sf_pen->stp_pmr = nullptr;
  sf_pen->OnObjectThrowPrepare();
  sf_pen->stp_pmr = pmr;
}

TEST_F(ObjectThrowPrepare, GrabbingAndThrowingShowOnTheActionChannelToo) {
  struct SCase {
    const char *strCue;
    void (CPuppetEntity::*pfnCue)(void);
  };
  const SCase acases[] = {{"ObjectGrab", &CPuppetEntity::OnObjectGrab}, {"ObjectThrow", &CPuppetEntity::OnObjectThrow}};
  for (const SCase &c : acases) {
    SCOPED_TRACE(c.strCue);
    AddThrowPrepareAnimation(c.strCue);
    (sf_pen->*c.pfnCue)();
    const std::vector<std::string> astr = sf_pen->ActionAnimations();
    ASSERT_FALSE(astr.empty());
    EXPECT_EQ(astr.back(), std::string(c.strCue) + "/2/1");
  }
}
