// Helpers kept with the script binding: finding objects by their first word,
// and the script-referenced mark of handles.

#include "ScriptLua/Helpers/FirstWordKey.h"
#include "ScriptLua/Binding/LuaReferenceTable.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Sync/Sync.h"
#include <gtest/gtest.h>

namespace {

struct SHelpersKeyed {
  ULONG hk_ulId;
  INDEX hk_iPayload;
};

TEST(ScriptHelpers, ObjectsAreFoundByTheirFirstWord) {
  // Both values fit a 32-bit rotation right by three: 8 becomes 1, and the low bit of 1 wraps
  // round to bit 29.
  EXPECT_EQ(SFirstWordKey::Hash(8), 1u);
  EXPECT_EQ(SFirstWordKey::Hash(1), 0x20000000u);
  CHashTable ht;
  ht.Init(7, 1, 1);
  SHelpersKeyed ahk[] = {{10, 1}, {17, 2}, {24, 3}};
  for (SHelpersKeyed &hk : ahk) ht.Add<SFirstWordKey>((UQUAD)(size_t)&hk);
  // The payload differs from the stored 2, so reading 2 back shows that the first word alone
  // decides the match and that the stored object, not the key, is returned.
  const SHelpersKeyed hkKey = {17, -1};
  UQUAD uqFound = 0;
  ASSERT_TRUE(ht.Find<SFirstWordKey>(SFirstWordKey::KeyOf(&hkKey), uqFound));
  EXPECT_EQ(((const SHelpersKeyed *)(size_t)uqFound)->hk_iPayload, 2);
  EXPECT_FALSE(ht.Find<SFirstWordKey>(99, uqFound));
  ht.Clear();
}

TEST(ScriptHelpers, OnlyLiveHandlesAreMarked) {
  void *pv = memAllocate(32, nullptr);
  const ULONG ulHandle = hndHandleFromObject(pv);
  hndMarkScriptReferenced(ulHandle);
  {
    // The slot is read under the heap lock, and the block gives the lock back before memFree.
    CSyncLock sl(memGetHeapLock());
    EXPECT_TRUE(hndGetHandleTable().ht_ahsSlots[ulHandle & HND_INDEXMASK].hs_uwFlags & HSF_DEATHCALLBACKS);
  }
  memFree(pv);
  // Stale: nothing happens.
  hndMarkScriptReferenced(ulHandle);
  // For handle 0 the test asks only that the call returns.
  hndMarkScriptReferenced(0);
}

}  // namespace
