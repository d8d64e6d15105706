/*
 * Builds and tears down the small world that the entity properties tests run in, and compares
 * placements for them. The declaration tables give the test types their reflected names, and the
 * fixture's entity class is created from two of those names, so the module is declared first.
 * SetUp then puts the class in a resource file and makes a fresh world current. NewProperties and
 * NewPlaced build on that class.
 */
#include "Engine/World/Tests/Properties/PropertiesTestSupport.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

static constexpr SDeclMember _admPrpTestProperties[] = {
  MD_MEMBER(CPrpTestProperties, tp_pepTarget, "CEntityProperties*"),
};
static constexpr SDeclHint _adhPrpThumb[] = {{"thumbnail", "Thumbs/Thumb.tex"}};
static constexpr SDeclRecord _adrPropertiesTest[] = {
  mdStruct<CPrpTestEntity>("CPrpTestEntity").Base("CBaseEntity"),
  mdStruct<CPrpTestProperties>("CPrpTestProperties").Base("CBaseProperties").Members(_admPrpTestProperties),
  mdStruct<CPrpThumbProperties>("CPrpThumbProperties").Base("CBaseProperties").Display("Thumb thing").Hints(_adhPrpThumb),
};
MD_DECLARE_BLOCK("PropertiesTest", "Types", _adrPropertiesTest);

static CScriptInterface *PrpCreateInterface(void) { return scrCreateInterface(); }

void PropertiesFixture::SetUp() {
  sltDeclareScriptLua("Engine");
  // The declared module outlives a single test, so it is declared only when the lookup does not
  // find it yet.
  if (modFindModule("PropertiesTest") == nullptr) mdDeclareModule("PropertiesTest");
  scrSetInterfaceFactory(&PrpCreateInterface);
  m_prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
  m_pecTest = new (mdTypeOf<CEntityClass>()) CEntityClass("CPrpTestEntity", "CPrpTestProperties");
  // From here on the module file deletes the class, so TearDown never deletes m_pecTest itself.
  CEntityClass::RegisterInModule(m_pecTest, m_prfModule, 1);
  m_pwo = new (mdTypeOf<CWorld>()) CWorld;
  wldSetCurrentWorld(m_pwo, FALSE);
}

void PropertiesFixture::TearDown() {
  // Releasing the world deletes it with its properties and entities; the
  // module file then deletes its classes.
  wldSetCurrentWorld(nullptr, FALSE);
  obDeleteObject(m_prfModule);
  scrSetInterfaceFactory(nullptr);
}

CPrpTestProperties *PropertiesFixture::NewProperties(const char *strName) {
  CPrpTestProperties *pep = static_cast<CPrpTestProperties *>(m_pecTest->CreateProperties());
  pep->ep_strName = strName;
  return pep;
}

CPrpTestProperties *PropertiesFixture::NewPlaced(const char *strName) {
  CPrpTestProperties *pep = NewProperties(strName);
  // The qualified name calls the CEntityProperties version directly, even if a derived class
  // overrides it.
  pep->CEntityProperties::CreateEntity();
  return pep;
}

::testing::AssertionResult prtNear(const QuatVect &qvA, const QuatVect &qvB) {
  // q and -q are the same rotation.
  const FLOAT fSign = Dot(qvA.q, qvB.q) < 0 ? -1.0f : 1.0f;
  const FLOAT afA[7] = {qvA.q.x, qvA.q.y, qvA.q.z, qvA.q.w, qvA.v.x, qvA.v.y, qvA.v.z};
  const FLOAT afB[7] = {fSign * qvB.q.x, fSign * qvB.q.y, fSign * qvB.q.z, fSign * qvB.q.w, qvB.v.x, qvB.v.y, qvB.v.z};
  for (INDEX i = 0; i < 7; i++) {
    if (std::fabs(afA[i] - afB[i]) > 1e-4f) {
      return ::testing::AssertionFailure() << "component " << i << ": " << afA[i] << " vs " << afB[i];
    }
  }
  return ::testing::AssertionSuccess();
}
