#pragma once
// For tests of joint kinds as files hold them: an object's metadata bytes,
// the bytes of a kind's default template, damaged copies of bytes run
// through the joint kinds' fuzz entry, the stored member numbers of a class
// and a kind's template made by class name.

#include "Engine/Physics/Fuzz/JointKindsFuzzing.h"
#include "Engine/Physics/Joints/JointKinds.h"
#include "Engine/Physics/Tests/Support/JointPointer.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

// While it lives the test runs as the main thread, as the fuzz process
// does: what damaged files queue for deletion goes at once.
class CJkfAsMainThread {
public:
  CJkfAsMainThread() : jmt_bWasMainThread(thrIsMainThread()) { thrRegisterMainThread(); }
  ~CJkfAsMainThread() {
    if (!jmt_bWasMainThread) thrUnregisterMainThread();
  }
  CJkfAsMainThread(const CJkfAsMainThread &) = delete;
  CJkfAsMainThread &operator=(const CJkfAsMainThread &) = delete;

private:
  BOOL jmt_bWasMainThread;
};

inline std::string jkfObjectBytes(CDataType *pdt, const void *pv) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, pdt, const_cast<void *>(pv));
  EXPECT_FALSE(ec.HasException());
  std::string str((size_t)strm.GetSize(), '\0');
  strm.SetPos_t(ec, 0);
  strm.Read_t(ec, str.data(), (SLONG)str.size());
  return str;
}

// The bytes of a new template of the kind, made by its class name.
inline std::string jkfDefaultTemplateBytes(JointKind jk) {
  CDataType *pdt = mdFindDataTypeByName(phyGetJointKind(jk).jk_strTemplateClass);
  EXPECT_NE(pdt, nullptr);
  if (pdt == nullptr) return std::string();
  CExceptionContext ec;
  CMetaPointer mp;
  mdCreateObject_t(mp, ec, pdt);
  EXPECT_FALSE(ec.HasException());
  if (ec.HasException()) return std::string();
  const std::string str = jkfObjectBytes(pdt, mp.mp_pvObject);
  mdDeleteObject(pdt, mp.mp_pvObject);
  return str;
}

inline BOOL jkfRunBytes(const std::string &str, BOOL &bRowsKept) {
  return phyFuzzJointKinds((const uint8_t *)str.data(), str.size(), bRowsKept);
}

// The seed runs whole; then ctRounds copies with a few bytes changed (every
// fifth one cut short, the changes drawn from the state) must keep their
// rows inside the block.
inline void jkfExpectDamagedCopiesKeepTheirRows(const std::string &strSeed, ULONG &ulState, INDEX ctRounds) {
  const auto Next = [&ulState]() {
    ulState ^= ulState << 13;
    ulState ^= ulState >> 17;
    ulState ^= ulState << 5;
    return ulState;
  };
  BOOL bRowsKept = FALSE;
  ASSERT_TRUE(jkfRunBytes(strSeed, bRowsKept));
  EXPECT_TRUE(bRowsKept);
  for (INDEX iRound = 0; iRound < ctRounds; iRound++) {
    std::string str = strSeed;
    const INDEX ctChanges = 1 + Next() % 4;
    for (INDEX i = 0; i < ctChanges; i++) str[Next() % str.size()] = (char)(Next() & 0xFF);
    if (iRound % 5 == 0) str.resize(Next() % str.size());
    jkfRunBytes(str, bRowsKept);
    EXPECT_TRUE(bRowsKept) << iRound;
  }
}

// A class and its reflected members in order, each with its stored number.
struct SJkfStoredMembers {
  const char *strClass;
  std::vector<std::pair<const char *, INDEX>> aMembers;
};

inline void jkfExpectStoredMembers(const SJkfStoredMembers &sm) {
  SCOPED_TRACE(sm.strClass);
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(mdFindDataTypeByName(sm.strClass));
  ASSERT_NE(pdts, nullptr);
  ASSERT_EQ(pdts->dtst_ctMembers, (INDEX)sm.aMembers.size());
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    EXPECT_STREQ(pdts->dtst_astmMembers[i].stm_idName.GetName(), sm.aMembers[i].first);
    EXPECT_EQ(std::string(pdts->dtst_astmMembers[i].stm_idAlias.GetName()), std::to_string(sm.aMembers[i].second))
      << sm.aMembers[i].first;
  }
}

// The kind's template, made by its class name, shows the kind's display
// name and makes a joint of the kind with its row counts and gizmo box.
inline void jkfExpectTemplateMakesItsJoint(JointKind eKind) {
  const SJointKind &jk = phyGetJointKind(eKind);
  SCOPED_TRACE(jk.jk_strTemplateClass);
  CDataType *pdt = mdFindDataTypeByName(jk.jk_strTemplateClass);
  ASSERT_NE(pdt, nullptr);
  EXPECT_STREQ(static_cast<CDataType_Struct *>(pdt)->dtst_idDisplayName.GetName(), jk.jk_strDisplayName);
  CExceptionContext ec;
  CMetaPointer mp;
  mdCreateObject_t(mp, ec, pdt);
  ASSERT_FALSE(ec.HasException());
  CJointTemplate *pjt = static_cast<CJointTemplate *>(mp.mp_pvObject);
  JointPtr<CJoint> pjo(pjt->CreateJoint());
  ASSERT_NE(pjo, nullptr);
  EXPECT_STREQ(pjo->mdGetDataType()->GetNameText(), jk.jk_strJointClass);
  if (jk.jk_ctMaxRows != PHY_JOINT_ROWS_OF_ITS_OWN) {
    EXPECT_EQ(pjo->GetMaxEquations(), jk.jk_ctMaxRows);
    EXPECT_EQ(pjo->GetBilateralEquations(), jk.jk_ctBilateralRows);
  }
  EXPECT_EQ(pjt->GetLocalBox(), phyJointGizmoBox(jk.jk_strTemplateClass));
  mdDeleteObject(pdt, pjt);
}
