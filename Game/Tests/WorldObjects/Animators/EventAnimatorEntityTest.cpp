// The event animator in a test world: its animator and editor marker from
// the properties, what events and script calls play and stop, the stop
// times that lengths and fade-outs give, a shared animator, the following
// of a reloaded animator, and the clients' correction of their own
// animator to the server's replicated times.
#include "Game/WorldObjects/Animators/EventAnimatorEntity.h"
#include "Game/Tests/Support/NetTwin.h"
#include "Game/Tests/Support/TestMacros.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Macro/Entity/MacroEntity.h"
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>

namespace {

// One animation for NewAnimator. A length of 0 gives no automatic stop, and a negative fade counts
// as no fade when the stop time is worked out.
struct SEatAnimation {
  const char *strName;
  FLOAT fLength;
  FLOAT fFade;
};

// A resource replaced by its successor.
class CReplacedAnimator : public CSimpleAnimator {
public:
  // Counts as a reference of its own, which the reference counts in the reload test include.
  Ptr<CResource> ra_presSuccessor;
  CSmartObject *Resolve(void) override { return ra_presSuccessor.Get(); }
};

// Builds event animators the way a world does: NewProperties makes the properties from the class
// registered in SetUp, and Place creates the entity from them. The playing state lives in the
// CSimpleAnimator, so the tests keep a Ptr to it and read the results there rather than from the
// entity.
class EventAnimator : public EntityCommandsFixture {
protected:
  CEntityClass *ea_pec = nullptr;

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    ea_pec = RegisterClass("CEventAnimatorEntity", "CEventAnimatorProperties", 0x13008);
  }
  // The order of the list matters: a start without a name plays the animation at index 0.
  static Ptr<CSimpleAnimator> NewAnimator(std::initializer_list<SEatAnimation> aan) {
    Ptr<CSimpleAnimator> psa = new (mdTypeOf<CSimpleAnimator>()) CSimpleAnimator;
    for (const SEatAnimation &an : aan) {
      CSimpleAnimation &san = psa->sar_agaAnimations.Push();
      san.san_idAnimation = IDENT(an.strName);
      san.san_fAnimationLength = an.fLength;
      san.san_fFadeOutTime = an.fFade;
    }
    return psa;
  }
  // Three animations: "First" of 5 s fading over 2 s, "Second" without a
  // length, "Third" of 1 s.
  static Ptr<CSimpleAnimator> NewThree(void) {
    return NewAnimator({{"First", 5.0f, 2.0f}, {"Second", 0.0f, 0.0f}, {"Third", 1.0f, 0.0f}});
  }
  // psa may be null, which leaves it to the entity's creation to put an animator into the
  // properties.
  CEventAnimatorProperties *NewProperties(CSimpleAnimator *psa, const QuatVect &qv = QuatVect::Identity()) {
    CEventAnimatorProperties *peap = static_cast<CEventAnimatorProperties *>(ea_pec->CreateProperties());
    peap->ep_psaSimpleAnimator = psa;
    peap->SetPlacement(qv);
    return peap;
  }
  // Returns null when no entity was made or it has another type, so callers assert the result
  // before using it. The qualified call runs the CEntityProperties version even if a derived class
  // overrides it.
  CEventAnimatorEntity *Place(CEventAnimatorProperties *peap) {
    peap->CEntityProperties::CreateEntity();
    return dynamic_cast<CEventAnimatorEntity *>(peap->ep_penEntity);
  }
  CEventAnimatorEntity *Place(CSimpleAnimator *psa) { return Place(NewProperties(psa)); }
  // Time counts in units of 2^-32 s, so 0.5 s is 2147483648 units. Fractions such as 1.25 convert
  // exactly, which lets the tests compare times for equality; negative seconds give times in the
  // past.
  static Time Secs(DOUBLE dSeconds) { return Time{(SQUAD)(dSeconds * 4294967296.0)}; }
  Time At(DOUBLE dSeconds) const { return Now() + Secs(dSeconds); }
  // The server's update on a client's twin. Both live in one process, so
  // the client's own animator stands in for the one its stock would load.
  static void Sync(CEventAnimatorEntity *pen, CEventAnimatorEntity *penTwin, CSimpleAnimator *psaTwin) {
    // The order matters: PrepareNetSync turns the server's state into the replicated members, the
    // copy hands them over, and ApplyReceivedState acts on them. The copy also makes the twin
    // point at the server's animator, so psaTwin must go in before the last step, or the twin
    // would correct the server's animator instead of its own. A failed ASSERT here leaves only
    // this helper, not the calling test.
    pen->PrepareNetSync();
    ASSERT_TRUE(netCopyUpdateMembers(pen, penTwin));
    EXPECT_EQ(penTwin->en_psaSimpleAnimator.Get(), pen->en_psaSimpleAnimator.Get());
    penTwin->en_psaSimpleAnimator = psaTwin;
    penTwin->ApplyReceivedState(0);
  }
};

}  // namespace

