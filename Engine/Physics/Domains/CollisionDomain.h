#pragma once
// The world's collision domain: the collision grid over which hulls are
// found. Created once per world; a rebuild of the world's domains only clears
// it, and the world regrids it with its grid settings.

#include "Engine/Base/Types.h"
#include "Engine/Base/Grid/GenericGrid2D.h"

class CCollisionDomain : public CObject {
public:
  CGenericGrid2D cd_ggGrid;      // hull boxes by entry id (x/z extent)
  BOOL cd_bInitialized = FALSE;

  CDataType *mdGetDataType(void) const override;
  // Prepares a new domain: an empty grid with the current settings.
  void Initialize(void);
  // Resets the grid with the subdivision and the world size.
  void SetGrid(INDEX iSubdivision, FLOAT fWorldSize);
  // Empties the grid, keeping its settings.
  void Clear(void);
};
