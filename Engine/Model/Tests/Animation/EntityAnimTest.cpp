// The entity anim instance: its own queue, the host of its configuration,
// the provider bound back to it, and play times read and set in seconds.

#include "Engine/Model/Animation/EntityAnimInstance.h"
#include "Engine/Model/Animation/EntityAnimConfiguration.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/World/Aspects/EnvelopeProvider.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cmath>
#include <limits>

namespace {

// A configuration whose host holds "Left" (the target at x = 1) and "Right"
// (at x = 2), frames 0 to 9 at 10 frames a second.
class EntityAnim : public CAnimTestFixture {
protected:
  Ptr<CEntityAnimConfiguration> ea_peac;
  // Made anew for each test and tied to the configuration in SetUp, with no entity behind it.
  CEntityAnimInstance ea_eai;

  void SetUp() override {
    CAnimTestFixture::SetUp();
    ea_peac = mdlNewEntityAnimConfiguration();
    CAnimSet *pas = mdlNewAnimSet();
    const char *astrNames[] = {"Left", "Right"};
    for (INDEX i = 0; i < 2; i++) {
      CAnimation *pan = atsAddAnimation(pas, astrNames[i], 0, 9, 10.0f);
      // A single key holds the target at x = 1 or x = 2 for the whole animation, so the x
      // evaluated names the one that plays.
      atsAddEnvelope<CVec3LenAnimEnvelope>(pan, "Target", {{0, Vector3f((FLOAT)i + 1, 0, 0)}})->ae_fOneOverLength = 1.0f;
    }
    pas->mdPostRead();
    ea_peac->eac_pahAnimHost->AddAnimSet(pas);
    // Without a provider argument the instance makes a plain one for itself.
    ea_eai.Initialize(nullptr, ea_peac, nullptr);
    SetNow(100.0);
  }

  // Counts the states the queue still holds, including older ones that no longer affect the
  // result.
  INDEX StateCount(void) { return ea_eai.eai_peaqQueue->aq_paqi->aq_aplLists.Count(); }
  // Goes through the instance's own begin and end, which have to enclose the channel evaluation.
  // The result stays at zero when there is nothing to evaluate.
  Vector3f TargetPosition(void) {
    Vector3f v(0, 0, 0);
    if (ea_eai.BeginEvaluation()) mdlEvaluatePositionChannel(v, 1.0f, IDENT("Target"));
    ea_eai.EndEvaluation();
    return v;
  }
};

}  // namespace

TEST_F(EntityAnim, ANewInstanceHasItsQueueAndGetsItsProviderWhenInitialized) {
  CEntityAnimInstance eai;
  // The queue exists from construction on and already points back to its instance.
  ASSERT_NE(eai.eai_peaqQueue, nullptr);
  EXPECT_EQ(eai.eai_peaqQueue->eaq_peaiInstance, &eai);
  EXPECT_EQ(eai.eai_peepProvider, nullptr);
  // The queue is there but is not handed out until a configuration supplies a host to look
  // animations up in.
  EXPECT_EQ(eai.GetAnimQueue(), nullptr);
  EXPECT_EQ(eai.eai_peaqQueue->GetAnimHost(), nullptr);

  eai.Initialize(nullptr, ea_peac, nullptr);
  ASSERT_NE(eai.eai_peepProvider, nullptr);
  EXPECT_EQ(eai.eai_peepProvider->eep_peaiInstance, &eai);
  EXPECT_EQ(eai.GetAnimQueue(), eai.eai_peaqQueue);
  EXPECT_EQ(eai.eai_peaqQueue->GetAnimHost(), ea_peac->eac_pahAnimHost.Get());
  // A provider given later takes over; the plain one goes.
  CEntityEnvelopeProvider *peep = new (mdTypeOf<CEntityEnvelopeProvider>()) CEntityEnvelopeProvider;
  eai.Initialize(nullptr, ea_peac, peep);
  EXPECT_EQ(eai.eai_peepProvider, peep);
  EXPECT_EQ(peep->eep_peaiInstance, &eai);
}

TEST_F(EntityAnim, TwoPlaysLeaveTwoStatesOfWhichOnlyTheNewerIsEvaluated) {
  ea_eai.PlayAnim(IDENT("Left"), PAF_LOOPING);
  EXPECT_EQ(StateCount(), 1);
  EXPECT_NEAR(TargetPosition().x, 1.0f, 1e-6f);
  ea_eai.PlayAnim(IDENT("Right"), PAF_LOOPING);
  ASSERT_EQ(StateCount(), 2);
  // With no fade the new state covers the older one at once, so x is 2 and not a blend of 1 and 2.
  EXPECT_EQ(ea_eai.eai_peaqQueue->GetNewestState()->pli_fFadeTime, 0.0f);
  ASSERT_EQ(ea_eai.eai_peaqQueue->GetNewestState()->pli_apaPlayedAnims.Count(), 1);
  EXPECT_NEAR(TargetPosition().x, 2.0f, 1e-6f);
  // The older state goes when the next one opens.
  ea_eai.StopAnim();
  // Stopping opens an empty state and drops the one of "Left", so the count stays at 2: "Right"
  // and the empty state.
  EXPECT_EQ(StateCount(), 2);
  EXPECT_EQ(ea_eai.eai_peaqQueue->GetNewestState()->pli_apaPlayedAnims.Count(), 0);
}

