/*
 * Places, sorts and draws one effect instance, er_ei, which does the particle work itself.
 * Collecting makes a render command with its sort key and distance; Render and RenderDepth both
 * end in RenderParticles, which finds a placement and a velocity and hands them to the instance
 * together with er_boxBoundingAbs. That box is in world space, and the local box is derived from
 * it on request. The script methods are mostly thin calls into er_ei, and the tables at the end
 * publish them to reflection.
 */
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ExecutionModes.h"
#include "Engine/Model/Animators/GenericAnimator.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Entities/Entity.h"
#include <algorithm>
#include <cmath>

// Effects get occlusion tests.
BOOL ren_bEffectOcclusion = TRUE;

CEffectVelocityProvider::~CEffectVelocityProvider() = default;

CEffectRenderable::CEffectRenderable() { re_mlMirrorLevel = ML_EFFECTS; }

// The velocity provider belongs to this object and is deleted with it, so one provider given to
// two effects would end with the first. The placement provider is not deleted here; its lifetime
// is its maker's concern.
CEffectRenderable::~CEffectRenderable() {
  CEffectVelocityProvider *pcvp = er_hcvpVelocityProvider.Get();
  if (pcvp != nullptr) {
    delete pcvp;
    er_hcvpVelocityProvider = nullptr;
  }
  er_pgaGenericAnimator = nullptr;
}

CDataType *CEffectRenderable::mdGetDataType(void) const { return mdTypeOf<CEffectRenderable>(); }

void CEffectRenderable::OnPlacementChanged(const QuatVect &qvOld, const QuatVect &qvNew) {
  CRenderable::OnPlacementChanged(qvOld, qvNew);
  er_ei.OnPlacementChanged(qvNew);
}

// Gives the local axis-aligned box that encloses the world box. Unless the axes line up it is
// larger than the world box, so it suits tests that may err on the large side.
Box3f CEffectRenderable::GetBoundingBox(void) const {
  if (er_boxBoundingAbs.IsEmpty()) return Box3f::Empty();
  const Matrix34f m = GetAbsolutePlacement().ToMatrix();
  // For a pure rotation the transpose is the inverse. Its rows are the local axes in world terms,
  // which is what HalfAlong expects.
  const Matrix33f mT = m.Rotation().Transposed();
  const Vector3f vCenter = mT * (er_boxBoundingAbs.Center() - m.Translation());
  const Vector3f vExtent = er_boxBoundingAbs.Size();
  // Each local axis spans half the absolute extents weighted by how much
  // of every world axis it holds.
  auto HalfAlong = [&](const Vector3f &vAxis) {
    // For a world box 2 units a side and an object turned 45 degrees about Y, local X gets 0.5 *
    // (0.707 * 2 + 0.707 * 2) = 1.41 and local Y gets 1.
    return 0.5f * (std::fabs(vAxis.x) * vExtent.x + std::fabs(vAxis.y) * vExtent.y + std::fabs(vAxis.z) * vExtent.z);
  };
  const Vector3f vHalf(HalfAlong(mT.Row(0)), HalfAlong(mT.Row(1)), HalfAlong(mT.Row(2)));
  return Box3f(vCenter - vHalf, vCenter + vHalf);
}

Box3f CEffectRenderable::GetBoundingBoxAbs(void) const {
  return er_boxBoundingAbs.IsEmpty() ? Box3f::Empty() : er_boxBoundingAbs;
}

// Depends on the instance's stretch as well as on the effect, and is 0 while no effect is set.
FLOAT CEffectRenderable::GetCullingDistance(void) const {
  CEffect *pef = er_ei.GetEffect();
  return pef != nullptr ? pef->GetFadeOutDistance(er_ei.ei_fEffectStretch) : 0.0f;
}

