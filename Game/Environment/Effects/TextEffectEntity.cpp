// The text-effect entity's renderables made from its properties, its script
// functions, the editor box, and the reflection.

#include "Game/Environment/Effects/TextEffectEntity.h"
#include "Game/Hud/TextEffects/TextEffectConfigs.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/TextRenderables.h"
#include "Engine/World/Aspects/ParentPartAspect.h"

// ---- properties

CTextEffectProperties::~CTextEffectProperties() {
  ep_ptfxConfiguration = nullptr;
  ep_ptfxbcBackgroundConfig = nullptr;
}

// The repair runs before the base class's own step. OnCreate halves the width into the corners of
// the 3D text box, so a value that is not finite would spread to the whole box.
void CTextEffectProperties::mdPostRead(void) {
  ep_fWidth = gmSafeFloat(ep_fWidth, 1.0f, "CTextEffectProperties", "ep_fWidth");
  CBaseProperties::mdPostRead();
}

// The box is fixed and does not follow ep_fWidth. Its edge, 0.25 - (-0.25) = 0.5, equals
// TFXE_MARKER_SIZE, so a change to one calls for the other.
Box3f CTextEffectProperties::GetEditorBox(void) { return Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f); }

// ---- entity

CTextEffectEntity::~CTextEffectEntity() {
  // After OnDelete the three pointers are already null and this does nothing; it matters for an
  // entity destroyed without that call.
  DeleteRenderables();
  en_ptfxConfiguration = nullptr;
  en_ptfxbcBackgroundConfig = nullptr;
}

// Shared by OnCreate, OnDelete and the destructor. Each pointer is tested first and cleared
// afterwards, so a repeated call finds nothing to delete. DeleteSubtree takes the children along,
// which is why OnDelete detaches other entities' aspects beforehand.
void CTextEffectEntity::DeleteRenderables(void) {
  if (en_ptrfxRenderingEffect2D != nullptr) en_ptrfxRenderingEffect2D->DeleteSubtree();
  if (en_ptrfxRenderingEffect3D != nullptr) en_ptrfxRenderingEffect3D->DeleteSubtree();
  if (en_pre != nullptr) en_pre->DeleteSubtree();
  en_ptrfxRenderingEffect2D = nullptr;
  en_ptrfxRenderingEffect3D = nullptr;
  en_pre = nullptr;
}

void CTextEffectEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  CTextEffectProperties *ptep = dynamic_cast<CTextEffectProperties *>(pep);
  // Properties of another type end the creation here, before anything is deleted or made. A new
  // entity then has no renderables at all, a state the methods below have to allow for.
  if (ptep == nullptr) return;
  // Made again: the old renderables go first.
  DeleteRenderables();
  // The members are filled before either branch, since both hand the configurations to the
  // renderable from the members and not from the properties.
  en_ptfxConfiguration = ptep->ep_ptfxConfiguration;
  en_ptfxbcBackgroundConfig = ptep->ep_ptfxbcBackgroundConfig;
  const QuatVect qvPlacement = gmSafePlacement(ptep->GetAbsolutePlacement());
  // Translation happens once, here, and the queue receives the finished string. SetText, by
  // contrast, passes its string on as given.
  const CString strText = strTranslate(ptep->ep_strText);

  // One branch runs and the other pointer stays null from DeleteRenderables, which keeps the rule
  // that at most one text renderable exists. Any value other than TRET_3D gives the 2D one.
  if (ptep->ep_tretEffectType == TRET_3D) {
    CTextRenderingEffect3D *ptrfx = new (mdTypeOf<CTextRenderingEffect3D>()) CTextRenderingEffect3D;
    ptrfx->SetAbsolutePlacement(qvPlacement);
    ptrfx->as_penOwner = this;
    ptrfx->Activate();
    ptrfx->SetTextAndBackground(en_ptfxConfiguration.Get(), en_ptfxbcBackgroundConfig.Get(), strText,
                                ptep->ep_bStayForever);
    ptrfx->trfx_bFaceForward = ptep->ep_bFaceForward;
    ptrfx->trfx_bDoubleSided = ptep->ep_bDoubleSided;
    ptrfx->trfx_bRenderTextRegion = ptep->ep_bRenderTextRegion;
    // The text space is 640 x 480: the height follows the width.
    const FLOAT fHalfW = ptep->ep_fWidth * 0.5f;
    // For example, a width of 2 gives fHalfW = 1 and fHalfH = 1 * 480 / 640 = 0.75.
    const FLOAT fHalfH = fHalfW * 480.0f / 640.0f;
    // The depth takes the half width too, so a width of 2 gives a box from (-1, -0.75, -1) to (1,
    // 0.75, 1). It is symmetric about the origin, and RenderDebugTranslucent3D relies on that.
    ptrfx->trfx_boxIn3D = Box3f(-fHalfW, -fHalfH, -fHalfW, fHalfW, fHalfH, fHalfW);
    en_ptrfxRenderingEffect3D = ptrfx;
  } else {
    // The width, face-forward and double-sided properties are not used in this branch.
    CTextRenderable2D *ptrfx = new (mdTypeOf<CTextRenderable2D>()) CTextRenderable2D;
    ptrfx->SetAbsolutePlacement(qvPlacement);
    ptrfx->as_penOwner = this;
    ptrfx->Activate();
    ptrfx->SetTextAndBackground(en_ptfxConfiguration.Get(), en_ptfxbcBackgroundConfig.Get(), strText,
                                ptep->ep_bStayForever);
    ptrfx->trfx_bRenderTextRegion = ptep->ep_bRenderTextRegion;
    en_ptrfxRenderingEffect2D = ptrfx;
  }

  // The marker is made for both types, at the same placement as the text.
  CEditorPrimitiveRenderable *pre = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pre->SetShape(PRT_BOX, Vector3f(TFXE_MARKER_SIZE, TFXE_MARKER_SIZE, TFXE_MARKER_SIZE));
  pre->SetColor(TFXE_MARKER_COLOR);
  pre->as_penOwner = this;
  pre->Activate();
  pre->SetAbsolutePlacement(qvPlacement);
  en_pre = pre;
}

