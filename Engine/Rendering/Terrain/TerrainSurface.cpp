/*
 * Evaluates the colouring rules of a terrain surface and declares their types to the reflection
 * system. A layer's height and slope constraints each multiply one coverage factor, so they can be
 * applied one after another to the same value, while the layer's colour is looked up separately
 * from its tint and optional texture. Edits reach the surface through its post-change method,
 * which hands an import over to the editor code. The tables at the end refer to each other by
 * position, so their order matters as much as their content.
 */
#include "Engine/Rendering/Terrain/TerrainSurface.h"
#include "Debug/Editor/Terrain/TerrainSurfaceImport.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Graphics/Texture/Bakers/Base/BakerNoise.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The random value each layer and constraint carries (editors key their
// previews on it).
FLOAT NewLayerRandom(void) { return (FLOAT)rand() / 32767.0f; }

}  // namespace

// The remaining members take their defaults from the header, so a new constraint is switched off
// until someone sets tlc_bApply.
CTerrainLayerConstraint::CTerrainLayerConstraint() : tlc_fRandom(NewLayerRandom()) {}

// Scales the factor by the part of the fade that lies behind the limit. With value 10, fade 4 and
// no noise, a rising constraint at x = 11 is 1 past the limit and multiplies by 0.25; a falling
// one does the same at x = 9.
void CTerrainLayerConstraint::Apply(BOOL bRising, FLOAT fU, FLOAT fV, FLOAT fX, FLOAT &fFactor) const {
  if (!tlc_bApply) return;
  // Subtracting 0.5 centres samples of 0 to 1, so noise 0.1 moves the limit by at most 0.05 either
  // way.
  const FLOAT fDisplace = (texSampleBakerNoise(fU, fV, tlc_fStretch, nullptr) - 0.5f) * tlc_fNoise;
  // The displacement has the same sense in both directions: a positive one lets more through,
  // whether the constraint is rising or falling.
  const FLOAT fPast = bRising ? fX + fDisplace - tlc_fValue : tlc_fValue - (fX - fDisplace);
  FLOAT fPassed;
  if (tlc_fFade == 0.0f) {
    // No fade is a step; dividing would make 0 / 0 a NaN.
    fPassed = fPast >= 0.0f ? 1.0f : 0.0f;
  } else {
    // The NaN test has to come before the clamp, because comparisons with a NaN are false and
    // std::clamp cannot be relied on to remove it.
    fPassed = fPast / tlc_fFade;
    // A NaN from content covers nothing.
    fPassed = std::isnan(fPassed) ? 0.0f : std::clamp(fPassed, 0.0f, 1.0f);
  }
  // Multiplying means a factor already at 0 stays 0, whatever later constraints let through.
  fFactor *= fPassed;
}

// The four constraints draw their own random values before the layer draws its one, so each new
// layer takes five numbers from rand().
CTerrainLayer::CTerrainLayer() : tl_fRandom(NewLayerRandom()) { tl_aChildren.SetAllocationStep(16); }
// A copied layer keeps the random values of its source, its constraints and children included,
// instead of drawing new ones.
CTerrainLayer::CTerrainLayer(const CTerrainLayer &other) = default;
CTerrainLayer &CTerrainLayer::operator=(const CTerrainLayer &other) = default;
CTerrainLayer::~CTerrainLayer() = default;

COLOR CTerrainLayer::GetColorAt(FLOAT fU, FLOAT fV) const {
  COLOR colTexel = 0;
  CTexture *ptx = tl_ptxTexture.Get();
  // Without a texture, or when no texel can be read, the plain layer colour is the answer. A
  // stretch of 4 turns u = 0.5 into 2.0, so larger stretches repeat the texture more often.
  if (ptx == nullptr || !texSampleNearestTexel(ptx, fU * tl_fColorTextureStretch, fV * tl_fColorTextureStretch, colTexel)) {
    return tl_colColor;
  }
  return colMultiply(tl_colColor, colTexel);
}

CDataType *CTerrainSurface::mdGetDataType(void) const { return mdTypeOf<CTerrainSurface>(); }

// Only the changed member matters here; the first argument is ignored.
void CTerrainSurface::mdPostChange(CMetaPointer, CMetaPointer mpChanged) {
  // A null object means the caller named no member, and that counts as a possible change of the
  // import name. Edits of other members stop here.
  if (mpChanged.mp_pvObject != nullptr && mpChanged.mp_pvObject != &ps_strImportSrf) return;
  edtImportChangedTerrainSurface(*this);
}

