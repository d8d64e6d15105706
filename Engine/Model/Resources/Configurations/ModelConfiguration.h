#pragma once
// Model configurations (".mdl"): what one model is made of. Its meshes (each
// with an instance name, a hidden flag and material overrides), its
// skeleton, its anim host, mechanism templates, destructions, child models,
// scheme data, addon host and animation remap set, a bounding box, and three
// view distances derived from the meshes' levels of detail after loading.
//
//   Ptr<CModelConfiguration> pmc = resObtainModelConfiguration("Models/Crate.mdl", 0);
//   CModelConfigChild *pmcc = CModelConfiguration::FindAttachment(pmc, IDENT("Lid"));
//
// Every accessor of a counted reference follows a reloaded resource to its
// successor and keeps the successor.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/ObjectSerial.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Model/Resources/Configurations/MeshInstance.h"
#include "Engine/Model/Resources/Configurations/ConfigurationReferences.h"
#include "Engine/Model/Resources/AnimHost.h"

class CSkeleton;
class CModelConfigChild;
class CModelConfigChildrenHolder;
class CAnimationRemapSet;

// Bits of mc_ulFlags, recomputed with the fade distances.
enum ModelConfigFlags : ULONG {
  MCF_TRANSLUCENT = 1,  // some level of some mesh is not opaque
  MCF_TRANSPARENT = 2,  // some surface is alpha tested
};

class CModelConfiguration : public CResource {
public:
  ULONG mc_ulFlags = 0;                                   // ModelConfigFlags
  Ptr<CSkeleton> mc_psklSkeletion;                        // may be null
  CStaticArray<CMeshInstance> mc_amshMeshes;              // in drawing order
  Ptr<CAnimHost> mc_pahAnimHost;                          // an empty host of its own when new
  Ptr<CMechanismTemplateHolder> mc_pmthMechanisms;
  Ptr<CDestructionHolder> mc_pdhDestructions;
  Ptr<CModelConfigChildrenHolder> mc_pmcchChildrenHolder;  // children and attachments
  Ptr<CBaseModelScheme> mc_pcmdScheme;
  Ptr<CModelAddonHost> mc_pmaoshAddOns;
  // Names game code asks for, mapped to weighted variants (AnimationRemap.h);
  // may be null.
  Ptr<CAnimationRemapSet> mc_parsAnimRemapSet;
  Box3f mc_boxBoundingBox = Box3f(Vector3f(-0.55f, -0.55f, -0.55f), Vector3f(0.55f, 0.55f, 0.55f));
  FLOAT mc_fFadeOutStart = 3e38f;
  FLOAT mc_fFadeOutEnd = 3e38f;
  FLOAT mc_fMaxDistance = 3e38f;
  // Not reflected: stands for the configuration in keys; from the
  // program-wide serial counter, never reused in a run.
  ULONG mc_ulSerial = memNewObjectSerial();
  CEditModelConfig *mc_pemcEdit = nullptr;                // owned; deleted through the editing service
  Ptr<CModelAnimHost> mc_pahOLD;                          // read from old files only
  CDynamicContainer<CModelConfigChild> mc_cmiChildren;    // owned; read from old files only

  // Format of the CModelConfiguration type in the file last read into this
  // object; the current format for one made in memory.
  SLONG mc_slReadFormat = 20;
  // Legacy children dropped by the read: the reader still runs their own
  // after-read operations, so they are deleted once it verifies the file
  // (or with the configuration).
  CDynamicContainer<CModelConfigChild> mc_cmiDropped;

  CModelConfiguration();
  CModelConfiguration(const CModelConfiguration &) = delete;
  CModelConfiguration &operator=(const CModelConfiguration &) = delete;
  ~CModelConfiguration() override;
  CDataType *mdGetDataType(void) const override;

  static CModelConfiguration *CreateObject(void);
  void DeleteDroppedChildren(void);

  void mdPostRead(void);
  void mdPostCopy(void);
  // Reports a box that is not finite; deletes the legacy children the read
  // dropped.
  void mdVerify(void);
  void GetStatistics(CString astrOut[3]) override;
  void CollectFileNames(CString &strFile, CString &strSources) override;
  // Removes, from every mesh instance's modifier list, the entries whose
  // platforms share no bit with the mask.
  void Finalize(ULONG ulPlatforms) override;

