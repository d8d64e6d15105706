// The reflected types of the object analyser and its record. The element's
// state is rebuilt every frame, so none of it is stored.
#include "Game/Hud/Elements/Analyzer/AnalyzeObject.h"
#include "Engine/Reflection/Declare/Declare.h"

// Each override names its own class, so a record or element reached through a base pointer still
// answers with the type of the object it really is. A class derived from one of these needs its
// own override, or it would pass for its parent.
CDataType *CAnalyzeObjectParams::mdGetDataType(void) const { return mdTypeOf<CAnalyzeObjectParams>(); }
CDataType *CAnalyzeObject::mdGetDataType(void) const { return mdTypeOf<CAnalyzeObject>(); }

namespace {
// The macro fixes the owning class, so a row gives only the member, its type and its display text.
// It is undefined right after the table.
#define AOP_PARAM(Member, Type, strDisplay) MD_MEMBER(CAnalyzeObjectParams, Member, Type).Display(strDisplay)
// Types are given as text or as mdByIndex(n), which points at the smart pointer row numbered n in
// _adrAnalyzeObject below. The noise texture, for instance, takes mdByIndex(2), which is
// Ptr<CTexture>. A member whose C++ type changes needs its row changed too.
constexpr SDeclMember _admAnalyzeObjectParams[] = {
  AOP_PARAM(aop_pspShaderPreset, mdByIndex(0), "Shader preset"),
  AOP_PARAM(aop_idModifiedColorProperty, "IDENT", "Modified color property"),
  AOP_PARAM(aop_pppAnalyze, mdByIndex(1), "Analyze post processing"),
  AOP_PARAM(aop_fFocusingDuration, "FLOAT", "Focusing duration"),
  AOP_PARAM(aop_fScanningDuration, "FLOAT", "Scanning duration"),
  AOP_PARAM(aop_f2DPulsatingDuration, "FLOAT", "2D Pulsating duration"),
  AOP_PARAM(aop_ct2DPulsating, "INDEX", "2D Pulsating times"),
  AOP_PARAM(aop_f3DPulsatingDuration, "FLOAT", "3D Pulsating duration"),
  AOP_PARAM(aop_ct3DPulsating, "INDEX", "3D Pulsating times"),
  AOP_PARAM(aop_fFadeOutDuration, "FLOAT", "Fade out duration"),
  AOP_PARAM(aop_fPPIntroduce, "FLOAT", "Postprocessing introduce duration"),
  AOP_PARAM(aop_fPPRemove, "FLOAT", "Postprocessing remove duration"),
  AOP_PARAM(aop_col3DOverlay, "COLOR", "3D overlay color"),
  AOP_PARAM(aop_col2DOverlayMin, "COLOR", "2D overlay color min"),
  AOP_PARAM(aop_col2DOverlayMax, "COLOR", "2D overlay color max"),
  AOP_PARAM(aop_col2DOverlayInterlace, "COLOR", "2D overlay color interlace"),
  AOP_PARAM(aop_colFocusEdgeMin, "COLOR", "2D focus edge color min"),
  AOP_PARAM(aop_colFocusEdgeMax, "COLOR", "2D focus edge color max"),
  AOP_PARAM(aop_colScanEdge, "COLOR", "Scan edge color"),
  AOP_PARAM(aop_colFocusBorder, "COLOR", "Focus border color"),
  AOP_PARAM(aop_ctHighlightedEdges, "INDEX", "Highlighted scan edges"),
  AOP_PARAM(aop_vFocuseSource, "Vector2f", "Focus edge source"),
  AOP_PARAM(aop_ptxNoise, mdByIndex(2), "Noise texture"),
  AOP_PARAM(aop_colNoiseMin, "COLOR", "Noise color min"),
  AOP_PARAM(aop_colNoiseMax, "COLOR", "Noise color max"),
  AOP_PARAM(aop_pbsAnalyze, mdByIndex(3), "Sound"),
};
#undef AOP_PARAM
// The numbers 0 to 3 are what the member table refers to, so renumbering a pointer row means
// changing the matching mdByIndex as well.
constexpr SDeclRecord _adrAnalyzeObject[] = {
  mdSmartPointerType(0, "Ptr<CShaderPreset>", "CShaderPreset"),
  mdSmartPointerType(1, "Ptr<CPostProcessingPreset>", "CPostProcessingPreset"),
  mdSmartPointerType(2, "Ptr<CTexture>", "CTexture"),
  mdSmartPointerType(3, "Ptr<CBaseSound>", "CBaseSound"),
  mdStruct<CAnalyzeObjectParams>("CAnalyzeObjectParams")
    .Base("CHudElementParams").Display("Analyze object").Members(_admAnalyzeObjectParams),
  mdStruct<CAnalyzeObject>("CAnalyzeObject").Base("CHudElement").Display("Analyze object"),
};
}  // namespace
// The tables are local to this file, so this block is what hands them to the reflection system.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Hud/Elements/Analyzer/AnalyzeObject", _adrAnalyzeObject);
