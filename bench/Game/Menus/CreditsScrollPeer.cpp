// The peer of the credits benchmark (bench/Game/Menus/CreditsScrollBench.cpp).
// Built only where the peer's library was found (bench/CMakeLists.txt).
#if VIMO_BENCH_IMGUI
#include "bench/Game/Menus/CreditsScrollPeer.h"
#include "bench/Game/Menus/CreditsScrollScene.h"
#include "bench/Game/Menus/ImGuiPeerContext.h"
#include <imgui.h>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct SImGuiCredits {
  // The text once, and where each line starts and ends in it.
  std::string ic_strText;
  std::vector<const char *> ic_apchBegin, ic_apchEnd;
};
SImGuiCredits _ic;

}  // namespace

bool benchImGuiCreditsStart(void) {
  _ic = SImGuiCredits();
  _ic.ic_strText = csbText();
  const char *pch = _ic.ic_strText.c_str();
  for (;;) {
    const char *pchEnd = strchr(pch, '\n');
    if (pchEnd == nullptr) pchEnd = pch + strlen(pch);
    _ic.ic_apchBegin.push_back(pch);
    _ic.ic_apchEnd.push_back(pchEnd);
    if (*pchEnd == 0) break;
    pch = pchEnd + 1;
  }
  if (!benchImGuiStart(CSB_WIDTH, CSB_HEIGHT, 16 + 2 * 3)) return false;
  // The text as high as the credits' font: the 16-pixel font scaled, lines
  // one on the other.
  ImGui::GetIO().FontGlobalScale = CSB_LINE_PIXELS / 16.0f;
  ImGui::GetStyle().ItemSpacing.y = 0.0f;
  return true;
}

long benchImGuiCreditsFrame(int iFrame) {
  const float fBox = (float)(CSB_BOX_Y1 - CSB_BOX_Y0);
  const float fPitch = (float)CSB_LINE_PIXELS;
  benchImGuiNewFrame();
  ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
  ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
  ImGui::Begin("Credits", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                 ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoBringToFrontOnFocus);
  ImGui::SetCursorPos(ImVec2(0.0f, (float)CSB_BOX_Y0));
  ImGui::BeginChild("Roll", ImVec2((float)CSB_WIDTH, fBox), false,
                    ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoBackground);
  // The roll enters from below the box and leaves above it: a box's height
  // of room before the first line and after the last.
  const float fRoll = (float)((double)CSB_LINES * fPitch + fBox);
  ImGui::Dummy(ImVec2(1.0f, fBox - ImGui::GetStyle().ItemSpacing.y));
  ImGuiListClipper clipper;
  clipper.Begin(CSB_LINES, fPitch);
  while (clipper.Step()) {
    for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; i++) {
      const char *pchBegin = _ic.ic_apchBegin[(size_t)i], *pchEnd = _ic.ic_apchEnd[(size_t)i];
      const float fWidth = ImGui::CalcTextSize(pchBegin, pchEnd).x;
      ImGui::SetCursorPosX(((float)CSB_WIDTH - fWidth) * 0.5f);
      ImGui::TextUnformatted(pchBegin, pchEnd);
    }
  }
  clipper.End();
  ImGui::Dummy(ImVec2(1.0f, fBox));
  ImGui::SetScrollY((float)(csbProgress(iFrame) * fRoll));
  ImGui::EndChild();
  const float fNotice = ImGui::CalcTextSize(CSB_NOTICE).x;
  ImGui::SetCursorPos(ImVec2(((float)CSB_WIDTH - fNotice) * 0.5f, (float)CSB_BOX_Y1 + 12.0f));
  ImGui::TextUnformatted(CSB_NOTICE);
  ImGui::End();
  return benchImGuiRenderFrame(CSB_BACKGROUND);
}

void benchImGuiCreditsEnd(void) { benchImGuiEnd(); }
#endif
