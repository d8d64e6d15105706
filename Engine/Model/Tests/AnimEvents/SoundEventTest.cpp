// A looping sound event keeps playing while its event is active and stops
// when the event ends; a one-shot one is never active.

#include "Engine/Model/Tests/AnimEvents/KindTestSupport.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Model/AnimEvents/AnimEventEvaluation.h"
#include "Engine/Model/AnimEvents/AnimEventHolder.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Sound/SoundSource.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include <memory>

namespace {

class SoundEvent : public CAnimTestFixture {
protected:
  Ptr<CAnimSet> se_pas;
  Ptr<CAnimHost> se_pah;
  CAnimTestQueue se_aq;
  CSoundTestHandler *se_psth = nullptr;
  // Sounds play on a back end that keeps their time.
  std::unique_ptr<CRecordingSoundSystem> se_prss;

  void SetUp() override {
    CAnimTestFixture::SetUp();
    kttDeclare();
    se_prss = std::make_unique<CRecordingSoundSystem>();
    se_pas = mdlNewAnimSet();
    se_pah = mdlNewAnimHost();
    se_pah->AddAnimSet(se_pas);
    se_aq.atq_pah = se_pah;
    se_psth = memNewTypedObject<CSoundTestHandler>(mdTypeOf<CSoundTestHandler>());
  }
  void TearDown() override {
    obDeleteObject(se_psth);
    se_prss.reset();
    CAnimTestFixture::TearDown();
  }
  // A looping animation of 10 frames at 10 per second with one sound event.
  void AddWalk(const char *strSound, FLOAT fFrame) {
    CAnimation *pan = atsAddAnimation(se_pas, "Walk", 0, 9, 10.0f);
    pan->an_paehHolder = memNewTypedObject<CAnimEventHolder>(mdTypeOf<CAnimEventHolder>());
    CJorrSoundAnimEvent *pjsae = memNewTypedObject<CJorrSoundAnimEvent>(mdTypeOf<CJorrSoundAnimEvent>());
    pjsae->ssae_idSound = IDENT(strSound);
    pjsae->ae_fFrame = fFrame;
    pan->an_paehHolder->aeh_caeEvents.Add(pjsae);
  }
  // A frame: the events of the step, then the sound system's pass, both at
  // the time.
  void EvaluateTo(DOUBLE dSeconds) {
    SetNow(dSeconds);
    se_prss->rss_ssl.ssl_tmListTime = tim_tmCurrentTime;
    se_psth->EvaluateAnimEvents(&se_aq);
    se_prss->Pass(tim_tmCurrentTime);
  }
  BOOL Playing(void) const { return se_psth->sth_pss->ss_pscChannel->IsPlaying(); }
  INDEX ActiveEvents(void) { return se_aq.aq_paqi->aq_aaaeActiveEvents.Count(); }
};

TEST_F(SoundEvent, ALoopingSoundPlaysUntilItsEventEnds) {
  AddWalk("Loop", 2.0f);
  SetNow(0.0);
  CAnimQueue::NewClearState(&se_aq, 0.0f);
  CAnimQueue::AddAnim(&se_aq, IDENT("Walk"), PAF_LOOPING, 1.0f, 1.0f, 0);
  EvaluateTo(0.5);
  EXPECT_TRUE(Playing());
  EXPECT_EQ(ActiveEvents(), 1);
  EXPECT_EQ(se_psth->sth_csoToTerminate.Count(), 1);
  // Long past the sound's own length it still plays: it loops.
  EvaluateTo(0.9);
  SetNow(5.0);
  EXPECT_TRUE(Playing());
  EXPECT_EQ(ActiveEvents(), 1);
  // A new clear state drops the animation; the next evaluation ends the
  // event, which stops the sound.
  SetNow(0.9);
  CAnimQueue::NewClearState(&se_aq, 0.0f);
  EvaluateTo(1.0);
  EXPECT_FALSE(Playing());
  EXPECT_EQ(ActiveEvents(), 0);
  EXPECT_EQ(se_psth->sth_csoToTerminate.Count(), 0);
}

TEST_F(SoundEvent, AOneShotSoundIsNeverActiveAndStopsAtItsEnd) {
  AddWalk("Once", 2.0f);
  SetNow(0.0);
  CAnimQueue::NewClearState(&se_aq, 0.0f);
  CAnimQueue::AddAnim(&se_aq, IDENT("Walk"), PAF_LOOPING, 1.0f, 1.0f, 0);
  EvaluateTo(0.3);
  EXPECT_TRUE(Playing());
  EXPECT_EQ(ActiveEvents(), 0);
  EXPECT_EQ(se_psth->sth_csoToTerminate.Count(), 0);
  // The sound lasts a quarter of a second.
  SetNow(0.3 + 0.3);
  se_prss->Pass(tim_tmCurrentTime);
  EXPECT_FALSE(Playing());
}

}  // namespace