void CTextEffectEntity::OnUpdateProperties(CEntityProperties *pep) {
  CBaseEntity::OnUpdateProperties(pep);
  CTextEffectProperties *ptep = dynamic_cast<CTextEffectProperties *>(pep);
  if (ptep == nullptr) return;
  // When no aspect is found for the parent part, the renderables keep the parent they had.
  CAspect *pasParent = FindParentPartAspect(pep, ptep->ep_idParentPart);
  if (pasParent == nullptr) return;
  // The marker is not in this list, so it is not hung from the parent part; only the text is.
  CAspect *const apas[2] = {en_ptrfxRenderingEffect2D, en_ptrfxRenderingEffect3D};
  for (CAspect *pas : apas) {
    // The second test matters if the search returns one of this entity's own renderables: it must
    // not become its own parent.
    if (pas != nullptr && pas != pasParent) pas->SetParent(pasParent);
  }
}

void CTextEffectEntity::OnDelete(void) {
  // Other entities' aspects hanging from ours stay where they are.
  if (en_ptrfxRenderingEffect2D != nullptr) en_ptrfxRenderingEffect2D->DetachForeignChildren();
  if (en_ptrfxRenderingEffect3D != nullptr) en_ptrfxRenderingEffect3D->DetachForeignChildren();
  if (en_pre != nullptr) en_pre->DetachForeignChildren();
  // This must come after the three detachments, or the subtrees would take the other entities'
  // aspects with them.
  DeleteRenderables();
  CBaseEntity::OnDelete();
}

void CTextEffectEntity::OnBoot(void) {
  CBaseEntity::OnBoot();
  ForEachQueue([](CTextQueue &tq) { tq.Reset(); });
}

void CTextEffectEntity::RenderDebugTranslucent3D(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || en_ptrfxRenderingEffect3D == nullptr || en_pre == nullptr) return;
  // The box is the one OnCreate computed, in the object's own space; the placement set below puts
  // it into the world.
  const Box3f &box = en_ptrfxRenderingEffect3D->trfx_boxIn3D;
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  pgd->SetObjectPlacement(en_pre->GetAbsolutePlacement().ToMatrix());
  // Only the extents are passed, not the corners, which is enough for a box centred on its origin.
  // A width of 1 gives 1 x 0.75 x 1.
  gfxDrawShape(SGfxShape{GFX_SHAPE_BOX, Vector3f(box.x1 - box.x0, box.y1 - box.y0, box.z1 - box.z0)}, TFXE_BOX_COLOR,
               TRUE);
}

void CTextEffectEntity::OnWorldStarted(void) {
  CBaseEntity::OnWorldStarted();
  // At least one of the two text pointers is null here, and they are passed on without a test, so
  // asRejoinDomains has to accept null.
  asRejoinDomains(en_ptrfxRenderingEffect2D, this);
  asRejoinDomains(en_ptrfxRenderingEffect3D, this);
  asRejoinDomains(en_pre, this);
}

