#pragma once
// A place where a character can take cover: a wall, a column or a ledge at
// an absolute placement, with its sizes. The world info lists the spots of
// the world, so that characters' brains can find them, and one puppet at a
// time may reserve a spot.
//
//   CHidingSpot *phs = new (mdTypeOf<CHidingSpot>()) CHidingSpot;
//   phs->SetFromParams(qvPlacement, hsp);   // a wall is 0.5 long
//   phs->RegisterWithWorld();
//   ...
//   obDeleteObject(phs);                    // unregisters first
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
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

  // A type read from a file that no spot has becomes a wall, with a warning.
  void mdPostRead(void);
};

// A wall is this deep and a ledge this high, whatever the sizes given.
#define HS_FIXED_SIZE 0.5f

class CHidingSpot : public CObject {
public:
  HidingSpotType hs_hstHidingSpotType = HST_WALL;
  QuatVect hs_qvAbsPlacement = QuatVect::Identity();  // its y axis points out of the cover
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

  // Takes the type, the placement and the sizes; a ledge's height and a
  // wall's length become HS_FIXED_SIZE.
  void Set(HidingSpotType hst, const QuatVect &qvAbsPlacement, FLOAT fWidth, FLOAT fHeight, FLOAT fLength);
  // The same from a marker's or an addon's parameters.
  void SetFromParams(const QuatVect &qvAbsPlacement, const CHidingSpotParams &hsp);
  // Joins the current world info's list once; nothing without one.
  void RegisterWithWorld(void);
  // Leaves the world info's list, after the reserving puppet has released
  // the spot; nothing while the current world is being torn down.
  void UnregisterFromWorld(void);
  // The placement a character takes at the spot, coming from the point: out
  // of a wall or a ledge along the spot's y axis, around a column towards
  // the point.
  QuatVect GetPlacement(const Vector3f &vFrom) const;
  // A type read from a file that no spot has becomes a wall, with a warning.
  void mdPostRead(void);
};

// TRUE for the values of HidingSpotType.
BOOL aiIsHidingSpotType(INDEX iType);
// A type as read from a file: known ones as they are, others HST_WALL
// with a warning naming what they were.
HidingSpotType aiCheckHidingSpotType(HidingSpotType hst);
// The body radius characters keep from cover: the installed game
// parameters' ggp_fCaveDemonRadius, a new record's without them.
FLOAT aiGetCaveDemonRadius(void);

// The listed spot that no puppet reserves nearest to the point (by squared
// distance), or null; without a world info the code guard, and null.
CHidingSpot *wldGetNearestFreeHidingSpot(const Vector3f &vPoint);
