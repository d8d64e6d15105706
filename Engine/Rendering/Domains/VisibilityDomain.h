#pragma once
// The world's visibility domain (the world's wo_pvdVisibility): the level's
// space as sectors (nodes) bounded by polygons, with every shown renderable
// linked to the sectors it occupies and, inside each sector, sorted into a
// quadtree of tiles. Views walk the sectors seen through portals and collect
// only the renderables linked to them.
//
//   pvd->ClassifyRenderable(pre);     // shown or moved: links it to its sectors
//   pvd->UpdateTiles();               // at the start of each view pass
//   pvd->UnclassifyRenderable(pre);   // hidden or removed
//
// Nodes, polygons, points and the polygon grid arrive with the world (its
// reflected members) and are checked after reading; links, tiles, tile links
// and persistents exist only while renderables are shown. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Rendering/Domains/VisibilityPolygon.h"
#include "Engine/Rendering/Domains/VisSectorList.h"

class CRenderable;
class CEntity;
class CEntityProperties;
class CFogRenderable;
class CGenericGrid2D;
class CVisibilityDomain;
struct SViewRecord;

// VisSectorFlags (vn_ulFlags).
enum VisSectorFlags : ULONG {
  VSF_INFLUENCED_BY_LIGHT = 1,
};

// A sector.
class CVisibilityNode {
public:
  ULONG vn_ulFrameStamp = 0xFFFFFFFFUL;  // not reflected: the last view pass that added it
  ULONG vn_ulFlags = 0;                  // VisSectorFlags
  IDENT vn_idName;
  ULONG vn_ulEntityID = 0xFFFFFFFFUL;    // the entity whose model holds the sector
  INDEX vn_iNodeIndex = -1;              // its place in vd_avnNodes (set after reading)
  INDEX vn_iFirstRenLink = -1;           // first link of its renderables (run-time)
  INDEX vn_iRootTile = -1;               // root of its tile tree (run-time)
  Box3f vn_boxBBox = Box3f::Empty();
  ULONG vn_ulPolygonOffset = 0;          // its polygons in vd_avpPolygons
  INDEX vn_ctPolygonCount = 0;
  INDEX vn_iVisFogIndex = -1;            // fog slot; -1 none
  CDataType *mdGetDataType(void) const;
};

// One renderable in one node: in the node's list of renderables and in the
// renderable's list of nodes, and held by up to four tiles.
class CVisibilityLink {
public:
  INDEX vl_iLinkIndex = -1;       // its own place in vd_avlLinks
  INDEX vl_iPrevRenLink = -1;     // the node's list
  INDEX vl_iNextRenLink = -1;
  INDEX vl_iPrevNodeLink = -1;    // the renderable's list
  INDEX vl_iNextNodeLink = -1;
  CRenderable *vl_pre = nullptr;
  INDEX vl_iVisibilityNode = -1;
  OBox3f vl_obClassify = EmptyClassifyBox();  // the box it had when it was classified
  INDEX vl_ctTileLinks = 0;
  INDEX vl_aiTileLinks[4] = {-1, -1, -1, -1};
  Box2l vl_boxTileCoords = EmptyTileCoords();  // tiles covered at the desired level
  INDEX vl_iDesiredTileLevel = -1;

  CDataType *mdGetDataType(void) const;
  // Identity axes, zero centre, zero half sizes.
  static OBox3f EmptyClassifyBox(void);
  static constexpr Box2l EmptyTileCoords(void) { return Box2l(2147483647, 2147483647, (SLONG)-2147483647 - 1, (SLONG)-2147483647 - 1); }
  // Back to the state of a free slot, keeping its own index.
  void Clear(void);
  // Fills vl_iDesiredTileLevel and vl_boxTileCoords from the renderable's
  // visibility box within the node's box.
  void ComputeTileCoords(const CVisibilityNode &vn);
};

// VisTileFlags (vt_ulFlags).
enum VisTileFlags : ULONG {
  VFT_DELETED = 1,             // the slot is free
  VFT_COLLECTED = 2,           // visited while counts are updated
  VTF_DIRTY = 4,               // in vd_aiDirtyTiles
  VTF_DIRTY_RELEASE = 8,
  VTF_DIRTY_REARRANGE = 16,
  VTF_DIRTY_UPDATEDATA = 32,
};

