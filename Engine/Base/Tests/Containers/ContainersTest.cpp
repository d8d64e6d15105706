/*
 * Checks the engine's containers, string map and sort comparers, largely by looking at their
 * internal fields as well as their results. Tests of object lifetime use a class that counts its
 * live instances, and the fixture expects that count to be back at zero after the test body's
 * locals are gone. Hash table tests choose their own hash function, so the order inside a chain
 * can be predicted and compared after each step. Capacities and block addresses are checked too,
 * so a change of growth policy shows up here even when the contents stay right.
 */
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/HashTable.h"
#include "Engine/Base/Containers/HashIndex.h"
#include "Engine/Base/Containers/ListNode.h"
#include "Engine/Base/Containers/ByteBuffer.h"
#include "Engine/Base/Text/StringMap.h"
#include "Engine/Base/Containers/ArraySort.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

namespace {

// Counts live instances, so leaks and double destruction show.
class CLiveObject : public CMemoryObject {
public:
  // Shared by all instances; the fixture below resets it before a test and checks it afterwards.
  static INDEX lo_ctLive;
  INDEX lo_iValue = 0;
  CLiveObject() { lo_ctLive++; }
  explicit CLiveObject(INDEX i) : lo_iValue(i) { lo_ctLive++; }
  CLiveObject(const CLiveObject &other) : lo_iValue(other.lo_iValue) { lo_ctLive++; }
  // Assignment neither creates nor ends an instance, so the count stays as it is.
  CLiveObject &operator=(const CLiveObject &other) = default;
  virtual ~CLiveObject() { lo_ctLive--; }
  // The added 1000 tells an object made by Clone from one made by the copy constructor, which
  // keeps the value.
  virtual CLiveObject *Clone(void) const { return new CLiveObject(lo_iValue + 1000); }
};
INDEX CLiveObject::lo_ctLive = 0;

class ContainersLive : public ::testing::Test {
protected:
  // A reset here keeps a leak in one test from failing the next one as well.
  void SetUp() override { CLiveObject::lo_ctLive = 0; }
  void TearDown() override { EXPECT_EQ(CLiveObject::lo_ctLive, 0); }
};

}  // namespace

// --- CStaticArray ---------------------------------------------------------

struct SPlainRecord {
  INDEX pr_i;
  FLOAT pr_f;
  void *pr_p;
};

TEST(StaticArray, NewClearsPlainElementsAndZeroAllocatesNothing) {
  CStaticArray<SPlainRecord> a;
  // A size of zero must leave the pointer null and not point at an empty block.
  a.New(0);
  EXPECT_EQ(a.sa_pItems, nullptr);
  EXPECT_EQ(a.Count(), 0);
  a.New(5);
  ASSERT_EQ(a.Count(), 5);
  // The record has no constructor of its own, so these zeros can only come from New clearing the
  // memory.
  for (INDEX i = 0; i < 5; i++) {
    EXPECT_EQ(a[i].pr_i, 0);
    EXPECT_EQ(a[i].pr_p, nullptr);
  }
  a.Clear();
  EXPECT_EQ(a.sa_pItems, nullptr);
  EXPECT_EQ(a.Count(), 0);
  a.Clear();  // clearing an empty array is harmless
}

TEST_F(ContainersLive, StaticArrayResizeKeepsTheFirstElements) {
  struct SCase { INDEX ctFrom, ctTo; };
  // Growing from nothing, keeping the size, growing, shrinking, and shrinking to nothing.
  const SCase acases[] = {{0, 3}, {4, 4}, {4, 7}, {6, 2}, {3, 0}};
  for (const SCase &c : acases) {
    // Declared inside the loop so that its elements are destroyed before the next case counts live
    // objects.
    CStaticArray<CLiveObject> a;
    a.New(c.ctFrom);
    for (INDEX i = 0; i < c.ctFrom; i++) a[i].lo_iValue = i + 1;
    CLiveObject *pFirst = a.sa_pItems;
    a.Resize(c.ctTo);
    ASSERT_EQ(a.Count(), c.ctTo);
    // The old block's objects must be gone by now: for 4 to 7, exactly 7 live objects remain, not
    // 11.
    EXPECT_EQ(CLiveObject::lo_ctLive, c.ctTo);
    for (INDEX i = 0; i < c.ctTo; i++) {
      // Kept elements hold 1, 2, 3 and so on, while added ones have the 0 of the default
      // constructor.
      EXPECT_EQ(a[i].lo_iValue, i < c.ctFrom ? i + 1 : 0) << c.ctFrom << "->" << c.ctTo;
    }
    if (c.ctFrom == c.ctTo) {
      // An unchanged size must not reallocate, so pointers to elements stay valid.
      EXPECT_EQ(a.sa_pItems, pFirst);
    }
    if (c.ctTo == 0) {
      EXPECT_EQ(a.sa_pItems, nullptr);
    }
  }
}

