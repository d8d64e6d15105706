// The sample level's frame from the player's start, 1280 x 720, on llvmpipe
// with 4 threads, against a raw GL loop on the same context that draws the
// same triangles at the same size: one forward pass into a canvas of the
// same format and sample count as the game's scene, one textured, lit
// program per surface for the lights that reach it (the sun, the spot and
// the omni light) and one shadow map for the sun, then the resolve into the
// window and the swap.
//
// The program starts once in the process and runs the level as Vimo does;
// a free camera holds the view where the player stands a moment after the
// start. After a warm-up, from 5 s of game time, three runs of frames are
// timed. The next frame's lit surfaces are captured as the game draws them
// (their vertices, indices, placements, base textures with their filtering,
// and lights, read back from GL), and the raw loop then draws them in three
// runs of the same number of frames. Where the
// process measures the frame later in the level, the game then goes on to
// 60 s of game time and times three runs of the same view again (a frame
// that grows slower as the level runs shows there). Each of the three
// repetitions of a case reports one run: the time of one frame.
//
//   ./VimoBench --benchmark_filter=SampleLevelFrame
#include "bench/Runner/BenchDrawCheck.h"
#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/BenchTable.h"
#include "bench/Rendering/FrameWorkTrace.h"
#include "Engine/Core/Signing/SigningInstallationKey.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Core/Startup/ApplicationMain.h"
#include "Engine/Core/Startup/CoreMain.h"
#include "Engine/Core/Startup/EngineMain.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Core/Threads/FrameCallbacks.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Input/Controllers/SystemController.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Game/Project/GameConstants.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Shaders/Standard/StandardShaderService.h"
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <SDL2/SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

// The public key the build signed the sample content with (made by the build).
extern const unsigned char vimo_aubContentKey[];
extern const int32_t vimo_ctContentKey;

namespace {

constexpr SBenchGoal _abgSampleLevelFrame[] = {
  {"sample level frame from the start, 1280 x 720 ÷ raw GL forward pass of its triangles", "SampleLevelFrameVimo",
   "SampleLevelFrameRawGL", 1.5},
  {"sample level frame 60 s into the level ÷ 5 s in, 1280 x 720", "SampleLevelFrame60s",
   "SampleLevelFrameVimo", 1.1},
};
BENCH_GOALS(_abgSampleLevelFrame);

constexpr int SLF_WIDTH = 1280, SLF_HEIGHT = 720;
constexpr int SLF_WARMUP = 20;  // frames at the view before the timing
constexpr int SLF_FRAMES = 10;  // frames of one run
constexpr int SLF_RUNS = 3;
constexpr int SLF_SHADOW_SIZE = 2048;
// Game time (seconds) of the first and the late runs.
constexpr double SLF_EARLY_TIME = 5.0, SLF_LATE_TIME = 60.0;
// Where the player's eyes stand a moment after the start (free camera:
// heading, pitch, banking in radians), looking over the floor toward the
// crates, the grunt and the grid.
const Vector3f slf_vViewPosition(1.17586f, 0.478341f, -1.3149f);
const Vector3f slf_vViewAngles(0.0269837f, 0.0876443f, 0.0f);

// One lit surface as the game drew it in its first pass.
struct SCapturedSurface {
  std::vector<float> cs_afPositions, cs_afNormals, cs_afUVs;  // 3, 3 and 2 per vertex
  std::vector<GLuint> cs_aulIndices;
  float cs_afObjToClip[16] = {}, cs_afObjToAbs[12] = {}, cs_afUVMapping[8] = {};
  float cs_afPlanarBase[4] = {}, cs_afNormalMasks[4] = {};
  GLuint cs_uiTexture = 0, cs_uiSampler = 0;  // the sampler: the loop's copy of the game's
  int cs_iLights = 0;  // bit 0 the sun, 1 a spot light, 2 an omni light
  GLuint cs_uiVAO = 0, cs_auiBuffers[4] = {};
};

struct SLight {
  int l_iKind = 0;  // SHA_LIGHT_DISTANT, _SPOT or _OMNI
  Vector3f l_vColor, l_vPosition, l_vDirection;
  float l_fRange = 0, l_fConeA = 1, l_fConeB = 1;
};

struct SSampleLevelFrame {
  double slf_adGame[SLF_RUNS] = {};
  double slf_adRaw[SLF_RUNS] = {};
  double slf_adLate[SLF_RUNS] = {};
  bool slf_bRan = false;
  bool slf_bLate = false;  // the process measures the late frame too
  int slf_ctSurfaces = 0;
  long slf_ctTriangles = 0;
  float slf_fRawDrawn = 0;  // the share of the raw loop's picture that its surfaces cover
  std::string slf_strError;
} slf_res;

// What the timed frames of one case asked of the device and where the main
// thread's time went, per frame: what tells a frame that grows slower why.
struct SFrameWork {
  double fw_dDraws = 0, fw_dTriangles = 0;
  double fw_dSimulationMs = 0, fw_dDrawingMs = 0;  // AI and physics; drawing (with the driver's waits)
  double fw_dEntities = 0;  // the world's live entities at the end of the runs
  // The process's processor time a frame, on all its threads (llvmpipe's
  // too): the work of a frame, less swayed by a loaded machine than its time.
  double fw_dProcessCpuMs = 0;
};
SFrameWork _fwEarly, _fwLate;

// ---- What the game draws ----

bool _bCapturing = false;
std::vector<SCapturedSurface> _acsSurfaces;
std::vector<SLight> _alLights;
GLint _ctSceneSamples = 1;
GLenum _eSceneFormat = GL_RGBA16F;
std::set<INDEX> _setAmbientPrograms;
decltype(epoxy_glDrawElementsBaseVertex) _pfDrawElementsBaseVertex = nullptr;
decltype(epoxy_glDrawRangeElementsBaseVertex) _pfDrawRangeElementsBaseVertex = nullptr;

float HalfToFloat(uint16_t uw) {
  const uint32_t ulSign = (uint32_t)(uw & 0x8000) << 16, ulExp = (uw >> 10) & 0x1F, ulMan = uw & 0x3FF;
  float f;
  if (ulExp == 0) {
    f = std::ldexp((float)ulMan, -24);
  } else if (ulExp == 31) {
    f = ulMan ? NAN : INFINITY;
  } else {
    f = std::ldexp((float)(ulMan | 0x400), (int)ulExp - 25);
  }
  return ulSign ? -f : f;
}

// The components of vertex attribute iAttribute for vertices iFirst..iLast,
// as floats (ctWanted per vertex, the missing ones 0); FALSE when the
// attribute is off or in a layout this reader does not know.
bool ReadAttribute(GLuint iAttribute, GLint iFirst, GLint iLast, int ctWanted, std::vector<float> &af) {
  GLint bEnabled = 0, uiBuffer = 0, ctSize = 0, eType = 0, ctStride = 0, bNormalized = 0;
  glGetVertexAttribiv(iAttribute, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &bEnabled);
  glGetVertexAttribiv(iAttribute, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &uiBuffer);
  if (!bEnabled || uiBuffer == 0) return false;
  glGetVertexAttribiv(iAttribute, GL_VERTEX_ATTRIB_ARRAY_SIZE, &ctSize);
  glGetVertexAttribiv(iAttribute, GL_VERTEX_ATTRIB_ARRAY_TYPE, &eType);
  glGetVertexAttribiv(iAttribute, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &ctStride);
  glGetVertexAttribiv(iAttribute, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &bNormalized);
  void *pvOffset = nullptr;
  glGetVertexAttribPointerv(iAttribute, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pvOffset);
  int ctBytes = 0;
  switch (eType) {
    case GL_FLOAT: ctBytes = 4; break;
    case GL_HALF_FLOAT: case GL_SHORT: case GL_UNSIGNED_SHORT: ctBytes = 2; break;
    case GL_BYTE: case GL_UNSIGNED_BYTE: ctBytes = 1; break;
    default: return false;
  }
  if (ctSize < 1 || ctSize > 4) return false;
  const long slStride = ctStride != 0 ? ctStride : (long)ctSize * ctBytes;
  const long slStart = (long)(intptr_t)pvOffset + (long)iFirst * slStride;
  const long ctVertices = (long)iLast - iFirst + 1;
  std::vector<uint8_t> aub((size_t)((ctVertices - 1) * slStride + (long)ctSize * ctBytes));
  GLint uiArray = 0;
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &uiArray);
  glBindBuffer(GL_ARRAY_BUFFER, (GLuint)uiBuffer);
  glGetBufferSubData(GL_ARRAY_BUFFER, slStart, (GLsizeiptr)aub.size(), aub.data());
  glBindBuffer(GL_ARRAY_BUFFER, (GLuint)uiArray);
  af.assign((size_t)(ctVertices * ctWanted), 0.0f);
  for (long i = 0; i < ctVertices; i++) {
    const uint8_t *pub = aub.data() + i * slStride;
    for (int c = 0; c < std::min(ctSize, ctWanted); c++) {
      float f = 0;
      switch (eType) {
        case GL_FLOAT: memcpy(&f, pub + c * 4, 4); break;
        case GL_HALF_FLOAT: { uint16_t uw; memcpy(&uw, pub + c * 2, 2); f = HalfToFloat(uw); break; }
        case GL_SHORT: { int16_t sw; memcpy(&sw, pub + c * 2, 2); f = bNormalized ? std::max(sw / 32767.0f, -1.0f) : sw; break; }
        case GL_UNSIGNED_SHORT: { uint16_t uw; memcpy(&uw, pub + c * 2, 2); f = bNormalized ? uw / 65535.0f : uw; break; }
        case GL_BYTE: { const int8_t sb = (int8_t)pub[c]; f = bNormalized ? std::max(sb / 127.0f, -1.0f) : sb; break; }
        default: f = bNormalized ? pub[c] / 255.0f : pub[c]; break;
      }
      af[(size_t)(i * ctWanted + c)] = f;
    }
  }
  return true;
}

