#pragma once
// Game-data manager tests: the reflected types declared and the
// "GameDataJobs" service (pool, event, manager) running while a test runs.

#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Files/GameData/GameDataJobs.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>

class CGdmServiceTest : public ::testing::Test {
protected:
  void SetUp() override {
    mdDeclareBuiltinTypes();
    if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
    svcStartGameDataJobs();
  }
  void TearDown() override {
    gdmWaitForJobs();
    svcStopGameDataJobs();
  }
};
