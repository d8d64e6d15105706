// GPU programs of the GL device: GLSL 3.30 behind a prelude that keeps the
// register conventions of the engine's programs.
//
// What a program sees:
// - vertex programs: `vc[256]` float registers, `vi[16]` integer and `vb[16]`
//   boolean registers (ivec4, the first component), in uniform blocks;
//   pixel programs: `pc[224]`, `pi[16]`, `pb[16]`, as plain uniforms (see
//   OGLRegisters.cpp for why). The registers keep their values across
//   program changes, as constant registers do.
// - samplers: a program declares `s0` to `s15` with the type it samples
//   (sampler2D, samplerCube, sampler3D); sampler sN reads texture unit N.
// - vertex inputs: stream n is attribute location n ("TEXCOORDn" is bound
//   there; a 4 x 3 or 4 x 4 stream takes n to n + 2 or n + 3).
// - pixel programs write `o_vColor` (declared by the prelude). The alpha test,
//   user clip planes (to gl_ClipDistance) and the point size are applied after
//   the program's own main.
// - a pixel program is made twice: with the alpha test's discard and without
//   it. A program that may discard has its depth tested after it runs, so the
//   driver shades every covered pixel, hidden or not; draws without the alpha
//   test bind the program without the discard and keep the early depth test.
// Vertex and pixel programs bind independently through program pipelines;
// without separable programs, pairs are linked on first use and cached.

#include "Engine/Graphics/DeviceOGL/OGLProgramCompiler.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Shader/Programs/ProgramCompile.h"
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include <zlib.h>

#define OGL_PROGRAM_MAGIC 0x474F5250UL  // a made program

// Variant 0 is the program as written; variant 1 of a pixel program adds the
// alpha test (vertex programs have variant 0 only).
constexpr INDEX OGL_PROGRAM_VARIANTS = 2;

struct SOGLProgram {
  ULONG op_ulMagic = OGL_PROGRAM_MAGIC;
  GfxProgram op_gpKind = GFX_VERTEX_PROG;
  GLuint op_auiProgram[OGL_PROGRAM_VARIANTS] = {};  // separable programs
  // Shader objects (linked in pairs when programs cannot be separate).
  GLuint op_auiShader[OGL_PROGRAM_VARIANTS] = {};
  SOGLPixelUniforms op_apu[OGL_PROGRAM_VARIANTS];  // a separable pixel program's registers
  CString op_strText;
};

static INDEX ProgramVariants(GfxProgram gp) { return gp == GFX_VERTEX_PROG ? 1 : OGL_PROGRAM_VARIANTS; }

CString oglProgramPrelude(GfxProgram gp, BOOL bSeparate) {
  std::string str = "#version 330 core\n";
  if (bSeparate) str += "#extension GL_ARB_separate_shader_objects : enable\n";
  if (gp == GFX_VERTEX_PROG) {
    str +=
      "layout(std140) uniform VmoVertexF { vec4 vc[256]; };\n"
      "layout(std140) uniform VmoVertexI { ivec4 vi[16]; };\n"
      "layout(std140) uniform VmoVertexB { ivec4 vb[16]; };\n"
      "layout(std140) uniform VmoFixed {\n"
      "  vec4 ff_vPixelOnly;\n"       // the alpha test, read by pixel programs
      "  vec4 ff_vMisc;\n"            // point size, clip-plane mask
      "  vec4 ff_avClipPlanes[6];\n"  // clip space
      "};\n";
    str += bSeparate ? "out gl_PerVertex { vec4 gl_Position; float gl_PointSize; float gl_ClipDistance[6]; };\n"
                     : "out float gl_ClipDistance[6];\n";
  } else {
    str +=
      "uniform vec4 pc[224];\n"
      "uniform ivec4 pi[16];\n"
      "uniform ivec4 pb[16];\n"
      "uniform vec4 ff_vAlphaTest;\n"  // function 0..7, reference 0..255, on
      "layout(location = 0) out vec4 o_vColor;\n";
  }
  str += "#define main vmoProgramMain\n";
  return CString(str.c_str());
}