// A quadtree node of a sector's tiles. Child index: bit 0 the upper half in
// x, bit 1 the upper half in z.
class CVisibilityTile {
public:
  ULONG vt_ulFlags = VFT_DELETED;   // VisTileFlags
  INDEX vt_iNodeIndex = -1;
  INDEX vt_iParentTile = -1;
  INDEX vt_aiChildTiles[4] = {-1, -1, -1, -1};
  INDEX vt_ctChildTiles = 0;
  INDEX vt_iFirstRenLink = -1;      // first tile link
  INDEX vt_ctRenderables = 0;       // tile links held here
  INDEX vt_ctTotalRenderables = 0;  // links held here or below (once per tile)
  INDEX vt_ctStaleRenderables = 0;  // tile links held here above their desired level
  Box3f vt_boxTile = Box3f::Empty();      // bounds of what is held here
  Box3f vt_boxMaxTile = Box3f::Empty();   // the tile's extent
  Box3f vt_boxHierarchy = Box3f::Empty(); // vt_boxTile with the children's hierarchies
  FLOAT vt_fMaxDistance = 0.0f;           // largest cull distance held here
  FLOAT vt_fHierarchyDistance = 0.0f;     // largest in the subtree
  CDataType *mdGetDataType(void) const;
};

// One visibility link held by one tile.
class CVisibilityTileLink {
public:
  BOOL vtl_bStale = FALSE;          // held above the link's desired level
  INDEX vtl_iLinkIndex = -1;        // its own place in vd_avtlTileLinks
  INDEX vtl_iVisibilityLink = -1;
  INDEX vtl_iNextRenLink = -1;      // the tile's list
  INDEX vtl_iPrevRenLink = -1;
  INDEX vtl_iVisibilityTile = -1;
  CDataType *mdGetDataType(void) const;
};

// A fog slot of the domain; the spelling is the stored one.
class CVisbilityFog {
public:
  INDEX vf_iRefCount = 0;
  Handle<CFogRenderable> vf_hfrFog;
  CDataType *mdGetDataType(void) const;
};

// A polygon named by its sector and its place among the sector's polygons.
struct VisPolyLocator {
  INDEX vpl_iSector = -1;
  INDEX vpl_iPolygon = -1;
};

// The editing record of a node: what it was made from.
class CEditVisibilityNode {
public:
  Handle<CEntityProperties> evn_hep;
  INDEX evn_iModelIndex = -1;
  INDEX evn_iMeshIndex = -1;
  IDENT evn_idSectorName;
  INDEX evn_iSectorIndex = -1;
  CVisibilityDomain *evn_pvdDomain = nullptr;
  CDataType *mdGetDataType(void) const;
};

// Settings of classification and tiles (saved console variables).
extern BOOL vis_bCacheAhead;                   // enlarge the box of moving renderables
extern FLOAT vis_fCacheAheadLen;               // seconds of motion added ahead
extern FLOAT vis_fCacheAroundRatio;            // growth around the box by its diagonal
extern INDEX vis_iMaxTileLevels;               // deepest tile level, clamped 0..15
extern INDEX vis_iRenderablesPerLevelTreshold; // a tile with fewer links below it does not split
extern BOOL vis_bDisableTiling;                // links stay out of tiles

// The build age of the current world's visibility domain, which changes
// whenever the domain is rebuilt: holders of flagged polygons (closed
// portals) tell by it whether their flags are still there. 0 without a
// world or a domain.
ULONG renGetVisibilityAge(void);

// The box the domain classifies a renderable by, in the renderable's space:
// its local box, enlarged around and ahead while it moves.
Box3f visGetCachingBox(const CRenderable *pre);
// The tile levels setting within 0..15, written back.
INDEX visClampMaxTileLevels(void);

