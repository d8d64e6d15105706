#include "tools/SampleLevel/Mechanisms/SampleRemoteCameras.h"
#include "tools/SampleLevel/Core/SamplePlacing.h"
#include "Game/Environment/Cameras/RemoteCameraEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

ULONG smpAddRemoteCameras(CWorld *pwo, ULONG ulFirstID) {
  // 4 m up and 8 m ahead of the start, turned round to look back at it and
  // a little down; it makes its own target texture.
  CRemoteCameraProperties *prcp = new (mdTypeOf<CRemoteCameraProperties>()) CRemoteCameraProperties;
  prcp->ep_strName = "SecurityCamera";
  prcp->ep_fFOV = 70.0f;
  prcp->ep_slWidth = 256;
  prcp->ep_slHeight = 128;
  prcp->SetPlacement(QuatVect(mthAnglesToQuaternion(Vector3f(0.0f, -0.3f, 0.0f)), Vector3f(0.0f, 4.0f, 8.0f)));
  // The monitor finds the camera through its properties' entity.
  prcp->ep_penEntity = smpPlaceEntityKeepingProperties<CRemoteCameraEntity>(pwo, prcp, ulFirstID);

  // A 2 x 1 m screen right of the start, facing it.
  CRemoteMonitorProperties *prmp = new (mdTypeOf<CRemoteMonitorProperties>()) CRemoteMonitorProperties;
  prmp->ep_strName = "SecurityMonitor";
  prmp->ep_vSize = Vector3f(2.0f, 1.0f, 0.05f);
  prmp->ep_hepCamera = prcp;
  prmp->SetPlacement(QuatVect(mthAnglesToQuaternion(Vector3f(-1.5707964f, 0.0f, 0.0f)), Vector3f(5.0f, 1.5f, 0.0f)));
  // The monitor's renderable keeps its link to the camera's in the file.
  smpPlaceEntityKeepingProperties<CRemoteMonitorEntity>(pwo, prmp, ulFirstID + 1);
  obDeleteObject(prmp);
  obDeleteObject(prcp);
  return ulFirstID + 2;
}