CObjRenCmd *CEffectRenderable::CollectRenderCommands(void) {
  CObjRenCmd *porc = CreateObjRenCmd(GetCullingDistance(), 0.0f, FALSE);
  if (porc == nullptr) return nullptr;
  // Batching needs both the instance's own flag and the global switch, which RenderDepth turns off
  // around its draw.
  const BOOL bBatched = er_ei.ei_bBatched && prt_bAllowBatching;
  porc->rc_ulSortKey = bBatched ? RCK_BATCHEDPARTICLES : RCK_TRANSLUCENT;
  // Farther first; a sort priority draws it later, as if it were nearer.
  porc->rc_fDistance = -porc->rc_fDistance;
  const CEffect *pef = er_ei.ei_pefEffect.Get();
  // At distance 50 with a priority of 10 the key is -50 + 10 = -40, so the effect sorts as if it
  // were 40 away.
  if (pef != nullptr) porc->rc_fDistance += pef->ef_fAddSortPriority;
  CollectLights(porc);
  // A batched effect draws no pixels of its own (the flush draws them), so a
  // query around its draw would find it hidden every other frame.
  if (ren_bEffectOcclusion && !bBatched) AddOcclusionTest(porc);
  return porc;
}

void CEffectRenderable::RenderDepth(FLOAT fLODDistance, FLOAT fFadeDistance, const FLOAT *pfDepthRange,
                                    BOOL bShadow) {
  (void)fLODDistance;
  (void)fFadeDistance;
  // ef_bCastsShadows decides for every depth pass that comes through here, whether or not bShadow
  // is set.
  const CEffect *pef = er_ei.ei_pefEffect.Get();
  if (pef == nullptr || !pef->ef_bCastsShadows) return;
  // sed is not passed to any call, so it can act on the draw only by existing meanwhile: keep it
  // alive until RenderParticles returns.
  CShaderExecDepth sed;
  if (pfDepthRange != nullptr) {
    sed.sed_afDepthRange[0] = pfDepthRange[0];
    sed.sed_afDepthRange[1] = pfDepthRange[1];
  }
  sed.sed_bShadow = bShadow;
  // Depth passes never batch: the particles draw at once.
  const BOOL bAllowBatching = prt_bAllowBatching;
  prt_bAllowBatching = FALSE;
  // There is no render command to take LOD values from, so both are fixed at 1.
  RenderParticles(1.0f, 1.0f);
  // The saved value goes back, not TRUE, so a caller that had already switched batching off keeps
  // it off.
  prt_bAllowBatching = bAllowBatching;
}

void CEffectRenderable::UpdatePlacementModifiers(void) { er_ei.Reset(); }

// Needs a command, since both LOD values are read from it.
void CEffectRenderable::Render(CObjRenCmd *porc) {
  RenderParticles(porc->GetLODDistance(), porc->GetLODSizeScale());
}

// The first source that exists wins: the provider, then the parent, then zero. An effect with
// neither counts as standing still even while it is being moved.
Vector3f CEffectRenderable::FindVelocity(void) {
  CEffectVelocityProvider *pcvp = er_hcvpVelocityProvider.Get();
  if (pcvp != nullptr) return pcvp->GetEffectVelocity();
  if (as_pasParent != nullptr) return as_pasParent->GetLinearVelocity();
  return Vector3f(0, 0, 0);
}

// The attachment's model-space matrix made orthonormal: the first axis
// normalised, the third across the first two, the second across the third
// and the first.
static Matrix33f OrthonormalAxes(const Matrix33f &m) {
  auto Normalised = [](const Vector3f &v) {
    const FLOAT fLen = Length(v);
    // The cap keeps the factor finite for a vector of no length, which then stays zero.
    return v * (fLen > 0.0f ? std::min(1.0f / fLen, 3e38f) : 3e38f);
  };
  // Scale and shear drop out here, as the conversion to a quaternion in FindPlacement needs a pure
  // rotation. Only the first axis is sure to keep its direction: columns (2, 0, 0) and (1, 1, 0)
  // give X (1, 0, 0), Z (0, 0, 1) and Y (0, 1, 0). The result is right-handed even for a mirrored
  // matrix.
  const Vector3f vX = Normalised(m.Column(0));
  const Vector3f vZ = Normalised(Cross(vX, m.Column(1)));
  const Vector3f vY = Normalised(Cross(vZ, vX));
  return Matrix33f::FromColumns(vX, vY, vZ);
}

