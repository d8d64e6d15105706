// The peer of the episode-levels benchmark (bench/Game/Menus/EpisodeLevelsBench.cpp):
// Dear ImGui builds the screen each frame, every row a selectable with the
// level's caption in a child window scrolled to the focused row, beside a
// panel of the focused level's info rows, and its OpenGL 3 renderer draws
// it. Built only where the peer's library was found (bench/CMakeLists.txt).
#if VIMO_BENCH_IMGUI
#include "bench/Game/Menus/EpisodeLevelsPeer.h"
#include "bench/Game/Menus/EpisodeLevelsScene.h"
#include "bench/Game/Menus/ImGuiPeerContext.h"
#include <imgui.h>
#include <string>
#include <vector>

namespace {

struct SImGuiLevels {
  std::vector<std::string> il_astrCaptions;
  float il_fOffset = 0.0f;
};
SImGuiLevels _il;

// The number with a group separator every three digits.
std::string Grouped(long long ll) {
  std::string str = std::to_string(ll);
  for (int i = (int)str.size() - 3; i > 0; i -= 3) str.insert((size_t)i, ",");
  return str;
}

void InfoRow(const char *strLabel, const char *strValue) {
  ImGui::TextUnformatted(strLabel);
  ImGui::SameLine(150.0f);
  ImGui::TextUnformatted(strValue);
}

// The focused level's rows, each a label and a value.
void BuildInfo(int iLevel) {
  char str[64];
  InfoRow("Episode:", ELB_EPISODE);
  ImGui::TextUnformatted("");
  const std::string strScore = Grouped(elbScore(iLevel));
  InfoRow("My High Score", strScore.c_str());
  snprintf(str, sizeof(str), "%d/%d", elbKills(iLevel), ELB_TOTAL_KILLS);
  InfoRow("Kills", str);
  snprintf(str, sizeof(str), "%d/%d", elbSecrets(iLevel), ELB_TOTAL_SECRETS);
  InfoRow("Secrets", str);
  const int iSeconds = elbPlaySeconds(iLevel);
  snprintf(str, sizeof(str), "%02d:%02d:%02d", iSeconds / 3600, iSeconds / 60 % 60, iSeconds % 60);
  InfoRow("Playing Time", str);
  InfoRow("Estimated Time", ELB_ETA);
  snprintf(str, sizeof(str), "Normal (x%d)", ELB_MULTIPLIER);
  InfoRow("Difficulty", str);
}

}  // namespace

bool benchImGuiLevelsStart(void) {
  _il.il_astrCaptions.clear();
  for (int i = 0; i < ELB_LEVELS; i++) _il.il_astrCaptions.push_back(elbLevelCaption(i));
  _il.il_fOffset = 0.0f;
  if (!benchImGuiStart(ELB_WIDTH, ELB_HEIGHT, ELB_ROW_PIXELS)) return false;
  // Selectables have no frame padding: the row pitch is the font and the
  // spacing.
  ImGui::GetStyle().ItemSpacing.y = (float)ELB_ROW_PIXELS - 16.0f;
  return true;
}

long benchImGuiLevelsFrame(int iFrame) {
  const int iFocused = iFrame % ELB_LEVELS;
  benchImGuiNewFrame();
  ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
  ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
  ImGui::Begin("Episode Levels", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                 ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoBringToFrontOnFocus);
  ImGui::SetCursorPos(ImVec2((float)ELB_INFO_X0, 60.0f));
  ImGui::TextUnformatted("Episode Levels");

  // The info panel: the picture's place, then the rows.
  ImGui::SetCursorPos(ImVec2((float)ELB_INFO_X0, (float)ELB_INFO_Y0));
  ImGui::BeginChild("Info", ImVec2((float)(ELB_INFO_X1 - ELB_INFO_X0), (float)(ELB_LIST_Y1 - ELB_LIST_Y0)), true);
  ImGui::Dummy(ImVec2((float)(ELB_INFO_X1 - ELB_INFO_X0) - 20.0f, 140.0f));
  BuildInfo(iFocused);
  ImGui::EndChild();

  // The list: every row built, the child window clipping what is out of
  // view, scrolled to the focused row.
  const float fView = (float)(ELB_LIST_Y1 - ELB_LIST_Y0);
  if (iFocused == 0) _il.il_fOffset = 0.0f;
  _il.il_fOffset = elbScrollToRow(_il.il_fOffset, iFocused, (float)ELB_ROW_PIXELS, fView);
  ImGui::SetCursorPos(ImVec2((float)ELB_LIST_X0, (float)ELB_LIST_Y0));
  ImGui::BeginChild("Levels", ImVec2((float)(ELB_LIST_X1 - ELB_LIST_X0), fView), false,
                    ImGuiWindowFlags_AlwaysVerticalScrollbar);
  ImGui::SetScrollY(_il.il_fOffset);
  for (int i = 0; i < ELB_LEVELS; i++) ImGui::Selectable(_il.il_astrCaptions[(size_t)i].c_str(), i == iFocused);
  ImGui::EndChild();
  ImGui::End();
  return benchImGuiRenderFrame(ELB_BACKGROUND);
}

void benchImGuiLevelsEnd(void) { benchImGuiEnd(); }
#endif
