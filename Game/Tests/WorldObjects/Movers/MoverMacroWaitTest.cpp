// A macro entity in a world waits on an animated mover: its program plays
// the mover's animation with PlayAnimWait and goes on only once the
// animation's looping length has passed after the mover's short delay.
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Tests/Support/TestMacros.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Macro/Entity/MacroEntity.h"

namespace {

class MoverMacroWait : public EntityCommandsFixture {};

}  // namespace

TEST_F(MoverMacroWait, TheMacroResumesAfterTheLoopingLengthAndTheShortDelay) {
  CAnimatedMoverEntity *penMover = NewMover();
  penMover->en_qvDefault = QuatVect(Quaternion::Identity(), Vector3f(3, 1, 0));
  penMover->en_pbo = new (mdTypeOf<CKinematicBody>()) CKinematicBody;
  penMover->en_pbo->as_penOwner = penMover;

  CEntityClass *pecMacro = RegisterClass("CMacroEntity", "CMacroProperties", 0x28);
  CMacroEntity *pme = tstNewMacro(pecMacro,
                                  "Macro Main ?\n{\n"
                                  "  before=1\n"
                                  "  Action mover.PlayAnimWait(\"Open\")\n"
                                  "  after=1\n"
                                  "}\n",
                                  {"before", "after"}, "mover", CMetaHandle(penMover, mdTypeOf<CAnimatedMoverEntity>()));
  ASSERT_NE(pme, nullptr);

  // The step of the call, at the scheduled calls' own clock.
  const Time tmCall = Now();
  StepTo(tmCall);
  EXPECT_EQ(tstMacroVar(pme, "before"), 1);
  EXPECT_EQ(tstMacroVar(pme, "after"), 0);
  EXPECT_EQ(penMover->en_idCurrentAnimation, IDENT("Open"));
  EXPECT_FLOAT_EQ(penMover->en_fPlayedAnimationLength, 31.0f / 30.0f);
  // The body went at once where the animation puts the mover.
  const Vector3f v = penMover->en_pbo->as_qvAbsPlacement.v;
  EXPECT_NEAR(v.x, 3.0f, 1e-5f);
  EXPECT_NEAR(v.y, 1.0f, 1e-5f);
  EXPECT_NEAR(v.z, -2.0f, 1e-5f);

  // A step when the mover looks whether a macro waits: the wait's end is
  // fixed from then on.
  const Time tmLook = tmCall + ectDelay(AM_WAIT_DELAY);
  StepTo(tmLook);
  const Time tmResume = tmLook + ectDelay(penMover->en_fPlayedAnimationLength);
  // Steps of a twentieth of a second up to just before the resumption.
  for (Time tm = tmCall + ectDelay(0.05f); tm < tmResume; tm = tm + ectDelay(0.05f)) {
    StepTo(tm);
    ASSERT_EQ(tstMacroVar(pme, "after"), 0) << timToSeconds(tm - tmCall);
  }
  StepTo(Time{tmResume.value - 1});
  EXPECT_EQ(tstMacroVar(pme, "after"), 0);
  StepTo(tmResume);
  EXPECT_EQ(tstMacroVar(pme, "after"), 1);

  pme->OnShutDown();
  obDeleteObject(penMover);
}