CString oglProgramEpilogue(GfxProgram gp, BOOL bAlphaTest) {
  if (gp == GFX_VERTEX_PROG) {
    return "\n#undef main\n"
           "void main() {\n"
           "  vmoProgramMain();\n"
           "  gl_PointSize = ff_vMisc.x;\n"
           "  for (int i = 0; i < 6; i++) gl_ClipDistance[i] = dot(gl_Position, ff_avClipPlanes[i]);\n"
           "}\n";
  }
  if (!bAlphaTest) return "\n#undef main\nvoid main() { vmoProgramMain(); }\n";
  return "\n#undef main\n"
         "bool vmoAlphaPasses(float fAlpha) {\n"
         "  float a = floor(clamp(fAlpha, 0.0, 1.0) * 255.0 + 0.5), r = ff_vAlphaTest.y;\n"
         "  int f = int(ff_vAlphaTest.x);\n"
         "  if (f == 0) return false;\n"
         "  if (f == 1) return a < r;\n"
         "  if (f == 2) return a <= r;\n"
         "  if (f == 3) return a == r;\n"
         "  if (f == 4) return a != r;\n"
         "  if (f == 5) return a >= r;\n"
         "  if (f == 6) return a > r;\n"
         "  return true;\n"
         "}\n"
         "void main() {\n"
         "  vmoProgramMain();\n"
         "  if (ff_vAlphaTest.z > 0.5 && !vmoAlphaPasses(o_vColor.a)) discard;\n"
         "}\n";
}

