/*
 * Records the GL work of a frame by putting hooks in place of epoxy's function pointers and
 * writing a line of text for each operation that goes through them. fwtBeginTrace opens the file
 * and installs the hooks, fwtMarkFrame closes a frame's totals, and fwtEndTrace puts driver
 * functions back and closes the file. A hook describes the current GL state, then hands FwtEvent a
 * callback to the saved driver function, which is timed between two drains of the device, or
 * passed to FwtGroupEvent when runs of events are timed together. The state is kept in globals
 * without locks, so the calls belong on the one thread that has the GL context. Code in here has
 * to use the saved pointers for hooked functions, or it would record itself.
 */
#include "bench/Rendering/FrameWorkTrace.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Null while no trace is open, which is what makes fwtMarkFrame and fwtEndTrace do nothing then.
// The hooks write to it without a test, so it has to stay open as long as they are installed.
FILE *_pfwtFile = nullptr;
std::string _strFwtFolder;
// The event number and the summed time both count from the last frame mark, not from the start of
// the trace.
int _iFwtEvent = 0;
double _dFwtTotalMs = 0;
// Numbers start at 1 and are shared by vertex and pixel programs, so a trace may name vp1 and pp2;
// 0 stands for no program.
std::map<size_t, int> _mapFwtPrograms;  // text hash -> number

// The driver's functions, filled by FwtSwap. Two names are easily confused: _pfwtDrawElements is
// the base vertex form, and _pfwtDrawPlainElements is glDrawElements.
decltype(epoxy_glDrawArrays) _pfwtDrawArrays = nullptr;
decltype(epoxy_glDrawArraysInstanced) _pfwtDrawArraysInstanced = nullptr;
decltype(epoxy_glDrawElementsBaseVertex) _pfwtDrawElements = nullptr;
decltype(epoxy_glDrawElements) _pfwtDrawPlainElements = nullptr;
decltype(epoxy_glDrawRangeElementsBaseVertex) _pfwtDrawRange = nullptr;
decltype(epoxy_glDrawElementsInstancedBaseVertex) _pfwtDrawInstanced = nullptr;
decltype(epoxy_glClear) _pfwtClear = nullptr;
decltype(epoxy_glBlitFramebuffer) _pfwtBlit = nullptr;
decltype(epoxy_glReadPixels) _pfwtReadPixels = nullptr;
decltype(epoxy_glCopyTexSubImage2D) _pfwtCopyTex = nullptr;
decltype(epoxy_glGenerateMipmap) _pfwtMipmap = nullptr;
decltype(epoxy_glTexImage2D) _pfwtTexImage = nullptr;
decltype(epoxy_glTexSubImage2D) _pfwtTexSubImage = nullptr;
decltype(epoxy_glRenderbufferStorageMultisample) _pfwtRenderbufferMS = nullptr;
decltype(epoxy_glRenderbufferStorage) _pfwtRenderbuffer = nullptr;
decltype(epoxy_glFinish) _pfwtFinish = nullptr;
decltype(epoxy_glGetQueryObjectuiv) _pfwtGetQuery = nullptr;

// The process's processor time on all its threads (llvmpipe's too).
double FwtProcessCpuMs(void) {
  // Only differences of two readings are used. A difference larger than the wall time means that
  // several threads were working at once.
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec * 1e-6;
}

// Walks from the innermost profiler scope up through its parents, putting each name in front: B
// first, then A/B. The root has no parent and is left out, so the text is empty outside all
// scopes.
std::string FwtScopes(void) {
  std::string str;
  for (CProfileTimer *ppt = prfGetCurrentNode(); ppt != nullptr && ppt->pt_pptParent != nullptr;
       ppt = ppt->pt_pptParent) {
    str = std::string(ppt->pt_idName.GetName()) + (str.empty() ? "" : "/") + str;
  }
  return str;
}