int LightKind(const CShaderLight &ol) {
  if (ol.ol_fConeB == 1.0f) return SHA_LIGHT_DISTANT;
  if (ol.ol_fConeA > -1.0f && ol.ol_fConeB < 1.0f) return SHA_LIGHT_SPOT;
  return SHA_LIGHT_OMNI;
}

// The lights of the object being drawn: their bits, each light kept once.
int CaptureLights(void) {
  const CObjectLightList &oll = renGetObjectLightList();
  int iBits = 0;
  for (INDEX i = 0; i < oll.Count(); i++) {
    const CShaderLight &ol = oll[i];
    const int iKind = LightKind(ol);
    iBits |= iKind == SHA_LIGHT_DISTANT ? 1 : iKind == SHA_LIGHT_SPOT ? 2 : 4;
    const bool bKnown = std::any_of(_alLights.begin(), _alLights.end(), [&](const SLight &l) { return l.l_iKind == iKind; });
    if (bKnown) continue;
    SLight l;
    l.l_iKind = iKind;
    l.l_vColor = ol.ol_vColor;
    l.l_vPosition = ol.ol_vPosition;
    l.l_vDirection = ol.ol_vDirection;
    l.l_fRange = ol.ol_fFalloffRange;
    l.l_fConeA = ol.ol_fConeA;
    l.l_fConeB = ol.ol_fConeB;
    _alLights.push_back(l);
  }
  return iBits;
}

// A sampler of the raw loop's own with the parameters that the game's
// sampler has now. The device's samplers belong to texture units and change
// with every draw, so the loop keeps what this surface was drawn with (its
// filtering and anisotropy above all, the greater part of a floor's cost).
GLuint CopySampler(GLuint uiGame) {
  if (uiGame == 0) return 0;
  GLuint ui = 0;
  glGenSamplers(1, &ui);
  for (GLenum e : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER, GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T,
                   GL_TEXTURE_WRAP_R}) {
    GLint i = 0;
    glGetSamplerParameteriv(uiGame, e, &i);
    glSamplerParameteri(ui, e, i);
  }
  for (GLenum e : {GL_TEXTURE_LOD_BIAS, GL_TEXTURE_MIN_LOD, GL_TEXTURE_MAX_LOD}) {
    GLfloat f = 0;
    glGetSamplerParameterfv(uiGame, e, &f);
    glSamplerParameterf(ui, e, f);
  }
  if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
      epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")) {
    GLfloat f = 1;
    glGetSamplerParameterfv(uiGame, GL_TEXTURE_MAX_ANISOTROPY_EXT, &f);
    glSamplerParameterf(ui, GL_TEXTURE_MAX_ANISOTROPY_EXT, f);
  }
  if (epoxy_has_gl_extension("GL_EXT_texture_sRGB_decode")) {
    GLint i = GL_DECODE_EXT;
    glGetSamplerParameteriv(uiGame, GL_TEXTURE_SRGB_DECODE_EXT, &i);
    glSamplerParameteri(ui, GL_TEXTURE_SRGB_DECODE_EXT, i);
  }
  return ui;
}

