/*
 * Resets the collision domain's grid, either at the size it already has or at a new one, and
 * declares the domain's type with its two listed members for reflection.
 */
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CCollisionDomain::mdGetDataType(void) const { return mdTypeOf<CCollisionDomain>(); }

void CCollisionDomain::Initialize(void) {
  cd_ggGrid.Reset(cd_ggGrid.gg_iGridLevels, cd_ggGrid.gg_fGridWorldSize, -1);
  cd_bInitialized = TRUE;
}

void CCollisionDomain::SetGrid(INDEX iSubdivision, FLOAT fWorldSize) { cd_ggGrid.Reset(iSubdivision, fWorldSize, -1); }

// Hands the grid its own current levels and world size, as Initialize does, but leaves
// cd_bInitialized as it was.
void CCollisionDomain::Clear(void) { cd_ggGrid.Reset(cd_ggGrid.gg_iGridLevels, cd_ggGrid.gg_fGridWorldSize, -1); }

static constexpr SDeclMember _admCollisionDomain[] = {
  MD_MEMBER(CCollisionDomain, cd_ggGrid, "CGenericGrid2D"),
  MD_MEMBER(CCollisionDomain, cd_bInitialized, "BOOL"),
};
static constexpr SDeclRecord _adrPhysicsDomains[] = {
  mdStruct<CCollisionDomain>("CCollisionDomain").Base("CObject").Members(_admCollisionDomain),
};
MD_DECLARE_BLOCK("Engine", "Physics/Domains", _adrPhysicsDomains);
