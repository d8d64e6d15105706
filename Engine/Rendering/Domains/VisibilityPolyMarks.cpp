/*
 * Resolves a locator to a polygon of the domain and sets or clears the fake-portal mark on it.
 * Marking writes the polygon's flag, the position and distance in its extra data, and a usage bit;
 * unmarking frees the extra data once no user is left.
 */
#include "Engine/Rendering/Domains/VisibilityPolyMarks.h"
#include "Engine/Rendering/Mirrors/MirrorStartSectors.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"

CVisibilityPolygon *renFindLocatedPolygon(CVisibilityDomain &vd, const VisPolyLocator &vpl) {
  const INDEX iPolygon = renGetReflectionPortalIndex(vd, vpl);
  return iPolygon >= 0 ? &vd.vd_avpPolygons[iPolygon] : nullptr;
}

BOOL renMarkFakePortal(CVisibilityDomain *pvd, const VisPolyLocator &vpl, const Vector3f &vPosition, FLOAT fDistance) {
  if (CODEGUARD_CHECK(pvd == nullptr)) return FALSE;
  CVisibilityPolygon *pvp = renFindLocatedPolygon(*pvd, vpl);
  if (CODEGUARD_CHECK(pvp == nullptr)) return FALSE;
  // Tested before the first write, so a refused polygon gets no extra data either.
  if (pvp->vp_iOtherPortal == -1) return FALSE;
  pvp->vp_ulFlags |= VPF_FAKE_PORTAL;
  CVisPolyExtraData &ed = pvp->GetExtraData();
  ed.vped_vVisPolyPosition = vPosition;
  // Negative distances, and those that are no number, count as 0.
  ed.vped_fFakePortalDistance = fDistance > 0.0f ? fDistance : 0.0f;
  ed.vped_ulUsageFlags |= VPED_USAGE_FAKE_PORTAL;
  return TRUE;
}

void renUnmarkFakePortal(CVisibilityDomain *pvd, const VisPolyLocator &vpl) {
  if (CODEGUARD_CHECK(pvd == nullptr)) return;
  CVisibilityPolygon *pvp = renFindLocatedPolygon(*pvd, vpl);
  if (CODEGUARD_CHECK(pvp == nullptr)) return;
  pvp->vp_ulFlags &= ~(ULONG)VPF_FAKE_PORTAL;
  // Read directly, since GetExtraData would create a record just to clear it.
  CVisPolyExtraData *ped = pvp->vp_pvpedExtraData;
  if (ped == nullptr) return;
  ped->vped_ulUsageFlags &= ~VPED_USAGE_FAKE_PORTAL;
  // With the mirror bit also set, 3 & ~2 leaves 1 and the record stays.
  if (ped->vped_ulUsageFlags != 0) return;
  memDeleteObject(ped);
  pvp->vp_pvpedExtraData = nullptr;
}
