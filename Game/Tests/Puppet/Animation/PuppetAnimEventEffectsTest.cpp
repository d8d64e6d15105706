// The puppet's handler refuses effect and shake events it is not given;
// effects kept for their events end by key; shakes are placed on an
// orthonormal frame of the attachment.
#include "Game/Tests/Puppet/Animation/PuppetAnimTestSupport.h"
#include "Game/Puppet/Animation/PuppetAnimEventEffects.h"
#include "Game/Puppet/PuppetAnimEventHandler.h"
#include "Engine/Effects/Instances/EffectAnimEvents.h"
#include "Engine/Model/AnimEvents/Kinds/EffectAnimEvent.h"
#include "Engine/Model/AnimEvents/Kinds/ShakeAnimEvent.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// The puppet has no model and the handler finds it through an entity handle, so whatever needs a
// model has to answer with nothing instead of failing.
class PuppetAnimEventEffects : public ::testing::Test {
protected:
  CAnimTestPuppet *pe_pen = nullptr;
  CPuppetAnimEventHandler pe_paeh;
  void SetUp(void) override {
    atpDeclareTypes();
    pe_pen = atpNewPuppet(FALSE, FALSE);
    pe_paeh.saeh_henEntity = Handle<CEntity>(pe_pen);
  }
  void TearDown(void) override { atpDeletePuppet(pe_pen); }
};

// Returns one of the three axes. Any index other than 0 or 1 gives the third axis, so the position
// in m03, m13 and m23 is never returned.
Vector3f Column(const Matrix34f &m, INDEX i) {
  return i == 0 ? Vector3f(m.m00, m.m10, m.m20) : i == 1 ? Vector3f(m.m01, m.m11, m.m21) : Vector3f(m.m02, m.m12, m.m22);
}

}  // namespace

TEST_F(PuppetAnimEventEffects, MissingEffectAndShakeEventsAreReportedAndAnswerZero) {
  CLogLines ll;
  EXPECT_FALSE(pe_paeh.StartEffectEvent(nullptr, 1));
  EXPECT_FALSE(pe_paeh.StartShakeEvent(nullptr));
  EXPECT_FALSE(pe_paeh.StartSoundEvent(nullptr, 2));
  EXPECT_EQ(ll.Lines(), std::vector<std::string>({
    "Invalid animation event occured. Puppets can only recognize \"effect event\" for playing effects.\n",
    "Invalid animation event occured. Puppets can only recognize \"shake effect event\" for playing effects.\n",
    "Invalid animation event occured. Puppets can only recognize \"Puppet sound event\" for playing sounds.\n"}));
}

TEST_F(PuppetAnimEventEffects, AnEndedEventStopsOnlyTheFirstEffectOfItsKey) {
  // The key 5 is added twice on purpose: duplicates are kept, in the order of adding. The entity
  // handles stay empty, as only the keys are compared here.
  for (ULONG ulKey : {5u, 7u, 5u}) {
    CEffectAnimEventToTerminate::Add(Handle<CParticleEffectEntity>(), pe_pen->en_csoEffectAnimEventsToTerminate, ulKey);
  }
  // Reads the keys in list order. The cast is unchecked, so the list may hold nothing but
  // CEffectAnimEventToTerminate objects.
  auto Keys = [&]() {
    std::vector<ULONG> aul;
    for (INDEX i = 0; i < pe_pen->en_csoEffectAnimEventsToTerminate.Count(); i++) {
      aul.push_back(static_cast<CEffectAnimEventToTerminate *>(pe_pen->en_csoEffectAnimEventsToTerminate[i])->eaett_ulEvent);
    }
    return aul;
  };
  // A key that nobody holds leaves the list alone. Ending 5 then takes only the first entry, so 5,
  // 7, 5 becomes 7, 5.
  pe_paeh.TerminateEffectEvent(9);
  EXPECT_EQ(Keys(), std::vector<ULONG>({5, 7, 5}));
  pe_paeh.TerminateEffectEvent(5);
  EXPECT_EQ(Keys(), std::vector<ULONG>({7, 5}));
  // The puppet's own method ends effects by the same rule as the handler; 7 and then 5 empty the
  // list.
  pe_pen->TerminateEffectAnimEvent(7);
  pe_pen->TerminateEffectAnimEvent(5);
  EXPECT_TRUE(Keys().empty());
}

TEST_F(PuppetAnimEventEffects, AShakeFrameIsOrthonormalAndKeepsItsPosition) {
  struct {
    Matrix34f m;
    BOOL bDegenerate;
  } aCases[] = {
    {Matrix34f(2, 0.5f, 0, 1, 0, 3, 0, 2, 0, 0.2f, 1, 3), FALSE},
    {Matrix34f(0, 0, 1, -4, 1, 0, 0, 5, 0, 1, 0, 6), FALSE},
    // A collapsed attachment gives zero axes, never a NaN.
    {Matrix34f(0, 0, 0, 7, 0, 0, 0, 8, 0, 0, 0, 9), TRUE},
  };
  for (const auto &c : aCases) {
    const Matrix34f m = pfxOrthonormalized(c.m);
    // The position is compared exactly, because it must be copied and not recomputed.
    EXPECT_EQ(m.m03, c.m.m03);
    EXPECT_EQ(m.m13, c.m.m13);
    EXPECT_EQ(m.m23, c.m.m23);
    // Dot products of all nine pairs of axes: 1 for an axis with itself and 0 for two different
    // ones. With collapsed axes all nine are 0.
    for (INDEX i = 0; i < 3; i++) {
      for (INDEX j = 0; j < 3; j++) {
        const Vector3f a = Column(m, i), b = Column(m, j);
        const FLOAT fDot = a.x * b.x + a.y * b.y + a.z * b.z;
        EXPECT_FALSE(std::isnan(fDot));
        EXPECT_NEAR(fDot, c.bDegenerate ? 0.0f : (i == j ? 1.0f : 0.0f), 1e-5f);
      }
    }
    // x keeps its direction.
    if (!c.bDegenerate) {
      // Orthonormal axes could still point backwards, so the new x must have a positive dot
      // product with the old one. A zero axis would give 0 and fail, hence the condition.
      const Vector3f vX = Column(m, 0), vX0 = Column(c.m, 0);
      EXPECT_GT(vX.x * vX0.x + vX.y * vX0.y + vX.z * vX0.z, 0.0f);
    }
  }
}

TEST_F(PuppetAnimEventEffects, EventsOnAPuppetStandingOnNothingOrWithoutAModelDoNoHarm) {
  // No material under it: the material side answers with nothing.
  pe_pen->en_pmaMaterialTheirs = nullptr;
  // No result is checked for these two calls, with and without a second name; they only have to
  // return.
  pe_pen->OnMaterialEffectAnimEvent(IDENT("Dust"), IDENT());
  pe_pen->OnMaterialEffectAnimEvent(IDENT("Dust"), IDENT("LeftFoot"));
  CJorrShakeEffectAnimEvent aeShake;
  CJorrEffectAnimEvent aeEffect;
  EXPECT_FALSE(pe_paeh.StartShakeEvent(&aeShake));
  EXPECT_FALSE(pe_paeh.StartEffectEvent(&aeEffect, 4));
  // An effect that did not start must not leave an entry waiting for the end of its event.
  EXPECT_EQ(pe_pen->en_csoEffectAnimEventsToTerminate.Count(), 0);
}
