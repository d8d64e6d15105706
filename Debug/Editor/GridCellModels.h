#pragma once
// The models an editor grid shows in its cells: each cell record gets a
// model renderable of one of the grid's four cell models, stretched to the
// grid's scale and placed at its column and row; cells of kind 3 are drawn
// with a white base colour.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"

class CEntity;
class CModelRenderable;

// The four cell models of a grid (shared); a resource, so that a reload
// replaces the set.
class CGridCellModelSet : public CResource {
public:
  Ptr<CModelConfiguration> gcms_apmcModels[4];
  ~CGridCellModelSet() override;
  CDataType *mdGetDataType(void) const override;
};

// One cell: its kind and the renderable made for it (owned by the record's
// holder).
struct SGridCellRecord {
  INDEX gcr_iKind = 0;
  CModelRenderable *gcr_pmrModel = nullptr;
};

// What a grid gives its cells: the model set, the scale, the grid's index
// (grids stand 128 cells apart along X) and the owner of the renderables.
struct SGridCellSource {
  Ptr<CGridCellModelSet> gcs_pgcmsModels;
  FLOAT gcs_fScale = 1.0f;
  INDEX gcs_iGridIndex = 0;
  CEntity *gcs_penOwner = nullptr;
};

// The model of a cell kind: kind 0 the third, 1 the first, 2 the fourth,
// 3 the second; -1 for any other kind.
INDEX dbgGridCellModelIndex(INDEX iKind);
// Makes the cell's renderable (replacing one it had) when the grid has its
// models and one for the kind; otherwise the record stays as it is.
void CreateGridCellModel(SGridCellSource &gcs, SGridCellRecord &gcr, INDEX iColumn, INDEX iRow);
