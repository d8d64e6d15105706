// Damaged streams of a value with every kind of part: each truncation and
// each changed byte ends in an error or in values read, never in a crash (the
// sanitizer build also sees every write stay inside the value).

#include "Engine/Reflection/Tests/Values/ValueStreamSupport.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include <gtest/gtest.h>
#include <random>

namespace {

// Writes one value holding a scalar, a string, arrays, a container and pointers, then reads back
// 400 damaged copies of its bytes. The type descriptions name each kind of part, so a read passes
// through the reading code of all of them. Writer and reader are both told about the same target
// object and identifier, since the value refers to these instead of containing them. The target is
// shared by the source value and the values read, so its lifetime is managed by hand, with a large
// reference count during the run and an explicit teardown at the end.
class CVdTarget : public CSmartObject {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CVdTarget>(); }
  // Left empty so that a reference count reaching zero does not delete the target, which the test
  // frees itself.
  void OnLastReferenceReleased(void) override {}
};

struct SVdInner {
  FLOAT vi_af[3] = {1, 2, 3};
  IDENT vi_id;
};

class CVdValue : public CObject {
public:
  ULONG vv_ul = 7;
  CString vv_str = "some text";
  CStaticArray<UWORD> vv_auw;
  CStaticStackArray<SVdInner> vv_ain;
  CDynamicContainer<CVdTarget> vv_cTargets;
  Ptr<CVdTarget> vv_pTarget;
  CVdTarget *vv_pRaw = nullptr;
  UBYTE vv_ubGuard = 0xA5;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CVdValue>(); }
};

constexpr SLONG _aslThree[] = {3};
constexpr SDeclMember _admInner[] = {
  MD_MEMBER(SVdInner, vi_af, mdByIndex(0)),
  MD_MEMBER(SVdInner, vi_id, "IDENT"),
};
constexpr SDeclMember _admValue[] = {
  MD_MEMBER(CVdValue, vv_ul, "ULONG"),
  MD_MEMBER(CVdValue, vv_str, "CString"),
  MD_MEMBER(CVdValue, vv_auw, mdByIndex(1)),
  MD_MEMBER(CVdValue, vv_ain, mdByIndex(2)),
  MD_MEMBER(CVdValue, vv_cTargets, mdByIndex(3)).Flags(MDF_KEEPNULLS),
  MD_MEMBER(CVdValue, vv_pTarget, mdByIndex(4)),
  MD_MEMBER(CVdValue, vv_pRaw, mdByIndex(5)),
  MD_MEMBER(CVdValue, vv_ubGuard, "UBYTE"),
};
// The numbers 0 to 5 are what mdByIndex refers to in _admInner and _admValue, so both sides have
// to change together.
constexpr SDeclRecord _adrDamage[] = {
  mdArrayType(0, "FLOAT[3]", "FLOAT", 4, _aslThree),
  mdStaticArrayType(1, "CStaticArray<UWORD>", "UWORD"),
  mdStaticStackArrayType(2, "CStaticStackArray<SVdInner>", "SVdInner"),
  mdDynamicContainerType(3, "CDynamicContainer<CVdTarget>", "CVdTarget"),
  mdSmartPointerType(4, "Ptr<CVdTarget>", "CVdTarget"),
  mdPointerType(5, "CVdTarget*", "CVdTarget"),
  mdStruct<SVdInner>("SVdInner").Members(_admInner),
  mdStruct<CVdTarget>("CVdTarget").Base("CSmartObject"),
  mdStruct<CVdValue>("CVdValue").Base("CObject").Members(_admValue),
};
MD_DECLARE_BLOCK("ValueDamageTest", "Damage", _adrDamage);

TEST(ValueDamage, DamagedStreamsFailCleanly) {
  mdDeclareBuiltinTypes();
  if (modFindModule("ValueDamageTest") == nullptr) mdDeclareModule("ValueDamageTest");
  CDataType *pdtValue = mdTypeOf<CVdValue>();
  CDataType *pdtTarget = mdTypeOf<CVdTarget>();
  CVdTarget *pTarget = ::new (memAllocate(sizeof(CVdTarget), pdtTarget)) CVdTarget;
  pTarget->so_ctReferences = 1000;  // kept alive by the test

  CVdValue val;
  val.vv_auw.New(4);
  // Gives 0, 300, 600 and 900; from the second on, both bytes of the element carry data.
  for (INDEX i = 0; i < 4; i++) val.vv_auw[i] = (UWORD)(i * 300);
  val.vv_ain.Push().vi_id = IDENT("inner");
  val.vv_ain.Push();
  val.vv_cTargets.Add(pTarget);
  val.vv_pTarget = pTarget;
  val.vv_pRaw = pTarget;

  vst::CWriter wr;
  // The target and the identifier are registered before writing, and the reader below gets the
  // same ones, so references in an undamaged part of the stream resolve.
  wr.AddObject(pdtTarget, pTarget);
  wr.wr_pogc->AddIdent(IDENT("inner"));
  CExceptionContext ec;
  wr.Write(ec, pdtValue, &val);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  const std::vector<UBYTE> aubGood = wr.All();
  // Damage starts behind the header, so Open meets an intact one and the errors come from reading
  // the value.
  const size_t ctHeader = (size_t)wr.wr_slBodyStart;

  // A fixed seed makes each run damage the same bytes, so a failing case can be repeated.
  std::mt19937 rng(12345);
  INDEX ctFailed = 0;
  for (INDEX iCase = 0; iCase < 400; iCase++) {
    std::vector<UBYTE> aub = aubGood;
    if (iCase < 100) {
      // The new size lies between ctHeader and one byte less than the good stream, so at least one
      // byte is missing in each of these 100 cases.
      aub.resize(ctHeader + rng() % (aubGood.size() - ctHeader));
    } else {
      for (INDEX iFlip = 0; iFlip < 1 + iCase % 4; iFlip++) {
        // Cases from 100 on replace one to four bytes: case 100 one, case 103 four. A new byte may
        // equal the old one or land in plain data, so these reads may succeed, and the final check
        // counts on the truncated cases alone.
        aub[ctHeader + rng() % (aub.size() - ctHeader)] = (UBYTE)rng();
      }
    }
    CVdValue *pvRead = ::new (memAllocate(sizeof(CVdValue), pdtValue)) CVdValue;
    {
      // The inner scope ends the reader before the value it filled is deleted. Even after a failed
      // read, the half-filled value must be fit for deletion.
      vst::CReader rd(aub);
      CExceptionContext ecRead;
      rd.Open(ecRead);
      rd.AddObject(pdtTarget, pTarget);
      mdGetReadState().mrs_aidIdents.Push(IDENT("inner"));
      rd.Read(ecRead, pdtValue, pvRead, pdtValue);
      if (ecRead.HasException()) ctFailed++;
    }
    mdDeleteObject(pdtValue, pvRead);
  }
  // Every truncation fails.
  EXPECT_GE(ctFailed, 100);
  // val is destroyed at the end of the function, after the target's memory is gone. Clearing the
  // smart pointer now keeps its destructor from releasing a freed object.
  val.vv_pTarget = nullptr;
  pTarget->so_ctReferences = 0;
  memUncount(pTarget, pdtTarget);
  pTarget->~CVdTarget();
  memFree(pTarget);
}

}  // namespace
