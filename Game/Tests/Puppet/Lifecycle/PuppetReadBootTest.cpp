// A puppet as a world's file gives it back: no renderable (it is neither
// saved nor copied) and its sound sources without a parent. Its boot sets
// the model up again where it was placed and hangs the sources under it.
#include "Game/Tests/Puppet/Lifecycle/PuppetLifecycleSupport.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"

namespace {

class PuppetReadBoot : public PuppetLifecycleFixture {};

TEST_F(PuppetReadBoot, ABootedPuppetWithoutARenderableShowsItsModelWhereItWasPlaced) {
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  CPuppetProperties *ppp = NewProperties(Vector3f(3, 1, -2));
  ppp->ep_pppPuppetParams = NewParams();
  CLcpPuppetEntity *pen = Create(ppp);
  ASSERT_NE(pen->en_pre, nullptr);
  CModelConfiguration *pmcPlaced = pen->en_pre->GetModelConfiguration();
  const std::vector<Handle<CSoundSource> *> ahss = {&pen->en_pssMouth, &pen->en_pssAlive, &pen->en_pss0,
                                                    &pen->en_pss1, &pen->en_pss2, &pen->en_pss3};
  for (Handle<CSoundSource> *phss : ahss) {
    ASSERT_NE(phss->Get(), nullptr);
    phss->Get()->SetParent(nullptr);
  }
  pen->ReleaseMechanismAndModel();
  ASSERT_EQ(pen->en_pre, nullptr);

  pen->OnBoot();
  ASSERT_NE(pen->en_pre, nullptr);
  EXPECT_EQ(pen->en_pre->GetModelConfiguration(), pmcPlaced);
  EXPECT_EQ(pen->en_pre->as_penOwner, pen);
  EXPECT_EQ(pen->en_pre->GetAbsolutePlacement().v, Vector3f(3, 1, -2));
  for (Handle<CSoundSource> *phss : ahss) {
    ASSERT_NE(phss->Get(), nullptr);
    EXPECT_EQ(phss->Get()->as_pasParent, pen->en_pre);
  }
  // A puppet that has its renderable keeps it.
  CModelRenderable *pre = pen->en_pre;
  pen->OnBoot();
  EXPECT_EQ(pen->en_pre, pre);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
}

}  // namespace
