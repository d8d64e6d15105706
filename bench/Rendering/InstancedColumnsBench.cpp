// Instanced drawing: 2,000 equal columns of 500 triangles, all in view,
// drawn at 256 x 144 through renRenderView, where the view's collection
// makes them one instance group that draws the column's surface once for
// every copy (occlusion tests and the depth prepass off, so the engine draws
// the columns once, as the hand-written loop does); against a hand-written
// GL loop that draws the same mesh with glDrawElementsInstanced, a buffer of
// per-instance matrices and the same program. Both run in the GL device's
// context under SDL's offscreen driver (Mesa's llvmpipe); each frame ends
// with a finish.
//
//   ./VimoBench --benchmark_filter=InstancedColumns
#include "bench/Runner/BenchDrawCheck.h"
#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/GLBenchDevice.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/RenCmds/Commands/RenCmd.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Rendering/ProgramServices/DepthShaderService.h"
#include "Engine/Rendering/RenCmds/Surroundings/OcclusionSettings.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/Renderables/ModelInstancing.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Tests/Support/TestModels.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "Shaders/ShaderSourcesModule.h"
#include "Shaders/Standard/StandardShader.h"
#include "Shaders/Standard/StandardShaderArgs.h"
#include "Shaders/Standard/StandardShaderService.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr SBenchGoal _abgInstancedColumns[] = {
  {"instance group, 2,000 columns ÷ raw GL instanced", "InstancedColumnsFrame", "InstancedColumnsRaw", 1.5},
};
BENCH_GOALS(_abgInstancedColumns);

const PIX icb_pixWidth = 256, icb_pixHeight = 144;
const INDEX icb_ctColumns = 2000;
// 125 sides of two triangles and a fan of the top: 500 triangles.
const INDEX icb_ctSides = 125;

struct SColumnBenchScene {
  CGfxDeviceOGL *cbs_pgd = nullptr;
  CTextureCanvas *cbs_ptc = nullptr;
  CWorld *cbs_pwo = nullptr;
  Ptr<CShaderPreset> cbs_psp;
  Ptr<CMesh> cbs_pmesh;
  Ptr<CModelConfiguration> cbs_pmc;
  std::vector<CModelRenderable *> cbs_apmr;
  Matrix34f cbs_mView = Matrix34f::Identity();
  Matrix44f cbs_mProjection;
  INDEX cbs_ctGroups = 0;

  BOOL Start(void) {
    cbs_pgd = benchStartModelRendering(nullptr);
    if (cbs_pgd == nullptr) return FALSE;
    cbs_ptc = cbs_pgd->CreateTextureCanvas(icb_pixWidth, icb_pixHeight, FALSE, GFX_RGBA8, GFX_DMAIN, 0);
    if (cbs_ptc == nullptr) return FALSE;
    cbs_pwo = benchNewCurrentWorld();

    cbs_psp = tstNewStandardMaterial(0xFFA09080UL);
    cbs_pmesh = tstNewColumnMeshOfSides(0.2f, 1.0f, icb_ctSides, cbs_psp);
    cbs_pmc = tstNewModelConfiguration(cbs_pmesh, 1000.0f);
    // 50 x 40 columns on a slope in front of the camera, all in view.
    for (INDEX i = 0; i < icb_ctColumns; i++) {
      CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
      pmr->as_ulFlags |= ASF_OWNERLESS;
      pmr->SetModelConfiguration(cbs_pmc);
      const FLOAT fRow = (FLOAT)(i / 50), fColumn = (FLOAT)(i % 50);
      const Vector3f vPosition((fColumn - 24.5f) * (0.6f + fRow * 0.05f), -2.0f, -6.0f - fRow * 1.2f);
      pmr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
      pmr->Activate();
      cbs_apmr.push_back(pmr);
    }
    mthPerspectiveFromHorizontalFOV(cbs_mProjection, MTH_PI / 2, (FLOAT)icb_pixWidth / icb_pixHeight, 0.1f, 1000.0f);
    RenderFrame();
    cbs_pgd->Finish(TRUE);
    return TRUE;
  }

