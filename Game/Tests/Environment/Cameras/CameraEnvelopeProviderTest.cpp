// The animated camera's envelope provider: its targets and channels, the
// specific envelope, the provider's placement and the two conversions.
#include "Game/Tests/Environment/Cameras/AnimatedCameraSupport.h"
#include "Game/Environment/Cameras/CameraEnvelopeProvider.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Model/Animation/EntityAnimInstance.h"
#include <string>

namespace {

// Checks what an animated camera's envelope provider reports against values worked out by hand and
// against the camera itself. The tests build an animation with CTestCameraAnimation, make a camera
// from it through the base fixture and fetch the provider through ProviderOf. The placement tests
// start the animation before they ask for placements, turn targets into world matrices and then
// send those back through TargetAbsoluteToRelative. ExpectNear does the matrix comparisons that
// need a tolerance.
class CameraEnvelopeProvider : public AnimatedCameraFixture {
protected:
  // The cast gives null when the instance's provider is of another class; the first test asserts
  // on that, the others use the result directly.
  static CCameraEnvelopeProvider *ProviderOf(CAnimatedCameraEntity *pen) {
    return dynamic_cast<CCameraEnvelopeProvider *>(pen->GetAnimInstance()->eai_peepProvider);
  }
};

// The trace adds the caller's line to a failure inside ExpectNearF, which would otherwise show
// just the loop's own lines. The do/while makes the macro one statement, so it also works under an
// if without braces.
#define ExpectNear(a, b) do { SCOPED_TRACE(__LINE__); ExpectNearF(a, b); } while (0)
// Compares what the matrices do, not how they are stored: the images of the three unit axes and
// the translation, with 1e-4 allowed on a component.
void ExpectNearF(const Matrix34f &m, const Matrix34f &mExpected) {
  const Vector3f avA[4] = {m.Rotation() * Vector3f(1, 0, 0), m.Rotation() * Vector3f(0, 1, 0),
                           m.Rotation() * Vector3f(0, 0, 1), m.Translation()};
  const Vector3f avB[4] = {mExpected.Rotation() * Vector3f(1, 0, 0), mExpected.Rotation() * Vector3f(0, 1, 0),
                           mExpected.Rotation() * Vector3f(0, 0, 1), mExpected.Translation()};
  // In a failure message 0 to 2 is the turned x, y or z axis and 3 is the translation.
  for (INDEX i = 0; i < 4; i++) {
    EXPECT_NEAR(avA[i].x, avB[i].x, 1e-4f) << i;
    EXPECT_NEAR(avA[i].y, avB[i].y, 1e-4f) << i;
    EXPECT_NEAR(avA[i].z, avB[i].z, 1e-4f) << i;
  }
}

}  // namespace

