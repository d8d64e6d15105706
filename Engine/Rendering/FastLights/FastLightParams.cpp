/*
 * Keeps the parameters of a fast light usable over their whole life: values are repaired after a
 * read, a projector that is no cube map is rejected after an edit, and a copy gets offset curves
 * of its own. The destructor and the copy rely on each object being the sole owner of its three
 * curves, while the projector is shared through a Ptr. The tables at the end declare the fields
 * and the two hooks to the reflection.
 */
#include "Engine/Rendering/FastLights/FastLightParams.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataType.h"
#include <cmath>

CDataType *CFastLightParams::mdGetDataType(void) const { return mdTypeOf<CFastLightParams>(); }

CFastLightParams::~CFastLightParams() {
  for (CGraph **ppgr : {&flp_pgrOffsetX, &flp_pgrOffsetY, &flp_pgrOffsetZ}) {
    grDeleteGraph(*ppgr);
    *ppgr = nullptr;
  }
}

// Frees the old curve before cloning, so the source must not be the destination's own curve. A
// null source leaves the destination null.
static void CopyGraph(CGraph *&pgrDest, const CGraph *pgrSource) {
  grDeleteGraph(pgrDest);
  pgrDest = pgrSource != nullptr ? pgrSource->Clone() : nullptr;
}

void CFastLightParams::CopyFrom(const CFastLightParams &flpOther) {
  // Without this, a self-copy would delete each curve in CopyGraph and then clone the freed one.
  if (&flpOther == this) return;
  flp_gradColor = flpOther.flp_gradColor;
  flp_ptxProjector = flpOther.flp_ptxProjector;
  flp_fFallOff = flpOther.flp_fFallOff;
  flp_fSmoothness = flpOther.flp_fSmoothness;
  flp_fAnimationDuration = flpOther.flp_fAnimationDuration;
  flp_bRandomizeAnimation = flpOther.flp_bRandomizeAnimation;
  CopyGraph(flp_pgrOffsetX, flpOther.flp_pgrOffsetX);
  CopyGraph(flp_pgrOffsetY, flpOther.flp_pgrOffsetY);
  CopyGraph(flp_pgrOffsetZ, flpOther.flp_pgrOffsetZ);
  flp_fXAnimationLoopPeriod = flpOther.flp_fXAnimationLoopPeriod;
  flp_fYAnimationLoopPeriod = flpOther.flp_fYAnimationLoopPeriod;
  flp_fZAnimationLoopPeriod = flpOther.flp_fZAnimationLoopPeriod;
  flp_fShadowHotSpot = flpOther.flp_fShadowHotSpot;
  flp_flatAnimType = flpOther.flp_flatAnimType;
  flp_bExportToGI = flpOther.flp_bExportToGI;
  flp_bLinearFalloff = flpOther.flp_bLinearFalloff;
}

// NaN and both infinities are replaced; a finite value passes whatever its sign or size, so a
// fall-off of -5 is kept here and raised to 0 only in CFastLightRenCmd::Execute.
static void SafeFloat(FLOAT &f, FLOAT fDefault) {
  if (!std::isfinite(f)) f = fDefault;
}

// The fallbacks repeat the member initialisers of the class, so a changed default has to be
// changed in both places.
void CFastLightParams::mdPostRead(void) {
  SafeFloat(flp_fFallOff, 20.0f);
  SafeFloat(flp_fSmoothness, 0.0f);
  SafeFloat(flp_fAnimationDuration, 0.0f);
  SafeFloat(flp_fXAnimationLoopPeriod, 1.0f);
  SafeFloat(flp_fYAnimationLoopPeriod, 1.0f);
  SafeFloat(flp_fZAnimationLoopPeriod, 1.0f);
  SafeFloat(flp_fShadowHotSpot, 1.0f);
  // Values such as -1 or 3 lie outside the enum. The test uses its first and last entries as
  // bounds, so an entry added past FLAT_STOP_ON_END needs the upper bound moved.
  if (flp_flatAnimType < FLAT_DISAPPEAR_ON_END || flp_flatAnimType > FLAT_STOP_ON_END) {
    flp_flatAnimType = FLAT_DISAPPEAR_ON_END;
  }
}

