#include "Engine/Sound/Sources/SoundListenerUpdate.h"
#include "Engine/Sound/Sources/SoundSyncList.h"

void sndUpdateListener(CEntity *penViewer, const QuatVect &qvPlacement, const Vector3f &vVelocity) {
  CSoundSyncList *pssl = wldGetSoundSyncList();
  // Only one viewer is heard: the first to register in a frame.
  if (pssl == nullptr || pssl->ssl_aslListeners.Count() > 0) return;
  pssl->AddListener(penViewer, 1.0f, 1.0f, qvPlacement, vVelocity);
}
