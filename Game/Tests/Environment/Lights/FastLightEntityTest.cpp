// The placed fast light in a test world: its renderable and preview, the
// one-shot light that deletes itself when its animation ends, parameters
// swapped by scripts, the editor sizes that edit the shared parameters,
// and the parameters' life.

#include "Game/Environment/Lights/FastLightEntity.h"
#include "Game/Tests/Environment/Lights/LightTestSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Rendering/FastLights/FastLightParams.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>

namespace {

// Places fast lights in a test world, moves its time on and checks which lights go away and when.
// NewLight puts parameters into properties and places them; the entity then shows its light
// through en_pflre, and a one-shot light also has a pending call to OnAnimationFinished. StepTo
// lets that call come due and DeleteScheduled carries out the deletion, so the tests run them in
// that order. They watch the entity through a Handle, which reads null once it is gone. The tests
// of the editor sizes and of the life time need no placed light.
class FastLightEntity : public LightEntities {
protected:
  CEntityClass *fle_pec = nullptr;

  void SetUp(void) override {
    LightEntities::SetUp();
    fle_pec = RegisterClass("CFastLightEntity", "CFastLightProperties", 0x7F01);
  }
  static Ptr<CFastLightParams> NewParams(FastLightAnimType flat, FLOAT fDuration) {
    Ptr<CFastLightParams> pflp = new (mdTypeOf<CFastLightParams>()) CFastLightParams;
    pflp->flp_flatAnimType = flat;
    pflp->flp_fAnimationDuration = fDuration;
    return pflp;
  }
  // A null pflp is allowed: the light then gets default parameters. A preview size of 0 leaves the
  // size of the sphere to the fall-off.
  CFastLightEntity *NewLight(CFastLightParams *pflp, FLOAT fPreviewSize = 0.0f) {
    CFastLightProperties *pflpProps = static_cast<CFastLightProperties *>(fle_pec->CreateProperties());
    // The properties take a reference of their own here. Callers pass the pointer of a temporary
    // Ptr, which lets go at the end of their statement, so without this reference the parameters
    // would die with it.
    pflpProps->ep_pflpParams = Ptr<CFastLightParams>(pflp);
    pflpProps->ep_fPreviewSize = fPreviewSize;
    pflpProps->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3));
    return Place<CFastLightEntity>(pflpProps);
  }
  void DeleteScheduled(void) { ecf_pwo->wo_psdScripting->DeleteScheduledEntities(); }
};

}  // namespace

TEST_F(FastLightEntity, ADefaultLightIsPersistentWithItsPreviewAndSchedulesNothing) {
  CFastLightEntity *pen = NewLight(nullptr);
  ASSERT_NE(pen, nullptr);
  const Handle<CEntity> hen(pen);
  CFastLightRenderable *pflre = pen->en_pflre;
  ASSERT_NE(pflre, nullptr);
  const CFastLightParams *pflp = pflre->flre_pflpParams.Get();
  ASSERT_NE(pflp, nullptr);
  EXPECT_EQ(pflp->flp_flatAnimType, FLAT_DISAPPEAR_ON_END);
  EXPECT_EQ(pflp->flp_fFallOff, 20.0f);
  // The colour channels lie far above 1, yet the preview sphere checked below is plain white.
  EXPECT_EQ(pflp->flp_gradColor.GetColor4fAt(0.0f), Color4f(100, 100, 100, 1));
  EXPECT_TRUE(pflre->flre_bPersistent);
  EXPECT_EQ(pflre->flre_tmStart, Now());
  EXPECT_EQ(pflre->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  CEditorPrimitiveRenderable *pre = lgtFindChild<CEditorPrimitiveRenderable>(pflre);
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, PRT_SPHERE);
  EXPECT_EQ(pre->re_colColor, 0xFFFFFFFFUL);
  // The default type is FLAT_DISAPPEAR_ON_END, but this light is persistent, so no call may be
  // waiting to end it.
  EXPECT_EQ(PendingCall(pen, pen->mdGetDataType()), nullptr);
  StepTo(Now() + ectDelay(5.0f));
  DeleteScheduled();
  EXPECT_EQ(hen.Get(), pen);
  pen->Delete();
}