// A number for a program's text, written to the folder when first seen.
int FwtProgram(INDEX iProgram, const char *strKind) {
  TGfxProgram *ppr = gfxGetProgram(iProgram);
  if (ppr == nullptr || ppr->gp_pvObject == nullptr || gfx_pGfxDevice == nullptr) return 0;
  const CString strText = gfx_pGfxDevice->DisassembleProgram(ppr->gp_pvObject);
  const std::string str = (const char *)strText;
  // The text is the key, not the program index, so programs with the same text share one number
  // and one file.
  const size_t h = std::hash<std::string>()(str);
  auto it = _mapFwtPrograms.find(h);
  if (it != _mapFwtPrograms.end()) return it->second;
  // The size is read before the insertion below, which makes the map grow. A file that can't be
  // opened is passed over and the number still holds for the trace.
  const int i = (int)_mapFwtPrograms.size() + 1;
  _mapFwtPrograms[h] = i;
  const std::string strPath = _strFwtFolder + "/" + strKind + std::to_string(i) + ".glsl";
  if (FILE *pf = fopen(strPath.c_str(), "w")) {
    fputs(str.c_str(), pf);
    fclose(pf);
  }
  return i;
}

// Names the framebuffer that GL really has bound for drawing. The size, format and sample count
// are added only if the device's own bound surface is that framebuffer; otherwise they would
// describe another target, and the number stands alone.
std::string FwtTarget(void) {
  CGfxDeviceOGL *pgd = dynamic_cast<CGfxDeviceOGL *>(gfx_pGfxDevice);
  GLint iDraw = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &iDraw);
  char ach[160];
  const SCanvasSurfaceOGL *pcs = pgd != nullptr ? pgd->ogl_pcsBound : nullptr;
  if (pcs != nullptr && (GLint)pcs->cso_uiFramebuffer == iDraw) {
    snprintf(ach, sizeof(ach), "fbo%d %dx%d fmt%d s%d kind%d depth%d", iDraw, (int)pcs->cso_pixWidth,
             (int)pcs->cso_pixHeight, (int)pcs->cs_gcfColor, (int)pcs->cs_ctSamples, (int)pcs->cso_iKind,
             (int)pcs->cso_gcfDepth);
  } else {
    snprintf(ach, sizeof(ach), "fbo%d", iDraw);
  }
  GLint aiView[4] = {}, aiScissor[4] = {};
  glGetIntegerv(GL_VIEWPORT, aiView);
  std::string str = ach;
  snprintf(ach, sizeof(ach), " vp%d,%d,%dx%d", aiView[0], aiView[1], aiView[2], aiView[3]);
  str += ach;
  // The scissor box is shown only while the test is on, since it has no effect otherwise.
  if (glIsEnabled(GL_SCISSOR_TEST)) {
    glGetIntegerv(GL_SCISSOR_BOX, aiScissor);
    snprintf(ach, sizeof(ach), " sc%d,%d,%dx%d", aiScissor[0], aiScissor[1], aiScissor[2], aiScissor[3]);
    str += ach;
  }
  return str;
}

// Packs the fixed states into a short text with GL's values in hex. Depth test and depth writes
// on, less-or-equal, all colour channels and ordinary alpha blending read " zTW f203 cm1111
// blend302/303"; a dash stands for a depth test or write that is off. Only the colour factors of
// the blend are shown, not those for alpha.
std::string FwtStates(void) {
  std::string str;
  GLboolean bDepthMask = 0, abColor[4] = {};
  GLint iFunc = 0, iSrc = 0, iDst = 0;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &bDepthMask);
  glGetBooleanv(GL_COLOR_WRITEMASK, abColor);
  glGetIntegerv(GL_DEPTH_FUNC, &iFunc);
  char ach[128];
  snprintf(ach, sizeof(ach), " z%s%s f%x cm%d%d%d%d", glIsEnabled(GL_DEPTH_TEST) ? "T" : "-", bDepthMask ? "W" : "-",
           iFunc, abColor[0], abColor[1], abColor[2], abColor[3]);
  str = ach;
  if (glIsEnabled(GL_BLEND)) {
    glGetIntegerv(GL_BLEND_SRC_RGB, &iSrc);
    glGetIntegerv(GL_BLEND_DST_RGB, &iDst);
    snprintf(ach, sizeof(ach), " blend%x/%x", iSrc, iDst);
    str += ach;
  }
  if (glIsEnabled(GL_STENCIL_TEST)) str += " stencil";
  if (glIsEnabled(GL_CULL_FACE)) str += " cull";
  return str;
}

