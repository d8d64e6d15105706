/*
 * Ties one navigation obstacle to the life of a test entity that keeps no placement of its own:
 * SetPlacement and GetPlacement both go to the obstacle. Create joins the two, and whichever of
 * OnDelete or the destructor runs first takes the obstacle away. DeclareTypes has to come before
 * Create, which allocates the entity through its declared type.
 */
#include "Game/Tests/AI/Navigation/Support/NavObstacleTestEntity.h"
#include "Game/AI/Navigation/Obstacles/NavigationObstacles.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/World/Properties/WorldProperties.h"

namespace {
constexpr SDeclRecord _adrNavObstacleTestEntity[] = {
  mdStruct<CNavObstacleTestEntity>("CNavObstacleTestEntity").Base("CEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("NavObstacleTest", "NavObstacleTest", _adrNavObstacleTestEntity);

void CNavObstacleTestEntity::DeclareTypes(void) {
  if (modFindModule("NavObstacleTest") == nullptr) mdDeclareModule("NavObstacleTest");
  else mdDeclareModuleBlocks("NavObstacleTest");
}

CNavObstacleTestEntity *CNavObstacleTestEntity::Create(const Box3f &boxBounds, const QuatVect &qvPlacement) {
  CNavObstacleTestEntity *pen = new (mdTypeOf<CNavObstacleTestEntity>()) CNavObstacleTestEntity;
  wldAddEntity(pen);
  // Bounds, owner and placement are all set before Activate, so the obstacle never becomes active
  // half set up.
  pen->noe_boxBounds = boxBounds;
  CNavObstacle *pno = new (mdTypeOf<CNavObstacle>()) CNavObstacle;
  pno->as_penOwner = pen;
  pno->SetAbsolutePlacement(qvPlacement);
  pen->noe_pnoObstacle = pno;
  pno->Activate();
  return pen;
}

CNavObstacleTestEntity::~CNavObstacleTestEntity() { DeleteObstacle(); }

CDataType *CNavObstacleTestEntity::mdGetDataType(void) const { return mdTypeOf<CNavObstacleTestEntity>(); }

void CNavObstacleTestEntity::OnDelete(void) {
  DeleteObstacle();
  CEntity::OnDelete();
}

void CNavObstacleTestEntity::SetPlacement(const QuatVect &qvPlacement) {
  if (noe_pnoObstacle != nullptr) noe_pnoObstacle->SetAbsolutePlacement(qvPlacement);
}

void CNavObstacleTestEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = noe_pnoObstacle != nullptr ? noe_pnoObstacle->GetAbsolutePlacement() : QuatVect::Identity();
}

void CNavObstacleTestEntity::DeleteObstacle(void) {
  CNavObstacle *pno = noe_pnoObstacle;
  // Cleared before the delete, so the destructor's call after OnDelete finds null and does
  // nothing, and GetPlacement answers identity from here on.
  noe_pnoObstacle = nullptr;
  if (pno != nullptr) pno->DeleteSubtree();
}
