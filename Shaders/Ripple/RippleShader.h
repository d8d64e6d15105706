#pragma once
// The ripple shader: rippling transparent surfaces (water, glass, force
// fields). Up to four sliding normal maps are summed into a rippled
// normal, which displaces the screen-projected lookups of a refraction
// texture (what lies behind) and of a reflection texture (a planar
// reflection or a cube map); a Fresnel factor mixes the two. Without a
// reflection texture the object's light probe is reflected. One pass; it
// takes part in the depth pass only when opaque; no skinning, no bake.

#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"
#include "Engine/Base/Time/Time.h"

#define RIPPLE_LAYERS 4

// The members of one bump layer, as one record of references.
struct SRippleLayer {
  CShaderArgValTexture &rl_ptxBumpMap;
  CShaderArgValUVMap &rl_idBumpUVMap;
  CShaderArgValFLOAT &rl_fBumpHeight;    // 0.03, 0..4
  CShaderArgValFLOAT &rl_fBumpSpeedU;
  CShaderArgValFLOAT &rl_fBumpSpeedV;
  CShaderArgValFLOAT &rl_fBumpRotation;  // degrees
  CShaderArgValFLOAT &rl_fBumpStretchU;  // 1.0
  CShaderArgValFLOAT &rl_fBumpStretchV;  // 1.0
};

class CRippleShaderArgs : public CShaderCommonParams {
public:
  CShaderArgValTexture sp_ptxRefraction;   // "refraction texture"
  CShaderArgValTexture sp_ptxReflection;   // "reflection texture"
  CShaderArgValCOLOR sp_colReflection;     // "reflection color", opaque white
  CShaderArgValFLOAT sp_fRefractBlur;      // "refraction blur", 0..1
  CShaderArgValFLOAT sp_fReflectBlur;      // "reflection blur", 0..1
  CShaderArgValFLOAT sp_fFresnelPower;     // "fresnel power", 1.0, 0..5
  // Bump layer 1 ("1 bump map", "1 bump uvmap", ...).
  CShaderArgValTexture sp_ptxBumpMap1;
  CShaderArgValUVMap sp_idBumpUVMap1;
  CShaderArgValFLOAT sp_fBumpHeight1, sp_fBumpSpeedU1, sp_fBumpSpeedV1, sp_fBumpRotation1;
  CShaderArgValFLOAT sp_fBumpStretchU1, sp_fBumpStretchV1;
  // Bump layer 2 ("2 bump map", "2 bump uvmap", ...).
  CShaderArgValTexture sp_ptxBumpMap2;
  CShaderArgValUVMap sp_idBumpUVMap2;
  CShaderArgValFLOAT sp_fBumpHeight2, sp_fBumpSpeedU2, sp_fBumpSpeedV2, sp_fBumpRotation2;
  CShaderArgValFLOAT sp_fBumpStretchU2, sp_fBumpStretchV2;
  // Bump layer 3 ("3 bump map", "3 bump uvmap", ...).
  CShaderArgValTexture sp_ptxBumpMap3;
  CShaderArgValUVMap sp_idBumpUVMap3;
  CShaderArgValFLOAT sp_fBumpHeight3, sp_fBumpSpeedU3, sp_fBumpSpeedV3, sp_fBumpRotation3;
  CShaderArgValFLOAT sp_fBumpStretchU3, sp_fBumpStretchV3;
  // Bump layer 4 ("4 bump map", "4 bump uvmap", ...).
  CShaderArgValTexture sp_ptxBumpMap4;
  CShaderArgValUVMap sp_idBumpUVMap4;
  CShaderArgValFLOAT sp_fBumpHeight4, sp_fBumpSpeedU4, sp_fBumpSpeedV4, sp_fBumpRotation4;
  CShaderArgValFLOAT sp_fBumpStretchU4, sp_fBumpStretchV4;

  CRippleShaderArgs();
  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderArgs &saOther) override;
  void CheckUVMaps(INDEX ctUVMaps, const IDENT *aidUVMaps) override;
  // The ranges of the members, full bright off, the alpha threshold to 0..1.
  void Validate(void) override;
  CShaderArgs *Clone(void) const override;
  // Arguments stored with the shade blend load as multiply, and say so.
  void mdPostRead(void);
  void mdPostChange(void) { Validate(); }
  // Validates, then warns about bump maps that are not normal maps.
  void mdVerify(void);
  // Bump layer 0..3.
  SRippleLayer Layer(INDEX iLayer);
};

class CRippleShader : public CShader {
public:
  CRippleShader();
  CDataType *mdGetDataType(void) const override;
  // The draws made (2 for a blended double-sided surface); 0 for a bake or
  // a refraction or reflection texture that is a canvas; -1 when the
  // programs cannot draw on the GL device.
  INDEX Render(CShaderArgs *psa, ULONG ulRenderFlags) override;
  // Opaque surfaces only, without texture, never into shadow buffers.
  INDEX RenderDepth(CShaderArgs *psa, const FLOAT *afDepthRange, BOOL bShadow) override;
  // The common state; bump layer 1 for kind 2, layers 2 to 4 for kinds 13
  // to 15.
  void GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) override;
};

// The pixel programs by what the surface has.
#define RIPPLE_PS_PLANAR 0             // refraction, planar reflection
#define RIPPLE_PS_CUBE 1               // refraction, cube reflection
#define RIPPLE_PS_PLANAR_NO_REFRACTION 2
#define RIPPLE_PS_CUBE_NO_REFRACTION 3
#define RIPPLE_PIXEL_PROGRAMS 4

// The pixel program for a surface: whether it has a refraction texture,
// and whether its reflection is a cube map (the light probe counts as one).
INDEX shaRipplePixelProgram(BOOL bRefraction, BOOL bCubeReflection);
// A layer's offset along one axis at a time, for a speed in texture units
// per second: the fraction of the period 1 / speed that has passed, times
// the speed. 0 for speed 0.
FLOAT shaRippleLayerOffset(const Time &tm, FLOAT fSpeed);

// The handles of the service "RippleShader"; 0 where nothing is declared.
struct SRippleShaderPrograms {
  INDEX rsp_iVertex = 0;
  INDEX rsp_aiPixel[RIPPLE_PIXEL_PROGRAMS] = {};
};
extern SRippleShaderPrograms sha_rspRipplePrograms;

// Service start: on the GL device, declares the vertex program and the four
// pixel programs (the common macros, then each program's own); an
// unreadable source is logged as an error and leaves them undeclared.
void svcStartRippleShader(void);
// Service stop: deletes every handle.
void svcStopRippleShader(void);
