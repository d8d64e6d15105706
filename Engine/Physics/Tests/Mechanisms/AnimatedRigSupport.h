#pragma once
// For tests of mechanisms that follow or drive a model's pose: the rig's
// world with the global current time kept with the simulation's clock (the
// animations read it), animations that turn one bone, and checks of
// placements and vectors.

#include "Engine/Physics/Tests/Support/MechanismRig.h"
#include "Engine/Model/Resources/AnimEnvelope.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Base/Time/Time.h"
#include <cmath>
#include <string>

inline Quaternion artRotY(FLOAT fAngle) { return Quaternion(0, std::sin(fAngle / 2), 0, std::cos(fAngle / 2)); }
inline Quaternion artRotZ(FLOAT fAngle) { return Quaternion(0, 0, std::sin(fAngle / 2), std::cos(fAngle / 2)); }

// An animation of the model that turns the bone from rest to the rotation
// in one second (frames 0 to 10 at 10 per second).
inline void artAddTurn(CModelConfiguration *pmc, const char *strAnim, const char *strBone, const Quaternion &qEnd) {
  Ptr<CAnimSet> pas = mdlNewAnimSet();
  CAnimation *pan = mdlNewAnimation(IDENT(strAnim));
  pan->an_iFirstFrame = 0;
  pan->an_iLastFrame = 10;
  pan->an_fFramesPerSec = 10.0f;
  pan->an_fSecPerFrame = 0.1f;
  pas->as_canAnimations.Add(pan);
  CQuatAnimEnvelope *pae = new (mdTypeOf<CQuatAnimEnvelope>()) CQuatAnimEnvelope;
  pae->ae_idTargetName = IDENT(strBone);
  pae->ae_aafKeyFrames.New(2);
  pae->ae_aafKeyFrames[0].af_iFrameNumber = 0;
  pae->ae_aafKeyFrames[0].af_Value = Quaternion::Identity();
  pae->ae_aafKeyFrames[1].af_iFrameNumber = 10;
  pae->ae_aafKeyFrames[1].af_Value = qEnd;
  pan->an_caeAnimEnvelopes.Add(pae);
  pas->mdPostRead();
  pmc->GetAnimHost()->AddAnimSet(pas);
}

inline void artExpectVec(const Vector3f &v, const Vector3f &vExpected, FLOAT fTolerance, const std::string &strWhat) {
  EXPECT_NEAR(v.x, vExpected.x, fTolerance) << strWhat;
  EXPECT_NEAR(v.y, vExpected.y, fTolerance) << strWhat;
  EXPECT_NEAR(v.z, vExpected.z, fTolerance) << strWhat;
}
// The same rotation (either sign of the quaternion).
inline void artExpectRot(const Quaternion &q, const Quaternion &qExpected, const std::string &strWhat) {
  EXPECT_NEAR(std::fabs(Dot(q, qExpected)), 1.0f, 1e-5f) << strWhat;
}

class AnimatedRigFixture : public MechanismRigFixture {
protected:
  Time art_tmSaved{0};
  void SetUp() override {
    MechanismRigFixture::SetUp();
    art_tmSaved = tim_tmCurrentTime;
    SetNow(100.0, 0.05f);
  }
  void TearDown() override {
    MechanismRigFixture::TearDown();
    timSetCurrentTime(art_tmSaved);
  }
  // The simulation's clock and tick, and the current time with them.
  void SetNow(DOUBLE dSeconds, FLOAT fTick) {
    SetTime(dSeconds, fTick);
    timSetCurrentTime(simSecondsToTime(dSeconds));
  }
  // A mechanism of the rig's template built for a new renderable of the
  // model at the placement.
  CMechanism &Build(CModelConfiguration *pmc, const QuatVect &qv = QuatVect::Identity(),
                    const Vector3f &vStretch = Vector3f(1, 1, 1)) {
    CModelRenderable *pmr = NewRenderable(pmc, qv, vStretch);
    CMechanism &mch = NewMechanism();
    mch.CreateFromModel(IDENT(MRG_TEMPLATE), pmr);
    return mch;
  }
  // Plays the animation on the mechanism's model from now.
  static void Play(CMechanism &mch, const char *strAnim) {
    mch.mch_pre->NewClearState(0.0f);
    mch.mch_pre->AddAnimation(IDENT(strAnim), 0, 1.0f, 1.0f, 0);
  }
};
