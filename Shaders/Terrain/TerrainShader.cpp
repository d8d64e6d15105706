/*
 * Supplies the terrain shader's arguments, with their defaults, copying and upgrade after a read,
 * and the fixed state the shader reports. The arguments describe a mask, five coloured texture
 * layers and two shade textures, each with its own UV map, scale and offset. After a read,
 * mdPostRead brings old layer colours to the present scale and then validates. The reported state
 * depends on none of these arguments.
 */
#include "Shaders/Terrain/TerrainShader.h"
#include "Engine/Graphics/Shader/Args/ShaderArgRanges.h"

// UV scales start at 1, which leaves the coordinates as they are, and the five layer colours at
// half grey. Members not listed, such as offsets and textures, take their types' own defaults.
CTerrainShaderArgs::CTerrainShaderArgs()
  : ts_fMulMaskU(1.0f), ts_fMulMaskV(1.0f), ts_colLayer1(SHA_HALF_GREY), ts_fMulLyr1U(1.0f), ts_fMulLyr1V(1.0f),
    ts_colLayer2(SHA_HALF_GREY), ts_fMulLyr2U(1.0f), ts_fMulLyr2V(1.0f), ts_colLayer3(SHA_HALF_GREY),
    ts_fMulLyr3U(1.0f), ts_fMulLyr3V(1.0f), ts_colLayer4(SHA_HALF_GREY), ts_fMulLyr4U(1.0f), ts_fMulLyr4V(1.0f),
    ts_colLayer5(SHA_HALF_GREY), ts_fMulLyr5U(1.0f), ts_fMulLyr5V(1.0f), ts_fMulShd1U(1.0f), ts_fMulShd1V(1.0f),
    ts_fMulShd2U(1.0f), ts_fMulShd2V(1.0f) {}

CDataType *CTerrainShaderArgs::mdGetDataType(void) const { return mdTypeOf<CTerrainShaderArgs>(); }

