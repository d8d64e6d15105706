/*
 * Defines the texture settings and declares them as saved console variables. The size limits and
 * low-quality switches carry a change hook that names gfxTextureReloadRequired; the base mip
 * levels and the progress bar switch have none. The declarations don't limit the values:
 * texClampMaxSize does that, and only where it is called.
 */
#include "Engine/Graphics/Startup/TextureSettings.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

PIX tex_pixMaxSize = 2048, cmp_pixMaxSize = 2048, nmp_pixMaxSize = 2048, lmp_pixMaxSize = 2048;
INDEX tex_iBaseMip = 0, cmp_iBaseMip = 0, nmp_iBaseMip = 0, lmp_iBaseMip = 0;
BOOL tex_bLowQuality = FALSE, cmp_bLowQuality = FALSE, nmp_bLowQuality = FALSE, lmp_bLowQuality = FALSE;
BOOL tex_bNoProgressBar = FALSE;

static constexpr ULONG ulSaved = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED;
// Sizes and compression decide the device textures: a change reloads them.
static constexpr SDeclHint _adhReload[] = {{"onChange_func", "gfxTextureReloadRequired"}};
static constexpr SDeclHint _adhReloadVersion2[] = {{"onChange_func", "gfxTextureReloadRequired"}, {"version", "2"}};
static constexpr SDeclRecord _adrTextureSettings[] = {
  MD_GLOBAL(tex_pixMaxSize, "PIX").Flags(ulSaved).Hints(_adhReload),
  MD_GLOBAL(cmp_pixMaxSize, "PIX").Flags(ulSaved).Hints(_adhReload),
  MD_GLOBAL(nmp_pixMaxSize, "PIX").Flags(ulSaved).Hints(_adhReload),
  MD_GLOBAL(lmp_pixMaxSize, "PIX").Flags(ulSaved).Hints(_adhReload),
  MD_GLOBAL(tex_iBaseMip, "INDEX").Flags(ulSaved),
  MD_GLOBAL(cmp_iBaseMip, "INDEX").Flags(ulSaved),
  MD_GLOBAL(nmp_iBaseMip, "INDEX").Flags(ulSaved),
  MD_GLOBAL(lmp_iBaseMip, "INDEX").Flags(ulSaved),
  MD_GLOBAL(tex_bLowQuality, "BOOL").Flags(ulSaved).Hints(_adhReload),
  MD_GLOBAL(cmp_bLowQuality, "BOOL").Flags(ulSaved).Hints(_adhReloadVersion2),
  MD_GLOBAL(nmp_bLowQuality, "BOOL").Flags(ulSaved).Hints(_adhReload),
  MD_GLOBAL(lmp_bLowQuality, "BOOL").Flags(ulSaved).Hints(_adhReloadVersion2),
  MD_GLOBAL(tex_bNoProgressBar, "BOOL").Flags(ulSaved),
};
MD_DECLARE_BLOCK("Engine", "Graphics/TextureSettings", _adrTextureSettings);

// The clamp comes first, so the doubling starts at a value that fits and the result stays within
// 16 to 4096. 3000 doubles up to 2048 and stops, as 4096 is too large; 5 gives 16 and 9000 gives
// 4096.
PIX texClampMaxSize(PIX pixSize) {
  pixSize = std::clamp<PIX>(pixSize, 16, 4096);
  PIX pixPow2 = 16;
  while (pixPow2 * 2 <= pixSize) pixPow2 *= 2;
  return pixPow2;
}