  void RenderFrame(void) {
    // One pass over the columns: no occlusion tests, no depth prepass, one
    // sample.
    ren_bOcclusionCulling = FALSE;
    renSwitchDepthPrepass = FALSE;
    gfx_iAntiAliasingSamples = 1;
    cbs_pgd->SetDrawPort(cbs_ptc->cv_pdpDrawPort, 0);
    cbs_pgd->SetViewPlacement(cbs_mView);
    cbs_pgd->SetProjection(cbs_mProjection);
    renRenderView();
  }
};

void InstancedColumnsFrame(benchmark::State &state) {
  SColumnBenchScene *pcbs = benchSceneOnce<SColumnBenchScene>();
  if (pcbs == nullptr) {
    state.SkipWithError("no GL device or scene");
    return;
  }
  auto DrawFrame = [&]() {
    pcbs->RenderFrame();
    pcbs->cbs_pgd->Finish(TRUE);
  };
  for (auto _ : state) DrawFrame();
  state.SetItemsProcessed(state.iterations() * icb_ctColumns);
  benchCheckDrew(state, benchPrimitivesDrawn(DrawFrame) >= icb_ctColumns, "the instance group's columns");
}

// A vertex attribute as the device left it after its draw.
struct SIcbAttribute {
  GLint a_iEnabled = 0, a_iSize = 0, a_iType = 0, a_iNormalized = 0, a_iStride = 0, a_iBuffer = 0, a_iDivisor = 0;
  void *a_pvOffset = nullptr;
};