// Looks for the placement in order: the provider, the attachment on a parent model, the object's
// own placement. Only the provider can make this FALSE, and then nothing is drawn. pmrOwner is set
// only when there is no provider and the parent is a model.
BOOL CEffectRenderable::FindPlacement(QuatVect &qvPlacement, CModelRenderable *&pmrOwner) {
  pmrOwner = nullptr;
  CEffectPlacementProvider *pfxpp = er_hfxppPlacementProvider.Get();
  if (pfxpp != nullptr) return pfxpp->GetEffectPlacement(er_idAttachment, qvPlacement);
  qvPlacement = GetAbsolutePlacement();
  CRenderable *preParent = dynamic_cast<CRenderable *>(as_pasParent);
  // The static_cast below rests on this type check.
  if (preParent == nullptr || !mdIsDerivedFrom(preParent->mdGetDataType(), mdTypeOf<CModelRenderable>())) {
    return TRUE;
  }
  CModelRenderable *pmr = static_cast<CModelRenderable *>(preParent);
  pmrOwner = pmr;
  Matrix34f mAttachment;
  // An attachment that is unset or not found is no failure: the effect uses its own absolute
  // placement, and pmrOwner still names the model.
  if (er_idAttachment.IsEmpty() || !pmr->GetAttachmentPlacement(er_idAttachment, mAttachment, FALSE)) return TRUE;
  const Matrix33f mAxes = OrthonormalAxes(mAttachment.Rotation());
  const QuatVect qvAttachment(mthMatrixToQuaternion(mAxes), mAttachment.Translation());
  // The attachment is in the model's space, so the model's placement goes on the left. The
  // effect's own placement relative to its parent plays no part.
  qvPlacement = pmr->GetAbsolutePlacement() * qvAttachment;
  return TRUE;
}

void CEffectRenderable::RenderParticles(FLOAT fLODDistance, FLOAT fLODSizeScale) {
  static const IDENT idRender("Render particles");
  CProfileScope ps(idRender);
  const Vector3f vVelocity = FindVelocity();
  QuatVect qvPlacement;
  CModelRenderable *pmrOwner = nullptr;
  if (!FindPlacement(qvPlacement, pmrOwner)) return;
  // The shader gets the object's own placement and box, while the particles get qvPlacement; the
  // two can differ when a provider or an attachment is in use.
  shaSetObjectPlacement(GetAbsolutePlacement().ToMatrix(), GetBoundingBox(), TRUE, FALSE);
  GiveLightsToShader();
  er_ei.ei_bOnGround = er_bOnGround;
  CGenericAnimator *pga = er_pgaGenericAnimator.Get();
  // An animator sets the power at each draw, so a value from SetEffectPower lasts only until the
  // next draw while one is attached.
  if (pga != nullptr) er_ei.ei_fEffectPower = pga->GetValue();
  // The instance gets the LOD distance both plain and scaled: 20 with a size scale of 1.5 is
  // passed as 20 and 30.
  er_ei.Render(er_boxBoundingAbs, qvPlacement, vVelocity, fLODDistance, fLODDistance * fLODSizeScale, pmrOwner);
}

void CEffectRenderable::SetParticleEffect(CEffect *pef, FLOAT fStretch, FLOAT fPower) {
  er_ei.SetEffect(pef, fStretch, fPower, er_boxBoundingAbs, GetAbsolutePlacement());
}

// ---- script methods