std::string FwtTextures(void) {
  std::string str;
  GLint iActive = 0;
  // The binding queries below answer for the active unit, so the loop has to change it. It is put
  // back at the end, or the next texture bind would land on the wrong unit.
  glGetIntegerv(GL_ACTIVE_TEXTURE, &iActive);
  for (GLuint i = 0; i < 8; i++) {
    glActiveTexture(GL_TEXTURE0 + i);
    GLint iTex = 0, iCube = 0, iSampler = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &iTex);
    glGetIntegerv(GL_TEXTURE_BINDING_CUBE_MAP, &iCube);
    glGetIntegerv(GL_SAMPLER_BINDING, &iSampler);
    // Units with neither a 2D nor a cube texture are left out. With both bound the 2D one is
    // shown; a cube map alone keeps size and format at 0, as they are read for 2D only.
    if (iTex == 0 && iCube == 0) continue;
    char ach[160];
    GLint iW = 0, iH = 0, iFormat = 0, iMin = 0, iMag = 0;
    GLfloat fAniso = 1;
    if (iTex != 0) {
      glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &iW);
      glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &iH);
      glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &iFormat);
    }
    // Filters come from the sampler object. Without one they print as 0 with anisotropy 1, which
    // doesn't describe the texture's own settings.
    if (iSampler != 0) {
      glGetSamplerParameteriv((GLuint)iSampler, GL_TEXTURE_MIN_FILTER, &iMin);
      glGetSamplerParameteriv((GLuint)iSampler, GL_TEXTURE_MAG_FILTER, &iMag);
      glGetSamplerParameterfv((GLuint)iSampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, &fAniso);
    }
    snprintf(ach, sizeof(ach), " t%u:%s%d %dx%d if%x min%x mag%x an%g", i, iTex != 0 ? "2d" : "cube",
             iTex != 0 ? iTex : iCube, iW, iH, iFormat, iMin, iMag, fAniso);
    str += ach;
  }
  glActiveTexture((GLenum)iActive);
  return str;
}

// With groups on, the device is drained only where the target or the scope
// changes, and each run of events is timed as one: their costs without the
// drains' own.
bool _bFwtGroups = false;
// What the open group's events have in common; empty means that no group is open.
std::string _strFwtGroup;
int _ctFwtGroupEvents = 0;
std::chrono::steady_clock::time_point _tpFwtGroup;

// Ends the open group and writes its line. Clearing the key turns a second call into a no-op and
// makes the next event open a new group. Frame marks and the end of the trace call it too, so no
// group runs across frames.
void FwtCloseGroup(void) {
  if (_strFwtGroup.empty()) return;
  // The drain comes before the clock is read, so the group's time includes work that was still
  // queued.
  _pfwtFinish();
  const double dMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _tpFwtGroup).count();
  _dFwtTotalMs += dMs;
  fprintf(_pfwtFile, "group %8.3f ms %4d events | %s\n", dMs, _ctFwtGroupEvents, _strFwtGroup.c_str());
  _strFwtGroup.clear();
}

void FwtGroupEvent(const char *strWhat, bool bDraw, const std::function<void()> &f) {
  // All kinds of draw call share one key, while other operations go by their name. The target is
  // cut to 40 characters, so a viewport or scissor change beyond that point doesn't split a group.
  const std::string strKey = std::string(bDraw ? "draw" : strWhat) + " " + FwtTarget().substr(0, 40) + " | " + FwtScopes();
  if (strKey != _strFwtGroup) {
    FwtCloseGroup();
    // Needed for the first group, where there was nothing to close and so no drain: the clock has
    // to start on an idle device.
    _pfwtFinish();
    _strFwtGroup = strKey;
    _ctFwtGroupEvents = 0;
    _tpFwtGroup = std::chrono::steady_clock::now();
  }
  // The state queries a hook makes for its detail text fall inside the group's time from the
  // second event on, since the clock keeps running between events.
  _ctFwtGroupEvents++;
  _iFwtEvent++;
  f();
}

