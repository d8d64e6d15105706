#pragma once
// The messages that carry the replicated world from a server to its
// clients: entity creation, deletion and state updates.

#include "Network/Messages/NetworkMessage.h"
#include "Network/Transport/NetArguments.h"
#include "Network/Replication/UpdateWriter.h"

// The most update bytes a message carries (an 8-bit length).
#define NM_MAX_UPDATE_BYTES 255

// The local handle of a handle the server sent, and the class name of the
// entity it stands for ("NULL" when none).
ULONG netRemapServerHandle(ULONG ulServerHandle);
CString netGetLocalEntityClassName(ULONG ulLocalHandle);

class CNMCreateEntity : public CNetworkMessageOf<CNMCreateEntity, NMT_CREATE_ENTITY, TRUE, FALSE> {
public:
  ULONG nmce_ulEntity = 0;         // the handle on the server
  INDEX nmce_iTemplate = -1;
  INDEX nmce_iModule = -1;         // into the connection's module table
  INDEX nmce_iClass = -1;          // the class's resource in that module's file
  std::vector<UBYTE> nmce_aubUpdate;

  // All defaults but the handle.
  void Reset(void) override;
  Handle<CEntity> GetEntity(void) const override { return Handle<CEntity>::FromValue(nmce_ulEntity); }
  template<class A> void Fields(A &a) {
    a.Number(nmce_ulEntity, 4);
    a.Number(nmce_iTemplate, 4, TRUE);
    a.Number(nmce_iModule, 1, TRUE);
    a.Number(nmce_iClass, 4, TRUE);
    netArchiveBuffer(a, nmce_aubUpdate, 1, NM_MAX_UPDATE_BYTES);
  }

protected:
  void DumpFields(void) const override;
};

class CNMDeleteEntity : public CNetworkMessageOf<CNMDeleteEntity, NMT_DELETE_ENTITY, TRUE, FALSE> {
public:
  ULONG nmde_ulEntity = 0;

  void SetEntity(const Handle<CEntity> &hen) { nmde_ulEntity = hen.GetValue(); }
  void Reset(void) override;
  Handle<CEntity> GetEntity(void) const override { return Handle<CEntity>::FromValue(nmde_ulEntity); }
  template<class A> void Fields(A &a) { a.Number(nmde_ulEntity, 4); }

protected:
  void DumpFields(void) const override;
};

class CNMUpdateEntity : public CNetworkMessageOf<CNMUpdateEntity, NMT_UPDATE, FALSE, FALSE> {
public:
  ULONG nmue_ulEntity = 0;
  std::vector<UBYTE> nmue_aubUpdate;

  // Takes the entity's update from the update writer (netGetUpdateWriter,
  // finished here): false and no data when the writer is empty or holds more
  // than a message carries (logged).
  BOOL SetFromEntityUpdate(const Handle<CEntity> &hen);
  void Reset(void) override;
  Handle<CEntity> GetEntity(void) const override { return Handle<CEntity>::FromValue(nmue_ulEntity); }
  template<class A> void Fields(A &a) {
    a.Number(nmue_ulEntity, 4);
    netArchiveBuffer(a, nmue_aubUpdate, 1, NM_MAX_UPDATE_BYTES);
  }

protected:
  void DumpFields(void) const override;
};

class CNMInitialUpdate
  : public CNetworkMessageOf<CNMInitialUpdate, NMT_INITIAL_UPDATE, TRUE, FALSE, CNMUpdateEntity> {
public:
  void Reset(void) override {
    CNMUpdateEntity::Reset();
    nm_ulType = NMT_INITIAL_UPDATE;
  }
};
