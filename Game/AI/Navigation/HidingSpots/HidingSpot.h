#pragma once
// A place where a character can take cover: a wall, a column or a ledge at
// an absolute placement, with its sizes. The world info lists the spots of
// the world, so that characters' brains can find them, and one puppet at a
// time may reserve a spot.
//
//   CHidingSpot *phs = new (mdTypeOf<CHidingSpot>()) CHidingSpot;
//   phs->Set(HST_WALL, qvPlacement, 2.0f, 3.0f, 1.0f);   // a wall is 0.5 long
//   wldRegisterHidingSpot(phs);
//   ...
//   obDeleteObject(phs);                                 // unregisters first
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Object.h"

class CPuppetEntity;

enum HidingSpotType : INDEX {
  HST_WALL = 0,
  HST_COLUMN = 1,
  HST_LEDGE = 2,
};

// What a marker or a model gives a spot.
class CHidingSpotParams {
public:
  HidingSpotType hsp_hstHidingSpotType = HST_WALL;
  FLOAT hsp_fWidth = 1.0f;
  FLOAT hsp_fHeight = 1.0f;
  FLOAT hsp_fLength = 1.0f;
};

// A wall is this deep and a ledge this high, whatever the sizes given.
#define HS_FIXED_SIZE 0.5f

class CHidingSpot : public CObject {
public:
  HidingSpotType hs_hstHidingSpotType = HST_WALL;
  QuatVect hs_qvAbsPlacement = QuatVect::Identity();
  FLOAT hs_fWidth = 1.0f;
  FLOAT hs_fHeight = 1.0f;
  FLOAT hs_fLength = 1.0f;
  // The puppet that holds the spot (weak: gone means free).
  Handle<CPuppetEntity> hs_penReservingPuppet;

  CHidingSpot() = default;
  CHidingSpot(const CHidingSpot &) = delete;
  CHidingSpot &operator=(const CHidingSpot &) = delete;
  // Leaves the world's list first.
  ~CHidingSpot() override;
  CDataType *mdGetDataType(void) const override;

  // Takes the type, placement and sizes; a ledge's height and a wall's
  // length become HS_FIXED_SIZE.
  void Set(HidingSpotType hst, const QuatVect &qvAbsPlacement, FLOAT fWidth, FLOAT fHeight, FLOAT fLength);
  // Set from a marker's or an addon's parameters.
  void SetFromParams(const QuatVect &qvAbsPlacement, const CHidingSpotParams &hsp);
  // Joins the current world info's list once; nothing without one.
  void RegisterWithWorld(void);
  // The placement a character takes at the spot, coming from the point.
  QuatVect GetPlacement(const Vector3f &vFrom) const;
  // A type read from a file that no spot has becomes a wall, with a warning.
  void mdPostRead(void);
  // Leaves the world info's list, after telling the reserving puppet that
  // the spot is gone; nothing while the current world is being torn down.
  void UnregisterFromWorld(void);
};

// TRUE for the values of HidingSpotType.
BOOL aiIsHidingSpotType(INDEX iType);
// A type as read from a file: known ones as they are, others HST_WALL
// with a warning naming what they were.
HidingSpotType aiCheckHidingSpotType(HidingSpotType hst);

// Adds the spot to the world info's en_chsHidingSpots unless it is there
// already; nothing without a world info or for a null spot.
void wldRegisterHidingSpot(CHidingSpot *phs);
// The listed spot that no puppet reserves nearest to the point (by squared
// distance), or null; without a world info the code guard, and null.
CHidingSpot *wldGetNearestFreeHidingSpot(const Vector3f &vPoint);
