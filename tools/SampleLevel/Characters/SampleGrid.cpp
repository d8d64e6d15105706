/*
 * Lays out a square of navigation markers in passes: all properties, then the links between them,
 * then the entities, then the resolving of links. The passes can't be merged, because a link names
 * another marker's properties, and these lead to an entity only once that entity exists. The
 * properties are deleted at the end and the entities remain.
 */
#include "tools/SampleLevel/Characters/SampleGrid.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Game/AI/Navigation/Markers/NavigationMarkerEntity.h"
#include <string>

CVQ1NavigationMarkerEntity *smpAddNavigationGrid(CWorld *pwo, ULONG ulFirstEntityID) {
  constexpr INDEX ctMarkers = SMP_GRID_SIDE * SMP_GRID_SIDE;
  CVQ1NavigationMarkerProperties *apep[ctMarkers];
  CVQ1NavigationMarkerEntity *apen[ctMarkers];
  for (INDEX i = 0; i < ctMarkers; i++) {
    apep[i] = new (mdTypeOf<CVQ1NavigationMarkerProperties>()) CVQ1NavigationMarkerProperties;
  }
  // Links to the row's and the column's neighbours: at most four of six.
  for (INDEX iRow = 0; iRow < SMP_GRID_SIDE; iRow++) {
    for (INDEX iCol = 0; iCol < SMP_GRID_SIDE; iCol++) {
      // The index runs row by row: row 1, column 2 is 5, and its neighbours are 4, 2 and 8.
      CVQ1NavigationMarkerProperties *pep = apep[iRow * SMP_GRID_SIDE + iCol];
      // Counts up only when a neighbour exists, so the links fill the slots from 0 without gaps:
      // two at a corner, three at an edge, four in the middle.
      INDEX iTarget = 0;
      if (iCol > 0) pep->ep_ahepTargets[iTarget++] = apep[iRow * SMP_GRID_SIDE + iCol - 1];
      if (iCol + 1 < SMP_GRID_SIDE) pep->ep_ahepTargets[iTarget++] = apep[iRow * SMP_GRID_SIDE + iCol + 1];
      if (iRow > 0) pep->ep_ahepTargets[iTarget++] = apep[(iRow - 1) * SMP_GRID_SIDE + iCol];
      if (iRow + 1 < SMP_GRID_SIDE) pep->ep_ahepTargets[iTarget++] = apep[(iRow + 1) * SMP_GRID_SIDE + iCol];
      const std::string strName = "GridMarker" + std::to_string(iRow) + std::to_string(iCol);
      pep->ep_strName = strName.c_str();
      // Columns run along +x and rows along +z: row 1, column 2 stands at (-18, 1, -24).
      const Vector3f vAt = smp_vGridCorner + Vector3f(iCol * SMP_GRID_STEP, 0.0f, iRow * SMP_GRID_STEP);
      pep->SetPlacement(QuatVect(Quaternion::Identity(), vAt));
    }
  }
  for (INDEX i = 0; i < ctMarkers; i++) {
    CVQ1NavigationMarkerEntity *pen = new (mdTypeOf<CVQ1NavigationMarkerEntity>()) CVQ1NavigationMarkerEntity;
    // The caller must keep nine IDs free from the first on.
    pen->en_ulEntityID = ulFirstEntityID + (ULONG)i;
    pen->en_strName = apep[i]->ep_strName;
    pwo->wo_ulEntityID = pen->en_ulEntityID;
    wldAddEntity(pen);
    pen->OnCreate(apep[i]);
    apep[i]->ep_penEntity = pen;
    apen[i] = pen;
  }
  // The links resolve once every marker stands.
  for (INDEX i = 0; i < ctMarkers; i++) apen[i]->OnUpdateProperties(apep[i]);
  for (INDEX i = 0; i < ctMarkers; i++) {
    // The reference to the living entity is dropped before its properties are deleted.
    apep[i]->ep_penEntity = nullptr;
    obDeleteObject(apep[i]);
  }
  return apen[0];
}