TEST_F(FastLightEntity, AOneShotLightDeletesItselfWhenItsDurationHasPassed) {
  CFastLightEntity *pen = NewLight(NewParams(FLAT_DISAPPEAR_ON_END, 0.5f).Get());
  ASSERT_NE(pen, nullptr);
  const Handle<CEntity> hen(pen);
  // The end is taken before time moves, so it counts from the moment of placing.
  const Time tmEnd = Now() + ectDelay(0.5f);
  Time tmThink{0};
  EXPECT_EQ(PendingCall(pen, pen->mdGetDataType(), &tmThink), &mdMethodThunk<&CFastLightEntity::OnAnimationFinished>);
  EXPECT_EQ(tmThink, tmEnd);
  // In 1/60 s steps: still there just before, gone at the end.
  Time tm = Now();
  // The loop stops while the next step would still fall before the end, so about 29 of the 30
  // steps in half a second are made here and the last one goes exactly to tmEnd.
  while (tm + ectDelay(1.0f / 60.0f) < tmEnd) {
    tm = tm + ectDelay(1.0f / 60.0f);
    StepTo(tm);
    DeleteScheduled();
    ASSERT_EQ(hen.Get(), pen);
  }
  StepTo(tmEnd);
  DeleteScheduled();
  EXPECT_EQ(hen.Get(), nullptr);
}

TEST_F(FastLightEntity, SetParamsRestartsTheLightAndOnlyAOneShotKeepsAnEnd) {
  // Looping and stopping lights have no end even with a duration, and a disappearing light needs a
  // duration above 0 to get one.
  struct SCase {
    FastLightAnimType flat;
    FLOAT fDuration;
    BOOL bEnds;
  } const acase[] = {
    {FLAT_LOOPING, 0.5f, FALSE},
    {FLAT_STOP_ON_END, 0.5f, FALSE},
    {FLAT_DISAPPEAR_ON_END, 0.0f, FALSE},
    {FLAT_DISAPPEAR_ON_END, 2.0f, TRUE},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(testing::Message() << c.flat << " " << c.fDuration);
    CFastLightEntity *pen = NewLight(NewParams(FLAT_DISAPPEAR_ON_END, 0.5f).Get());
    ASSERT_NE(pen, nullptr);
    const Handle<CEntity> hen(pen);
    // Half of the first light's 0.5 s is used up, so its old end lies 0.25 s ahead when the
    // parameters change.
    StepTo(Now() + ectDelay(0.25f));
    Ptr<CFastLightParams> pflp = NewParams(c.flat, c.fDuration);
    pen->SetParams(pflp.Get());
    // The renderable takes its own copy of parameters that are in no file.
    ASSERT_NE(pen->en_pflre->flre_pflpParams.Get(), nullptr);
    EXPECT_EQ(pen->en_pflre->flre_pflpParams->flp_flatAnimType, c.flat);
    EXPECT_EQ(pen->en_pflre->flre_tmStart, Now());
    const Time tmEnd = Now() + ectDelay(c.fDuration);
    // One second goes past the end of the first parameters. The light must still be there in every
    // case, so SetParams has to drop the old pending call; in the last case the new end comes 2 s
    // after the change.
    StepTo(Now() + ectDelay(1.0f));
    DeleteScheduled();
    EXPECT_EQ(hen.Get(), pen);
    if (c.bEnds) {
      StepTo(tmEnd);
      DeleteScheduled();
      EXPECT_EQ(hen.Get(), nullptr);
    } else {
      EXPECT_EQ(PendingCall(pen, pen->mdGetDataType()), nullptr);
      pen->Delete();
    }
  }
}

TEST_F(FastLightEntity, SetParamsWithoutParametersLogsTheErrorAndKeepsTheOldOnes) {
  CFastLightEntity *pen = NewLight(NewParams(FLAT_DISAPPEAR_ON_END, 0.5f).Get());
  ASSERT_NE(pen, nullptr);
  // The pointer is kept to compare identity: after the refused call the renderable must hold the
  // same object, not an equal one.
  const CFastLightParams *pflpKept = pen->en_pflre->flre_pflpParams.Get();
  const Time tmStart = pen->en_pflre->flre_tmStart;
  StepTo(Now() + ectDelay(0.25f));
  // The collector has to exist before the call whose error it is to catch.
  CLogLines ll(LL_ERROR);
  pen->SetParams(nullptr);
  const std::string strExpected = "Error setting fast light params to fast ligth entity " +
                                  std::string(CString::FromObjectAddress(pen, "CFastLightEntity")) +
                                  "! Invalid fast light params.\n";
  EXPECT_TRUE(ll.Has(strExpected)) << (ll.Lines().empty() ? "" : ll.Lines()[0]);
  EXPECT_EQ(pen->en_pflre->flre_pflpParams.Get(), pflpKept);
  EXPECT_EQ(pen->en_pflre->flre_tmStart, tmStart);
  // The refused call leaves the first light's end in place, so it would still go on time.
  EXPECT_EQ(PendingCall(pen, pen->mdGetDataType()), &mdMethodThunk<&CFastLightEntity::OnAnimationFinished>);
  pen->Delete();
}

