#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <algorithm>

CDataType *CHidingSpot::mdGetDataType(void) const { return mdTypeOf<CHidingSpot>(); }

CHidingSpot::~CHidingSpot() { UnregisterFromWorld(); }

void CHidingSpot::Set(HidingSpotType hst, const QuatVect &qvAbsPlacement, FLOAT fWidth, FLOAT fHeight,
                      FLOAT fLength) {
  hs_hstHidingSpotType = hst;
  hs_qvAbsPlacement = qvAbsPlacement;
  hs_fWidth = fWidth;
  hs_fHeight = hst == HST_LEDGE ? HS_FIXED_SIZE : fHeight;
  hs_fLength = hst == HST_WALL ? HS_FIXED_SIZE : fLength;
}

void CHidingSpot::SetFromParams(const QuatVect &qvAbsPlacement, const CHidingSpotParams &hsp) {
  Set(hsp.hsp_hstHidingSpotType, qvAbsPlacement, hsp.hsp_fWidth, hsp.hsp_fHeight, hsp.hsp_fLength);
}

void CHidingSpot::RegisterWithWorld(void) {
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->RegisterHidingSpot(this);
}

void CHidingSpot::UnregisterFromWorld(void) {
  // A world going down frees its world info and the list with it, and its
  // puppets are not to act any more.
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo != nullptr && pwo->wo_ulBeingDestroyed != 0) return;
  // The puppet gives the spot back while it is still listed, so that what
  // it does on leaving sees the world as it was.
  if (CPuppetEntity *pen = hs_penReservingPuppet.Get()) pen->OnHidingSpotRemoved(this);
  // Whoever took the spot meanwhile (or held it without knowing) loses it
  // too: it is about to go.
  if (CPuppetEntity *pen = hs_penReservingPuppet.Get()) {
    if (pen->en_phsReservedHidingSpot == this) pen->en_phsReservedHidingSpot = nullptr;
  }
  hs_penReservingPuppet = nullptr;
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie != nullptr) pwie->en_chsHidingSpots.RemoveKeepOrder(this);
}

FLOAT aiGetCaveDemonRadius(void) {
  if (const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams()) return pggp->ggp_fCaveDemonRadius;
  static const FLOAT fDefault = CGlobalGameJorrParams().ggp_fCaveDemonRadius;
  return fDefault;
}

// The unit vector along v; zero stays zero, as the reciprocal of the
// length is capped instead of tested.
static Vector3f HidingSpotNormalized(const Vector3f &v) { return v * std::min(1.0f / Length(v), 3e38f); }

QuatVect CHidingSpot::GetPlacement(const Vector3f &vFrom) const {
  const FLOAT fRadius = aiGetCaveDemonRadius();
  const Vector3f vCentre = hs_qvAbsPlacement.v;
  const Vector3f vAxisY = hs_qvAbsPlacement.q.Rotate(Vector3f(0, 1, 0));
  switch (hs_hstHidingSpotType) {
    case HST_COLUMN: {
      const Vector3f vToPoint = vFrom - vCentre;
      const Vector3f vOut = HidingSpotNormalized(vToPoint - vAxisY * Dot(vToPoint, vAxisY));
      return QuatVect(mthAnglesToQuaternion(mthDirectionToAngles(vOut)),
                      vCentre + vOut * (hs_fWidth * 0.5f + fRadius - 0.05f));
    }
    case HST_LEDGE:
      return QuatVect(mthAnglesToQuaternion(mthDirectionToAngles(vAxisY)), vCentre + vAxisY * fRadius);
    default:
      // Off the wall by a quarter of a metre more, less the skin.
      return QuatVect(hs_qvAbsPlacement.q, vCentre + vAxisY * (fRadius + 0.25f - 0.05f));
  }
}

BOOL aiIsHidingSpotType(INDEX iType) { return iType >= HST_WALL && iType <= HST_LEDGE; }