class CVisibilityDomain : public CObject {
public:
  ULONG vd_ulBuildAge = 0;         // changes whenever the domain is rebuilt
  ULONG vd_ulClassifyAge = 0;      // grows with every change of links or tile links
  CStaticStackArray<CVisibilityPolygon> vd_avpPolygons;   // grouped per node
  CStaticStackArray<CVisibilityLink> vd_avlLinks;         // run-time
  CStaticStackArray<INDEX> vd_aiFreeLinks;
  CStaticStackArray<Vector3f> vd_avPoints;
  CStaticStackArray<CVisibilityNode> vd_avnNodes;
  CStaticStackArray<CVisibilityTile> vd_avtTiles;         // run-time
  CStaticStackArray<INDEX> vd_aiFreeTiles;
  CStaticStackArray<INDEX> vd_aiDirtyTiles;               // a stack
  CStaticStackArray<CVisibilityTileLink> vd_avtlTileLinks;  // run-time
  CStaticStackArray<INDEX> vd_aiFreeTileLinks;
  CStaticStackArray<Handle<CRenderable>> vd_ahrePersistents;  // always collected
  CGenericGrid2D *vd_pggPolyGrid = nullptr;               // owned: entries are polygon indices
  CDynamicContainer<CEditVisibilityNode, true> vd_cevnEditData;  // owned
  CStaticStackArray<CVisbilityFog> vd_avfFogs;
  // Not reflected: stands for the domain in cached sector lists.
  ULONG vd_ulSerial = 0;
  // Not reflected: a read domain not checked yet (CWorld checks it naming
  // itself; otherwise the first classification does).
  BOOL vd_bCheckPending = FALSE;

  // Both ages 0, arrays empty with step 16, an empty polygon grid.
  CVisibilityDomain();
  ~CVisibilityDomain() override;
  CVisibilityDomain(const CVisibilityDomain &) = delete;
  CVisibilityDomain &operator=(const CVisibilityDomain &) = delete;
  CDataType *mdGetDataType(void) const override;

  // A new domain for a world that had none: both ages 0.
  void Reset(void);
  // Forgets every node, polygon and point (a world's domains being rebuilt);
  // shown renderables lose their links. Advances the build age.
  void Clear(void);
  // After the visibility data changed (made in code or read): sets the node
  // indices and advances the build age, so cached sector lists resolve again.
  void OnDataChanged(void);

  // ---- classification (VisibilityClassify.cpp)
  // Links a shown or moved renderable to its nodes (or into the persistent
  // list), or takes it out when it must stay out. Timed under "Visibility"
  // and "Classify renderable".
  void ClassifyRenderable(CRenderable *pre);
  // Takes the renderable out of the persistent list or of every node.
  void UnclassifyRenderable(CRenderable *pre);
  // The renderable's place in the persistent list; -1 when not in it.
  INDEX FindPersistent(const CRenderable *pre) const;
  // Links the renderable anew to the nodes of its sector list, of its owner
  // (a sector holder) or of its visibility box.
  void LinkRenderable(CRenderable *pre);
  // One link of the renderable into a node, with its classification box.
  void AddLink(CRenderable *pre, INDEX iNode, const OBox3f &obClassify);
  // Appends to aiNodes every node the oriented box lies in, in node order.
  void FindNodesOfBox(const OBox3f &obox, CStaticStackArray<INDEX> &aiNodes);

  // ---- the fog of each sector (a node has at most one)
  // Makes the fog renderable (null: none) the fog of the node: the node's
  // old slot loses a reference (its handle goes with the last one), the new
  // one is the renderable's slot or a free or appended one. A null node
  // trips the code guard.
  void SetSectorFog(CVisibilityNode *pvn, CFogRenderable *pfr);
  // The fog of the node; null when it has none, its renderable is gone or
  // (code guard) without a node.
  CFogRenderable *GetSectorFog(const CVisibilityNode *pvn) const;
  // The first fog slot whose handle resolves to the renderable; -1 none.
  INDEX FindSectorFogEntry(const CFogRenderable *pfr) const;
  // A fog slot for the renderable: the first slot with no references takes
  // its handle, else one is appended. The caller counts its references in
  // vf_iRefCount.
  INDEX AddSectorFogEntry(const Handle<CFogRenderable> &hfr);
  // Fills the polygon grid anew: polygon i as entry i over its x/z extent.
  void RebuildPolyGrid(INDEX ctLevels, FLOAT fWorldSize);
  // Whether renderables are classified into it at all.
  BOOL HasNodes(void) const { return vd_avnNodes.Count() > 0; }