// Runs one device operation drained on either side and writes its line.
template <typename F>
void FwtEvent(const char *strWhat, const std::string &strDetail, bool bDraw, F f) {
  // Grouped events are run once, without sample counts or coverage, and their detail text is not
  // written.
  if (_bFwtGroups) {
    FwtGroupEvent(strWhat, bDraw, f);
    return;
  }
  // Finishes what was queued earlier, so its cost is not charged to this operation.
  _pfwtFinish();
  // VIMO_SLF_TRACE_REPEAT=n runs each operation n times and keeps the least
  // time (a loaded machine's noise); the picture of such a frame is not the
  // game's. The samples are those of the first run.
  static const int ctRepeat =
    std::max(1, getenv("VIMO_SLF_TRACE_REPEAT") != nullptr ? atoi(getenv("VIMO_SLF_TRACE_REPEAT")) : 1);
  // A draw inside one of the game's own occlusion queries is not counted:
  // a second query of the kind cannot begin, and ending one would end the
  // game's.
  GLint iGameQuery = 0;
  glGetQueryiv(GL_SAMPLES_PASSED, GL_CURRENT_QUERY, &iGameQuery);
  const bool bCount = bDraw && iGameQuery == 0;
  GLuint uiQuery = 0;
  // Starting values above any real time, so the first run replaces them; at least one run takes
  // place.
  double dMs = 1e30, dCpuMs = 1e30;
  for (int iRepeat = 0; iRepeat < ctRepeat; iRepeat++) {
    if (bCount && iRepeat == 0) {
      glGenQueries(1, &uiQuery);
      // The query begins before the clocks are read, which keeps the cost of starting it out of
      // the times.
      glBeginQuery(GL_SAMPLES_PASSED, uiQuery);
    }
    const double dCpu0 = FwtProcessCpuMs();
    const auto tp = std::chrono::steady_clock::now();
    f();
    _pfwtFinish();
    dMs = std::min(dMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tp).count());
    // The least wall time and the least processor time are kept separately and may come from
    // different runs.
    dCpuMs = std::min(dCpuMs, FwtProcessCpuMs() - dCpu0);
    if (bCount && iRepeat == 0) glEndQuery(GL_SAMPLES_PASSED);
  }
  // Adds the least time once, not the sum of the repeats, so the frame's total stays that of a
  // single pass through its operations.
  _dFwtTotalMs += dMs;
  GLuint uiSamples = 0;
  if (bCount) {
    // Asking for the result waits until it is there. The saved pointer is used because the hooked
    // entry would record this read as one more event.
    _pfwtGetQuery(uiQuery, GL_QUERY_RESULT, &uiSamples);
    glDeleteQueries(1, &uiQuery);
  }
  std::string strCover;
  // VIMO_SLF_TRACE_COVER=1: the samples a draw covers whatever the depth
  // test says (drawn again without colour, depth or stencil writes).
  if (bCount && getenv("VIMO_SLF_TRACE_COVER") != nullptr) {
    // The writes and tests changed for the extra draw are read first and put back after it, so the
    // game's next draw finds its own states.
    GLboolean abColor[4] = {}, bDepthMask = 0;
    glGetBooleanv(GL_COLOR_WRITEMASK, abColor);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &bDepthMask);
    const GLboolean bDepth = glIsEnabled(GL_DEPTH_TEST), bStencil = glIsEnabled(GL_STENCIL_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    GLuint uiCover = 0, uiCovered = 0;
    glGenQueries(1, &uiCover);
    glBeginQuery(GL_SAMPLES_PASSED, uiCover);
    // This draw comes after the timing and is in no total. Culling, the scissor box and discards
    // in the shader still apply. A line with samples1000 and covered4000 means that the depth and
    // stencil tests turned away three quarters of the draw.
    f();
    glEndQuery(GL_SAMPLES_PASSED);
    _pfwtGetQuery(uiCover, GL_QUERY_RESULT, &uiCovered);
    glDeleteQueries(1, &uiCover);
    glColorMask(abColor[0], abColor[1], abColor[2], abColor[3]);
    glDepthMask(bDepthMask);
    if (bDepth) glEnable(GL_DEPTH_TEST);
    if (bStencil) glEnable(GL_STENCIL_TEST);
    strCover = " covered" + std::to_string(uiCovered);
  }
  // The number printed is the one before the increment, so a frame's first event is 0.
  std::string strLine = std::to_string(_iFwtEvent++) + " " + strWhat + " " + strDetail + strCover;
  char ach[96];
  snprintf(ach, sizeof(ach), " | %.3f ms cpu %.3f", dMs, dCpuMs);
  strLine += ach;
  // A question mark tells a draw that could not be counted from one that was counted and passed no
  // samples.
  if (bDraw) strLine += bCount ? " samples" + std::to_string(uiSamples) : std::string(" samples?");
  strLine += " | " + FwtScopes();
  fprintf(_pfwtFile, "%s\n", strLine.c_str());
}

