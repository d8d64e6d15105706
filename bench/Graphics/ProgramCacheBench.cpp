// The program cache on the GL device (Mesa's llvmpipe under SDL's offscreen
// driver): a warm cache hit of a mid-sized pixel program (the file read, its
// checks and glProgramBinary) against compiling and linking the same program,
// and against a bare glProgramBinary of the same bytes already in memory.
//
//   ./VimoBench --benchmark_filter=Program
#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/GLBenchDevice.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Files/FileSystems/EmbeddedFileSystem.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Graphics/DeviceOGL/OGLProgramCompiler.h"
#include "Engine/Graphics/Shader/Programs/IncludeHandler.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchVariables.h"
#include "Engine/Graphics/Shader/Programs/ProgramCache.h"
#include "Engine/Graphics/Shader/Programs/ProgramCacheSecret.h"
#include "Engine/Graphics/Shader/Programs/ProgramCompile.h"
#include "Engine/Graphics/Shader/Programs/ProgramKey.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr SBenchGoal _abgProgramCache[] = {
  {"program cache hit ÷ compile and link", "ProgramCacheHit", "ProgramCompileAndLink", 0.33},
  {"program cache hit ÷ bare glProgramBinary", "ProgramCacheHit", "ProgramBinaryBare", 1.3},
};
BENCH_GOALS(_abgProgramCache);

// Lights, fog and a few texture reads: about the size of a surface shader.
const char *const pcb_strInclude =
  "struct BenchLight { vec4 vColor; vec4 vPos; vec4 vDir; };\n"
  "vec3 BenchLightTerm(BenchLight l, vec3 vPos, vec3 vNormal, vec3 vView, float fSpec) {\n"
  "  vec3 vToLight = l.vPos.xyz - vPos;\n"
  "  float fDist = length(vToLight);\n"
  "  vec3 vL = vToLight / max(fDist, 1e-4);\n"
  "  float fFall = clamp(1.0 - fDist / max(l.vPos.w, BENCH_EPS), 0.0, 1.0);\n"
  "  float fCone = smoothstep(l.vDir.w, 1.0, dot(-vL, normalize(l.vDir.xyz)));\n"
  "  float fDiffuse = max(dot(vNormal, vL), 0.0);\n"
  "  vec3 vH = normalize(vL + vView);\n"
  "  float fSpecular = pow(max(dot(vNormal, vH), 0.0), fSpec);\n"
  "  return l.vColor.rgb * (fDiffuse + fSpecular * l.vColor.a) * fFall * fCone;\n"
  "}\n"
  "float BenchFog(vec3 vPos, vec4 vParams) {\n"
  "  float fHeight = clamp((vPos.y - vParams.x) * vParams.y, 0.0, 1.0);\n"
  "  return 1.0 - exp(-vParams.z * length(vPos) * (1.0 - fHeight));\n"
  "}\n";
const char *const pcb_strSource =
  "#include <Bench/ProgramCacheBench.hs>\n"
  "uniform sampler2D s0;\n"
  "uniform sampler2D s1;\n"
  "uniform samplerCube s2;\n"
  "in vec4 v_vPos;\n"
  "in vec4 v_vNormal;\n"
  "in vec4 v_vUV;\n"
  "void main() {\n"
  "  vec3 vNormal = normalize(v_vNormal.xyz);\n"
  "  vec3 vBump = texture(s1, v_vUV.zw).xyz * 2.0 - 1.0;\n"
  "  vNormal = normalize(vNormal + vBump * pc[20].x);\n"
  "  vec3 vView = normalize(pc[0].xyz - v_vPos.xyz);\n"
  "  vec4 vBase = texture(s0, v_vUV.xy) * pc[1];\n"
  "  vec3 vLight = pc[2].rgb;\n"
  "  for (int i = 0; i < 8; i++) {\n"
  "    BenchLight l = BenchLight(pc[4 + 3 * i], pc[5 + 3 * i], pc[6 + 3 * i]);\n"
  "    vLight += BenchLightTerm(l, v_vPos.xyz, vNormal, vView, pc[3].x);\n"
  "  }\n"
  "  vec3 vReflect = texture(s2, reflect(-vView, vNormal)).rgb * pc[3].y;\n"
  "  vec3 vColor = vBase.rgb * vLight + vReflect;\n"
  "  vColor = mix(vColor, pc[28].rgb, BenchFog(v_vPos.xyz, pc[29]));\n"
  "  o_vColor = vec4(vColor, vBase.a);\n"
  "}\n";