namespace {

constexpr SDeclMember _admTerrainLayerConstraint[] = {
  MD_MEMBER(CTerrainLayerConstraint, tlc_bApply, "BOOL").Display("Apply").Alias("1"),
  MD_MEMBER(CTerrainLayerConstraint, tlc_fValue, "FLOAT").Display("Value").Alias("2"),
  MD_MEMBER(CTerrainLayerConstraint, tlc_fFade, "FLOAT").Display("Fade").Alias("3"),
  MD_MEMBER(CTerrainLayerConstraint, tlc_fNoise, "FLOAT").Display("Noise").Alias("4"),
  MD_MEMBER(CTerrainLayerConstraint, tlc_fStretch, "FLOAT").Display("Noise stretch").Alias("6"),
  MD_MEMBER(CTerrainLayerConstraint, tlc_fRandom, "FLOAT").Alias("5"),
};
// mdByIndex(0) and mdByIndex(1) are positions in _adrTerrainSurface: the texture pointer type and
// the child array type. Aliases are unique within the table but do not follow member order.
constexpr SDeclMember _admTerrainLayer[] = {
  MD_MEMBER(CTerrainLayer, tl_strName, "CString").Display("Name").Alias("8"),
  MD_MEMBER(CTerrainLayer, tl_colColor, "COLOR").Display("Color").Alias("2"),
  MD_MEMBER(CTerrainLayer, tl_ptxTexture, mdByIndex(0)).Display("Color texture").Alias("15"),
  MD_MEMBER(CTerrainLayer, tl_fColorTextureStretch, "FLOAT").Display("Color texture stretch").Alias("16"),
  MD_MEMBER(CTerrainLayer, tl_fCoverage, "FLOAT").Display("Coverage").Alias("10"),
  MD_MEMBER(CTerrainLayer, tl_fNoise, "FLOAT").Display("Noise").Alias("11"),
  MD_MEMBER(CTerrainLayer, tl_fNoiseStretch, "FLOAT").Display("Noise stretch").Alias("12"),
  MD_MEMBER(CTerrainLayer, tl_ptxNoise, mdByIndex(0)).Display("Noise texture").Alias("13"),
  MD_MEMBER(CTerrainLayer, tl_tlcMinHeight, "CTerrainLayerConstraint").Display("Min height").Alias("3"),
  MD_MEMBER(CTerrainLayer, tl_tlcMaxHeight, "CTerrainLayerConstraint").Display("Max height").Alias("4"),
  MD_MEMBER(CTerrainLayer, tl_tlcMinSlope, "CTerrainLayerConstraint").Display("Min slope").Alias("5"),
  MD_MEMBER(CTerrainLayer, tl_tlcMaxSlope, "CTerrainLayerConstraint").Display("Max slope").Alias("6"),
  MD_MEMBER(CTerrainLayer, tl_aChildren, mdByIndex(1)).Display("Child layers").Alias("1"),
  MD_MEMBER(CTerrainLayer, tl_fRandom, "FLOAT").Alias("14"),
};
constexpr SDeclMember _admTerrainSurface[] = {
  MD_MEMBER(CTerrainSurface, ts_colCanvasColor, "COLOR").Display("Canvas color").Alias("7"),
  MD_MEMBER(CTerrainSurface, ts_tlMainTerrainLayer, "CTerrainLayer").Display("Main layer").Alias("1"),
  MD_MEMBER(CTerrainSurface, ps_strImportSrf, "CString").Display("Import .srf").Alias("5"),
  MD_MEMBER(CTerrainSurface, ps_strLastImportSrf, "CString").Alias("6"),
};
constexpr SDeclArgument _adaTerrainSurfacePostChange[] = {{"CMetaPointer", "mpMember"}, {"CMetaPointer", "mpChanged"}};
constexpr SDeclTypeLink _adtlTerrainSurfaceMethods[] = {mdByIndex(2)};
// The first three records carry their own position as first argument and are referred to by it, so
// inserting or moving one means changing those numbers and each mdByIndex above.
constexpr SDeclRecord _adrTerrainSurface[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdStaticStackArrayType(1, "CStaticStackArray<CTerrainLayer>", "CTerrainLayer"),
  MD_METHOD(2, CTerrainSurface, mdPostChange, "void", _adaTerrainSurfacePostChange),
  mdStruct<CTerrainLayerConstraint>("CTerrainLayerConstraint").Members(_admTerrainLayerConstraint),
  mdStruct<CTerrainLayer>("CTerrainLayer").Members(_admTerrainLayer),
  mdStruct<CTerrainSurface>("CTerrainSurface").Base("CResource").Display("Terrain surface")
    .Members(_admTerrainSurface).Methods(_adtlTerrainSurfaceMethods),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Rendering/TerrainSurface", _adrTerrainSurface);