void CEffectRenderable::SetEffect(const Ptr<CEffect> &pef, FLOAT fStretch, FLOAT fPower) {
  SetParticleEffect(pef.Get(), fStretch, fPower);
}
// Scripts pass the warm start as an INDEX; any value but 0 turns it on.
void CEffectRenderable::StartEffect(INDEX iWarmStart) { er_ei.StartEffect(iWarmStart != 0, GetAbsolutePlacement()); }
void CEffectRenderable::EnableEmitting(INDEX iWarmStart) {
  er_ei.EnableEmitting(iWarmStart != 0, GetAbsolutePlacement());
}
void CEffectRenderable::StopEffect(void) { er_ei.StopEffect(); }
void CEffectRenderable::DisableEmitting(void) { er_ei.DisableEmitting(); }
FLOAT CEffectRenderable::GetDyingTime(void) { return er_ei.GetDyingTime(); }
FLOAT CEffectRenderable::GetExistanceTime(void) { return er_ei.GetExistanceTime(); }
void CEffectRenderable::SetEffectPower(FLOAT fPower) { er_ei.ei_fEffectPower = fPower; }
void CEffectRenderable::SetRelevantEntity(const Handle<CEntity> &hen) { er_ei.ei_henRelevantEntity = hen; }
void CEffectRenderable::Clear(void) { er_ei.Clear(); }
void CEffectRenderable::SetModelAttachment(const IDENT &idAttachment) { er_idAttachment = idAttachment; }
Box3f CEffectRenderable::GetBoundingBoxScript(void) { return GetBoundingBox(); }
Box3f CEffectRenderable::GetBoundingBoxAbsScript(void) { return GetBoundingBoxAbs(); }
// Scripts get a plain 1 or 0 in place of the number TestRay returns.
INDEX CEffectRenderable::CheckRay(void) { return TestRay() != 0.0f ? 1 : 0; }

void CEffectRenderable::SetOwner(const CMetaPointer &mpOwner) {
  // The renderer reads the owner as an entity: anything else is refused.
  const CMetaPointer mp = mdResolveMetaPointer(mpOwner);
  // A refused pointer leaves the earlier owner in place, so this method cannot be used to clear
  // it.
  if (!mp.IsValid() || !mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<CEntity>())) return;
  as_penOwner = static_cast<CEntity *>(mp.mp_pvObject);
}

void CEffectRenderable::SetAbsPlacement(const QuatVect &qvAbsolute) {
  if (as_pasParent == nullptr) {
    SetAbsolutePlacement(qvAbsolute);
    return;
  }
  // A child is placed relative to its parent, so the world placement is converted with where the
  // parent is now. With an unrotated parent at (10, 0, 0), a target of (12, 0, 0) becomes (2, 0,
  // 0), and later moves of the parent carry the effect along.
  SetRelativePlacement(asRelativePlacement(as_pasParent->GetAbsolutePlacement(), qvAbsolute));
}

// ---- reflection

