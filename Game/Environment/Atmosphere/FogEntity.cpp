// The fog volume's renderable and marker made from its properties, its
// registration as the fog of its sectors as the visibility domain links
// and unlinks it, and the reflection.

#include "Game/Environment/Atmosphere/FogEntity.h"
#include "Game/Environment/Atmosphere/AtmosphereFrame.h"
#include "Game/Environment/Lights/LightFrame.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Domains/VisSectorList.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/ViewEffects/FogRenderable.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <algorithm>

// ---- properties

CFogProperties::~CFogProperties() = default;

// The defaults given here repeat the member initialisers of the class, so the two have to change
// together. Ranges are not enforced at this point; OnCreate limits alpha, density and fade.
void CFogProperties::mdPostRead(void) {
  static const char strClass[] = "CFogProperties";
  // The defaults of the members (properties live on the engine heap only).
  ep_fSizeX = gmSafeFloat(ep_fSizeX, 25.0f, strClass, "ep_fSizeX");
  ep_fSizeY = gmSafeFloat(ep_fSizeY, 10.0f, strClass, "ep_fSizeY");
  ep_fSizeZ = gmSafeFloat(ep_fSizeZ, 25.0f, strClass, "ep_fSizeZ");
  ep_vcolFog = atmSafeColor(ep_vcolFog, Color4f(50, 100, 150, 1), strClass, "ep_vcolFog");
  ep_fDensity = gmSafeFloat(ep_fDensity, 0.2f, strClass, "ep_fDensity");
  ep_fGraduation = gmSafeFloat(ep_fGraduation, 5.0f, strClass, "ep_fGraduation");
  CBaseProperties::mdPostRead();
}

// A unit cube, as the actual dimensions go through GetEditorSize and SetEditorSize.
Box3f CFogProperties::GetEditorBox(void) { return Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f); }

// Changes the properties only. An existing fog keeps its box until OnCreate builds the renderable
// again.
BOOL CFogProperties::SetEditorSize(const Vector3f &vSize) {
  ep_fSizeX = vSize.x;
  ep_fSizeY = vSize.y;
  ep_fSizeZ = vSize.z;
  return TRUE;
}

BOOL CFogProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = Vector3f(ep_fSizeX, ep_fSizeY, ep_fSizeZ);
  return TRUE;
}

BOOL CFogProperties::IsImportant(void) { return TRUE; }

// ---- entity

CFogEntity::~CFogEntity() { DeleteRenderable(); }

// A second call finds en_pre null and returns, so OnDelete and the destructor can both come here.
void CFogEntity::DeleteRenderable(void) {
  CFogRenderable *pfr = en_pre;
  if (pfr == nullptr) return;
  // The marker is its child and goes with it; leaving the domain withdraws
  // the fog from its sectors while en_pre still names it.
  pfr->DetachForeignChildren();
  // If en_pre were cleared before this, OnRenderableNotify would ignore the unlinking and the
  // sectors would go on naming a deleted fog.
  pfr->DeleteSubtree();
  en_pre = nullptr;
}

// With properties of another type no fog is made and en_pre stays as it was, which is why the
// other methods test it for null.
void CFogEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  CFogProperties *pfp = dynamic_cast<CFogProperties *>(pep);
  if (pfp == nullptr) return;
  // Made again: the old fog goes first.
  DeleteRenderable();
  // The limits are written back, so the properties hold what the fog uses: a density of 0 becomes
  // 0.001 and a fade of -2 becomes 0.
  pfp->ep_vcolFog = atmClampAlpha(pfp->ep_vcolFog);
  pfp->ep_fDensity = std::max(0.001f, pfp->ep_fDensity);
  pfp->ep_fGraduation = std::max(0.0f, pfp->ep_fGraduation);
  en_strSectorList = pfp->ep_strSectorList;
  const QuatVect qvPlacement = gmSafePlacement(pfp->GetAbsolutePlacement());

  // Width and depth are centred on the placement while the height lies wholly below it. The
  // default 25 x 10 x 25 gives x and z from -12.5 to 12.5 and y from -10 to 0.
  const FLOAT fHalfX = pfp->ep_fSizeX * 0.5f, fHalfZ = pfp->ep_fSizeZ * 0.5f;
  CFogRenderable *pfr = new (mdTypeOf<CFogRenderable>()) CFogRenderable;
  pfr->re_boxInfluence = Box3f(-fHalfX, -pfp->ep_fSizeY, -fHalfZ, fHalfX, 0.0f, fHalfZ);
  pfr->re_vcolFog = pfp->ep_vcolFog;
  pfr->re_fDensity = pfp->ep_fDensity;
  // The small addition keeps the renderable's fade above zero even when the property is 0. The
  // property itself stays without it.
  pfr->re_fGraduation = pfp->ep_fGraduation + 0.001f;

  // The marker gets the fog's world placement on its own first and is made the fog's child only
  // once both are active.
  CEditorPrimitiveRenderable *preMarker = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  preMarker->SetShape(PRT_BOX, Vector3f(0.5f, 0.5f, 0.5f));
  preMarker->SetColor(FOG_MARKER_COLOR);
  preMarker->as_penOwner = this;
  preMarker->Activate();
  preMarker->SetAbsolutePlacement(qvPlacement);

  pfr->SetAbsolutePlacement(qvPlacement);
  pfr->SetRenderingGroup(pfp->ep_strSectorList);
  pfr->as_penOwner = this;
  // Activation links it, and the link registers it under en_pre.
  en_pre = pfr;
  pfr->Activate();
  preMarker->SetParent(pfr);
  // Kept in the entity because OnBoot has no properties to read it from.
  en_idParentPart = pfp->ep_idParentPart;
}

