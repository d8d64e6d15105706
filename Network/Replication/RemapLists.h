#pragma once
// The sending side of remap lists: the static entities both sides load from
// the world file, each named by its identifier and its handle here, sent in
// messages of at most 50 entries in the order collected.
//
//   CServerRemapListIterator it;
//   wldIterateEntities(it);
//   for (auto &pnmrl : netMakeRemapLists(it.rli_areEntries)) Queue(*pnmrl);

#include "Engine/World/Passes/EntityIterator.h"
#include "Network/Messages/SessionMessages.h"
#include <memory>
#include <vector>

// Appends {identifier, handle} of each visited entity that is NEB_STATIC and
// has an identifier; skips the others.
class CRemapListIterator : public CEntityIterator {
public:
  std::vector<SRemapEntry> rli_areEntries;
  void Visit(CEntity *pen) override;
};
// The server's and the local game's collections (the same rule).
class CServerRemapListIterator : public CRemapListIterator {};
class CLocalRemapListIterator : public CRemapListIterator {};

// The entries in consecutive messages of at most NMRL_MAX_ENTRIES; none for
// no entries.
std::vector<std::unique_ptr<CNMRemapList>> netMakeRemapLists(const std::vector<SRemapEntry> &areEntries);
