/*
 * Copies an area, its type and its healing flag from the placed record, and shows them through a
 * marker and a debug box. The area stays in its own space; the marker supplies the placement,
 * which GetPlacement reads back. Deletion therefore has two things to undo: the entry in the world
 * information's list and the marker.
 */
#include "Game/LevelLogic/Logic/Damagers/EnvironmentDamagerEntity.h"
#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"

namespace {
constexpr COLOR edm_colHealing = 0xFF007F00UL;
constexpr COLOR edm_colFreezing = 0xFF7F0000UL;
// The marker colours above have a top byte of 0xFF and are opaque; these have 0x40, 64 of 255, so
// the drawn box is about a quarter opaque.
constexpr COLOR edm_colDrawHealing = 0x4000FF00UL;
constexpr COLOR edm_colDrawFreezing = 0x40FF0000UL;
}  // namespace

Box3f CEnvironmentDamagerProperties::GetEditorBox(void) { return ep_boxEnvironment; }

// Only the size survives, not an off-centre position: an area from 0 to 4 on an axis reads back as
// 4, and setting 4 makes it -2 to 2.
BOOL CEnvironmentDamagerProperties::SetEditorSize(const Vector3f &vSize) {
  const Vector3f vHalf = vSize * 0.5f;
  ep_boxEnvironment = Box3f(-vHalf, vHalf);
  return TRUE;
}

BOOL CEnvironmentDamagerProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = ep_boxEnvironment.Size();
  return TRUE;
}

CEnvironmentDamagerEntity::~CEnvironmentDamagerEntity() { lgcDeleteMarker(en_hre); }

void CEnvironmentDamagerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  // A null or foreign record fails the cast, and the members keep the values they had.
  if (CEnvironmentDamagerProperties *pedp = dynamic_cast<CEnvironmentDamagerProperties *>(pep)) {
    en_boxEnvironment = pedp->ep_boxEnvironment;
    en_edtType = pedp->ep_edtType;
    en_bHealing = pedp->ep_bHealing;
  }
  lgcDeleteMarker(en_hre);
  // Made after the flag is copied, because the colour depends on it. Without a record the marker
  // stands at the identity placement.
  en_hre = lgcNewMarker(this, PRT_SPHERE, Vector3f(1.0f, 1.0f, 1.0f), en_bHealing ? edm_colHealing : edm_colFreezing,
                        pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity());
}

void CEnvironmentDamagerEntity::OnDelete(void) {
  // The world information's list, which players read every step, keeps
  // plain pointers: a deleted area leaves it.
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->en_cenEnvironmentDamagers.RemoveKeepOrder(this);
  lgcDeleteMarker(en_hre);
  SBaseEntity::OnDelete();
}

void CEnvironmentDamagerEntity::GetPlacement(QuatVect &qvPlacement) const {
  lgcGetMarkerPlacement(en_hre, qvPlacement, "Environment damager entity returns invalid placement\n");
}

void CEnvironmentDamagerEntity::RenderDebugTranslucent3D(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  // The placement has to be set before drawing, as the shape itself carries only a size.
  pgd->SetObjectPlacement(GetPlacement().ToMatrix());
  gfxDrawShape(SGfxShape{GFX_SHAPE_BOX, en_boxEnvironment.Size()}, en_bHealing ? edm_colDrawHealing : edm_colDrawFreezing,
               TRUE);
}
