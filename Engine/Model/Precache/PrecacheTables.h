#pragma once
// The precache tables: a model instance with its children flattened into one
// record per model, bone, shown mesh, surface, surface bone and morph
// target, with the evaluated bone matrices and every model's placement in
// the caller's space. Model record 0 is the caller's placement, record 1 the
// instance, then its children depth first.
//
//   mdlClearPrecacheTables();
//   mdlPrecacheModelData(pmi, mPlacement, mrp);
//   mdlBuildBonePalette();               // when surfaces are skinned
//   ... walk the records ...
//   mdlClearPrecacheTables();
//
// Main thread only: one set of tables for the program, not reentrant.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"

class BoneLookup;
class CMesh;
class CModelConfigChild;
class CModelInstanceCache;
class CModelInstance;
class CRenderMesh;
class CRayCaster;
class CRenderMeshSurface;
class CShaderPreset;
class CSkeletonLOD;
class CSurfaceMorphMap;
class SkeletonBone;

// Model record.
struct SPrecachedModel {
  INDEX pm_iParentBone = -1;     // the bone record it hangs from; 0 for the top model
  INDEX pm_iParent = -1;         // the parent model record
  INDEX pm_iFirstMesh = 0;
  INDEX pm_ctMeshes = 0;
  INDEX pm_iFirstEditMesh = 0;
  INDEX pm_ctEditMeshes = 0;
  INDEX pm_iFirstBone = 0;
  INDEX pm_ctBones = 0;
  BOOL pm_bAnimated = FALSE;     // the queue played something when evaluated
  Matrix34f pm_mPlacement = Matrix34f::Identity();  // model space to the caller's, stretch included
  CModelInstance *pm_pmiInstance = nullptr;
  CModelConfigChild *pm_pmccChild = nullptr;        // null for records 0 and 1
  CSkeletonLOD *pm_pslodSkeleton = nullptr;
  // Pairs of bone name and bone index within the model's bones, by name.
  INDEX pm_ctBoneLookups = 0;
  const BoneLookup *pm_pblBoneLookups = nullptr;
};

// Bone record: bone 0 is the caller's placement.
struct SPrecachedBone {
  INDEX pb_iModel = 0;
  INDEX pb_iParent = -1;
  QuatVect pb_qvRelPlacement = QuatVect::Identity();
  SkeletonBone *pb_psbBone = nullptr;
};

// Mesh record: one per shown mesh.
struct SPrecachedMesh {
  INDEX pme_iModel = 0;
  INDEX pme_iFirstSurface = 0;
  INDEX pme_ctSurfaces = 0;
  FLOAT pme_fOpacity = 1.0f;     // opacity factor times fade factor
  INDEX pme_iLOD = 0;            // into rm_aMeshLODs
  INDEX pme_iMeshInstance = 0;   // into the configuration's mc_amshMeshes
  CRenderMesh *pme_prmMesh = nullptr;
};

// A mesh the editing interface draws itself.
struct SPrecachedEditMesh {
  INDEX pem_iModel = 0;
  FLOAT pem_fLODDistance = 0.0f;
  CMesh *pem_pmesh = nullptr;
};

// Surface record: one per surface of the chosen level.
struct SPrecachedSurface {
  INDEX psu_iMesh = 0;
  INDEX psu_iFirstSurfaceBone = 0;
  INDEX psu_ctSurfaceBones = 0;
  INDEX psu_iFirstMorph = 0;
  INDEX psu_ctMorphs = 0;
  BOOL psu_bActiveMorphs = FALSE;  // some morph weight is 0.001 or more
  INDEX psu_iSurface = 0;          // in the level
  CRenderMeshSurface *psu_prmsSurface = nullptr;
  CShaderPreset *psu_pmtrMaterial = nullptr;  // the effective preset or the mesh modifier's material
  IDENT psu_idName;
  // Left out of a separate pass (drawn with the level's combined surface).
  BOOL psu_bSkip = FALSE;
};

// Surface-bone record: one per weight-map name of a surface, in order.
struct SPrecachedSurfaceBone {
  INDEX psb_iSurface = 0;
  INDEX psb_iBone = -1;  // -1: the skeleton level has no bone of that name
};

// Morph record: one per morph map of a surface.
struct SPrecachedMorph {
  IDENT pmr_idName;
  FLOAT pmr_fWeight = 0.0f;
  CSurfaceMorphMap *pmr_psmmMap = nullptr;
};

struct SModelPrecache {
  CStaticStackArray<SPrecachedModel> mp_apmModels;
  CStaticStackArray<SPrecachedBone> mp_apbBones;
  CStaticStackArray<SPrecachedMesh> mp_apmeMeshes;
  CStaticStackArray<SPrecachedEditMesh> mp_apemEditMeshes;
  CStaticStackArray<SPrecachedSurface> mp_apsuSurfaces;
  CStaticStackArray<SPrecachedSurfaceBone> mp_apsbSurfaceBones;
  CStaticStackArray<SPrecachedMorph> mp_apmrMorphs;
  // Lookup tables rebuilt by pruning.
  CStaticStackArray<BoneLookup> mp_ablPrunedLookups;
  INDEX mp_ctMeshesWithoutRenderData = 0;
  // The cache whose mic_amBoneTransform holds the bone matrices: per bone
  // record, the absolute bone matrix times the bone's inverse bind matrix,
  // so that it skins bind-pose vertices directly. Null before evaluation.
  CModelInstanceCache *mp_pmicCurrent = nullptr;
  // Per surface-bone record (mdlBuildBonePalette).
  CStaticStackArray<Matrix34f> mp_amBonePalette;

  SModelPrecache();
};

