// Reflection of the light sources, their kinds and the light-cache settings.
#include "Engine/Rendering/Lights/LightSource.h"
#include "Engine/Rendering/Lights/DistantLightSource.h"
#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Rendering/Lights/ProbeLightSource.h"
#include "Engine/Rendering/Lights/LightModulators.h"
#include "Engine/Rendering/Lights/LightList.h"
#include "Engine/Rendering/Domains/VisSectorList.h"
#include "Engine/Graphics/Texture/Probes/ProbeResource.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Model/Animators/GenericAnimator.h"
#include "Engine/Reflection/Declare/Declare.h"

// Called through a CLightSource pointer, this and the overrides below answer the concrete kind.
// CLightSource declares none of its own; it is abstract, since GiveToShader is pure.
CDataType *CDistantLightSource::mdGetDataType(void) const { return mdTypeOf<CDistantLightSource>(); }
CDataType *COmniLightSource::mdGetDataType(void) const { return mdTypeOf<COmniLightSource>(); }
CDataType *CSpotLightSource::mdGetDataType(void) const { return mdTypeOf<CSpotLightSource>(); }
CDataType *CProbeLightSource::mdGetDataType(void) const { return mdTypeOf<CProbeLightSource>(); }
// This kind adds no fields, yet it needs its own type so that it stays distinct from the other
// kinds.
CDataType *CStreaksLightSource::mdGetDataType(void) const { return mdTypeOf<CStreaksLightSource>(); }
CDataType *CAmbientModulator::mdGetDataType(void) const { return mdTypeOf<CAmbientModulator>(); }

namespace {
// The grid entry and this frame's command belong to this run's domain.
constexpr SDeclMember _admLightSource[] = {
  MD_MEMBER(CLightSource, ls_colDiffuse, "COLOR"),
  MD_MEMBER(CLightSource, ls_colAmbient, "COLOR"),
  MD_MEMBER(CLightSource, ls_bDarkLight, "BOOL"),
  MD_MEMBER(CLightSource, ls_bNoShadows, "BOOL"),
  MD_MEMBER(CLightSource, ls_bLightMap, "BOOL"),
  MD_MEMBER(CLightSource, ls_bDynamic, "BOOL"),
  MD_MEMBER(CLightSource, ls_iEntry, "INDEX").Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CLightSource, ls_boxInfluence, "Box3f"),
  MD_MEMBER(CLightSource, ls_vcolDiffuse, "Color3f"),
  MD_MEMBER(CLightSource, ls_bLinearFalloff, "BOOL"),
  MD_MEMBER(CLightSource, ls_pvslInitial, mdByIndex(5)).Flags(MDF_OWNS),
  MD_MEMBER(CLightSource, ls_pgaGenericAnimator, mdByIndex(0)),
};
// ls_aiViews is left out on purpose of this table: it lists views of the current frame, which mean
// nothing in a saved light.
constexpr SDeclMember _admDistantLightSource[] = {
  MD_MEMBER(CDistantLightSource, ls_boxAbsolute, "Box3f"),
};
// The projector's type is given by index, not by name: mdByIndex(1) is the Ptr<CTexture> record in
// _adrLights, which the spot light's table uses as well.
constexpr SDeclMember _admOmniLightSource[] = {
  MD_MEMBER(COmniLightSource, ls_fMaxRange, "FLOAT"),
  MD_MEMBER(COmniLightSource, ls_ptxProjector, mdByIndex(1)),
  MD_MEMBER(COmniLightSource, ls_fHotSpot, "FLOAT"),
};
// Only the members that the spot light itself declares stand here. ls_fMaxRange and
// ls_ptxProjector share their names with the omni light's, but they are separate fields, so a
// change to one table does not carry over to the other.
constexpr SDeclMember _admSpotLightSource[] = {
  MD_MEMBER(CSpotLightSource, ls_fMaxRange, "FLOAT"),
  MD_MEMBER(CSpotLightSource, ls_fInnerConeCos, "FLOAT"),
  MD_MEMBER(CSpotLightSource, ls_fOuterConeCos, "FLOAT"),
  MD_MEMBER(CSpotLightSource, ls_ptxProjector, mdByIndex(1)),
  MD_MEMBER(CSpotLightSource, ls_vProjMapping, "Vector4f"),
};
// mdByIndex(2) is the Ptr<CProbeResource> record in _adrLights.
constexpr SDeclMember _admProbeLightSource[] = {
  MD_MEMBER(CProbeLightSource, ls_ppr, mdByIndex(2)),
  MD_MEMBER(CProbeLightSource, ls_pixSize, "INDEX"),
  MD_MEMBER(CProbeLightSource, ls_bExportToGI, "BOOL"),
};
constexpr SDeclMember _admAmbientModulator[] = {
  MD_MEMBER(CAmbientModulator, ls_fModulator, "FLOAT"),
};
// Entries 3 and 4 of _adrLights, mdPostRead and mdPostCopy, are attached to CLightSource through
// these links. They reset the run-time fields and draw a new serial.
constexpr SDeclTypeLink _adtlLightSourceMethods[] = {mdByIndex(3), mdByIndex(4)};
// The first six records stand at the places, counted from zero, that mdByIndex uses above: 0 to 2
// are the smart pointers, 3 and 4 the methods, 5 the sector-list pointer. A record inserted among
// them shifts the later ones, so the member tables and method links must be changed with it. Each
// kind names CLightSource as its base and lists just what it adds; the streaks light adds nothing
// and so has no member table.
constexpr SDeclRecord _adrLights[] = {
  mdSmartPointerType(0, "Ptr<CGenericAnimator>", "CGenericAnimator"),
  mdSmartPointerType(1, "Ptr<CTexture>", "CTexture"),
  mdSmartPointerType(2, "Ptr<CProbeResource>", "CProbeResource"),
  MD_METHOD(3, CLightSource, mdPostRead, "void"),
  MD_METHOD(4, CLightSource, mdPostCopy, "void"),
  mdPointerType(5, "CVisSectorList*", "CVisSectorList"),
  mdStruct<CLightSource>("CLightSource").Base("CAspect").Members(_admLightSource).Methods(_adtlLightSourceMethods),
  mdStruct<CDistantLightSource>("CDistantLightSource").Base("CLightSource").Members(_admDistantLightSource),
  mdStruct<COmniLightSource>("COmniLightSource").Base("CLightSource").Members(_admOmniLightSource),
  mdStruct<CSpotLightSource>("CSpotLightSource").Base("CLightSource").Members(_admSpotLightSource),
  mdStruct<CProbeLightSource>("CProbeLightSource").Base("CLightSource").Members(_admProbeLightSource),
  mdStruct<CStreaksLightSource>("CStreaksLightSource").Base("CLightSource"),
  mdStruct<CAmbientModulator>("CAmbientModulator").Base("CLightSource").Members(_admAmbientModulator),
  MD_GLOBAL(ren_bRecacheLightsEveryFrame, "BOOL").Flags(MDGF_CONSOLEVAR),
  MD_FUNCTION(5, renUncacheLights, "void"),
  MD_FUNCTION(6, gfxOnChangePrebakedDynamicLights, "void"),
};
}  // namespace
// The tables above have internal linkage, so this block is what makes them reachable from outside
// this translation unit.
MD_DECLARE_BLOCK("Engine", "Rendering/Lights", _adrLights);