TEST_F(ContainersLive, StaticArraysCopyAndNestInGrowableArrays) {
  CStaticArray<CLiveObject> a;
  a.New(3);
  a[2].lo_iValue = 7;
  CStaticArray<CLiveObject> b;
  // Nine elements are in place first, so the assignment has to destroy them and not just overwrite
  // three.
  b.New(9);
  b = a;
  ASSERT_EQ(b.Count(), 3);
  EXPECT_EQ(b[2].lo_iValue, 7);
  EXPECT_NE(b.sa_pItems, a.sa_pItems);
  // A growable array of arrays moves its arrays when it grows.
  {
    CStaticStackArray<CStaticArray<CLiveObject>> aa;
    for (INDEX i = 0; i < 20; i++) aa.Push(a);
    EXPECT_EQ(aa.sa_ctCapacity, 32);
    EXPECT_EQ(aa[19][2].lo_iValue, 7);
    // Three objects each in a and b, plus 20 copies of three. An array copied on growth without
    // its old one being destroyed would raise this number.
    EXPECT_EQ(CLiveObject::lo_ctLive, 6 + 60);
  }
  EXPECT_EQ(CLiveObject::lo_ctLive, 6);
  a.Clear();
  b.Clear();
}

// --- CDynamicContainer -------------------------------------------------------

TEST(DynamicContainer, RemovalOrderAndInsertion) {
  // The values equal their indices, so the lists read back below name the pointers directly.
  INDEX ai[6] = {0, 1, 2, 3, 4, 5};
  CDynamicContainer<INDEX> dc;
  // Add returns the new count, not the index of the new entry.
  for (INDEX i = 0; i < 5; i++) EXPECT_EQ(dc.Add(&ai[i]), i + 1);
  auto Values = [&dc]() {
    std::vector<INDEX> v;
    for (INDEX i = 0; i < dc.Count(); i++) v.push_back(*dc[i]);
    return v;
  };
  dc.Remove(&ai[1]);  // the last one takes its place
  EXPECT_EQ(Values(), (std::vector<INDEX>{0, 4, 2, 3}));
  // The entries behind the removed one move down, so 2 and 3 keep their order; the result is the
  // count left.
  EXPECT_EQ(dc.RemoveKeepOrder(&ai[4]), 3);
  EXPECT_EQ(Values(), (std::vector<INDEX>{0, 2, 3}));
  dc.Insert(1, &ai[5]);
  EXPECT_EQ(Values(), (std::vector<INDEX>{0, 5, 2, 3}));
  dc.Insert(99, &ai[1]);  // past the end appends
  dc.Insert(-3, &ai[4]);  // before the start prepends
  EXPECT_EQ(Values(), (std::vector<INDEX>{4, 0, 5, 2, 3, 1}));
  // RemoveAt also fills the gap with the last entry: 1 moves to the front and five remain.
  EXPECT_EQ(dc.RemoveAt(0), 5);
  EXPECT_EQ(Values(), (std::vector<INDEX>{1, 0, 5, 2, 3}));
  EXPECT_EQ(dc.IndexOf(&ai[5]), 2);
  EXPECT_EQ(dc.IndexOf(&ai[4]), -1);
  EXPECT_TRUE(dc.Contains(&ai[3]));
  EXPECT_FALSE(dc.Contains(&ai[4]));

  // Absent pointers are ignored.
  dc.Remove(&ai[4]);
  // The unchanged count comes back when nothing was removed.
  EXPECT_EQ(dc.RemoveKeepOrder(&ai[4]), 5);

  // Assignment copies the pointers and the step, never the objects.
  dc.SetAllocationStep(3);
  CDynamicContainer<INDEX> dcCopy;
  dcCopy.Add(&ai[0]);
  dcCopy = dc;
  EXPECT_EQ(dcCopy.Count(), 5);
  EXPECT_EQ(dcCopy.sa_ctAllocationStep, 3);
  // The same address as in the source, so both containers refer to one object.
  EXPECT_EQ(dcCopy[2], &ai[5]);
}