// The same columns by hand: one device draw of the copies through the
// model's instanced drawing makes the standard shader's instanced programs
// and registers current; then a vertex array over the same mesh buffers
// whose per-instance inputs read a buffer of the 2,000 records of our own,
// and one glDrawElementsInstanced a frame.
void InstancedColumnsRaw(benchmark::State &state) {
  SColumnBenchScene *pcbs = benchSceneOnce<SColumnBenchScene>();
  if (pcbs == nullptr) {
    state.SkipWithError("no GL device or scene");
    return;
  }
  CGfxDeviceOGL *pgd = pcbs->cbs_pgd;
  // The records of the standard shader: three placement rows and the light
  // mapping, 64 bytes a copy.
  std::vector<Vector4f> avRecords;
  Box3f boxAll = Box3f::Empty();
  for (CModelRenderable *pmr : pcbs->cbs_apmr) {
    const Matrix34f m = pmr->GetAbsolutePlacement().ToMatrix();
    avRecords.push_back(Vector4f(m.m00, m.m01, m.m02, m.m03));
    avRecords.push_back(Vector4f(m.m10, m.m11, m.m12, m.m13));
    avRecords.push_back(Vector4f(m.m20, m.m21, m.m22, m.m23));
    avRecords.push_back(Vector4f(1, 1, 0, 0));
    boxAll.Include(pmr->GetBoundingBoxAbs());
  }
  std::vector<SIcbAttribute> aat(16);
  GLint iElements = 0;
  INDEX ctIndices = 0;
  std::vector<FLOAT> afVertex, afPixel;
  {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, pcbs->cbs_ptc->cv_pdpDrawPort, 0);
    pgd->SetViewPlacement(pcbs->cbs_mView);
    pgd->SetProjection(pcbs->cbs_mProjection);
    pgd->EnableDepthTest();
    pgd->EnableDepthWrite();
    CRenCmd arc[icb_ctColumns];
    CDynamicContainer<CRenCmd> crc;
    for (INDEX i = 0; i < icb_ctColumns; i++) {
      arc[i].rc_pvObject = pcbs->cbs_apmr[i];
      crc.Add(&arc[i]);
    }
    pcbs->cbs_apmr[0]->RenderInstanced(0.0f, boxAll, crc);
    pgd->Finish(TRUE);
    for (GLuint i = 0; i < 16; i++) {
      SIcbAttribute &at = aat[i];
      glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &at.a_iEnabled);
      glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_SIZE, &at.a_iSize);
      glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_TYPE, &at.a_iType);
      glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &at.a_iNormalized);
      glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &at.a_iStride);
      glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &at.a_iBuffer);
      glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_DIVISOR, &at.a_iDivisor);
      glGetVertexAttribPointerv(i, GL_VERTEX_ATTRIB_ARRAY_POINTER, &at.a_pvOffset);
    }
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &iElements);
    ctIndices = pcbs->cbs_pmesh->GetRenderSurface(0, 0).rms_ctTriangles * 3;
    afVertex = pgd->ogl_afRegisters[CGfxDeviceOGL::OGL_UB_VERTEX_F];
    afPixel = pgd->ogl_afRegisters[CGfxDeviceOGL::OGL_UB_PIXEL_F];
  }
  GLuint uiVAO = 0, uiInstances = 0;
  glGenVertexArrays(1, &uiVAO);
  glGenBuffers(1, &uiInstances);
  glBindVertexArray(uiVAO);
  glBindBuffer(GL_ARRAY_BUFFER, uiInstances);
  glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(avRecords.size() * sizeof(Vector4f)), avRecords.data(), GL_STATIC_DRAW);
  INDEX iFirstInstanced = -1;
  for (GLuint i = 0; i < 16; i++) {
    const SIcbAttribute &at = aat[i];
    if (!at.a_iEnabled) continue;
    if (at.a_iDivisor != 0) {
      if (iFirstInstanced < 0) iFirstInstanced = (INDEX)i;
      // The records' four rows at their place in our buffer.
      glBindBuffer(GL_ARRAY_BUFFER, uiInstances);
      glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, 64, (const void *)(intptr_t)(16 * (i - iFirstInstanced)));
      glVertexAttribDivisor(i, 1);
    } else {
      glBindBuffer(GL_ARRAY_BUFFER, (GLuint)at.a_iBuffer);
      glVertexAttribPointer(i, at.a_iSize, (GLenum)at.a_iType, (GLboolean)at.a_iNormalized, at.a_iStride,
                            at.a_pvOffset);
    }
    glEnableVertexAttribArray(i);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, (GLuint)iElements);
  SBenchRawRegisters rr;
  rr.Bind(pgd);
  const GLuint uiVertexRegisters = rr.rr_auiBuffers[CGfxDeviceOGL::OGL_UB_VERTEX_F];
  {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, pcbs->cbs_ptc->cv_pdpDrawPort, 0);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    auto DrawFrame = [&]() {
      glClearColor(0, 0, 0, 1);
      glClearDepth(1.0);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glBindBuffer(GL_UNIFORM_BUFFER, uiVertexRegisters);
      glBufferSubData(GL_UNIFORM_BUFFER, 0, (GLsizeiptr)(afVertex.size() * sizeof(FLOAT)), afVertex.data());
      rr.SetPixelRegisters(afPixel.data(), (INDEX)(afPixel.size() / 4));
      glDrawElementsInstanced(GL_TRIANGLES, ctIndices, GL_UNSIGNED_SHORT, nullptr, icb_ctColumns);
      glFinish();
    };
    for (auto _ : state) DrawFrame();
    benchCheckDrew(state, benchPrimitivesDrawn(DrawFrame) >= icb_ctColumns, "the hand-written loop's columns");
  }
  state.SetItemsProcessed(state.iterations() * icb_ctColumns);
  rr.Release();
  benchEndRawGL(pgd, uiVAO, uiInstances, 0);
}

}  // namespace

BENCHMARK(InstancedColumnsFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(InstancedColumnsRaw)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
