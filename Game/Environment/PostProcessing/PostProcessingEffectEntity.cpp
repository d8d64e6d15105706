// The post-processing effect entity's volume and editor cylinder made from
// its properties, its debug box, and the reflection.

#include "Game/Environment/PostProcessing/PostProcessingEffectEntity.h"
#include "Game/Environment/Lights/LightFrame.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Model/Animators/GenericAnimator.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "ProcRender/PostProcessing/PostProcessingEffect.h"

// ---- properties

CPostProcessingEffectProperties::~CPostProcessingEffectProperties() {
  // Both are smart pointers, so the assignments give up the references, the preset before the
  // animator.
  ep_pppp = nullptr;
  ep_pgaGenericAnimator = nullptr;
}

void CPostProcessingEffectProperties::mdPostRead(void) {
  static const char strClass[] = "CPostProcessingEffectProperties";
  // All four numbers fall back to 10, so a value that is not finite cannot reach the influence box
  // or the fade in OnCreate.
  ep_fFadeDistance = gmSafeFloat(ep_fFadeDistance, 10.0f, strClass, "ep_fFadeDistance");
  ep_fSizeX = gmSafeFloat(ep_fSizeX, 10.0f, strClass, "ep_fSizeX");
  ep_fSizeY = gmSafeFloat(ep_fSizeY, 10.0f, strClass, "ep_fSizeY");
  ep_fSizeZ = gmSafeFloat(ep_fSizeZ, 10.0f, strClass, "ep_fSizeZ");
  CBaseProperties::mdPostRead();
}

// The box keeps an edge of 1 whatever the size members hold; those are reported by GetEditorSize
// instead.
Box3f CPostProcessingEffectProperties::GetEditorBox(void) { return Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f); }

BOOL CPostProcessingEffectProperties::SetEditorSize(const Vector3f &vSize) {
  // The three axes are stored separately and as full lengths; OnCreate halves them.
  ep_fSizeX = vSize.x;
  ep_fSizeY = vSize.y;
  ep_fSizeZ = vSize.z;
  return TRUE;
}

BOOL CPostProcessingEffectProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = Vector3f(ep_fSizeX, ep_fSizeY, ep_fSizeZ);
  return TRUE;
}

BOOL CPostProcessingEffectProperties::IsImportant(void) { return TRUE; }

// ---- entity

CPostProcessingEffectEntity::~CPostProcessingEffectEntity() { DeleteRenderables(); }

// Shared by OnCreate, OnDelete and the destructor. The pointers are nulled after the deletion, so
// a further call finds nothing to do.
void CPostProcessingEffectEntity::DeleteRenderables(void) {
  if (en_preEditor != nullptr) en_preEditor->DeleteSubtree();
  if (en_preEffect != nullptr) en_preEffect->DeleteSubtree();
  en_preEditor = nullptr;
  en_preEffect = nullptr;
}

void CPostProcessingEffectEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  CPostProcessingEffectProperties *pppep = dynamic_cast<CPostProcessingEffectProperties *>(pep);
  // Tested before the old renderables go, so properties of another class leave the present volume
  // standing.
  if (pppep == nullptr) return;
  // Made again: the old volume goes first.
  DeleteRenderables();
  // One repaired placement serves both renderables, which keeps the marker at the centre of the
  // volume.
  const QuatVect qvPlacement = gmSafePlacement(pppep->GetAbsolutePlacement());

  CEditorPrimitiveRenderable *preEditor = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  preEditor->SetShape(PRT_CYLINDER, Vector3f(1, 1, 1));
  preEditor->SetColor(PPEE_MARKER_COLOR);
  preEditor->SetAbsolutePlacement(qvPlacement);
  preEditor->as_penOwner = this;
  preEditor->Activate();
  en_preEditor = preEditor;

  // RenderDebugTranslucent3D reads this copy later to tell whether there is a box to draw.
  en_bInfiniteRange = pppep->ep_bInfiniteRange;
  en_fFadeDistance = pppep->ep_fFadeDistance;
  CPostProcessingEffect *ppe = new (mdTypeOf<CPostProcessingEffect>()) CPostProcessingEffect;
  if (en_bInfiniteRange) {
    // An infinite range is still a box, with PPE_UNBOUNDED as the reach to either side on each
    // axis; the size members are not used.
    ppe->re_boxInfluence = Box3f(Vector3f(-PPE_UNBOUNDED, -PPE_UNBOUNDED, -PPE_UNBOUNDED),
                                 Vector3f(PPE_UNBOUNDED, PPE_UNBOUNDED, PPE_UNBOUNDED));
  } else {
    // The sizes are full lengths and the box is centred, so a width of 10 reaches from -5 to 5 in
    // x. It is in the volume's own space, and the placement set below moves and turns it.
    const Vector3f vHalf(pppep->ep_fSizeX * 0.5f, pppep->ep_fSizeY * 0.5f, pppep->ep_fSizeZ * 0.5f);
    ppe->re_boxInfluence = Box3f(-vHalf, vHalf);
  }
  // Preset, fade, animator, placement and owner are all set before Activate, so the volume does
  // not take effect half filled in.
  ppe->ppe_pppp = pppep->ep_pppp;
  ppe->re_fFadeDistance = en_fFadeDistance;
  ppe->re_pgaGenericAnimator = pppep->ep_pgaGenericAnimator;
  ppe->SetAbsolutePlacement(qvPlacement);
  ppe->as_penOwner = this;
  ppe->Activate();
  en_preEffect = ppe;
}