// A draw of the game's: kept when it is a first (ambient) pass of the
// standard shader into the scene's canvas.
void CaptureDraw(GLenum eMode, GLsizei ctIndices, GLenum eType, const void *pvIndices, GLint iBaseVertex) {
  CGfxDeviceOGL *pgd = dynamic_cast<CGfxDeviceOGL *>(gfx_pGfxDevice);
  if (pgd == nullptr || eMode != GL_TRIANGLES || ctIndices < 3 || pgd->ogl_ctInstances > 0) return;
  const SCanvasSurfaceOGL *pcs = pgd->ogl_pcsBound;
  if (pcs == nullptr || pcs->cso_pixWidth != SLF_WIDTH || pcs->cso_pixHeight != SLF_HEIGHT) return;
  if (_setAmbientPrograms.count(pgd->gd_iPixelProgram) == 0) return;
  GLint uiIndexBuffer = 0;
  glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &uiIndexBuffer);
  if (uiIndexBuffer == 0) return;
  const size_t cbIndex = eType == GL_UNSIGNED_INT ? 4 : 2;
  std::vector<uint8_t> aub((size_t)ctIndices * cbIndex);
  glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, (GLintptr)(intptr_t)pvIndices, (GLsizeiptr)aub.size(), aub.data());
  SCapturedSurface cs;
  cs.cs_aulIndices.resize((size_t)ctIndices);
  GLint iFirst = 0x7FFFFFFF, iLast = -1;
  for (GLsizei i = 0; i < ctIndices; i++) {
    uint32_t ul = 0;
    if (cbIndex == 4) {
      memcpy(&ul, aub.data() + i * 4, 4);
    } else {
      uint16_t uw;
      memcpy(&uw, aub.data() + i * 2, 2);
      ul = uw;
    }
    const GLint iVertex = (GLint)ul + iBaseVertex;
    cs.cs_aulIndices[(size_t)i] = (GLuint)iVertex;
    iFirst = std::min(iFirst, iVertex);
    iLast = std::max(iLast, iVertex);
  }
  if (iFirst < 0 || iLast - iFirst > 1000000) return;
  for (GLuint &ul : cs.cs_aulIndices) ul -= (GLuint)iFirst;
  // Inputs 0, 1 and 3: position, normal, base coordinates.
  if (!ReadAttribute(0, iFirst, iLast, 3, cs.cs_afPositions)) return;
  if (!ReadAttribute(1, iFirst, iLast, 3, cs.cs_afNormals)) cs.cs_afNormals.assign(cs.cs_afPositions.size(), 0.0f);
  if (!ReadAttribute(3, iFirst, iLast, 2, cs.cs_afUVs)) cs.cs_afUVs.assign(cs.cs_afPositions.size() / 3 * 2, 0.0f);
  // Registers c0-c3 object to clip, c4-c6 object to absolute, c10-c11 the
  // base mapping, c22 its planar mapping, c26 the normal masks.
  const std::vector<FLOAT> &afVertex = pgd->ogl_afRegisters[CGfxDeviceOGL::OGL_UB_VERTEX_F];
  if (afVertex.size() < 27 * 4) return;
  memcpy(cs.cs_afObjToClip, afVertex.data(), sizeof(cs.cs_afObjToClip));
  memcpy(cs.cs_afObjToAbs, afVertex.data() + 16, sizeof(cs.cs_afObjToAbs));
  memcpy(cs.cs_afUVMapping, afVertex.data() + 40, sizeof(cs.cs_afUVMapping));
  memcpy(cs.cs_afPlanarBase, afVertex.data() + 88, sizeof(cs.cs_afPlanarBase));
  memcpy(cs.cs_afNormalMasks, afVertex.data() + 104, sizeof(cs.cs_afNormalMasks));
  // The base texture and its sampler (filtering and anisotropy) on unit 1.
  GLint iActive = 0, uiTexture = 0, uiSampler = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &iActive);
  glActiveTexture(GL_TEXTURE1);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &uiTexture);
  glGetIntegerv(GL_SAMPLER_BINDING, &uiSampler);
  glActiveTexture((GLenum)iActive);
  cs.cs_uiTexture = (GLuint)uiTexture;
  cs.cs_uiSampler = CopySampler((GLuint)uiSampler);
  cs.cs_iLights = CaptureLights();
  _ctSceneSamples = std::max<GLint>(pcs->cs_ctSamples, 1);
  _eSceneFormat = pcs->cs_gcfColor == GFX_RGBA32F ? GL_RGBA32F : pcs->cs_gcfColor == GFX_RGBA16F ? GL_RGBA16F : GL_RGBA8;
  _acsSurfaces.push_back(std::move(cs));
}

void HookDrawElementsBaseVertex(GLenum eMode, GLsizei ct, GLenum eType, const void *pv, GLint iBase) {
  if (_bCapturing) CaptureDraw(eMode, ct, eType, pv, iBase);
  _pfDrawElementsBaseVertex(eMode, ct, eType, pv, iBase);
}
void HookDrawRangeElementsBaseVertex(GLenum eMode, GLuint ulStart, GLuint ulEnd, GLsizei ct, GLenum eType,
                                     const void *pv, GLint iBase) {
  if (_bCapturing) CaptureDraw(eMode, ct, eType, pv, iBase);
  _pfDrawRangeElementsBaseVertex(eMode, ulStart, ulEnd, ct, eType, pv, iBase);
}

void BeginCapture(void) {
  _setAmbientPrograms.clear();
  for (INDEX i = 0; i < SHA_STANDARD_PIXEL_SLOTS; i++) {
    const INDEX iHandle = sha_sspStandardShader.ssp_aiPixelPrograms[i];
    if ((i & SHA_LIGHT_AMBIENT) != 0 && iHandle != 0) _setAmbientPrograms.insert(iHandle);
  }
  const SStandardShaderPrograms &ssp = sha_sspStandardShader;
  for (INDEX i = 0; i < ssp.ssp_aiVariantPrograms.Count(); i++) {
    if ((ssp.ssp_aulVariantCodes[i] & SHA_LIGHT_AMBIENT) != 0) _setAmbientPrograms.insert(ssp.ssp_aiVariantPrograms[i]);
  }
  _acsSurfaces.clear();
  _alLights.clear();
  _pfDrawElementsBaseVertex = epoxy_glDrawElementsBaseVertex;
  _pfDrawRangeElementsBaseVertex = epoxy_glDrawRangeElementsBaseVertex;
  epoxy_glDrawElementsBaseVertex = HookDrawElementsBaseVertex;
  epoxy_glDrawRangeElementsBaseVertex = HookDrawRangeElementsBaseVertex;
  _bCapturing = true;
}

void EndCapture(void) {
  _bCapturing = false;
  epoxy_glDrawElementsBaseVertex = _pfDrawElementsBaseVertex;
  epoxy_glDrawRangeElementsBaseVertex = _pfDrawRangeElementsBaseVertex;
}

// ---- The raw loop ----

const char *_strVertex = R"(#version 330 core
layout(location = 0) in vec3 a_vPos;
layout(location = 1) in vec3 a_vNormal;
layout(location = 3) in vec2 a_vUV;
uniform mat4 u_mObjToClip;
uniform mat3x4 u_mObjToAbs;
uniform vec4 u_avUVMapping[2];
uniform vec4 u_vPlanarBase;
uniform vec4 u_vNormalMasks;
uniform mat4 u_mSunClip;
out vec3 v_vPosAbs;
out vec3 v_vNormal;
out vec2 v_vUV;
out vec4 v_vSunPos;
void main() {
  vec4 vPos = vec4(a_vPos, 1.0);
  gl_Position = vPos * u_mObjToClip;
  v_vPosAbs = vPos * u_mObjToAbs;
  v_vNormal = vec4(a_vNormal * u_vNormalMasks.w + vec3(0.0, u_vNormalMasks.y, 0.0), 0.0) * u_mObjToAbs;
  // Planar mappings take the coordinates from the absolute position.
  vec2 vPlane = mix(vec2(v_vPosAbs.z, v_vPosAbs.x), v_vPosAbs.xy, u_vPlanarBase.y);
  vPlane = mix(vPlane, v_vPosAbs.zy, u_vPlanarBase.x);
  vec4 vUV = vec4(vPlane * u_vPlanarBase.z + a_vUV * u_vPlanarBase.w, 0.0, 1.0);
  v_vUV = vec2(dot(u_avUVMapping[0], vUV), dot(u_avUVMapping[1], vUV));
  v_vSunPos = vec4(v_vPosAbs, 1.0) * u_mSunClip;
}
)";

