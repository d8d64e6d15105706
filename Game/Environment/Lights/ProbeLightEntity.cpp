/*
 * Builds a probe light from its properties and describes both classes to the reflection system.
 * OnCreate repairs the properties in place, settles on one probe resource, and gives that
 * resource, the box and the texture size to the light source and to the baker renderable under it.
 * The source is the root of the pair: placement, the parent link and deletion act on en_pls, and
 * the baker is reached only as its child.
 */
#include "Game/Environment/Lights/ProbeLightEntity.h"
#include "Game/Environment/Lights/LightFrame.h"
#include "Game/Environment/Lights/LightPreviews.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Graphics/Texture/Bakers/ProbeLight/ProbeLightBaker.h"
#include "Engine/Graphics/Texture/Probes/ProbeResource.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Lights/ProbeLightSource.h"
#include <algorithm>
#include <cmath>

#define PROBE_LIGHT_DEBUG_COLOR 0x80FF7FFFUL

// ---- properties

CProbeLightProperties::CProbeLightProperties() { ep_strName = "ProbeLight"; }

CProbeLightProperties::~CProbeLightProperties() { ep_ppr = nullptr; }

void CProbeLightProperties::mdPostRead(void) {
  static const char strClass[] = "CProbeLightProperties";
  // Each axis is repaired alone: a size of (NaN, 4, 6) becomes (10, 4, 6). Signs are left as read,
  // since OnCreate makes the size absolute.
  ep_vSize.x = gmSafeFloat(ep_vSize.x, 10.0f, strClass, "ep_vSize");
  ep_vSize.y = gmSafeFloat(ep_vSize.y, 10.0f, strClass, "ep_vSize");
  ep_vSize.z = gmSafeFloat(ep_vSize.z, 10.0f, strClass, "ep_vSize");
  ep_fPreviewSize = gmSafeFloat(ep_fPreviewSize, 0.25f, strClass, "ep_fPreviewSize");
  CBaseProperties::mdPostRead();
}

Box3f CProbeLightProperties::GetEditorBox(void) {
  // The preview size is half the cube's side here: 0.25 gives a cube 0.5 wide, while the spot and
  // omni lights take it as the full side.
  const FLOAT f = ep_fPreviewSize;
  return Box3f(-f, -f, -f, f, f, f);
}

BOOL CProbeLightProperties::SetEditorSize(const Vector3f &vSize) {
  // Dragging a box through itself may give negative sizes: (-4, 2, 3) is stored as (4, 2, 3).
  ep_vSize = Vector3f(std::fabs(vSize.x), std::fabs(vSize.y), std::fabs(vSize.z));
  return TRUE;
}

BOOL CProbeLightProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = ep_vSize;
  return TRUE;
}

// ---- entity

CProbeLightEntity::~CProbeLightEntity() {
  if (en_pls != nullptr) en_pls->DeleteSubtree();
  en_pls = nullptr;
}

void CProbeLightEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  CProbeLightProperties *pplp = dynamic_cast<CProbeLightProperties *>(pep);
  // Properties of another class build nothing, and a light source already in place is not
  // replaced.
  if (pplp == nullptr || en_pls != nullptr) return;
  CProbeResource *ppr = pplp->ep_ppr.Get();
  // Resolving may yield another object. If that is not a probe resource the cast gives null, and
  // the next line makes a new empty resource just as for no resource at all.
  if (ppr != nullptr) ppr = dynamic_cast<CProbeResource *>(ppr->Resolve());
  if (ppr == nullptr) ppr = new (mdTypeOf<CProbeResource>()) CProbeResource;
  // Written back so that the properties, the light source and the baker all refer to the same
  // resource.
  pplp->ep_ppr = Ptr<CProbeResource>(ppr);

  // Properties made in code skip the reader's repairs.
  static const char strClass[] = "CProbeLightProperties";
  // A reference, so the repaired and absolute size lands in the properties themselves.
  Vector3f &vSize = pplp->ep_vSize;
  vSize.x = std::fabs(gmSafeFloat(vSize.x, 10.0f, strClass, "ep_vSize"));
  vSize.y = std::fabs(gmSafeFloat(vSize.y, 10.0f, strClass, "ep_vSize"));
  vSize.z = std::fabs(gmSafeFloat(vSize.z, 10.0f, strClass, "ep_vSize"));
  // The size is the full extent around the centre: 10 gives -5 to 5.
  const Vector3f vHalf = vSize * 0.5f;
  const Box3f boxInfluence(-vHalf.x, -vHalf.y, -vHalf.z, vHalf.x, vHalf.y, vHalf.z);

  CProbeLightSource *pls = new (mdTypeOf<CProbeLightSource>()) CProbeLightSource;
  en_pls = pls;
  pls->ls_boxInfluence = boxInfluence;
  pls->ls_bExportToGI = pplp->ep_bExportToGI;
  // The contrast is changed in the resource itself, so whatever else uses that resource sees the
  // clamped value. The repair must come before the clamp, because NaN compares false with both
  // limits and would pass through. A contrast of 25 becomes 10, and 0 becomes 0.1.
  ppr->pr_fContrast = std::clamp(gmSafeFloat(ppr->pr_fContrast, 1.0f, "CProbeResource", "pr_fContrast"),
                                 PROBE_LIGHT_MIN_CONTRAST, PROBE_LIGHT_MAX_CONTRAST);
  pls->ls_ppr = Ptr<CProbeResource>(ppr);
  // Only the upper side is limited: 4096 becomes 1024, while -1 stays and keeps its meaning of the
  // default. The baker below reads the limited value too.
  pplp->ep_pixSize = std::min<INDEX>(pplp->ep_pixSize, PROBE_LIGHT_MAX_PIX_SIZE);
  pls->ls_pixSize = pplp->ep_pixSize;
  // Must be recorded before OnUpdateProperties, which hangs the light by this part name.
  en_idParentPart = pplp->ep_idParentPart;
  const QuatVect qvAbsolute = pplp->GetAbsolutePlacement();
  pls->SetAbsolutePlacement(qvAbsolute);
  pls->as_penOwner = this;
  pls->Activate();

  pplp->ep_fPreviewSize = gmSafeFloat(pplp->ep_fPreviewSize, 0.25f, strClass, "ep_fPreviewSize");
  en_fPreviewSize = pplp->ep_fPreviewSize;
  CProbeLightBakerRenderable *pplb = new (mdTypeOf<CProbeLightBakerRenderable>()) CProbeLightBakerRenderable;
  // The same box as the light source's, at the same placement, so what is baked and what is lit
  // cover one volume.
  pplb->plb_boxSize = boxInfluence;
  pplb->plb_bRenderInNormalMode = pplp->ep_bRenderPreview;
  pplb->plb_pixSize = pplp->ep_pixSize;
  pplb->plb_fPreviewSize = pplp->ep_fPreviewSize;
  pplb->plb_ppr = Ptr<CProbeResource>(ppr);
  pplb->as_penOwner = this;
  pplb->Activate();
  pplb->SetAbsolutePlacement(qvAbsolute);
  // The entity keeps no pointer to the baker. This link is what lets DeleteSubtree on the light
  // source take the baker along.
  pplb->SetParent(pls);
}

