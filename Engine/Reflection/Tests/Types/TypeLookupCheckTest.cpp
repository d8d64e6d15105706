/*
 * Exercises the pass that resolves the links between registered types, marks them as checked,
 * decides whether they are plain and numbers their methods. Types are registered first and then
 * checked together by mdUpdateDataTypes or mdUpdateBoundDataTypes, or singly by mdCheckDataType.
 * Problems come back as a FALSE result or as log lines, which a CLogLines object gathers from its
 * construction on, so it has to exist before the check it observes. The tests share one registry,
 * and each keeps to its own name prefix to stay clear of the others.
 */
#include "Engine/Reflection/Tests/ReflectionTestSupport.h"
#include "Engine/Reflection/Types/TypeCheck.h"
#include "Engine/Reflection/Types/LayoutCRC.h"
#include <gtest/gtest.h>

using namespace rtt;

TEST(TypeLookupCheck, UndeclaredMemberTypeIsReportedAndTheClassStaysUsable) {
  Simple("TLC.U.Float", 4);
  // The first member's type exists and the second one's doesn't, so one check covers both a link
  // that resolves and one that fails.
  CDataType_Struct *pdt = Struct("TLC.U.Holder", 8, "",
                                 {{"TLC.U.Float", "h_fSpeed", 0, 0}, {"TLC.U.Missing", "h_mystery", 4, 0}});
  CLogLines ll(LL_ERROR | LL_WARNING);
  mdUpdateDataTypes();
  EXPECT_TRUE(ll.Has("Undeclared type: TLC.U.Missing used by TLC.U.Holder::h_mystery\n"));
  EXPECT_TRUE(ll.Has("Can't update type TLC.U.Holder\n"));
  // The mark means that the check has run, not that it passed. It is what keeps a later pass from
  // repeating the errors.
  EXPECT_TRUE(pdt->dt_ulFlags & DTF_CHECKED);
  EXPECT_FALSE(pdt->IsPlain());
  EXPECT_NE(pdt->dt_ulLayoutCRC, 0u);
  // A failing member doesn't stop its neighbour's link from being bound.
  EXPECT_EQ(pdt->dtst_astmMembers[0].stm_dtlType.GetDataType(), mdFindDataTypeByName("TLC.U.Float"));
  EXPECT_EQ(mdFindDataTypeByName("TLC.U.Holder"), pdt);

  // A failed check is not repeated: the next pass computes its bits.
  CLogLines llAgain(LL_ERROR | LL_WARNING);
  // llAgain began empty after the first pass, so a repeated message would show up in it.
  mdUpdateDataTypes();
  EXPECT_FALSE(llAgain.HasPrefix("Can't update type TLC.U.Holder"));
}

TEST(TypeLookupCheck, EarlyPassLeavesTypesThatWaitForALaterModule) {
  Simple("TLC.W.Int", 4);
  // Names a type that is not registered until further down, which makes all that reaches this
  // pointer wait.
  LinkKind<CDataType_Pointer>("TLC.W.Later*", 8, SDataTypeLink("TLC.W.Later"));
  CDataType_Struct *pdtHolder = Struct("TLC.W.Holder", 12, "", {{"TLC.W.Int", "w_i", 0, 0}, {"TLC.W.Later*", "w_p", 4, 0}});
  // Has no members of its own and waits only through its base.
  CDataType_Struct *pdtUser = Struct("TLC.W.User", 12, "TLC.W.Holder", {});
  CDataType_Struct *pdtReady = Struct("TLC.W.Ready", 4, "", {{"TLC.W.Int", "w_i", 0, 0}});
  CLogLines ll(LL_ERROR | LL_WARNING);
  mdUpdateBoundDataTypes();
  // Waiting is not an error: the early pass must stay silent about these types.
  EXPECT_EQ(ll.Count(LL_ERROR | LL_WARNING, "TLC.W."), 0);
  EXPECT_TRUE(pdtReady->dt_ulFlags & DTF_CHECKED);
  // The type must stay unmarked, because a checked type would be passed over when the missing one
  // arrives.
  EXPECT_FALSE(pdtHolder->dt_ulFlags & DTF_CHECKED);
  EXPECT_FALSE(pdtUser->dt_ulFlags & DTF_CHECKED);
  // Zero stands for a checksum that has not been computed yet.
  EXPECT_EQ(pdtHolder->dt_ulLayoutCRC, 0u);

  // The later module declares the type: the full pass accepts both.
  Struct("TLC.W.Later", 4, "", {});
  // The same log object is still listening, so the count below covers both passes.
  mdUpdateDataTypes();
  EXPECT_EQ(ll.Count(LL_ERROR | LL_WARNING, "TLC.W."), 0);
  EXPECT_TRUE(pdtHolder->dt_ulFlags & DTF_CHECKED);
  EXPECT_TRUE(pdtUser->dt_ulFlags & DTF_CHECKED);
  EXPECT_NE(pdtHolder->dt_ulLayoutCRC, 0u);
}

