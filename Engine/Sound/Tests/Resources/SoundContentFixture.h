#pragma once
// Sound content read through the stock: the sound service's file types and
// the core's (texts) registered, signed test files, and a recording back
// end; what was registered here goes again afterwards.

#include "Engine/Sound/Resources/SoundService.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestFiles.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Resources/CoreFileTypes.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

class SoundContentFixture : public testing::Test {
protected:
  std::unique_ptr<CRecordingSoundSystem> scf_prss;
  std::unique_ptr<CSoundTestSigning> scf_psts;
  BOOL scf_bRegisteredCoreTypes = FALSE;

  void SetUp() override {
    rttDeclareCore("Engine");
    thrRegisterMainThread();
    CDynamicContainer<CResourceFileType> cLoad, cSave;
    resGetFileTypes(cLoad, cSave);
    scf_bRegisteredCoreTypes = TRUE;
    for (INDEX i = 0; i < cLoad.Count(); i++) {
      if (cLoad[i]->CanLoad("Text.txt")) scf_bRegisteredCoreTypes = FALSE;
    }
    if (scf_bRegisteredCoreTypes) resRegisterCoreFileTypes();
    scf_prss = std::make_unique<CRecordingSoundSystem>();
    scf_psts = std::make_unique<CSoundTestSigning>();
    svcStartSound();
  }
  void TearDown() override {
    resFreeUnusedStock();
    if (scf_bRegisteredCoreTypes) resUnregisterCoreFileTypes();
    svcStopSound();
    scf_psts.reset();
    scf_prss.reset();
  }
  static void WriteText(const char *strName, const std::string &strText) {
    ASSERT_TRUE(stfWriteFile(strName, std::vector<UBYTE>(strText.begin(), strText.end())));
  }
  // A short mono wave of that many bytes of samples.
  static void WriteWave(const char *strName, size_t ctDataBytes = 64) {
    ASSERT_TRUE(stfWriteFile(strName, stfWave({stfChunk("fmt ", stfPCMFormat(1, 22050)), stfChunk("data", ctDataBytes)})));
  }
};
