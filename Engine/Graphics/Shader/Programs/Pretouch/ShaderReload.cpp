/*
 * Reloads shaders by taking the shader services down, clearing the source cache while they are
 * down, bringing them up again and running the precompile pass.
 */
#include "Engine/Graphics/Shader/Programs/Pretouch/ShaderReload.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Core/Services/ServiceGroup.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchVariables.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/ShaderPrecompile.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include <algorithm>
#include <atomic>

static std::atomic<INDEX> sha_ctReloads{0};

INDEX shaGetShaderReloadCount(void) { return sha_ctReloads; }

INDEX shaReloadAllShaders(void) {
  const Time tmStart = timGetRealTime();
  sha_ctReloads++;
  const IDENT idGroup("Group.Shaders");
  svcSetGroupRunLevel(idGroup, -1);
  shaClearSourceCache();
  svcSetGroupRunLevel(idGroup, 10);
  // Counted before the pass, which takes programs out of the pending state. This number is logged
  // and returned even when sha_bPrecacheShaders is 0 and nothing is compiled.
  const INDEX ctPending = shaCountProgramsToPrecache();
  sha_bNoProgressBar = std::clamp<INDEX>(sha_bNoProgressBar, 0, 2);
  shaPrecacheShaders(sha_bNoProgressBar != 2);
  const FLOAT fSeconds = timToSeconds(timGetRealTime() - tmStart);
  conLog("%1 shaders reloaded in %2 seconds\n", ctPending, fmtOption(fSeconds, ".1f"));
  return ctPending;
}
