// The reflected glue of the water rippler.
#include "ProcRender/WaterRippler/WaterRippler.h"
#include "ProcRender/WaterRippler/WaterRipplerRenderable.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Declare/Declare.h"

// Gives the type of this class itself, the one declared with CRenderable as its base in the table
// below.
CDataType *CWaterRipplerRenderable::mdGetDataType(void) const { return mdTypeOf<CWaterRipplerRenderable>(); }

namespace {
// A type is named by its text, except for the shore map, whose smart pointer type is entry 0 of
// _adrWaterRippler.
constexpr SDeclMember _admWaterRipplerParams[] = {
  MD_MEMBER(CWaterRipplerParams, dsp_fWaveSpeed, "FLOAT").Display("Wave speed"),
  MD_MEMBER(CWaterRipplerParams, dsp_fDampingFactor, "FLOAT").Display("Damping factor"),
  MD_MEMBER(CWaterRipplerParams, dsp_fRainDensity, "FLOAT").Display("Rain density"),
  MD_MEMBER(CWaterRipplerParams, dsp_fRainPower, "FLOAT").Display("Raindrop power"),
  MD_MEMBER(CWaterRipplerParams, dsp_slBumpMapWidth, "SLONG").Display("Bump map width"),
  MD_MEMBER(CWaterRipplerParams, dsp_slBumpMapHeight, "SLONG").Display("Bump map height"),
  MD_MEMBER(CWaterRipplerParams, dsp_ptxShoreMap, mdByIndex(0)).Display("Shore map"),
};
// Describes the elements of the array type at index 1, through which a rippler's pending
// distortions are reflected.
constexpr SDeclMember _admWaterDistortion[] = {
  MD_MEMBER(SWaterDistortion, wd_fStrength, "FLOAT"),
  MD_MEMBER(SWaterDistortion, wd_vRadius, "Vector2f"),
  MD_MEMBER(SWaterDistortion, wd_vPosition, "Vector2f"),
};
// The serial number, last time, average step, buffer index and reset count are left out: they are
// running state that a step rebuilds or the constructor sets.
constexpr SDeclMember _admWaterRippler[] = {
  MD_MEMBER(CWaterRippler, wr_boxRelative, "Box3f"),
  MD_MEMBER(CWaterRippler, wr_dspParams, "CWaterRipplerParams"),
  MD_MEMBER(CWaterRippler, wr_avDistortions, mdByIndex(1)),
  MD_MEMBER(CWaterRippler, wr_iDistortionWraparound, "INDEX"),
  MD_MEMBER(CWaterRippler, wr_ptxBumpMap, mdByIndex(0)),
  MD_MEMBER(CWaterRippler, wr_iHeightAxis, "INDEX"),
};
// Index 2 is the plain pointer type, so the renderable refers to a rippler without a smart
// pointer.
constexpr SDeclMember _admWaterRipplerRenderable[] = {
  MD_MEMBER(CWaterRipplerRenderable, srr_boxRelative, "Box3f"),
  MD_MEMBER(CWaterRipplerRenderable, srr_psrRippler, mdByIndex(2)),
};
// The first three entries are what mdByIndex(0) to mdByIndex(2) refer to in the member tables.
// Moving or inserting an entry before them means renumbering those uses.
constexpr SDeclRecord _adrWaterRippler[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdStaticStackArrayType(1, "CStaticStackArray<SWaterDistortion>", "SWaterDistortion"),
  mdPointerType(2, "CWaterRippler*", "CWaterRippler"),
  mdStruct<CWaterRipplerParams>("CWaterRipplerParams").Members(_admWaterRipplerParams),
  mdStruct<SWaterDistortion>("SWaterDistortion").Members(_admWaterDistortion),
  mdStruct<CWaterRippler>("CWaterRippler").Members(_admWaterRippler),
  mdStruct<CWaterRipplerRenderable>("CWaterRipplerRenderable").Base("CRenderable").Members(_admWaterRipplerRenderable),
  MD_GLOBAL(wtr_ctMaxSources, "INDEX").Flags(MDGF_CONSOLEVAR | MDGF_SAVED),
};
}  // namespace
// Ties the table to the ProcRender module; a new type or global of the rippler goes into the
// table, not here.
MD_DECLARE_BLOCK("ProcRender", "ProcRender/WaterRippler", _adrWaterRippler);
