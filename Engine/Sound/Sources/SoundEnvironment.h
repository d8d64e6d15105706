#pragma once
// A box of the world that is one reverb environment (cave, hangar,
// underwater ...). An environment entity makes the aspect and sets its type;
// activation registers it with the current world's sound sync list, which
// offers the smallest box around its listener to the sound system.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/World/Aspects/Aspect.h"

class CSoundSyncList;

class CSoundEnvironment : public CAspect {
public:
  Box3f se_boxInfluence = Box3f(0, 0, 0, 0, 0, 0);   // in the aspect's frame
  INDEX se_iEnvironment = 0;                         // SfxEnvironment
  Handle<CSoundSyncList> se_hsslList;

  // Leaves its list.
  ~CSoundEnvironment() override;
  CDataType *mdGetDataType(void) const override;
  void Activate(void) override;
  // Whether a world point lies inside the box or on its faces.
  BOOL Contains(const Vector3f &vPoint) const;
};
