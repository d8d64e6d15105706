// Which of an object's own members refer to a target, and whether files
// keep them: members of the bases, of structs and fixed arrays held in
// place (a part never written hides all it holds), pointers and handles;
// never what a member points to.

#include "Engine/Reflection/Values/PointerValues.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include <gtest/gtest.h>

namespace {

class CMrTarget : public CObject {
public:
  // Lets one target refer to another, which the test uses to show that the search stops at the
  // object's own members.
  CMrTarget *mt_pNext = nullptr;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CMrTarget>(); }
};

struct SMrPart {
  CMrTarget *mp_p = nullptr;
};

class CMrBase : public CObject {
public:
  // This member and the next differ only in their declared flags, which decide whether a reference
  // counts as written.
  CMrTarget *mb_pKept = nullptr;
  CMrTarget *mb_pBuilt = nullptr;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CMrBase>(); }
};

class CMrHolder : public CMrBase {
public:
  SMrPart mh_partKept;
  // Has the same type as mh_partKept, but its declaration carries MDF_NOTSAVED. The pointer inside
  // has no such flag, so the result depends on the member around it.
  SMrPart mh_partBuilt;
  CMrTarget *mh_ap[2] = {nullptr, nullptr};
  Handle<CMrTarget> mh_h;
  // Deliberately absent from _admMrHolder, so the search has no way to see it.
  CMrTarget *mh_pLoose = nullptr;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CMrHolder>(); }
};

constexpr SDeclMember _admMrTarget[] = {
  MD_MEMBER(CMrTarget, mt_pNext, mdByIndex(0)),
};
constexpr SDeclMember _admMrPart[] = {
  MD_MEMBER(SMrPart, mp_p, mdByIndex(0)),
};
constexpr SDeclMember _admMrBase[] = {
  MD_MEMBER(CMrBase, mb_pKept, mdByIndex(0)),
  MD_MEMBER(CMrBase, mb_pBuilt, mdByIndex(0)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
};
// The numbers in mdByIndex match those of the records below: 1 is the array of two pointers and 2
// is the handle.
constexpr SDeclMember _admMrHolder[] = {
  MD_MEMBER(CMrHolder, mh_partKept, "SMrPart"),
  MD_MEMBER(CMrHolder, mh_partBuilt, "SMrPart").Flags(MDF_NOTSAVED),
  MD_MEMBER(CMrHolder, mh_ap, mdByIndex(1)),
  MD_MEMBER(CMrHolder, mh_h, mdByIndex(2)),
};
constexpr SLONG _aslMrTwo[] = {2};
// The order matters for the numbered records: mdByIndex(0) in the member tables means the pointer
// type that carries number 0 here.
constexpr SDeclRecord _adrMemberReferences[] = {
  mdPointerType(0, "CMrTarget*", "CMrTarget"),
  mdArrayType(1, "CMrTarget*[2]", "CMrTarget*", sizeof(CMrTarget *), _aslMrTwo),
  mdHandleType(2, "Handle<CMrTarget>", "CMrTarget"),
  mdStruct<CMrTarget>("CMrTarget").Base("CObject").Members(_admMrTarget),
  mdStruct<SMrPart>("SMrPart").Members(_admMrPart),
  mdStruct<CMrBase>("CMrBase").Base("CObject").Members(_admMrBase),
  mdStruct<CMrHolder>("CMrHolder").Base("CMrBase").Members(_admMrHolder),
};
// The first name must be the one SetUp passes to mdDeclareModule.
MD_DECLARE_BLOCK("MemberReferencesTest", "References", _adrMemberReferences);

class MemberReferences : public ::testing::Test {
protected:
  void SetUp() override {
    mdDeclareBuiltinTypes();
    // SetUp runs before each test of the fixture, but the module may be declared only once per
    // process.
    if (modFindModule("MemberReferencesTest") == nullptr) mdDeclareModule("MemberReferencesTest");
  }
};

TEST_F(MemberReferences, EveryPlaceTheObjectHoldsTheTargetInCountsAndTheFlagsOnTheWayDecide) {
  // The memory is allocated under the object's data type and the object is then constructed in it;
  // ::new selects the global placement form.
  CMrTarget *pmt = ::new (memAllocate(sizeof(CMrTarget), mdTypeOf<CMrTarget>())) CMrTarget;
  CMrTarget *pmtOther = ::new (memAllocate(sizeof(CMrTarget), mdTypeOf<CMrTarget>())) CMrTarget;
  // A decoy: it refers to the target, but only from outside the holder.
  pmtOther->mt_pNext = pmt;
  const struct {
    const char *strCase;
    // Puts the target into one place of a new holder, or into two for the case named both. The
    // lambdas capture nothing, so they convert to plain function pointers.
    void (*pfnSet)(CMrHolder &mh, CMrTarget *pmt);
    // The bits add up over the places found: a kept and a built reference together give both, and
    // 0 means that none was found.
    ULONG ulFound;
  } aCases[] = {
    {"nowhere", [](CMrHolder &, CMrTarget *) {}, 0},
    {"a written member of the base", [](CMrHolder &mh, CMrTarget *p) { mh.mb_pKept = p; }, MRF_WRITTEN},
    {"an unwritten member of the base", [](CMrHolder &mh, CMrTarget *p) { mh.mb_pBuilt = p; }, MRF_UNWRITTEN},
    {"both", [](CMrHolder &mh, CMrTarget *p) { mh.mb_pKept = mh.mb_pBuilt = p; }, MRF_WRITTEN | MRF_UNWRITTEN},
    {"a written part", [](CMrHolder &mh, CMrTarget *p) { mh.mh_partKept.mp_p = p; }, MRF_WRITTEN},
    {"a part never written", [](CMrHolder &mh, CMrTarget *p) { mh.mh_partBuilt.mp_p = p; }, MRF_UNWRITTEN},
    {"a fixed array", [](CMrHolder &mh, CMrTarget *p) { mh.mh_ap[1] = p; }, MRF_WRITTEN},
    {"a handle", [](CMrHolder &mh, CMrTarget *p) { mh.mh_h = p; }, MRF_WRITTEN},
    {"a member not reflected", [](CMrHolder &mh, CMrTarget *p) { mh.mh_pLoose = p; }, 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // A new holder for each case, so a reference set by one can't be counted in the next. It is
    // gone before the targets are deleted.
    CMrHolder mh;
    c.pfnSet(mh, pmt);
    EXPECT_EQ(mdFindMemberReferences(mdTypeOf<CMrHolder>(), &mh, pmt), c.ulFound);
    // What a member points to is not searched.
    mh.mh_ap[0] = pmtOther;
    // The array case uses slot 1, so putting the decoy into slot 0 overwrites no reference under
    // test. The target can now also be reached through mt_pNext, and the result must not change.
    EXPECT_EQ(mdFindMemberReferences(mdTypeOf<CMrHolder>(), &mh, pmt), c.ulFound);
    // Many members are null at this point, yet a null target matches none of them.
    EXPECT_EQ(mdFindMemberReferences(mdTypeOf<CMrHolder>(), &mh, nullptr), 0u);
  }
  obDeleteObject(pmtOther);
  obDeleteObject(pmt);
}

}  // namespace