TEST_F(EventAnimator, ItResetsItsAnimatorOrMakesOneAndShowsASphereAtItsPlacement) {
  Ptr<CSimpleAnimator> psa = NewThree();
  // Leftover state from an earlier play, so that the reset on creation shows in all three members.
  psa->sar_tmStarted = At(-4.0);
  psa->sar_tmStopped = At(-1.0);
  psa->sar_idPlayingAnimation = IDENT("Third");
  CEventAnimatorProperties *peap = NewProperties(psa, QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
  CEventAnimatorEntity *pen = Place(peap);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->GetAnimator(), psa.Get());
  EXPECT_EQ(psa->sar_tmStarted, SAR_NO_TIME);
  EXPECT_EQ(psa->sar_tmStopped, SAR_NO_TIME);
  EXPECT_EQ(psa->sar_idPlayingAnimation, IDENT());
  EXPECT_EQ(pen->en_qvInitialPlacement.v, Vector3f(1, 2, 3));
  CEditorPrimitiveRenderable *pre = pen->en_pre;
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, PRT_SPHERE);
  EXPECT_EQ(pre->re_pdPrimitive.GetSize(), Vector3f(2, 2, 2));
  EXPECT_EQ(pre->re_colColor, 0xFF8C2717UL);
  EXPECT_EQ(pre->as_penOwner, pen);
  EXPECT_EQ(pre->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  EXPECT_EQ(pen->GetNetBehavior(), NEB_STATIC);
  EXPECT_EQ(pen->GetRelevantDistance(), 100000.0f);

  // A boot resets what was played.
  pen->Start();
  EXPECT_EQ(psa->sar_tmStarted, Now());
  pen->OnBoot();
  EXPECT_EQ(psa->sar_tmStarted, SAR_NO_TIME);
  EXPECT_EQ(psa->sar_tmStopped, SAR_NO_TIME);

  // Without an animator the properties get a new, empty one.
  CEventAnimatorProperties *peapBare = NewProperties(nullptr);
  CEventAnimatorEntity *penBare = Place(peapBare);
  ASSERT_NE(penBare, nullptr);
  CSimpleAnimator *psaNew = peapBare->ep_psaSimpleAnimator.Get();
  ASSERT_NE(psaNew, nullptr);
  EXPECT_EQ(penBare->GetAnimator(), psaNew);
  EXPECT_EQ(psaNew->sar_agaAnimations.Count(), 0);
  EXPECT_EQ(psaNew->sar_tmStarted, SAR_NO_TIME);

  // A client's twin made from the replicated members alone.
  CEventAnimatorEntity *penTwin = new (mdTypeOf<CEventAnimatorEntity>()) CEventAnimatorEntity;
  wldAddEntity(penTwin);
  ASSERT_TRUE(netCopyUpdateMembers(pen, penTwin));
  // Created without properties, the twin can take its animator and placement only from the members
  // just copied, so this fails if either stops being replicated.
  penTwin->OnCreate(nullptr);
  EXPECT_EQ(penTwin->GetAnimator(), psa.Get());
  ASSERT_NE(penTwin->en_pre, nullptr);
  EXPECT_EQ(penTwin->en_pre->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  penTwin->Delete();

  // Deleting takes the marker.
  const Handle<CAspect> hasMarker(pre);
  pen->Delete();
  EXPECT_EQ(hasMarker.Get(), nullptr);
  penBare->Delete();
}

// Each row begins with "Second" playing and sends its event one second later, so an untouched
// start time, a new start and a stop all look different.
TEST_F(EventAnimator, StartEventsPlayTheFirstAnimationStopEventsStopAndOthersDoNothing) {
  Ptr<CSimpleAnimator> psa = NewThree();
  CEventAnimatorEntity *pen = Place(psa);
  ASSERT_NE(pen, nullptr);
  enum { PLAYS_FIRST, STOPS, NOTHING };
  const struct {
    std::shared_ptr<CEntityEvent> pee;
    INDEX iEffect;
  } atc[] = {
    {std::make_shared<EStart>(), PLAYS_FIRST},       {std::make_shared<EActivate>(), PLAYS_FIRST},
    {std::make_shared<ETrigger>(), PLAYS_FIRST},     {std::make_shared<EStop>(), STOPS},
    {std::make_shared<EDeactivate>(), STOPS},        {std::make_shared<EEnvironmentStart>(), NOTHING},
    {std::make_shared<EStopAttack>(), NOTHING},
  };
  for (const auto &tc : atc) {
    SCOPED_TRACE(tc.pee->ee_iEventID);
    const Time tmPlayed = Now();
    // "Second" has no length and so gets no stop time by itself. With "First" a stop time would be
    // set from the start, and the rows that expect nothing could not expect SAR_NO_TIME.
    pen->StartAnimation(IDENT("Second"));
    EXPECT_EQ(psa->FindPlayingAnimation(), &psa->sar_agaAnimations[1]);
    StepTo(At(1.0));
    pen->HandleEvent(*tc.pee);
    switch (tc.iEffect) {
      case PLAYS_FIRST:
        // A start by event stores no name; FindPlayingAnimation takes the empty name as the first
        // animation.
        EXPECT_EQ(psa->sar_idPlayingAnimation, IDENT());
        EXPECT_EQ(psa->FindPlayingAnimation(), &psa->sar_agaAnimations[0]);
        EXPECT_EQ(psa->sar_tmStarted, Now());
        break;
      case STOPS:
        // Stopping keeps the name and the start time and sets only the stop time, since the
        // fade-out still needs to know which animation is ending.
        EXPECT_EQ(psa->sar_idPlayingAnimation, IDENT("Second"));
        EXPECT_EQ(psa->sar_tmStarted, tmPlayed);
        EXPECT_EQ(psa->sar_tmStopped, Now());
        break;
      default:
        EXPECT_EQ(psa->sar_idPlayingAnimation, IDENT("Second"));
        EXPECT_EQ(psa->sar_tmStarted, tmPlayed);
        EXPECT_EQ(psa->sar_tmStopped, SAR_NO_TIME);
    }
  }
  pen->Delete();
}

TEST_F(EventAnimator, ALengthStopsTheAnimationSoThatItsFadeOutEndsThereAndStopSetsTheStopNow) {
  Ptr<CSimpleAnimator> psa =
    NewAnimator({{"Long", 5.0f, 2.0f}, {"NoFade", 5.0f, -1.0f}, {"Endless", 0.0f, 2.0f}, {"Dim", 2.0f, 7.0f}});
  CEventAnimatorEntity *pen = Place(psa);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(psa->GetPlayingTime(), -1.0f);
  // Marks rows without an automatic stop. It has to be tested with isnan, because a NaN compares
  // unequal even to itself.
  const FLOAT fNone = std::numeric_limits<FLOAT>::quiet_NaN();
  // Played, then 1.25 s later stopped when it has no stop time, and looked
  // at 0.5 s after that.
  const struct {
    const char *strName;
    FLOAT fStopAfter;  // no number: no stop time until Stop
    // Seconds since the stop, or -1 when not fading, looked at 1.75 s after the start. "Long"
    // stops at 5 - 2 = 3 s, still ahead, so -1. "Dim" stops at 2 - 7 = -5 s, before it even
    // started, so 1.75 + 5 = 6.75 s of its 7 s fade have passed. "Endless" was stopped by hand at
    // 1.25 s, so 0.5.
    FLOAT fFading;
  } atc[] = {{"Long", 3.0f, -1.0f},
             {"NoFade", 5.0f, -1.0f},
             {"Endless", fNone, 0.5f},
             {"Dim", -5.0f, 6.75f},
             // A name that no animation has never fades.
             {"Missing", fNone, -1.0f}};
  for (const auto &tc : atc) {
    SCOPED_TRACE(tc.strName);
    const Time tmStart = Now();
    // The rows share one animator, so a start must also clear the previous row's stop time:
    // "Missing" follows "Dim", which left one, and still expects none.
    pen->StartAnimation(IDENT(tc.strName));
    EXPECT_EQ(psa->sar_idPlayingAnimation, IDENT(tc.strName));
    EXPECT_EQ(psa->sar_tmStarted, tmStart);
    StepTo(At(1.25));
    EXPECT_EQ(psa->GetPlayingTime(), 1.25f);
    if (std::isnan(tc.fStopAfter)) {
      EXPECT_EQ(psa->sar_tmStopped, SAR_NO_TIME);
      EXPECT_EQ(psa->GetFadingOutTime(), -1.0f);
      pen->Stop();
      EXPECT_EQ(psa->sar_tmStopped, Now());
      EXPECT_EQ(psa->sar_tmStarted, tmStart);
    } else {
      EXPECT_EQ(psa->sar_tmStopped, tmStart + Time{(SQUAD)(tc.fStopAfter * 4294967296.0)});
    }
    StepTo(At(0.5));
    EXPECT_EQ(psa->GetFadingOutTime(), tc.fFading);
    StepTo(At(20.0));
  }
  pen->Delete();
}

TEST_F(EventAnimator, TwoEntitiesOnOneAnimatorDriveOneStateAndTheLastCallWins) {
  Ptr<CSimpleAnimator> psa = NewThree();
  CEventAnimatorEntity *penA = Place(psa);
  CEventAnimatorEntity *penB = Place(psa);
  ASSERT_TRUE(penA != nullptr && penB != nullptr);
  penA->StartAnimation(IDENT("Third"));
  StepTo(At(0.5));
  penB->StartAnimation(IDENT("Second"));
  EXPECT_EQ(psa->sar_idPlayingAnimation, IDENT("Second"));
  EXPECT_EQ(psa->sar_tmStarted, Now());
  StepTo(At(0.5));
  penA->Stop();
  EXPECT_EQ(psa->sar_tmStopped, Now());
  StepTo(At(0.5));
  penB->HandleEvent(EStart());
  EXPECT_EQ(psa->sar_idPlayingAnimation, IDENT());
  // "First" lasts 5 s and fades for 2 s, so its stop lies 3 s ahead. It replaces the stop that the
  // other entity set half a second earlier.
  EXPECT_EQ(psa->sar_tmStopped, Now() + Secs(3.0f));
  penA->Delete();
  penB->Delete();
}

TEST_F(EventAnimator, EveryUseFollowsAReloadedAnimatorToItsSuccessor) {
  CEventAnimatorEntity *pen = Place(NewThree());
  ASSERT_NE(pen, nullptr);
  Ptr<CSimpleAnimator> psaSuccessor = NewThree();
  // Made under the reflected type of CSimpleAnimator, as the test class declares none of its own.
  CReplacedAnimator *praOld = memNewTypedObject<CReplacedAnimator>(mdTypeOf<CSimpleAnimator>());
  Ptr<CSimpleAnimator> psaOld(praOld);
  praOld->ra_presSuccessor = psaSuccessor.Get();
  pen->en_psaSimpleAnimator = praOld;
  // One reference is psaOld's, the other the entity's.
  EXPECT_EQ(praOld->so_ctReferences, 2);
  praOld->so_ulFlags |= SOF_REPLACED;
  pen->StartAnimation(IDENT("Third"));
  // Reads the stored pointer instead of calling Get, to check that the entity's own member was
  // switched to the successor.
  EXPECT_EQ(pen->en_psaSimpleAnimator.ptr_pso, psaSuccessor.Get());
  EXPECT_EQ(psaSuccessor->sar_idPlayingAnimation, IDENT("Third"));
  EXPECT_EQ(praOld->sar_tmStarted, SAR_NO_TIME);
  // The old one is held by the test alone; the successor by the test, the
  // old one and the entity.
  EXPECT_EQ(praOld->so_ctReferences, 1);
  EXPECT_EQ(psaSuccessor->so_ctReferences, 3);

  // A reload that left something else in the animator's place: nothing
  // plays, and nothing breaks.
  pen->PrepareNetSync();
  // A resource of another type, so the entity finds a successor but no animator in it. Replacing
  // the old successor here also gives up praOld's reference to it; psaSuccessor still keeps it
  // alive.
  praOld->ra_presSuccessor = new (mdTypeOf<CDummyResource>()) CDummyResource;
  pen->en_psaSimpleAnimator = praOld;
  EXPECT_EQ(pen->GetAnimator(), nullptr);
  pen->Stop();
  StepTo(At(1.0));
  pen->PrepareNetSync();
  // Both values date from the PrepareNetSync before the swap, made at the moment "Third" started.
  // A second has passed since, so a playing time still at 0 shows that a sync without an animator
  // leaves the replicated members alone.
  EXPECT_EQ(pen->en_idPlayingAnimation, IDENT("Third"));
  EXPECT_EQ(pen->en_fAnimationPlayingTime, 0.0f);
  praOld->so_ulFlags &= ~SOF_REPLACED;
  pen->Delete();
}

// The server has played "First" for 2 s in every row of the table, while the client's state is set
// by hand before each Sync. The start is corrected first, then the stop, then values that cannot
// be used.
TEST_F(EventAnimator, AClientKeepsItsStartWithinASecondOfTheServerAndSnapsBeyond) {
  Ptr<CSimpleAnimator> psa = NewThree();
  Ptr<CSimpleAnimator> psaTwin = NewThree();
  CEventAnimatorEntity *pen = Place(psa);
  CEventAnimatorEntity *penTwin = Place(psaTwin);
  ASSERT_TRUE(pen != nullptr && penTwin != nullptr);
  const Time tmServerStart = Now();
  pen->StartAnimation(IDENT("First"));
  StepTo(At(2.0));
  // The client's own play of "First" (stopping 3 s after its start),
  // started this long after the server's.
  const struct {
    const char *strPlaying;
    FLOAT fLater;
    BOOL bSnaps;
  } atc[] = {{"First", 0.5f, FALSE}, {"First", -0.9f, FALSE}, {"First", 1.5f, TRUE}, {"First", -1.5f, TRUE},
             {"Third", 0.0f, TRUE}, {nullptr, 0.0f, TRUE}};
  for (const auto &tc : atc) {
    SCOPED_TRACE(testing::Message() << (tc.strPlaying != nullptr ? tc.strPlaying : "none") << " " << tc.fLater);
    const Time tmClientStart = tmServerStart + Secs(tc.fLater);
    psaTwin->sar_idPlayingAnimation = IDENT(tc.strPlaying != nullptr ? tc.strPlaying : "First");
    psaTwin->sar_tmStarted = tc.strPlaying != nullptr ? tmClientStart : SAR_NO_TIME;
    // Set even in the row where nothing plays, so that clearing it on a restart can be seen.
    psaTwin->sar_tmStopped = tmClientStart + Secs(3.0f);
    Sync(pen, penTwin, psaTwin);
    EXPECT_EQ(pen->en_fAnimationPlayingTime, 2.0f);
    // The server's own stop is due 3 s after its start, still a second away, so nothing is fading
    // yet.
    EXPECT_EQ(pen->en_fAnimationFadingOutTime, -1.0f);
    EXPECT_EQ(psaTwin->sar_idPlayingAnimation, IDENT("First"));
    if (tc.bSnaps) {
      EXPECT_EQ(psaTwin->sar_tmStarted, Now() - Secs(2.0f));
    } else {
      EXPECT_EQ(psaTwin->sar_tmStarted, tmClientStart);
    }
    // A client that took the server's start has no stop time of its own.
    const BOOL bRestarted = tc.bSnaps && (tc.strPlaying == nullptr || IDENT(tc.strPlaying) != IDENT("First"));
    EXPECT_EQ(psaTwin->sar_tmStopped, bRestarted ? SAR_NO_TIME : tmClientStart + Secs(3.0f));
  }

  // The server's stop reaches a client without a stop time, and moves one
  // that is more than a second off.
  StepTo(At(0.5));
  pen->Stop();
  StepTo(At(0.75));
  for (FLOAT fClientStop : {-1.0f, 0.5f, -2.0f}) {
    SCOPED_TRACE(fClientStop);
    // -1 stands for no stop time; other values say how many seconds before the server's stop the
    // client's lies. 0.5 gives Now - 1.25 s, close enough to keep, and -2 gives Now + 1.25 s, two
    // seconds late, so it moves to Now - 0.75 s.
    psaTwin->sar_tmStopped = fClientStop == -1.0f ? SAR_NO_TIME : Now() - Secs(0.75f + fClientStop);
    const Time tmBefore = psaTwin->sar_tmStopped;
    Sync(pen, penTwin, psaTwin);
    EXPECT_EQ(pen->en_fAnimationFadingOutTime, 0.75f);
    const BOOL bMoves = fClientStop == -1.0f || std::fabs(fClientStop) > 1.0f;
    EXPECT_EQ(psaTwin->sar_tmStopped, bMoves ? Now() - Secs(0.75f) : tmBefore);
  }

  // Received times that are no numbers change nothing.
  const Time tmStarted = psaTwin->sar_tmStarted, tmStopped = psaTwin->sar_tmStopped;
  // -3e38 is finite but far beyond the roughly 2.1e9 s that a signed 64-bit Time can hold, so it
  // must be turned away as well.
  for (FLOAT f : {std::numeric_limits<FLOAT>::quiet_NaN(), std::numeric_limits<FLOAT>::infinity(), -3e38f}) {
    penTwin->en_fAnimationPlayingTime = f;
    penTwin->en_fAnimationFadingOutTime = f;
    // The name must not be taken over either when the times that came with it are unusable. Sync
    // is left out here because its PrepareNetSync and copy would overwrite these values.
    penTwin->en_idPlayingAnimation = IDENT("Third");
    penTwin->ApplyReceivedState(0);
    EXPECT_EQ(psaTwin->sar_tmStarted, tmStarted) << f;
    EXPECT_EQ(psaTwin->sar_tmStopped, tmStopped) << f;
    EXPECT_EQ(psaTwin->sar_idPlayingAnimation, IDENT("First")) << f;
  }
  pen->Delete();
  penTwin->Delete();
}

TEST_F(EventAnimator, MacrosCallItsCommandsByName) {
  for (const char *strName :
       {"CEventAnimatorEntity::Start", "CEventAnimatorEntity::Stop", "CEventAnimatorEntity::StartAnimation"}) {
    CDeclaredGlobal *pdg = mdFindGlobal(strName);
    ASSERT_NE(pdg, nullptr) << strName;
    CDataType *pdtf = pdg->dg_dtlType.GetDataType();
    ASSERT_NE(pdtf, nullptr) << strName;
    EXPECT_NE(pdtf->dt_ulFlags & DTF_WORLDDATA, 0u) << strName;
  }
  Ptr<CSimpleAnimator> psa = NewThree();
  CEventAnimatorEntity *pen = Place(psa);
  ASSERT_NE(pen, nullptr);
  CEntityClass *pecMacro = RegisterClass("CMacroEntity", "CMacroProperties", 0x28);
  // The macro reaches the entity through its variable "anim"; "done" becomes 1 only after both
  // commands have returned.
  CMacroEntity *pme = tstNewMacro(pecMacro,
                                  "Macro Main ?\n{\n"
                                  "  Action anim.StartAnimation(\"Third\")\n"
                                  "  Action anim.Stop()\n"
                                  "  done=1\n"
                                  "}\n",
                                  {"done"}, "anim", CMetaHandle(pen, mdTypeOf<CEventAnimatorEntity>()));
  ASSERT_NE(pme, nullptr);
  // Steps to the present time, so the macro runs without time passing and both commands fall on
  // the same Now.
  StepTo(Now());
  EXPECT_EQ(tstMacroVar(pme, "done"), 1);
  EXPECT_EQ(psa->sar_idPlayingAnimation, IDENT("Third"));
  EXPECT_EQ(psa->sar_tmStarted, Now());
  // "Third" lasts 1 s without a fade, so its start alone would put the stop a second ahead. A stop
  // at Now proves that the macro's Stop ran too.
  EXPECT_EQ(psa->sar_tmStopped, Now());
  // The macro still holds a handle to the entity, so it is shut down first.
  pme->OnShutDown();
  pen->Delete();
}
