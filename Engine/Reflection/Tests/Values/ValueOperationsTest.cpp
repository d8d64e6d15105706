// Operations applied over values and their parts, and the names of values.

#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Types/TypeCheck.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include <gtest/gtest.h>

namespace {

// Applies operations to a value with a base class, an embedded part and an array of parts, and
// looks up names and numbers of an enumeration. The parts count their own post-read calls, so a
// test sees how often an operation arrived at each place. The fixture declares the module and
// prepares the types' operation bits once per process, as the remaining tests rely on the same
// registered types. Lookups that find nothing are covered as closely as those that succeed.
enum EVoAlignment : INDEX { VOA_GOOD = 0, VOA_EVIL = 1, VOA_PLAIN = 2 };

struct SVoPart {
  INDEX vp_ctPostReads = 0;
  void mdPostRead(void) { vp_ctPostReads++; }
};

class CVoBase : public CObject {
public:
  INDEX vb_ctPostReads = 0;
  CDataType *vb_pdtSeen = nullptr;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CVoBase>(); }
  void mdPostRead(void) { vb_ctPostReads++; }
};

// Inherits mdPostRead without overriding it, so the method can be reached through both the derived
// type and its base. The count of 1 in the first test shows that it runs just once.
class CVoDerived : public CVoBase {
public:
  SVoPart vd_part;
  SVoPart vd_apart[2];
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CVoDerived>(); }
};

// VOA_PLAIN has an empty display text on purpose: its identifier is shown instead.
constexpr SDeclEnumEntry _adeeAlignment[] = {{0, "VOA_GOOD", "Good"}, {1, "VOA_EVIL", "Evil"}, {2, "VOA_PLAIN", ""}};
constexpr SDeclMember _admDerived[] = {
  MD_MEMBER(CVoDerived, vd_part, "SVoPart"),
  MD_MEMBER(CVoDerived, vd_apart, mdByIndex(0)),
};
constexpr SLONG _aslTwo[] = {2};
constexpr SDeclRecord _adrOperations[] = {
  mdEnum<EVoAlignment>("EVoAlignment", _adeeAlignment),
  mdArrayType(0, "SVoPart[2]", "SVoPart", sizeof(SVoPart), _aslTwo),
  mdStruct<SVoPart>("SVoPart"),
  mdStruct<CVoBase>("CVoBase").Base("CObject").Display("Base thing"),
  mdStruct<CVoDerived>("CVoDerived").Base("CVoBase").Members(_admDerived),
};
MD_DECLARE_BLOCK("ValueOperationsTest", "Operations", _adrOperations);

class ValueOperations : public ::testing::Test {
protected:
  void SetUp() override {
    mdDeclareBuiltinTypes();
    if (modFindModule("ValueOperationsTest") == nullptr) {
      mdDeclareModule("ValueOperationsTest");
      for (const char *str : {"CVoDerived", "EVoAlignment"}) {
        CDataType *pdt = mdFindDataTypeByName(str);
        mdCheckDataType(SDataTypeLink(pdt), "<root>");
        // Adds the bits for the operations found in the type and its parts, after the type has
        // been checked. mdApplyOperation is given such a bit along with the operation.
        pdt->dt_ulOperationBits |= pdt->UpdateOperationFlags();
      }
    }
  }
};

TEST_F(ValueOperations, OperationReachesTheBaseOnceAndEveryPartThatHasIt) {
  CVoDerived d;
  // One call yields four: the base, vd_part and both elements of vd_apart.
  mdApplyOperation(DTO_POSTREAD, mdTypeOf<CVoDerived>(), &d, DTOB_POSTREAD, 0);
  EXPECT_EQ(d.vb_ctPostReads, 1);
  EXPECT_EQ(d.vd_part.vp_ctPostReads, 1);
  EXPECT_EQ(d.vd_apart[0].vp_ctPostReads, 1);
  EXPECT_EQ(d.vd_apart[1].vp_ctPostReads, 1);
  // An operation no part has is not applied anywhere.
  mdApplyOperation(DTO_POSTCHANGE, mdTypeOf<CVoDerived>(), &d, DTOB_POSTCHANGE, 0);
  EXPECT_EQ(d.vb_ctPostReads, 1);
}

TEST_F(ValueOperations, EnumerationAndDisplayNames) {
  EXPECT_STREQ(mdGetEnumValueName(IDENT("EVoAlignment"), 1), "Evil");
  // A number outside the table gives an empty string, not null, and so do an unknown type and a
  // type that is no enumeration.
  EXPECT_STREQ(mdGetEnumValueName(IDENT("EVoAlignment"), 7), "");
  EXPECT_STREQ(mdGetEnumValueIdentifier(IDENT("EVoAlignment"), 1), "VOA_EVIL");
  EXPECT_STREQ(mdGetEnumValueIdentifier(IDENT("EVoAlignment"), 7), "");
  EXPECT_STREQ(mdGetEnumValueIdentifier(IDENT("NoSuchEnumeration"), 1), "");
  EXPECT_STREQ(mdGetEnumValueIdentifier(IDENT("CVoDerived"), 1), "");
  CDataType *pdtEnum = mdTypeOf<EVoAlignment>();
  EVoAlignment e = VOA_PLAIN;
  EXPECT_STREQ(mdGetValueDisplayName(pdtEnum, &e), "VOA_PLAIN");
  SLONG sl = 7;
  // Unlike the lookups above, the display name of an unlisted number is not empty: it shows the
  // type's name and the number itself.
  EXPECT_STREQ(mdGetValueDisplayName(pdtEnum, &sl), "<unknown> EVoAlignment (7)");
  // A class shows its display name, found from the object's own type.
  CVoBase b;
  EXPECT_STREQ(mdGetValueDisplayName(mdTypeOf<CVoBase>(), &b), "Base thing");
  // Without a type the result is an empty string, even though the object could name its own.
  EXPECT_STREQ(mdGetValueDisplayName(nullptr, &b), "");
}

TEST_F(ValueOperations, EnumerationValueByDisplayText) {
  // The text has to match a display name in full, but upper and lower case are not told apart. For
  // failures slValue repeats the starting -5, since the output must stay untouched.
  const struct {
    const char *strType;
    const char *strText;
    BOOL bFound;
    SLONG slValue;
  } acases[] = {
    {"EVoAlignment", "Evil", TRUE, 1},
    {"EVoAlignment", "gOOD", TRUE, 0},
    {"EVoAlignment", "VOA_EVIL", FALSE, -5},  // the identifier is no display text
    {"EVoAlignment", "Evil ", FALSE, -5},
    {"EVoMissing", "Evil", FALSE, -5},
    {"CVoBase", "Base thing", FALSE, -5},     // no enumeration
  };
  for (const auto &c : acases) {
    // Set anew for each case, so that a result left from an earlier match cannot pass for this
    // one.
    SLONG sl = -5;
    EXPECT_EQ(mdFindEnumValueByText(IDENT(c.strType), c.strText, sl), c.bFound) << c.strType << " " << c.strText;
    EXPECT_EQ(sl, c.slValue) << c.strType << " " << c.strText;
  }
  SLONG sl = -5;
  // A null text counts as not found.
  EXPECT_FALSE(mdFindEnumValueByText(IDENT("EVoAlignment"), nullptr, sl));
}

}  // namespace