const char *_strPixel = R"(
uniform sampler2D s_sBase;
uniform sampler2DShadow s_sSunShadow;
uniform vec3 u_vAmbient;
uniform vec3 u_avColor[3];
uniform vec4 u_avPosRange[3];
uniform vec4 u_avDirCone[3];  // direction, cone factor
uniform float u_fOuter;
in vec3 v_vPosAbs;
in vec3 v_vNormal;
in vec2 v_vUV;
in vec4 v_vSunPos;
out vec4 o_vColor;
float Falloff(int i, out vec3 vToLight) {
  vec3 vDelta = u_avPosRange[i].xyz - v_vPosAbs;
  float fDistance = length(vDelta);
  vToLight = vDelta / max(fDistance, 1e-5);
  float f = clamp(1.0 - fDistance / u_avPosRange[i].w, 0.0, 1.0);
  return f * f;
}
void main() {
  vec3 vNormal = normalize(v_vNormal);
  vec3 vLight = u_vAmbient;
#ifdef SUN
  vec3 vSun = v_vSunPos.xyz * 0.5 + 0.5;
  vLight += u_avColor[0] * max(dot(vNormal, -u_avDirCone[0].xyz), 0.0) * texture(s_sSunShadow, vSun);
#endif
#ifdef SPOT
  vec3 vToSpot;
  float fSpot = Falloff(1, vToSpot) * clamp((u_fOuter - dot(-vToSpot, u_avDirCone[1].xyz)) * u_avDirCone[1].w, 0.0, 1.0);
  vLight += u_avColor[1] * max(dot(vNormal, vToSpot), 0.0) * fSpot;
#endif
#ifdef OMNI
  vec3 vToOmni;
  vLight += u_avColor[2] * max(dot(vNormal, vToOmni), 0.0) * Falloff(2, vToOmni);
#endif
  o_vColor = vec4(texture(s_sBase, v_vUV).rgb * vLight, 1.0);
}
)";

const char *_strShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 a_vPos;
uniform mat3x4 u_mObjToAbs;
uniform mat4 u_mSunClip;
void main() { gl_Position = vec4(vec4(a_vPos, 1.0) * u_mObjToAbs, 1.0) * u_mSunClip; }
)";
const char *_strShadowPixel = "#version 330 core\nvoid main() {}\n";

GLuint Compile(GLenum eStage, const std::string &str) {
  const GLuint ui = glCreateShader(eStage);
  const char *pch = str.c_str();
  glShaderSource(ui, 1, &pch, nullptr);
  glCompileShader(ui);
  GLint bOK = 0;
  glGetShaderiv(ui, GL_COMPILE_STATUS, &bOK);
  if (!bOK) {
    char ach[1024] = "";
    glGetShaderInfoLog(ui, sizeof(ach), nullptr, ach);
    fprintf(stderr, "SampleLevelFrame: %s\n", ach);
  }
  return ui;
}

GLuint Link(const std::string &strVertex, const std::string &strPixel) {
  const GLuint ui = glCreateProgram();
  const GLuint uiV = Compile(GL_VERTEX_SHADER, strVertex), uiP = Compile(GL_FRAGMENT_SHADER, strPixel);
  glAttachShader(ui, uiV);
  glAttachShader(ui, uiP);
  glLinkProgram(ui);
  glDeleteShader(uiV);
  glDeleteShader(uiP);
  GLint bOK = 0;
  glGetProgramiv(ui, GL_LINK_STATUS, &bOK);
  return bOK ? ui : 0;
}

// Row-major 4x4 product a * b.
void Multiply(const float *a, const float *b, float *r) {
  for (int i = 0; i < 4; i++) {
    for (int j = 0; j < 4; j++) {
      r[i * 4 + j] = a[i * 4] * b[j] + a[i * 4 + 1] * b[4 + j] + a[i * 4 + 2] * b[8 + j] + a[i * 4 + 3] * b[12 + j];
    }
  }
}

// The sun's clip space: an orthographic box of 60 x 60 x 200 m along its
// direction around the view (rows; depth from -1 to 1).
void SunClip(const Vector3f &vDirection, float afClip[16]) {
  Vector3f vZ = -vDirection;
  const float fLen = std::sqrt(vZ.x * vZ.x + vZ.y * vZ.y + vZ.z * vZ.z);
  vZ = fLen > 0 ? vZ * (1.0f / fLen) : Vector3f(0, 1, 0);
  Vector3f vUp = std::fabs(vZ.y) < 0.99f ? Vector3f(0, 1, 0) : Vector3f(1, 0, 0);
  Vector3f vX(vUp.y * vZ.z - vUp.z * vZ.y, vUp.z * vZ.x - vUp.x * vZ.z, vUp.x * vZ.y - vUp.y * vZ.x);
  const float fX = std::sqrt(vX.x * vX.x + vX.y * vX.y + vX.z * vX.z);
  vX = vX * (1.0f / fX);
  const Vector3f vY(vZ.y * vX.z - vZ.z * vX.y, vZ.z * vX.x - vZ.x * vX.z, vZ.x * vX.y - vZ.y * vX.x);
  const Vector3f &c = slf_vViewPosition;
  const float fHalf = 30.0f, fDepth = 100.0f;
  const float afView[16] = {vX.x, vX.y, vX.z, -(vX.x * c.x + vX.y * c.y + vX.z * c.z),
                            vY.x, vY.y, vY.z, -(vY.x * c.x + vY.y * c.y + vY.z * c.z),
                            vZ.x, vZ.y, vZ.z, -(vZ.x * c.x + vZ.y * c.y + vZ.z * c.z),
                            0, 0, 0, 1};
  const float afOrtho[16] = {1 / fHalf, 0, 0, 0, 0, 1 / fHalf, 0, 0, 0, 0, -1 / fDepth, 0, 0, 0, 0, 1};
  Multiply(afOrtho, afView, afClip);
}

