// Writes the sample level with the engine's own metadata writer.
//
//   VimoSampleLevel <file.wld>
//
// The level is a world of a world information, three chapters ("Start",
// "Middle", "End") and one script entity, run at its start, that logs each
// chapter's start, moves the game on to the next chapter after 2 s and logs
// "Sample level: <n> s" once per second of simulation time.

#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Resources/CoreFileTypes.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "Game/LevelLogic/ChapterInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "ScriptLua/Entities/ScriptEntity.h"
#include "ScriptLua/Interface/LuaScriptInterface.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "ScriptLua/Scheduler/LuaScheduler.h"
#include "Engine/Files/FileSystems/EmbeddedFileSystem.h"
#include "ScriptLua/Sources/ScriptSource.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

// Each chapter's start, the next chapter after 2 s, and once a second of
// simulation time from the level's start.
static const char sml_strScript[] =
  "RunAsync(function() Wait(Event(chapterStart.Started)) print('Start started') end)\n"
  "RunAsync(function() Wait(Event(chapterMiddle.Started)) print('Middle started') end)\n"
  "RunAsync(function() Wait(Event(chapterEnd.Started)) print('End started') end)\n"
  "RunAsync(function() Wait(Delay(2)) worldInfo:ResetWorldToNextChapter() end)\n"
  "local ctSeconds = 0\n"
  "while true do\n"
  "  Wait(Delay(1))\n"
  "  ctSeconds = ctSeconds + 1\n"
  "  print('Sample level: ' .. ctSeconds .. ' s')\n"
  "end\n";

static void DeclareEngineTypes(void) {
  filStartup();
  mdDeclareBuiltinTypes();
  modDeclareCoreModule("Core");
  for (const char *strModule : {"ScriptLua", "Engine", "BrovikVimo_Project"}) mdDeclareModule(strModule);
  resRegisterCoreFileTypes();
  // The world keeps its script interface (with the scheduler's script) in
  // its file.
  filRegisterEmbeddedFile(SCR_SCHEDULER_SOURCE, lsch_strSchedulerScript);
  scrSetInterfaceFactory(&scrCreateInterface);
}

// A chapter of the world, with the entity ID.
static CChapterInfoEntity *NewChapter(CWorld *pwo, const char *strName, const char *strDescription, ULONG ulID) {
  CChapterInfoEntity *pen = new (mdTypeOf<CChapterInfoEntity>()) CChapterInfoEntity;
  pen->en_strName = strName;
  pen->en_strDescription = strDescription;
  pen->en_ulEntityID = ulID;
  pwo->wo_cenEntities.Add(pen);
  return pen;
}

// The script's variable bound to the entity.
static void BindVariable(CScriptEntity *pen, const char *strName, CEntity *penValue) {
  CScriptVariable &scrv = pen->en_ascrvVariables.Push();
  scrv.scrv_idName = IDENT(strName);
  scrv.scrv_vntValue = CVariant::FromHandle(CMetaHandle(penValue, penValue->mdGetDataType()));
}

// The level's file as the writer makes it.
static std::string MakeSampleLevel(CExceptionContext &ec) {
  CWorld *pwo = wldCreateEmptyWorldFile();
  CResourceFile *prf = pwo->GetFile();
  CWorldInfoEntity *pwie = new (mdTypeOf<CWorldInfoEntity>()) CWorldInfoEntity;
  pwie->en_ulEntityID = 2;
  pwo->wo_cenEntities.Add(pwie);
  pwo->wo_penWorldInfo = pwie;
  CChapterInfoEntity *penStart = NewChapter(pwo, "Start", "The level begins", 3);
  CChapterInfoEntity *penMiddle = NewChapter(pwo, "Middle", "Two seconds in", 4);
  CChapterInfoEntity *penEnd = NewChapter(pwo, "End", "The last chapter", 5);
  penStart->en_henNextChapter = penMiddle;
  penMiddle->en_henNextChapter = penEnd;
  pwie->en_henFirstChapter = penStart;
  pwo->wo_ulEntityID = 5;

  CScriptEntity *pen = new (mdTypeOf<CScriptEntity>()) CScriptEntity;
  CScriptSource *pss = memNewTypedObject<CScriptSource>(mdTypeOf<CScriptSource>());
  pss->SetText(sml_strScript);
  prf->AssignResourceID(pss, -1);
  pen->en_pssScriptSource = pss;
  pen->en_bAutoRun = TRUE;
  pen->en_ulEntityID = 1;
  BindVariable(pen, "worldInfo", pwie);
  BindVariable(pen, "chapterStart", penStart);
  BindVariable(pen, "chapterMiddle", penMiddle);
  BindVariable(pen, "chapterEnd", penEnd);
  pwo->wo_cenEntities.Add(pen);

  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CResourceFile>(), prf);
  std::string strBytes;
  if (!ec.HasException()) {
    strBytes.assign((size_t)strm.GetSize(), '\0');
    strm.SetPos_t(ec, 0);
    if (!strBytes.empty()) strm.Read_t(ec, strBytes.data(), (SLONG)strBytes.size());
  }
  obDeleteObject(prf);
  return strBytes;
}

int main(int ctArgs, char **astrArgs) {
  if (ctArgs != 2) {
    fprintf(stderr, "Usage: VimoSampleLevel <file.wld>\n");
    return 2;
  }
  thrRegisterMainThread();
  DeclareEngineTypes();
  CExceptionContext ec;
  const std::string strBytes = MakeSampleLevel(ec);
  if (ec.HasException()) {
    fprintf(stderr, "Cannot write the sample level: %s\n", ec.GetText());
    return 1;
  }
  const std::filesystem::path pathOut(astrArgs[1]);
  if (pathOut.has_parent_path()) std::filesystem::create_directories(pathOut.parent_path());
  std::ofstream file(pathOut, std::ios::binary | std::ios::trunc);
  file.write(strBytes.data(), (std::streamsize)strBytes.size());
  if (!file) {
    fprintf(stderr, "Cannot write %s\n", astrArgs[1]);
    return 1;
  }
  return 0;
}
