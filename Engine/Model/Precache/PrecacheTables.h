#pragma once
// The precache tables: a model instance and the models attached below it
// flattened into one record per model, mesh and surface, plus the absolute
// bone matrices, so that the mesh renderer walks plain tables. Record 0 of
// the model table is never drawn; record 1 is the root of the hierarchy.
//
// Main thread only; the tables are refilled for every model drawn.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Matrix.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Text/Ident.h"

class CMesh;
class CModelInstance;
class CObject;
class CRenderMesh;
class CRenderMeshSurface;
class CShaderPreset;

struct SPrecachedModel {
  INDEX pm_iFirstMesh = 0;
  INDEX pm_ctMeshes = 0;
  INDEX pm_iFirstExternal = 0;
  INDEX pm_ctExternals = 0;
  INDEX pm_ctSkeletonBones = 0;
  // Morphs and skinning apply only when set.
  BOOL pm_bDeformed = FALSE;
  Matrix34f pm_mPlacement = Matrix34f::Identity();  // absolute, position in the fourth column
  CModelInstance *pm_pmiInstance = nullptr;
};

struct SPrecachedMesh {
  BOOL pme_bSkip = FALSE;
  INDEX pme_iFirstSurface = 0;
  INDEX pme_ctSurfaces = 0;
  FLOAT pme_fFade = 1.0f;
  INDEX pme_iLOD = 0;
  INDEX pme_iMeshInstance = 0;
  CRenderMesh *pme_prmMesh = nullptr;
};

struct SPrecachedSurface {
  BOOL psu_bSkip = FALSE;
  INDEX psu_iMesh = 0;        // the owning mesh record
  INDEX psu_iFirstBone = 0;   // into the bone matrices
  INDEX psu_ctBones = 0;
  BOOL psu_bMorphed = FALSE;
  CRenderMeshSurface *psu_prmsSurface = nullptr;
  CShaderPreset *psu_pmtrMaterial = nullptr;  // its mtr_iMaxBoneMatrices is the GPU bone limit
  INDEX psu_iSurface = 0;
  IDENT psu_idName;
};

// A mesh the model system hands to an external renderer.
struct SPrecachedExternal {
  FLOAT pex_fValue = 0.0f;
  CObject *pex_pobMesh = nullptr;
};

// One bone's absolute matrix: three rows of four FLOATs (48 bytes).
struct SPrecachedBone {
  Vector4f pb_avRows[3];
};

struct SModelPrecache {
  CStaticStackArray<SPrecachedModel> mp_apmModels;
  CStaticStackArray<SPrecachedMesh> mp_apmeMeshes;
  CStaticStackArray<SPrecachedSurface> mp_apsuSurfaces;
  CStaticStackArray<SPrecachedExternal> mp_apexExternals;
  CStaticStackArray<SPrecachedBone> mp_apbBones;
};

// The tables of the model being drawn.
SModelPrecache &mdlGetPrecache(void);
// Empties every table and puts back the model record 0 that is never drawn.
void mdlClearPrecache(void);

// Flattens a model instance drawn with a mesh at an absolute placement into
// the tables: one model record, a mesh record for the mesh's LOD and a
// surface record per surface, with the surfaces' materials; returns the new
// model record. Attached models, skeletons and morphs come with the model
// system's own precaching.
INDEX mdlPrecacheModelData(CModelInstance *pmi, const Matrix34f &mPlacement, CMesh *pmesh, INDEX iLOD);