TEST(TypeLookupCheck, LinkProblemsAreLoggedNotFatal) {
  CLogLines ll(LL_ERROR | LL_WARNING);
  // The second argument is the name of the user, which the message repeats.
  EXPECT_FALSE(mdCheckDataType(SDataTypeLink(), "TLC.L.User"));
  EXPECT_TRUE(ll.Has("NULL type: used by TLC.L.User\n"));
  EXPECT_FALSE(mdCheckDataType(SDataTypeLink("TLC.L.Ghost"), "TLC.L.User"));
  EXPECT_TRUE(ll.Has("Undeclared type: TLC.L.Ghost used by TLC.L.User\n"));

  Struct("TLC.L.Derived", 4, "TLC.L.NoBase", {});
  EXPECT_FALSE(mdCheckDataType(SDataTypeLink("TLC.L.Derived"), "<root>"));
  EXPECT_TRUE(ll.Has("TLC.L.Derived is derived from undeclared type TLC.L.NoBase\n"));

  // Pointer-like types are checked through their users with the user's name.
  LinkKind<CDataType_Pointer>("TLC.L.Ghost2*", 4, SDataTypeLink("TLC.L.Ghost2"));
  // The broken link sits in the pointer type, but the message must name the class and member that
  // use it, since the pointer's own name would not lead a reader to the declaration.
  Struct("TLC.L.UsesPointer", 4, "", {{"TLC.L.Ghost2*", "up_p", 0, 0}});
  EXPECT_FALSE(mdCheckDataType(SDataTypeLink("TLC.L.UsesPointer"), "<root>"));
  EXPECT_TRUE(ll.Has("Undeclared type: TLC.L.Ghost2 used by TLC.L.UsesPointer::up_p\n"));
}

TEST(TypeLookupCheck, BaseMustBeAClassAndKeepDynamicType) {
  Simple("TLC.B.Long", 4);
  LinkKind<CDataType_Pointer>("TLC.B.Long*", 4, SDataTypeLink("TLC.B.Long"));
  // The base is registered and can be found, so the check fails on its kind and not on a missing
  // name.
  CDataType_Struct *pdtOdd = Struct("TLC.B.Odd", 4, "TLC.B.Long*", {});
  Struct("TLC.B.Virtual", 4, "", {}, DTOB_DYNAMICTYPE | DTOB_DELETE);
  // The base declares DTOB_DYNAMICTYPE and this class doesn't, so objects of it would report the
  // base's type. TLC.B.Careful differs only in declaring the operation again.
  Struct("TLC.B.Forgetful", 4, "TLC.B.Virtual", {}, DTOB_DELETE);
  Struct("TLC.B.Careful", 4, "TLC.B.Virtual", {}, DTOB_DYNAMICTYPE | DTOB_DELETE);

  CLogLines ll(LL_ERROR | LL_WARNING);
  EXPECT_FALSE(mdCheckDataType(SDataTypeLink("TLC.B.Odd"), "<root>"));
  EXPECT_TRUE(ll.Has("TLC.B.Odd is derived from TLC.B.Long*, but that is not a class/struct\n"));
  EXPECT_FALSE(pdtOdd->IsPlain());
  EXPECT_FALSE(mdCheckDataType(SDataTypeLink("TLC.B.Forgetful"), "<root>"));
  EXPECT_TRUE(ll.Has("TLC.B.Forgetful doesn't override virtual function mdGetDataType() inherited from TLC.B.Virtual\n"));
  EXPECT_TRUE(mdCheckDataType(SDataTypeLink("TLC.B.Careful"), "<root>"));
}

