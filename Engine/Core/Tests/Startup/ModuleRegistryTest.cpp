/*
 * Checks that entry points linked into the program are found by name and that modules start from
 * them without a library being opened. Functions near the top are registered before main as small
 * modules: one that works, one whose start-up fails and one that lacks a clean-up. The tests go
 * from the bare registry to CDynamicLoader, which turns a path into success or an error text, and
 * then to CDynamicModule, which also runs the start-up. The call counters are shared, so a test
 * that compares them sets them to zero first.
 */
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Core/Startup/ModuleRegistry.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Startup/StaticRegistration.h"
#include "Engine/Files/Modules/ModuleLoader.h"
#include <gtest/gtest.h>
#include <link.h>
#include <cstring>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// A module of this test, registered before main like the program's own.
INDEX mrt_ctStartups = 0;
CResourceFile *mrt_prfStartup = nullptr;
INDEX mrt_ctCleanups = 0;
void ModuleRegistryTest_Startup_t(CExceptionContext &, CResourceFile *prfModule) {
  mrt_ctStartups++;
  mrt_prfStartup = prfModule;
}
void ModuleRegistryTest_Cleanup(void) { mrt_ctCleanups++; }
MODULE_SYMBOL(ModuleRegistryTest_Startup_t);
MODULE_SYMBOL(ModuleRegistryTest_Cleanup);

// A module whose start-up fails.
void ModuleRegistryFailing_Startup_t(CExceptionContext &ec, CResourceFile *) {
  // Fails through the context and returns normally. The %1 is replaced by the second argument,
  // which gives the text ModuleLoadFailures expects. The start-up counter is left alone, so it
  // reads 0 there although this function ran.
  ec.SetErrorF("Cannot declare %1", "ModuleRegistryFailing");
}
MODULE_SYMBOL(ModuleRegistryFailing_Startup_t);
// Without a clean-up entry the load would stop at the missing symbol, as it does for
// ModuleRegistryNoCleanup, and the start-up's own error would not be reached.
MODULE_SYMBOL_NAMED(ModuleRegistryFailing_Cleanup, staEmptyOperation);

// A module without a clean-up entry.
void ModuleRegistryNoCleanup_Startup_t(CExceptionContext &, CResourceFile *) { mrt_ctStartups++; }
// This start-up does count, so a count of 0 after a failed load shows that the clean-up is looked
// up before the start-up is called.
MODULE_SYMBOL(ModuleRegistryNoCleanup_Startup_t);

// Two entries of one name.
void FirstTwin(void) {}
void SecondTwin(void) {}
MODULE_SYMBOL_NAMED(ModuleRegistryTest_Twin, FirstTwin);
// The name differs from the first twin's in case only, so the two collide just because lookups
// ignore case. Objects of one unit are built in the order they are defined, so this entry must
// stay below FirstTwin's to be second.
CStaticModuleSymbol mrt_smsSecondTwin("MODULEREGISTRYTEST_TWIN", modSymbolOf(&SecondTwin));

// The program's linked-in entry points in registration order; whether each
// is the shared empty operation.
struct SLinkedSymbol { const char *strName; bool bEmpty; };
// The order of the rows matters: each must sit later in the registry than the row above it, though
// other entries may lie between.
const SLinkedSymbol mrt_alsLinked[] = {
  {"BrovikVimo_Project_Startup_t", false}, {"BrovikVimo_Project_Cleanup", false},
  {"ProcRender_Startup_t", false}, {"ProcRender_Cleanup", false},
  {"Input_Startup_t", false}, {"Input_Cleanup", true},
  {"ScriptLua_Startup_t", false}, {"ScriptLua_Cleanup", true},
  {"scrInitializeModule", true}, {"scrCreateInterface", false},
  {"CodecAudio_Vorbis_Startup_t", false}, {"CodecAudio_Vorbis_Cleanup", true},
  {"GameEnv_Steam_Startup_t", false}, {"GameEnv_Steam_Cleanup", true},
  {"genvCreateInterface", false},
  {"Shaders_Startup_t", false}, {"Shaders_Cleanup", true},
  {"Game_Startup_t", false}, {"Game_Cleanup", true},
  {"CodecVideo_Theora_Startup_t", false}, {"CodecVideo_Theora_Cleanup", true},
  {"sfxStartupAPI", false},
  {"SfxXAD_Startup_t", false}, {"SfxXAD_Cleanup", true},
  {"gfxStartupAPI", false},
  {"GfxOGL_Startup_t", false}, {"GfxOGL_Cleanup", true},
};