void CPostProcessingEffectEntity::OnDelete(void) {
  // Both detach calls must come before DeleteRenderables, which deletes whatever still hangs below
  // the two. The destructor then finds null pointers.
  if (en_preEditor != nullptr) en_preEditor->DetachForeignChildren();
  if (en_preEffect != nullptr) en_preEffect->DetachForeignChildren();
  DeleteRenderables();
  CBaseEntity::OnDelete();
}

void CPostProcessingEffectEntity::RenderDebugTranslucent3D(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  // An infinite volume has no edges to show, so it is left out along with the cases of no device
  // and no effect.
  if (pgd == nullptr || en_preEffect == nullptr || en_bInfiniteRange) return;
  const Box3f &box = en_preEffect->re_boxInfluence;
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  // The influence box is local, so the effect's placement goes to the device as the object's
  // matrix.
  pgd->SetObjectPlacement(en_preEffect->GetAbsolutePlacement().ToMatrix());
  // Only edge lengths are passed: 5 - (-5) gives 10 in x. The centre can be left out because
  // OnCreate makes the box symmetrical about the origin.
  gfxDrawShape(SGfxShape{GFX_SHAPE_BOX, Vector3f(box.x1 - box.x0, box.y1 - box.y0, box.z1 - box.z0)}, PPEE_BOX_COLOR,
               TRUE);
}

void CPostProcessingEffectEntity::OnWorldStarted(void) {
  CBaseEntity::OnWorldStarted();
  asRejoinDomains(en_preEditor, this);
  asRejoinDomains(en_preEffect, this);
}

void CPostProcessingEffectEntity::GetPlacement(QuatVect &qvPlacement) const {
  // The effect's volume speaks for the entity; before OnCreate has made it and after OnDelete the
  // answer is identity.
  qvPlacement = en_preEffect != nullptr ? en_preEffect->GetAbsolutePlacement() : QuatVect::Identity();
}

void CPostProcessingEffectEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  CBaseEntity::CollectAspects(caAspects);
  // Null pointers are kept out of the container, as either renderable can be absent.
  if (en_preEditor != nullptr) caAspects.Add(en_preEditor);
  if (en_preEffect != nullptr) caAspects.Add(en_preEffect);
}

// ---- reflection

CDataType *CPostProcessingEffectProperties::mdGetDataType(void) const {
  return mdTypeOf<CPostProcessingEffectProperties>();
}
CDataType *CPostProcessingEffectEntity::mdGetDataType(void) const { return mdTypeOf<CPostProcessingEffectEntity>(); }

namespace {
// Indexes count within this file's record table only: 0 is the preset and 1 the animator here.
constexpr SDeclMember _admPostProcessingEffectProperties[] = {
  MD_MEMBER(CPostProcessingEffectProperties, ep_pppp, mdByIndex(0)).Display("Post processing preset"),
  MD_MEMBER(CPostProcessingEffectProperties, ep_bInfiniteRange, "BOOL").Display("Infinite range"),
  MD_MEMBER(CPostProcessingEffectProperties, ep_fFadeDistance, "FLOAT").Display("Fade distance"),
  MD_MEMBER(CPostProcessingEffectProperties, ep_fSizeX, "FLOAT").Display("Width"),
  MD_MEMBER(CPostProcessingEffectProperties, ep_fSizeY, "FLOAT").Display("Height"),
  MD_MEMBER(CPostProcessingEffectProperties, ep_fSizeZ, "FLOAT").Display("Depth"),
  MD_MEMBER(CPostProcessingEffectProperties, ep_pgaGenericAnimator, mdByIndex(1)).Display("Animator"),
};
// The entity deletes both renderables itself, so a copied pointer would give one renderable two
// owners; MDF_NOTCOPIED prevents that.
constexpr SDeclMember _admPostProcessingEffectEntity[] = {
  MD_MEMBER(CPostProcessingEffectEntity, en_preEditor, mdByIndex(2)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CPostProcessingEffectEntity, en_preEffect, mdByIndex(3)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CPostProcessingEffectEntity, en_bInfiniteRange, "BOOL"),
  MD_MEMBER(CPostProcessingEffectEntity, en_fFadeDistance, "FLOAT"),
};
// Index 20 is the record of IsImportant, which makes that method known to reflection.
constexpr SDeclTypeLink _adtlPostProcessingEffectPropertiesMethods[] = {mdByIndex(20)};
constexpr SDeclRecord _adrPostProcessingEffectEntity[] = {
  mdSmartPointerType(0, "Ptr<CPostProcessingPreset>", "CPostProcessingPreset"),
  mdSmartPointerType(1, "Ptr<CGenericAnimator>", "CGenericAnimator"),
  mdPointerType(2, "CEditorPrimitiveRenderable*", "CEditorPrimitiveRenderable"),
  mdPointerType(3, "CPostProcessingEffect*", "CPostProcessingEffect"),
  MD_METHOD(20, CPostProcessingEffectProperties, IsImportant, "BOOL"),
  mdStruct<CPostProcessingEffectProperties>("CPostProcessingEffectProperties")
    .Base("CBaseProperties")
    .Members(_admPostProcessingEffectProperties)
    .Methods(_adtlPostProcessingEffectPropertiesMethods)
    .Display("Post processing effect"),
  mdStruct<CPostProcessingEffectEntity>("CPostProcessingEffectEntity")
    .Base("CBaseEntity")
    .Members(_admPostProcessingEffectEntity),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/PostProcessing/PostProcessingEffectEntity",
                 _adrPostProcessingEffectEntity);
