#pragma once
// Collision categories: every hull names one, and a program-wide table of
// relation words between categories decides whether two hulls are tested,
// collide, only notify their owners, or pass through each other.
//
//   CCollisionCategory caSolid("solid"), caBullet("bullet");   // registered
//   CCollisionCategory::SetDefaultRelation(caBullet, HCF_NOTIFY);
//   CCollisionCategory::SetRelation(caBullet, caSolid, HCF_COLLIDE);
//   SCategoryRelations cr = CCollisionCategory::GetRelations(caBullet, caSolid);
//
// The tables only grow; a category's index is its position in the list and
// stays valid for the whole run. They change on the main thread only, while
// no collision job runs; the collision workers read them.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"

// HullCombinationFlags: the bits of a relation word.
enum HullCombinationFlags : ULONG {
  HCF_COLLIDE = 0,        // tested, and collides
  HCF_IGNORE = 1,         // never tested (either direction suffices)
  HCF_NOTIFY = 2,         // the acting hull's owner is asked about the contact
  HCF_PASS = 4,           // no contact joint (either direction suffices)
  HCF_SINGLESIDED = 8,    // the contact acts on the acting hull only
  HCF_REGISTERED = 16,    // set explicitly; a word without it counts as unset
};

// Both directions of a pair: a towards b and b towards a.
struct SCategoryRelations {
  ULONG cr_ulAToB = 0;
  ULONG cr_ulBToA = 0;
};

class CCollisionCategory {
public:
  IDENT ca_idCategory;
  INDEX ca_iIndex = -1;  // not reflected: position in the category list

  CCollisionCategory() = default;
  // The category of the name, registered on first use.
  explicit CCollisionCategory(const char *strName);
  explicit CCollisionCategory(const IDENT &idName);

  // Finds the index of the name, registering the category when it is new;
  // an empty name stays without index.
  void Resolve(void);
  // Read and copied categories forget their index and find it again: a
  // stored or copied index is never trusted.
  void mdPostRead(void) { ResolveAnew(); }
  void mdPostCopy(void) { ResolveAnew(); }
  void ResolveAnew(void) {
    ca_iIndex = -1;
    Resolve();
  }
  BOOL IsResolved(void) const { return ca_iIndex >= 0; }

  bool operator==(const CCollisionCategory &ca) const { return ca_iIndex == ca.ca_iIndex; }
  bool operator!=(const CCollisionCategory &ca) const { return ca_iIndex != ca.ca_iIndex; }

  // The category's default word becomes flags | HCF_REGISTERED, unless it
  // was set before (the first setting wins).
  static void SetDefaultRelation(const CCollisionCategory &ca, ULONG ulFlags);
  // The word of from towards to becomes flags | HCF_REGISTERED; towards the
  // unnamed category (an empty name) it is from's word towards hulls
  // without a category. A one-sided word is refused with a warning when the
  // other direction is one-sided.
  static void SetRelation(const CCollisionCategory &caFrom, const CCollisionCategory &caTo, ULONG ulFlags);
  // to takes from's default word, and from's row and column words wherever
  // its own are still 0.
  static void CopyRelations(const CCollisionCategory &caFrom, const CCollisionCategory &caTo);
  // The word of a towards b and of b towards a: the matrix word when it is
  // registered, else the acting category's default; 0 from a category
  // without index, the acting word towards the unnamed category (else its
  // default) towards one.
  static SCategoryRelations GetRelations(const CCollisionCategory &caA, const CCollisionCategory &caB);
  // One direction of GetRelations.
  static ULONG GetRelation(INDEX iFrom, INDEX iTo);
};

// Inspection of the program-wide tables (tests, debugging).
INDEX phyGetCollisionCategoryCount(void);
IDENT phyGetCollisionCategoryName(INDEX iCategory);
ULONG phyGetDefaultRelation(INDEX iCategory);
// The stored matrix word (0 when never set or out of range).
ULONG phyGetRelationWord(INDEX iFrom, INDEX iTo);
// The index of the name in the list, or -1 (registers nothing).
INDEX phyFindCollisionCategory(const IDENT &idName);