TEST_F(ContainersLive, OwningContainerDeletesAndCopiesDeep) {
  {
    CDynamicContainer<CLiveObject, true> dc;
    for (INDEX i = 0; i < 4; i++) dc.Add(new CLiveObject(i));
    dc.Add(nullptr);  // null entries are skipped when deleting
    // The pointer is taken first because the call removes by object, not by index.
    CLiveObject *p2 = dc[2];
    dc.RemoveAndDelete(p2);
    EXPECT_EQ(CLiveObject::lo_ctLive, 3);
    ASSERT_EQ(dc.Count(), 4);
    EXPECT_EQ(dc[2], nullptr);  // the last entry moved into the place

    CDynamicContainer<CLiveObject, true> dcClone;
    // This object has to be deleted by CopyDeep; otherwise the count below would be 7.
    dcClone.Add(new CLiveObject(77));
    dcClone.CopyDeep(dc);
    EXPECT_EQ(CLiveObject::lo_ctLive, 6);
    ASSERT_EQ(dcClone.Count(), 4);
    // The value 0 + 1000 shows that copies are made through the virtual Clone, which keeps the
    // type of derived objects.
    EXPECT_EQ(dcClone[0]->lo_iValue, 1000);
    EXPECT_EQ(dcClone[1]->lo_iValue, 1001);
    EXPECT_EQ(dcClone[2], nullptr);
    EXPECT_EQ(dcClone[3]->lo_iValue, 1003);
    EXPECT_NE(dcClone[0], dc[0]);
    // Deleting the old entries before copying would destroy the source here.
    dcClone.CopyDeep(dcClone);  // a copy onto itself changes nothing
    EXPECT_EQ(dcClone.Count(), 4);
    EXPECT_EQ(CLiveObject::lo_ctLive, 6);

    dcClone.DeleteAll();
    EXPECT_EQ(dcClone.Count(), 0);
    // The pointer block is released along with the objects.
    EXPECT_EQ(dcClone.sa_pItems, nullptr);
    EXPECT_EQ(CLiveObject::lo_ctLive, 3);
  }
  // the owning list's destructor deleted the rest
}

// --- CHashTable ------------------------------------------------------------

namespace {

// Values are small numbers whose key is the number itself and whose hash is
// chosen by the test, so chains are laid out on purpose.
struct SNumberKeys {
  typedef UQUAD Key;
  // The table stores only a 64-bit value and asks this function for its key; here the two are the
  // same.
  static Key KeyOf(const CHashTable &, UQUAD uqValue) { return uqValue; }
  // With ten buckets, 5 and 105 share the whole hash, while 5 and 15 share only the bucket. That
  // lets the tests reach both kinds of collision.
  static ULONG Hash(const Key &key) { return (ULONG)(key % 100); }
  static BOOL Equal(const Key &key1, const Key &key2) { return key1 == key2; }
};

// Lists a bucket's values from the head on. The first entries of the array are the bucket heads,
// and he_slNext holds the index of the next entry.
std::vector<UQUAD> Chain(const CHashTable &ht, INDEX iBucket) {
  std::vector<UQUAD> v;
  const SHashEntry *ahe = ht.ht_aheEntries.sa_pItems;
  // An empty head is still an entry in the array, so without this check its unused value would be
  // listed.
  if (ahe[iBucket].he_slNext == HTE_EMPTY) return v;
  // A negative index ends the chain.
  for (INDEX i = iBucket; i >= 0; i = ahe[i].he_slNext) v.push_back(ahe[i].he_uqValue);
  return v;
}

class HashTableChains : public ::testing::Test {
protected:
  CHashTable ht;
  void SetUp() override { ht.Init(10, 2, 3); }
  // Looks a key up and checks the value returned. A hit also moves the value to the head of its
  // chain, so calling this changes what Chain lists.
  BOOL Find(UQUAD uqKey) {
    UQUAD uq = 0;
    if (!ht.Find<SNumberKeys>(uqKey, uq)) return FALSE;
    EXPECT_EQ(uq, uqKey);
    return TRUE;
  }
};

}  // namespace

TEST_F(HashTableChains, InitLaysOutEmptyHeads) {
  EXPECT_EQ(ht.ht_ctBuckets, 10);
  EXPECT_EQ(ht.Count(), 0);
  ASSERT_EQ(ht.ht_aheEntries.Count(), 10);
  EXPECT_EQ(ht.ht_aheEntries.sa_ctCapacity, 20);      // 10 x 2 for the heads
  EXPECT_EQ(ht.ht_aheEntries.sa_ctAllocationStep, 30);  // 10 x 3 for chains
  for (INDEX i = 0; i < 10; i++) EXPECT_EQ(ht.ht_aheEntries[i].he_slNext, HTE_EMPTY);

  CHashTable htOne;
  // Sizes of zero or less are raised to 1, so there is a bucket to hash into and growth makes
  // progress.
  htOne.Init(0, 0, -5);
  EXPECT_EQ(htOne.ht_ctBuckets, 1);
  EXPECT_EQ(htOne.ht_aheEntries.sa_ctAllocationStep, 1);
}

