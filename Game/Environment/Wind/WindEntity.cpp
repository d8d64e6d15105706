/*
 * Turns placed wind properties into a running wind: OnCreate builds a renderable as the root
 * aspect, copies the wind type, and hangs a hull that points at that copy under the renderable.
 * The entity's placement is the renderable's, so moving the root moves the hull with it. Since the
 * hull holds a bare pointer to the copied type, teardown removes the aspects first and the type
 * after them. Activate and Deactivate make and delete the hull alone, leaving renderable and type
 * ready for the next switch.
 */
#include "Game/Environment/Wind/WindEntity.h"
#include "Game/Environment/Wind/WindTypes.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Physics/Hulls/Fields/WindHull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/World/Aspects/ParentingComponent.h"

namespace {

// Shared by the properties' editor box and the entity's bounds, so both agree when there is no
// type.
const Box3f _boxNoType(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f);

BOOL IsWindType(CDataType *pdt) {
  return pdt != nullptr && (pdt == mdTypeOf<CWindType>() || mdIsDerivedFrom(pdt, mdTypeOf<CWindType>()));
}

// The caller's pointer is taken by reference and nulled, so OnDelete followed by the destructor
// deletes once. The data type is asked of the object itself, which gives the concrete kind
// although the pointer is to the base.
void DeleteWindType(CWindType *&pwt) {
  if (pwt == nullptr) return;
  mdDeleteObject(pwt->mdGetDataType(), pwt);
  pwt = nullptr;
}

// The entity's own copy of the type, made through the reflection; kept only
// when the copy is a wind type.
CWindType *CopyWindType(CWindType *pwtSource) {
  if (pwtSource == nullptr) return nullptr;
  const CMetaPointer mp = mdDuplicateObject(CMetaPointer(), pwtSource->mdGetDataType(), pwtSource);
  if (mp.mp_pvObject == nullptr) return nullptr;
  // Checked before the cast from an untyped pointer. A copy of another type is deleted under the
  // type it came back with, and the entity then runs as one without a type.
  if (!IsWindType(mp.mp_pdtDataType)) {
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    return nullptr;
  }
  return static_cast<CWindType *>(mp.mp_pvObject);
}

}  // namespace

// ---- properties

CWindProperties::~CWindProperties() { DeleteWindType(ep_pwtWind); }

Box3f CWindProperties::GetEditorBox(void) { return ep_pwtWind != nullptr ? ep_pwtWind->GetBox() : _boxNoType; }

// Writes straight into the owned type; the kind decides what the three numbers mean, and a point
// wind uses x alone.
BOOL CWindProperties::SetEditorSize(const Vector3f &vSize) {
  if (ep_pwtWind == nullptr) return FALSE;
  ep_pwtWind->SetStretch(vSize);
  return TRUE;
}

BOOL CWindProperties::GetEditorSize(Vector3f &vSize) const {
  if (ep_pwtWind == nullptr) return FALSE;
  vSize = ep_pwtWind->GetStretch();
  return TRUE;
}

BOOL CWindProperties::IsImportant(void) { return TRUE; }

// ---- entity

CWindEntity::~CWindEntity() {
  // The hull under the renderable still points to en_pwt, so the aspects must go before the type.
  DeleteOwnedAspects();
  DeleteWindType(en_pwt);
  if (en_pecoParenting != nullptr) obDeleteObject(en_pecoParenting);
  en_pecoParenting = nullptr;
}

void CWindEntity::TakeOwnership(CAspect *pas) {
  // The owner is set before activation, and a parent is activated before its children.
  pas->as_penOwner = this;
  pas->Activate();
  for (CAspect *pasChild = pas->as_pasFirstChild; pasChild != nullptr; pasChild = pasChild->as_pasNextSibling) {
    TakeOwnership(pasChild);
  }
}

void CWindEntity::DeleteOwnedAspects(void) {
  if (en_pre != nullptr) {
    // Must come before the subtree is deleted, or aspects that other entities hung here would be
    // deleted too.
    en_pre->DetachForeignChildren();
    en_pre->DeleteSubtree();
  }
  en_pre = nullptr;
  // Only cleared: the hull is a child of the renderable and went with its subtree.
  en_pwh = nullptr;
}

void CWindEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  // Made again from the properties when initialised once more.
  DeleteOwnedAspects();
  DeleteWindType(en_pwt);
  if (en_pecoParenting != nullptr) obDeleteObject(en_pecoParenting);
  // Null for properties of another class as well as for null; the entity then gets the grey box,
  // but line-up with the level still works because the placement is read from pep.
  CWindProperties *pwp = dynamic_cast<CWindProperties *>(pep);

  en_pecoParenting = new (mdTypeOf<CParentingComponent>()) CParentingComponent;
  en_pecoParenting->SetOwner(this);
  en_pecoParenting->InitializeFromProperties(pwp);

  CWindType *pwtPlaced = pwp != nullptr ? pwp->ep_pwtWind : nullptr;
  CRenderable *pre = pwtPlaced != nullptr ? pwtPlaced->CreateEditorRenderable() : nullptr;
  // Covers both a missing type and a type that gives no renderable, so en_pre is set from here on.
  if (pre == nullptr) {
    CEditorPrimitiveRenderable *preBox = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
    preBox->SetShape(WE_NO_TYPE_KIND, Vector3f(1, 1, 1));
    preBox->SetColor(WE_NO_TYPE_COLOR);
    pre = preBox;
  }
  en_pre = pre;
  TakeOwnership(en_pre);
  // A copy, because the properties delete their own type in their destructor and the hull would be
  // left pointing at it. It must precede Activate, which hands en_pwt to the hull and does nothing
  // once a hull exists.
  en_pwt = CopyWindType(pwtPlaced);
  Activate();
  // Placing the root last carries the hull along, as it sits at the identity relative to its
  // parent.
  en_pre->SetAbsolutePlacement(pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity());
}

