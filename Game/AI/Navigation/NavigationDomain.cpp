/*
 * Holds a world's navigation data together: the triangle mesh, the registered obstacles, their
 * islands and the grid of moving obstacles. The constructor makes an unsized mesh and grid, and
 * Initialize() gives both their subdivision and size. Whenever the obstacle grid is reset, the
 * registered obstacles are laid into it again. After a read, mdPostRead() supplies a missing mesh
 * or grid, and the rest of the code reaches the mesh through wldGetNavigationMesh().
 */
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/AI/Navigation/Obstacles/NavigationObstacles.h"
#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

CNavigationDomain::CNavigationDomain() {
  nd_cnoObstacles.SetAllocationStep(16);
  nd_cnoiObstacleIslands.SetAllocationStep(16);
  nd_ptnmTriNavMesh = new (mdTypeOf<CTriangularNavMesh>()) CTriangularNavMesh;
  CreateObstacleGrid();
}

CNavigationDomain::~CNavigationDomain() {
  obDeleteObject(nd_ptnmTriNavMesh);
  nd_ptnmTriNavMesh = nullptr;
  // The domain owns the islands, so each is deleted before the list is cleared; clearing alone
  // would leave them behind.
  for (INDEX i = 0; i < nd_cnoiObstacleIslands.Count(); i++) obDeleteObject(nd_cnoiObstacleIslands[i]);
  nd_cnoiObstacleIslands.Clear();
  obDeleteObject(nd_pggDynObstaclesGrid);
  nd_pggDynObstaclesGrid = nullptr;
  // The obstacles belong to their owners: only the list goes.
  nd_cnoObstacles.Clear();
}

CDataType *CNavigationDomain::mdGetDataType(void) const { return mdTypeOf<CNavigationDomain>(); }

// Does nothing when a grid exists, so SetGrid(), Clear() and mdPostRead() can each call it first
// and then use the pointer without a test.
void CNavigationDomain::CreateObstacleGrid(void) {
  if (nd_pggDynObstaclesGrid == nullptr) nd_pggDynObstaclesGrid = new (mdTypeOf<CGenericGrid2D>()) CGenericGrid2D;
}

void CNavigationDomain::SetGrid(INDEX iSubdivision, FLOAT fWorldSize) {
  CreateObstacleGrid();
  nd_pggDynObstaclesGrid->Reset(iSubdivision, fWorldSize, -1);
  // The reset has dropped the entries the obstacles refer to, so they must be laid in again right
  // after it.
  RelayObstacles();
}

// Keeps the mesh's triangles and only enters them into a grid of the new size. Mesh and obstacles
// get the same subdivision and extent.
void CNavigationDomain::Initialize(INDEX iSubdivision, FLOAT fWorldSize) {
  if (nd_ptnmTriNavMesh == nullptr) nd_ptnmTriNavMesh = new (mdTypeOf<CTriangularNavMesh>()) CTriangularNavMesh;
  nd_ptnmTriNavMesh->FillGrid(iSubdivision, fWorldSize);
  SetGrid(iSubdivision, fWorldSize);
}

// Empties only the grid of moving obstacles and keeps its levels and size. The mesh, the islands
// and the list of obstacles stay as they are.
void CNavigationDomain::Clear(void) {
  CreateObstacleGrid();
  nd_pggDynObstaclesGrid->Reset(nd_pggDynObstaclesGrid->gg_iGridLevels, nd_pggDynObstaclesGrid->gg_fGridWorldSize, -1);
  // Obstacles still registered would otherwise point at entries that are gone.
  RelayObstacles();
}

// Makes a domain usable after reading, even if its data held no mesh. The grid is not stored, so
// it may have no nodes here; it then gets 12 levels over 4096 units until SetGrid() or
// Initialize() sizes it.
void CNavigationDomain::mdPostRead(void) {
  if (nd_ptnmTriNavMesh == nullptr) nd_ptnmTriNavMesh = new (mdTypeOf<CTriangularNavMesh>()) CTriangularNavMesh;
  CreateObstacleGrid();
  nd_pggDynObstaclesGrid->CheckAfterRead("CNavigationDomain::nd_pggDynObstaclesGrid");
  if (nd_pggDynObstaclesGrid->gg_agnNodes.Count() == 0) nd_pggDynObstaclesGrid->Reset(12, 4096.0f, -1);
}

// The mesh is stored with the world. Obstacles, their islands and the grid
// of moving obstacles belong to a run: they register again in every run,
// and the world sizes the grid when it starts.
static constexpr SDeclMember _admNavigationDomain[] = {
  MD_MEMBER(CNavigationDomain, nd_ptnmTriNavMesh, mdByIndex(0)).Flags(MDF_OWNS),
  MD_MEMBER(CNavigationDomain, nd_cnoObstacles, mdByIndex(1)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CNavigationDomain, nd_cnoiObstacleIslands, mdByIndex(2)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CNavigationDomain, nd_pggDynObstaclesGrid, mdByIndex(3)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
};
// Refers to record 4 of the table below, the entry for mdPostRead, and has to change if that
// record moves.
static constexpr SDeclTypeLink _adtlNavigationDomainMethods[] = {mdByIndex(4)};
// Records 0 to 3 are the types of the four members, in the order the member table numbers them. A
// record inserted among them would shift the numbers and give members the wrong types.
static constexpr SDeclRecord _adrNavigationDomain[] = {
  mdPointerType(0, "CTriangularNavMesh*", "CTriangularNavMesh"),
  mdDynamicContainerType(1, "CDynamicContainer<CNavObstacle>", "CNavObstacle"),
  mdDynamicContainerType(2, "CDynamicContainer<CNavObstacleIsland>", "CNavObstacleIsland"),
  mdPointerType(3, "CGenericGrid2D*", "CGenericGrid2D"),
  MD_METHOD(4, CNavigationDomain, mdPostRead, "void"),
  mdStruct<CNavigationDomain>("CNavigationDomain").Base("CObject").Format(2).Members(_admNavigationDomain)
    .Methods(_adtlNavigationDomainMethods),
};
MD_DECLARE_BLOCK("Engine", "Navigation/NavigationDomain", _adrNavigationDomain);

// Gives null without a world or a domain, and also when the domain has no mesh, so callers must
// test the result. The mesh stays the domain's property. A rebuild clears and refills the same
// object, so the pointer outlives it, but triangle indices kept from before do not.
CTriangularNavMesh *wldGetNavigationMesh(CWorld *pwo) {
  if (pwo == nullptr || pwo->wo_pndNavigation == nullptr) return nullptr;
  return pwo->wo_pndNavigation->nd_ptnmTriNavMesh;
}
