#pragma once
// A world with a visibility domain of rooms made in code, box renderables
// that can move with a velocity, and the warnings the log heard.

#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Rendering/Tests/Support/VisibilityRooms.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

class CVdTestRenderable : public CRenderable {
public:
  Box3f vt_box = Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f);
  Vector3f vt_vVelocity = Vector3f(0, 0, 0);
  FLOAT vt_fCullDistance = 100.0f;

  CDataType *mdGetDataType(void) const override;
  Box3f GetBoundingBox(void) const override { return vt_box; }
  Vector3f GetLinearVelocity(void) const override { return vt_vVelocity; }
  FLOAT GetCullDistance(void) const override { return vt_fCullDistance; }
  FLOAT TestRay(void) override { return 0.0f; }
};

class VisibilityFixture : public ::testing::Test {
protected:
  CWorld *m_pwo = nullptr;
  std::vector<std::string> m_astrWarnings;
  std::vector<CVdTestRenderable *> m_apre;
  // Settings the tests change, restored after each.
  BOOL m_bCacheAheadSaved = TRUE;
  INDEX m_iLevelsSaved = 5, m_ctThresholdSaved = 20;
  BOOL m_bTilingSaved = FALSE;

  static void Hear(void *pv, ULONG ulLevel, const char *pch, INDEX ct) {
    if (ulLevel == LL_WARNING) static_cast<VisibilityFixture *>(pv)->m_astrWarnings.emplace_back(pch, ct);
  }
  void SetUp() override;
  void TearDown() override;

  CVisibilityDomain &Domain(void) { return *m_pwo->wo_pvdVisibility; }
  // A renderable of the box at the position, activated in the world.
  CVdTestRenderable *Add(const Vector3f &vPos, const Box3f &box = Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f));
  void Remove(CVdTestRenderable *pre);
  static void MoveTo(CRenderable *pre, const Vector3f &vPos) {
    pre->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPos));
  }
  // The nodes the renderable is linked to, in increasing order.
  std::vector<INDEX> NodesOf(const CRenderable *pre);
  INDEX CountWarnings(const char *strPart) const;
};
