// The peer of the assistant-browser benchmark (bench/Game/Menus/AssistantBrowserBench.cpp):
// Dear ImGui builds the browser each frame where the engine's layout puts
// it at this size (AssistantBrowserScene.h): under everything the cloud
// texture twice as a turned square clipped to the band; the five tabs as
// buttons with a faint face and a rim; the 40 rows as selectables in a
// child window scrolled to the opened one, with a scroll bar; the title
// and the 2,000 characters wrapped in a child window with a scroll bar;
// each panel a repeated grid under a faint framed face (the picture's pane
// filled black over its grid, as the engine's empty picture is); the
// caption band, the screen's name and the button bar. Its
// OpenGL 3 renderer draws it. Built only where the peer's library was
// found (bench/CMakeLists.txt).
#if VIMO_BENCH_IMGUI
#include "bench/Game/Menus/AssistantBrowserPeer.h"
#include "bench/Game/Menus/AssistantBrowserScene.h"
#include "bench/Game/Menus/ImGuiPeerContext.h"
#include <epoxy/gl.h>
#include <imgui.h>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// 0xAARRGGBB as ImGui packs it.
ImU32 AbpColor(unsigned int ul) { return IM_COL32((ul >> 16) & 0xFF, (ul >> 8) & 0xFF, ul & 0xFF, ul >> 24); }
ImU32 AbpWithAlpha(unsigned int ul, unsigned int ulAlpha) { return AbpColor((ul & 0x00FFFFFFu) | ulAlpha << 24); }

struct SAbpBox {
  float x0, y0, x1, y1;
  ImVec2 Min(void) const { return ImVec2(x0, y0); }
  ImVec2 Max(void) const { return ImVec2(x1, y1); }
  ImVec2 Size(void) const { return ImVec2(x1 - x0, y1 - y0); }
};

// Where the engine's layout puts the browser's parts at 1280 x 720.
constexpr SAbpBox _boxAbpBand = {0, 43, 1280, 653};
constexpr SAbpBox _boxAbpTopBand = {0, 0, 1280, 44};
constexpr SAbpBox _boxAbpName = {20, 0, 600, 48};
constexpr float _fAbpTabsX0 = 10, _fAbpTabsX1 = 310, _fAbpTabsY0 = 48, _fAbpTabHeight = 45, _fAbpTabPitch = 52.5f;
constexpr SAbpBox _boxAbpMessages = {320, 48, 640, 303};
constexpr SAbpBox _boxAbpList = {330, 55, 624, 296};
constexpr SAbpBox _boxAbpPicture = {10, 307, 640, 648};
constexpr SAbpBox _boxAbpInfo = {650, 48, 1270, 648};
constexpr SAbpBox _boxAbpTitle = {660, 48, 1240, 78};
// The text's box and its scroll bar's.
constexpr SAbpBox _boxAbpText = {660, 85, 1254, 641};
constexpr float _fAbpBarY0 = 657, _fAbpBarY1 = 687;
constexpr float _fAbpScrollbar = 38;
constexpr float _fAbpRowPixels = 22.5f;
// The font sizes: the tabs' and the name's, the title's, the rows' and the
// text's.
constexpr float _fAbpFontLarge = 45, _fAbpFontTitle = 30, _fAbpFontRows = 22.5f;

struct SImGuiBrowser {
  std::vector<std::string> ib_astrRows;
  std::vector<std::string> ib_astrTabs;
  std::string ib_strTitle, ib_strBody;
  ImFont *ib_pfntLarge = nullptr, *ib_pfntTitle = nullptr, *ib_pfntRows = nullptr;
  GLuint ib_uiClouds = 0, ib_uiGrid = 0;
};
SImGuiBrowser _ib;