TEST_F(CameraEnvelopeProvider, TargetsAndChannelsCarryTheirNamesAndDefaults) {
  CAnimatedCameraEntity *pen = NewCamera(CTestCameraAnimation("Camera", 9).Build());
  CCameraEnvelopeProvider *pcep = ProviderOf(pen);
  ASSERT_NE(pcep, nullptr);
  EXPECT_EQ(pcep->m_henOwner.Get(), pen);

  CStaticStackArray<CEnvelopeTarget> aet;
  pcep->CollectEnvelopeTargets(aet);
  ASSERT_EQ(aet.Count(), 3);
  const char *astrTargets[3][2] = {{"Camera", "Master"}, {"Target", "Master"}, {"Master", ""}};
  for (INDEX i = 0; i < 3; i++) {
    EXPECT_EQ(aet[i].et_idTargetName, IDENT(astrTargets[i][0])) << i;
    EXPECT_EQ(aet[i].et_idParentTargetName, IDENT(astrTargets[i][1])) << i;
  }
  // Index 3 is one past the last target. The name set beforehand shows that the call leaves the
  // caller's object alone.
  CEnvelopeTarget et;
  et.et_idTargetName = IDENT("Kept");
  pcep->GetEnvelopeTarget(3, et);
  EXPECT_EQ(et.et_idTargetName, IDENT("Kept"));

  // "Door" is no envelope of this camera, yet it gets the camera's count of 10, so a count above 0
  // does not prove that a name is known.
  const std::pair<const char *, INDEX> acCounts[] = {{"Master", 6}, {"Target", 3}, {"Camera", 10}, {"Door", 10}};
  for (const auto &[strEnvelope, ct] : acCounts) {
    EXPECT_EQ(pcep->CountEnvelopeDefaults(IDENT(strEnvelope)), ct) << strEnvelope;
  }
  const char *astrCamera[10] = {"Pos.X", "Pos.Y", "Pos.Z",    "Rot.H",      "Rot.P",
                                "Rot.B", "Val.FOV", "Val.Fade", "Val.Aspect", "Val.Focus"};
  const FLOAT afCamera[10] = {0, 0, 0, 0, 0, 0, 1, 1, 1.7778f, 0};
  CStaticStackArray<CChannelDefault> acd;
  pcep->CollectChannelDefaults(IDENT("Camera"), acd);
  ASSERT_EQ(acd.Count(), 10);
  for (INDEX i = 0; i < 10; i++) {
    EXPECT_EQ(acd[i].cd_idName, IDENT(astrCamera[i])) << i;
    EXPECT_FLOAT_EQ(acd[i].cd_fValue, afCamera[i]) << i;
  }
  // An unknown envelope or channel: the value 0, the name as given.
  CChannelDefault cd;
  cd.cd_idName = IDENT("Kept");
  cd.cd_fValue = 5.0f;
  pcep->GetEnvelopeDefault(IDENT("Door"), 0, &cd);
  EXPECT_EQ(cd.cd_idName, IDENT("Kept"));
  EXPECT_EQ(cd.cd_fValue, 0.0f);
  // Target has three channels, so index 3 is one past its last.
  pcep->GetEnvelopeDefault(IDENT("Target"), 3, &cd);
  EXPECT_EQ(cd.cd_idName, IDENT("Kept"));

  EXPECT_EQ(pcep->GetSpecificEnvelope(IDENT("Envelope.Camera")), IDENT("Camera"));
  // Both the prefix's case and the envelope after it count: a lower-case name and an unknown
  // "Light" give the empty identifier.
  EXPECT_EQ(pcep->GetSpecificEnvelope(IDENT("envelope.camera")), IDENT());
  EXPECT_EQ(pcep->GetSpecificEnvelope(IDENT("Envelope.Light")), IDENT());

  // The values are half sizes: 0.3 means a box from -0.3 to 0.3. An unknown name gets the larger
  // box of 1.0.
  const std::pair<const char *, FLOAT> acBoxes[] = {{"Camera", 0.3f}, {"Target", 0.3f}, {"Door", 1.0f}};
  for (const auto &[strTarget, f] : acBoxes) {
    const Box3f box = pcep->GetTargetBBox(IDENT(strTarget));
    EXPECT_FLOAT_EQ(box.x0, -f) << strTarget;
    EXPECT_FLOAT_EQ(box.y1, f) << strTarget;
  }
  const Box3f boxMaster = pcep->GetTargetBBox(IDENT("Master"));
  EXPECT_FLOAT_EQ(boxMaster.x0, -0.5f);
  EXPECT_FLOAT_EQ(boxMaster.y0, -0.1f);
}