// Relies on OnCreate for the renderable and the part name. Without a renderable it only clears the
// parent handle.
void CFogEntity::OnUpdateProperties(CEntityProperties *pep) {
  CBaseEntity::OnUpdateProperties(pep);
  atmAttachToParentPart(en_pre, pep, en_idParentPart, en_henParent);
}

void CFogEntity::OnDelete(void) {
  DeleteRenderable();
  CBaseEntity::OnDelete();
}

// Keeps the sectors' fog in step with the link state of the renderable. Notices about other
// renderables and of other kinds end here, so the build age below changes only when this fog is
// linked or unlinked.
void CFogEntity::OnRenderableNotify(CRenderable *pre, INDEX iKind) {
  CBaseEntity::OnRenderableNotify(pre, iKind);
  if (pre == nullptr || pre != en_pre) return;
  if (iKind != ERN_LINKED && iKind != ERN_UNLINKED) return;
  // The domain that linked it; the current world's when it names none.
  CVisibilityDomain *pvd = pre->re_pvdDomain;
  if (pvd == nullptr) {
    CWorld *pwo = wldGetCurrentWorld();
    pvd = pwo != nullptr ? pwo->wo_pvdVisibility : nullptr;
  }
  CVisSectorList vsl;
  vsl.vsl_strSectorList = en_strSectorList;
  CStaticStackArray<INDEX> aiNodes;
  if (pvd != nullptr) aiNodes = vsl.GetNodes(*pvd);
  if (iKind == ERN_LINKED) {
    // An empty list is only reported; the code goes on with whatever nodes the list gave.
    if (en_strSectorList.IsEmpty()) {
      const CDataType *pdt = mdGetDataType();
      conError("Fog entity %1 (%2) doesn't have specified list of visibility sectors.\n",
               CString::FromObjectAddress(this, pdt != nullptr ? pdt->GetNameText() : ""), en_ulEntityID);
    }
    // No null test is needed for the domain here: without one the node list is empty and the loop
    // does not run.
    for (INDEX i = 0; i < aiNodes.Count(); i++) pvd->SetSectorFog(&pvd->vd_avnNodes[aiNodes[i]], en_pre);
  } else if (pvd != nullptr && pvd->vd_ulBuildAge == en_ulVisibilityAge) {
    // Node indices belong to one build of the domain. If the fog registered at age 7 and the
    // domain is now at 8, this loop is skipped and the rebuilt nodes stay untouched.
    for (INDEX i = 0; i < aiNodes.Count(); i++) {
      CVisibilityNode *pvn = &pvd->vd_avnNodes[aiNodes[i]];
      // Another fog may have taken the sector since, and it must not lose it when this one leaves.
      if (pvd->GetSectorFog(pvn) == en_pre) pvd->SetSectorFog(pvn, nullptr);
    }
  }
  // Stored after linking and unlinking alike, as the age the next withdrawal is compared with.
  en_ulVisibilityAge = pvd != nullptr ? pvd->vd_ulBuildAge : 0;
}

void CFogEntity::OrderForIteration(void) {
  lgtOrderParentFirst(en_henParent);
  CBaseEntity::OrderForIteration();
}

