/*
 * Gives world tests a fixture that owns worlds in files of their own, an entity with two aspects
 * made known to the reflection system, and helpers that take a world out to bytes and back in
 * again. A test fills a world from NewFileWorld, turns it into bytes with wldtWriteToMemory, puts
 * them on disk with wldtWriteFile and reads them through the stock with wldtObtainWorld. The
 * fixture's list of files decides what TearDown deletes, so a file that is deleted earlier has to
 * leave the list.
 */
#include "Engine/World/Tests/Worlds/WorldTestSupport.h"
#include "Engine/Files/Resources/CoreFileTypes.h"
#include "Engine/Files/Resources/ResourceStock.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

// Both members are null before either aspect is deleted, so code that looks at the entity during
// the deletions finds no half-deleted aspect.
CWldAspectEntity::~CWldAspectEntity() {
  CAspect *pasA = ae_pasA, *pasB = ae_pasB;
  ae_pasA = ae_pasB = nullptr;
  obDeleteObject(pasA);
  obDeleteObject(pasB);
}

void CWldAspectEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  if (ae_pasA != nullptr) caAspects.Add(ae_pasA);
  if (ae_pasB != nullptr) caAspects.Add(ae_pasB);
}

static constexpr SDeclMember _admWldAspectEntity[] = {
  MD_MEMBER(CWldAspectEntity, ae_pasA, mdByIndex(0)).Flags(MDF_OWNS),
  MD_MEMBER(CWldAspectEntity, ae_pasB, mdByIndex(0)).Flags(MDF_OWNS),
};
static constexpr SDeclRecord _adrWorldTest[] = {
  mdPointerType(0, "CAspect*", "CAspect"),
  mdStruct<CWldTestAspect>("CWldTestAspect").Base("CAspect"),
  mdStruct<CWldAspectEntity>("CWldAspectEntity").Base("CBaseEntity").Members(_admWldAspectEntity),
};
MD_DECLARE_BLOCK("WorldTest", "Types", _adrWorldTest);

void WorldFixture::SetUp() {
  PropertiesFixture::SetUp();
  // SetUp runs before each test of the process, so the module is declared only when an earlier
  // test has not done so.
  if (modFindModule("WorldTest") == nullptr) mdDeclareModule("WorldTest");
  resRegisterCoreFileTypes();
}

void WorldFixture::TearDown() {
  for (CResourceFile *prf : m_aprfWorlds) obDeleteObject(prf);
  m_aprfWorlds.clear();
  // The module file first (it is in the stock too), then what was read.
  PropertiesFixture::TearDown();
  resFreeAllStock();
  // Tasks still pending run while the core file types are registered; taking back SetUp's
  // registration comes last.
  resRunPendingResourceTasks();
  resUnregisterCoreFileTypes();
}

CWorld *WorldFixture::NewFileWorld(void) {
  CWorld *pwo = wldCreateEmptyWorldFile();
  m_aprfWorlds.push_back(pwo->GetFile());
  return pwo;
}

void WorldFixture::DeleteFileOf(CWorld *pwo) {
  CResourceFile *prf = pwo->GetFile();
  // The pointer leaves the list before the file is deleted, or TearDown would delete it a second
  // time.
  m_aprfWorlds.erase(std::remove(m_aprfWorlds.begin(), m_aprfWorlds.end(), prf), m_aprfWorlds.end());
  obDeleteObject(prf);
}

CPrpTestProperties *WorldFixture::AddUnplaced(CWorld *, CDynamicContainer<CEntityProperties> &cep, const char *strName) {
  CPrpTestProperties *pep = NewProperties(strName);
  cep.Add(pep);
  return pep;
}

std::string wldtWriteToMemory(CWorld *pwo) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CResourceFile>(), pwo->GetFile());
  // An empty string is the only sign of failure here, both for the write and for the read back.
  if (ec.HasException()) return std::string();
  std::string str((size_t)strm.GetSize(), '\0');
  // Writing left the position behind the last byte, so reading starts over from 0.
  strm.SetPos_t(ec, 0);
  strm.Read_t(ec, str.data(), (SLONG)str.size());
  return ec.HasException() ? std::string() : str;
}

std::string wldtWriteFile(const char *strFileName, const std::string &strBytes) {
  CExceptionContext ec;
  CStream strm;
  strm.Open_t(ec, strFileName, "w");
  strm.Write_t(ec, strBytes.data(), (SLONG)strBytes.size());
  strm.Finish_t(ec);
  // The one context serves all three calls and is asked once at the end; an empty text means
  // success.
  return ec.HasException() ? ec.GetText() : "";
}

CWorld *wldtObtainWorld(const char *strFileName, Ptr<CResource> &pHolder) {
  const Ptr<CWorld> pwo = resObtainWorld(strFileName, 0, 0);
  // The local reference ends with this function, so the plain pointer returned is good only while
  // the caller keeps pHolder.
  pHolder = pwo.Get();
  return pwo.Get();
}
