// Freeing the stock walks every object a file's resources reach, plain
// records without a dynamic type among them.
#include "Engine/Files/Tests/Resources/ResourceTestTypes.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Base/Memory/MemoryObjects.h"

namespace {

// A record with no virtual functions: its first word is a small number,
// which as a type's table would point into the zero page.
struct SSprPlain {
  ULONG spp_ulA = 16;
  ULONG spp_ulB = 0;
};

class CSprHolder : public CResource {
public:
  SSprPlain *sh_pspp = nullptr;  // owned
  ~CSprHolder() override { memDeleteObject(sh_pspp); }
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSprHolder>(); }
};

constexpr SDeclMember _admSprPlain[] = {
  MD_MEMBER(SSprPlain, spp_ulA, "ULONG"),
  MD_MEMBER(SSprPlain, spp_ulB, "ULONG"),
};
constexpr SDeclMember _admSprHolder[] = {MD_MEMBER(CSprHolder, sh_pspp, mdByIndex(0)).Flags(MDF_OWNS)};
constexpr SDeclRecord _adrStockPlainRecord[] = {
  mdPointerType(0, "SSprPlain*", "SSprPlain"),
  mdStruct<SSprPlain>("SSprPlain").Members(_admSprPlain),
  mdStruct<CSprHolder>("CSprHolder").Base("CResource").Members(_admSprHolder),
};

}  // namespace

MD_DECLARE_BLOCK("StockPlainRecordTest", "Types", _adrStockPlainRecord);

TEST(StockPlainRecord, FileWhoseResourceOwnsAPlainRecordIsFreed) {
  mdDeclareBuiltinTypes();
  if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
  if (modFindModule("StockPlainRecordTest") == nullptr) mdDeclareModule("StockPlainRecordTest");
  thrRegisterMainThread();
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName("<Plain>");
  CSprHolder *psh = rtNew<CSprHolder>();
  psh->sh_pspp = memNewTypedObject<SSprPlain>(mdTypeOf<SSprPlain>());
  prf->AssignResourceID(psh, -1);
  // Used from outside, the file is walked to count its own references, and
  // stays.
  Ptr<CSprHolder> pHold = psh;
  resFreeUnusedStock();
  CDynamicContainer<CResourceFile> cprf;
  resCopyStockList(cprf);
  EXPECT_TRUE(cprf.Contains(prf));
  pHold = nullptr;
  resFreeUnusedStock();
  resCopyStockList(cprf);
  EXPECT_FALSE(cprf.Contains(prf));
  thrUnregisterMainThread();
}