void CWindEntity::OnUpdateProperties(CEntityProperties *pep) {
  CBaseEntity::OnUpdateProperties(pep);
  // Null before OnCreate and after OnDelete.
  if (en_pecoParenting == nullptr) return;
  en_pecoParenting->UpdateFromProperties(dynamic_cast<CBaseProperties *>(pep));
  // Without a resolved parent the renderable stays where it was placed.
  if (en_pecoParenting->eco_henParent.Get() == nullptr || en_pre == nullptr) return;
  // Attach takes no argument, so the aspect to hang on the parent is set first.
  en_pecoParenting->eco_pasAttachedAspect = en_pre;
  en_pecoParenting->Attach();
}

void CWindEntity::OnDelete(void) {
  DeleteOwnedAspects();
  DeleteWindType(en_pwt);
  if (en_pecoParenting != nullptr) obDeleteObject(en_pecoParenting);
  en_pecoParenting = nullptr;
  CBaseEntity::OnDelete();
}


void CWindEntity::OnWorldStarted(void) {
  CBaseEntity::OnWorldStarted();
  asRejoinDomains(en_pre, this);
}

void CWindEntity::Activate(void) {
  // Needs the renderable as parent. The type may be null, and the hull is then made with a null
  // wind.
  if (en_pwh != nullptr || en_pre == nullptr) return;
  CWindHull *pwh = new (mdTypeOf<CWindHull>()) CWindHull;
  pwh->wh_pwtWind = en_pwt;
  pwh->as_penOwner = this;
  pwh->SetParent(en_pre);
  pwh->SetRelativePlacement(QuatVect::Identity());
  pwh->Activate();
  en_pwh = pwh;
}

void CWindEntity::Deactivate(void) {
  if (en_pwh == nullptr) return;
  // Takes the hull and what hangs below it; a later Activate builds a new one from the same type.
  en_pwh->DeleteSubtree();
  en_pwh = nullptr;
}

void CWindEntity::SetPlacement(const QuatVect &qvPlacement) {
  if (en_pre != nullptr) en_pre->SetAbsolutePlacement(qvPlacement);
}

void CWindEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = en_pre != nullptr ? en_pre->GetAbsolutePlacement() : QuatVect::Identity();
}

void CWindEntity::GetBoundingBox(Box3f &boxBounds) const {
  boxBounds = en_pwt != nullptr ? en_pwt->GetBox() : _boxNoType;
}

void CWindEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  CBaseEntity::CollectAspects(caAspects);
  // Adds the root alone; the hull is reached as its child.
  if (en_pre != nullptr) caAspects.Add(en_pre);
}

void CWindEntity::RenderDebugTranslucent3D(void) {
  if (en_pwt == nullptr) return;
  QuatVect qv;
  GetPlacement(qv);
  en_pwt->RenderDebug(qv);
}

CDataType *CWindProperties::mdGetDataType(void) const { return mdTypeOf<CWindProperties>(); }
CDataType *CWindEntity::mdGetDataType(void) const { return mdTypeOf<CWindEntity>(); }

namespace {
constexpr SDeclMember _admWindProperties[] = {
  MD_MEMBER(CWindProperties, ep_pwtWind, mdByIndex(0)).Display("Wind type").Flags(MDF_OWNS),
  MD_MEMBER(CWindProperties, ep_idParentPart, "IDENT").Display("Parent part"),
};
constexpr SDeclMember _admWindEntity[] = {
  MD_MEMBER(CWindEntity, en_pre, mdByIndex(1)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CWindEntity, en_pwh, mdByIndex(2)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CWindEntity, en_pwt, mdByIndex(0)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CWindEntity, en_pecoParenting, mdByIndex(3)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
};
constexpr SDeclTypeLink _adtlWindPropertiesMethods[] = {mdByIndex(10)};
constexpr SDeclTypeLink _adtlWindEntityMethods[] = {mdByIndex(11), mdByIndex(12)};
constexpr SDeclRecord _adrWindEntity[] = {
  mdPointerType(0, "CWindType*", "CWindType"),
  mdPointerType(1, "CRenderable*", "CRenderable"),
  mdPointerType(2, "CWindHull*", "CWindHull"),
  mdPointerType(3, "CParentingComponent*", "CParentingComponent"),
  MD_METHOD(10, CWindProperties, IsImportant, "BOOL"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 11, CWindEntity, Activate, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 12, CWindEntity, Deactivate, "void"),
  mdStruct<CWindProperties>("CWindProperties")
    .Base("CBaseProperties")
    .Members(_admWindProperties)
    .Methods(_adtlWindPropertiesMethods)
    .Display("Wind"),
  mdStruct<CWindEntity>("CWindEntity").Base("CBaseEntity").Members(_admWindEntity).Methods(_adtlWindEntityMethods),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/Wind/WindEntity", _adrWindEntity);
