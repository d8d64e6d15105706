#pragma once
// The world: the resource that holds one level. It owns its live entities,
// the placed properties they are made from, the per-world domains that the
// simulation steps, the sync lists through which sounds, movies and
// vibrations follow the simulation, and its lightmap and static atlases.
// Worlds are stored as metadata files ".wld" and loaded through the stock.
//
//   CWorld *pwo = wldCreateEmptyWorldFile();   // a world in a new file
//   wldSetCurrentWorld(pwo, TRUE);              // the one current world
//
// Worlds, their entities and properties belong to the main thread.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Reflection/Values/MetaPointer.h"

class CEntity;
class CEntityProperties;
class CRenderingDomain;
class CRenderable;
class CLightSource;
class CPhysicsDomain;
class CCollisionDomain;
class CVisibilityDomain;
class CScriptingDomain;
class CNavigationDomain;
class CDecalDomain;
class CMacroDomain;
class CSoundSyncList;
class CMovieSyncList;
class CBaseSyncList;
class CLightmapAtlas;
class CStaticAtlas;
class SWorldIndexTables;

// What a saved game keeps of its world.
struct CWorldSaveData {
  Time wsd_tmSimTime{0};
  ULONG wsd_ulSaveCounter = 0;
  CString wsd_strWorldFN;   // the world's file name
};

// Counts the saves of a world.
class CWorldSaveCounter : public CResource {
public:
  ULONG wsc_ulSaveCounter = 1;
  CDataType *mdGetDataType(void) const override;
};

class CWorld : public CResource {
public:
  CWorldSaveData *wo_pwsdSaveData = nullptr;                  // owned; none in a fresh world
  CDynamicContainer<CEntity> wo_cenEntities;                   // the live entities
  CDynamicContainer<CEntityProperties> wo_cepProperties;       // placed properties (edit data)
  CDynamicContainer<CEntityProperties> wo_cepHidden;           // hidden: no entity while hidden
  CDynamicContainer<CEntityProperties> wo_cepPermanentlyHidden;
  CEntity *wo_penWorldInfo = nullptr;                          // the world-info entity, once made
  CRenderingDomain *wo_prdRendering = nullptr;                 // owned
  CPhysicsDomain *wo_ppdPhysics = nullptr;                     // owned
  CCollisionDomain *wo_pcdCollision = nullptr;                 // owned; survives a domain rebuild
  CVisibilityDomain *wo_pvdVisibility = nullptr;               // owned; survives a domain rebuild
  CScriptingDomain *wo_psdScripting = nullptr;                 // owned
  CNavigationDomain *wo_pndNavigation = nullptr;               // owned; survives a domain rebuild
  CDecalDomain *wo_pddDecals = nullptr;                        // owned
  CMacroDomain *wo_pmdMacro = nullptr;                         // owned
  CSoundSyncList *wo_psslSoundList = nullptr;                  // owned
  CMovieSyncList *wo_pmslMovieList = nullptr;                  // owned
  CDynamicContainer<CBaseSyncList> wo_cslSyncLists;            // owned: one of each registered class
  CLightmapAtlas *wo_plaLightmaps = nullptr;                   // owned; none by default
  Ptr<CStaticAtlas> wo_psaStaticAtlas;
  Ptr<CWorldSaveCounter> wo_pwscSaveCounter;
  ULONG wo_ulEntityID = 0xFFFFFFFFUL;                          // the last entity ID handed out
  Vector3f wo_vGravity = Vector3f(0.0f, -30.0f, 0.0f);
  FLOAT wo_vDampingCoeff = 0.5f;
  INDEX wo_iGridSubdivision = 12;
  FLOAT wo_fGridWorldSize = 4096.0f;
  // Not reflected.
  SWorldIndexTables *wo_pprtReferences = nullptr;     // owned
  ULONG wo_ulBeingDestroyed = 0;                               // 1 once the destructor runs

  CWorld();
  CWorld(const CWorld &) = delete;
  CWorld &operator=(const CWorld &) = delete;
  ~CWorld() override;
  CDataType *mdGetDataType(void) const override;
  // A copy of the world's gravity (units per second squared).
  Vector3f GetGravity(void) const { return wo_vGravity; }