TEST_F(EntityAnim, AnAnimTimeSetIsTheAnimTimeRead) {
  ea_eai.PlayAnim(IDENT("Left"), 0);
  EXPECT_EQ(ea_eai.GetAnimTime(IDENT("Left")), 0.0f);
  // Setting the time moves the start of the play: 2.5 s at time 100 means a start at 97.5, which
  // gives 3.5 s at 101. The time is neither wrapped nor held at the animation's end, though "Left"
  // is shorter than that and does not loop.
  ea_eai.SetAnimTime(IDENT("Left"), 2.5f);
  EXPECT_EQ(ea_eai.GetAnimTime(IDENT("Left")), 2.5f);
  SetNow(101.0);
  EXPECT_EQ(ea_eai.GetAnimTime(IDENT("Left")), 3.5f);

  // Times that no Time can hold leave the start as it was.
  for (FLOAT f : {std::numeric_limits<FLOAT>::quiet_NaN(), std::numeric_limits<FLOAT>::infinity(), 1e30f}) {
    ea_eai.SetAnimTime(IDENT("Left"), f);
    EXPECT_EQ(ea_eai.GetAnimTime(IDENT("Left")), 3.5f) << f;
  }
  // An animation that does not play: nothing changes, and its time counts
  // from the zero time.
  ea_eai.SetAnimTime(IDENT("Right"), 1.0f);
  EXPECT_EQ(ea_eai.GetAnimTime(IDENT("Left")), 3.5f);
  // With no play to supply a start, the result is the current time itself, 101 s.
  EXPECT_EQ(ea_eai.GetAnimTime(IDENT("Right")), 101.0f);
}

TEST_F(EntityAnim, TheHostAnswersWhetherAndHowLongAnAnimationPlays) {
  EXPECT_TRUE(ea_eai.HasAnimation(IDENT("Right")));
  EXPECT_FALSE(ea_eai.HasAnimation(IDENT("Up")));
  // Ten frames and the frame back to the first.
  EXPECT_FLOAT_EQ(ea_eai.GetAnimLength(IDENT("Left")), 1.0f);
  EXPECT_EQ(ea_eai.GetAnimLength(IDENT("Up")), 0.0f);
  // Without a configuration there is no host to ask, and the answers are those for an unknown
  // animation.
  CEntityAnimInstance eaiBare;
  EXPECT_FALSE(eaiBare.HasAnimation(IDENT("Left")));
  EXPECT_EQ(eaiBare.GetAnimLength(IDENT("Left")), 0.0f);
}

TEST_F(EntityAnim, AnInstanceReadBackPointsItsQueueAndProviderAtItself) {
  ea_eai.PlayAnim(IDENT("Right"), PAF_LOOPING);
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CEntityAnimInstance>(), &ea_eai);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // Writing left the position at the end of the stream, so it goes back to the start before
  // reading.
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // The object comes back as an untyped pointer, so its type has to be confirmed before the cast.
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CEntityAnimInstance>());
  CEntityAnimInstance *peai = static_cast<CEntityAnimInstance *>(mp.mp_pvObject);
  ASSERT_NE(peai->eai_peaqQueue, nullptr);
  // The back pointers must lead to the object just read. If they were restored as saved or left
  // unset, the queue would look for its host through the wrong instance.
  EXPECT_EQ(peai->eai_peaqQueue->eaq_peaiInstance, peai);
  ASSERT_NE(peai->eai_peepProvider, nullptr);
  EXPECT_EQ(peai->eai_peepProvider->eep_peaiInstance, peai);
  EXPECT_EQ(peai->eai_peacConfig.Get() != nullptr, TRUE);
  EXPECT_EQ(peai->eai_penEntity, nullptr);
  // The clock still stands at 100, where "Right" was started, so 0 proves that the play was read
  // back. A lost play would count from the zero time and give 100.
  EXPECT_EQ(peai->GetAnimTime(IDENT("Right")), 0.0f);
  // The object read belongs to the caller and is deleted through the type that came with it.
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);

  // One saved without a queue gets a new one of its own.
  CEntityAnimInstance eaiNoQueue;
  memDeleteTypedObject(eaiNoQueue.eai_peaqQueue, mdTypeOf<CEntityAnimQueue>());
  // Cleared after the queue is freed, so that neither the writer nor the destructor meets a
  // dangling pointer.
  eaiNoQueue.eai_peaqQueue = nullptr;
  CStream strmNoQueue;
  strmNoQueue.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strmNoQueue, mdTypeOf<CEntityAnimInstance>(), &eaiNoQueue);
  strmNoQueue.SetPos_t(ec, 0);
  const CMetaPointer mpNoQueue = mdReadMetaDataFile_t(ec, strmNoQueue);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  CEntityAnimInstance *peaiNoQueue = static_cast<CEntityAnimInstance *>(mpNoQueue.mp_pvObject);
  ASSERT_NE(peaiNoQueue->eai_peaqQueue, nullptr);
  EXPECT_EQ(peaiNoQueue->eai_peaqQueue->eaq_peaiInstance, peaiNoQueue);
  // Only the queue is made up for on reading. This instance was never initialized, so it had no
  // provider and gets none.
  EXPECT_EQ(peaiNoQueue->eai_peepProvider, nullptr);
  mdDeleteObject(mpNoQueue.mp_pdtDataType, mpNoQueue.mp_pvObject);
}
