// The entry points of every code module linked into the program, in one place
// so that their order in the static module registry is fixed: the project
// module first, then the modules it loads. Entries whose work is nothing share
// the empty operation; they are registered all the same, so that looking up a
// module's clean-up always succeeds.
#include "Engine/Core/Startup/ModuleRegistry.h"
#include "Engine/Core/Startup/StaticRegistration.h"
#include "Engine/Graphics/CodecTheoraModule.h"
#include "Engine/Graphics/Startup/GfxOGLModule.h"
#include "Engine/Input/InputModule.h"
#include "Engine/Sound/System/SoundModules.h"
#include "Game/Project/Startup/GameModule.h"
#include "Network/GameEnv/GameEnvModule.h"
#include "ProcRender/ProcRenderModule.h"
#include "ScriptLua/ScriptLuaModule.h"
#include "Shaders/ShadersModule.h"

MODULE_SYMBOL(BrovikVimo_Project_Startup_t);
MODULE_SYMBOL(BrovikVimo_Project_Cleanup);
MODULE_SYMBOL(ProcRender_Startup_t);
MODULE_SYMBOL(ProcRender_Cleanup);
MODULE_SYMBOL(Input_Startup_t);
MODULE_SYMBOL_NAMED(Input_Cleanup, staEmptyOperation);
MODULE_SYMBOL(ScriptLua_Startup_t);
MODULE_SYMBOL_NAMED(ScriptLua_Cleanup, staEmptyOperation);
MODULE_SYMBOL_NAMED(scrInitializeModule, staEmptyOperation);
MODULE_SYMBOL(scrCreateInterface);
MODULE_SYMBOL(CodecAudio_Vorbis_Startup_t);
MODULE_SYMBOL_NAMED(CodecAudio_Vorbis_Cleanup, staEmptyOperation);
MODULE_SYMBOL(GameEnv_Steam_Startup_t);
MODULE_SYMBOL_NAMED(GameEnv_Steam_Cleanup, staEmptyOperation);
MODULE_SYMBOL_NAMED(genvCreateInterface, genvSteamCreateInterface);
MODULE_SYMBOL(Shaders_Startup_t);
MODULE_SYMBOL_NAMED(Shaders_Cleanup, staEmptyOperation);
MODULE_SYMBOL(Game_Startup_t);
MODULE_SYMBOL_NAMED(Game_Cleanup, staEmptyOperation);
MODULE_SYMBOL(CodecVideo_Theora_Startup_t);
MODULE_SYMBOL_NAMED(CodecVideo_Theora_Cleanup, staEmptyOperation);
MODULE_SYMBOL(sfxStartupAPI);
MODULE_SYMBOL(SfxXAD_Startup_t);
MODULE_SYMBOL_NAMED(SfxXAD_Cleanup, staEmptyOperation);
MODULE_SYMBOL_NAMED(gfxStartupAPI, oglCreateDeviceObject);
MODULE_SYMBOL(GfxOGL_Startup_t);
MODULE_SYMBOL_NAMED(GfxOGL_Cleanup, staEmptyOperation);