// The GL state that the raw loop changes, put back when it ends: the device
// keeps track of what it has set (its samplers are bound once, its textures,
// capabilities and masks are set only on a change), so a frame after the
// loop would otherwise draw the floor unfiltered (no anisotropy) or with the
// loop's textures and states, and the late runs would time another picture.
class CGameGLState {
public:
  CGameGLState() {
    glGetIntegerv(GL_ACTIVE_TEXTURE, &gs_iActive);
    for (GLuint i = 0; i < 2; i++) {
      glActiveTexture(GL_TEXTURE0 + i);
      glGetIntegerv(GL_TEXTURE_BINDING_2D, &gs_aiTexture[i]);
      glGetIntegerv(GL_SAMPLER_BINDING, &gs_aiSampler[i]);
    }
    glActiveTexture((GLenum)gs_iActive);
    for (size_t i = 0; i < std::size(gs_aeCapabilities); i++) gs_abOn[i] = glIsEnabled(gs_aeCapabilities[i]);
    glGetBooleanv(GL_COLOR_WRITEMASK, gs_abColorMask);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &gs_bDepthMask);
    glGetIntegerv(GL_DEPTH_FUNC, &gs_iDepthFunc);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, gs_afClear);
    glGetIntegerv(GL_VIEWPORT, gs_aiViewport);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &gs_iDrawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &gs_iReadFramebuffer);
  }
  ~CGameGLState() {
    for (GLuint i = 0; i < 2; i++) {
      glActiveTexture(GL_TEXTURE0 + i);
      glBindTexture(GL_TEXTURE_2D, (GLuint)gs_aiTexture[i]);
      glBindSampler(i, (GLuint)gs_aiSampler[i]);
    }
    glActiveTexture((GLenum)gs_iActive);
    for (size_t i = 0; i < std::size(gs_aeCapabilities); i++) {
      if (gs_abOn[i]) {
        glEnable(gs_aeCapabilities[i]);
      } else {
        glDisable(gs_aeCapabilities[i]);
      }
    }
    glColorMask(gs_abColorMask[0], gs_abColorMask[1], gs_abColorMask[2], gs_abColorMask[3]);
    glDepthMask(gs_bDepthMask);
    glDepthFunc((GLenum)gs_iDepthFunc);
    glClearColor(gs_afClear[0], gs_afClear[1], gs_afClear[2], gs_afClear[3]);
    glViewport(gs_aiViewport[0], gs_aiViewport[1], gs_aiViewport[2], gs_aiViewport[3]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, (GLuint)gs_iDrawFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)gs_iReadFramebuffer);
  }
  CGameGLState(const CGameGLState &) = delete;
  CGameGLState &operator=(const CGameGLState &) = delete;
private:
  static constexpr GLenum gs_aeCapabilities[5] = {GL_BLEND, GL_SCISSOR_TEST, GL_CULL_FACE, GL_STENCIL_TEST,
                                                  GL_DEPTH_TEST};
  GLboolean gs_abOn[5] = {};
  GLint gs_iActive = GL_TEXTURE0;
  GLint gs_aiTexture[2] = {}, gs_aiSampler[2] = {};
  GLboolean gs_abColorMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
  GLboolean gs_bDepthMask = GL_TRUE;
  GLint gs_iDepthFunc = GL_LESS;
  GLfloat gs_afClear[4] = {};
  GLint gs_aiViewport[4] = {};
  GLint gs_iDrawFramebuffer = 0, gs_iReadFramebuffer = 0;
};

