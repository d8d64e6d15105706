// The peer of the menu widgets benchmark (bench/Game/MenuWidgetsBench.cpp):
// Dear ImGui builds the same screen each frame, the long list through
// ImGuiListClipper, and its OpenGL 3 renderer draws it. Built only where the
// peer's library was found (bench/CMakeLists.txt).
#if VIMO_BENCH_IMGUI
#include "bench/Game/MenuWidgetsPeer.h"
#include "bench/Game/MenuWidgetsScene.h"
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <cstdio>
#include <vector>

namespace {

struct SImGuiMenu {
  ImGuiContext *im_pctx = nullptr;
  GLuint im_uiFramebuffer = 0;
  GLuint im_uiColor = 0;
  std::vector<bool> im_abChecked;
  std::vector<float> im_afValues;
  bool im_bRenderer = false;
};
SImGuiMenu _im;

// One row of the short list: its caption, then a check box and a slider,
// each at the column the other side gives it.
void BuildRow(int iRow) {
  ImGui::PushID(iRow);
  ImGui::AlignTextToFramePadding();
  ImGui::Text("Row %d", iRow);
  ImGui::SameLine(200.0f);
  bool b = _im.im_abChecked[(size_t)iRow];
  if (ImGui::Checkbox("On", &b)) _im.im_abChecked[(size_t)iRow] = b;
  ImGui::SameLine(320.0f);
  ImGui::SetNextItemWidth(200.0f);
  ImGui::SliderFloat("Value", &_im.im_afValues[(size_t)iRow], 0.0f, 100.0f, "%.0f");
  ImGui::PopID();
}

}  // namespace

bool benchImGuiMenuStart(void) {
  IMGUI_CHECKVERSION();
  _im.im_pctx = ImGui::CreateContext();
  ImGuiIO &io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.DisplaySize = ImVec2((float)MWB_WIDTH, (float)MWB_HEIGHT);
  // The default font at 16 pixels, frames padded by 3 and rows 2 apart:
  // a row MWB_ROW_PIXELS high.
  ImFontConfig fc;
  fc.SizePixels = 16.0f;
  io.Fonts->AddFontDefault(&fc);
  ImGuiStyle &st = ImGui::GetStyle();
  st.FramePadding = ImVec2(4.0f, 3.0f);
  st.ItemSpacing = ImVec2(8.0f, (float)MWB_ROW_PIXELS - 16.0f - 2.0f * 3.0f);
  st.WindowPadding = ImVec2(0.0f, 0.0f);
  st.WindowBorderSize = 0.0f;
  st.ChildBorderSize = 0.0f;
  _im.im_abChecked.assign(MWB_ROWS, false);
  _im.im_afValues.assign(MWB_ROWS, 25.0f);
  for (int i = 0; i < MWB_ROWS; i++) {
    _im.im_abChecked[(size_t)i] = (i % 3) == 0;
    _im.im_afValues[(size_t)i] = (float)(i % 101);
  }
  _im.im_bRenderer = ImGui_ImplOpenGL3_Init("#version 330 core");
  if (!_im.im_bRenderer) return false;

  glGenTextures(1, &_im.im_uiColor);
  glBindTexture(GL_TEXTURE_2D, _im.im_uiColor);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, MWB_WIDTH, MWB_HEIGHT, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenFramebuffers(1, &_im.im_uiFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, _im.im_uiFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _im.im_uiColor, 0);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

long benchImGuiMenuFrame(int iFrame) {
  ImGuiIO &io = ImGui::GetIO();
  io.DeltaTime = 1.0f / 60.0f;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();

  const float fPitch = (float)MWB_ROW_PIXELS;
  ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
  ImGui::SetNextWindowSize(io.DisplaySize);
  ImGui::Begin("Menu", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                 ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoBringToFrontOnFocus);
  // The short list: every row built, the window clipping what is out of
  // view; a scroll set now takes effect at the next frame's begin.
  ImGui::BeginChild("List", ImVec2((float)MWB_LIST_WIDTH, 0.0f));
  ImGui::SetScrollY((float)(iFrame % MWB_LIST_SCROLLS) * fPitch);
  for (int i = 0; i < MWB_ROWS; i++) BuildRow(i);
  ImGui::EndChild();
  ImGui::SameLine(0.0f, 0.0f);
  // The long list: only the rows in view, through the clipper.
  ImGui::BeginChild("Items", ImVec2(0.0f, 0.0f));
  ImGui::SetScrollY((float)(iFrame % (MWB_ITEMS - MWB_PAGE_ROWS)) * fPitch);
  ImGuiListClipper lc;
  lc.Begin(MWB_ITEMS, fPitch);
  char strLabel[32];
  while (lc.Step()) {
    for (int i = lc.DisplayStart; i < lc.DisplayEnd; i++) {
      snprintf(strLabel, sizeof(strLabel), "Item %d", i);
      ImGui::Button(strLabel, ImVec2(-1.0f, 0.0f));
    }
  }
  lc.End();
  ImGui::EndChild();
  ImGui::End();
  ImGui::Render();

  glBindFramebuffer(GL_FRAMEBUFFER, _im.im_uiFramebuffer);
  glViewport(0, 0, MWB_WIDTH, MWB_HEIGHT);
  glDisable(GL_SCISSOR_TEST);
  glClearColor((float)((MWB_BACKGROUND >> 16) & 0xFF) / 255.0f, (float)((MWB_BACKGROUND >> 8) & 0xFF) / 255.0f,
               (float)(MWB_BACKGROUND & 0xFF) / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  ImDrawData *pdd = ImGui::GetDrawData();
  ImGui_ImplOpenGL3_RenderDrawData(pdd);
  glFinish();
  return pdd != nullptr ? (long)pdd->TotalIdxCount / 3 : 0;
}

void benchImGuiMenuEnd(void) {
  if (_im.im_uiFramebuffer != 0) glDeleteFramebuffers(1, &_im.im_uiFramebuffer);
  if (_im.im_uiColor != 0) glDeleteTextures(1, &_im.im_uiColor);
  _im.im_uiFramebuffer = _im.im_uiColor = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (_im.im_bRenderer) ImGui_ImplOpenGL3_Shutdown();
  _im.im_bRenderer = false;
  if (_im.im_pctx != nullptr) ImGui::DestroyContext(_im.im_pctx);
  _im.im_pctx = nullptr;
}
#endif
