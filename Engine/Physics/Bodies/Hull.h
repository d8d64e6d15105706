#pragma once
// CHull: a collision shape, an aspect of its entity that belongs to one body
// (or to none: static geometry).

#include "Engine/Base/Types.h"
#include "Engine/World/Aspects/Aspect.h"

class CBody;

class CHull : public CAspect {
public:
  CBody *hu_pbdBody = nullptr;  // not owned

  CDataType *mdGetDataType(void) const override;
  void SetBody(CBody *pbd) { hu_pbdBody = pbd; }
  CBody *GetBody(void) const { return hu_pbdBody; }
};

// The body an aspect moves with: a body itself, a hull's body; none for any
// other aspect and for null.
CBody *phyGetBodyOfAspect(CAspect *pas);