// Compiles the program text (macros already in it); 0 and the log on failure.
static GLuint CompileShader(CGfxDeviceOGL *pgd, GfxProgram gp, const char *strText, BOOL bAlphaTest,
                            CString &strLog) {
  const CString strPrelude = oglProgramPrelude(gp, pgd->ogl_bSeparatePrograms);
  const CString strEpilogue = oglProgramEpilogue(gp, bAlphaTest);
  const char *apch[4] = {strPrelude, "#line 1\n", strText, strEpilogue};
  COGLTimer t(pgd);
  const GLuint uiShader = glCreateShader(gp == GFX_VERTEX_PROG ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
  glShaderSource(uiShader, 4, apch, nullptr);
  glCompileShader(uiShader);
  GLint iOK = GL_FALSE;
  glGetShaderiv(uiShader, GL_COMPILE_STATUS, &iOK);
  if (iOK) return uiShader;
  GLint ctLog = 0;
  glGetShaderiv(uiShader, GL_INFO_LOG_LENGTH, &ctLog);
  std::string str((size_t)std::max(ctLog, 1), '\0');
  glGetShaderInfoLog(uiShader, (GLsizei)str.size(), nullptr, str.data());
  // The compiler's lines without the last line feed (the log adds its own).
  while (!str.empty() && (str.back() == '\0' || str.back() == '\n')) str.pop_back();
  strLog = str.c_str();
  glDeleteShader(uiShader);
  return 0;
}

// Block bindings and sampler units of a linked program, and where its pixel
// registers are.
static void BindProgramInterfaces(GLuint uiProgram, BOOL bSeparate, SOGLPixelUniforms *ppu) {
  // Blocks bind at their file's number.
  static const char *const astrBlocks[CGfxDeviceOGL::OGL_UB_COUNT] = {
    "VmoVertexF", nullptr, nullptr, nullptr, "VmoVertexI", "VmoVertexB", "VmoFixed"};
  for (INDEX i = 0; i < CGfxDeviceOGL::OGL_UB_COUNT; i++) {
    if (astrBlocks[i] == nullptr) continue;
    const GLuint uiIndex = glGetUniformBlockIndex(uiProgram, astrBlocks[i]);
    if (uiIndex != GL_INVALID_INDEX) glUniformBlockBinding(uiProgram, uiIndex, i);
  }
  if (ppu != nullptr) {
    static const char *const astrPixel[4] = {"pc", "pi", "pb", "ff_vAlphaTest"};
    *ppu = SOGLPixelUniforms();
    ppu->pu_uiProgram = uiProgram;
    for (INDEX i = 0; i < 4; i++) {
      ppu->pu_aiLocations[i] = glGetUniformLocation(uiProgram, astrPixel[i]);
      if (ppu->pu_aiLocations[i] < 0) continue;
      GLuint uiIndex = GL_INVALID_INDEX;
      glGetUniformIndices(uiProgram, 1, &astrPixel[i], &uiIndex);
      GLint ctElements = 0;
      if (uiIndex != GL_INVALID_INDEX) glGetActiveUniformsiv(uiProgram, 1, &uiIndex, GL_UNIFORM_SIZE, &ctElements);
      ppu->pu_actElements[i] = ctElements;
      if (ctElements < 1) ppu->pu_aiLocations[i] = -1;
    }
  }
  if (!bSeparate) glUseProgram(uiProgram);
  for (INDEX i = 0; i < GFX_MAX_SAMPLERS; i++) {
    char ach[16];
    snprintf(ach, sizeof(ach), "s%d", (int)i);
    const GLint iLoc = glGetUniformLocation(uiProgram, ach);
    if (iLoc < 0) continue;
    if (bSeparate) {
      glProgramUniform1i(uiProgram, iLoc, i);
    } else {
      glUniform1i(iLoc, i);
    }
  }
  if (!bSeparate) glUseProgram(0);
}

static void BindAttributeNames(GLuint uiProgram) {
  for (INDEX i = 0; i < GFX_MAX_STREAMS; i++) {
    char ach[24];
    snprintf(ach, sizeof(ach), "TEXCOORD%d", (int)i);
    glBindAttribLocation(uiProgram, i, ach);
  }
}

// Links the shaders into a program; 0 on failure (deleted, the log in
// pstrLog when given).
static GLuint LinkProgram(CGfxDeviceOGL *pgd, GLuint uiVertex, GLuint uiPixel, BOOL bSeparable,
                          SOGLPixelUniforms *ppu, BOOL bRetrievable = FALSE, CString *pstrLog = nullptr) {
  COGLTimer t(pgd);
  const GLuint uiProgram = glCreateProgram();
  if (bSeparable) glProgramParameteri(uiProgram, GL_PROGRAM_SEPARABLE, GL_TRUE);
  if (bRetrievable) glProgramParameteri(uiProgram, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  if (uiVertex != 0) glAttachShader(uiProgram, uiVertex);
  if (uiPixel != 0) glAttachShader(uiProgram, uiPixel);
  BindAttributeNames(uiProgram);
  glLinkProgram(uiProgram);
  if (uiVertex != 0) glDetachShader(uiProgram, uiVertex);
  if (uiPixel != 0) glDetachShader(uiProgram, uiPixel);
  GLint iOK = GL_FALSE;
  glGetProgramiv(uiProgram, GL_LINK_STATUS, &iOK);
  if (!iOK) {
    if (pstrLog != nullptr) {
      GLint ctLog = 0;
      glGetProgramiv(uiProgram, GL_INFO_LOG_LENGTH, &ctLog);
      std::string str((size_t)std::max(ctLog, 1), '\0');
      glGetProgramInfoLog(uiProgram, (GLsizei)str.size(), nullptr, str.data());
      *pstrLog = str.c_str();
    }
    glDeleteProgram(uiProgram);
    return 0;
  }
  BindProgramInterfaces(uiProgram, bSeparable, ppu);
  return uiProgram;
}

// Whether the driver takes binaries of this format.
static BOOL IsOfferedFormat(ULONG ulFormat) {
  GLint ctFormats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &ctFormats);
  if (ctFormats <= 0) return FALSE;
  std::vector<GLint> aiFormats((size_t)ctFormats);
  glGetIntegerv(GL_PROGRAM_BINARY_FORMATS, aiFormats.data());
  return std::find(aiFormats.begin(), aiFormats.end(), (GLint)ulFormat) != aiFormats.end();
}

// The binary of a linked program; none when the driver gives none.
static void GetProgramBinary(GLuint uiProgram, SGPUProgramBinary &pb) {
  GLint ctBytes = 0;
  glGetProgramiv(uiProgram, GL_PROGRAM_BINARY_LENGTH, &ctBytes);
  if (ctBytes <= 0) return;
  pb.pb_aubData.resize((size_t)ctBytes);
  GLsizei ctWritten = 0;
  GLenum eFormat = 0;
  glGetProgramBinary(uiProgram, ctBytes, &ctWritten, &eFormat, pb.pb_aubData.data());
  if (ctWritten <= 0 || eFormat == 0) {
    pb = SGPUProgramBinary();
    return;
  }
  pb.pb_aubData.resize((size_t)ctWritten);
  pb.pb_ulFormat = (ULONG)eFormat;
}

CString COGLProgramCompiler::GetDriverIdentity(GfxProgram gp) {
  std::string str;
  for (const GLenum e : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION}) {
    const char *strPart = (const char *)glGetString(e);
    str += strPart != nullptr ? strPart : "";
    str += "\n";
  }
  // The text around the program is part of what the binary was made from.
  const CString strFrame = oglProgramPrelude(gp, opc_pgd->ogl_bSeparatePrograms) + oglProgramEpilogue(gp, FALSE) +
                           oglProgramEpilogue(gp, TRUE);
  char ach[16];
  snprintf(ach, sizeof(ach), "%08x", (unsigned)crc32(0, (const Bytef *)strFrame.ConstData(), (uInt)strFrame.Length()));
  return CString((str + ach).c_str());
}