GLuint AbpTexture(int ctSize, unsigned int (*pfTexel)(int, int)) {
  std::vector<unsigned int> aul((size_t)(ctSize * ctSize));
  for (int y = 0; y < ctSize; y++) {
    for (int x = 0; x < ctSize; x++) aul[(size_t)(y * ctSize + x)] = pfTexel(x, y);
  }
  GLuint ui = 0;
  glGenTextures(1, &ui);
  glBindTexture(GL_TEXTURE_2D, ui);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, ctSize, ctSize, 0, GL_BGRA, GL_UNSIGNED_BYTE, aul.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return ui;
}

ImTextureID AbpId(GLuint ui) { return (ImTextureID)(intptr_t)ui; }

// A panel's repeated grid, a texel a pixel.
void AbpGrid(ImDrawList *pdl, const SAbpBox &box) {
  const ImVec2 v = box.Size();
  pdl->AddImage(AbpId(_ib.ib_uiGrid), box.Min(), box.Max(), ImVec2(0, 0),
                ImVec2(v.x / (float)ABB_GRID_SIZE, v.y / (float)ABB_GRID_SIZE), AbpColor(ABB_COL_GRID));
}

// A frame: a faint face and a rim 3 pixels wide.
void AbpFrame(ImDrawList *pdl, const SAbpBox &box) {
  pdl->AddRectFilled(box.Min(), box.Max(), AbpWithAlpha(ABB_COL_TEXT, 0x30));
  pdl->AddRect(ImVec2(box.x0 + 1.5f, box.y0 + 1.5f), ImVec2(box.x1 - 1.5f, box.y1 - 1.5f), AbpColor(ABB_COL_TEXT), 0.0f, 0,
               3.0f);
}

// The cloud texture as a square of the side about the centre, turned by the
// angle.
void AbpClouds(ImDrawList *pdl, const ImVec2 &vCentre, float fSide, float fAngle) {
  const float fC = std::cos(fAngle) * fSide * 0.5f, fS = std::sin(fAngle) * fSide * 0.5f;
  auto Corner = [&](float fX, float fY) { return ImVec2(vCentre.x + fX * fC - fY * fS, vCentre.y + fX * fS + fY * fC); };
  pdl->AddImageQuad(AbpId(_ib.ib_uiClouds), Corner(-1, -1), Corner(1, -1), Corner(1, 1), Corner(-1, 1), ImVec2(0, 0),
                    ImVec2(1, 0), ImVec2(1, 1), ImVec2(0, 1), AbpColor(ABB_COL_FRAME));
}

void AbpBackground(ImDrawList *pdl, int iFrame) {
  const ImVec2 v = _boxAbpBand.Size();
  const float fSide = std::round(std::sqrt(v.x * v.x + v.y * v.y));
  const ImVec2 vCentre((_boxAbpBand.x0 + _boxAbpBand.x1) * 0.5f, (_boxAbpBand.y0 + _boxAbpBand.y1) * 0.5f);
  const float fAngle = abbBackgroundAngle(iFrame);
  pdl->PushClipRect(_boxAbpBand.Min(), _boxAbpBand.Max());
  AbpClouds(pdl, vCentre, fSide, fAngle);
  AbpClouds(pdl, vCentre, fSide, -fAngle);
  pdl->AddRect(ImVec2(_boxAbpBand.x0 + 1.5f, _boxAbpBand.y0 + 1.5f), ImVec2(_boxAbpBand.x1 - 1.5f, _boxAbpBand.y1 - 1.5f),
               AbpColor(ABB_COL_FRAME), 0.0f, 0, 3.0f);
  pdl->PopClipRect();
}

void AbpTabs(void) {
  ImGui::PushFont(_ib.ib_pfntLarge);
  for (int i = 0; i < ABB_TABS; i++) {
    ImGui::SetCursorScreenPos(ImVec2(_fAbpTabsX0, _fAbpTabsY0 + _fAbpTabPitch * (float)i));
    const bool bMarked = i == 1;
    if (bMarked) ImGui::PushStyleColor(ImGuiCol_Text, AbpColor(ABB_COL_TEXT_MARKED));
    ImGui::Button(_ib.ib_astrTabs[(size_t)i].c_str(), ImVec2(_fAbpTabsX1 - _fAbpTabsX0, _fAbpTabHeight));
    if (bMarked) ImGui::PopStyleColor();
  }
  ImGui::PopFont();
}

