/*
 * Builds the world information, chapters, entities and puppets its tests work on, and collects
 * what they report. Chapters and entities append lines to the one list behind witNotes, which the
 * fixture empties around each test and TakeNotes empties as it hands the lines out. The test types
 * are known to the type system through the WorldInfoTest block, and the factory methods allocate
 * through those types and put the object into the world, so SetUp has to run before them.
 */
#include "Game/Tests/Rules/WorldInfoSupport.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/Files/Modules/ModuleServices.h"

// A static inside the function is built on first use, so the list exists whichever source file
// asks for it first.
std::vector<std::string> &witNotes(void) {
  static std::vector<std::string> astr;
  return astr;
}

CDataType *CWitChapter::mdGetDataType(void) const { return mdTypeOf<CWitChapter>(); }
// The note comes before the base call, so notes that the base call causes stand after it.
void CWitChapter::OnStarted(void) {
  witNotes().push_back("start " + std::string(en_strName.ConstData()));
  CChapterInfoEntity::OnStarted();
}
void CWitChapter::OnFinished(void) {
  witNotes().push_back("finish " + std::string(en_strName.ConstData()));
  CChapterInfoEntity::OnFinished();
}

CDataType *CWitEntity::mdGetDataType(void) const { return mdTypeOf<CWitEntity>(); }
// The base boots first, then the count and the test's hook run, and the note comes last. Notes
// made by the hook therefore stand before this entity's "boot" line.
void CWitEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  we_ctBoots++;
  // Calling an empty std::function throws, so the hook is skipped when a test set none.
  if (we_pfOnBoot) we_pfOnBoot();
  witNotes().push_back("boot " + std::string(en_strName.ConstData()));
}
void CWitEntity::OnShutDown(void) {
  SBaseEntity::OnShutDown();
  witNotes().push_back("down " + std::string(en_strName.ConstData()));
}

CDataType *CWitWorldInfo::mdGetDataType(void) const { return mdTypeOf<CWitWorldInfo>(); }
void CWitWorldInfo::DefaultState(void) {
  wwi_ctThinks++;
  CWorldInfoEntity::DefaultState();
}

CDataType *CWitFoePuppet::mdGetDataType(void) const { return mdTypeOf<CWitFoePuppet>(); }
CDataType *CWitSightBrain::mdGetDataType(void) const { return mdTypeOf<CWitSightBrain>(); }

namespace {
// The base named here is what lookups by class go by: GetAllEntitiesOfClass for CPuppetEntity also
// finds a CWitFoePuppet.
constexpr SDeclRecord _adrWorldInfoTest[] = {
  mdStruct<CWitFoePuppet>("CWitFoePuppet").Base("CPuppetEntity"),
  mdStruct<CWitSightBrain>("CWitSightBrain").Base("CBrainEntity"),
  mdStruct<CWitChapter>("CWitChapter").Base("CChapterInfoEntity"),
  mdStruct<CWitEntity>("CWitEntity").Base("SBaseEntity"),
  mdStruct<CWitWorldInfo>("CWitWorldInfo").Base("CWorldInfoEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("WorldInfoTest", "WorldInfoTest", _adrWorldInfoTest);

void WorldInfoFixture::SetUp(void) {
  EntityCommandsFixture::SetUp();
  // The game's types were declared again: the test types follow them.
  if (modFindModule("WorldInfoTest") == nullptr) mdDeclareModule("WorldInfoTest");
  else mdDeclareModuleBlocks("WorldInfoTest");
  witNotes().clear();
  // The favourite chapter is shared beyond a single world, so it is cleared on both sides of a
  // test.
  wieFavoriteChapter().Clear();
}

void WorldInfoFixture::TearDown(void) {
  witNotes().clear();
  wieFavoriteChapter().Clear();
  EntityCommandsFixture::TearDown();
}

// The entity joins the world before OnCreate, which does the setting up from the properties.
CWitWorldInfo *WorldInfoFixture::NewWorldInfo(CWorldInfoProperties *pwip) {
  CWitWorldInfo *pwie = new (mdTypeOf<CWitWorldInfo>()) CWitWorldInfo;
  wldAddEntity(pwie);
  pwie->OnCreate(pwip);
  return pwie;
}

CWitChapter *WorldInfoFixture::NewChapter(const char *strName, const char *strDescription) {
  CWitChapter *pen = new (mdTypeOf<CWitChapter>()) CWitChapter;
  wldAddEntity(pen);
  pen->en_strName = strName;
  pen->en_strDescription = strDescription;
  return pen;
}

// Given A, B and C it sets A's next to B and B's next to C. The last one's link is left as it was,
// and a list of one changes nothing.
void WorldInfoFixture::Link(std::initializer_list<CChapterInfoEntity *> apen) {
  CChapterInfoEntity *penPrev = nullptr;
  for (CChapterInfoEntity *pen : apen) {
    if (penPrev != nullptr) penPrev->en_henNextChapter = pen;
    penPrev = pen;
  }
}

CWitEntity *WorldInfoFixture::NewEntity(const char *strName, CChapterInfoEntity *penChapter) {
  CWitEntity *pen = new (mdTypeOf<CWitEntity>()) CWitEntity;
  wldAddEntity(pen);
  pen->en_strName = strName;
  pen->en_henChapter = penChapter;
  return pen;
}

// OnCreate is not called here, so the alive flag and the health are set by hand. The flag is added
// with OR and leaves other flags alone.
CWitFoePuppet *WorldInfoFixture::NewPuppet(EBrainAligment ba, INDEX iHealth, INDEX iMaxHealth) {
  CWitFoePuppet *pen = new (mdTypeOf<CWitFoePuppet>()) CWitFoePuppet;
  wldAddEntity(pen);
  pen->en_baAlignment = ba;
  pen->en_pnfNetFlags |= PNF_ALIVE;
  pen->SetHealth(iHealth);
  pen->SetMaxHealth(iMaxHealth);
  return pen;
}

std::vector<std::string> WorldInfoFixture::TakeNotes(void) {
  std::vector<std::string> astr = witNotes();
  witNotes().clear();
  return astr;
}
