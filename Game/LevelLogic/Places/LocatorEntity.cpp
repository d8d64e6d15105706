// The locator's shape and its attachment to a parent's part, and the
// region test: its own box or sphere, or that of a locator attached under
// it.
#include "Game/LevelLogic/Places/LocatorEntity.h"
#include "Game/AI/GenericBehaviors/Formations/Formation.h"
#include "Game/LevelLogic/Progress/ProgressMarker.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Geometry/Geometry.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Locators nested deeper than this are no region a level needs; the test
// stops there rather than run the stack out.
constexpr INDEX LOC_MAX_NESTING = 256;
INDEX _ctNesting = 0;

class CLocatorNesting {
public:
  CLocatorNesting() { _ctNesting++; }
  ~CLocatorNesting() { _ctNesting--; }
  CLocatorNesting(const CLocatorNesting &) = delete;
  CLocatorNesting &operator=(const CLocatorNesting &) = delete;
};

// A box with each axis from its lesser end: a negative size flips the axis.
// Its corners must be numbers.
Box3f OrderedBox(const Box3f &box) {
  return Box3f(std::min(box.x0, box.x1), std::min(box.y0, box.y1), std::min(box.z0, box.z1),
               std::max(box.x0, box.x1), std::max(box.y0, box.y1), std::max(box.z0, box.z1));
}

BOOL IsFiniteBox(const Box3f &box) {
  return std::isfinite(box.x0) && std::isfinite(box.y0) && std::isfinite(box.z0) && std::isfinite(box.x1) &&
         std::isfinite(box.y1) && std::isfinite(box.z1);
}
BOOL IsFinitePlacement(const QuatVect &qv) {
  return std::isfinite(qv.v.x) && std::isfinite(qv.v.y) && std::isfinite(qv.v.z) && std::isfinite(qv.q.x) &&
         std::isfinite(qv.q.y) && std::isfinite(qv.q.z) && std::isfinite(qv.q.w);
}

// The box through the placement as an oriented box.
OBox3f OrientedBox(const Box3f &box, const QuatVect &qv) {
  const Matrix33f mRotation = mthQuaternionToMatrix(qv.q);
  return OBox3f(Matrix34f(mRotation, qv.TransformPoint(box.Center())), box.Size() * 0.5f);
}

// The distance from the point to the box (0 inside it).
FLOAT DistanceToBox(const Vector3f &v, const Box3f &box) {
  const FLOAT fX = v.x < box.x0 ? box.x0 - v.x : (v.x > box.x1 ? v.x - box.x1 : 0.0f);
  const FLOAT fY = v.y < box.y0 ? box.y0 - v.y : (v.y > box.y1 ? v.y - box.y1 : 0.0f);
  const FLOAT fZ = v.z < box.z0 ? box.z0 - v.z : (v.z > box.z1 ? v.z - box.z1 : 0.0f);
  return std::sqrt(fX * fX + fY * fY + fZ * fZ);
}

}  // namespace

Box3f CLocatorProperties::GetEditorBox(void) {
  return OrderedBox(Box3f(-ep_vStretch * 0.5f, ep_vStretch * 0.5f));
}

CLocatorEntity::~CLocatorEntity() {
  // Also when it goes without Delete.
  DeleteShape();
}

void CLocatorEntity::DeleteShape(void) { frmDeleteVisual(en_hre); }

void CLocatorEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CLocatorProperties *plp = dynamic_cast<CLocatorProperties *>(pep);
  COLOR col = LOC_COLOR_DEFAULT;
  if (plp != nullptr) {
    en_vStretch = plp->ep_vStretch;
    en_bSphere = plp->ep_bSphere;
    col = plp->ep_colColor;
  }
  // A second set-up replaces the shape made from the old one.
  DeleteShape();
  const Vector3f vSize = en_bSphere ? Vector3f(en_vStretch.x, en_vStretch.x, en_vStretch.x) : en_vStretch;
  const QuatVect qv = plp != nullptr ? plp->GetAbsolutePlacement() : QuatVect::Identity();
  en_hre = frmNewVisualBox(this, nullptr, qv, en_bSphere ? PRT_SPHERE : PRT_BOX, vSize, col);
  AttachToParentPart();
}