HidingSpotType aiCheckHidingSpotType(HidingSpotType hst) {
  if (aiIsHidingSpotType(hst)) return hst;
  conWarning("Hiding spot type %1 is unknown; the spot is taken as a wall.\n", (INDEX)hst);
  return HST_WALL;
}

void CHidingSpotParams::mdPostRead(void) { hsp_hstHidingSpotType = aiCheckHidingSpotType(hsp_hstHidingSpotType); }

void CHidingSpot::mdPostRead(void) {
  if (aiIsHidingSpotType(hs_hstHidingSpotType)) return;
  hs_hstHidingSpotType = aiCheckHidingSpotType(hs_hstHidingSpotType);
  hs_fLength = HS_FIXED_SIZE;
}

CHidingSpot *wldGetNearestFreeHidingSpot(const Vector3f &vPoint) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (CODEGUARD_CHECK(pwie == nullptr)) return nullptr;
  CHidingSpot *phsNearest = nullptr;
  FLOAT fNearest = 0.0f;
  for (INDEX i = 0; i < pwie->en_chsHidingSpots.Count(); i++) {
    CHidingSpot *phs = pwie->en_chsHidingSpots[i];
    if (phs->hs_penReservingPuppet.Get() != nullptr) continue;
    const FLOAT fDistance = LengthSquared(phs->hs_qvAbsPlacement.v - vPoint);
    if (phsNearest == nullptr || fDistance < fNearest) {
      phsNearest = phs;
      fNearest = fDistance;
    }
  }
  return phsNearest;
}

static constexpr SDeclEnumEntry _adeeHidingSpotType[] = {
  {HST_WALL, "HST_WALL", "Wall"},
  {HST_COLUMN, "HST_COLUMN", "Column"},
  {HST_LEDGE, "HST_LEDGE", "Ledge"},
};
static constexpr SDeclMember _admHidingSpotParams[] = {
  MD_MEMBER(CHidingSpotParams, hsp_hstHidingSpotType, "HidingSpotType").Alias("1").Display("Hiding spot type"),
  MD_MEMBER(CHidingSpotParams, hsp_fWidth, "FLOAT").Alias("2").Display("Width"),
  MD_MEMBER(CHidingSpotParams, hsp_fHeight, "FLOAT").Alias("3").Display("Height"),
  MD_MEMBER(CHidingSpotParams, hsp_fLength, "FLOAT").Alias("4").Display("Length"),
};
// The spot is made again by its marker or addon when a world loads; the
// puppet's reservation is a run-time matter.
static constexpr SDeclMember _admHidingSpot[] = {
  MD_MEMBER(CHidingSpot, hs_hstHidingSpotType, "HidingSpotType").Alias("1"),
  MD_MEMBER(CHidingSpot, hs_qvAbsPlacement, "QuatVect").Alias("2"),
  MD_MEMBER(CHidingSpot, hs_fWidth, "FLOAT").Alias("3"),
  MD_MEMBER(CHidingSpot, hs_fHeight, "FLOAT").Alias("4"),
  MD_MEMBER(CHidingSpot, hs_fLength, "FLOAT").Alias("5"),
};
static constexpr SDeclTypeLink _adtlHidingSpotMethods[] = {mdByIndex(1)};
static constexpr SDeclRecord _adrHidingSpot[] = {
  mdEnum<HidingSpotType>("HidingSpotType", _adeeHidingSpotType),
  MD_METHOD(1, CHidingSpot, mdPostRead, "void"),
  mdStruct<CHidingSpotParams>("CHidingSpotParams").Format(1).Members(_admHidingSpotParams),
  mdStruct<CHidingSpot>("CHidingSpot").Base("CObject").Format(2).Members(_admHidingSpot).Methods(_adtlHidingSpotMethods),
};
MD_DECLARE_BLOCK("Engine", "AI/HidingSpot", _adrHidingSpot);