  // The six floats of the box, minimum then maximum.
  Box3f GetBoundingBox(void) const { return mc_boxBoundingBox; }
  void SetBoundingBox(const Box3f &box) { mc_boxBoundingBox = box; }

  // The mesh of mesh instance iMesh (a reloaded one followed and kept); null
  // for an index outside the list.
  CMesh *GetMesh(INDEX iMesh);
  // Appends a mesh instance referring to the mesh: "Unnamed", shown, no
  // modifiers.
  void AddMesh(CMesh *pmesh);
  CSkeleton *GetSkeleton(void);
  CAnimHost *GetAnimHost(void) { return mc_pahAnimHost.Get(); }
  CModelConfigChildrenHolder *GetChildrenHolder(void);

  // Whether the mechanism-template holder (a reloaded one followed) holds a
  // template of the name.
  BOOL HasMechanism(const IDENT &idName);
  BOOL HasMechanismNamed(const IDENT &idName) { return HasMechanism(idName); }
  // The destructions of the destruction holder (a reloaded one followed):
  // their count, 0 without a holder (an impossible state the code guard
  // reports once), and one by index, null outside 0 .. count - 1.
  INDEX GetDestructionCount(void);
  CDestructionConfig *GetDestruction(INDEX iDestruction);
  // The first child of the children holder with the name; null for a null
  // configuration, no holder or no match.
  static CModelConfigChild *FindAttachment(CModelConfiguration *pmc, const IDENT &idName);
  // The animation of the name in the configuration's anim host (with its
  // events), and whether there is one; a null configuration trips the code
  // guard and has none.
  static CAnimation *FindAnimation(CModelConfiguration *pmc, const IDENT &idAnimation);
  static BOOL HasAnimation(CModelConfiguration *pmc, const IDENT &idAnimation);
  // The name of the skeleton's root bone at the level for the distance;
  // empty without skeleton, level or root. A null configuration trips the
  // code guard.
  static IDENT GetRootBoneName(CModelConfiguration *pmc, FLOAT fDistance);
};

// Runs mdlCalculateFadeDistances on the main thread after a configuration
// was read.
class CFixModelPostTask : public CResourceTask {
public:
  CDataType *mdGetDataType(void) const override;
  void Execute(CResource *pres) override;
};

// Derives the fade-out start and end, the maximum distance and the
// translucency flags from the meshes' levels of detail and, recursively,
// from the child configurations. A configuration met again on its own path
// (a cycle through files) is skipped with one warning naming both files.
void mdlCalculateFadeDistances(CModelConfiguration *pmc);

// The number of mesh instances; 0 for null.
INDEX mdlGetMeshCount(CModelConfiguration *pmc);
// Over the loaded meshes, the sum of the count words of the surfaces of the
// level each render mesh uses at the distance. A null configuration trips
// the code guard and counts 0.
INDEX mdlGetMeshCountAtDistance(CModelConfiguration *pmc, FLOAT fDistance);
// The sum of the triangle counts of the surfaces of the level the render
// mesh uses at the distance; 0 without one. A null mesh trips the code
// guard.
INDEX mdlGetRenderMeshCountAtDistance(CRenderMesh *prm, FLOAT fDistance);

// The configuration of a file through the stock (load flags as the stock's
// request kinds), a replaced one followed; null when loading failed.
Ptr<CModelConfiguration> resObtainModelConfiguration(const char *strFile, INDEX iLoadFlags);

// The name of the file holding the resource; empty for null, for one in no
// file and for one whose index in its file is -1.
CString strFromModelConfigurationName(CResource *pres);

// The animation a name given by game code plays on a model: a variation of
// the term of that name in the animation scheme of the configuration's
// custom model data, or else the name itself; empty for a null
// configuration or an empty name.
IDENT mdlResolveAnimName(CModelConfiguration *pmc, const IDENT &idName);

// The default configuration: one mesh instance of the default "CMesh" when
// that exists and is a mesh.
CResource *resCreateDefaultModelConfiguration(void);
