#pragma once
// The animated bones of a model without drawing it: matrices, lengths and
// boxes in the model instance's space. Each query precaches the instance at
// the identity placement (at the current time), reads the tables and clears
// them, so it must not run while someone else holds the precache tables.
//
//   CStaticStackArray<Matrix34f> amBones;
//   CStaticStackArray<FLOAT> afLengths;
//   GetBonesRelAndLen(pmi, SModelRenderParams(), amBones, afLengths);

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Text/Ident.h"

class CModelInstance;
struct SModelRenderParams;

// One bone of a posed hierarchy.
struct SBonePlacement {
  IDENT bp_idName;
  Matrix34f bp_mPlacement = Matrix34f::Identity();  // in the instance's space
  FLOAT bp_fLength = 0.0f;
};

// Empties both arrays (freeing them), then appends every bone of the
// hierarchy (the top model's bones, then its children's, in record order)
// with its animated matrix and its length. A model with fewer than two
// bones gives nothing.
void GetBonesRelAndLen(CModelInstance *pmi, const SModelRenderParams &mrp, CStaticStackArray<Matrix34f> &amBones,
                       CStaticStackArray<FLOAT> &afLengths);
// The boxes of the bones' heads and tails: of the top model's bones, and of
// every bone of the hierarchy. Both are empty for a model with fewer than
// two bones.
void GetBonesBoundingBox(CModelInstance *pmi, const SModelRenderParams &mrp, Box3f &boxTop, Box3f &boxHierarchy);
// Appends a record per bone of the hierarchy: its name, its animated matrix
// and its length (room for all of them is reserved first).
void mdlGetAbsoluteBonePlacements(CModelInstance *pmi, CStaticStackArray<SBonePlacement> &abp);