TEST_F(HashTableChains, ChainsKeepNewAndFoundValuesAtTheHead) {
  // 5, 105, 205 hash to 5 (bucket 5), 15 to bucket 5 too (15 % 10).
  ht.Add<SNumberKeys>(5);
  EXPECT_EQ(ht.ht_aheEntries.Count(), 10);  // the empty head itself took it
  EXPECT_EQ(Chain(ht, 5), (std::vector<UQUAD>{5}));
  ht.Add<SNumberKeys>(105);
  // The head's place is fixed at index 5, so the new value goes there and the older one ends up in
  // an added entry.
  EXPECT_EQ(ht.ht_aheEntries.Count(), 11);
  EXPECT_EQ(Chain(ht, 5), (std::vector<UQUAD>{105, 5}));
  ht.Add<SNumberKeys>(15);
  ht.Add<SNumberKeys>(205);
  EXPECT_EQ(Chain(ht, 5), (std::vector<UQUAD>{205, 15, 105, 5}));
  EXPECT_EQ(ht.Count(), 4);

  // Same hash, different key: compared by key after the hash.
  EXPECT_TRUE(Find(105));
  // Only 105 changes place; the values it passed keep their order.
  EXPECT_EQ(Chain(ht, 5), (std::vector<UQUAD>{105, 205, 15, 5}));
  EXPECT_TRUE(Find(5));
  EXPECT_EQ(Chain(ht, 5), (std::vector<UQUAD>{5, 105, 205, 15}));
  EXPECT_TRUE(Find(5));  // now a head hit
  EXPECT_EQ(Chain(ht, 5), (std::vector<UQUAD>{5, 105, 205, 15}));
  EXPECT_TRUE(Find(205));  // from the third place: the old head goes second
  EXPECT_EQ(Chain(ht, 5), (std::vector<UQUAD>{205, 5, 105, 15}));
  EXPECT_FALSE(Find(305));
  EXPECT_FALSE(Find(7));  // an empty bucket

  CStaticStackArray<INDEX> ai;
  // An entry put in beforehand shows that Collect does not clear the array it is given.
  ai.Push(-1);
  ht.Collect<SNumberKeys>(105, ai);  // appends without reordering
  EXPECT_EQ(ai.Count(), 2);
  // 205 and 5 have the same hash as 105 and are left out, as the keys are compared too.
  EXPECT_EQ(ai[1], 105);
  EXPECT_EQ(Chain(ht, 5), (std::vector<UQUAD>{205, 5, 105, 15}));
}

TEST_F(HashTableChains, RemovalRecyclesEntries) {
  for (UQUAD uq : {5, 105, 205, 305}) ht.Add<SNumberKeys>(uq);  // 305 205 105 5
  const INDEX ctEntries = ht.ht_aheEntries.Count();
  // Ten heads plus three: the first value sits in the head and only the other three need entries
  // of their own.
  EXPECT_EQ(ctEntries, 13);

  // The head with a successor: the successor is copied up and its entry freed.
  EXPECT_TRUE(ht.Remove<SNumberKeys>(305));
  EXPECT_EQ(Chain(ht, 5), (std::vector<UQUAD>{205, 105, 5}));
  EXPECT_EQ(ht.ht_aiFreeEntries.Count(), 1);
  // In the middle.
  EXPECT_TRUE(ht.Remove<SNumberKeys>(105));
  EXPECT_EQ(Chain(ht, 5), (std::vector<UQUAD>{205, 5}));
  EXPECT_EQ(ht.ht_aiFreeEntries.Count(), 2);
  EXPECT_FALSE(ht.Remove<SNumberKeys>(105));
  EXPECT_EQ(ht.Count(), 2);

  // New chain entries come from the free stack, last freed first.
  const INDEX iLastFreed = ht.ht_aiFreeEntries[1];
  ht.Add<SNumberKeys>(405);
  // The former head value moved into the recycled entry, so the head now links to it.
  EXPECT_EQ(ht.ht_aheEntries[5].he_slNext, iLastFreed);
  ht.Add<SNumberKeys>(505);
  EXPECT_EQ(ht.ht_aiFreeEntries.Count(), 0);
  // Freed entries are used up before the array grows.
  EXPECT_EQ(ht.ht_aheEntries.Count(), ctEntries);

  for (UQUAD uq : {505, 405, 205}) EXPECT_TRUE(ht.Remove<SNumberKeys>(uq));
  // The only value left at the head: the head becomes empty.
  EXPECT_TRUE(ht.Remove<SNumberKeys>(5));
  EXPECT_EQ(ht.ht_aheEntries[5].he_slNext, HTE_EMPTY);
  EXPECT_EQ(ht.Count(), 0);
  EXPECT_FALSE(Find(5));
}

TEST_F(HashTableChains, DuplicatesAndReset) {
  // Bucket 2: 42 % 100 is 42, and 42 % 10 is 2.
  ht.Add<SNumberKeys>(42);
  // Add does not look for an equal key, so a caller that wants unique keys must search first.
  ht.Add<SNumberKeys>(42);
  EXPECT_EQ(ht.Count(), 2);
  CStaticStackArray<INDEX> ai;
  ht.Collect<SNumberKeys>(42, ai);
  EXPECT_EQ(ai.Count(), 2);
  // One call takes out one of the two equal values; the other is still found below.
  EXPECT_TRUE(ht.Remove<SNumberKeys>(42));
  EXPECT_TRUE(Find(42));

  ht.Add<SNumberKeys>(142);
  ht.Reset();
  EXPECT_EQ(ht.Count(), 0);
  // Reset keeps the ten bucket heads, so the table can be used again without Init.
  EXPECT_EQ(ht.ht_aheEntries.Count(), 10);
  EXPECT_EQ(ht.ht_aiFreeEntries.Count(), 0);
  EXPECT_FALSE(Find(42));
}

