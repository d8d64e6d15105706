#pragma once
// The precache tables: a model instance and the models attached below it
// flattened into one record per model, mesh and surface, plus the absolute
// bone matrices, so that the mesh renderer walks plain tables. Record 0 of
// the model table is never drawn; record 1 is the root of the hierarchy.
//
// Main thread only; the tables are refilled for every model drawn.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Box.h"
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

// What a model is precached for: the LOD distance, the distance the fade
// band is measured at, the fade length and the opacity, and the farthest
// distance (negative: the render mesh's own). Distances are in world units;
// the precache divides them by the largest absolute stretch component.
struct SModelRenderParams {
  FLOAT mrp_fLODDistance = 0.0f;
  FLOAT mrp_fFadeDistance = 0.0f;
  FLOAT mrp_fFadeLength = -1.0f;
  FLOAT mrp_fFadeFactor = 1.0f;
  FLOAT mrp_fMaxDistance = -1.0f;
};

// The precache's mode values: the drawing mode (4 for the frame), GPU
// skinning, the one surface to precache (-1: all) and the switch that lets
// the editing mode's markers be collected.
struct SPrecacheMode {
  INDEX pmo_iMode = 0;
  BOOL pmo_bHardwareSkinning = FALSE;
  INDEX pmo_iSelectedSurface = -1;
  BOOL pmo_bCollectMarkers = TRUE;
};
#define MDL_PRECACHE_MODE_RENDER 4
SPrecacheMode &mdlGetPrecacheMode(void);

// Puts back the mode values it found when it ends.
class CPrecacheModeScope {
public:
  SPrecacheMode pms_pmoSaved;
  explicit CPrecacheModeScope(const SPrecacheMode &pmoNew) : pms_pmoSaved(mdlGetPrecacheMode()) {
    mdlGetPrecacheMode() = pmoNew;
  }
  ~CPrecacheModeScope() { mdlGetPrecacheMode() = pms_pmoSaved; }
  CPrecacheModeScope(const CPrecacheModeScope &) = delete;
  CPrecacheModeScope &operator=(const CPrecacheModeScope &) = delete;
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
// Flattens a model instance with its configuration: the placement takes the
// stretch, each shown mesh its LOD for the distance and its fade, and each
// surface of that LOD a record; a mesh with no LOD for the distance, or
// beyond its farthest distance, is left out, and so is a surface whose
// element paths name buffers the render mesh does not have. Returns the new
// model record, or -1 without a configuration.
INDEX mdlPrecacheModelData(CModelInstance *pmi, const Matrix34f &mPlacement, const SModelRenderParams &mrp);
// The two boxes of the model's posed bones (box B holds what the pose
// reaches, box A the bones themselves), in the instance's space; a model
// without a skeleton leaves both as given.
void mdlGetBonesBoundingBox(CModelInstance *pmi, const SModelRenderParams &mrp, Box3f &boxA, Box3f &boxB);
// Tests the editor's current pick ray (renEditorPickRay) against the
// triangles of the model at the placement: the nearest hit beyond the
// ray's minimum, which becomes the ray's nearest when nearer; 0 for none.
FLOAT mdlTestRay(CModelInstance *pmi, const Matrix34f &mPlacement, BOOL bEditMode);
// Whether the surface's index and position paths name buffers inside the
// render mesh's arrays (every other present path too).
BOOL mdlSurfaceFitsRenderMesh(const CRenderMesh &rm, const CRenderMeshSurface &rms);
