/*
 * Sets up and clears away the world that the visibility tests run in, and reads the domain's links
 * back for them. SetUp declares the test renderable's type, saves the visibility settings, makes a
 * fresh current world and starts listening to the log; TearDown undoes this. Renderables made by
 * Add are kept in a list that TearDown deletes, so a test may leave them behind.
 */
#include "Engine/Rendering/Tests/Domains/VisibilityTestSupport.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <algorithm>

CDataType *CVdTestRenderable::mdGetDataType(void) const { return mdTypeOf<CVdTestRenderable>(); }

static constexpr SDeclRecord _adrVisibilityTest[] = {
  mdStruct<CVdTestRenderable>("CVdTestRenderable").Base("CRenderable"),
};
MD_DECLARE_BLOCK("VisibilityTest", "VisibilityTest", _adrVisibilityTest);

void VisibilityFixture::SetUp() {
  rttDeclareCore("Engine");
  // Modules outlive a single test, so the declaration is made only once.
  if (modFindModule("VisibilityTest") == nullptr) mdDeclareModule("VisibilityTest");
  scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
  m_bCacheAheadSaved = vis_bCacheAhead;
  m_iLevelsSaved = vis_iMaxTileLevels;
  m_ctThresholdSaved = vis_iRenderablesPerLevelTreshold;
  m_bTilingSaved = vis_bDisableTiling;
  m_pwo = new (mdTypeOf<CWorld>()) CWorld;
  wldSetCurrentWorld(m_pwo, FALSE);
  con_logMain.AddListener(Hear, this);
}

void VisibilityFixture::TearDown() {
  // The listener was registered with this fixture's address, so it must go before the fixture
  // does.
  con_logMain.RemoveListener(Hear, this);
  for (CVdTestRenderable *pre : m_apre) pre->DeleteSubtree();
  m_apre.clear();
  wldSetCurrentWorld(nullptr, FALSE);
  scrSetInterfaceFactory(nullptr);
  vis_bCacheAhead = m_bCacheAheadSaved;
  vis_iMaxTileLevels = m_iLevelsSaved;
  vis_iRenderablesPerLevelTreshold = m_ctThresholdSaved;
  vis_bDisableTiling = m_bTilingSaved;
}

CVdTestRenderable *VisibilityFixture::Add(const Vector3f &vPos, const Box3f &box) {
  CVdTestRenderable *pre = new (mdTypeOf<CVdTestRenderable>()) CVdTestRenderable;
  // Box and placement are set before Activate, so the renderable enters the world with its final
  // bounds.
  pre->vt_box = box;
  pre->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPos));
  pre->Activate();
  m_apre.push_back(pre);
  return pre;
}

void VisibilityFixture::Remove(CVdTestRenderable *pre) {
  // The renderable must still be in the list, as erasing end() is undefined. Taking it out keeps
  // TearDown from deleting it again.
  m_apre.erase(std::find(m_apre.begin(), m_apre.end(), pre));
  pre->DeleteSubtree();
}

std::vector<INDEX> VisibilityFixture::NodesOf(const CRenderable *pre) {
  std::vector<INDEX> ai;
  const CVisibilityDomain &vd = Domain();
  // The links form a chain through vl_iNextNodeLink that ends at -1.
  for (INDEX iLink = pre->re_iFirstNodeLink; iLink != -1; iLink = vd.vd_avlLinks[iLink].vl_iNextNodeLink) {
    ai.push_back(vd.vd_avlLinks[iLink].vl_iVisibilityNode);
  }
  std::sort(ai.begin(), ai.end());
  return ai;
}

INDEX VisibilityFixture::CountWarnings(const char *strPart) const {
  INDEX ct = 0;
  // Adds 1 for each warning containing the text, however often it occurs there.
  for (const std::string &str : m_astrWarnings) ct += str.find(strPart) != std::string::npos;
  return ct;
}
