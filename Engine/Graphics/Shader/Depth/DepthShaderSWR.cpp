/*
 * Draws depth on the software device from the combined state of the current surface list, ignoring
 * the shader arguments it is given. RenderDepth decides whether the list can be drawn, locks
 * coordinates and texels if it is textured, then locks the geometry and passes it all to
 * shaDrawSoftwareDepth. The service functions keep the shaders and the inverse arguments in one
 * shared structure, and the depth service also installs its shader for depth captures.
 */
#include "Engine/Graphics/Shader/Depth/DepthShaderSWR.h"
#include "Engine/Graphics/Shader/Depth/SoftwareDepthDrawing.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Shader/Render/DepthCapture.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/SurfaceRendering.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Declare/Declare.h"

SSoftwareDepthServices sha_sdsSoftwareDepth;

static constexpr SDeclMember _admInverseShaderArgsSWR[] = {
  MD_MEMBER(CInverseShaderArgsSWR, sp_idUVMap, "CShaderArgValUVMap").Display("uvmap").Alias("1"),
};
static constexpr SDeclRecord _adrDepthShaderSWR[] = {
  mdStruct<CDepthShaderSWR>("CDepthShaderSWR").Base("CShader"),
  mdStruct<CInverseShaderSWR>("CInverseShaderSWR").Base("CShader"),
  mdStruct<CInverseShaderArgsSWR>("CInverseShaderArgsSWR").Base("CShaderArgs").Members(_admInverseShaderArgsSWR),
};
MD_DECLARE_BLOCK("Engine", "Graphics/DepthShaderSWR", _adrDepthShaderSWR);

namespace {

// The texture's level-0 image where the software routine can sample it:
// 32-bit texels, power-of-two sides. Null otherwise.
const ULONG *SampleableImage(CTexture *ptex, PIX &pixWidth, PIX &pixHeight) {
  pixWidth = ptex->GetWidth();
  pixHeight = ptex->GetHeight();
  // A power of two has a single bit set: 64 & 63 is 0, while 48 & 47 is 32. Zero would pass the
  // bit test, hence the check for a positive size.
  const auto IsPowerOfTwo = [](PIX pix) { return pix > 0 && (pix & (pix - 1)) == 0; };
  if (!IsPowerOfTwo(pixWidth) || !IsPowerOfTwo(pixHeight)) return nullptr;
  return (const ULONG *)ptex->LockPixels(TEX_LOCK_READ);
}

}  // namespace

// ---- CDepthShaderSWR ----

CDepthShaderSWR::CDepthShaderSWR() { sh_psapPrototype = shaObtainArgsPrototype<CDummyShaderArgs>(); }
CDataType *CDepthShaderSWR::mdGetDataType(void) const { return mdTypeOf<CDepthShaderSWR>(); }
INDEX CDepthShaderSWR::Render(CShaderArgs *, ULONG) { return 0; }