// Each path has a pair of entries in the table above: the name between slash and extension,
// followed by _Startup_t and _Cleanup. Bin/Input.module stands for Input_Startup_t and
// Input_Cleanup.
const char *const mrt_astrLinkedModules[] = {
  "Bin/BrovikVimo_Project.module", "Bin/ProcRender.module", "Bin/Input.module", "Bin/ScriptLua.module",
  "Bin/CodecAudio_Vorbis.module", "Bin/GameEnv_Steam.module", "Bin/Shaders.module", "Bin/Game.module",
  "Bin/CodecVideo_Theora.module", "Bin/SfxXAD.module", "Bin/GfxOGL.module",
};

// Compares with case, unlike the registry's own lookup, and gives the first match. A missing name
// gives -1, which cannot exceed an earlier index and so fails the order check.
INDEX RegistryIndexOf(const char *strName) {
  const CStaticModuleRegistry &smr = modGetStaticModuleRegistry();
  for (INDEX i = 0; i < smr.Count(); i++) {
    if (strcmp(smr.GetAt(i)->sms_strName, strName) == 0) return i;
  }
  return -1;
}

// Counts the executable and the shared libraries mapped into the process. The callback returns 0
// because any other value would end the walk, and it captures nothing because the C interface
// takes a plain function pointer.
int CountSharedObjects(void) {
  int ct = 0;
  dl_iterate_phdr([](dl_phdr_info *, size_t, void *pv) { ++*(int *)pv; return 0; }, &ct);
  return ct;
}

}  // namespace

TEST(ModuleRegistry, LinkedEntryPointsAreRegisteredInOrder) {
  INDEX iPrevious = -1;
  for (const SLinkedSymbol &ls : mrt_alsLinked) {
    const FModuleSymbol pf = modFindStaticModule(ls.strName);
    ASSERT_NE(pf, nullptr) << ls.strName;
    EXPECT_EQ(pf == modSymbolOf(&staEmptyOperation), ls.bEmpty) << ls.strName;
    const INDEX i = RegistryIndexOf(ls.strName);
    EXPECT_GT(i, iPrevious) << ls.strName;
    iPrevious = i;
  }
}

TEST(ModuleRegistry, LookupIgnoresCaseAndWantsTheWholeName) {
  const FModuleSymbol pfShaders = modFindStaticModule("Shaders_Startup_t");
  ASSERT_NE(pfShaders, nullptr);
  EXPECT_EQ(modFindStaticModule("shaders_startup_t"), pfShaders);
  EXPECT_EQ(modFindStaticModule("SHADERS_STARTUP_T"), pfShaders);
  // Two names that are not linked in, then near misses: a name without its suffix, one with a
  // trailing space, and the empty name.
  for (const char *strUnknown : {"GfxD3D_Startup_t", "SfxOAL_Startup_t", "Shaders_Startup", "Shaders_Startup_t ", ""}) {
    EXPECT_EQ(modFindStaticModule(strUnknown), nullptr) << strUnknown;
  }
  EXPECT_EQ(modFindStaticModule(nullptr), nullptr);
  // Of two entries of one name, the first registered answers.
  EXPECT_EQ(modFindStaticModule("ModuleRegistryTest_Twin"), modSymbolOf(&FirstTwin));
}

TEST(ModuleRegistry, RegistryIsMadeByTheFirstEntryAndGrowsInSteps) {
  CStaticModuleRegistry smr;
  EXPECT_EQ(smr.Find("Anything"), nullptr);
  EXPECT_EQ(smr.smr_pasmsEntries, nullptr);  // a lookup does not make it
  EXPECT_EQ(smr.GetAt(0), nullptr);

  std::vector<std::unique_ptr<CStaticModuleSymbol>> apsms;
  // Seventeen is one more than the first block holds: entries 0 to 15 fit in 16 places, and entry
  // 16 makes the array grow to 32.
  for (INDEX i = 0; i < 17; i++) {
    const CString strName = CString::PrintF("Entry%1", i);
    apsms.push_back(std::make_unique<CStaticModuleSymbol>(smr, strName, modSymbolOf(&staEmptyOperation)));
    ASSERT_NE(smr.smr_pasmsEntries, nullptr);
    EXPECT_EQ(smr.smr_pasmsEntries->sa_ctCapacity, i < 16 ? 16 : 32) << i;
  }
  EXPECT_EQ(smr.Count(), 17);
  EXPECT_STREQ(smr.GetAt(16)->sms_strName, "Entry16");
  EXPECT_EQ(smr.Find("entry16"), modSymbolOf(&staEmptyOperation));
  // Entries of a registry of its own stay out of the program's.
  EXPECT_EQ(modFindStaticModule("Entry16"), nullptr);
  smr.Clear();
  EXPECT_EQ(smr.Count(), 0);
}