void CLocatorEntity::OnUpdateProperties(CEntityProperties *pep) {
  CLocatorProperties *plp = dynamic_cast<CLocatorProperties *>(pep);
  CEntityProperties *pepParent = pep != nullptr ? pep->ep_pepParent : nullptr;
  CBaseEntity *penParent = pepParent != nullptr ? dynamic_cast<CBaseEntity *>(pepParent->GetEntity()) : nullptr;
  if (penParent != nullptr && penParent != this) {
    en_penParent = penParent;
    en_idParentPart = plp != nullptr ? plp->ep_idParentPart : IDENT();
  } else {
    en_penParent = nullptr;
    en_idParentPart = IDENT();
  }
  AttachToParentPart();
  SBaseEntity::OnUpdateProperties(pep);
}

void CLocatorEntity::AttachToParentPart(void) {
  CEditorPrimitiveRenderable *pre = en_hre.Get();
  if (pre == nullptr) return;
  CBaseEntity *penParent = en_penParent.Get();
  CAspect *pasParent = nullptr;
  if (penParent != nullptr && !penParent->IsBeingDeleted()) pasParent = penParent->GetAspect(en_idParentPart);
  // A part that hangs below this shape would close a loop.
  for (CAspect *pas = pasParent; pas != nullptr; pas = pas->as_pasParent) {
    if (pas == pre) {
      pasParent = nullptr;
      break;
    }
  }
  pre->SetParent(pasParent);
}

void CLocatorEntity::OnDelete(void) {
  DeleteShape();
  SBaseEntity::OnDelete();
}

void CLocatorEntity::SetPlacement(const QuatVect &qvPlacement) {
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) pre->SetAbsolutePlacement(qvPlacement);
}

void CLocatorEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = llMarkerPlacement(en_hre, "Locator entity returns invalid placement\n");
}

void CLocatorEntity::GetBoundingBox(Box3f &boxBounds) const {
  const CEditorPrimitiveRenderable *pre = en_hre.Get();
  boxBounds = pre != nullptr ? OrderedBox(pre->GetBoundingBox()) : Box3f(0, 0, 0, 0, 0, 0);
}

CAspect *CLocatorEntity::GetAspect(const IDENT &idName) {
  (void)idName;
  return en_hre.Get();
}

void CLocatorEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) caAspects.Add(pre);
}

namespace {
// Owners other than the locator met below the aspect; the aspects of those
// are theirs to walk.
void CollectForeignOwners(const CAspect *pas, const CEntity *penSelf, CDynamicContainer<CEntity> &cen) {
  for (const CAspect *pasChild = pas->as_pasFirstChild; pasChild != nullptr; pasChild = pasChild->as_pasNextSibling) {
    CEntity *penOwner = pasChild->as_penOwner;
    if (penOwner == penSelf) {
      CollectForeignOwners(pasChild, penSelf, cen);
    } else if (penOwner != nullptr && !cen.Contains(penOwner)) {
      cen.Add(penOwner);
    }
  }
}
}  // namespace

void CLocatorEntity::CollectAttachedEntities(CDynamicContainer<CEntity> &cenAttached) const {
  if (const CEditorPrimitiveRenderable *pre = en_hre.Get()) CollectForeignOwners(pre, this, cenAttached);
}