// Takes its sizes from the renderable and not from the properties, so it shows the limited values
// in use.
void CFogEntity::RenderDebugTranslucent3D(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || en_pre == nullptr) return;
  const Box3f &box = en_pre->re_boxInfluence;
  const FLOAT fSizeX = box.x1 - box.x0, fSizeY = box.y1 - box.y0, fSizeZ = box.z1 - box.z0;
  const FLOAT fFade = en_pre->re_fGraduation;
  const QuatVect qvFog = en_pre->GetAbsolutePlacement();
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  // Shapes are drawn about their centre: the box hangs below the placement.
  pgd->SetObjectPlacement((qvFog * QuatVect(Quaternion::Identity(), Vector3f(0, box.y0 + fSizeY * 0.5f, 0))).ToMatrix());
  gfxDrawShape(SGfxShape{GFX_SHAPE_BOX, Vector3f(fSizeX, fSizeY, fSizeZ)}, FOG_BOX_COLOR, TRUE);
  // The fade box shares its top with the fog box. With the defaults the fog box is centred at -10
  // + 5 = -5, and the fade, 5.001 high, at about -2.5.
  pgd->SetObjectPlacement((qvFog * QuatVect(Quaternion::Identity(), Vector3f(0, box.y1 - fFade * 0.5f, 0))).ToMatrix());
  gfxDrawShape(SGfxShape{GFX_SHAPE_BOX, Vector3f(fSizeX, fFade, fSizeZ)}, FOG_FADE_COLOR, TRUE);
}

// The parent link is made again from the stored handle and part name. If no parent was recorded,
// the fog stays where it is.
void CFogEntity::OnBoot(void) {
  CBaseEntity::OnBoot();
  atmReattachToParent(en_pre, en_henParent, en_idParentPart);
}

void CFogEntity::OnWorldStarted(void) {
  CBaseEntity::OnWorldStarted();
  asRejoinDomains(en_pre, this);
}

// The output is set in either case; without a renderable it is the identity.
void CFogEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = en_pre != nullptr ? en_pre->GetAbsolutePlacement() : QuatVect::Identity();
}

// Only the fog is added here. The marker hangs under it and is not listed separately.
void CFogEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  CBaseEntity::CollectAspects(caAspects);
  if (en_pre != nullptr) caAspects.Add(en_pre);
}

// ---- reflection

CDataType *CFogProperties::mdGetDataType(void) const { return mdTypeOf<CFogProperties>(); }
CDataType *CFogEntity::mdGetDataType(void) const { return mdTypeOf<CFogEntity>(); }

namespace {
// The type names are plain strings, so a member whose C++ type changes needs its string changed as
// well.
constexpr SDeclMember _admFogProperties[] = {
  MD_MEMBER(CFogProperties, ep_fSizeX, "FLOAT").Display("Width"),
  MD_MEMBER(CFogProperties, ep_fSizeY, "FLOAT").Display("Height"),
  MD_MEMBER(CFogProperties, ep_fSizeZ, "FLOAT").Display("Depth"),
  MD_MEMBER(CFogProperties, ep_vcolFog, "Color4f").Display("Color"),
  MD_MEMBER(CFogProperties, ep_fDensity, "FLOAT").Display("Depth density"),
  MD_MEMBER(CFogProperties, ep_fGraduation, "FLOAT").Display("Height fade length"),
  MD_MEMBER(CFogProperties, ep_idParentPart, "IDENT").Display("Parent part"),
  MD_MEMBER(CFogProperties, ep_strSectorList, "CString").Display("Visibility sectors"),
};
// The indices 0 and 1 refer to the pointer and handle records in _adrFogEntity below; renumbering
// those means changing them here too.
constexpr SDeclMember _admFogEntity[] = {
  MD_MEMBER(CFogEntity, en_pre, mdByIndex(0)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CFogEntity, en_ulVisibilityAge, "ULONG"),
  MD_MEMBER(CFogEntity, en_strSectorList, "CString"),
  MD_MEMBER(CFogEntity, en_henParent, mdByIndex(1)),
  MD_MEMBER(CFogEntity, en_idParentPart, "IDENT"),
};
// Index 20 is the IsImportant record in the same block.
constexpr SDeclTypeLink _adtlFogPropertiesMethods[] = {mdByIndex(20)};
// The leading numbers are the keys that mdByIndex looks up, so each must stay unique within this
// block.
constexpr SDeclRecord _adrFogEntity[] = {
  mdPointerType(0, "CFogRenderable*", "CFogRenderable"),
  mdHandleType(1, "Handle<CEntity>", "CEntity"),
  MD_METHOD(20, CFogProperties, IsImportant, "BOOL"),
  mdStruct<CFogProperties>("CFogProperties")
    .Base("CBaseProperties")
    .Members(_admFogProperties)
    .Methods(_adtlFogPropertiesMethods)
    .Display("Fog"),
  mdStruct<CFogEntity>("CFogEntity").Base("CBaseEntity").Members(_admFogEntity),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/Atmosphere/FogEntity", _adrFogEntity);