TEST(TypeLookupCheck, PlainFlagFollowsMembersAndSizes) {
  Simple("TLC.P.Long", 4);
  Simple("TLC.P.String", 4, 0);
  // Plain needs the stored members to fill the size exactly. Exact has 4 + 4 = 8 bytes and passes,
  // Gap has 8 of 12 and fails, and Empty has 0 of 0 and passes. A member that is edit-only or not
  // saved spoils it, while MDF_NOTCOPIED alone doesn't.
  struct SCase {
    const char *strName;
    SLONG slSize;
    // The lists are written in place in aCases, so the arrays behind them live as long as the
    // table does.
    std::initializer_list<SMember> amMembers;
    BOOL bPlain;
  };
  const SCase aCases[] = {
    {"TLC.P.Exact", 8, {{"TLC.P.Long", "a", 0, 0}, {"TLC.P.Long", "b", 4, 0}}, TRUE},
    {"TLC.P.Gap", 12, {{"TLC.P.Long", "a", 0, 0}, {"TLC.P.Long", "b", 8, 0}}, FALSE},
    {"TLC.P.EditOnly", 8, {{"TLC.P.Long", "a", 0, 0}, {"TLC.P.Long", "b", 4, MDF_EDITONLY}}, FALSE},
    {"TLC.P.NotStored", 8, {{"TLC.P.Long", "a", 0, 0}, {"TLC.P.Long", "b", 4, MDF_NOTSAVEDORCOPIED}}, FALSE},
    {"TLC.P.NotSaved", 8, {{"TLC.P.Long", "a", 0, 0}, {"TLC.P.Long", "b", 4, MDF_NOTSAVED}}, FALSE},
    {"TLC.P.NotCopied", 8, {{"TLC.P.Long", "a", 0, 0}, {"TLC.P.Long", "b", 4, MDF_NOTCOPIED}}, TRUE},
    {"TLC.P.WithString", 8, {{"TLC.P.Long", "a", 0, 0}, {"TLC.P.String", "s", 4, 0}}, FALSE},
    {"TLC.P.Empty", 0, {}, TRUE},
  };
  for (const SCase &c : aCases) {
    SCOPED_TRACE(c.strName);
    CDataType_Struct *pdt = Struct(c.strName, c.slSize, "", c.amMembers);
    // The check succeeds for the classes that are not plain too; being plain is a property and not
    // a condition of validity.
    EXPECT_TRUE(mdCheckDataType(SDataTypeLink(pdt), "<root>"));
    EXPECT_EQ(pdt->IsPlain(), c.bPlain);
  }

  // A derived class counts its plain base; arrays, typedefs and value
  // fields of plain parts are plain.
  CDataType_Struct *pdtDerived = Struct("TLC.P.Derived", 12, "TLC.P.Exact", {{"TLC.P.Long", "c", 8, 0}});
  CDataType_Array *pdta = Array("TLC.P.Long[3]", SDataTypeLink("TLC.P.Long"), {3});
  CDataType_Typedef *pdttd = LinkKind<CDataType_Typedef>("TLC.P.INDEX", 4, SDataTypeLink("TLC.P.Long"));
  // TLC.P.String was registered with no flags, so it is not plain, and a typedef takes the answer
  // of its target.
  CDataType_Typedef *pdttdString = LinkKind<CDataType_Typedef>("TLC.P.Text", 4, SDataTypeLink("TLC.P.String"));
  CDataType_ValueField *pdtvf = new (nullptr) CDataType_ValueField(IDENT("TLC.P.Enum"), 0, nullptr, 4, 0, FALSE, 0, nullptr);
  // This type is built without a helper that registers it, so it is registered by hand.
  mdRegisterDataType(pdtvf);
  for (CDataType *pdt : {(CDataType *)pdtDerived, (CDataType *)pdta, (CDataType *)pdttd, (CDataType *)pdtvf}) {
    SCOPED_TRACE(pdt->GetNameText());
    EXPECT_TRUE(mdCheckDataType(SDataTypeLink(pdt), "<root>"));
    EXPECT_TRUE(pdt->IsPlain());
  }
  EXPECT_TRUE(mdCheckDataType(SDataTypeLink(pdttdString), "<root>"));
  EXPECT_FALSE(pdttdString->IsPlain());
}

