#include "tools/SampleLevel/Mechanisms/SampleDoorControllers.h"
#include "tools/SampleLevel/Core/SamplePlacing.h"
#include "tools/SampleLevel/Core/SampleMeshModels.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include "Game/Items/Kinds/KeyItemType.h"
#include "Game/WorldObjects/Doors/DoorControllerEntity.h"
#include "Game/WorldObjects/MovingBrushes/MovingBrushEntity.h"
#include "Game/WorldObjects/Switches/SwitchEntity.h"
#include <vector>

// Behind and right of the start, 5 m up: out of everybody's way and of the
// player's first view.
static const Vector3f smp_vWingsCentre(4.0f, 5.0f, 12.0f);
static const Vector3f smp_vWingSize(0.2f, 2.5f, 1.0f);
// The controller's box (2 m wide, 2 m high) around the Ra key, its corner
// at the key's left and near side.
static const Vector3f smp_vRaDoorCorner(0.0f, 0.0f, -4.0f);

CVQ1MovingBrushEntity *smpAddDoorControllers(CWorld *pwo, ULONG ulFirstID, CVQ1SwitchEntity *penSwitch) {
  ULONG ulID = ulFirstID;
  std::vector<CEntityProperties *> apep;
  CVQ1MovingBrushEntity *apenWings[2] = {nullptr, nullptr};
  CVQ1MovingBrushProperties *apbpWings[2] = {nullptr, nullptr};
  const char *const astrWings[2] = {"RaDoorLeft", "RaDoorRight"};
  for (INDEX i = 0; i < 2; i++) {
    const FLOAT fSide = i == 0 ? -1.0f : 1.0f;
    // Shut where the wings meet, open a metre aside; open, they wait two
    // seconds and shut again, where they stop.
    auto *pmpShut = new (mdTypeOf<CVQ1MovingBrushMarkerProperties>()) CVQ1MovingBrushMarkerProperties;
    auto *pmpOpen = new (mdTypeOf<CVQ1MovingBrushMarkerProperties>()) CVQ1MovingBrushMarkerProperties;
    pmpShut->SetPlacement(QuatVect(Quaternion::Identity(), smp_vWingsCentre + Vector3f(0, 0, 0.5f * fSide)));
    pmpOpen->SetPlacement(QuatVect(Quaternion::Identity(), smp_vWingsCentre + Vector3f(0, 0, 1.5f * fSide)));
    pmpShut->ep_hepTarget = pmpOpen;
    pmpOpen->ep_hepTarget = pmpShut;
    pmpShut->ep_bStopMoving = TRUE;
    pmpOpen->ep_fWaitTime = 2.0f;
    auto *pbp = new (mdTypeOf<CVQ1MovingBrushProperties>()) CVQ1MovingBrushProperties;
    pbp->ep_pmcModel = smpNewBoxMeshModel(pwo->GetFile(), smp_vWingSize, SMT_BLUE_METAL);
    pbp->ep_hepTarget = pmpShut;
    pbp->ep_fSpeed = 1.0f;
    pbp->SetPlacement(pmpShut->GetAbsolutePlacement());
    smpCreateLinkedEntity<CVQ1MovingBrushMarkerEntity>(pwo, ulID++, i == 0 ? "RaDoorLeftShut" : "RaDoorRightShut", pmpShut);
    smpCreateLinkedEntity<CVQ1MovingBrushMarkerEntity>(pwo, ulID++, i == 0 ? "RaDoorLeftOpen" : "RaDoorRightOpen", pmpOpen);
    apenWings[i] = smpCreateLinkedEntity<CVQ1MovingBrushEntity>(pwo, ulID++, astrWings[i], pbp);
    apbpWings[i] = pbp;
    apep.insert(apep.end(), {pmpShut, pmpOpen, pbp});
  }
  apbpWings[0]->ep_hepOtherDoorWing = apbpWings[1];

  // Locked until the Ra key is picked; then the player's touches open the
  // wings, which ignore them while they move: they stay open while the
  // player stands by the key and shut once it has gone.
  auto *pdcp = new (mdTypeOf<CVQ1DoorControllerProperties>()) CVQ1DoorControllerProperties;
  pdcp->ep_dtType = DT_LOCKED;
  pdcp->ep_kitKey = KIT_RAKEY;
  pdcp->ep_fHeight = 2.0f;
  pdcp->ep_hepTarget1 = apbpWings[0];
  pdcp->ep_hepTarget2 = apbpWings[1];
  pdcp->SetPlacement(QuatVect(Quaternion::Identity(), smp_vRaDoorCorner));
  smpCreateLinkedEntity<CVQ1DoorControllerEntity>(pwo, ulID++, "SampleRaDoor", pdcp);
  apep.push_back(pdcp);

  // Linked once all exist, markers first, as a loaded level links them.
  for (BOOL bMarkers : {TRUE, FALSE}) {
    for (CEntityProperties *pep : apep) {
      if ((dynamic_cast<CVQ1MovingBrushMarkerProperties *>(pep) != nullptr) == bMarkers) {
        pep->ep_penEntity->OnUpdateProperties(pep);
      }
    }
  }
  if (penSwitch != nullptr) penSwitch->en_henTarget = apenWings[0];
  for (CEntityProperties *pep : apep) {
    pep->ep_penEntity = nullptr;
    obDeleteObject(pep);
  }
  return apenWings[0];
}
