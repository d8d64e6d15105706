/*
 * Gives billboard surfaces their default arguments, copies them member by member and answers state
 * queries from them. A query comes in through the base's GetShaderState, which passes only
 * arguments of this class on to FillState.
 */
#include "Shaders/Billboard/BillBoardShader.h"

// Stretches start at 1, leaving texture coordinates unscaled. The blend colour has the same grey
// as the constant one, but its alpha is 0x80, about half.
CBillBoardShaderArgs::CBillBoardShaderArgs()
  : sp_colConstant(SHA_HALF_GREY), sp_bFaceForward(TRUE), sp_fBaseStretchU(1.0f), sp_fBaseStretchV(1.0f),
    sp_colBlend(0x807F7F7FUL), sp_fBlendStretchU(1.0f), sp_fBlendStretchV(1.0f) {}

CDataType *CBillBoardShaderArgs::mdGetDataType(void) const { return mdTypeOf<CBillBoardShaderArgs>(); }

void CBillBoardShaderArgs::CopyFrom(const CShaderArgs &saOther) {
  const CBillBoardShaderArgs *p = dynamic_cast<const CBillBoardShaderArgs *>(&saOther);
  // Arguments of another class change nothing, not even the common members. A new member must be
  // added to the list below, or copies will miss it.
  if (p == nullptr) return;
  CShaderCommonParams::CopyFrom(saOther);
  sp_colConstant.CopyFrom(p->sp_colConstant);
  sp_idColorMap.CopyFrom(p->sp_idColorMap);
  sp_bFaceForward.CopyFrom(p->sp_bFaceForward);
  sp_bHalfForward.CopyFrom(p->sp_bHalfForward);
  sp_ptxBase.CopyFrom(p->sp_ptxBase);
  sp_idBaseUVMap.CopyFrom(p->sp_idBaseUVMap);
  sp_fBaseStretchU.CopyFrom(p->sp_fBaseStretchU);
  sp_fBaseStretchV.CopyFrom(p->sp_fBaseStretchV);
  sp_fBaseOffsetU.CopyFrom(p->sp_fBaseOffsetU);
  sp_fBaseOffsetV.CopyFrom(p->sp_fBaseOffsetV);
  sp_colBlend.CopyFrom(p->sp_colBlend);
  sp_ptxBlend.CopyFrom(p->sp_ptxBlend);
  sp_idBlendUVMap.CopyFrom(p->sp_idBlendUVMap);
  sp_fBlendStretchU.CopyFrom(p->sp_fBlendStretchU);
  sp_fBlendStretchV.CopyFrom(p->sp_fBlendStretchV);
  sp_fBlendOffsetU.CopyFrom(p->sp_fBlendOffsetU);
  sp_fBlendOffsetV.CopyFrom(p->sp_fBlendOffsetV);
}

CShaderArgs *CBillBoardShaderArgs::Clone(void) const { return shaCloneArgs(*this); }

CDataType *CBillBoardShader::mdGetDataType(void) const { return mdTypeOf<CBillBoardShader>(); }

// Registers the billboard skinning program keeps for other constants.
#define BBS_RESERVED_REGISTERS 16

void CBillBoardShader::FillState(const CBillBoardShaderArgs &sa, SShaderState *pss) {
  // Must come first: it clears the texture that the next call reports. The blend texture isn't
  // reported.
  FillCommonState(sa, pss, shaBoneLimitBeside(BBS_RESERVED_REGISTERS));
  shaReportStateTexture(pss, sa.sp_ptxBase, sa.sp_idBaseUVMap,
                        sa.sp_fBaseStretchU, sa.sp_fBaseStretchV, sa.sp_fBaseOffsetU, sa.sp_fBaseOffsetV);
}
