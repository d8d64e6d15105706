#pragma once
// Camera animations made in code for tests of animated cameras: each runs at
// 10 frames per second (a last frame of 9 lasts one second), and its channels
// are keyed as the test says. Positions are position-by-length envelopes of
// length 1, so the keyed values are the positions.
//
//   Ptr<CEntityAnimConfiguration> peac = CTestCameraAnimation("Camera", 9)
//     .Position("Camera", {{0, Vector3f(0, 0, 0)}, {9, Vector3f(9, 0, 0)}})
//     .Value("Camera.Fade", {{0, 0.0f}, {9, 1.0f}})
//     .Build();
//   pacp->ep_peacAnimConfig = peac;   // before the camera is created

#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Model/Animation/EntityAnimConfiguration.h"
#include "Engine/Model/Resources/AnimEnvelope.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include <initializer_list>
#include <utility>

class CTestCameraAnimation {
public:
  CAnimSet *tca_pas = mdlNewAnimSet();
  CAnimation *tca_panCurrent = nullptr;

  // The first animation; Animation adds more to the same set.
  explicit CTestCameraAnimation(const char *strName = "Camera", INDEX iLastFrame = 9) {
    Animation(strName, iLastFrame);
  }
  CTestCameraAnimation(const CTestCameraAnimation &) = delete;
  CTestCameraAnimation &operator=(const CTestCameraAnimation &) = delete;

  // Keys go to the animation named last.
  CTestCameraAnimation &Animation(const char *strName, INDEX iLastFrame) {
    tca_panCurrent = atsAddAnimation(tca_pas, strName, 0, iLastFrame, 10.0f);
    return *this;
  }
  // A target's position ("Camera", "Target", "Master").
  CTestCameraAnimation &Position(const char *strTarget, std::initializer_list<std::pair<INDEX, Vector3f>> aKeys) {
    CVec3LenAnimEnvelope *pae = new (mdTypeOf<CVec3LenAnimEnvelope>()) CVec3LenAnimEnvelope;
    pae->ae_idTargetName = IDENT(strTarget);
    pae->ae_fOneOverLength = 1.0f;
    pae->ae_aafKeyFrames.New((INDEX)aKeys.size());
    INDEX i = 0;
    for (const auto &key : aKeys) {
      pae->ae_aafKeyFrames[i].af_iFrameNumber = key.first;
      pae->ae_aafKeyFrames[i].af_Value = key.second;
      i++;
    }
    tca_panCurrent->an_caeAnimEnvelopes.Add(pae);
    return *this;
  }
  // A target's rotation ("Camera", "Master").
  CTestCameraAnimation &Rotation(const char *strTarget, std::initializer_list<std::pair<INDEX, Quaternion>> aKeys) {
    atsAddEnvelope<CQuatAnimEnvelope>(tca_panCurrent, strTarget, aKeys);
    return *this;
  }
  // A value channel ("Camera.FOV", "Camera.Fade", "Camera.Aspect",
  // "Camera.Focus").
  CTestCameraAnimation &Value(const char *strChannel, std::initializer_list<std::pair<INDEX, FLOAT>> aKeys) {
    atsAddEnvelope<CFloatAnimEnvelope>(tca_panCurrent, strChannel, aKeys);
    return *this;
  }
  // A new configuration whose anim host holds the animations.
  Ptr<CEntityAnimConfiguration> Build(void) {
    tca_pas->mdPostRead();
    Ptr<CEntityAnimConfiguration> peac = mdlNewEntityAnimConfiguration();
    peac->eac_pahAnimHost->AddAnimSet(tca_pas);
    return peac;
  }
};
