#pragma once
// Wind types: what a wind entity blows, placed in the world by a wind hull.
// A wind type gives its box around the hull and the wind at a world point
// for the hull's placement. The base blows nothing in the box (-1, -1, -1)
// to (1, 1, 1); a point wind blows away from its centre within its radius.
//
//   CWindPoint *pwt = new (mdTypeOf<CWindPoint>()) CWindPoint;
//   pwt->wt_fWindSpeed = 8.0f;
//   pwt->wp_fRadius = 5.0f;
//   phuWind->wh_pwtWind = pwt;

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Box.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Base/Memory/MetaAllocated.h"

class CDataType;
class CGraph;

class CWindType : public CMetaAllocated {
public:
  FLOAT wt_fWindSpeed = 0.0f;            // metres per second
  CGraph *wt_pgSpeedModifier = nullptr;  // owned; none: the speed as it is

  CWindType() = default;
  CWindType(const CWindType &) = delete;
  CWindType &operator=(const CWindType &) = delete;
  virtual ~CWindType();
  virtual CDataType *mdGetDataType(void) const;

  // The box, in the space of the hull that places the wind.
  virtual Box3f GetLocalBox(void) const;
  // The wind vector at a world point for the hull's placement.
  virtual Vector3f GetWindAt(const QuatVect &qvPlacement, const Vector3f &vPoint) const;
};

// Blows away from the placement's position, at the wind speed within the
// radius and not at all beyond it.
class CWindPoint : public CWindType {
public:
  FLOAT wp_fRadius = 1.0f;

  CDataType *mdGetDataType(void) const override;
  // The cube of half-edge wp_fRadius around the centre.
  Box3f GetLocalBox(void) const override;
  Vector3f GetWindAt(const QuatVect &qvPlacement, const Vector3f &vPoint) const override;
};