// Describes a draw as it is about to run: the hooks build this text before they call FwtEvent, so
// its queries are outside the time of a separately timed event. Thirty-six indices of triangles,
// once, start as "m4 n36 i1", where m is the GL mode in hex and i the instance count. A device of
// another class gives program numbers 0.
std::string FwtDrawDetail(GLenum eMode, long ctElements, long ctInstances) {
  CGfxDeviceOGL *pgd = dynamic_cast<CGfxDeviceOGL *>(gfx_pGfxDevice);
  char ach[96];
  const int iV = pgd != nullptr ? FwtProgram(pgd->gd_iVertexProgram, "vp") : 0;
  const int iP = pgd != nullptr ? FwtProgram(pgd->gd_iPixelProgram, "pp") : 0;
  snprintf(ach, sizeof(ach), "m%x n%ld i%ld vp%d pp%d%s ", eMode, ctElements, ctInstances, iV, iP,
           pgd != nullptr && pgd->gd_bAlphaTest ? " alphatest" : "");
  return ach + FwtTarget() + FwtStates() + FwtTextures();
}

// The hooks from here on share one shape: the arguments go into the text, and the same arguments
// go to the saved function. Capturing by reference is enough because FwtEvent runs the callback
// before it returns.
void FwtDrawArrays(GLenum e, GLint i, GLsizei ct) {
  FwtEvent("draw", FwtDrawDetail(e, ct, 1), true, [&] { _pfwtDrawArrays(e, i, ct); });
}
void FwtDrawArraysInstanced(GLenum e, GLint i, GLsizei ct, GLsizei ctInst) {
  FwtEvent("draw", FwtDrawDetail(e, ct, ctInst), true, [&] { _pfwtDrawArraysInstanced(e, i, ct, ctInst); });
}
void FwtDrawElements(GLenum e, GLsizei ct, GLenum eType, const void *pv, GLint iBase) {
  FwtEvent("draw", FwtDrawDetail(e, ct, 1), true, [&] { _pfwtDrawElements(e, ct, eType, pv, iBase); });
}
void FwtDrawPlainElements(GLenum e, GLsizei ct, GLenum eType, const void *pv) {
  FwtEvent("draw", FwtDrawDetail(e, ct, 1), true, [&] { _pfwtDrawPlainElements(e, ct, eType, pv); });
}
// The index bounds are passed on but not written, as the element count is what tells the size of
// the draw.
void FwtDrawRange(GLenum e, GLuint ul0, GLuint ul1, GLsizei ct, GLenum eType, const void *pv, GLint iBase) {
  FwtEvent("draw", FwtDrawDetail(e, ct, 1), true, [&] { _pfwtDrawRange(e, ul0, ul1, ct, eType, pv, iBase); });
}
void FwtDrawInstanced(GLenum e, GLsizei ct, GLenum eType, const void *pv, GLsizei ctInst, GLint iBase) {
  FwtEvent("draw", FwtDrawDetail(e, ct, ctInst), true,
           [&] { _pfwtDrawInstanced(e, ct, eType, pv, ctInst, iBase); });
}
void FwtClear(GLbitfield bits) {
  char ach[32];
  // The mask is in hex: colour and depth together print as bits4100.
  snprintf(ach, sizeof(ach), "bits%x ", bits);
  FwtEvent("clear", ach + FwtTarget(), false, [&] { _pfwtClear(bits); });
}
void FwtBlit(GLint sx0, GLint sy0, GLint sx1, GLint sy1, GLint dx0, GLint dy0, GLint dx1, GLint dy1, GLbitfield bits,
             GLenum eFilter) {
  GLint iRead = 0;
  // FwtTarget gives only the framebuffer drawn to, so the source of the blit is read from the read
  // binding.
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &iRead);
  char ach[160];
  snprintf(ach, sizeof(ach), "from fbo%d %d,%d-%d,%d to %d,%d-%d,%d bits%x filter%x ", iRead, sx0, sy0, sx1, sy1, dx0,
           dy0, dx1, dy1, bits, eFilter);
  FwtEvent("blit", ach + FwtTarget(), false, [&] { _pfwtBlit(sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, bits, eFilter); });
}
void FwtReadPixels(GLint x, GLint y, GLsizei w, GLsizei h, GLenum eFormat, GLenum eType, void *pv) {
  GLint iRead = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &iRead);
  char ach[128];
  snprintf(ach, sizeof(ach), "fbo%d %d,%d %dx%d fmt%x type%x", iRead, x, y, w, h, eFormat, eType);
  // The drain in front means that the time is that of the read itself, without the wait for
  // earlier rendering that the game would otherwise have in this call.
  FwtEvent("readpixels", ach, false, [&] { _pfwtReadPixels(x, y, w, h, eFormat, eType, pv); });
}
void FwtCopyTex(GLenum eTarget, GLint iLevel, GLint xo, GLint yo, GLint x, GLint y, GLsizei w, GLsizei h) {
  char ach[96];
  snprintf(ach, sizeof(ach), "%dx%d", w, h);
  FwtEvent("copytex", ach, false, [&] { _pfwtCopyTex(eTarget, iLevel, xo, yo, x, y, w, h); });
}
void FwtMipmap(GLenum eTarget) {
  GLint iTex = 0;
  // The call names no texture, so the number is taken from the active unit's 2D binding.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &iTex);
  FwtEvent("mipmap", "tex" + std::to_string(iTex), false, [&] { _pfwtMipmap(eTarget); });
}
void FwtTexImage(GLenum eTarget, GLint iLevel, GLint iInternal, GLsizei w, GLsizei h, GLint iBorder, GLenum eFormat,
                 GLenum eType, const void *pv) {
  char ach[96];
  // data0 marks a null pointer, which allocates storage without filling it unless a pixel unpack
  // buffer is bound.
  snprintf(ach, sizeof(ach), "level%d %dx%d if%x data%d", iLevel, w, h, iInternal, pv != nullptr);
  FwtEvent("teximage", ach, false, [&] { _pfwtTexImage(eTarget, iLevel, iInternal, w, h, iBorder, eFormat, eType, pv); });
}
void FwtTexSubImage(GLenum eTarget, GLint iLevel, GLint x, GLint y, GLsizei w, GLsizei h, GLenum eFormat, GLenum eType,
                    const void *pv) {
  char ach[96];
  snprintf(ach, sizeof(ach), "level%d %dx%d", iLevel, w, h);
  FwtEvent("texsubimage", ach, false, [&] { _pfwtTexSubImage(eTarget, iLevel, x, y, w, h, eFormat, eType, pv); });
}
void FwtRenderbufferMS(GLenum e, GLsizei ct, GLenum eFormat, GLsizei w, GLsizei h) {
  char ach[96];
  snprintf(ach, sizeof(ach), "%dx%d s%d if%x", w, h, ct, eFormat);
  FwtEvent("renderbuffer", ach, false, [&] { _pfwtRenderbufferMS(e, ct, eFormat, w, h); });
}
void FwtRenderbuffer(GLenum e, GLenum eFormat, GLsizei w, GLsizei h) {
  char ach[96];
  snprintf(ach, sizeof(ach), "%dx%d if%x", w, h, eFormat);
  FwtEvent("renderbuffer", ach, false, [&] { _pfwtRenderbuffer(e, eFormat, w, h); });
}
// The callback is empty because FwtEvent drains on either side anyway. With groups on, a finish
// has a key of its own, so following another kind of event it closes that group and drains there.
void FwtFinish(void) { FwtEvent("finish", "", false, [&] {}); }
void FwtGetQuery(GLuint ui, GLenum e, GLuint *pul) {
  // The drain comes first, so queries ended earlier have their results ready and the time doesn't
  // show the wait the game would have.
  FwtEvent("getquery", std::to_string(e), false, [&] { _pfwtGetQuery(ui, e, pul); });
}