BOOL COGLProgramCompiler::OffersBinaries(void) {
  if (!opc_pgd->ogl_bSeparatePrograms) return FALSE;
  GLint ctFormats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &ctFormats);
  return ctFormats > 0;
}

// The variants' binaries in one record: the length of each before its bytes.
static void PackBinaries(const SGPUProgramBinary *apb, INDEX ct, SGPUProgramBinary &pb) {
  pb = SGPUProgramBinary();
  for (INDEX i = 0; i < ct; i++) {
    if (apb[i].pb_aubData.empty() || (i > 0 && apb[i].pb_ulFormat != apb[0].pb_ulFormat)) {
      pb = SGPUProgramBinary();
      return;
    }
    const ULONG ulBytes = (ULONG)apb[i].pb_aubData.size();
    const UBYTE *pub = (const UBYTE *)&ulBytes;
    pb.pb_aubData.insert(pb.pb_aubData.end(), pub, pub + sizeof(ulBytes));
    pb.pb_aubData.insert(pb.pb_aubData.end(), apb[i].pb_aubData.begin(), apb[i].pb_aubData.end());
  }
  pb.pb_ulFormat = apb[0].pb_ulFormat;
}

// FALSE when the record does not hold exactly ct binaries.
static BOOL UnpackBinaries(const SGPUProgramBinary &pb, INDEX ct, SGPUProgramBinary *apb) {
  size_t iAt = 0;
  for (INDEX i = 0; i < ct; i++) {
    ULONG ulBytes = 0;
    if (pb.pb_aubData.size() - iAt < sizeof(ulBytes)) return FALSE;
    memcpy(&ulBytes, pb.pb_aubData.data() + iAt, sizeof(ulBytes));
    iAt += sizeof(ulBytes);
    if (ulBytes == 0 || pb.pb_aubData.size() - iAt < ulBytes) return FALSE;
    apb[i].pb_ulFormat = pb.pb_ulFormat;
    apb[i].pb_aubData.assign(pb.pb_aubData.begin() + (ptrdiff_t)iAt, pb.pb_aubData.begin() + (ptrdiff_t)(iAt + ulBytes));
    iAt += ulBytes;
  }
  return iAt == pb.pb_aubData.size();
}

static void DeleteProgramObjects(SOGLProgram *pop) {
  for (INDEX i = 0; i < OGL_PROGRAM_VARIANTS; i++) {
    if (pop->op_auiProgram[i] != 0) glDeleteProgram(pop->op_auiProgram[i]);
    if (pop->op_auiShader[i] != 0) glDeleteShader(pop->op_auiShader[i]);
  }
  delete pop;
}

BOOL COGLProgramCompiler::CompileText(GfxProgram gp, const CString &strText, void *&pvObject, SGPUProgramBinary &pb,
                                      CString &strLog) {
  CGfxDeviceOGL *pgd = opc_pgd;
  SOGLProgram *pop = new SOGLProgram;
  pop->op_gpKind = gp;
  pop->op_strText = strText;
  const INDEX ctVariants = ProgramVariants(gp);
  const BOOL bVertex = gp == GFX_VERTEX_PROG;
  const BOOL bBinary = pgd->ogl_bSeparatePrograms && OffersBinaries();
  SGPUProgramBinary apb[OGL_PROGRAM_VARIANTS];
  for (INDEX i = 0; i < ctVariants; i++) {
    const GLuint uiShader = CompileShader(pgd, gp, strText, i == 1, strLog);
    if (uiShader == 0) {
      DeleteProgramObjects(pop);
      return FALSE;
    }
    if (!pgd->ogl_bSeparatePrograms) {
      pop->op_auiShader[i] = uiShader;
      continue;
    }
    pop->op_auiProgram[i] = LinkProgram(pgd, bVertex ? uiShader : 0, bVertex ? 0 : uiShader, TRUE,
                                        bVertex ? nullptr : &pop->op_apu[i], bBinary, &strLog);
    glDeleteShader(uiShader);
    if (pop->op_auiProgram[i] == 0) {
      DeleteProgramObjects(pop);
      return FALSE;
    }
    if (bBinary) GetProgramBinary(pop->op_auiProgram[i], apb[i]);
  }
  if (bBinary) PackBinaries(apb, ctVariants, pb);
  pgd->ogl_ctLiveObjects++;
  pvObject = pop;
  return TRUE;
}

