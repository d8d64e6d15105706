#pragma once
// The authored visibility data of a sector-holder mesh: its sectors, each a
// set of convex polygons, and the polygons and points of all sectors
// gathered for the visibility system. A rebuild gives the mesh a new serial
// number, so sector lists resolved against it resolve again.
//
// Mirrors and fake portals name single polygons by a VisPolyLocator (sector
// index, polygon index within the sector); the operations below check both
// against the mesh and answer nothing (the code guard, once per case) for a
// reference that does not fit.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/BitArray.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Rendering/Domains/VisibilityPolygon.h"

struct VisPolyLocator;

// VisSectorPolyFlags (vs_aulPolygonFlags).
enum VisSectorPolyFlags : ULONG {
  VSPF_PORTAL = 1,
  VSPF_OCCLUDER = 2,
  VSPF_CLASSIFIER = 4,
  VSPF_PORTALCAP = 8,
  VSPF_DYNAMIC_PORTAL = 16,
};

// The class version of CVisibilitySector from which its data hold the
// polygon flags; older data mark portals only, one bit per polygon in
// vs_baOLD.
#define VS_POLYGON_FLAGS_FORMAT 3

class CVisibilitySector {
public:
  IDENT vs_idName;
  CStaticStackArray<Vector3f> vs_avPoints;      // the polygons' points, polygon after polygon
  CStaticStackArray<INDEX> vs_actPolygons;      // points of each polygon
  CBitArray vs_baOLD;
  CStaticStackArray<ULONG> vs_aulPolygonFlags;  // VisSectorPolyFlags of each polygon
  // Not reflected: set by the mesh's rebuild.
  INDEX vs_iSectorIndex = -1;     // its place in the mesh
  INDEX vs_iFirstPolygon = 0;     // its first polygon in the mesh's polygons
  INDEX vs_ctPolygons = 0;

  CVisibilitySector();
  CDataType *mdGetDataType(void) const;
  // After a read of data stored before VS_POLYGON_FLAGS_FORMAT: the old
  // portal bits become polygon flags. Data of that version or later stay
  // as read.
  void mdPostRead(CMetaPointer mp = CMetaPointer());
  // Appends one flag value per old bit (a portal: portal, occluder and
  // classifier; else occluder and classifier) and frees the old bits. Only
  // bits the stored words hold are taken, whatever the stored bit count.
  void UpgradeOldPortalBits(void);
};

class CVisibilityMesh {
public:
  CStaticStackArray<CVisibilitySector> vm_cvsSectors;
  // Not reflected: made from the sectors by Rebuild.
  SLONG vm_slSerial = 0;                          // new with every rebuild
  CStaticStackArray<CVisibilityPolygon> vm_avpPolygons;
  CStaticStackArray<Vector3f> vm_avPoints;

  CVisibilityMesh();
  CDataType *mdGetDataType(void) const;
  // Gathers the sectors' polygons and points (sector after sector), sets
  // each sector's index and polygon range and takes a new serial number.
  void Rebuild(void);
  // The sectors' own upgrades run first: the reader applies a mesh's
  // post-read before those of the sectors it holds.
  void mdPostRead(void);
  void mdPostCopy(void) { Rebuild(); }
  INDEX GetSectorCount(void) const { return vm_cvsSectors.Count(); }
  INDEX GetPolygonCount(void) const { return vm_avpPolygons.Count(); }
};

// Appends the address of every sector of the mesh, in order.
void visCollectSectors(CVisibilityMesh &vm, CDynamicContainer<CVisibilitySector> &cvsOut);
// The sector's name; the empty identifier (and the code guard once) for null.
IDENT visGetSectorName(const CVisibilitySector *pvs);
// The sector a polygon of the mesh belongs to, or null.
CVisibilitySector *visGetSectorOfPolygon(CVisibilityMesh &vm, INDEX iPolygon);
// Appends the points of the referenced polygon in order.
void visGetPolygonPoints(const CVisibilityMesh *pvm, const VisPolyLocator &vpl, CStaticStackArray<Vector3f> &avOut);
// Whether the referenced polygon leads somewhere and is a dynamic portal.
BOOL visIsDynamicPortal(const CVisibilityMesh *pvm, const VisPolyLocator &vpl);
// Appends {the sector's index, i} for every polygon i of the sector.
void visGetSectorPolygonReferences(const CVisibilitySector &vs, CStaticStackArray<VisPolyLocator> &avplOut);
