#pragma once
// Random accessor calls, flag changes, removals and expiries on the one list
// of debug objects, with random keys, kinds, flags and times. After every
// step each object knows its place in the list, the indexed search answers
// what a walk of the list in order answers, an accessor hands back an object
// of its own kind and key, and an expiry keeps the order of what stays.

#include "Debug/Objects/DebugValues.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads the input a byte at a time; 0 once it is used up.
struct SDebugFuzzBytes {
  const uint8_t *dfb_pub;
  size_t dfb_ct, dfb_i = 0;
  uint8_t Next(void) { return dfb_i < dfb_ct ? dfb_pub[dfb_i++] : 0; }
  bool More(void) const { return dfb_i < dfb_ct; }
};

// The walk in list order the index must agree with.
inline CDebugObject *dbgfuzzFindByWalk(const CMetaHandle &mhOwner, IDENT idCategory, const char *strName) {
  const CStaticStackArray<CDebugObject *> &apdo = dbgGetDebugObjects();
  for (INDEX i = 0; i < apdo.Count(); i++) {
    const CDebugObject *pdo = apdo[i];
    if ((pdo->do_ulFlags & DOF_NOT_UNIQUE) || pdo->do_iSubObject >= 0) continue;
    if (pdo->do_mhOwner == mhOwner && pdo->do_idCategory == idCategory && pdo->do_mhSubOwner == CMetaHandle() &&
        pdo->do_idKind == IDENT() && strCompareNoCase(pdo->do_strName.ConstData(), strName) == 0) {
      return apdo[i];
    }
  }
  return nullptr;
}

inline void dbgfuzzDebugObjectList(const uint8_t *pubData, size_t ctSize) {
  SDebugFuzzBytes dfb{pubData, ctSize};
  static const IDENT aidCategories[] = {IDENT("Fuzz A"), IDENT("Fuzz B"), IDENT()};
  static const char *const astrNames[] = {"x", "X", "speed", "SPEED", "", "\xE4\xF6", "a\nb"};
  const CMetaHandle amhOwners[] = {CMetaHandle(), CMetaHandle::FromValue(1, nullptr),
                                   CMetaHandle::FromValue(2, nullptr)};
  while (dfb.More()) {
    const uint8_t ubOp = dfb.Next();
    const CMetaHandle mhOwner = amhOwners[dfb.Next() % 3];
    const IDENT idCategory = aidCategories[dfb.Next() % 3];
    std::string strName = astrNames[dfb.Next() % 7];
    // Now and then a name of the input's own bytes.
    if (ubOp & 0x80) {
      const size_t ct = dfb.Next() % 8;
      for (size_t i = 0; i < ct && dfb.More(); i++) strName += (char)(dfb.Next() | 1);
    }
    const CString str(strName.c_str());
    CDebugObject *pdo = nullptr;
    switch (ubOp % 9) {
      case 0: pdo = dbgGetDebugFloat(mhOwner, idCategory, str, (FLOAT)dfb.Next()); break;
      case 1: pdo = dbgGetDebugBool(mhOwner, idCategory, str, dfb.Next() & 1); break;
      case 2: pdo = dbgGetDebugViewPoint(mhOwner, idCategory, str, Vector3f(), 0xFFFF0000UL); break;
      case 3: pdo = dbgGetDebugString(mhOwner, idCategory, str, str); break;
      case 4: dbgRemoveDebugObjects(mhOwner, IDENT(), idCategory, strName.c_str()); break;
      case 5: dbgRemoveCategoryDebugObjects(idCategory); break;
      case 6: {
        // The order of what stays is kept.
        std::vector<CDebugObject *> apdoBefore(dbgGetDebugObjects().Count());
        for (INDEX i = 0; i < (INDEX)apdoBefore.size(); i++) apdoBefore[(size_t)i] = dbgGetDebugObject(i);
        const Time tmNow{(SQUAD)dfb.Next() << 30};
        std::vector<CDebugObject *> apdoKept;
        for (CDebugObject *p : apdoBefore) {
          if (!dbgIsDebugObjectExpired(*p, tmNow)) apdoKept.push_back(p);
        }
        dbgExpireDebugObjects(tmNow);
        FUZZ_CHECK((INDEX)apdoKept.size() == dbgGetDebugObjectCount());
        for (INDEX i = 0; i < (INDEX)apdoKept.size(); i++) FUZZ_CHECK(apdoKept[(size_t)i] == dbgGetDebugObject(i));
        break;
      }
      default: {
        // Flags, sub-objects and lives of a listed object change.
        const INDEX ct = dbgGetDebugObjectCount();
        if (ct == 0) break;
        CDebugObject *p = dbgGetDebugObject(dfb.Next() % ct);
        p->SetFlags(dfb.Next() & 0x1F);
        p->do_iSubObject = (dfb.Next() % 4) - 2;
        p->SetSource(Time{(SQUAD)dfb.Next() << 30}, (FLOAT)(dfb.Next() % 4));
        break;
      }
    }
    if (pdo != nullptr) {
      FUZZ_CHECK(pdo->do_mhOwner == mhOwner && pdo->do_idCategory == idCategory);
      FUZZ_CHECK(strCompareNoCase(pdo->do_strName.ConstData(), strName.c_str()) == 0);
      const INDEX iKind = ubOp % 9;
      FUZZ_CHECK(iKind != 0 || dynamic_cast<CDebugFloat *>(pdo) != nullptr);
      FUZZ_CHECK(iKind != 1 || dynamic_cast<CDebugBool *>(pdo) != nullptr);
      FUZZ_CHECK(iKind != 2 || dynamic_cast<CDebugViewPoint *>(pdo) != nullptr);
      FUZZ_CHECK(iKind != 3 || dynamic_cast<CDebugString *>(pdo) != nullptr);
    }
    for (INDEX i = 0; i < dbgGetDebugObjectCount(); i++) FUZZ_CHECK(dbgGetDebugObject(i)->do_iListIndex == i);
    FUZZ_CHECK(dbgFindDebugObject(mhOwner, idCategory, strName.c_str()) ==
               dbgfuzzFindByWalk(mhOwner, idCategory, strName.c_str()));
  }
  // The list owns what is left.
  dbgRemoveAllDebugObjects();
  FUZZ_CHECK(dbgGetDebugObjectCount() == 0);
}