TEST_F(CameraEnvelopeProvider, ThePlacementsComposeAsTheCameraDoesAndConvertBack) {
  CTestCameraAnimation tca("Camera", 9);
  tca.Position("Master", {{0, Vector3f(10, 0, 0)}});
  tca.Position("Camera", {{0, Vector3f(0, 0, 5)}});
  tca.Position("Target", {{0, Vector3f(0, 0, 0)}});
  // This placement has no effect on the results until en_bRelativePath is set further down.
  const QuatVect qvPlaced(mthAnglesToQuaternion(Vector3f(0.5f, 0, 0)), Vector3f(1, 2, 3));
  CAnimatedCameraProperties *pacp = NewProperties(tca.Build(), qvPlaced);
  CAnimatedCameraEntity *pen = NewCamera(pacp);
  CCameraEnvelopeProvider *pcep = ProviderOf(pen);
  pen->PlayAnimWait(IDENT());

  // Not relative: the master placement alone, and the provider at the origin.
  EXPECT_EQ(pcep->GetProviderAbsPlacement(), Matrix34f::Identity());
  const Matrix34f mMaster = pcep->GetTargetAbsPlacement(IDENT("Master"));
  EXPECT_EQ(mMaster.Translation(), Vector3f(10, 0, 0));
  EXPECT_EQ(pcep->GetTargetAbsPlacement(IDENT("Target")).Translation(), Vector3f(10, 0, 0));
  // The camera looks at the target along -z, as the camera itself does.
  const Matrix34f mCamera = pcep->GetTargetAbsPlacement(IDENT("Camera"));
  // Checked against the entity's own placement, so that the provider and the camera cannot drift
  // apart. Master at x 10 and the camera channel at z 5 give (10, 0, 5).
  ExpectNear(mCamera, pen->GetAbsPlacement().ToMatrix());
  EXPECT_NEAR(mCamera.Translation().z, 5.0f, 1e-5f);
  // Back: the camera in master space without the look-at turn.
  ExpectNear(pcep->TargetAbsoluteToRelative(IDENT("Camera"), mCamera),
             Matrix34f(Matrix33f::Identity(), Vector3f(0, 0, 5)));
  // The target lies on the master's origin, so the master's matrix comes back as identity. The
  // master has no parent to divide out and stays as it is.
  ExpectNear(pcep->TargetAbsoluteToRelative(IDENT("Target"), mMaster), Matrix34f::Identity());
  ExpectNear(pcep->TargetAbsoluteToRelative(IDENT("Master"), mMaster), mMaster);

  // Relative: everything moves with the placed camera.
  pen->en_bRelativePath = TRUE;
  ExpectNear(pcep->GetProviderAbsPlacement(), qvPlaced.ToMatrix());
  const Matrix34f mRelMaster = pcep->GetTargetAbsPlacement(IDENT("Master"));
  // The placed camera's matrix stands on the left. Its turn of 0.5 also swings the master's offset
  // of 10, so the reverse order would give another result.
  ExpectNear(mRelMaster, qvPlaced.ToMatrix() * mMaster);
  ExpectNear(pcep->TargetAbsoluteToRelative(IDENT("Master"), mRelMaster), mMaster);
  ExpectNear(pcep->TargetAbsoluteToRelative(IDENT("Camera"), pcep->GetTargetAbsPlacement(IDENT("Camera"))),
             Matrix34f(Matrix33f::Identity(), Vector3f(0, 0, 5)));

  // Collects from here on, so the list below holds just the messages of the two "Door" calls. An
  // unknown name gets the master's placement one way and its own matrix unchanged the other way,
  // even while the path is relative.
  CLogLines ll(LL_ERROR);
  ExpectNear(pcep->GetTargetAbsPlacement(IDENT("Door")), mRelMaster);
  EXPECT_EQ(pcep->TargetAbsoluteToRelative(IDENT("Door"), mMaster), mMaster);
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{"Unsupported envelope.\n", "Unsupported envelope.\n"}));
  pen->Stop();
}

TEST_F(CameraEnvelopeProvider, WithoutATargetTheCameraChannelTurnsItAndNothingIsRemoved) {
  const Quaternion qTurned = mthAnglesToQuaternion(Vector3f(0.7f, 0.2f, 0.0f));
  CAnimatedCameraEntity *pen = NewCamera(
    CTestCameraAnimation("Camera", 9).Position("Camera", {{0, Vector3f(1, 0, 0)}}).Rotation("Camera", {{0, qTurned}}).Build());
  CCameraEnvelopeProvider *pcep = ProviderOf(pen);
  pen->PlayAnimWait(IDENT());
  const Matrix34f mCamera = pcep->GetTargetAbsPlacement(IDENT("Camera"));
  // No Target channel is set, so the rotation comes from the camera's own channel. The way back
  // must keep that turn, unlike the look-at turn in the test above.
  ExpectNear(mCamera, QuatVect(qTurned, Vector3f(1, 0, 0)).ToMatrix());
  ExpectNear(pcep->TargetAbsoluteToRelative(IDENT("Camera"), mCamera), mCamera);
  pen->Stop();
}
