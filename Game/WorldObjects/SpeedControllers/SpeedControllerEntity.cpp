// The speed controller: its settings and editor marker, the box test the
// player's speed relies on, the debug drawing of the box, and its
// reflection.

#include "Game/WorldObjects/SpeedControllers/SpeedControllerEntity.h"
#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include <cmath>

// Settings pass from the properties object into the entity in OnCreate, and both classes replace
// numbers that are not finite after they are read. The entity stores no placement of its own: the
// marker behind en_hre carries it, and the box test and the debug drawing take it from there.
// OnCreate therefore has to run before the box stands where the level put it, and OnDelete takes
// the controller out of the world's list before the marker goes. The tables at the end describe
// both classes to reflection.
CDataType *CSpeedControllerProperties::mdGetDataType(void) const { return mdTypeOf<CSpeedControllerProperties>(); }
CDataType *CSpeedControllerEntity::mdGetDataType(void) const { return mdTypeOf<CSpeedControllerEntity>(); }

namespace {
// A size with a component that is not finite is the default one.
Vector3f SafeSize(const Vector3f &vSize, const char *strClass, const char *strMember) {
  // One bad component replaces all three: (NaN, 2, 8) becomes (16, 4, 16), not (16, 2, 8). Zero
  // and negative sizes are finite and pass unchanged.
  if (std::isfinite(vSize.x) && std::isfinite(vSize.y) && std::isfinite(vSize.z)) return vSize;
  gmReportValueRepair(strClass, strMember, "(16, 4, 16)");
  return Vector3f(16.0f, 4.0f, 16.0f);
}
}  // namespace

// ---- properties

void CSpeedControllerProperties::mdPostRead(void) {
  CBaseProperties::mdPostRead();
  static const char strClass[] = "CSpeedControllerProperties";
  ep_vSize = SafeSize(ep_vSize, strClass, "ep_vSize");
  ep_fSpeed = gmSafeFloat(ep_fSpeed, 10.0f, strClass, "ep_fSpeed");
}

// The box is relative to the placement: the default size gives (-8, -2, -8) to (8, 2, 8).
Box3f CSpeedControllerProperties::GetEditorBox(void) { return Box3f(-ep_vSize * 0.5f, ep_vSize * 0.5f); }

BOOL CSpeedControllerProperties::SetEditorSize(const Vector3f &vSize) {
  ep_vSize = vSize;
  return TRUE;
}

BOOL CSpeedControllerProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = ep_vSize;
  return TRUE;
}

// ---- life cycle

CSpeedControllerEntity::~CSpeedControllerEntity() { lgcDeleteMarker(en_hre); }

// The entity holds its own copies of the settings, so repairing the properties alone would not
// cover them.
void CSpeedControllerEntity::mdPostRead(void) {
  CBaseEntity::mdPostRead();
  static const char strClass[] = "CSpeedControllerEntity";
  en_vSize = SafeSize(en_vSize, strClass, "en_vSize");
  en_fSpeed = gmSafeFloat(en_fSpeed, 10.0f, strClass, "en_fSpeed");
}

void CSpeedControllerEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  // Null properties, or properties of another class, fail the cast and leave the members at the
  // values they had.
  if (CSpeedControllerProperties *pscp = dynamic_cast<CSpeedControllerProperties *>(pep)) {
    en_colSpeedController = pscp->ep_colSpeedController;
    en_vSize = pscp->ep_vSize;
    en_fSpeed = pscp->ep_fSpeed;
  }
  // A marker from an earlier call goes first, as the handle can hold only one.
  lgcDeleteMarker(en_hre);
  en_hre = lgcNewMarker(this, PRT_SPHERE, Vector3f(2.0f, 2.0f, 2.0f), SCE_MARKER_COLOR,
                        pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity());
}

void CSpeedControllerEntity::OnDelete(void) {
  // Leaving the list comes first, so that nobody going through it meets a controller whose marker
  // is already deleted.
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->en_aenSpeedControllers.RemoveKeepOrder(this);
  lgcDeleteMarker(en_hre);
  CBaseEntity::OnDelete();
}

