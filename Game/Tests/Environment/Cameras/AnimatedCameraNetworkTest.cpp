// The animated camera in network games: the server sends its commands to
// the clients before it runs them, a client runs them only as received and
// sends the breaks to the server, and replicated values that are not finite
// are ignored.
#include "Game/Tests/Environment/Cameras/AnimatedCameraSupport.h"
#include "Game/Tests/Puppet/Damage/PuppetDamageSupport.h"
#include "Game/Tests/Support/NetTwin.h"
#include "Engine/Base/Tests/LogLines.h"
#include <limits>
#include <string>
#include <vector>

namespace {
// A CGitNetwork set as the network interface records the names of the calls the camera sends, and
// the tests compare that list with what the camera did locally. Server and client differ only by
// gn_bClient, and a received call is imitated by a flag on the function caller. Replication is
// tested without an interface, by copying the update members from one camera to a twin and
// applying them there. The recorder lives on the test's stack, so the interface must be reset
// before the test returns.
class AnimatedCameraNetwork : public AnimatedCameraFixture {};
}  // namespace

TEST_F(AnimatedCameraNetwork, TheServerSendsItsCommandsToTheClientsAndRunsThem) {
  CAnimatedCameraEntity *pen = NewCamera(CTestCameraAnimation("Camera", 9).Build());
  CGitNetwork net;
  netSetNetworkInterface(&net);
  pen->PlayAnimWait(IDENT());
  pen->DisableUserBreak();
  pen->Stop();
  pen->StartWait(2.0f);
  pen->SetCurrent();
  pen->EnableUserBreak();
  pen->ClearAllTexts();
  pen->ClearAllTextsFade();
  // Each command is sent once and in call order. ClearAllTexts goes out under its own name, the
  // others under their _net names.
  EXPECT_EQ(net.gn_astrSent,
            (std::vector<std::string>{"PlayAnimWait_net", "DisableUserBreak_net", "Stop_net", "StartWait_net",
                                      "SetCurrent_net", "EnableUserBreak_net", "ClearAllTexts",
                                      "ClearAllTextsFade_net"}));
  // Stop came before StartWait, so the camera is moving again by now.
  EXPECT_EQ(pen->en_csState, CS_MOVING);
  EXPECT_EQ(gi_pwie->GetCamera(), pen);
  pen->Stop();
  netSetNetworkInterface(nullptr);
}

TEST_F(AnimatedCameraNetwork, AClientRunsOnlyWhatTheServerSentAndTellsItOfBreaks) {
  CAnimatedCameraEntity *pen = NewCamera(CTestCameraAnimation("Camera", 9).Build());
  CRecordingEvents re({"AnimationFinished", "UserBreak", "UserBreak1"});
  CGitNetwork net;
  net.gn_bClient = TRUE;
  netSetNetworkInterface(&net);
  // A client starts nothing by itself, so there is no wait to name and the unset label comes back.
  EXPECT_EQ(pen->PlayAnimWait(IDENT()), CString(MWL_UNSET_LABEL));
  pen->SetCurrent();
  EXPECT_EQ(pen->en_csState, CS_IDLE);
  EXPECT_EQ(gi_pwie->GetCamera(), nullptr);

  // As received from the server.
  netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
  pen->PlayAnimWait_net(IDENT());
  EXPECT_EQ(pen->en_csState, CS_MOVING);
  EXPECT_EQ(gi_pwie->GetCamera(), pen);

  // The break goes to the server and is run here too, but posts nothing.
  pen->UserBreak1();
  // The list holds the break alone, so the earlier PlayAnimWait and SetCurrent on this client sent
  // nothing.
  EXPECT_EQ(net.gn_astrSent, (std::vector<std::string>{"UserBreak1"}));
  EXPECT_TRUE(pen->LastAnimationWasInterrupted());
  EXPECT_EQ(pen->en_csState, CS_IDLE);
  EXPECT_TRUE(re.re_astrSent.empty());
  netSetNetworkInterface(nullptr);
}

TEST_F(AnimatedCameraNetwork, ReplicatedValuesThatAreNotFiniteAreIgnoredForThatUpdate) {
  CAnimatedCameraEntity *pen = NewCamera(CTestCameraAnimation("Camera", 9).Build());
  CAnimatedCameraEntity *penTwin = NewCamera(CTestCameraAnimation("Camera", 9).Build());
  pen->en_fFOVFactor = 0.5f;
  pen->en_fAspectRatio = 1.25f;
  pen->en_fFocus = 7.0f;
  pen->en_fFade = 0.25f;
  pen->en_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3));
  // The first update gives the twin values that differ from the defaults, so the second can show
  // that the old values were kept and not reset.
  ASSERT_TRUE(netCopyUpdateMembers(pen, penTwin));
  penTwin->ApplyReceivedState(0);
  EXPECT_FLOAT_EQ(penTwin->en_fFOVFactor, 0.5f);
  EXPECT_EQ(penTwin->en_qvPlacement.v, Vector3f(1, 2, 3));

  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  pen->en_fFOVFactor = fNaN;
  pen->en_fAspectRatio = std::numeric_limits<FLOAT>::infinity();
  pen->en_fFocus = fNaN;
  pen->en_fFade = fNaN;
  pen->en_qvPlacement.v.y = fNaN;
  ASSERT_TRUE(netCopyUpdateMembers(pen, penTwin));
  // Each bad value is dropped on its own terms: the twin keeps 0.5, 1.25, 7 and 0.25, and the
  // position keeps its y of 2.
  penTwin->ApplyReceivedState(0);
  EXPECT_FLOAT_EQ(penTwin->en_fFOVFactor, 0.5f);
  EXPECT_FLOAT_EQ(penTwin->en_fAspectRatio, 1.25f);
  EXPECT_FLOAT_EQ(penTwin->en_fFocus, 7.0f);
  EXPECT_FLOAT_EQ(penTwin->en_fFade, 0.25f);
  EXPECT_EQ(penTwin->en_qvPlacement.v, Vector3f(1, 2, 3));
}
