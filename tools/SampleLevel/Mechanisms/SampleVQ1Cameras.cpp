/*
 * Builds a flight path of three markers and a camera that begins at the first. Placements and
 * targets are set on the properties, then the entities are created, and a last pass over all the
 * properties links them. The properties are deleted afterwards, and the caller gets the ID
 * following the camera's.
 */
#include "tools/SampleLevel/Mechanisms/SampleVQ1Cameras.h"
#include "tools/SampleLevel/Core/SamplePlacing.h"
#include "Game/Environment/Cameras/VQ1CameraEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include <vector>

namespace {

// High over the centre, out of everybody's way.
const Vector3f smp_avCameraRing[] = {Vector3f(0.0f, 8.0f, 6.0f), Vector3f(6.0f, 9.0f, -6.0f),
                                     Vector3f(-6.0f, 9.0f, -6.0f)};

}  // namespace

ULONG smpAddVQ1Cameras(CWorld *pwo, ULONG ulFirstID) {
  ULONG ulID = ulFirstID;
  std::vector<CEntityProperties *> apep;
  std::vector<CVQ1CameraMarkerProperties *> apmp;
  for (const Vector3f &v : smp_avCameraRing) {
    auto *pmp = new (mdTypeOf<CVQ1CameraMarkerProperties>()) CVQ1CameraMarkerProperties;
    // Each looks down at the level's centre.
    const Vector3f vLook = Vector3f(0.0f, 0.0f, 0.0f) - v;
    pmp->SetPlacement(QuatVect(vq1camLookAlong(vLook), v));
    pmp->ep_fDeltaTime = 3.0f;
    apmp.push_back(pmp);
  }
  // The remainder closes the ring: marker 0 targets 1, 1 targets 2, and 2 targets 0.
  for (size_t i = 0; i < apmp.size(); i++) apmp[i]->ep_hepTarget = apmp[(i + 1) % apmp.size()];
  // The last one ends the flight.
  apmp.back()->ep_bStopMoving = TRUE;
  auto *pcp = new (mdTypeOf<CVQ1CameraProperties>()) CVQ1CameraProperties;
  pcp->ep_strName = "RingCamera";
  pcp->ep_hepTarget = apmp[0];
  // Copies the first marker's position and view, so that marker must already be placed.
  pcp->SetPlacement(apmp[0]->GetAbsolutePlacement());

  // One name for each marker: the loop below indexes this by the ring's size, so both must grow
  // together.
  const char *const astrNames[] = {"RingCameraMarker0", "RingCameraMarker1", "RingCameraMarker2"};
  for (size_t i = 0; i < apmp.size(); i++) {
    smpCreateLinkedEntity<CVQ1CameraMarkerEntity>(pwo, ulID++, astrNames[i], apmp[i]);
    apep.push_back(apmp[i]);
  }
  smpCreateLinkedEntity<CVQ1CameraEntity>(pwo, ulID++, "RingCamera", pcp);
  apep.push_back(pcp);
  // Linked once all exist, as a loaded level links them.
  for (CEntityProperties *pep : apep) pep->ep_penEntity->OnUpdateProperties(pep);
  for (CEntityProperties *pep : apep) {
    pep->ep_penEntity = nullptr;
    obDeleteObject(pep);
  }
  // Three markers and one camera were numbered, so this is the first ID plus 4.
  return ulID;
}