TEST(HashTable, GrowsWithManyCollisions) {
  // Pointer keys into few buckets: long chains and several entry growths.
  CHashTable *pht = CHashTable::NewWithContext();
  EXPECT_EQ(pht->ht_ctBuckets, 0);
  pht->Init(7, 1, 2);
  // Sized once, because the addresses of the elements are the keys and must not change while the
  // table holds them.
  std::vector<INDEX> ai(500);
  for (INDEX &i : ai) pht->Add<SHashPointerKeys>(htPointerValue(&i));
  EXPECT_EQ(pht->Count(), 500);
  // Seven heads and 493 further entries, which requires that no bucket stayed empty.
  EXPECT_EQ(pht->ht_aheEntries.Count(), 500);
  // The step is 7 * 2 = 14 but the first block has room for 7, so a remainder of 0 means that
  // growth rounds up to whole steps. The smallest such capacity for 500 entries is 504.
  EXPECT_EQ(pht->ht_aheEntries.sa_ctCapacity % 14, 0);
  for (INDEX &i : ai) {
    UQUAD uq = 0;
    ASSERT_TRUE(pht->Find<SHashPointerKeys>(&i, uq));
    EXPECT_EQ(uq, htPointerValue(&i));
  }
  // Removes the values at even positions; the loop below expects just the odd ones to be found.
  for (size_t i = 0; i < ai.size(); i += 2) EXPECT_TRUE(pht->Remove<SHashPointerKeys>(htPointerValue(&ai[i])));
  EXPECT_EQ(pht->Count(), 250);
  for (size_t i = 0; i < ai.size(); i++) {
    UQUAD uq = 0;
    EXPECT_EQ(pht->Find<SHashPointerKeys>(&ai[i], uq), i % 2 == 1);
  }
  CHashTable::Delete(pht);
}

TEST(HashTable, UseBeforeInitFindsNothing) {
  CHashTable ht;
  UQUAD uq = 123;
  EXPECT_FALSE(ht.Find<SNumberKeys>(5, uq));
  // A failed search leaves the caller's variable untouched.
  EXPECT_EQ(uq, 123u);
  EXPECT_TRUE(ht_cgNoBuckets.cg_bReported.load());
  ht.Add<SNumberKeys>(5);  // no bucket to put it in: ignored, no crash
  EXPECT_EQ(ht.Count(), 0);
  EXPECT_FALSE(ht.Remove<SNumberKeys>(5));
  CStaticStackArray<INDEX> ai;
  ht.Collect<SNumberKeys>(5, ai);
  EXPECT_EQ(ai.Count(), 0);

  ht.Init(4, 1, 1);
  ht.Add<SNumberKeys>(5);
  ht.Clear();
  // Unlike Reset, Clear gives up the buckets too, so Init is needed before the next use.
  EXPECT_EQ(ht.ht_ctBuckets, 0);
  EXPECT_EQ(ht.ht_aheEntries.sa_pItems, nullptr);
  EXPECT_FALSE(ht.Find<SNumberKeys>(5, uq));
}

TEST(HashTable, KeyHashes) {
  // Addresses below 4 GB hash to the 32-bit rotation right by 3 bits.
  const ULONG aul[] = {0x00000000, 0x00000008, 0x12345677, 0xFFFFFFFF};
  for (ULONG ul : aul) {
    // The low three bits wrap round to the top: 0x00000008 becomes 1, and 0xFFFFFFFF stays the
    // same.
    EXPECT_EQ(htHashPointer((const void *)(uintptr_t)ul), (ul >> 3) | (ul << 29)) << ul;
  }
  // The high half of an address takes part.
  EXPECT_NE(htHashPointer((const void *)(uintptr_t)0x100000000ULL), htHashPointer(nullptr));
  EXPECT_EQ(htHashString("Name"), strHash("Name"));
  // The expected text keeps the byte 0xC4, so folding applies to the letters before it and not to
  // that byte.
  EXPECT_EQ(htHashStringNoCase("NaMe\xC4"), strHash("name\xC4"));
  EXPECT_NE(htHashString("NaMe"), htHashString("name"));
}

// --- CHashIndex ------------------------------------------------------------

namespace {

struct SNamedRecord {
  CString nr_strName;
  INDEX nr_iData = 0;
};
// The key of element i is its name, compared ignoring case.
struct SNamedRecordKeys {
  typedef const char *Key;
  // Reads the array through the context pointer on each call. The table holds an index and no
  // address, so it still works after the array has moved its records.
  static Key KeyOf(const CHashTable &ht, UQUAD uqIndex) {
    const CStaticStackArray<SNamedRecord> &a = *(const CStaticStackArray<SNamedRecord> *)ht.ht_pvContext;
    return a[(INDEX)uqIndex].nr_strName;
  }
  // Hash and Equal must ignore case alike, or names that compare equal could land in different
  // buckets.
  static ULONG Hash(const Key &key) { return htHashStringNoCase(key); }
  static BOOL Equal(const Key &key1, const Key &key2) { return strCompareNoCase(key1, key2) == 0; }
};

}  // namespace