TEST(ModuleRegistry, LoaderResolvesModulePathsInTheRegistryOnly) {
  for (const char *strPath : mrt_astrLinkedModules) {
    CExceptionContext ec;
    CDynamicLoader dl;
    dl.Load_t(ec, strPath);
    EXPECT_FALSE(ec.HasException()) << strPath << ": " << ec.GetText();
    EXPECT_FALSE(dl.IsLoaded());
  }

  // Modules the program names but does not link in, and names that are not
  // module paths at all, fail with the path; no library is mapped for any.
  std::vector<std::string> astrRefused = {
    "Bin/GfxD3D.module", "Bin/SfxDSD.module", "Bin/SfxOAL.module", "Bin/SfxSWM.module",
    "Bin/CodecAudio_Null.module", "Bin/CodecVideo_Null.module", "Bin/ActiveMod.module",
    "", "Bin/.module", "../../lib/libc.module",
  };
  for (const char *strLibrary : {"/lib/x86_64-linux-gnu/libz.so.1", "/usr/lib/x86_64-linux-gnu/libz.so.1",
                                 "/lib/x86_64-linux-gnu/libm.so.6"}) {
    // Only a library that is really there proves something: a missing file would be refused for
    // its absence alone.
    if (access(strLibrary, R_OK) == 0) astrRefused.push_back(strLibrary);
  }
  const int ctObjects = CountSharedObjects();
  for (const std::string &strPath : astrRefused) {
    CExceptionContext ec;
    CDynamicLoader().Load_t(ec, strPath.c_str());
    EXPECT_EQ(std::string(ec.GetText()), "Failed to load dynamic module " + strPath + ".");
  }
  CExceptionContext ec;
  // A null path reads as an empty one in the message, with nothing between the space and the full
  // stop.
  CDynamicLoader().Load_t(ec, nullptr);
  EXPECT_STREQ(ec.GetText(), "Failed to load dynamic module .");
  EXPECT_EQ(CountSharedObjects(), ctObjects);
}

TEST(ModuleRegistry, EveryLinkedModuleStartsThroughItsEntryPoints) {
  for (const char *strPath : mrt_astrLinkedModules) {
    CExceptionContext ec;
    CDynamicModule dm;
    dm.Load_t(ec, strPath, nullptr);
    EXPECT_FALSE(ec.HasException()) << strPath << ": " << ec.GetText();
    // A module whose clean-up is the shared empty operation, such as Bin/Input.module, still has a
    // pointer here: empty does not mean null.
    EXPECT_NE(dm.dm_pfStartup, nullptr) << strPath;
    EXPECT_NE(dm.dm_pfCleanup, nullptr) << strPath;
  }
  // Linked modules are never cleaned up by unloading: the file-name pairs
  // the project's start-up added would send a later start-up in this
  // process to a module that is not there.
  resClearReplaceHistory();
}

TEST(ModuleRegistry, ModuleLoadRunsTheStartUpAndUnloadKeepsTheModule) {
  CLogLines ll;
  mrt_ctStartups = 0;
  mrt_ctCleanups = 0;
  CResourceFile *prfModule = (CResourceFile *)&ll;  // any address: only passed through
  CExceptionContext ec;
  CDynamicModule dm;
  dm.Load_t(ec, "Bin/ModuleRegistryTest.module", prfModule);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(mrt_ctStartups, 1);
  EXPECT_EQ(mrt_prfStartup, prfModule);
  EXPECT_EQ(dm.dm_pfCleanup, &ModuleRegistryTest_Cleanup);
  EXPECT_TRUE(ll.Has("Loaded Bin/ModuleRegistryTest.module.\n"));

  EXPECT_EQ(dm.GetFunction_t<FModuleStartup_t>(ec, "moduleregistrytest_startup_t"), &ModuleRegistryTest_Startup_t);
  EXPECT_EQ(dm.GetSymbol_t(ec, "ModuleRegistryTest_Missing"), nullptr);
  EXPECT_STREQ(ec.GetText(), "Symbol ModuleRegistryTest_Missing not found!");

  // A linked-in module has no library handle: unloading calls no clean-up.
  dm.Unload();
  EXPECT_EQ(mrt_ctCleanups, 0);
}

TEST(ModuleRegistry, ModuleLoadFailures) {
  // Each row stops at a later stage of the load: no entry for the path, then no clean-up symbol,
  // then an error set by the start-up itself.
  struct SCase { const char *strPath; const char *strError; INDEX ctStartups; } acases[] = {
    {"Bin/GfxD3D.module", "Failed to load dynamic module Bin/GfxD3D.module.", 0},
    {"Bin/ModuleRegistryNoCleanup.module", "Symbol ModuleRegistryNoCleanup_Cleanup not found!", 0},
    {"Bin/ModuleRegistryFailing.module", "Cannot declare ModuleRegistryFailing", 0},
  };
  for (const SCase &c : acases) {
    CLogLines ll;
    mrt_ctStartups = 0;
    CExceptionContext ec;
    CDynamicModule dm;
    dm.Load_t(ec, c.strPath, nullptr);
    EXPECT_STREQ(ec.GetText(), c.strError);
    EXPECT_EQ(mrt_ctStartups, c.ctStartups) << c.strPath;
  }
}