  // Rebuilds the entities from the properties for the platform mask and
  // frees the unused resources of the world's file, while the world is
  // current for the time; gives the world a per-world static atlas first.
  // Called on the default resource of a copied file being finalised.
  void Finalize(ULONG ulPlatformMask) override;
  // Other files must not refer to a world.
  BOOL IsReferenceable(void) override { return FALSE; }
  // Re-applies wo_iGridSubdivision and wo_fGridWorldSize to the grids of
  // the rendering, collision and navigation domains.
  virtual void Regrid(void);
  // Appends the renderables whose cells in the renderable grid meet the
  // box's x/z extent (by cell: some may lie outside the box).
  void FindRenderablesInBox(CDynamicContainer<CRenderable> &cOut, const Box3f &box);
  // Appends every light whose cells in the light grid meet the box's x/z
  // extent, active or not, distant ones included.
  void FindLightsInBox(CDynamicContainer<CLightSource> &cOut, const Box3f &box);

  // Creates the per-world domains and sync lists and applies the grids;
  // the collision, visibility and navigation domains only when missing.
  void CreateDomains(void);
  // Deletes what CreateDomains made, except the collision, visibility and
  // navigation domains, which it clears.
  void DestroyDomains(void);
  // Rebuilds the entities from wo_cepProperties for the platform mask (-1
  // keeps everything hidden as it is) and deletes unused resources of the
  // world's file. Does nothing when there are no placed properties.
  void UnhideEntitiesAndFreeResources(ULONG ulPlatformMask);
  // The world's source record (wo_pwsdSaveData): where the world came
  // from, kept with saved games. Get gives the record (none when it has
  // none); Reset replaces it with a new empty one and gives that. For no
  // world both trip the code guard and give none.
  static CWorldSaveData *GetSourceInfo(CWorld *pwo);
  static CWorldSaveData *ResetSourceInfo(CWorld *pwo);

  // A loaded world that is not started: every entity's OnAfterLoad, from
  // the first entity of the list to the last.
  void NotifyEntitiesLoaded(void);
  // Starts a loaded world, in this order: the spawn-flag check
  // (CheckEntitySpawnFlags), the navigation mesh taking what it holds now
  // as its static part, the scripting domain's start at the current game
  // time, the global game parameters (ApplyGlobalGameParams), and then
  // every entity hears OnWorldStarted, from the first to the last, with its
  // aspects back in their domains (a world read from a file has them set
  // up but unregistered). A network client leaves its dynamic entities to
  // the server, whose state replaces them: they are neither checked nor
  // started.
  void StartSimulation(void);
  // Every entity's CheckSpawnFlags, from the last entity to the first (an
  // entity may delete itself); a client skips its NEB_DYNAMIC entities.
  void CheckEntitySpawnFlags(void);
  // The entity start pass of StartSimulation on its own.
  void StartEntities(void);
  // Takes the program's global game parameters for the current world
  // (a reloaded parameters resource is followed to its successor); the
  // code guard without a current world.
  static void ApplyGlobalGameParams(void);
  // Whether a world being loaded is ready to be taken, from the loader's
  // flags (WLF_*, Game/Loading/WorldLoader.h) and its resource: before a
  // request the code guard and TRUE; before the preload finished FALSE; a
  // recorded result TRUE; else TRUE when the resource (or the proxy that
  // stands in for it) is there and loaded.
  static BOOL IsLoadReady(ULONG ulLoaderFlags, CSmartObject *psoLoaded);

  // Reflected hooks. A read world (mdVerify runs after every object of the
  // file had its post-read) and a duplicated one have their properties
  // forest and aspect trees checked before anything walks them; a world is
  // checked again before it is written.
  void mdVerify(CMetaPointer mp = CMetaPointer());
  void mdPreWrite(CMetaPointer mp = CMetaPointer());
  void mdPostCopy(CMetaPointer mp = CMetaPointer());
  // Cuts loops and stray links of the properties forest and the aspect
  // trees; the number of links cut.
  INDEX CheckLinks(void);
  // The first entity of the world's entity list with the ID; null when
  // none (and for no world).
  static CEntity *FindEntityByID(CWorld *pwo, ULONG ulEntityID);
};