TEST(HashIndex, FindsElementsOfAGrowingArray) {
  CStaticStackArray<SNamedRecord> a;
  CHashIndex<SNamedRecordKeys> hi;
  EXPECT_EQ(hi.FindIndex("x"), -1);  // never made
  hi.Init(&a, 16, 1, 1);
  for (INDEX i = 0; i < 100; i++) {
    // This reference is good only until the next Push, which may move the records.
    SNamedRecord &nr = a.Push();
    nr.nr_strName = CString::PrintF("Item%1", i);
    nr.nr_iData = i;
    // The name has to be set before this, because the element is filed under the hash of its name.
    hi.Add(i);
  }
  EXPECT_EQ(hi.FindIndex("item42"), 42);
  EXPECT_EQ(hi.FindIndex("ITEM99"), 99);
  EXPECT_EQ(hi.FindIndex("Item100"), -1);
  hi.Remove(42);
  // Record 42 is still in the array under its name; only the index has forgotten it.
  EXPECT_EQ(hi.FindIndex("Item42"), -1);
  EXPECT_EQ(hi.hi_pht->Count(), 99);
  hi.Clear();
  EXPECT_EQ(hi.hi_pht, nullptr);
  EXPECT_EQ(hi.FindIndex("Item1"), -1);
}

// --- CListHead / CListNode -------------------------------------------------

namespace {

struct SListItem {
  // Must stay the first member, since Walk casts a node's address to the item that contains it.
  CListNode li_ln;
  INDEX li_i;
};

std::vector<INDEX> Walk(const CListHead &lh) {
  std::vector<INDEX> v;
  // The closing sentinel is the node whose next pointer is null. The loop tests that before
  // reading an item, because no item surrounds the sentinel.
  for (CListNode *pln = lh.lh_plnFirst; pln->ln_plnNext != nullptr; pln = pln->ln_plnNext) {
    v.push_back(((SListItem *)pln)->li_i);
  }
  return v;
}

}  // namespace

TEST(ListHead, LinksAndUnlinks) {
  CListHead lh;
  EXPECT_TRUE(lh.IsEmpty());
  // Parts of the list head itself are read as nodes: an empty list starts at the closing sentinel
  // and ends at the opening one, so linking needs no special case for null.
  EXPECT_EQ(lh.lh_plnFirst, (CListNode *)&lh.lh_plnNull);
  EXPECT_EQ(lh.lh_plnLast, (CListNode *)&lh);
  EXPECT_TRUE(Walk(lh).empty());

  SListItem ali[3] = {{{}, 0}, {{}, 1}, {{}, 2}};
  EXPECT_FALSE(ali[0].li_ln.IsLinked());
  // AddTail returns the node that was last before, which in an empty list is the head sentinel.
  EXPECT_EQ(lh.AddTail(&ali[0].li_ln), lh.HeadSentinel());
  EXPECT_FALSE(lh.IsEmpty());
  EXPECT_EQ(lh.lh_plnFirst, &ali[0].li_ln);
  EXPECT_EQ(lh.lh_plnLast, &ali[0].li_ln);
  // A node unlinks itself without being told its list, and the checks below expect both of its
  // pointers to be null again.
  ali[0].li_ln.Remove();
  EXPECT_TRUE(lh.IsEmpty());
  EXPECT_EQ(lh.lh_plnLast, lh.HeadSentinel());
  EXPECT_EQ(ali[0].li_ln.ln_plnNext, nullptr);
  EXPECT_EQ(ali[0].li_ln.ln_plnPrevious, nullptr);

  for (SListItem &li : ali) lh.AddTail(&li.li_ln);
  EXPECT_EQ(Walk(lh), (std::vector<INDEX>{0, 1, 2}));
  ali[1].li_ln.Remove();
  EXPECT_EQ(Walk(lh), (std::vector<INDEX>{0, 2}));
  ali[1].li_ln.Remove();  // not linked: nothing happens
  // A removed node can be linked again; it now follows 2, the last one at this point.
  EXPECT_EQ(lh.AddTail(&ali[1].li_ln), &ali[2].li_ln);
  ali[0].li_ln.Remove();
  EXPECT_EQ(Walk(lh), (std::vector<INDEX>{2, 1}));
  ali[1].li_ln.Remove();
  ali[2].li_ln.Remove();
  EXPECT_TRUE(lh.IsEmpty());
}

// --- SDataBuffer / CByteBuffer ---------------------------------------------

