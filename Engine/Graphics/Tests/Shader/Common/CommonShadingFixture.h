#pragma once
// A recording device, a fresh object light list and a lit object at the
// origin for the tests of the lit shaders' common machinery; puts back the
// settings the tests change.

#include "Engine/Graphics/Shader/Common/ShadingSettings.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <gtest/gtest.h>

class CommonShading : public ::testing::Test {
protected:
  CCurrentDevice cs_cd;
  CViewRenCmd cs_vrc;
  CViewRenCmd *cs_pvrcPrevious = nullptr;
  INDEX cs_iPixelVersion = 0;
  INDEX cs_iShadowFiltering = 0;
  FLOAT cs_fCascadeBias = 0.0f;
  FLOAT cs_fLightMapInfluence = 0.0f;

  void SetUp() override {
    cs_iPixelVersion = gfx_iPixelProgramVersion;
    cs_iShadowFiltering = sha_bShadowFiltering;
    cs_fCascadeBias = sha_fCascadeChoiceBias;
    cs_fLightMapInfluence = sha_fLightMapInfluence;
    gfx_iPixelProgramVersion = 30;
    cs_pvrcPrevious = renSetCurrentView(&cs_vrc);
    renResetShaderLights();
    shaResetStreams();
    shaSetPrimitives(GFX_TRIANGLES, 0, 0);
    shaSetFadeFactor(1.0f);
    shaSetObjectPlacement(Matrix34f::Identity(), Box3f(-1, -1, -1, 1, 1, 1), TRUE, FALSE);
  }
  void TearDown() override {
    renResetShaderLights();
    renSetCurrentView(cs_pvrcPrevious);
    gfx_iPixelProgramVersion = cs_iPixelVersion;
    sha_bShadowFiltering = cs_iShadowFiltering;
    sha_fCascadeChoiceBias = cs_fCascadeBias;
    sha_fLightMapInfluence = cs_fLightMapInfluence;
  }
};
