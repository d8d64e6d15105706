// Any bytes as the menu palette file: a palette read from them becomes the
// current one, gives its default font template to a new menu text and its
// dimming to the frame, and is let go of again.

#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Palette/MenuRenderStep.h"
#include "Game/Menus/Widgets/Text/MenuText.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "ProcRender/PostProcessing/PostProcessList.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > (1 << 20)) return 0;
  fuzzDeclareEngine();
  // The palette refers to post-processing presets.
  if (modFindModule("ProcRender") == nullptr) mdDeclareModule("ProcRender");
  Ptr<CMenuPalette> pmp = filFuzzReadObject<CMenuPalette>(pubData, ctSize);
  if (pmp.Get() != nullptr) {
    menSetMenuPalette(pmp.Get());
    FUZZ_CHECK(menGetMenuPalette() == pmp.Get());
    CMenuText mt;
    FUZZ_CHECK(mt.mtxt_idFontTemplate == pmp->mp_idDefaultFontTemplate);
    for (INDEX i = 0; i < pmp->mp_cfiFontTemplates.Count(); i++) (void)pmp->mp_cfiFontTemplates[i].GetFont();
    // No screen is open: nothing is dimmed.
    FUZZ_CHECK(!menAddMenuPostProcessing());
    renClearPostProcessParams();
    menSetMenuPalette(nullptr);
  }
  pmp = nullptr;
  fuzzForgetFiles();
  return 0;
}