void AbpMessages(ImDrawList *pdl) {
  AbpGrid(pdl, _boxAbpMessages);
  ImGui::SetCursorScreenPos(_boxAbpList.Min());
  ImGui::PushFont(_ib.ib_pfntRows);
  ImGui::BeginChild("Messages", _boxAbpList.Size(), false, ImGuiWindowFlags_AlwaysVerticalScrollbar);
  for (int i = 0; i < ABB_MESSAGES; i++) {
    ImGui::Selectable(_ib.ib_astrRows[(size_t)i].c_str(), i == ABB_OPENED);
    // The opened row in view at the bottom, as the engine scrolls to it.
    if (i == ABB_OPENED) ImGui::SetScrollHereY(1.0f);
  }
  ImGui::EndChild();
  ImGui::PopFont();
}

void AbpInfo(ImDrawList *pdl) {
  AbpGrid(pdl, _boxAbpInfo);
  ImGui::PushFont(_ib.ib_pfntTitle);
  ImGui::SetCursorScreenPos(_boxAbpTitle.Min());
  ImGui::TextUnformatted(_ib.ib_strTitle.c_str());
  ImGui::PopFont();
  ImGui::SetCursorScreenPos(_boxAbpText.Min());
  ImGui::PushFont(_ib.ib_pfntRows);
  ImGui::BeginChild("Text", _boxAbpText.Size(), false, ImGuiWindowFlags_AlwaysVerticalScrollbar);
  ImGui::PushTextWrapPos(0.0f);
  ImGui::TextUnformatted(_ib.ib_strBody.c_str(), _ib.ib_strBody.c_str() + _ib.ib_strBody.size());
  ImGui::PopTextWrapPos();
  ImGui::EndChild();
  ImGui::PopFont();
}

// A key cap with its key's name, then the caption.
void AbpBarButton(ImDrawList *pdl, float fX, const char *strKey, const char *strCaption) {
  const SAbpBox boxKey = {fX, _fAbpBarY0, fX + 40, _fAbpBarY1};
  if (strKey != nullptr) {
    pdl->AddRectFilled(boxKey.Min(), boxKey.Max(), AbpColor(ABB_COL_TEXT));
    pdl->AddText(ImVec2(fX + 6, _fAbpBarY0 + 3), IM_COL32(0, 0, 0, 255), strKey);
  }
  pdl->AddText(ImVec2(fX + (strKey != nullptr ? 47.0f : 0.0f), _fAbpBarY0 + 3), AbpColor(ABB_COL_TEXT), strCaption);
}

}  // namespace