// The entry's own function from the driver: epoxy's pointer may still be
// its resolving stub, which calls through the pointer, that is the hook.
template <typename T>
void FwtSwap(T &pfEntry, T &pfSaved, T pfHook, const char *strName) {
  pfSaved = (T)eglGetProcAddress(strName);
  // Has to come before the entry is overwritten: saving it afterwards would store the hook, which
  // would then call itself without end.
  if (pfSaved == nullptr) pfSaved = pfEntry;
  pfEntry = pfHook;
}

}  // namespace

void fwtBeginTrace(const char *strFile) {
  _pfwtFile = fopen(strFile, "w");
  // With no file nothing is hooked, and the calls to mark and end the trace return at once.
  if (_pfwtFile == nullptr) return;
  _strFwtFolder = std::string(strFile) + ".programs";
  std::string strMake = "mkdir -p '" + _strFwtFolder + "'";
  if (system(strMake.c_str()) != 0) return;
  _iFwtEvent = 0;
  _dFwtTotalMs = 0;
  // Program numbers start afresh with each trace, so they match only the files written beside it.
  _mapFwtPrograms.clear();
  // The variable only has to exist; its value is not looked at.
  _bFwtGroups = getenv("VIMO_SLF_TRACE_GROUPS") != nullptr;
  // Each pointer swapped here needs its line in fwtEndTrace, or its hook would stay in place and
  // write to a closed file.
  FwtSwap(epoxy_glDrawArrays, _pfwtDrawArrays, FwtDrawArrays, "glDrawArrays");
  FwtSwap(epoxy_glDrawArraysInstanced, _pfwtDrawArraysInstanced, FwtDrawArraysInstanced, "glDrawArraysInstanced");
  FwtSwap(epoxy_glDrawElementsBaseVertex, _pfwtDrawElements, FwtDrawElements, "glDrawElementsBaseVertex");
  FwtSwap(epoxy_glDrawElements, _pfwtDrawPlainElements, FwtDrawPlainElements, "glDrawElements");
  FwtSwap(epoxy_glDrawRangeElementsBaseVertex, _pfwtDrawRange, FwtDrawRange, "glDrawRangeElementsBaseVertex");
  FwtSwap(epoxy_glDrawElementsInstancedBaseVertex, _pfwtDrawInstanced, FwtDrawInstanced, "glDrawElementsInstancedBaseVertex");
  FwtSwap(epoxy_glClear, _pfwtClear, FwtClear, "glClear");
  FwtSwap(epoxy_glBlitFramebuffer, _pfwtBlit, FwtBlit, "glBlitFramebuffer");
  FwtSwap(epoxy_glReadPixels, _pfwtReadPixels, FwtReadPixels, "glReadPixels");
  FwtSwap(epoxy_glCopyTexSubImage2D, _pfwtCopyTex, FwtCopyTex, "glCopyTexSubImage2D");
  FwtSwap(epoxy_glGenerateMipmap, _pfwtMipmap, FwtMipmap, "glGenerateMipmap");
  FwtSwap(epoxy_glTexImage2D, _pfwtTexImage, FwtTexImage, "glTexImage2D");
  FwtSwap(epoxy_glTexSubImage2D, _pfwtTexSubImage, FwtTexSubImage, "glTexSubImage2D");
  FwtSwap(epoxy_glRenderbufferStorageMultisample, _pfwtRenderbufferMS, FwtRenderbufferMS, "glRenderbufferStorageMultisample");
  FwtSwap(epoxy_glRenderbufferStorage, _pfwtRenderbuffer, FwtRenderbuffer, "glRenderbufferStorage");
  FwtSwap(epoxy_glFinish, _pfwtFinish, FwtFinish, "glFinish");
  FwtSwap(epoxy_glGetQueryObjectuiv, _pfwtGetQuery, FwtGetQuery, "glGetQueryObjectuiv");
}

