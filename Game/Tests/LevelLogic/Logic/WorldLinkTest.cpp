// The world link: a trigger asks the running game's simulation to change
// over to its world; an empty world or a name that is no content path asks
// for nothing, and without a simulation the code guard reports at most once.

#include "Game/Tests/LevelLogic/Logic/VQ1TriggerTestSupport.h"
#include "Game/LevelLogic/Logic/VQ1WorldLink.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>

namespace {

class VQ1WorldLink : public VQ1TriggerFixture {
protected:
  CVQ1WorldLinkEntity *NewLink(const char *strWorld) {
    CVQ1WorldLinkProperties *pwlp = new (mdTypeOf<CVQ1WorldLinkProperties>()) CVQ1WorldLinkProperties;
    pwlp->ep_strWorld = strWorld;
    pwlp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
    CVQ1WorldLinkEntity *pen = new (mdTypeOf<CVQ1WorldLinkEntity>()) CVQ1WorldLinkEntity;
    wldAddEntity(pen);
    pen->OnCreate(pwlp);
    // The entity has taken the world name and the placement over in OnCreate, so the properties
    // can go before the link is used.
    obDeleteObject(pwlp);
    return pen;
  }
  CSimulation *Simulation(void) { return ecf_game.pi_psimSimulation; }
};

TEST_F(VQ1WorldLink, ATriggerChangesOverToItsWorldThroughTheSimulationEachTime) {
  CVQ1WorldLinkEntity *pen = NewLink("Content/Levels/Next.wld");
  EXPECT_EQ(pen->en_strWorld, "Content/Levels/Next.wld");
  // The change is logged at trace level, so the capture has to reach down that far.
  CLogLines ll(LL_TRACE);
  SendEntityEvent(nullptr, pen, EET_TRIGGER, nullptr);
  EXPECT_TRUE(Simulation()->sim_bChangePending);
  EXPECT_EQ(Simulation()->sim_iChangeValue, 1);
  EXPECT_EQ(ll.Count(LL_TRACE, "Changing over to Content/Levels/Next.wld\n"), 1);
  // Other events ask for nothing; a second trigger asks again.
  for (EventEType eet : {EET_START, EET_STOP, EET_ACTIVATE}) SendEntityEvent(nullptr, pen, eet, nullptr);
  // Still one line, so the three other events made no request.
  EXPECT_EQ(ll.Count(LL_TRACE, "Changing over to"), 1);
  SendEntityEvent(nullptr, pen, EET_TRIGGER, nullptr);
  EXPECT_EQ(ll.Count(LL_TRACE, "Changing over to"), 2);
  pen->Delete();
}

TEST_F(VQ1WorldLink, AnEmptyWorldOrOneThatIsNoContentPathAsksForNothing) {
  CLogLines ll;
  CVQ1WorldLinkEntity *penEmpty = NewLink("");
  SendEntityEvent(nullptr, penEmpty, EET_TRIGGER, nullptr);
  // An empty world is passed over in silence, while the names below are refused with a message.
  EXPECT_TRUE(ll.Lines().empty());
  // One name for each way of not being a content path: a step up, an absolute path, a leading
  // dollar sign, a drive letter and a backslash.
  for (const char *strWorld : {"../Outside.wld", "/etc/Level.wld", "$Home/Level.wld", "C:Level.wld",
                               "Content\\Level.wld"}) {
    CVQ1WorldLinkEntity *pen = NewLink(strWorld);
    // Empties the capture of anything logged while the link was made, so the next Take holds the
    // refusal alone.
    ll.Take();
    SendEntityEvent(nullptr, pen, EET_TRIGGER, nullptr);
    EXPECT_EQ(ll.Take(), std::vector<std::string>{std::string("Refusing to change over to \"") + strWorld +
                                                  "\": not a content path.\n"});
    pen->Delete();
  }
  EXPECT_FALSE(Simulation()->sim_bChangePending);
  penEmpty->Delete();
}

TEST_F(VQ1WorldLink, WithoutASimulationTheCodeGuardReportsAtMostOnce) {
  CVQ1WorldLinkEntity *pen = NewLink("Content/Levels/Next.wld");
  // The test means something only if no other simulation is current, as the game's own is about to
  // be taken away.
  ASSERT_EQ(simGetCurrentSimulation(), nullptr);
  prjSetProjectInstance(nullptr);
  const INDEX ctBefore = dbgGetCodeGuardReportCount();
  SendEntityEvent(nullptr, pen, EET_TRIGGER, nullptr);
  const INDEX ctAfterFirst = dbgGetCodeGuardReportCount();
  SendEntityEvent(nullptr, pen, EET_TRIGGER, nullptr);
  CVQ1WorldLinkEntity::RequestWorldChange("Content/Levels/Other.wld");
  const INDEX ctAfterAll = dbgGetCodeGuardReportCount();
  // Put back before the checks, so that the tear-down and later tests find the game again.
  prjSetProjectInstance(&ecf_game);
  // The run may have reported before this test.
  EXPECT_LE(ctAfterFirst - ctBefore, 1);
  // Neither the second trigger nor the direct static call, with a different world, adds a report.
  EXPECT_EQ(ctAfterAll, ctAfterFirst);
  EXPECT_FALSE(Simulation()->sim_bChangePending);
  pen->Delete();
}

TEST_F(VQ1WorldLink, ItStandsOnItsMarkerAndItsEditorBoxIsHalfAMetre) {
  CVQ1WorldLinkEntity *pen = NewLink("Content/Levels/Next.wld");
  CEditorPrimitiveRenderable *pre = pen->en_pre.Get();
  // Stops the test here on null, since the next lines read through the pointer.
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, PRT_BOX);
  EXPECT_EQ(pre->re_colColor, 0xFFBFBFFFUL);
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(1, 2, 3));
  CVQ1WorldLinkProperties *pwlp = new (mdTypeOf<CVQ1WorldLinkProperties>()) CVQ1WorldLinkProperties;
  // Half a metre along each axis, from -0.25 to 0.25 around the origin.
  EXPECT_EQ(pwlp->GetEditorBox(), Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f));
  EXPECT_TRUE(pwlp->ep_strWorld.IsEmpty());
  obDeleteObject(pwlp);
  // Deleted, the marker goes; the placement asked then is the identity.
  pen->OnDelete();
  CLogLines ll(LL_INFO);
  // The placement came from the marker. Without it the answer is the origin and no longer (1, 2,
  // 3), and a message is logged.
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(0, 0, 0));
  EXPECT_TRUE(ll.Has("VQ1 world link entity returns invalid placement\n"));
}

}  // namespace