BOOL COGLProgramCompiler::LoadBinary(GfxProgram gp, const SGPUProgramBinary &pb, void *&pvObject) {
  CGfxDeviceOGL *pgd = opc_pgd;
  const INDEX ctVariants = ProgramVariants(gp);
  SGPUProgramBinary apb[OGL_PROGRAM_VARIANTS];
  if (!pgd->ogl_bSeparatePrograms || !UnpackBinaries(pb, ctVariants, apb) || !IsOfferedFormat(pb.pb_ulFormat)) {
    return FALSE;
  }
  COGLTimer t(pgd);
  SOGLProgram *pop = new SOGLProgram;
  pop->op_gpKind = gp;
  for (INDEX i = 0; i < ctVariants; i++) {
    const GLuint uiProgram = glCreateProgram();
    glProgramParameteri(uiProgram, GL_PROGRAM_SEPARABLE, GL_TRUE);
    glProgramBinary(uiProgram, (GLenum)apb[i].pb_ulFormat, apb[i].pb_aubData.data(), (GLsizei)apb[i].pb_aubData.size());
    GLint iOK = GL_FALSE;
    glGetProgramiv(uiProgram, GL_LINK_STATUS, &iOK);
    if (!iOK) {
      glDeleteProgram(uiProgram);
      DeleteProgramObjects(pop);
      // A refused binary is a miss, not a fault of the device.
      while (glGetError() != GL_NO_ERROR) {}
      return FALSE;
    }
    BindProgramInterfaces(uiProgram, TRUE, gp == GFX_VERTEX_PROG ? nullptr : &pop->op_apu[i]);
    pop->op_auiProgram[i] = uiProgram;
  }
  pgd->ogl_ctLiveObjects++;
  pvObject = pop;
  return TRUE;
}

INDEX CGfxDeviceOGL::CreateProgramObject(GfxProgram gp, const char *strSource, const char *strEntry,
                                         const char *strMacros, void *&pvObject, ULONG &ulCompiler, BOOL bTry) {
  ulCompiler = 0;
  if (strSource == nullptr || ogl_bLost) return bTry ? 0 : (GFXPS_SOURCE | GFXPS_FAILED);
  COGLProgramCompiler opc(this);
  SGPUProgramOutput gpo;
  shaCompileGPUProgram(opc, gp == GFX_VERTEX_PROG, strSource, strEntry, strMacros, bTry, gpo);
  if (gpo.gpo_pvBytecode != nullptr) memFree(gpo.gpo_pvBytecode);
  // Held back by the pretouch gate: it stays pending.
  if (gpo.gpo_bHeldBack) return 0;
  if (gpo.gpo_pvObject == nullptr) return GFXPS_SOURCE | GFXPS_FAILED;
  ulCompiler = gpo.gpo_ulKey;
  pvObject = gpo.gpo_pvObject;
  return GFXPS_OBJECT;
}

void CGfxDeviceOGL::ReleaseProgramObject(GfxProgram, void *pvObject) {
  SOGLProgram *pop = (SOGLProgram *)pvObject;
  if (pop == nullptr || pop->op_ulMagic != OGL_PROGRAM_MAGIC) return;
  COGLTimer t(this);
  const auto IsOwnShader = [pop](GLuint ui) {
    return ui != 0 && std::find(std::begin(pop->op_auiShader), std::end(pop->op_auiShader), ui) !=
                        std::end(pop->op_auiShader);
  };
  for (auto it = ogl_mapLinked.begin(); it != ogl_mapLinked.end();) {
    if (IsOwnShader(it->first.first) || IsOwnShader(it->first.second)) {
      if (it->second.pu_uiProgram != 0) {
        glDeleteProgram(it->second.pu_uiProgram);
        ogl_ctLiveObjects--;
      }
      if (ogl_ppuBound == &it->second) ogl_ppuBound = nullptr;
      it = ogl_mapLinked.erase(it);
    } else {
      ++it;
    }
  }
  for (INDEX i = 0; i < OGL_PROGRAM_VARIANTS; i++) {
    if (ogl_ppuBound == &pop->op_apu[i]) ogl_ppuBound = nullptr;
    // Its name may be given to a new program: the stage is set again.
    for (GLuint &ui : ogl_auiStagePrograms) {
      if (pop->op_auiProgram[i] != 0 && ui == pop->op_auiProgram[i]) ui = ~0U;
    }
  }
  DeleteProgramObjects(pop);
  ogl_ctLiveObjects--;
  ogl_bProgramsDirty = TRUE;
}