INDEX CDepthShaderSWR::RenderDepth(CShaderArgs *, const FLOAT *, BOOL) {
  CGfxDeviceSWR *pgd = shaGetSoftwareDepthDevice();
  if (pgd == nullptr) return 0;
  SShaderState ss;
  shaGetCombinedShaderState(shaGetCurrentSurfaceList(), &ss);
  // A texture counts only together with a named UV map, since the map name is what leads to the
  // coordinate channel.
  const BOOL bTextured = ss.ptexTexture != nullptr && !ss.idUVMap.IsEmpty();
  const BOOL bAlphaTest = ss.fAlphaThreshold >= 0.0f;
  // A negative threshold means no alpha test. Surfaces that are neither opaque nor alpha tested
  // draw only if they are translucent and textured.
  if (!ss.bOpaque && !bAlphaTest && !(ss.eBlendType == GFU_BT_TRANSLUCENT && bTextured)) return 0;

  SSoftwareDepthGeometry sdg;
  // A pixel block made for this draw is given back after it.
  const BOOL bFreePixels = bTextured && !ss.ptexTexture->HasPixels();
  if (bTextured) {
    const INDEX iChannel = shaFindMapChannel(ss.idUVMap);
    // This return comes before the texture's pixels are touched, so there is nothing to give back
    // yet.
    if (iChannel < SHA_TEXCOORD0 || iChannel > SHA_TEXCOORD7) return 0;
    const FLOAT afTransform[4] = {ss.fStretchU, ss.fStretchV, ss.fOffsetU, ss.fOffsetV};
    // Texels are fetched only once the coordinates are usable, so a null sdg_pulTexels afterwards
    // stands for a failure of either.
    if (sdg.LockCoordinates(iChannel, afTransform)) {
      sdg.sdg_pulTexels = SampleableImage(ss.ptexTexture, sdg.sdg_pixTexWidth, sdg.sdg_pixTexHeight);
    }
    // Unusable coordinates or texels: an opaque surface draws without the
    // alpha test, anything else cannot show its shape and is skipped.
    if (sdg.sdg_pulTexels == nullptr) sdg.UnlockCoordinates();
  }
  INDEX iResult = 0;
  // Untextured lists and opaque ones go ahead without texels; a textured list that is not opaque
  // needs them. LockGeometry runs last, so a list skipped here never locks its positions or
  // indices.
  if ((!bTextured || sdg.sdg_pulTexels != nullptr || ss.bOpaque) && sdg.LockGeometry()) {
    sdg.sdg_bDoubleSided = ss.bDoubleSided;
    shaDrawSoftwareDepth(pgd, sdg, shaGetCaptureViewPlacement(), shaGetCaptureProjection());
    iResult = 1;
  }
  // The draw reads texels straight from the pixel block, so the block may be freed only after it.
  // This is reached when the geometry could not be locked as well.
  if (bFreePixels) ss.ptexTexture->FreePixels();
  return iResult;
}

// ---- CInverseShaderSWR and its arguments ----

CDataType *CInverseShaderArgsSWR::mdGetDataType(void) const { return mdTypeOf<CInverseShaderArgsSWR>(); }

void CInverseShaderArgsSWR::CopyFrom(const CShaderArgs &saOther) {
  const CInverseShaderArgsSWR *pisa = dynamic_cast<const CInverseShaderArgsSWR *>(&saOther);
  // Arguments of another type leave this object unchanged.
  if (pisa == nullptr) return;
  sp_idUVMap.CopyFrom(pisa->sp_idUVMap);
}

CShaderArgs *CInverseShaderArgsSWR::Clone(void) const { return shaCloneArgs(*this); }

CInverseShaderSWR::CInverseShaderSWR() { sh_psapPrototype = shaObtainArgsPrototype<CInverseShaderArgsSWR>(); }
CDataType *CInverseShaderSWR::mdGetDataType(void) const { return mdTypeOf<CInverseShaderSWR>(); }
INDEX CInverseShaderSWR::Render(CShaderArgs *, ULONG) { return 0; }
INDEX CInverseShaderSWR::RenderDepth(CShaderArgs *, const FLOAT *, BOOL) { return 0; }

// ---- Services ----

void svcStartDepthRendering(void) {
  shaSetDepthCaptureShader(shaObtainServiceShader<CDepthShaderSWR>(sha_sdsSoftwareDepth.sds_pshDepthShader));
}

void svcStopDepthRendering(void) {
  // The captures' shader is cleared before the service lets go of its own reference, so captures
  // are not left pointing at a shader the service has dropped.
  shaSetDepthCaptureShader(nullptr);
  sha_sdsSoftwareDepth.sds_pshDepthShader = nullptr;
}

void svcStartInverseRendering(void) {
  SSoftwareDepthServices &sds = sha_sdsSoftwareDepth;
  shaObtainServiceShader<CInverseShaderSWR>(sds.sds_pshInverseShader);
  // Starting again while the arguments exist keeps them, along with any UV map set on them.
  if (sds.sds_psaInverseArgs == nullptr) {
    sds.sds_psaInverseArgs = memNewTypedObject<CInverseShaderArgsSWR>(mdTypeOf<CInverseShaderArgsSWR>());
  }
}

void svcStopInverseRendering(void) {
  SSoftwareDepthServices &sds = sha_sdsSoftwareDepth;
  obDeleteObject(sds.sds_psaInverseArgs);
  // Clearing the pointer after the delete lets a later start create fresh arguments.
  sds.sds_psaInverseArgs = nullptr;
  sds.sds_pshInverseShader = nullptr;
}
