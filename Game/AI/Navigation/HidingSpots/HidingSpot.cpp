#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

CDataType *CHidingSpot::mdGetDataType(void) const { return mdTypeOf<CHidingSpot>(); }

CHidingSpot::~CHidingSpot() { UnregisterFromWorld(); }

void CHidingSpot::Set(HidingSpotType hst, const QuatVect &qvAbsPlacement, FLOAT fWidth, FLOAT fHeight,
                      FLOAT fLength) {
  hs_hstHidingSpotType = hst;
  hs_qvAbsPlacement = qvAbsPlacement;
  hs_fWidth = fWidth;
  hs_fHeight = fHeight;
  hs_fLength = fLength;
  if (hst == HST_LEDGE) hs_fHeight = HS_FIXED_SIZE;
  if (hst == HST_WALL) hs_fLength = HS_FIXED_SIZE;
}

void CHidingSpot::SetFromParams(const QuatVect &qvAbsPlacement, const CHidingSpotParams &hsp) {
  Set(hsp.hsp_hstHidingSpotType, qvAbsPlacement, hsp.hsp_fWidth, hsp.hsp_fHeight, hsp.hsp_fLength);
}

void CHidingSpot::RegisterWithWorld(void) { wldRegisterHidingSpot(this); }

QuatVect CHidingSpot::GetPlacement(const Vector3f &) const { return hs_qvAbsPlacement; }

BOOL aiIsHidingSpotType(INDEX iType) { return iType >= HST_WALL && iType <= HST_LEDGE; }

HidingSpotType aiCheckHidingSpotType(HidingSpotType hst) {
  if (aiIsHidingSpotType(hst)) return hst;
  conWarning("Hiding spot type %1 is unknown; the spot is taken as a wall.\n", (INDEX)hst);
  return HST_WALL;
}

void CHidingSpot::mdPostRead(void) {
  if (aiIsHidingSpotType(hs_hstHidingSpotType)) return;
  Set(aiCheckHidingSpotType(hs_hstHidingSpotType), hs_qvAbsPlacement, hs_fWidth, hs_fHeight, hs_fLength);
}

void CHidingSpot::UnregisterFromWorld(void) {
  // A world going down frees its world info and the list with it.
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo != nullptr && pwo->wo_ulBeingDestroyed != 0) return;
  if (CPuppetEntity *pen = hs_penReservingPuppet.Get()) {
    hs_penReservingPuppet = nullptr;
    pen->OnHidingSpotRemoved(this);
  }
  hs_penReservingPuppet = nullptr;
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie != nullptr) pwie->en_chsHidingSpots.RemoveKeepOrder(this);
}

void wldRegisterHidingSpot(CHidingSpot *phs) {
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->RegisterHidingSpot(phs);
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
// The spot is made again from its addon when a world loads; the puppet's
// reservation is a run-time matter.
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
  mdStruct<CHidingSpot>("CHidingSpot").Base("CObject").Format(2).Members(_admHidingSpot).Methods(_adtlHidingSpotMethods),
};
MD_DECLARE_BLOCK("Engine", "AI/HidingSpot", _adrHidingSpot);