// Draws the captured surfaces SLF_RUNS x SLF_FRAMES times; FALSE when the
// loop could not be made.
bool RunRawLoop(void) {
  SDL_Window *pwnd = SDL_GL_GetCurrentWindow();
  if (pwnd == nullptr || _acsSurfaces.empty()) return false;
  const CGameGLState gs;
  SDL_GL_SetSwapInterval(0);
  // The surfaces' own buffers.
  for (SCapturedSurface &cs : _acsSurfaces) {
    glGenVertexArrays(1, &cs.cs_uiVAO);
    glBindVertexArray(cs.cs_uiVAO);
    glGenBuffers(4, cs.cs_auiBuffers);
    const std::vector<float> *aaf[3] = {&cs.cs_afPositions, &cs.cs_afNormals, &cs.cs_afUVs};
    const GLuint auiLocation[3] = {0, 1, 3};
    const GLint actSize[3] = {3, 3, 2};
    for (int i = 0; i < 3; i++) {
      glBindBuffer(GL_ARRAY_BUFFER, cs.cs_auiBuffers[i]);
      glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(aaf[i]->size() * 4), aaf[i]->data(), GL_STATIC_DRAW);
      glEnableVertexAttribArray(auiLocation[i]);
      glVertexAttribPointer(auiLocation[i], actSize[i], GL_FLOAT, GL_FALSE, 0, nullptr);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cs.cs_auiBuffers[3]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(cs.cs_aulIndices.size() * 4), cs.cs_aulIndices.data(),
                 GL_STATIC_DRAW);
  }
  glBindVertexArray(0);
  // One program per set of lights a surface takes.
  GLuint auiPrograms[8] = {};
  for (int i = 0; i < 8; i++) {
    std::string strPixel = "#version 330 core\n";
    if (i & 1) strPixel += "#define SUN\n";
    if (i & 2) strPixel += "#define SPOT\n";
    if (i & 4) strPixel += "#define OMNI\n";
    auiPrograms[i] = Link(_strVertex, strPixel + _strPixel);
    if (auiPrograms[i] == 0) return false;
  }
  const GLuint uiShadowProgram = Link(_strShadowVertex, _strShadowPixel);
  if (uiShadowProgram == 0) return false;
  // The sun's shadow map, the scene's canvas and its resolve.
  GLuint uiShadow = 0, auiFBO[3] = {}, auiRenderbuffers[2] = {}, uiResolved = 0;
  glGenTextures(1, &uiShadow);
  glBindTexture(GL_TEXTURE_2D, uiShadow);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, SLF_SHADOW_SIZE, SLF_SHADOW_SIZE, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(3, auiFBO);
  glBindFramebuffer(GL_FRAMEBUFFER, auiFBO[0]);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, uiShadow, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glGenRenderbuffers(2, auiRenderbuffers);
  glBindRenderbuffer(GL_RENDERBUFFER, auiRenderbuffers[0]);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, _ctSceneSamples > 1 ? _ctSceneSamples : 0, _eSceneFormat,
                                   SLF_WIDTH, SLF_HEIGHT);
  glBindRenderbuffer(GL_RENDERBUFFER, auiRenderbuffers[1]);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, _ctSceneSamples > 1 ? _ctSceneSamples : 0, GL_DEPTH24_STENCIL8,
                                   SLF_WIDTH, SLF_HEIGHT);
  glBindFramebuffer(GL_FRAMEBUFFER, auiFBO[1]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, auiRenderbuffers[0]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, auiRenderbuffers[1]);
  glGenTextures(1, &uiResolved);
  glBindTexture(GL_TEXTURE_2D, uiResolved);
  glTexImage2D(GL_TEXTURE_2D, 0, _eSceneFormat, SLF_WIDTH, SLF_HEIGHT, 0, GL_RGBA, GL_FLOAT, nullptr);
  glBindFramebuffer(GL_FRAMEBUFFER, auiFBO[2]);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, uiResolved, 0);
  const bool bComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, auiFBO[1]);
  if (!bComplete || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;

  // The lights' values, as the game's programs take them.
  float afColor[9] = {}, afPosRange[12] = {}, afDirCone[12] = {}, fOuter = 0;
  Vector3f vSunDirection(0, -1, 0);
  for (const SLight &l : _alLights) {
    const int i = l.l_iKind == SHA_LIGHT_DISTANT ? 0 : l.l_iKind == SHA_LIGHT_SPOT ? 1 : 2;
    afColor[i * 3] = l.l_vColor.x, afColor[i * 3 + 1] = l.l_vColor.y, afColor[i * 3 + 2] = l.l_vColor.z;
    afPosRange[i * 4] = l.l_vPosition.x, afPosRange[i * 4 + 1] = l.l_vPosition.y;
    afPosRange[i * 4 + 2] = l.l_vPosition.z, afPosRange[i * 4 + 3] = std::max(l.l_fRange, 1e-3f);
    const float fCone = 1.0f / std::min(l.l_fConeB - 0.001f - (l.l_fConeA + 0.001f), -1e-6f);
    afDirCone[i * 4] = l.l_vDirection.x, afDirCone[i * 4 + 1] = l.l_vDirection.y;
    afDirCone[i * 4 + 2] = l.l_vDirection.z, afDirCone[i * 4 + 3] = fCone;
    if (i == 1) fOuter = l.l_fConeB;
    if (i == 0) vSunDirection = l.l_vDirection;
  }
  float afSunClip[16];
  SunClip(vSunDirection, afSunClip);
  for (GLuint uiProgram : auiPrograms) {
    glUseProgram(uiProgram);
    glUniform1i(glGetUniformLocation(uiProgram, "s_sBase"), 0);
    glUniform1i(glGetUniformLocation(uiProgram, "s_sSunShadow"), 1);
    glUniform3f(glGetUniformLocation(uiProgram, "u_vAmbient"), 0.2f, 0.2f, 0.25f);
    glUniform3fv(glGetUniformLocation(uiProgram, "u_avColor"), 3, afColor);
    glUniform4fv(glGetUniformLocation(uiProgram, "u_avPosRange"), 3, afPosRange);
    glUniform4fv(glGetUniformLocation(uiProgram, "u_avDirCone"), 3, afDirCone);
    glUniform1f(glGetUniformLocation(uiProgram, "u_fOuter"), fOuter);
    glUniformMatrix4fv(glGetUniformLocation(uiProgram, "u_mSunClip"), 1, GL_FALSE, afSunClip);
  }
  glUseProgram(uiShadowProgram);
  glUniformMatrix4fv(glGetUniformLocation(uiShadowProgram, "u_mSunClip"), 1, GL_FALSE, afSunClip);
  const GLint iShadowObjToAbs = glGetUniformLocation(uiShadowProgram, "u_mObjToAbs");

  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glClearColor(0.5f, 0.7f, 1.0f, 1.0f);
  glBindSampler(0, 0);
  glBindSampler(1, 0);
  // VIMO_SLF_TRACE_RAW=file records what the loop's second and third frames
  // ask of the device (bench/Rendering/FrameWorkTrace.h).
  const char *strRawTrace = getenv("VIMO_SLF_TRACE_RAW");
  for (int iRun = 0; iRun < SLF_RUNS; iRun++) {
    const auto tp = std::chrono::steady_clock::now();
    for (int iFrame = 0; iFrame < SLF_FRAMES; iFrame++) {
      if (strRawTrace != nullptr && iRun == 0) {
        if (iFrame == 1) fwtBeginTrace(strRawTrace);
        if (iFrame == 2) fwtMarkFrame();
        if (iFrame == 3) fwtEndTrace();
      }
      SDL_Event ev;
      while (SDL_PollEvent(&ev)) {
      }
      // The sun's shadow map of the same triangles.
      glBindFramebuffer(GL_FRAMEBUFFER, auiFBO[0]);
      glViewport(0, 0, SLF_SHADOW_SIZE, SLF_SHADOW_SIZE);
      glClear(GL_DEPTH_BUFFER_BIT);
      glUseProgram(uiShadowProgram);
      for (const SCapturedSurface &cs : _acsSurfaces) {
        glUniformMatrix3x4fv(iShadowObjToAbs, 1, GL_FALSE, cs.cs_afObjToAbs);
        glBindVertexArray(cs.cs_uiVAO);
        glDrawElements(GL_TRIANGLES, (GLsizei)cs.cs_aulIndices.size(), GL_UNSIGNED_INT, nullptr);
      }
      // One forward pass.
      glBindFramebuffer(GL_FRAMEBUFFER, auiFBO[1]);
      glViewport(0, 0, SLF_WIDTH, SLF_HEIGHT);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, uiShadow);
      glActiveTexture(GL_TEXTURE0);
      for (const SCapturedSurface &cs : _acsSurfaces) {
        const GLuint uiProgram = auiPrograms[cs.cs_iLights & 7];
        glUseProgram(uiProgram);
        glUniformMatrix4fv(glGetUniformLocation(uiProgram, "u_mObjToClip"), 1, GL_FALSE, cs.cs_afObjToClip);
        glUniformMatrix3x4fv(glGetUniformLocation(uiProgram, "u_mObjToAbs"), 1, GL_FALSE, cs.cs_afObjToAbs);
        glUniform4fv(glGetUniformLocation(uiProgram, "u_avUVMapping"), 2, cs.cs_afUVMapping);
        glUniform4fv(glGetUniformLocation(uiProgram, "u_vPlanarBase"), 1, cs.cs_afPlanarBase);
        glUniform4fv(glGetUniformLocation(uiProgram, "u_vNormalMasks"), 1, cs.cs_afNormalMasks);
        glBindTexture(GL_TEXTURE_2D, cs.cs_uiTexture);
        glBindSampler(0, cs.cs_uiSampler);
        glBindVertexArray(cs.cs_uiVAO);
        glDrawElements(GL_TRIANGLES, (GLsizei)cs.cs_aulIndices.size(), GL_UNSIGNED_INT, nullptr);
      }
      // The resolve, and the picture into the window.
      glBindFramebuffer(GL_READ_FRAMEBUFFER, auiFBO[1]);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, auiFBO[2]);
      glBlitFramebuffer(0, 0, SLF_WIDTH, SLF_HEIGHT, 0, 0, SLF_WIDTH, SLF_HEIGHT, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, auiFBO[2]);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      glBlitFramebuffer(0, 0, SLF_WIDTH, SLF_HEIGHT, 0, 0, SLF_WIDTH, SLF_HEIGHT, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      SDL_GL_SwapWindow(pwnd);
    }
    glFinish();
    slf_res.slf_adRaw[iRun] =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - tp).count() / SLF_FRAMES;
  }
  // How much of the picture the surfaces cover: the pixels off the clear colour.
  {
    std::vector<float> af((size_t)SLF_WIDTH * SLF_HEIGHT * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, auiFBO[2]);
    glReadPixels(0, 0, SLF_WIDTH, SLF_HEIGHT, GL_RGBA, GL_FLOAT, af.data());
    long ctDrawn = 0;
    for (size_t i = 0; i < af.size(); i += 4) {
      ctDrawn += std::fabs(af[i] - 0.5f) + std::fabs(af[i + 1] - 0.7f) + std::fabs(af[i + 2] - 1.0f) > 0.01f;
    }
    slf_res.slf_fRawDrawn = (float)ctDrawn / (float)(SLF_WIDTH * SLF_HEIGHT);
  }
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glUseProgram(0);
  for (SCapturedSurface &cs : _acsSurfaces) {
    glDeleteBuffers(4, cs.cs_auiBuffers);
    glDeleteVertexArrays(1, &cs.cs_uiVAO);
    if (cs.cs_uiSampler != 0) glDeleteSamplers(1, &cs.cs_uiSampler);
  }
  for (GLuint ui : auiPrograms) glDeleteProgram(ui);
  glDeleteProgram(uiShadowProgram);
  glDeleteFramebuffers(3, auiFBO);
  glDeleteRenderbuffers(2, auiRenderbuffers);
  glDeleteTextures(1, &uiShadow);
  glDeleteTextures(1, &uiResolved);
  return true;
}

