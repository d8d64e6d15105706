// Every test of the program runs with a camera database held, as the game
// runs with the one its service loads: an empty one, so that puppets find
// no camera controls (and keep the camera they have without one) unless a
// test gives them some, and their lookups trip no code guard. A test that
// wants no database lets it go itself; each test's end lets go of any.

#include "Game/Environment/CameraControls/CameraDatabase.h"
#include "Engine/Reflection/Types/DataType.h"
#include <gtest/gtest.h>

namespace {

class CTestHeldCameraDatabase : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo &) override {
    envSetCameraDatabase(new (mdTypeOf<CCameraDatabase>()) CCameraDatabase);
  }
  void OnTestEnd(const ::testing::TestInfo &) override { envSetCameraDatabase(nullptr); }
};

const bool _bHeldCameraDatabase = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new CTestHeldCameraDatabase);
  return true;
}();

}  // namespace