CString CGfxDeviceOGL::DisassembleProgram(const void *pvBytecode) {
  if (pvBytecode == nullptr) return "error?";
  ULONG ulMagic = 0;
  memcpy(&ulMagic, pvBytecode, sizeof(ulMagic));
  if (ulMagic == OGL_PROGRAM_MAGIC) return ((const SOGLProgram *)pvBytecode)->op_strText;
  return "error?";
}

void CGfxDeviceOGL::SetProgram(GfxProgram gp, INDEX iProgram) {
  INDEX &iBound = gp == GFX_VERTEX_PROG ? gd_iVertexProgram : gd_iPixelProgram;
  TGfxProgram *ppr = gfxGetProgram(iProgram);
  if (ppr != nullptr) ppr->gp_ulFlags |= GFXPF_USED;
  if (iProgram == iBound) return;
  iBound = iProgram;
  ogl_bProgramsDirty = TRUE;
  if (ppr == nullptr) return;
  // Declared programs are compiled at first use; a failure is remembered and
  // never tried again.
  if (ppr->gp_ubState == GFXPS_SOURCE) CompileProgram(iProgram, FALSE);
}

// The GL program of a bound handle, 0 when none or failed.
static SOGLProgram *BoundProgram(INDEX iProgram) {
  const TGfxProgram *ppr = gfxGetProgram(iProgram);
  if (ppr == nullptr || ppr->gp_ubState != GFXPS_OBJECT) return nullptr;
  SOGLProgram *pop = (SOGLProgram *)ppr->gp_pvObject;
  return pop != nullptr && pop->op_ulMagic == OGL_PROGRAM_MAGIC ? pop : nullptr;
}

void CGfxDeviceOGL::BindPrograms(void) {
  if (!ogl_bProgramsDirty) return;
  ogl_bProgramsDirty = FALSE;
  SOGLProgram *popV = BoundProgram(gd_iVertexProgram);
  SOGLProgram *popP = BoundProgram(gd_iPixelProgram);
  // The pixel program with the discard only where the alpha test is on.
  const INDEX iP = gd_bAlphaTest ? 1 : 0;
  COGLTimer t(this);
  if (ogl_bSeparatePrograms) {
    if (ogl_uiPipeline == 0) {
      glGenProgramPipelines(1, &ogl_uiPipeline);
      ogl_ctLiveObjects++;
      glUseProgram(0);
      glBindProgramPipeline(ogl_uiPipeline);
      ogl_auiStagePrograms[0] = ogl_auiStagePrograms[1] = 0;
    }
    // A stage that keeps its program is not set again.
    const GLuint auiWanted[2] = {popV != nullptr ? popV->op_auiProgram[0] : 0,
                                 popP != nullptr ? popP->op_auiProgram[iP] : 0};
    static const GLbitfield abitStages[2] = {GL_VERTEX_SHADER_BIT, GL_FRAGMENT_SHADER_BIT};
    for (INDEX i = 0; i < 2; i++) {
      if (auiWanted[i] == ogl_auiStagePrograms[i]) continue;
      glUseProgramStages(ogl_uiPipeline, abitStages[i], auiWanted[i]);
      ogl_auiStagePrograms[i] = auiWanted[i];
    }
    ogl_ppuBound = popP != nullptr ? &popP->op_apu[iP] : nullptr;
    return;
  }
  const GLuint uiV = popV != nullptr ? popV->op_auiShader[0] : 0, uiP = popP != nullptr ? popP->op_auiShader[iP] : 0;
  if (uiV == 0) {
    glUseProgram(0);
    ogl_ppuBound = nullptr;
    return;
  }
  const std::pair<GLuint, GLuint> key(uiV, uiP);
  auto it = ogl_mapLinked.find(key);
  if (it == ogl_mapLinked.end()) {
    SOGLPixelUniforms pu;
    if (LinkProgram(this, uiV, uiP, FALSE, &pu) == 0) {
      conWarning("Couldn't create GPU program from bytecode!\n");
      pu = SOGLPixelUniforms();
    } else {
      ogl_ctLiveObjects++;
    }
    it = ogl_mapLinked.emplace(key, pu).first;
  }
  glUseProgram(it->second.pu_uiProgram);
  ogl_ppuBound = it->second.pu_uiProgram != 0 ? &it->second : nullptr;
}