// A failed cast leaves this object unchanged. The copy goes member by member, so a member added to
// the class is not carried over until it gets a line here.
void CTerrainShaderArgs::CopyFrom(const CShaderArgs &saOther) {
  const CTerrainShaderArgs *p = dynamic_cast<const CTerrainShaderArgs *>(&saOther);
  if (p == nullptr) return;
  ts_ptxMask.CopyFrom(p->ts_ptxMask);
  ts_idUVMapM.CopyFrom(p->ts_idUVMapM);
  ts_fMulMaskU.CopyFrom(p->ts_fMulMaskU);
  ts_fMulMaskV.CopyFrom(p->ts_fMulMaskV);
  ts_fAddMaskU.CopyFrom(p->ts_fAddMaskU);
  ts_fAddMaskV.CopyFrom(p->ts_fAddMaskV);
  ts_colLayer1.CopyFrom(p->ts_colLayer1);
  ts_ptxLayer1.CopyFrom(p->ts_ptxLayer1);
  ts_idUVMapL1.CopyFrom(p->ts_idUVMapL1);
  ts_fMulLyr1U.CopyFrom(p->ts_fMulLyr1U);
  ts_fMulLyr1V.CopyFrom(p->ts_fMulLyr1V);
  ts_fAddLyr1U.CopyFrom(p->ts_fAddLyr1U);
  ts_fAddLyr1V.CopyFrom(p->ts_fAddLyr1V);
  ts_fRotLyr1.CopyFrom(p->ts_fRotLyr1);
  ts_colLayer2.CopyFrom(p->ts_colLayer2);
  ts_ptxLayer2.CopyFrom(p->ts_ptxLayer2);
  ts_idUVMapL2.CopyFrom(p->ts_idUVMapL2);
  ts_fMulLyr2U.CopyFrom(p->ts_fMulLyr2U);
  ts_fMulLyr2V.CopyFrom(p->ts_fMulLyr2V);
  ts_fAddLyr2U.CopyFrom(p->ts_fAddLyr2U);
  ts_fAddLyr2V.CopyFrom(p->ts_fAddLyr2V);
  ts_fRotLyr2.CopyFrom(p->ts_fRotLyr2);
  ts_colLayer3.CopyFrom(p->ts_colLayer3);
  ts_ptxLayer3.CopyFrom(p->ts_ptxLayer3);
  ts_idUVMapL3.CopyFrom(p->ts_idUVMapL3);
  ts_fMulLyr3U.CopyFrom(p->ts_fMulLyr3U);
  ts_fMulLyr3V.CopyFrom(p->ts_fMulLyr3V);
  ts_fAddLyr3U.CopyFrom(p->ts_fAddLyr3U);
  ts_fAddLyr3V.CopyFrom(p->ts_fAddLyr3V);
  ts_fRotLyr3.CopyFrom(p->ts_fRotLyr3);
  ts_colLayer4.CopyFrom(p->ts_colLayer4);
  ts_ptxLayer4.CopyFrom(p->ts_ptxLayer4);
  ts_idUVMapL4.CopyFrom(p->ts_idUVMapL4);
  ts_fMulLyr4U.CopyFrom(p->ts_fMulLyr4U);
  ts_fMulLyr4V.CopyFrom(p->ts_fMulLyr4V);
  ts_fAddLyr4U.CopyFrom(p->ts_fAddLyr4U);
  ts_fAddLyr4V.CopyFrom(p->ts_fAddLyr4V);
  ts_colLayer5.CopyFrom(p->ts_colLayer5);
  ts_ptxLayer5.CopyFrom(p->ts_ptxLayer5);
  ts_idUVMapL5.CopyFrom(p->ts_idUVMapL5);
  ts_fMulLyr5U.CopyFrom(p->ts_fMulLyr5U);
  ts_fMulLyr5V.CopyFrom(p->ts_fMulLyr5V);
  ts_fAddLyr5U.CopyFrom(p->ts_fAddLyr5U);
  ts_fAddLyr5V.CopyFrom(p->ts_fAddLyr5V);
  ts_ptxShade1.CopyFrom(p->ts_ptxShade1);
  ts_idUVMapS1.CopyFrom(p->ts_idUVMapS1);
  ts_fMulShd1U.CopyFrom(p->ts_fMulShd1U);
  ts_fMulShd1V.CopyFrom(p->ts_fMulShd1V);
  ts_fAddShd1U.CopyFrom(p->ts_fAddShd1U);
  ts_fAddShd1V.CopyFrom(p->ts_fAddShd1V);
  ts_ptxShade2.CopyFrom(p->ts_ptxShade2);
  ts_idUVMapS2.CopyFrom(p->ts_idUVMapS2);
  ts_fMulShd2U.CopyFrom(p->ts_fMulShd2U);
  ts_fMulShd2V.CopyFrom(p->ts_fMulShd2V);
  ts_fAddShd2U.CopyFrom(p->ts_fAddShd2U);
  ts_fAddShd2V.CopyFrom(p->ts_fAddShd2V);
}

CShaderArgs *CTerrainShaderArgs::Clone(void) const { return shaCloneArgs(*this); }

// The class format from which layer colours are stored at their strength.
#define TSA_FORMAT_COLORS_KEPT 3

void CTerrainShaderArgs::mdPostRead(void) {
  // Layer colours read from a format before 3 are halved here. Content in format 3 or later has to
  // skip this, or its colours would end up at half their strength.
  if (WasReadBefore(TSA_FORMAT_COLORS_KEPT)) {
    // Pointers, so that the halving changes the members and not copies.
    for (CShaderArgValCOLOR *psav : {&ts_colLayer1, &ts_colLayer2, &ts_colLayer3, &ts_colLayer4, &ts_colLayer5}) {
      psav->value = shaHalveColor(psav->value);
    }
  }
  Validate();
}

CDataType *CTerrainShader::mdGetDataType(void) const { return mdTypeOf<CTerrainShader>(); }

// The arguments and the kind are ignored: terrain reports as opaque, full bright, single sided and
// without bones, and gives no texture whatever the kind.
void CTerrainShader::GetShaderState(CShaderArgs *, SShaderState *pss, INDEX) {
  if (pss == nullptr) return;
  pss->iMaxBones = 0;
  pss->bOpaque = TRUE;
  pss->bDoubleSided = FALSE;
  pss->bFullBright = TRUE;
  // Negative means no alpha test, in step with the opaque blend type.
  pss->fAlphaThreshold = -1.0f;
  pss->eBlendType = GFU_BT_OPAQUE;
  pss->eDepthCompare = GFX_LESS_EQUAL;
  pss->ClearTexture();
}