TEST(ByteBuffer, DataBufferSizes) {
  SDataBuffer db;
  db.Allocate(0);
  EXPECT_EQ(db.db_pubData, nullptr);
  db.Allocate(10);
  EXPECT_EQ(db.db_ctSize, 10);
  ASSERT_NE(db.db_pubData, nullptr);
  UBYTE *pub = db.db_pubData;
  db.Resize(10);
  // Resizing to the present size keeps the block, so pointers into it stay valid.
  EXPECT_EQ(db.db_pubData, pub);
  db.Resize(3);
  EXPECT_EQ(db.db_ctSize, 3);
  db.Resize(0);
  EXPECT_EQ(db.db_pubData, nullptr);
  EXPECT_EQ(db.db_ctSize, 0);
  db.Allocate(4);
  SDataBuffer dbMoved(std::move(db));
  // The source must let go of the block, or both destructors would free it.
  EXPECT_EQ(db.db_pubData, nullptr);
  EXPECT_EQ(dbMoved.db_ctSize, 4);
}

TEST(ByteBuffer, DataBufferAssignCopiesAndKeepsTheBlockOfTheSameSize) {
  const UBYTE aub[5] = {1, 2, 3, 4, 5};
  SDataBuffer db;
  db.Assign(aub, 5);
  ASSERT_EQ(db.db_ctSize, 5);
  EXPECT_EQ(memcmp(db.db_pubData, aub, 5), 0);
  UBYTE *pub = db.db_pubData;
  const UBYTE aubOther[5] = {9, 8, 7, 6, 5};
  db.Assign(aubOther, 5);
  EXPECT_EQ(db.db_pubData, pub);
  EXPECT_EQ(memcmp(db.db_pubData, aubOther, 5), 0);
  // Its own tail, to a smaller block.
  db.Assign(db.db_pubData + 3, 2);
  ASSERT_EQ(db.db_ctSize, 2);
  // Bytes 3 and 4 of the old block were 6 and 5. They have to be copied before that block is
  // freed.
  EXPECT_EQ(db.db_pubData[0], 6);
  EXPECT_EQ(db.db_pubData[1], 5);
  // A size of zero frees the block even though the source pointer is valid.
  db.Assign(aub, 0);
  EXPECT_EQ(db.db_pubData, nullptr);
  EXPECT_EQ(db.db_ctSize, 0);
}

TEST(ByteBuffer, GrowsByStepsAndStaysTerminated) {
  CByteBuffer bb("hello");
  EXPECT_EQ(bb.bb_ctUsed, 5);
  // Five characters and the closing zero need 6 bytes, rounded up to a step of 16.
  EXPECT_EQ(bb.bb_ctCapacity, 16);
  EXPECT_STREQ((const char *)bb.bb_pubCursor, "hello");

  for (INDEX i = 0; i < 10; i++) bb.PutByte((UBYTE)('a' + i));  // 15 used + 0 = 16
  EXPECT_EQ(bb.bb_ctCapacity, 16);
  // The 16th character leaves no room for the closing zero: 17 bytes need a second step.
  bb.PutByte('!');
  EXPECT_EQ(bb.bb_ctCapacity, 32);
  EXPECT_STREQ((const char *)bb.bb_pubCursor, "helloabcdefghij!");

  // The cursor keeps its offset when the block moves; its bytes count too.
  bb.bb_pubCursor += 5;
  // The used count starts at the cursor, so both have to be changed together; 16 - 5 leaves 11.
  bb.bb_ctUsed -= 5;
  UBYTE *pubReserved = bb.Reserve(100);  // 5 + 11 + 100 + 1 = 117 -> 128 by whole steps
  EXPECT_EQ(bb.bb_ctCapacity, 128);
  EXPECT_EQ(bb.bb_pubCursor, bb.bb_pubData + 5);
  EXPECT_EQ(pubReserved, bb.bb_pubCursor + 11);
  // Reserved bytes count as used at once, 11 + 100, before the caller has filled them.
  EXPECT_EQ(bb.bb_ctUsed, 111);
  EXPECT_EQ(bb.bb_pubCursor[111], 0);
  EXPECT_EQ(memcmp(bb.bb_pubCursor, "abcdefghij!", 11), 0);

  CByteBuffer bbEmpty("");
  EXPECT_EQ(bbEmpty.bb_ctUsed, 0);
  // The closing zero needs a byte even with no text, so one step is allocated.
  EXPECT_EQ(bbEmpty.bb_ctCapacity, 16);
  EXPECT_EQ(bbEmpty.bb_pubCursor[0], 0);
}

// --- CStringMap --------------------------------------------------------------

