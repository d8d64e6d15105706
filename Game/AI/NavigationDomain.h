#pragma once
// The world's navigation domain: the grid of dynamic obstacles over which
// the navigation of characters finds what blocks a path. Created once per
// world; a rebuild of the world's domains only clears it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Grid/GenericGrid2D.h"

class CNavigationDomain : public CObject {
public:
  CGenericGrid2D nd_ggObstacles;   // obstacle boxes by entry id
  BOOL nd_bInitialized = FALSE;

  CDataType *mdGetDataType(void) const override;
  // Resets the obstacle grid with the subdivision and the world size.
  void SetGrid(INDEX iSubdivision, FLOAT fWorldSize);
  // Prepares the domain after its grid is set.
  void Initialize(void);
  // Empties the obstacle grid, keeping its settings.
  void Clear(void);
};