// The five numbers a model is precached with: the LOD distance, the fade
// distance, the fade length (-1: the render mesh's), the opacity factor and
// the maximum distance (-1: the render mesh's; 0 or more is used when it is
// smaller than the mesh's own).
struct SModelRenderParams {
  FLOAT mrp_fLODDistance = 0.0f;
  FLOAT mrp_fFadeDistance = 0.0f;
  FLOAT mrp_fFadeLength = -1.0f;
  FLOAT mrp_fFadeFactor = 1.0f;
  FLOAT mrp_fMaxDistance = -1.0f;
};

// What the caller of a precache decides (the streams, influences and GPU
// skinning of the surfaces are the draw state's, PrecacheDrawState.h). The
// renderer sets them and the time stamp before each model and puts back
// what it found.
struct SPrecacheSettings {
  BOOL ps_bSkipHidden = TRUE;       // leave MCF_HIDDEN children and children without a configuration out
  BOOL ps_bEvaluateAnimation = TRUE;
  // Compared with the instance caches' last time; the anim queue reads the
  // same value as its present time.
  Time ps_tmTimeStamp{0};
};
extern SPrecacheSettings mdl_psPrecacheSettings;

// Sets the settings for a scope and puts back what it found.
class CPrecacheSettingsScope {
public:
  SPrecacheSettings pss_psSaved;
  explicit CPrecacheSettingsScope(const SPrecacheSettings &ps) : pss_psSaved(mdl_psPrecacheSettings) {
    mdl_psPrecacheSettings = ps;
  }
  ~CPrecacheSettingsScope() { mdl_psPrecacheSettings = pss_psSaved; }
  CPrecacheSettingsScope(const CPrecacheSettingsScope &) = delete;
  CPrecacheSettingsScope &operator=(const CPrecacheSettingsScope &) = delete;
};

// Console variables.
extern BOOL mdl_bCacheAnimations;
extern INDEX mdl_ctMaxCachedModels;
extern BOOL mdl_bAllowMorphs;

// The tables.
SModelPrecache &mdlGetPrecache(void);
// Empties every table and counter and forgets the current cache.
void mdlClearPrecacheTables(void);

// Precaches a whole model hierarchy at the placement.
void mdlPrecacheModelData(CModelInstance *pmi, const Matrix34f &mPlacement, const SModelRenderParams &mrp);
// As above, evaluating only the chain from the named bone to the root
// (nothing when no bone record has the name).
void mdlPrecacheModelDataForBone(CModelInstance *pmi, const IDENT &idBone, const Matrix34f &mPlacement,
                                 const SModelRenderParams &mrp);
// As above for the chain that carries the named child; the child's model
// record, or -1 (then nothing is evaluated).
INDEX mdlPrecacheModelDataForChild(CModelInstance *pmi, const IDENT &idChild, const Matrix34f &mPlacement,
                                   const SModelRenderParams &mrp);

// Counts and record addresses.
INDEX mdlGetPrecachedSurfaceCount(void);   // model records
SPrecachedModel *mdlGetPrecachedSurface(INDEX iModel);
INDEX mdlGetPrecachedMeshCount(void);
INDEX mdlGetPrecachedEditMeshCount(void);
INDEX mdlGetMeshesWithoutRenderData(void);
SPrecachedEditMesh *mdlGetPrecachedEditMesh(INDEX iEditMesh);
SPrecachedSurface *mdlGetPrecachedSurfaceRecord(INDEX iSurface);
// The first bone record from 1 on whose bone has the name, or -1.
INDEX mdlFindPrecachedBone(const IDENT &idBone);
// The first model record from 1 on whose child has the name, or -1.
INDEX mdlFindPrecachedChild(const IDENT &idChild);
// The bone record's absolute placement in its model's space.
void mdlGetPrecachedBonePlacement(INDEX iBone, Matrix34f &mPlacement);
// The bone matrix of a bone record (identity outside the table).
const Matrix34f &mdlGetPrecachedBoneMatrix(INDEX iBone);
// Fills the bone palette: one matrix per surface-bone record.
void mdlBuildBonePalette(void);

// Makes room for ctMore further records before a run of pushes. When the
// table must grow its capacity at least doubles, so that a model of any size
// fills the tables in time proportional to its records.
template<class T> void mdlReserveRecords(CStaticStackArray<T> &a, INDEX ctMore) {
  const SQUAD sqNeeded = (SQUAD)a.Count() + ctMore;
  if (ctMore <= 0 || sqNeeded <= a.sa_ctCapacity) return;
  const SQUAD sqDoubled = (SQUAD)a.sa_ctCapacity * 2;
  const SQUAD sqCapacity = sqDoubled > sqNeeded && sqDoubled <= 0x7FFFFFFF ? sqDoubled : sqNeeded;
  a.Reserve((INDEX)(sqCapacity - a.Count()));
}

// Tests the editor's current pick ray (renEditorPickRay) against the
// triangles of the model at the placement: the nearest hit beyond the
// ray's minimum, which becomes the ray's nearest when nearer; 0 for none.
FLOAT mdlTestRay(CModelInstance *pmi, const Matrix34f &mPlacement, BOOL bEditMode);
// The caster's ray against the model's triangles at the placement (debris
// and renderables): 0 when the ray misses the model's box within the
// caster's maximum distance (unless forced) or hits nothing; else the hit
// distance, which lowers the caster's hit distance when nearer. Triangles
// whose indices leave their surface are skipped.
FLOAT mdlTestRayCaster(CRayCaster &rc, CModelInstance *pmi, const Matrix34f &mPlacement, BOOL bForce);
// The child's placement in the instance's space (its record of a precache
// at the identity); FALSE when the instance has no child of that name.
BOOL mdlGetChildPlacement(CModelInstance *pmi, const IDENT &idChild, Matrix34f &mPlacement);
