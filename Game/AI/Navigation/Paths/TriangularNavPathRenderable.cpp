/*
 * Draws a borrowed path finder's path in two stages: CollectRenderCommands queues a command with
 * the navigation sort key, and Render later draws the points and the lines between them. The owner
 * of the path finder sets the pointer and must clear it before deleting the object.
 */
#include "Game/AI/Navigation/Paths/TriangularNavPathRenderable.h"
#include "Game/AI/Navigation/Paths/TriangularPathFinder.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Reflection/Declare/Declare.h"

// Navigation displays draw over the scene, after it.
#define RCK_NAVIGATION 0x0008012CUL

CTriangularNavPathRenderable::CTriangularNavPathRenderable() { as_ulFlags |= ASF_EDITOR_RENDERABLE; }

// The path finder is not deleted here, as it belongs to whoever set the pointer.
CTriangularNavPathRenderable::~CTriangularNavPathRenderable() { nmr_ptpfPathFinder = nullptr; }

CDataType *CTriangularNavPathRenderable::mdGetDataType(void) const {
  return mdTypeOf<CTriangularNavPathRenderable>();
}

Box3f CTriangularNavPathRenderable::GetBoundingBox(void) const {
  return Box3f(-1000000.0f, -1000000.0f, -1000000.0f, 1000000.0f, 1000000.0f, 1000000.0f);
}

CObjRenCmd *CTriangularNavPathRenderable::CollectRenderCommands(void) {
  if (!renIsEditingMode()) return nullptr;
  CObjRenCmd *porc = CreateObjRenCmd(3e38f, 0.0f, TRUE);
  if (porc != nullptr) porc->rc_ulSortKey = RCK_NAVIGATION;
  return porc;
}

void CTriangularNavPathRenderable::Render(CObjRenCmd *) {
  const CTriangularPathFinder *ptpf = nmr_ptpfPathFinder;
  CGfxDevice *pgd = gfx_pGfxDevice;
  // The pointer is read at drawing time, so a null path draws nothing even when a command was
  // queued.
  if (!renIsEditingMode() || ptpf == nullptr || pgd == nullptr) return;
  gfuSetGizmoRenderStates();
  const Vector3f vRaise(0.0f, 1.0f, 0.0f);
  const INDEX ctPoints = ptpf->GetPathPointCount();
  for (INDEX i = 0; i < ctPoints; i++) {
    QuatVect qv = QuatVect::Identity();
    qv.v = ptpf->GetPathPoint(i) + vRaise;
    // The box shape has no position of its own, so the object placement carries it to each point.
    pgd->SetObjectPlacement(qv.ToMatrix());
    gfxDrawShape(SGfxShape{GFX_SHAPE_BOX, Vector3f(0.1f, 0.1f, 0.1f)}, 0xFFFF00FFUL, FALSE);
  }
  // The line ends are already world positions; with the last point's placement still set they
  // would be shifted by it.
  pgd->SetObjectPlacement(QuatVect::Identity().ToMatrix());
  // Each line joins a point to the one before, so 4 points give 3 lines and a single point gives
  // none.
  for (INDEX i = 1; i < ctPoints; i++) {
    gfuDrawLine(ptpf->GetPathPoint(i - 1) + vRaise, ptpf->GetPathPoint(i) + vRaise, 0xFFFFFFFFUL, 0xFFFFFFFFUL);
  }
}

namespace {
// No members are listed, so the borrowed pointer stays out of the reflected data.
constexpr SDeclRecord _adrTriangularNavPathRenderable[] = {
  mdStruct<CTriangularNavPathRenderable>("CTriangularNavPathRenderable").Base("CRenderable"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/TriangularNavPathRenderable", _adrTriangularNavPathRenderable);