TEST(StringMap, KeysIgnoreCase) {
  CStringMap sm;
  sm.SetValue("Server", "alpha");
  sm.SetValue("Level", "one");
  sm.SetValue("SERVER", "beta");
  ASSERT_EQ(sm.Count(), 2);
  // Setting a known key replaces its value but keeps its position and first spelling.
  EXPECT_STREQ(sm.GetKey(0), "Server");
  EXPECT_STREQ(sm.GetValue(0), "beta");
  EXPECT_STREQ(sm.GetValueOf("level"), "one");
  EXPECT_STREQ(sm.GetValueOf("Missing"), "");
  // An absent key is reported as -1, which no entry can have as its index.
  EXPECT_EQ(sm.FindKey("Missing"), -1);
  sm.Clear();
  EXPECT_EQ(sm.Count(), 0);
}

TEST(StringMap, IndexValuesAreDecimalTexts) {
  CStringMap sm;
  sm.SetIndexValue("Frags", 12);
  sm.SetIndexValue("Deaths", -3);
  // Replaces the 12 above, because integer values share the same keys that ignore case.
  sm.SetIndexValue("FRAGS", 13);
  ASSERT_EQ(sm.Count(), 2);
  EXPECT_STREQ(sm.GetValueOf("frags"), "13");
  EXPECT_STREQ(sm.GetValueOf("Deaths"), "-3");
}

// --- arrQuickSort ------------------------------------------------------------

TEST(ArraySort, FloatsAndPointers) {
  FLOAT af[] = {3.0f, -1.0f, 2.5f, -1.0f, 0.0f};
  arrQuickSort(af, ARRAYCOUNT(af), sizeof(FLOAT), arrCompareFloats);
  const FLOAT afSorted[] = {-1.0f, -1.0f, 0.0f, 2.5f, 3.0f};
  for (INDEX i = 0; i < ARRAYCOUNT(af); i++) EXPECT_EQ(af[i], afSorted[i]);

  // Addresses further apart than 2^31 still order correctly.
  void *ap[] = {(void *)(uintptr_t)0x300000000ULL, (void *)(uintptr_t)0x10, (void *)(uintptr_t)0x100000010ULL};
  // The lower 32 bits of 0x10 and 0x100000010 are equal, so comparing only those would take the
  // two for the same address.
  arrQuickSort(ap, 3, sizeof(void *), arrComparePointers);
  EXPECT_EQ(ap[0], (void *)(uintptr_t)0x10);
  EXPECT_EQ(ap[1], (void *)(uintptr_t)0x100000010ULL);
  EXPECT_EQ(ap[2], (void *)(uintptr_t)0x300000000ULL);
}

TEST(ArraySort, RecordsByNamePriorityAndInteger) {
  // Pointers to named records: descending, ignoring case.
  SNamedSortRecord nsrA{"alpha"}, nsrB{"Beta"}, nsrC{"gamma"};
  const SNamedSortRecord *apnsr[] = {&nsrB, &nsrC, &nsrA};
  // The elements are pointers, so their size is that of a pointer and the comparer has to go
  // through one more level to reach a record.
  arrQuickSort(apnsr, 3, sizeof(apnsr[0]), arrCompareNamesDescending);
  EXPECT_EQ(apnsr[0], &nsrC);
  EXPECT_EQ(apnsr[1], &nsrB);
  EXPECT_EQ(apnsr[2], &nsrA);

  // Priorities at both ends of the range: ascending, no overflow.
  SPrioritySortRecord psrLow{-2000000000}, psrHigh{2000000000}, psrZero{0};
  const SPrioritySortRecord *appsr[] = {&psrHigh, &psrLow, &psrZero};
  // A 32-bit difference of -2000000000 and 2000000000 would wrap to 294967296, and the lowest
  // priority would sort last.
  arrQuickSort(appsr, 3, sizeof(appsr[0]), arrComparePriorities);
  EXPECT_EQ(appsr[0], &psrLow);
  EXPECT_EQ(appsr[1], &psrZero);
  EXPECT_EQ(appsr[2], &psrHigh);

  // Equal names: the larger integer first here, the smaller one there.
  SIntegerNameSortRecord ainsr[] = {{1, "b"}, {5, "A"}, {9, "a"}, {2, "B"}};
  arrQuickSort(ainsr, 4, sizeof(ainsr[0]), arrCompareIntegerNames);
  // Names ascend without regard to case, giving 9 and 5 for "a", then 2 and 1 for "b".
  const INDEX aiIntegers[] = {9, 5, 2, 1};
  for (INDEX i = 0; i < 4; i++) EXPECT_EQ(ainsr[i].insr_iValue, aiIntegers[i]) << i;
  // The first field is 0 throughout, so the order depends on the name and then the integer.
  SWordNameIntegerSortRecord awnisr[] = {{0, "b", 1}, {0, "A", 5}, {0, "a", 9}, {0, "B", 2}};
  arrQuickSort(awnisr, 4, sizeof(awnisr[0]), arrCompareWordNameIntegers);
  const INDEX aiAscending[] = {5, 9, 1, 2};
  for (INDEX i = 0; i < 4; i++) EXPECT_EQ(awnisr[i].wnisr_iValue, aiAscending[i]) << i;
}