// The device, with a user data folder and a cache of the benchmark's own
// and the include registered; null without a GL device.
COGLProgramCompiler *StartProgramCacheBench(void) {
  static COGLProgramCompiler *popc = nullptr;
  static bool bTried = false;
  if (bTried) return popc;
  bTried = true;
  CGfxDeviceOGL *pgd = benchGLDevice();
  if (pgd == nullptr) return nullptr;
  static char achFolder[] = "/tmp/VimoProgramBenchXXXXXX";
  if (mkdtemp(achFolder) == nullptr) return nullptr;
  filStartup();
  filSetUserDataFolder(achFolder);
  shaForgetProgramCacheSecret();
  filRegisterEmbeddedFile("Sources/Bench/ProgramCacheBench.hs", pcb_strInclude);
  gfx_iShaderPretouching = 0;
  sha_bReportCreating = FALSE;
  popc = new COGLProgramCompiler(pgd);
  if (!popc->OffersBinaries()) popc = nullptr;
  return popc;
}

// The same, or the run marked as skipped.
COGLProgramCompiler *StartProgramCacheBench(benchmark::State &state) {
  COGLProgramCompiler *popc = StartProgramCacheBench();
  if (popc == nullptr) state.SkipWithError("no GL device with program binaries");
  return popc;
}

void ProgramCacheHit(benchmark::State &state) {
  COGLProgramCompiler *popc = StartProgramCacheBench(state);
  if (popc == nullptr) return;
  SGPUProgramOutput gpo;
  // The first compile writes the file; every later one is a hit.
  shaCompileGPUProgram(*popc, FALSE, pcb_strSource, "main", "BENCH_EPS=1e-4", FALSE, gpo);
  for (auto _ : state) {
    if (gpo.gpo_pvBytecode != nullptr) memFree(gpo.gpo_pvBytecode);
    if (gpo.gpo_pvObject != nullptr) popc->opc_pgd->ReleaseProgramObject(GFX_PIXEL_PROG, gpo.gpo_pvObject);
    shaCompileGPUProgram(*popc, FALSE, pcb_strSource, "main", "BENCH_EPS=1e-4", FALSE, gpo);
    if (gpo.gpo_pvObject == nullptr) state.SkipWithError("no program");
  }
  if (gpo.gpo_pvBytecode != nullptr) memFree(gpo.gpo_pvBytecode);
  if (gpo.gpo_pvObject != nullptr) popc->opc_pgd->ReleaseProgramObject(GFX_PIXEL_PROG, gpo.gpo_pvObject);
}

void ProgramCompileAndLink(benchmark::State &state) {
  COGLProgramCompiler *popc = StartProgramCacheBench(state);
  if (popc == nullptr) return;
  CGPUMacroSet ams;
  shaAddFixedMacros(ams, FALSE, "main");
  CIncludeHandler ih;
  const CString strText = shaGetMacroLines(ams, shaGetCompileFlags(), FALSE) + ih.Expand(pcb_strSource);
  INDEX iRun = 0;
  for (auto _ : state) {
    // A constant of its own each time, so that no cache of the driver's
    // (of texts or of compiled code) answers.
    const CString strUnique = CString::PrintF("#define BENCH_EPS (1e-4 + float(%1) * 1e-9)\n", iRun++) + strText;
    void *pvObject = nullptr;
    SGPUProgramBinary pb;
    CString strLog;
    if (!popc->CompileText(GFX_PIXEL_PROG, strUnique, pvObject, pb, strLog)) state.SkipWithError("no program");
    if (pvObject != nullptr) popc->opc_pgd->ReleaseProgramObject(GFX_PIXEL_PROG, pvObject);
  }
}