// ---- The timed frames' work ----

long _ctDraws = 0, _ctTriangles = 0;
double _dCpuStart = 0;

double ProcessCpuSeconds(void) {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
}
decltype(epoxy_glDrawArrays) _pfCountArrays = nullptr;
decltype(epoxy_glDrawArraysInstanced) _pfCountArraysInstanced = nullptr;
decltype(epoxy_glDrawElementsBaseVertex) _pfCountElements = nullptr;
decltype(epoxy_glDrawRangeElementsBaseVertex) _pfCountRangeElements = nullptr;
decltype(epoxy_glDrawElementsInstancedBaseVertex) _pfCountElementsInstanced = nullptr;

void CountDraw(GLenum eMode, long ctVertices, long ctInstances) {
  _ctDraws++;
  if (eMode == GL_TRIANGLES) _ctTriangles += ctVertices / 3 * ctInstances;
  else if (eMode == GL_TRIANGLE_STRIP || eMode == GL_TRIANGLE_FAN) _ctTriangles += std::max(ctVertices - 2, 0L) * ctInstances;
}
void CountArrays(GLenum e, GLint i, GLsizei ct) {
  CountDraw(e, ct, 1);
  _pfCountArrays(e, i, ct);
}
void CountArraysInstanced(GLenum e, GLint i, GLsizei ct, GLsizei ctInst) {
  CountDraw(e, ct, ctInst);
  _pfCountArraysInstanced(e, i, ct, ctInst);
}
void CountElements(GLenum e, GLsizei ct, GLenum eType, const void *pv, GLint iBase) {
  CountDraw(e, ct, 1);
  _pfCountElements(e, ct, eType, pv, iBase);
}
void CountRangeElements(GLenum e, GLuint ul0, GLuint ul1, GLsizei ct, GLenum eType, const void *pv, GLint iBase) {
  CountDraw(e, ct, 1);
  _pfCountRangeElements(e, ul0, ul1, ct, eType, pv, iBase);
}
void CountElementsInstanced(GLenum e, GLsizei ct, GLenum eType, const void *pv, GLsizei ctInst, GLint iBase) {
  CountDraw(e, ct, ctInst);
  _pfCountElementsInstanced(e, ct, eType, pv, ctInst, iBase);
}

void BeginCounting(void) {
  _ctDraws = _ctTriangles = 0;
  _pfCountArrays = epoxy_glDrawArrays;
  _pfCountArraysInstanced = epoxy_glDrawArraysInstanced;
  _pfCountElements = epoxy_glDrawElementsBaseVertex;
  _pfCountRangeElements = epoxy_glDrawRangeElementsBaseVertex;
  _pfCountElementsInstanced = epoxy_glDrawElementsInstancedBaseVertex;
  epoxy_glDrawArrays = CountArrays;
  epoxy_glDrawArraysInstanced = CountArraysInstanced;
  epoxy_glDrawElementsBaseVertex = CountElements;
  epoxy_glDrawRangeElementsBaseVertex = CountRangeElements;
  epoxy_glDrawElementsInstancedBaseVertex = CountElementsInstanced;
  if (!prfIsTimingFrameSections()) prfStartFrameSections();
  SQUAD asq[PRF_FRAMESECTIONS];
  prfTakeFrameSectionTicks(asq);
  _dCpuStart = ProcessCpuSeconds();
}

void EndCounting(SFrameWork &fw, int ctFrames) {
  epoxy_glDrawArrays = _pfCountArrays;
  epoxy_glDrawArraysInstanced = _pfCountArraysInstanced;
  epoxy_glDrawElementsBaseVertex = _pfCountElements;
  epoxy_glDrawRangeElementsBaseVertex = _pfCountRangeElements;
  epoxy_glDrawElementsInstancedBaseVertex = _pfCountElementsInstanced;
  SQUAD asq[PRF_FRAMESECTIONS];
  prfTakeFrameSectionTicks(asq);
  const double dMs = 1000.0 / (double)std::max<SQUAD>(timGetCounterFrequency(), 1) / ctFrames;
  fw.fw_dProcessCpuMs = (ProcessCpuSeconds() - _dCpuStart) * 1000.0 / ctFrames;
  fw.fw_dDraws = (double)_ctDraws / ctFrames;
  fw.fw_dTriangles = (double)_ctTriangles / ctFrames;
  fw.fw_dSimulationMs = (double)(asq[1] + asq[2]) * dMs;
  fw.fw_dDrawingMs = (double)asq[4] * dMs;
  const CWorld *pwo = wldGetCurrentWorld();
  fw.fw_dEntities = pwo != nullptr ? (double)pwo->wo_cenEntities.Count() : 0.0;
}

// ---- The program ----

int _iFrame = 0;
// The frame the early runs began with (-1: not yet), then the late ones.
int _iEarlyStart = -1, _iLateStart = -1;
std::chrono::steady_clock::time_point _tpRun;

double GameSeconds(void) {
  const CSimulation *psim = simGetCurrentSimulation();
  return psim != nullptr ? (double)psim->GetCurrentTime().value / 4294967296.0 : 0.0;
}

// Times the runs that begin at frame iStart into adSeconds; TRUE on the
// frame after the last of them.
bool TimeRuns(int iFrame, int iStart, double *adSeconds) {
  const int iTimed = iFrame - iStart;
  if (iTimed >= 0 && iTimed <= SLF_RUNS * SLF_FRAMES && iTimed % SLF_FRAMES == 0) {
    const auto tpNow = std::chrono::steady_clock::now();
    if (iTimed > 0) adSeconds[iTimed / SLF_FRAMES - 1] = std::chrono::duration<double>(tpNow - _tpRun).count() / SLF_FRAMES;
    _tpRun = tpNow;
  }
  return iTimed == SLF_RUNS * SLF_FRAMES;
}

