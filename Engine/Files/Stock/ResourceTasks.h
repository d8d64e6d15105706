#pragma once
// Resource tasks: work that must run on the main thread after a resource was
// loaded elsewhere. Added off the main thread they wait in the pending list
// (the resource marked as needing resolving) until the main thread resolves
// the resource or flushes the list; on the main thread they run at once.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Object.h"

class CResource;
class CDataType;

// Tasks are made with new (their data type) and deleted with it.
class CResourceTask : public CObject {
public:
  ~CResourceTask() override = default;
  virtual void Execute(CResource *pres) = 0;
};

// Deletes an object given by handle and data type, when it still exists.
class CDeleteObjectTask : public CResourceTask {
public:
  Handle<CObject> dot_hObject;
  CDataType *dot_pdtType = nullptr;
  CDataType *mdGetDataType(void) const override;
  void Execute(CResource *pres) override;
};

// Queues the deletion of an object on the main thread (at once when called
// on it). Null is ignored.
void resQueueObjectDeletion(CObject *pobj);

// The resource may be null: such tasks run when the main thread flushes.
void resAddResourceTask(CResource *pres, CResourceTask *ptask);
// Around the reading of a resource file on a loading thread: the tasks its
// resources queue meanwhile are held until the outermost file is read.
void resBeginResourceFileLoad(void);
void resEndResourceFileLoad(void);
INDEX resRunPendingTasksOf(CResource *pres);
INDEX resRunPendingResourceTasks(void);
INDEX resDropPendingTasksOf(CResource *pres);
INDEX resGetPendingTaskCount(void);
// Runs pending tasks while any ran and less than the budget has passed.
INDEX resRunPendingResourceTasksFor(DOUBLE dSeconds);