void ProgramBinaryBare(benchmark::State &state) {
  COGLProgramCompiler *popc = StartProgramCacheBench(state);
  if (popc == nullptr) return;
  const ULONG ulKey = shaGetProgramKey(FALSE, pcb_strSource, "main", "BENCH_EPS=1e-4");
  SGPUProgramOutput gpo;
  shaCompileGPUProgram(*popc, FALSE, pcb_strSource, "main", "BENCH_EPS=1e-4", FALSE, gpo);
  if (gpo.gpo_pvObject != nullptr) popc->opc_pgd->ReleaseProgramObject(GFX_PIXEL_PROG, gpo.gpo_pvObject);
  if (gpo.gpo_pvBytecode != nullptr) memFree(gpo.gpo_pvBytecode);
  // The binary as the cache file holds it.
  SProgramCacheEntry pce;
  {
    std::string strFile;
    const std::string strPath = filGetSystemPath(shaGetProgramCacheFileName(ulKey)).ConstData();
    FILE *pf = fopen(strPath.c_str(), "rb");
    if (pf != nullptr) {
      char ach[65536];
      for (size_t ct; (ct = fread(ach, 1, sizeof(ach), pf)) > 0;) strFile.append(ach, ct);
      fclose(pf);
    }
    UBYTE aubSecret[SHA_CACHE_SECRET_SIZE];
    CString strWhy;
    if (!shaGetProgramCacheSecret(aubSecret) ||
        !shaDecodeProgramCacheFile((const UBYTE *)strFile.data(), (SQUAD)strFile.size(), aubSecret,
                                   sizeof(aubSecret), pce, strWhy)) {
      state.SkipWithError("no cache file");
      return;
    }
  }
  // The entry holds the binary of each of the program's variants, each
  // after its length: the hit makes every one of them, and so does the peer.
  std::vector<std::pair<size_t, size_t>> aBinaries;  // offset and length in the entry
  for (size_t iAt = 0; iAt < pce.pce_aubBinary.size();) {
    uint32_t ulBytes = 0;
    if (pce.pce_aubBinary.size() - iAt < sizeof(ulBytes)) break;
    memcpy(&ulBytes, pce.pce_aubBinary.data() + iAt, sizeof(ulBytes));
    iAt += sizeof(ulBytes);
    if (ulBytes == 0 || pce.pce_aubBinary.size() - iAt < ulBytes) break;
    aBinaries.emplace_back(iAt, ulBytes);
    iAt += ulBytes;
  }
  if (aBinaries.empty()) {
    state.SkipWithError("no binary in the cache file");
    return;
  }
  for (auto _ : state) {
    for (const auto &[iOffset, ctBytes] : aBinaries) {
      const GLuint uiProgram = glCreateProgram();
      glProgramParameteri(uiProgram, GL_PROGRAM_SEPARABLE, GL_TRUE);
      glProgramBinary(uiProgram, (GLenum)pce.pce_ulBinaryFormat, pce.pce_aubBinary.data() + iOffset, (GLsizei)ctBytes);
      GLint iOK = GL_FALSE;
      glGetProgramiv(uiProgram, GL_LINK_STATUS, &iOK);
      if (!iOK) state.SkipWithError("binary refused");
      glDeleteProgram(uiProgram);
    }
  }
}

BENCHMARK(ProgramCacheHit)->Unit(benchmark::kMillisecond);
BENCHMARK(ProgramCompileAndLink)->Unit(benchmark::kMillisecond);
BENCHMARK(ProgramBinaryBare)->Unit(benchmark::kMillisecond);

}  // namespace
