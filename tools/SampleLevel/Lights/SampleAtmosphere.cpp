/*
 * Fills a haze's properties from a small table of viewing directions, places the entity under the
 * given ID and returns the next free one.
 */
#include "tools/SampleLevel/Lights/SampleAtmosphere.h"
#include "tools/SampleLevel/Core/SamplePlacing.h"
#include "Game/Environment/Atmosphere/HazeEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

ULONG smpAddAtmosphere(CWorld *pwo, ULONG ulFirstID) {
  // A pale haze thinning out towards the south, warm towards the west.
  CHazeProperties *phzp = new (mdTypeOf<CHazeProperties>()) CHazeProperties;
  phzp->ep_strName = "SampleHaze";
  phzp->ep_fSizeX = 120.0f;
  phzp->ep_fSizeY = 40.0f;
  phzp->ep_fSizeZ = 120.0f;
  phzp->ep_fFadeDistance = 8.0f;
  // Drops whatever directions the new properties start with, so that the table's rows are the only
  // ones.
  phzp->ep_ahpDirections.Clear();
  // From 0 to 180 the alpha halves, 0.6 to 0.3, and the far distance grows from 90 to 110: this is
  // the thinning.
  const struct {
    INDEX iAngle;
    Color4f vcol;
    FLOAT fNear, fFar;
  } adir[] = {
    {0, Color4f(0.7f, 0.75f, 0.8f, 0.6f), 10.0f, 90.0f},
    {90, Color4f(0.9f, 0.75f, 0.6f, 0.6f), 10.0f, 70.0f},
    {180, Color4f(0.7f, 0.75f, 0.8f, 0.3f), 20.0f, 110.0f},
  };
  for (const auto &d : adir) {
    CHazeParams &hp = phzp->ep_ahpDirections.Push();
    hp.hp_iAngle = d.iAngle;
    hp.hp_vcolHaze = d.vcol;
    hp.hp_fNear = d.fNear;
    hp.hp_fFar = d.fFar;
  }
  phzp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0.0f, 10.0f, 0.0f)));
  smpPlaceEntity<CHazeEntity>(pwo, phzp, ulFirstID);
  return ulFirstID + 1;
}