bool benchImGuiBrowserStart(void) {
  _ib.ib_astrRows.clear();
  for (int i = 0; i < ABB_MESSAGES; i++) _ib.ib_astrRows.push_back(abbMessageTitle(i));
  _ib.ib_astrTabs.clear();
  for (int i = 0; i < ABB_TABS; i++) _ib.ib_astrTabs.push_back(abbTabCaption(i));
  _ib.ib_strTitle = abbMessageTitle(ABB_OPENED);
  _ib.ib_strBody = abbMessageBody(ABB_OPENED);
  if (!benchImGuiStart(ABB_WIDTH, ABB_HEIGHT, (int)_fAbpRowPixels)) return false;
  // The engine's sizes: the atlas is built at the first frame.
  ImGuiIO &io = ImGui::GetIO();
  ImFontConfig fc;
  fc.SizePixels = _fAbpFontLarge;
  _ib.ib_pfntLarge = io.Fonts->AddFontDefault(&fc);
  fc.SizePixels = _fAbpFontTitle;
  _ib.ib_pfntTitle = io.Fonts->AddFontDefault(&fc);
  fc.SizePixels = _fAbpFontRows;
  _ib.ib_pfntRows = io.Fonts->AddFontDefault(&fc);
  ImGuiStyle &st = ImGui::GetStyle();
  st.ItemSpacing = ImVec2(8.0f, 0.0f);
  st.FramePadding = ImVec2(12.0f, 0.0f);
  st.ButtonTextAlign = ImVec2(1.0f, 0.5f);
  st.FrameBorderSize = 3.0f;
  st.ScrollbarSize = _fAbpScrollbar;
  st.ScrollbarRounding = 0.0f;
  st.Colors[ImGuiCol_Text] = ImGui::ColorConvertU32ToFloat4(AbpColor(ABB_COL_TEXT));
  st.Colors[ImGuiCol_Button] = ImGui::ColorConvertU32ToFloat4(AbpWithAlpha(ABB_COL_TEXT, 0x30));
  st.Colors[ImGuiCol_Border] = ImGui::ColorConvertU32ToFloat4(AbpColor(ABB_COL_TEXT));
  st.Colors[ImGuiCol_Header] = ImGui::ColorConvertU32ToFloat4(AbpWithAlpha(ABB_COL_TEXT_MARKED, 0x40));
  st.Colors[ImGuiCol_ScrollbarBg] = ImGui::ColorConvertU32ToFloat4(AbpWithAlpha(ABB_COL_TEXT, 0x30));
  st.Colors[ImGuiCol_ScrollbarGrab] = ImGui::ColorConvertU32ToFloat4(AbpColor(ABB_COL_TEXT));
  _ib.ib_uiClouds = AbpTexture(ABB_CLOUDS_SIZE, abbCloudsTexel);
  _ib.ib_uiGrid = AbpTexture(ABB_GRID_SIZE, abbGridTexel);
  return true;
}

long benchImGuiBrowserFrame(int iFrame) {
  benchImGuiNewFrame();
  ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
  ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
  ImGui::Begin("Assistant", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                 ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoBringToFrontOnFocus);
  ImDrawList *pdl = ImGui::GetWindowDrawList();
  AbpBackground(pdl, iFrame);
  AbpTabs();
  AbpMessages(pdl);
  // The picture's pane: the grid under its filled face.
  AbpGrid(pdl, _boxAbpPicture);
  pdl->AddRectFilled(_boxAbpPicture.Min(), _boxAbpPicture.Max(), IM_COL32(0, 0, 0, 255));
  AbpInfo(pdl);
  ImGui::End();

  // Over the lists: the panels' frames, the caption band, the name and the
  // button bar.
  ImDrawList *pdlOver = ImGui::GetForegroundDrawList();
  for (const SAbpBox &box : {_boxAbpMessages, _boxAbpPicture, _boxAbpInfo}) AbpFrame(pdlOver, box);
  pdlOver->AddRectFilled(_boxAbpTopBand.Min(), _boxAbpTopBand.Max(), IM_COL32(0, 0, 0, 255));
  pdlOver->AddText(_ib.ib_pfntLarge, _fAbpFontLarge, _boxAbpName.Min(), AbpColor(0xFFF0FFEEu), "Orvanta");
  ImGui::PushFont(_ib.ib_pfntRows);
  AbpBarButton(pdlOver, 332, "F2", "Statistics");
  AbpBarButton(pdlOver, 729, "F3", "Read Next");
  AbpBarButton(pdlOver, 1161, nullptr, "Exit");
  ImGui::PopFont();
  return benchImGuiRenderFrame(ABB_CLEAR);
}

void benchImGuiBrowserEnd(void) {
  if (_ib.ib_uiClouds != 0) glDeleteTextures(1, &_ib.ib_uiClouds);
  if (_ib.ib_uiGrid != 0) glDeleteTextures(1, &_ib.ib_uiGrid);
  _ib.ib_uiClouds = _ib.ib_uiGrid = 0;
  benchImGuiEnd();
}
#endif
