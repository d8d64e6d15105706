// The context, renderer and framebuffer the Dear ImGui peers draw with
// (bench/Game/Menus/ImGuiPeerContext.h). Built only where the peer's library was
// found (bench/CMakeLists.txt).
#if VIMO_BENCH_IMGUI
#include "bench/Game/Menus/ImGuiPeerContext.h"
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

namespace {

// The one state behind the four functions, so a single Dear ImGui context can be open at a time.
// Zero ids, the null context and ip_bRenderer say what has been made, and benchImGuiEnd reads them
// to take down a start that stopped halfway.
struct SImGuiPeer {
  ImGuiContext *ip_pctx = nullptr;
  GLuint ip_uiFramebuffer = 0;
  GLuint ip_uiColor = 0;
  int ip_iWidth = 0, ip_iHeight = 0;
  bool ip_bRenderer = false;
};
SImGuiPeer _ip;

}  // namespace

bool benchImGuiStart(int iWidth, int iHeight, int iRowPixels) {
  IMGUI_CHECKVERSION();
  _ip.ip_pctx = ImGui::CreateContext();
  _ip.ip_iWidth = iWidth;
  _ip.ip_iHeight = iHeight;
  ImGuiIO &io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.DisplaySize = ImVec2((float)iWidth, (float)iHeight);
  // The default font at 16 pixels, frames padded by 3 and the rest of the
  // row's height between rows.
  ImFontConfig fc;
  fc.SizePixels = 16.0f;
  io.Fonts->AddFontDefault(&fc);
  ImGuiStyle &st = ImGui::GetStyle();
  st.FramePadding = ImVec2(4.0f, 3.0f);
  // The text takes 16 pixels and the frame padding 3 above and 3 below, 22 in all; the spacing
  // makes up the rest. A row height of 30 gives a spacing of 8.
  st.ItemSpacing = ImVec2(8.0f, (float)iRowPixels - 16.0f - 2.0f * 3.0f);
  st.WindowPadding = ImVec2(0.0f, 0.0f);
  st.WindowBorderSize = 0.0f;
  st.ChildBorderSize = 0.0f;
  _ip.ip_bRenderer = ImGui_ImplOpenGL3_Init("#version 330 core");
  // The context stays in _ip after a failure here, and benchImGuiEnd still destroys it.
  if (!_ip.ip_bRenderer) return false;

  glGenTextures(1, &_ip.ip_uiColor);
  glBindTexture(GL_TEXTURE_2D, _ip.ip_uiColor);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, iWidth, iHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenFramebuffers(1, &_ip.ip_uiFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, _ip.ip_uiFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _ip.ip_uiColor, 0);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void benchImGuiNewFrame(void) {
  ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
}

long benchImGuiRenderFrame(unsigned int ulBackground) {
  ImGui::Render();
  glBindFramebuffer(GL_FRAMEBUFFER, _ip.ip_uiFramebuffer);
  glViewport(0, 0, _ip.ip_iWidth, _ip.ip_iHeight);
  // glClear obeys the scissor box, so a scissor left on would clear only a part of the
  // framebuffer.
  glDisable(GL_SCISSOR_TEST);
  // The top byte is ignored and the alpha is always 1: 0xFF204080 clears to red 0x20, green 0x40,
  // blue 0x80.
  glClearColor((float)((ulBackground >> 16) & 0xFF) / 255.0f, (float)((ulBackground >> 8) & 0xFF) / 255.0f,
               (float)(ulBackground & 0xFF) / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  ImDrawData *pdd = ImGui::GetDrawData();
  ImGui_ImplOpenGL3_RenderDrawData(pdd);
  // Waits for the GL to finish, so that a timed frame includes its drawing and not just the
  // queueing of commands.
  glFinish();
  // Three indices make a triangle: 600 indices count as 200.
  return pdd != nullptr ? (long)pdd->TotalIdxCount / 3 : 0;
}

void benchImGuiEnd(void) {
  if (_ip.ip_uiFramebuffer != 0) glDeleteFramebuffers(1, &_ip.ip_uiFramebuffer);
  if (_ip.ip_uiColor != 0) glDeleteTextures(1, &_ip.ip_uiColor);
  _ip.ip_uiFramebuffer = _ip.ip_uiColor = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The OpenGL backend keeps its data in the current context, so it is shut down before that
  // context is destroyed.
  if (_ip.ip_bRenderer) ImGui_ImplOpenGL3_Shutdown();
  _ip.ip_bRenderer = false;
  if (_ip.ip_pctx != nullptr) ImGui::DestroyContext(_ip.ip_pctx);
  _ip.ip_pctx = nullptr;
}
#endif