void CTextEffectEntity::GetPlacement(QuatVect &qvPlacement) const {
  // The text renderable comes before the marker, so once the text hangs from a parent part the
  // entity's placement is the text's. The casts give the three unrelated pointer types one common
  // type, which the conditional operator needs.
  const CAspect *pas = en_ptrfxRenderingEffect2D != nullptr ? static_cast<const CAspect *>(en_ptrfxRenderingEffect2D)
                       : en_ptrfxRenderingEffect3D != nullptr ? static_cast<const CAspect *>(en_ptrfxRenderingEffect3D)
                                                              : static_cast<const CAspect *>(en_pre);
  qvPlacement = pas != nullptr ? pas->GetAbsolutePlacement() : QuatVect::Identity();
}

void CTextEffectEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  CBaseEntity::CollectAspects(caAspects);
  if (en_ptrfxRenderingEffect2D != nullptr) caAspects.Add(en_ptrfxRenderingEffect2D);
  if (en_ptrfxRenderingEffect3D != nullptr) caAspects.Add(en_ptrfxRenderingEffect3D);
  if (en_pre != nullptr) caAspects.Add(en_pre);
}

// The queue lives inside the renderable, so the pointer is valid only until DeleteRenderables
// runs. Fetch it anew rather than keep it across OnCreate or OnDelete.
CTextQueue *CTextEffectEntity::GetQueue2D(void) const {
  return en_ptrfxRenderingEffect2D != nullptr ? &en_ptrfxRenderingEffect2D->trfx_tqTextQueue : nullptr;
}

CTextQueue *CTextEffectEntity::GetQueue3D(void) const {
  return en_ptrfxRenderingEffect3D != nullptr ? &en_ptrfxRenderingEffect3D->trfx_tqTextQueue : nullptr;
}

// The template can stay in this file because it is private and its callers are all here. The
// operation is called before this returns and is not stored, so the lambdas below may capture
// their arguments by reference.
template<class F> void CTextEffectEntity::ForEachQueue(F fOperation) {
  if (CTextQueue *ptq = GetQueue2D()) fOperation(*ptq);
  if (CTextQueue *ptq = GetQueue3D()) fOperation(*ptq);
}

// ---- script functions

void CTextEffectEntity::SetText(const Ptr<CTextEffectConfiguration> &ptfxc, const CString &strText,
                                BOOL bStayForever) {
  ForEachQueue([&](CTextQueue &tq) { tq.SetText(ptfxc, strText, bStayForever); });
}

void CTextEffectEntity::ClearText(const Ptr<CTextEffectConfiguration> &ptfxc) {
  ForEachQueue([&](CTextQueue &tq) { tq.ClearText(ptfxc); });
}

void CTextEffectEntity::ClearTextFade(const Ptr<CTextEffectConfiguration> &ptfxc) {
  ForEachQueue([&](CTextQueue &tq) { tq.ClearTextFade(ptfxc); });
}

void CTextEffectEntity::ClearAllTexts(void) {
  ForEachQueue([](CTextQueue &tq) { tq.ClearAllTexts(); });
}

void CTextEffectEntity::ClearAllTextsFade(void) {
  ForEachQueue([](CTextQueue &tq) { tq.ClearAllTextsFade(); });
}

void CTextEffectEntity::ShowBackgroundEffects(void) {
  ForEachQueue([](CTextQueue &tq) { tq.ShowBackgroundEffects(); });
}

void CTextEffectEntity::HideBackgroundEffects(void) {
  ForEachQueue([](CTextQueue &tq) { tq.HideBackgroundEffects(); });
}

// Get() is called for its effect on the member and its result is dropped; without that line a
// script could receive the superseded configuration.
Ptr<CTextEffectConfiguration> CTextEffectEntity::GetTextConfig(void) {
  // Reading it moves the stored pointer on to a replacement.
  en_ptfxConfiguration.Get();
  return en_ptfxConfiguration;
}

// ---- reflection

CDataType *CTextEffectProperties::mdGetDataType(void) const { return mdTypeOf<CTextEffectProperties>(); }
CDataType *CTextEffectEntity::mdGetDataType(void) const { return mdTypeOf<CTextEffectEntity>(); }