void CProbeLightEntity::OnUpdateProperties(CEntityProperties *pep) {
  CBaseEntity::OnUpdateProperties(pep);
  lgtAttachToParentPart(en_pls, pep, en_idParentPart, en_henParent);
}

void CProbeLightEntity::OnDelete(void) {
  if (en_pls != nullptr) en_pls->DeleteSubtree();
  // The destructor tests this pointer, so clearing it prevents a second deletion.
  en_pls = nullptr;
  CBaseEntity::OnDelete();
}

void CProbeLightEntity::OnWorldStarted(void) {
  CBaseEntity::OnWorldStarted();
  asRejoinDomains(en_pls, this);
}

void CProbeLightEntity::GetPlacement(QuatVect &qvPlacement) const {
  // Without a light source, before creation or after deletion, the placement is the identity.
  qvPlacement = en_pls != nullptr ? en_pls->GetAbsolutePlacement() : QuatVect::Identity();
}

void CProbeLightEntity::SetPlacement(const QuatVect &qvPlacement) {
  if (en_pls != nullptr) en_pls->SetAbsolutePlacement(qvPlacement);
}

void CProbeLightEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  CBaseEntity::CollectAspects(caAspects);
  if (en_pls != nullptr) caAspects.Add(en_pls);
}

void CProbeLightEntity::RenderDebugTranslucent3D(void) {
  if (en_pls == nullptr) return;
  // The influence box is in the light's own space, so the light's placement goes along with it.
  lgtDrawDebugBox(en_pls->GetAbsolutePlacement(), en_pls->ls_boxInfluence, PROBE_LIGHT_DEBUG_COLOR);
}

CDataType *CProbeLightProperties::mdGetDataType(void) const { return mdTypeOf<CProbeLightProperties>(); }
CDataType *CProbeLightEntity::mdGetDataType(void) const { return mdTypeOf<CProbeLightEntity>(); }

namespace {
constexpr SDeclMember _admProbeLightProperties[] = {
  MD_MEMBER(CProbeLightProperties, ep_idParentPart, "IDENT").Display("Parent part"),
  MD_MEMBER(CProbeLightProperties, ep_vSize, "Vector3f").Display("Size"),
  MD_MEMBER(CProbeLightProperties, ep_fPreviewSize, "FLOAT").Display("Preview size"),
  MD_MEMBER(CProbeLightProperties, ep_bRenderPreview, "BOOL").Display("Render preview"),
  MD_MEMBER(CProbeLightProperties, ep_pixSize, "INDEX").Display("Reflection texture size"),
  MD_MEMBER(CProbeLightProperties, ep_bExportToGI, "BOOL").Display("Export to GI"),
  MD_MEMBER(CProbeLightProperties, ep_ppr, mdByIndex(0)).Display("Probe light"),
};
// The light source is marked as owned and not copied: two entities holding the same pointer would
// both delete it.
constexpr SDeclMember _admProbeLightEntity[] = {
  MD_MEMBER(CProbeLightEntity, en_pls, mdByIndex(2)).Display("Probe").Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CProbeLightEntity, en_henParent, mdByIndex(1)),
  MD_MEMBER(CProbeLightEntity, en_idParentPart, "IDENT"),
  MD_MEMBER(CProbeLightEntity, en_fPreviewSize, "FLOAT"),
};
// The numbers 0, 1 and 2 of the first three records are those the member tables name through
// mdByIndex. Renumbering a record without its members would give them another type.
constexpr SDeclRecord _adrProbeLightEntity[] = {
  mdSmartPointerType(0, "Ptr<CProbeResource>", "CProbeResource"),
  mdHandleType(1, "Handle<CEntity>", "CEntity"),
  mdPointerType(2, "CProbeLightSource*", "CProbeLightSource"),
  mdStruct<CProbeLightProperties>("CProbeLightProperties")
    .Base("CBaseProperties")
    .Members(_admProbeLightProperties)
    .Display("Probe light"),
  mdStruct<CProbeLightEntity>("CProbeLightEntity").Base("CBaseEntity").Members(_admProbeLightEntity),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/Lights/ProbeLightEntity", _adrProbeLightEntity);