// Before each frame's game work: the view, the timing, the capture and the
// raw loop, the late runs, then the end.
void OnFrame(void *) {
  if (wldGetWorldInfo() == nullptr) return;
  inp_mcManualCamera.mc_bOn = TRUE;
  inp_mcManualCamera.mc_vPosition = slf_vViewPosition;
  inp_mcManualCamera.mc_vAngles = slf_vViewAngles;
  const int iFrame = _iFrame++;
  // VIMO_SLF_TRACE=file records what two warm-up frames ask of the device,
  // with the profiler's scopes (bench/Rendering/FrameWorkTrace.h).
  static const char *strTrace = getenv("VIMO_SLF_TRACE");
  if (strTrace != nullptr) {
    const int iTrace = iFrame - (SLF_WARMUP - 4);
    if (iTrace == 0) prfRequestProfiling(TRUE);
    if (iTrace == 2) fwtBeginTrace(strTrace);
    if (iTrace == 3) fwtMarkFrame();
    if (iTrace == 4) {
      fwtEndTrace();
      prfRequestProfiling(FALSE);
    }
  }
  if (_iLateStart >= 0) {
    if (TimeRuns(iFrame, _iLateStart, slf_res.slf_adLate)) {
      EndCounting(_fwLate, SLF_RUNS * SLF_FRAMES);
      sys_iQuitAfterFrames = 1;
    }
    return;
  }
  if (_iEarlyStart < 0) {
    if (iFrame < SLF_WARMUP || GameSeconds() < SLF_EARLY_TIME) return;
    _iEarlyStart = iFrame;
    BeginCounting();
  }
  const int iTimed = iFrame - _iEarlyStart;
  // After the capture and the raw loop: on to the late frame.
  if (iTimed > SLF_RUNS * SLF_FRAMES + 1) {
    // A level that never gets there (paused, ended) ends the program.
    if (std::chrono::steady_clock::now() - _tpRun > std::chrono::minutes(5)) sys_iQuitAfterFrames = 1;
    if (GameSeconds() >= SLF_LATE_TIME) {
      _iLateStart = iFrame;
      TimeRuns(iFrame, _iLateStart, slf_res.slf_adLate);
      BeginCounting();
    }
    return;
  }
  if (TimeRuns(iFrame, _iEarlyStart, slf_res.slf_adGame)) EndCounting(_fwEarly, SLF_RUNS * SLF_FRAMES);
  if (iTimed == SLF_RUNS * SLF_FRAMES) BeginCapture();
  if (iTimed == SLF_RUNS * SLF_FRAMES + 1) {
    EndCapture();
    slf_res.slf_ctSurfaces = (int)_acsSurfaces.size();
    for (const SCapturedSurface &cs : _acsSurfaces) slf_res.slf_ctTriangles += (long)cs.cs_aulIndices.size() / 3;
    if (!RunRawLoop()) slf_res.slf_strError = "the raw loop found no surfaces or could not be made";
    CGfxDeviceOGL *pgd = dynamic_cast<CGfxDeviceOGL *>(gfx_pGfxDevice);
    if (pgd != nullptr) {
      pgd->ogl_bProgramsDirty = TRUE;
      pgd->ogl_uqBoundLayout = ~0ULL;
      pgd->ogl_ulBufferGeneration++;
    }
    if (!slf_res.slf_bLate) sys_iQuitAfterFrames = 1;
  }
}

void SampleLevelApplication(void) {
  const INDEX bOK = sysApplicationInit();
  if (bOK) {
    benchNoteGLContext();
    sysPostToMainThread(OnFrame, nullptr, nullptr);
    sysMainLoop();
    sysRemovePerFrameCallback(OnFrame, nullptr);
  }
  sysApplicationEnd(bOK);
}

// Runs the program once, in a user-data folder of its own.
void RunProgramOnce(void) {
  if (slf_res.slf_bRan) return;
  slf_res.slf_bRan = true;
  // The late frame costs a minute of the level: only where it is asked for.
  const std::string strFilter = benchmark::GetBenchmarkFilter();
  slf_res.slf_bLate = true;
  if (!strFilter.empty() && strFilter != "all" && strFilter[0] != '-') {
    try {
      // The run's name as the benchmark library gives it.
      const std::string strRun = "SampleLevelFrame60s/iterations:1/repeats:" + std::to_string(SLF_RUNS) + "/manual_time";
      slf_res.slf_bLate = std::regex_search(strRun, std::regex(strFilter));
    } catch (const std::regex_error &) {
    }
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // llvmpipe takes its thread count when the context is made; the row's
  // process is its own.
  setenv("LP_NUM_THREADS", "4", 1);
  char strFolder[] = "/tmp/VimoSampleLevelFrameXXXXXX";
  if (mkdtemp(strFolder) == nullptr) return;
  filSetRootFolder(VIMO_BENCH_CONTENT_ROOT);
  filSetUserDataFolder(strFolder);
  prj_strLogFile = (std::string(strFolder) + "/SampleLevelFrame").c_str();
  sgnSetBuiltInContentKey(vimo_aubContentKey, vimo_ctContentKey);
  sysSetApplicationMain(SampleLevelApplication);
  const std::string strCommandLine = "+level Content/BrovikVimo/Levels/Sample/Sample.wld +fullscreen 0 +width " +
                                     std::to_string(SLF_WIDTH) + " +height " + std::to_string(SLF_HEIGHT) +
                                     " +winwidth " + std::to_string(SLF_WIDTH) + " +winheight " +
                                     std::to_string(SLF_HEIGHT) +
                                     " +maxfps 1000000 +maxfpsinactive 1000000 +gfx_iWaitVSyncs 0" +
                                     // VIMO_SLF_ARGS: more of the command line, for a look at the frame
                                     // under other settings (" +sim_fFixedRate 5" makes it repeatable).
                                     std::string(getenv("VIMO_SLF_ARGS") != nullptr ? getenv("VIMO_SLF_ARGS") : "");
  sysStartCore(sysEngineMain, strCommandLine.c_str(), "");
  std::error_code ec;
  std::filesystem::remove_all(strFolder, ec);
}

// One run per repetition: the next of the three measured.
void ReportRun(benchmark::State &state, const double *adSeconds, int &iNext, const SFrameWork *pfw = nullptr) {
  RunProgramOnce();
  const int iRun = std::min(iNext++, SLF_RUNS - 1);
  if (!slf_res.slf_strError.empty()) {
    state.SkipWithError(slf_res.slf_strError.c_str());
    return;
  }
  if (adSeconds[iRun] <= 0.0) {
    state.SkipWithError("the program did not run the level's frames");
    return;
  }
  for (auto _ : state) state.SetIterationTime(adSeconds[iRun]);
  // The captured surfaces cover most of the picture (the sky the rest).
  if (!benchCheckDrew(state, slf_res.slf_fRawDrawn > 0.3f, "the captured surfaces of the level")) return;
  state.counters["Surfaces"] = slf_res.slf_ctSurfaces;
  state.counters["Triangles"] = (double)slf_res.slf_ctTriangles;
  if (pfw != nullptr) {
    state.counters["DrawsPerFrame"] = pfw->fw_dDraws;
    state.counters["TrianglesPerFrame"] = pfw->fw_dTriangles;
    state.counters["SimulationMs"] = pfw->fw_dSimulationMs;
    state.counters["DrawingMs"] = pfw->fw_dDrawingMs;
    state.counters["Entities"] = pfw->fw_dEntities;
    state.counters["ProcessCpuMs"] = pfw->fw_dProcessCpuMs;
  }
}

void SampleLevelFrameVimo(benchmark::State &state) {
  static int iNext = 0;
  ReportRun(state, slf_res.slf_adGame, iNext, &_fwEarly);
}

void SampleLevelFrameRawGL(benchmark::State &state) {
  static int iNext = 0;
  ReportRun(state, slf_res.slf_adRaw, iNext);
}

void SampleLevelFrame60s(benchmark::State &state) {
  static int iNext = 0;
  ReportRun(state, slf_res.slf_adLate, iNext, &_fwLate);
}

}  // namespace

BENCHMARK(SampleLevelFrameVimo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(SLF_RUNS);
BENCHMARK(SampleLevelFrameRawGL)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(SLF_RUNS);
BENCHMARK(SampleLevelFrame60s)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(SLF_RUNS);
