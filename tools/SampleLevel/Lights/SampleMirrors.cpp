#include "tools/SampleLevel/Lights/SampleMirrors.h"
#include "tools/SampleLevel/Core/SamplePlacing.h"
#include "Game/Environment/Mirrors/MirrorEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

ULONG smpAddMirrors(CWorld *pwo, ULONG ulFirstID) {
  // A 3 x 2 m wall mirror standing on the floor, turned round to face +z,
  // seen to 40 m.
  CMirrorEntityProperties *pmp = new (mdTypeOf<CMirrorEntityProperties>()) CMirrorEntityProperties;
  pmp->ep_strName = "WallMirror";
  pmp->ep_vSize = Vector3f(3.0f, 2.0f, 1.0f);
  pmp->ep_ptxReflection = new (mdTypeOf<CCanvasTexture>()) CCanvasTexture;
  pmp->ep_fMaxDistance = 40.0f;
  pmp->SetPlacement(QuatVect(mthAnglesToQuaternion(Vector3f(3.1415927f, 0.0f, 0.0f)), Vector3f(-6.0f, 1.2f, 6.0f)));
  smpPlaceEntity<CMirrorEntity>(pwo, pmp, ulFirstID);

  // A 2 m environment box beside it; it makes its own cube texture.
  CEnvMirrorEntityProperties *pemp = new (mdTypeOf<CEnvMirrorEntityProperties>()) CEnvMirrorEntityProperties;
  pemp->ep_strName = "EnvMirror";
  pemp->ep_vSize = Vector3f(2.0f, 2.0f, 2.0f);
  pemp->ep_pixEdgeSize = 128;
  pemp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(-9.0f, 1.5f, 6.0f)));
  smpPlaceEntity<CEnvMirrorEntity>(pwo, pemp, ulFirstID + 1);
  return ulFirstID + 2;
}
