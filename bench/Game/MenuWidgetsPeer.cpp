// The peer of the menu widgets benchmark (bench/Game/MenuWidgetsBench.cpp):
// Dear ImGui builds the same screen each frame, the long list through
// ImGuiListClipper, and its OpenGL 3 renderer draws it. Built only where the
// peer's library was found (bench/CMakeLists.txt).
#if VIMO_BENCH_IMGUI
#include "bench/Game/MenuWidgetsPeer.h"
#include "bench/Game/Menus/ImGuiPeerContext.h"
#include "bench/Game/MenuWidgetsScene.h"
#include <imgui.h>
#include <cstdio>
#include <vector>

namespace {

struct SImGuiMenu {
  std::vector<bool> im_abChecked;
  std::vector<float> im_afValues;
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
  _im.im_abChecked.assign(MWB_ROWS, false);
  _im.im_afValues.assign(MWB_ROWS, 25.0f);
  for (int i = 0; i < MWB_ROWS; i++) {
    _im.im_abChecked[(size_t)i] = (i % 3) == 0;
    _im.im_afValues[(size_t)i] = (float)(i % 101);
  }
  return benchImGuiStart(MWB_WIDTH, MWB_HEIGHT, MWB_ROW_PIXELS);
}

long benchImGuiMenuFrame(int iFrame) {
  benchImGuiNewFrame();
  ImGuiIO &io = ImGui::GetIO();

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
  return benchImGuiRenderFrame(MWB_BACKGROUND);
}

void benchImGuiMenuEnd(void) { benchImGuiEnd(); }
#endif
