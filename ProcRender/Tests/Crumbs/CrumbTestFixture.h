/*
 * Each test gets a fresh fixture object, whose const members copy the global settings while it is
 * constructed, before SetUp() can change anything. SetUp() then declares the types, starts the
 * module, and only after that makes the device and the terrain. TearDown() undoes this in reverse
 * and writes the copies back, so a setting changed by one test does not reach the next.
 */
#pragma once
// What the ground-clutter tests share: the engine's and the module's
// declarations, a recording device, a terrain made in code, and the
// settings they change put back afterwards.
#include "ProcRender/Crumbs/CrumbSettings.h"
#include "ProcRender/ProcRenderModule.h"
#include "ProcRender/Tests/Support/CrumbTerrain.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/PrebakedDynamicLights.h"
#include <gtest/gtest.h>
#include <optional>

class CrumbTest : public testing::Test {
protected:
  const FLOAT ct_fDensityBias = crm_fDensityBias;
  const FLOAT ct_fDistanceBias = crm_fDistanceBias;
  const INDEX ct_iCachingThreshold = crm_iCachingThreshold;
  const FLOAT ct_fMaxCachingTime = crm_fMaxCachingTime;
  const BOOL ct_bPrebaked = crm_bPrebakedDynamicLights;
  const BOOL ct_bRenPrebaked = ren_bPrebakedDynamicLights;
  const SRandomState ct_rsRandom = mth_rsRandom;
  // Optional so that the device is made in SetUp(), after the module's startup, and not while the
  // fixture is constructed.
  std::optional<CCurrentDevice> ct_cd;
  CTstCrumbTerrain ct_ctt;

  void SetUp() override {
    rttDeclareCore("Engine");
    CExceptionContext ec;
    ProcRender_Startup_t(ec, nullptr);
    // The table the program fills at start.
    mthInitRandomVectorTable();
    ct_cd.emplace();
    ct_ctt.Make(nullptr, nullptr);
  }
  void TearDown() override {
    // The terrain goes first, while the device it was made under still exists.
    ct_ctt.Free();
    ct_cd.reset();
    crm_fDensityBias = ct_fDensityBias;
    crm_fDistanceBias = ct_fDistanceBias;
    crm_iCachingThreshold = ct_iCachingThreshold;
    crm_fMaxCachingTime = ct_fMaxCachingTime;
    crm_bPrebakedDynamicLights = ct_bPrebaked;
    ren_bPrebakedDynamicLights = ct_bRenPrebaked;
    mthSetRandomSeed(ct_rsRandom.rs_ulA, ct_rsRandom.rs_ulB);
  }
  // These references hold only between Make() in SetUp() and Free() in TearDown().
  CCrumbInstance &Instance(void) { return *ct_ctt.ctt_pci; }
  CCrumbsLayout &Layout(void) { return *ct_ctt.ctt_pclLayout; }
  CCrumbConfig &Config(void) { return *ct_ctt.ctt_pccConfig; }
};
