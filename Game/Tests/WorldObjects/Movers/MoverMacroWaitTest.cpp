// A macro entity in a world waits on an animated mover: its program plays
// the mover's animation with PlayAnimWait and goes on only once the
// animation's looping length has passed after the mover's short delay.
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Macro/Entity/MacroEntity.h"
#include "Macro/Parser/MacroProgramText.h"
#include "Macro/Program/MacroError.h"
#include "Macro/Program/MacroProgram.h"

namespace {

class MoverMacroWait : public EntityCommandsFixture {};

INDEX MmwInt(CMacroEntity *pme, const char *strVar) {
  const CVariant vnt = pme->GetVarValue(IDENT(strVar));
  return vnt.HasValue() ? GetVariantInt(vnt) : -1;
}

}  // namespace

TEST_F(MoverMacroWait, TheMacroResumesAfterTheLoopingLengthAndTheShortDelay) {
  CAnimatedMoverEntity *penMover = NewMover();
  penMover->en_qvDefault = QuatVect(Quaternion::Identity(), Vector3f(3, 1, 0));
  penMover->en_pbo = new (mdTypeOf<CKinematicBody>()) CKinematicBody;
  penMover->en_pbo->as_penOwner = penMover;

  CEntityClass *pecMacro = RegisterClass("CMacroEntity", "CMacroProperties", 0x28);
  CMacroProperties *pmpr = static_cast<CMacroProperties *>(pecMacro->CreateProperties());
  CMacroProgram *pmp = memNewTypedObject<CMacroProgram>(mdTypeOf<CMacroProgram>());
  macClearErrors();
  ASSERT_TRUE(macParseProgramText(pmp,
                                  "Macro Main ?\n{\n"
                                  "  before=1\n"
                                  "  Action mover.PlayAnimWait(\"Open\")\n"
                                  "  after=1\n"
                                  "}\n"));
  ASSERT_EQ(macGetErrorCount(), 0);
  pmp->mdPostChange();
  pmpr->ep_pmpMacroProgram = pmp;
  for (const char *strVar : {"before", "after"}) {
    CEntityPropertyVariable &epv = pmpr->ep_aevEntityVariables.Push();
    epv.epv_idVar = IDENT(strVar);
    epv.epv_vntValue = CVariant::FromIndex(0);
  }
  pmpr->CEntityProperties::CreateEntity();
  CMacroEntity *pme = static_cast<CMacroEntity *>(pmpr->ep_penEntity);
  ASSERT_NE(pme, nullptr);
  pme->OnBoot();
  pme->SetVarValue(IDENT("mover"), CVariant::FromHandle(CMetaHandle(penMover, mdTypeOf<CAnimatedMoverEntity>())));

  // The step of the call, at the scheduled calls' own clock.
  const Time tmCall = Now();
  StepTo(tmCall);
  EXPECT_EQ(MmwInt(pme, "before"), 1);
  EXPECT_EQ(MmwInt(pme, "after"), 0);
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
    ASSERT_EQ(MmwInt(pme, "after"), 0) << timToSeconds(tm - tmCall);
  }
  StepTo(Time{tmResume.value - 1});
  EXPECT_EQ(MmwInt(pme, "after"), 0);
  StepTo(tmResume);
  EXPECT_EQ(MmwInt(pme, "after"), 1);

  pme->OnShutDown();
  obDeleteObject(penMover);
}
