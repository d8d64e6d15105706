#pragma once
// The performance screen's tests: a running game's menus (the frame
// fixture), a Lua main console, and preset files of the test's own in a
// root folder of its own. Level n of a category sets one variable a value
// of its own (the GPU presets two, one of them asking for a shader reload;
// the memory presets a texture size, asking for a texture reload); every
// preset file but level 0 also appends its name to the Lua text "perfRuns".
// The levels start at Medium with Medium's values. Everything is put back.

#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Screens/Options/Performance/PerformanceScreen.h"
#include "Game/Menus/Screens/Options/Performance/QualitySummary.h"
#include "Game/Menus/Screens/Options/OptionsMenu.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Rules/DebrisSettings.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/System/QualityAutoDetect.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Graphics/Shader/Common/ShadingSettings.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/ShaderReload.h"
#include "Engine/Graphics/Shader/ShaderRegistry.h"
#include "Engine/Graphics/Startup/TextureSettings.h"
#include "Engine/Graphics/Texture/TextureReload.h"
#include "Engine/Graphics/Tests/ShaderGroupState.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <memory>
#include <string>
#include <vector>

namespace prft {

class PerformanceScreen : public frt::FrameFixture {
protected:
  CFileTestRoot ps_ftr;
  std::unique_ptr<CTestLuaInterface> ps_ptli;
  CScriptInterface *ps_psiMainWas = nullptr;
  CShaderGroupState ps_sgs;
  INDEX ps_aiLevelsWere[3] = {0, 0, 0};
  CStaticStackArray<CString> ps_aastrPresetsWere[3];
  INDEX ps_ctDebrisWas = 0, ps_iShadowSizeWas = 0;
  PIX ps_pixTextureSizeWas = 0;
  FLOAT ps_fTrilinearSpanWas = 0;
  BOOL ps_bTextureReloadWas = FALSE, ps_bShaderReloadWas = FALSE;
  CString ps_strSetupWas;

  void SetUp(void) override {
    FrameFixture::SetUp();
    sltDeclareScriptLua();
    // The variables' value texts need their default copies.
    cvarTakeDefaultCopies();
    dbgRearmCodeGuardSites();
    ps_sgs.Save();
    ps_aiLevelsWere[0] = prj_iCPUSpeed, ps_aiLevelsWere[1] = prj_iGPUSpeed, ps_aiLevelsWere[2] = prj_iGPUMemory;
    ps_aastrPresetsWere[0] = prj_astrCPUPresets;
    ps_aastrPresetsWere[1] = prj_astrGPUPresets;
    ps_aastrPresetsWere[2] = prj_astrGPUMemoryPresets;
    ps_ctDebrisWas = prj_ctMaxDebris, ps_iShadowSizeWas = shb_pixMaxShadowSize;
    ps_pixTextureSizeWas = tex_pixMaxSize, ps_fTrilinearSpanWas = sha_fShadowTrilinearSpan;
    ps_bTextureReloadWas = gfx_bRequiredTextureReload, ps_bShaderReloadWas = gfx_bRequiredShaderReload;
    ps_strSetupWas = prj_strLastAutoDetectSetup;
    ps_psiMainWas = conGetMainConsole();
    ps_ptli = std::make_unique<CTestLuaInterface>(SENV_CONSOLE);
    conSetMainConsole(ps_ptli->tli_plsi.get());
    prjFillQualityPresetLists();
    for (INDEX i = 0; i < 5; i++) {
      const std::string strLevel = std::to_string(i + 1);
      const std::string strRun = i > 0 ? "perfRuns = (perfRuns or '') .. '%-QL" + strLevel + ",';\n" : "";
      auto Named = [&](const char *strKind) {
        std::string str = strRun;
        const size_t iAt = str.find('%');
        if (iAt != std::string::npos) str.replace(iAt, 1, strKind);
        return str;
      };
      ps_ftr.Write("Content/BrovikVimo/Config/CPU-QL" + strLevel + ".cfg",
                   "// debris\nprj_ctMaxDebris = " + std::to_string(20 * (i + 1)) + ";\n" + Named("CPU"));
      ps_ftr.Write("Content/BrovikVimo/Config/GPU-QL" + strLevel + ".cfg",
                   "shb_pixMaxShadowSize = " + std::to_string(256 * (i + 1)) + ";\n" +
                     "sha_fShadowTrilinearSpan = " + std::to_string(0.25 * i).substr(0, 4) + ";\n" + Named("GPU"));
      ps_ftr.Write("Content/BrovikVimo/Config/TEX-QL" + strLevel + ".cfg",
                   "tex_pixMaxSize = " + std::to_string(128 << i) + ";\n" + Named("TEX"));
    }
    PutPresetValues();
  }
  void TearDown(void) override {
    FrameFixture::TearDown();
    conSetMainConsole(ps_psiMainWas);
    ps_ptli.reset();
    prj_iCPUSpeed = ps_aiLevelsWere[0], prj_iGPUSpeed = ps_aiLevelsWere[1], prj_iGPUMemory = ps_aiLevelsWere[2];
    prj_astrCPUPresets = ps_aastrPresetsWere[0];
    prj_astrGPUPresets = ps_aastrPresetsWere[1];
    prj_astrGPUMemoryPresets = ps_aastrPresetsWere[2];
    prj_ctMaxDebris = ps_ctDebrisWas, shb_pixMaxShadowSize = ps_iShadowSizeWas;
    tex_pixMaxSize = ps_pixTextureSizeWas, sha_fShadowTrilinearSpan = ps_fTrilinearSpanWas;
    gfx_bRequiredTextureReload = ps_bTextureReloadWas, gfx_bRequiredShaderReload = ps_bShaderReloadWas;
    prj_strLastAutoDetectSetup = ps_strSetupWas;
    ps_sgs.Restore();
  }
  // Medium everywhere, with Medium's values, and no reload asked for.
  void PutPresetValues(void) {
    prj_iCPUSpeed = prj_iGPUSpeed = prj_iGPUMemory = 2;
    prj_ctMaxDebris = 60;
    shb_pixMaxShadowSize = 768;
    sha_fShadowTrilinearSpan = 0.5f;
    tex_pixMaxSize = 512;
    gfx_bRequiredTextureReload = gfx_bRequiredShaderReload = FALSE;
  }
  CMSPerformance *Open(void) {
    CMSPerformance *pms = dynamic_cast<CMSPerformance *>(menPushScreen(MEN_PERFORMANCE_CLASS, nullptr));
    if (pms != nullptr) pms->ms_vClientSize = Vector2l(640, 480);
    return pms;
  }
  template<class T = CWidget> static T *Find(CMenuScreen *pms, const char *strIdentifier) {
    return dynamic_cast<T *>(CWidget::FindChild(pms->ms_pwidRoot, IDENT(strIdentifier)));
  }
  static std::vector<std::string> Items(const CMultichoiceWidget *pmw) {
    std::vector<std::string> astr;
    for (INDEX i = 0; i < pmw->GetChoiceCount(); i++) astr.push_back(pmw->GetChoiceText(i).ConstData());
    return astr;
  }
};

}  // namespace prft