namespace {
// A new value in TextRenderingEffectTypes needs its row here as well.
constexpr SDeclEnumEntry _adeeTextRenderingEffectTypes[] = {
  {TRET_2D, "TRET_2D", "2D"},
  {TRET_3D, "TRET_3D", "3D"},
};
// Types and names are plain strings in the order of SetText's parameters, so a change to that
// signature must be repeated here by hand.
constexpr SDeclArgument _adaTfxeSetText[] = {
  {"Ptr<CTextEffectConfiguration>", "ptfxc"}, {"CString", "strText"}, {"BOOL", "bStayForever"}};
// Shared by ClearText and ClearTextFade, which take the same single argument.
constexpr SDeclArgument _adaTfxeClearText[] = {{"Ptr<CTextEffectConfiguration>", "ptfxc"}};

// mdByIndex names a record by its number in _adrTextEffectEntity: 0 and 1 are the two
// smart-pointer types. Other types are given by name.
constexpr SDeclMember _admTextEffectProperties[] = {
  MD_MEMBER(CTextEffectProperties, ep_ptfxConfiguration, mdByIndex(0)).Display("Effect configuration"),
  MD_MEMBER(CTextEffectProperties, ep_ptfxbcBackgroundConfig, mdByIndex(1)).Display("Effect background configuration"),
  MD_MEMBER(CTextEffectProperties, ep_strText, "CTransString").Display("Text"),
  MD_MEMBER(CTextEffectProperties, ep_tretEffectType, "TextRenderingEffectTypes").Display("Type"),
  MD_MEMBER(CTextEffectProperties, ep_fWidth, "FLOAT").Display("3D text width"),
  MD_MEMBER(CTextEffectProperties, ep_bFaceForward, "BOOL").Display("Face forward"),
  MD_MEMBER(CTextEffectProperties, ep_bDoubleSided, "BOOL").Display("Double sided"),
  MD_MEMBER(CTextEffectProperties, ep_bStayForever, "BOOL").Display("Stay forever"),
  MD_MEMBER(CTextEffectProperties, ep_bRenderTextRegion, "BOOL").Display("Render text region"),
  MD_MEMBER(CTextEffectProperties, ep_idParentPart, "IDENT").Display("Parent part"),
};
// The flags follow the ownership: the three renderables are owned and not copied, since two
// entities holding the same pointer would both delete it. The configurations are shared through
// Ptr and need no flags.
constexpr SDeclMember _admTextEffectEntity[] = {
  MD_MEMBER(CTextEffectEntity, en_ptrfxRenderingEffect2D, mdByIndex(2)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CTextEffectEntity, en_ptrfxRenderingEffect3D, mdByIndex(3)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CTextEffectEntity, en_pre, mdByIndex(4)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CTextEffectEntity, en_ptfxConfiguration, mdByIndex(0)),
  MD_MEMBER(CTextEffectEntity, en_ptfxbcBackgroundConfig, mdByIndex(1)),
};
// These are the numbers given to the methods' records below. A new script function needs its
// record there and its number here.
constexpr SDeclTypeLink _adtlTextEffectEntityMethods[] = {
  mdByIndex(10), mdByIndex(11), mdByIndex(12), mdByIndex(13), mdByIndex(14), mdByIndex(15), mdByIndex(16),
  mdByIndex(17)};

// The first argument of a numbered record is the number mdByIndex refers to: 0 to 4 for the
// pointer types, 10 to 17 for the methods. Renumbering one means changing the tables above too.
constexpr SDeclRecord _adrTextEffectEntity[] = {
  mdSmartPointerType(0, "Ptr<CTextEffectConfiguration>", "CTextEffectConfiguration"),
  mdSmartPointerType(1, "Ptr<CTextFXBcgConfig>", "CTextFXBcgConfig"),
  mdPointerType(2, "CTextRenderable2D*", "CTextRenderable2D"),
  mdPointerType(3, "CTextRenderingEffect3D*", "CTextRenderingEffect3D"),
  mdPointerType(4, "CEditorPrimitiveRenderable*", "CEditorPrimitiveRenderable"),
  mdEnum<TextRenderingEffectTypes>("TextRenderingEffectTypes", _adeeTextRenderingEffectTypes),
  // Level content may call them all: each acts on this entity's texts only.
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 10, CTextEffectEntity, SetText, "void", _adaTfxeSetText),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 11, CTextEffectEntity, ClearText, "void", _adaTfxeClearText),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 12, CTextEffectEntity, ClearTextFade, "void", _adaTfxeClearText),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 13, CTextEffectEntity, ClearAllTexts, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 14, CTextEffectEntity, ClearAllTextsFade, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 15, CTextEffectEntity, ShowBackgroundEffects, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 16, CTextEffectEntity, HideBackgroundEffects, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 17, CTextEffectEntity, GetTextConfig, mdByIndex(0)),
  mdStruct<CTextEffectProperties>("CTextEffectProperties")
    .Base("CBaseProperties")
    .Members(_admTextEffectProperties)
    .Display("Text effect"),
  mdStruct<CTextEffectEntity>("CTextEffectEntity")
    .Base("CBaseEntity")
    .Members(_admTextEffectEntity)
    .Methods(_adtlTextEffectEntityMethods),
};
}  // namespace

// Only the record array is handed over; the enum, argument, member and method tables are reached
// through its records.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/Effects/TextEffectEntity", _adrTextEffectEntity);