namespace {
constexpr SDeclArgument _adaSetEffect[] = {{"Ptr<CEffect>", "pef"}, {"FLOAT", "fStretch"}, {"FLOAT", "fPower"}};
constexpr SDeclArgument _adaWarmStart[] = {{"INDEX", "iWarmStart"}};
constexpr SDeclArgument _adaPower[] = {{"FLOAT", "fPower"}};
constexpr SDeclArgument _adaRelevant[] = {{"Handle<CEntity>", "hen"}};
constexpr SDeclArgument _adaAttachment[] = {{"IDENT", "idAttachment"}};
constexpr SDeclArgument _adaOwner[] = {{"CMetaPointer", "mpOwner"}};
constexpr SDeclArgument _adaPlacement[] = {{"QuatVect", "qvAbsolute"}};

// The indices 2, 3 and 4 point at the two provider handles and the animator pointer in
// _adrEffectRenderable.
constexpr SDeclMember _admEffectRenderable[] = {
  MD_MEMBER(CEffectRenderable, er_ei, "CEffectInstance"),
  MD_MEMBER(CEffectRenderable, er_boxBoundingAbs, "Box3f"),
  MD_MEMBER(CEffectRenderable, er_idAttachment, "IDENT").Display("Attachment"),
  MD_MEMBER(CEffectRenderable, er_hfxppPlacementProvider, mdByIndex(2)),
  MD_MEMBER(CEffectRenderable, er_hcvpVelocityProvider, mdByIndex(3)),
  MD_MEMBER(CEffectRenderable, er_bOnGround, "BOOL").Display("On ground"),
  MD_MEMBER(CEffectRenderable, er_pgaGenericAnimator, mdByIndex(4)),
};
// These are the numbers of the method records below. A new method needs its number here as well as
// its own record, or the class is not linked to it.
constexpr SDeclTypeLink _adtlMethods[] = {
  mdByIndex(10), mdByIndex(11), mdByIndex(12), mdByIndex(13), mdByIndex(14), mdByIndex(15),
  mdByIndex(16), mdByIndex(17), mdByIndex(18), mdByIndex(19), mdByIndex(20), mdByIndex(21),
  mdByIndex(22), mdByIndex(23), mdByIndex(24), mdByIndex(25)};

// Types and methods share one numbering, with 0 to 4 for the types and 10 to 25 for the methods,
// so a new record must take a free number. Argument tables can be shared: StartEffect and
// EnableEmitting both use _adaWarmStart.
constexpr SDeclRecord _adrEffectRenderable[] = {
  mdSmartPointerType(0, "Ptr<CEffect>", "CEffect"),
  mdHandleType(1, "Handle<CEntity>", "CEntity"),
  mdHandleType(2, "Handle<CEffectPlacementProvider>", "CEffectPlacementProvider"),
  mdHandleType(3, "Handle<CEffectVelocityProvider>", "CEffectVelocityProvider"),
  mdSmartPointerType(4, "Ptr<CGenericAnimator>", "CGenericAnimator"),
  MD_METHOD(10, CEffectRenderable, SetEffect, "void", _adaSetEffect),
  MD_METHOD(11, CEffectRenderable, StartEffect, "void", _adaWarmStart),
  MD_METHOD(12, CEffectRenderable, EnableEmitting, "void", _adaWarmStart),
  MD_METHOD(13, CEffectRenderable, StopEffect, "void"),
  MD_METHOD(14, CEffectRenderable, DisableEmitting, "void"),
  MD_METHOD(15, CEffectRenderable, GetDyingTime, "FLOAT"),
  MD_METHOD(16, CEffectRenderable, GetExistanceTime, "FLOAT"),
  MD_METHOD(17, CEffectRenderable, SetEffectPower, "void", _adaPower),
  MD_METHOD(18, CEffectRenderable, SetRelevantEntity, "void", _adaRelevant),
  MD_METHOD(19, CEffectRenderable, Clear, "void"),
  MD_METHOD(20, CEffectRenderable, SetModelAttachment, "void", _adaAttachment),
  // Scripts know the two box queries by the renderable's own names.
  mdFunctionType<&CEffectRenderable::GetBoundingBoxScript>(21, "CEffectRenderable", "GetBoundingBox", "Box3f"),
  mdFunctionGlobal<&CEffectRenderable::GetBoundingBoxScript>("CEffectRenderable::GetBoundingBox", 21),
  mdFunctionType<&CEffectRenderable::GetBoundingBoxAbsScript>(22, "CEffectRenderable", "GetBoundingBoxAbs", "Box3f"),
  mdFunctionGlobal<&CEffectRenderable::GetBoundingBoxAbsScript>("CEffectRenderable::GetBoundingBoxAbs", 22),
  MD_METHOD(23, CEffectRenderable, CheckRay, "INDEX"),
  MD_METHOD(24, CEffectRenderable, SetOwner, "void", _adaOwner),
  MD_METHOD(25, CEffectRenderable, SetAbsPlacement, "void", _adaPlacement),
  mdStruct<CEffectVelocityProvider>("CEffectVelocityProvider").Base("CObject"),
  mdStruct<CEffectRenderable>("CEffectRenderable").Base("CRenderable").Members(_admEffectRenderable)
    .Methods(_adtlMethods),
  MD_GLOBAL(ren_bEffectOcclusion, "BOOL").Flags(MDGF_CONSOLEVAR),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Rendering/EffectRenderable", _adrEffectRenderable);
