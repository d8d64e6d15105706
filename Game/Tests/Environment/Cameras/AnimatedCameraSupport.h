#pragma once
// For the tests of the animated camera: a world with a world information
// and a game information whose time the test moves, and cameras made in it
// from properties with a test animation.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Tests/Support/TestCameraAnimation.h"
#include "Game/Environment/Cameras/AnimatedCameraEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include <cmath>
#include <vector>

class AnimatedCameraFixture : public GameInfoFixture {
protected:
  std::vector<CAnimatedCameraProperties *> acf_apacp;
  std::vector<Handle<CEntity>> acf_ahenCameras;

  void TearDown(void) override {
    // Tests may have deleted their cameras already.
    for (const Handle<CEntity> &hen : acf_ahenCameras) {
      if (CEntity *pen = hen.Get()) pen->Delete();
    }
    acf_ahenCameras.clear();
    for (CAnimatedCameraProperties *pacp : acf_apacp) {
      pacp->ep_penEntity = nullptr;
      obDeleteObject(pacp);
    }
    acf_apacp.clear();
    GameInfoFixture::TearDown();
  }
  // Properties placed there, playing the configuration (none: the camera
  // makes an empty one); deleted with the test.
  CAnimatedCameraProperties *NewProperties(const Ptr<CEntityAnimConfiguration> &peac,
                                           const QuatVect &qvPlacement = QuatVect::Identity()) {
    CAnimatedCameraProperties *pacp = new (mdTypeOf<CAnimatedCameraProperties>()) CAnimatedCameraProperties;
    pacp->ep_peacAnimConfig = peac;
    pacp->ep_qvPlacement = qvPlacement;
    ecf_pwo->wo_cepProperties.Add(pacp);
    acf_apacp.push_back(pacp);
    return pacp;
  }
  // A camera of the properties in the world, initialised and booted.
  CAnimatedCameraEntity *NewCamera(CAnimatedCameraProperties *pacp) {
    CAnimatedCameraEntity *pen = new (mdTypeOf<CAnimatedCameraEntity>()) CAnimatedCameraEntity;
    wldAddEntity(pen);
    pacp->ep_penEntity = pen;
    pen->OnCreate(pacp);
    pen->OnBoot();
    acf_ahenCameras.push_back(Handle<CEntity>(pen));
    return pen;
  }
  CAnimatedCameraEntity *NewCamera(const Ptr<CEntityAnimConfiguration> &peac) {
    return NewCamera(NewProperties(peac));
  }
};

#define ExpectSameRotation(a, b) do { SCOPED_TRACE(__LINE__); ExpectSameRotationF(a, b); } while (0)
inline void ExpectSameRotationF(const Quaternion &q, const Quaternion &qExpected) {
  // q and -q turn alike.
  EXPECT_NEAR(std::fabs(Dot(q, qExpected)), 1.0f, 1e-5f)
    << q.x << " " << q.y << " " << q.z << " " << q.w << " / " << qExpected.x << " " << qExpected.y << " " << qExpected.z
    << " " << qExpected.w;
}