TEST(TypeLookupCheck, MethodsAreNumberedAfterTheInheritedOnes) {
  CDataType_Struct *pdtRoot = Struct("TLC.M.Root", 4, "", {});
  Methods(pdtRoot, {"Alpha"});
  CDataType_Struct *pdtMiddle = Struct("TLC.M.Middle", 4, "TLC.M.Root", {});
  Methods(pdtMiddle, {"Beta", "Gamma"});
  CDataType_Struct *pdtLeaf = Struct("TLC.M.Leaf", 4, "TLC.M.Middle", {});
  Methods(pdtLeaf, {"Delta", "Epsilon"});

  // One method from the root, two from the middle class and two of its own; the count is right
  // even before the check pass.
  EXPECT_EQ(pdtLeaf->GetTotalMethodCount(), 5);
  mdUpdateDataTypes();
  // Takes an index into the class's own list and returns the number within the whole chain of
  // bases.
  auto Number = [](CDataType_Struct *pdts, INDEX i) {
    return static_cast<CDataType_Function *>(pdts->dtst_adtlMethods[i].GetDataType())->dtfn_iMethodNumber;
  };
  EXPECT_EQ(Number(pdtRoot, 0), 0);
  // The root uses up number 0, so this class starts at 1 and, having two methods, leaves 3 as the
  // first number of the leaf.
  EXPECT_EQ(Number(pdtMiddle, 0), 1);
  EXPECT_EQ(Number(pdtMiddle, 1), 2);
  EXPECT_EQ(Number(pdtLeaf, 0), 3);
  EXPECT_EQ(Number(pdtLeaf, 1), 4);
}

TEST(TypeLookupCheck, SecondVoidIsReported) {
  // md_pdtVoid is global and holds the one accepted void type. It is replaced for this test and
  // put back at the end; the EXPECT checks between don't leave the function, so the restoring line
  // is reached.
  CDataType *pdtSaved = md_pdtVoid;
  CDataType_Void *pdtVoid = new (nullptr) CDataType_Void(IDENT("TLC.V.void"), 1, nullptr, 0, 0);
  CDataType_Void *pdtOther = new (nullptr) CDataType_Void(IDENT("TLC.V.void2"), 1, nullptr, 0, 0);
  md_pdtVoid = pdtVoid;
  CLogLines ll(LL_ERROR | LL_WARNING);
  EXPECT_TRUE(mdCheckDataType(SDataTypeLink(pdtVoid), "TLC.V.User"));
  // Being of the void kind is not enough: the type has to be the very object in md_pdtVoid.
  EXPECT_FALSE(mdCheckDataType(SDataTypeLink(pdtOther), "TLC.V.User"));
  EXPECT_TRUE(ll.HasPrefix("Second instance of void type found in TLC.V.User."));
  md_pdtVoid = pdtSaved;
}