// Checksums of framebuffers named by VIMO_SLF_TRACE_SUMS ("26:1536x1536,2:1280x720"):
// whether a target's contents change from frame to frame.
void FwtSums(void) {
  const char *str = getenv("VIMO_SLF_TRACE_SUMS");
  if (str == nullptr) return;
  std::string strList = str;
  size_t i = 0;
  while (i < strList.size()) {
    size_t iEnd = strList.find(',', i);
    // The last entry has no comma after it; its end is the end of the text, and the step past it
    // ends the loop. An entry that doesn't parse is skipped and the rest are still read.
    if (iEnd == std::string::npos) iEnd = strList.size();
    int iFBO = 0, iW = 0, iH = 0;
    if (sscanf(strList.substr(i, iEnd - i).c_str(), "%d:%dx%d", &iFBO, &iW, &iH) == 3) {
      // Four floats a pixel: 1536 x 1536 takes 9,437,184 of them.
      std::vector<float> af((size_t)iW * iH * 4);
      GLint iRead = 0;
      glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &iRead);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)iFBO);
      // Read through the saved pointer so that the checksum is no event of the frame it looks at.
      // The read binding is put back afterwards for the game.
      _pfwtReadPixels(0, 0, iW, iH, GL_RGBA, GL_FLOAT, af.data());
      glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)iRead);
      // The 4 is the size of a float in bytes. std::hash promises equal values for equal input
      // only within one run of the program, so sums from separate runs are not to be compared.
      const size_t h = std::hash<std::string>()(std::string((const char *)af.data(), af.size() * 4));
      fprintf(_pfwtFile, "sum fbo%d %zx\n", iFBO, h);
    }
    i = iEnd + 1;
  }
}

