/*
 * Replaces a world's visibility data with two box rooms that share a face and a portal in that
 * face. Renderables already in the world are then classified against the new rooms, and the caller
 * gets the sector and portal polygon for each side.
 */
#include "Game/Tests/Support/DoorwayVisibility.h"
#include "Engine/Rendering/Tests/Support/VisibilityRooms.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

SDoorwayVisibility tstBuildDoorwayVisibility(const Vector3f &vCentre, FLOAT fWidth, FLOAT fHeight, CWorld *pwo) {
  SDoorwayVisibility dv;
  if (pwo == nullptr) pwo = wldGetCurrentWorld();
  if (pwo == nullptr || pwo->wo_pvdVisibility == nullptr) return dv;
  CVisibilityDomain &vd = *pwo->wo_pvdVisibility;
  const FLOAT fDepth = 4.0f, fMargin = 1.0f;
  // For a centre of (0, 1.5, 0), width 2 and height 3, the doorway spans y 0 to 3 and z -1 to 1,
  // and the front room spans x -4 to 0, y -1 to 4 and z -2 to 2.
  const FLOAT x = vCentre.x, y0 = vCentre.y - fHeight * 0.5f, y1 = vCentre.y + fHeight * 0.5f;
  const FLOAT z0 = vCentre.z - fWidth * 0.5f, z1 = vCentre.z + fWidth * 0.5f;
  CVisibilityRooms vr(vd);
  const INDEX iFront = vr.AddRoom("DoorwayFront", Box3f(x - fDepth, y0 - fMargin, z0 - fMargin, x, y1 + fMargin, z1 + fMargin));
  const INDEX iBack = vr.AddRoom("DoorwayBack", Box3f(x, y0 - fMargin, z0 - fMargin, x + fDepth, y1 + fMargin, z1 + fMargin));
  // The box has no thickness in x: it lies in the plane where the two rooms meet.
  const INDEX iDoor = vr.AddPortal(iFront, iBack, Box3f(x, y0, z0, x, y1, z1));
  vr.Build();

  // Renderables shown before lost their links with the old data.
  if (pwo->wo_prdRendering != nullptr) {
    CDynamicContainer<CRenderable> &cre = pwo->wo_prdRendering->rd_creRenderables;
    for (INDEX i = 0; i < cre.Count(); i++) {
      // Renderables that belong to another domain keep their links.
      if (cre[i] != nullptr && cre[i]->re_pvdDomain == &vd) vd.ClassifyRenderable(cre[i]);
    }
  }

  for (INDEX iSide = 0; iSide < 2; iSide++) {
    const INDEX iRoom = iSide == 0 ? iFront : iBack;
    dv.dv_aiSector[iSide] = vr.GetRoomNode(iRoom);
    dv.dv_avplPortal[iSide].vpl_iSector = vr.GetRoomNode(iRoom);
    dv.dv_avplPortal[iSide].vpl_iPolygon = vr.GetPortalPolygon(iDoor, iSide) - (INDEX)vd.vd_avnNodes[iRoom].vn_ulPolygonOffset;
  }
  return dv;
}