  // ---- tiles (VisibilityTiles.cpp)
  void InsertLinkIntoTiles(INDEX iLink, INDEX iNode);
  // Called after the link's totals were lowered (ChangeTotals with -1).
  void RemoveLinkFromTiles(INDEX iLink);
  // Adds delta to the totals of every tile holding the link and of their
  // ancestors, once per tile, and marks what has to be rearranged.
  void ChangeTotals(INDEX iLink, INDEX iDelta);
  // Processes the dirty tiles; at the start of each view pass. Timed under
  // "Visibility" and "Update tiles".
  void UpdateTiles(void);
  // Marks a tile (VTF_DIRTY_*) and pushes it onto the dirty stack once.
  void MarkTileDirty(INDEX iTile, ULONG ulDirtyFlags);
  // A tile of the node taken into use (a free slot first, else appended).
  INDEX NewTile(INDEX iNode, INDEX iParent, const Box3f &boxMaxTile);

  // ---- the view pass (VisibilityPass.cpp)
  // Sets the pass up for a view (size in pixels, world-to-view placement,
  // projection): processes the dirty tiles, sizes the scan buffer and, when
  // asked, finds the start nodes around the camera (or the distance position
  // when given). TRUE when start nodes were found (without the request: when
  // the domain has nodes); FALSE, doing nothing, with vis_bDisableScanner.
  BOOL BeginViewPass(PIX pixViewWidth, PIX pixViewHeight, const Matrix34f &mViewPlacement, const Matrix44f &mProjection,
                     BOOL bMirrored, BOOL bFindStartNodes, const Vector3f *pvDistancePosition);
  // The nodes of a small box around the pass's camera become the start nodes.
  void FindStartNodes(void);
  // The pass starts from these nodes instead (views out of a mirror, lights
  // with an initial sector list).
  void SetStartNodes(const CStaticStackArray<INDEX> &aiNodes);
  // For a mirror's view: hides every part of the buffer outside the spans
  // the parent's pass recorded for its mirrors (scaled to this buffer).
  void AddMirrorSpanMask(const SViewRecord &vrParent);
  // The pass: appends the visible renderables (each once) with, in
  // aiInsideOut, 1 for those found in a tile wholly inside the view, and the
  // visible nodes in order of discovery. Timed under "Visibility collector".
  void CollectVisible(CDynamicContainer<CRenderable> &creOut, CStaticStackArray<INDEX> &aiInsideOut,
                      CStaticStackArray<INDEX> &aiNodesOut);
  // The mirror polygons the last pass saw (domain indices), and its buffer
  // size and mirror spans written into a view record.
  const CStaticStackArray<INDEX> &GetVisibleMirrors(void) const;
  void StoreMirrorSpans(SViewRecord &vr) const;
  // Whether any node is lit by sector lighting (VSF_INFLUENCED_BY_LIGHT).
  BOOL HasSectorLighting(void) const;

  // ---- after reading (VisibilityCheck.cpp)
  // Sets the node indices and leaves the check pending.
  void mdPostRead(void);
  // Checks the read arrays against each other (and the polygon grid); a
  // domain that does not fit loses its nodes, with one warning naming the
  // world ("world Content/Levels/X.wld"). TRUE when it was emptied.
  BOOL CheckAfterRead(const char *strWorld);
  // Whether the arrays fit; the reason when they do not.
  BOOL IsConsistent(CString &strReason) const;

private:
  // Adds delta to one tile's total and applies the marks of that change.
  void ChangeTileTotal(INDEX iTile, INDEX iDelta);
  // Takes a tile link out of its tile and frees it.
  void FreeTileLink(INDEX iTileLink);
  // Rearranges, updates and releases one popped dirty tile.
  void RearrangeTile(INDEX iTile);
  void UpdateTileData(INDEX iTile);
  void ReleaseTile(INDEX iTile);
  // Takes every link out of the node lists and tiles, and empties the
  // persistent list (renderables keep no link into this domain afterwards;
  // with bForgetDomain they no longer name it either).
  void DropAllLinks(BOOL bForgetDomain);
};