void CSpeedControllerEntity::GetPlacement(QuatVect &qvPlacement) const {
  lgcGetMarkerPlacement(en_hre, qvPlacement, "Speed controller entity returns invalid placement\n");
}

void CSpeedControllerEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  CBaseEntity::CollectAspects(caAspects);
  // The handle may be empty or its marker gone, so only a marker that is there is added.
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) caAspects.Add(pre);
}

// Brings the point into the box's own axes by taking off the position and undoing the rotation,
// then compares each axis with half the size. With the default size and an unturned controller at
// (10, 0, 0), the point (17, 1, 0) becomes (7, 1, 0) and is inside, while x = 19 gives 9 > 8 and
// is outside. Points on a face count as inside, and a NaN coordinate fails its comparison.
BOOL CSpeedControllerEntity::ContainsPoint(const Vector3f &vPoint) const {
  QuatVect qv = QuatVect::Identity();
  GetPlacement(qv);
  const Vector3f vLocal = qv.q.Conjugate().Rotate(vPoint - qv.v);
  const Vector3f vHalf = en_vSize * 0.5f;
  // The absolute value of the half size makes a negative size act like the positive one.
  return std::fabs(vLocal.x) <= std::fabs(vHalf.x) && std::fabs(vLocal.y) <= std::fabs(vHalf.y) &&
         std::fabs(vLocal.z) <= std::fabs(vHalf.z);
}

// ---- debugging

void CSpeedControllerEntity::RenderDebugTranslucent3D(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  const CEditorPrimitiveRenderable *pre = en_hre.Get();
  // Without the marker there is no placement to draw the box at.
  if (pgd == nullptr || pre == nullptr) return;
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  // Over what is drawn: tested against the depth, not written into it, and
  // seen from inside too.
  pgd->EnableDepthTest();
  pgd->DisableDepthWrite();
  pgd->SetCullFace(GFX_NONE);
  // Takes the marker's placement, as ContainsPoint does, so the drawn box turns and moves with the
  // tested one.
  pgd->SetObjectPlacement(pre->GetAbsolutePlacement().ToMatrix());
  gfxDrawShape(SGfxShape{GFX_SHAPE_BOX, en_vSize}, en_colSpeedController, TRUE);
}

namespace {
constexpr SDeclMember _admSpeedControllerProperties[] = {
  MD_MEMBER(CSpeedControllerProperties, ep_colSpeedController, "COLOR").Display("Color"),
  MD_MEMBER(CSpeedControllerProperties, ep_vSize, "Vector3f").Display("Size"),
  MD_MEMBER(CSpeedControllerProperties, ep_fSpeed, "FLOAT").Display("Speed"),
};
// The marker handle is flagged as not copied because the destructor deletes the marker; two
// entities with the same handle would both delete it.
constexpr SDeclMember _admSpeedControllerEntity[] = {
  MD_MEMBER(CSpeedControllerEntity, en_hre, mdByIndex(0)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CSpeedControllerEntity, en_colSpeedController, "COLOR"),
  MD_MEMBER(CSpeedControllerEntity, en_vSize, "Vector3f"),
  MD_MEMBER(CSpeedControllerEntity, en_fSpeed, "FLOAT"),
};
// The 0 given to the handle type here is the one that mdByIndex(0) refers to in the entity's
// table, so the two have to change together.
constexpr SDeclRecord _adrSpeedControllerEntity[] = {
  mdHandleType(0, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdStruct<CSpeedControllerProperties>("CSpeedControllerProperties")
    .Base("CBaseProperties")
    .Display("Speed controller")
    .Members(_admSpeedControllerProperties),
  mdStruct<CSpeedControllerEntity>("CSpeedControllerEntity")
    .Base("CBaseEntity")
    .Display("Speed controller")
    .Members(_admSpeedControllerEntity),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/SpeedControllers/SpeedControllerEntity",
                 _adrSpeedControllerEntity);