BOOL CLocatorEntity::IsInside(const Handle<CEntity> &henTest) {
  if (_ctNesting >= LOC_MAX_NESTING) {
    conWarning("CLocatorEntity::IsInside(): Locators nested deeper than %1 are not tested.\n", LOC_MAX_NESTING);
    return FALSE;
  }
  const CLocatorNesting ln;
  const CEditorPrimitiveRenderable *pre = en_hre.Get();
  // Most locators carry nothing: they skip the collection.
  if (pre != nullptr && pre->as_pasFirstChild != nullptr) {
    CDynamicContainer<CEntity> cenAttached;
    CollectAttachedEntities(cenAttached);
    // A test may delete entities through a script: each child is looked up again.
    std::vector<Handle<CEntity>> ahenChildren;
    for (INDEX i = 0; i < cenAttached.Count(); i++) ahenChildren.push_back(Handle<CEntity>(cenAttached[i]));
    for (const Handle<CEntity> &henChild : ahenChildren) {
      CLocatorEntity *penChild = dynamic_cast<CLocatorEntity *>(henChild.Get());
      if (penChild != nullptr && penChild->IsInside(henTest)) return TRUE;
    }
  }
  CEntity *penTest = henTest.Get();
  if (penTest == nullptr) return FALSE;
  // A script run by a child's test may have deleted the shape.
  if (pre != nullptr && pre->as_pasFirstChild != nullptr) pre = en_hre.Get();
  return OverlapsOwnShape(penTest, pre);
}

const CLocatorEntity::SLocatorShape &CLocatorEntity::OwnShape(const CEditorPrimitiveRenderable *pre) const {
  const QuatVect qvSelf = pre != nullptr ? pre->GetAbsolutePlacement() : GetPlacement();
  const Box3f boxRaw = pre != nullptr ? pre->GetBoundingBox() : Box3f(0, 0, 0, 0, 0, 0);
  SLocatorShape &ls = en_lsShape;
  if (ls.ls_bValid && ls.ls_qvPlacement == qvSelf && ls.ls_boxRaw == boxRaw) return ls;
  ls.ls_bValid = TRUE;
  ls.ls_qvPlacement = qvSelf;
  ls.ls_boxRaw = boxRaw;
  // Broken numbers would slip through every comparison and count as inside.
  ls.ls_bFinite = IsFinitePlacement(qvSelf) && IsFiniteBox(boxRaw);
  if (!ls.ls_bFinite) return ls;
  ls.ls_boxOrdered = OrderedBox(boxRaw);
  ls.ls_obWorld = OrientedBox(ls.ls_boxOrdered, qvSelf);
  ls.ls_vCentre = qvSelf.TransformPoint(ls.ls_boxOrdered.Center());
  ls.ls_fRadius = Length(ls.ls_boxOrdered.Size()) * 0.5f;
  return ls;
}

BOOL CLocatorEntity::OverlapsOwnShape(CEntity *penTest, const CEditorPrimitiveRenderable *pre) const {
  Box3f boxTest;
  penTest->GetBoundingBox(boxTest);
  const QuatVect qvTest = penTest->GetPlacement();
  const SLocatorShape &ls = OwnShape(pre);
  if (!IsFiniteBox(boxTest) || !IsFinitePlacement(qvTest) || !ls.ls_bFinite) return FALSE;
  boxTest = OrderedBox(boxTest);
  if (en_bSphere) {
    // The tested box moves with the entity's position only.
    const Box3f boxMoved(boxTest.Min() + qvTest.v, boxTest.Max() + qvTest.v);
    return std::fabs(en_vStretch.x) * 0.5f > DistanceToBox(ls.ls_qvPlacement.v, boxMoved);
  }
  // Boxes whose enclosing spheres are apart cannot overlap: most pairs end
  // here, before the axes are built.
  const Vector3f vCentreTest = qvTest.TransformPoint(boxTest.Center());
  const FLOAT fReach = Length(boxTest.Size()) * 0.5f + ls.ls_fRadius;
  if (LengthSquared(vCentreTest - ls.ls_vCentre) > fReach * fReach * 1.0001f) return FALSE;
  return OBox3f::Intersects(OrientedBox(boxTest, qvTest), ls.ls_obWorld);
}