// Neither argument is looked at: the projector is checked whichever member was edited.
void CFastLightParams::mdPostChange(CMetaPointer, CMetaPointer) {
  // Reading the reference follows a reloaded texture to its successor.
  CTexture *ptx = flp_ptxProjector.Get();
  if (ptx == nullptr || (ptx->GetFlags() & TXF_CUBEMAP)) return;
  conWarning("Projector texture '%1' in '%2' is must be a cube-map!\n", obGetOwningFileName(ptx),
             CString::FromObjectAddress(this, mdGetDataType()->GetNameText()));
  flp_ptxProjector = nullptr;
}

namespace {
constexpr SDeclEnumEntry _adeeFastLightAnimType[] = {
  {FLAT_DISAPPEAR_ON_END, "FLAT_DISAPPEAR_ON_END", "Disappear on end"},
  {FLAT_LOOPING, "FLAT_LOOPING", "Looping"},
  {FLAT_STOP_ON_END, "FLAT_STOP_ON_END", "Stop on end"},
};
// The curves carry MDF_OWNS to match the destructor, which deletes them. mdByIndex(0) names the
// Ptr<CTexture> record numbered 0 in _adrFastLightParams.
constexpr SDeclMember _admFastLightParams[] = {
  MD_MEMBER(CFastLightParams, flp_gradColor, "CGradient4f").Display("Color"),
  MD_MEMBER(CFastLightParams, flp_ptxProjector, mdByIndex(0)).Display("Projector cube-map"),
  MD_MEMBER(CFastLightParams, flp_fFallOff, "FLOAT").Display("Fall off"),
  MD_MEMBER(CFastLightParams, flp_fSmoothness, "FLOAT").Display("Smoothness"),
  MD_MEMBER(CFastLightParams, flp_fAnimationDuration, "FLOAT").Display("Animation duration"),
  MD_MEMBER(CFastLightParams, flp_bRandomizeAnimation, "BOOL").Display("Randomize animation"),
  MD_MEMBER(CFastLightParams, flp_pgrOffsetX, "CGraph*").Display("Light source animation X").Flags(MDF_OWNS),
  MD_MEMBER(CFastLightParams, flp_pgrOffsetY, "CGraph*").Display("Light source animation Y").Flags(MDF_OWNS),
  MD_MEMBER(CFastLightParams, flp_pgrOffsetZ, "CGraph*").Display("Light source animation Z").Flags(MDF_OWNS),
  MD_MEMBER(CFastLightParams, flp_fXAnimationLoopPeriod, "FLOAT").Display("Animation X looping period"),
  MD_MEMBER(CFastLightParams, flp_fYAnimationLoopPeriod, "FLOAT").Display("Animation Y looping period"),
  MD_MEMBER(CFastLightParams, flp_fZAnimationLoopPeriod, "FLOAT").Display("Animation Z looping period"),
  MD_MEMBER(CFastLightParams, flp_fShadowHotSpot, "FLOAT").Display("Shimmering start distance"),
  MD_MEMBER(CFastLightParams, flp_flatAnimType, "FastLightAnimType").Display("Animation type"),
  MD_MEMBER(CFastLightParams, flp_bExportToGI, "BOOL").Display("Export to GI"),
  MD_MEMBER(CFastLightParams, flp_bLinearFalloff, "BOOL").Display("GI linear fall off"),
};
constexpr SDeclArgument _adaPostChange[] = {{"CMetaPointer", "mpMember"}, {"CMetaPointer", "mpChanged"}};
// These numbers are the ones given to MD_METHOD below; both places have to change together.
constexpr SDeclTypeLink _adtlFastLightParamsMethods[] = {mdByIndex(1), mdByIndex(2)};
constexpr SDeclRecord _adrFastLightParams[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  MD_METHOD(1, CFastLightParams, mdPostRead, "void"),
  MD_METHOD(2, CFastLightParams, mdPostChange, "void", _adaPostChange),
  mdEnum<FastLightAnimType>("FastLightAnimType", _adeeFastLightAnimType),
  mdStruct<CFastLightParams>("CFastLightParams")
    .Base("CResource")
    .Members(_admFastLightParams)
    .Methods(_adtlFastLightParamsMethods),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Rendering/FastLightParams", _adrFastLightParams);