void fwtMarkFrame(void) {
  if (_pfwtFile == nullptr) return;
  // The open group is closed first so that its time is in the total printed below; the checksums
  // come after it and are in no time.
  FwtCloseGroup();
  FwtSums();
  fprintf(_pfwtFile, "frame %.3f ms in %d events\n", _dFwtTotalMs, _iFwtEvent);
  _dFwtTotalMs = 0;
  _iFwtEvent = 0;
}

// VIMO_SLF_TRACE_SHOT=fbo:WxH:file.ppm: a framebuffer's colour at the end of
// the record, as bytes.
void FwtShot(void) {
  const char *strShot = getenv("VIMO_SLF_TRACE_SHOT");
  int iFBO = 0, iW = 0, iH = 0;
  char achFile[512] = "";
  // All four parts have to parse or no picture is made. The width of 511 leaves room for the
  // closing zero, and the name ends at the first white space.
  if (strShot == nullptr || sscanf(strShot, "%d:%dx%d:%511s", &iFBO, &iW, &iH, achFile) != 4) return;
  std::vector<unsigned char> aub((size_t)iW * iH * 4);
  GLint iRead = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &iRead);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)iFBO);
  _pfwtReadPixels(0, 0, iW, iH, GL_RGBA, GL_UNSIGNED_BYTE, aub.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)iRead);
  if (FILE *pf = fopen(achFile, "wb")) {
    // The P6 format has three bytes a pixel, so the alpha read with each pixel is passed over.
    // Rows are written as GL returns them, starting with its row 0.
    fprintf(pf, "P6\n%d %d\n255\n", iW, iH);
    for (size_t i = 0; i < (size_t)iW * iH; i++) fwrite(&aub[i * 4], 1, 3, pf);
    fclose(pf);
  }
}

void fwtEndTrace(void) {
  if (_pfwtFile == nullptr) return;
  // The last group, the checksums and the picture need the open file or the saved pointers, so
  // they come before the close.
  FwtCloseGroup();
  FwtSums();
  FwtShot();
  // What goes back is the address FwtSwap saved, usually the driver's own, so later calls no
  // longer pass through epoxy's resolver.
  epoxy_glDrawArrays = _pfwtDrawArrays;
  epoxy_glDrawArraysInstanced = _pfwtDrawArraysInstanced;
  epoxy_glDrawElementsBaseVertex = _pfwtDrawElements;
  epoxy_glDrawRangeElementsBaseVertex = _pfwtDrawRange;
  epoxy_glDrawElements = _pfwtDrawPlainElements;
  epoxy_glDrawElementsInstancedBaseVertex = _pfwtDrawInstanced;
  epoxy_glClear = _pfwtClear;
  epoxy_glBlitFramebuffer = _pfwtBlit;
  epoxy_glReadPixels = _pfwtReadPixels;
  epoxy_glCopyTexSubImage2D = _pfwtCopyTex;
  epoxy_glGenerateMipmap = _pfwtMipmap;
  epoxy_glTexImage2D = _pfwtTexImage;
  epoxy_glTexSubImage2D = _pfwtTexSubImage;
  epoxy_glRenderbufferStorageMultisample = _pfwtRenderbufferMS;
  epoxy_glRenderbufferStorage = _pfwtRenderbuffer;
  epoxy_glFinish = _pfwtFinish;
  epoxy_glGetQueryObjectuiv = _pfwtGetQuery;
  // This total covers only what came after the last frame mark, because fwtMarkFrame sets both
  // counters to zero.
  fprintf(_pfwtFile, "total %.3f ms in %d events\n", _dFwtTotalMs, _iFwtEvent);
  fclose(_pfwtFile);
  // Makes a second end or a late frame mark harmless and leaves the way open for a new trace.
  _pfwtFile = nullptr;
}
