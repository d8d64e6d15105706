/*
 * Places a platform and an animated mover in the world, and builds the mover's animation in
 * memory. The animation is assembled from the inside out: key frames go into an envelope, the
 * envelope into an animation, that into a set, and the set into the configuration's host. The
 * mover's properties then carry the configuration and pick the animation by name.
 */
#include "tools/SampleLevel/Mechanisms/SampleMovers.h"
#include "tools/SampleLevel/Core/SamplePlacing.h"
#include "Game/WorldObjects/Movers/AnimatedMoverEntity.h"
#include "Game/WorldObjects/Movers/PlatformEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Animation/EntityAnimConfiguration.h"
#include "Engine/Model/Resources/AnimEnvelope.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/World/Worlds/World.h"

namespace {

// "Slide": 4 s at 10 frames a second, out 4 m along +x and back.
Ptr<CEntityAnimConfiguration> NewSlideConfiguration(CResourceFile *prf) {
  Ptr<CEntityAnimConfiguration> peac = mdlNewEntityAnimConfiguration();
  CAnimSet *pas = mdlNewAnimSet();
  CAnimation *pan = mdlNewAnimation(IDENT(SMP_SLIDE_ANIMATION));
  pan->an_iFirstFrame = 0;
  // Length and rate must agree: 40 frames at 10 a second last 4 s, and the seconds per frame below
  // are 1 / 10.
  pan->an_iLastFrame = 40;
  pan->an_fFramesPerSec = 10.0f;
  pan->an_fSecPerFrame = 0.1f;
  CVec3LenAnimEnvelope *pae = new (mdTypeOf<CVec3LenAnimEnvelope>()) CVec3LenAnimEnvelope;
  pae->ae_idTargetName = IDENT(AM_TARGET_NAME);
  pae->ae_fOneOverLength = 1.0f;
  pae->ae_aafKeyFrames.New(3);
  const struct {
    INDEX iFrame;
    FLOAT fX;
  } akf[] = {{0, 0.0f}, {20, 4.0f}, {40, 0.0f}};
  // Frame 20 is the far end, 4 m out at 2 s; frame 40 repeats the value of frame 0, so a loop
  // restarts without a jump.
  for (INDEX i = 0; i < 3; i++) {
    pae->ae_aafKeyFrames[i].af_iFrameNumber = akf[i].iFrame;
    pae->ae_aafKeyFrames[i].af_Value = Vector3f(akf[i].fX, 0.0f, 0.0f);
  }
  pan->an_caeAnimEnvelopes.Add(pae);
  pas->as_canAnimations.Add(pan);
  pas->mdPostRead();
  peac->eac_pahAnimHost->AddAnimSet(pas);
  // Without a file the configuration is still returned, only with no resource IDs assigned; with
  // one, set, host and configuration each get theirs.
  if (prf != nullptr) {
    prf->AssignResourceID(pas, -1);
    prf->AssignResourceID(peac->eac_pahAnimHost.Get(), -1);
    prf->AssignResourceID(peac.Get(), -1);
  }
  return peac;
}

}  // namespace

CAnimatedMoverEntity *smpAddMovers(CWorld *pwo, ULONG ulFirstID) {
  // High over the level, out of the characters' way: 12 m along +x and back.
  CPlatformProperties *ppp = new (mdTypeOf<CPlatformProperties>()) CPlatformProperties;
  ppp->ep_strName = "Platform";
  ppp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(-6.0f, 6.0f, 10.0f)));
  smpPlaceEntity<CPlatformEntity>(pwo, ppp, ulFirstID);

  // Beside it, a mover that slides while the script loops its animation.
  CAnimatedMoverProperties *pamp = new (mdTypeOf<CAnimatedMoverProperties>()) CAnimatedMoverProperties;
  pamp->ep_strName = "Mover";
  // Must be the same identifier the animation was created with, hence the shared macro.
  pamp->ep_idAnimation = IDENT(SMP_SLIDE_ANIMATION);
  pamp->ep_peacAnimConfig = NewSlideConfiguration(pwo->GetFile());
  pamp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(-2.0f, 4.0f, 14.0f)));
  return smpPlaceEntity<CAnimatedMoverEntity>(pwo, pamp, ulFirstID + 1);
}