TEST_F(FastLightEntity, ThePreviewSphereIsThePreviewSizeOrTheRootOfTheFallOff) {
  // A preview size above 0 is used as it is. With 0, a negative value or a NaN the sphere takes
  // the root of the fall-off: 16 gives 4 and 9 gives 3.
  struct SCase {
    FLOAT fPreview, fFallOff, fSize;
  } const acase[] = {
    {0.0f, 16.0f, 4.0f},
    {-1.0f, 9.0f, 3.0f},
    {0.5f, 16.0f, 0.5f},
    {0.0f, -4.0f, 0.0f},  // a fall-off below 0 previews as 0, never as a root of it
    {NAN, 4.0f, 2.0f},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(testing::Message() << c.fPreview << " " << c.fFallOff);
    Ptr<CFastLightParams> pflp = NewParams(FLAT_LOOPING, 0.0f);
    pflp->flp_fFallOff = c.fFallOff;
    CFastLightEntity *pen = NewLight(pflp.Get(), c.fPreview);
    ASSERT_NE(pen, nullptr);
    CEditorPrimitiveRenderable *pre = lgtFindChild<CEditorPrimitiveRenderable>(pen->en_pflre);
    ASSERT_NE(pre, nullptr);
    EXPECT_EQ(pre->re_pdPrimitive.GetSize(), Vector3f(c.fSize, c.fSize, c.fSize));
    pen->Delete();
  }
}

TEST_F(FastLightEntity, ResizingInTheEditorChangesTheSharedParameters) {
  Ptr<CFastLightParams> pflp = NewParams(FLAT_LOOPING, 0.0f);
  pflp->flp_fFallOff = 16.0f;
  CFastLightProperties *pflpA = static_cast<CFastLightProperties *>(fle_pec->CreateProperties());
  CFastLightProperties *pflpB = static_cast<CFastLightProperties *>(fle_pec->CreateProperties());
  pflpA->ep_pflpParams = pflp;
  pflpB->ep_pflpParams = pflp;
  // The root of 16 is 4, so the box reaches 2 each way.
  EXPECT_EQ(pflpA->GetEditorBox(), Box3f(-2, -2, -2, 2, 2, 2));
  // The new fall-off is the length of the size vector: the root of 9 + 16 + 0 is 5.
  EXPECT_TRUE(pflpA->SetEditorSize(Vector3f(3, 4, 0)));
  EXPECT_EQ(pflp->flp_fFallOff, 5.0f);
  // Within 0.001 the fall-off stays as it was.
  EXPECT_TRUE(pflpA->SetEditorSize(Vector3f(5.0005f, 0, 0)));
  EXPECT_EQ(pflp->flp_fFallOff, 5.0f);
  Vector3f vSize;
  // The size is read through the other properties, which see the change because both point to the
  // same parameters.
  ASSERT_TRUE(pflpB->GetEditorSize(vSize));
  // The size is a cube whose diagonal is the fall-off: 5 / 1.732 is about 2.887 a side, and
  // setting that size again would give 5.
  EXPECT_FLOAT_EQ(vSize.x, 5.0f / 1.7320508f);
  pflpA->ep_pflpParams = nullptr;
  // Without parameters there is nothing to read or change, so both size calls report failure and
  // the box is empty.
  EXPECT_FALSE(pflpA->SetEditorSize(Vector3f(1, 1, 1)));
  EXPECT_FALSE(pflpA->GetEditorSize(vSize));
  EXPECT_TRUE(pflpA->GetEditorBox().IsEmpty());
  obDeleteObject(pflpA);
  obDeleteObject(pflpB);
}

TEST(FastLightParamsLife, OnlyALightThatDisappearsOnEndHasALife) {
  Ptr<CFastLightParams> pflp = new (mdTypeOf<CFastLightParams>()) CFastLightParams;
  pflp->flp_fAnimationDuration = 0.5f;
  for (FastLightAnimType flat : {FLAT_DISAPPEAR_ON_END, FLAT_LOOPING, FLAT_STOP_ON_END}) {
    pflp->flp_flatAnimType = flat;
    // A life of -1 means no end; the duration of 0.5 stays set but does not count for the other
    // two types.
    EXPECT_EQ(pflp->GetLifeTime(), flat == FLAT_DISAPPEAR_ON_END ? 0.5f : -1.0f);
  }
}
