#pragma once
// Declaration blocks register themselves before the program entry, each
// under its module and its unit's name; a module's declaration function runs
// its blocks ordered by unit name, so the order never depends on how the
// program was linked.
//
//   MD_DECLARE_BLOCK("Engine", "World/Entity", _adrEntity);
//   ...
//   modDeclareEngineModule("Engine");

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Reflection/Declare/DeclareData.h"

// Links one block into the registry; for globals of static storage duration.
class CDeclBlockRegistration {
public:
  const SDeclBlock *dbr_pdb;
  CDeclBlockRegistration *dbr_pdbrNext;

  explicit CDeclBlockRegistration(const SDeclBlock &db);
  CDeclBlockRegistration(const CDeclBlockRegistration &) = delete;
  CDeclBlockRegistration &operator=(const CDeclBlockRegistration &) = delete;
};

#define MD_CONCAT2(a, b) a##b
#define MD_CONCAT(a, b) MD_CONCAT2(a, b)
// Defines and registers the block of a unit. The names are numbered by the
// translation unit's counter, not the line: files compiled together in one
// batch may hold blocks on the same line.
#define MD_DECLARE_BLOCK(strModule, strUnit, adrRecords) \
  MD_DECLARE_BLOCK_NUMBERED(strModule, strUnit, adrRecords, __COUNTER__)
#define MD_DECLARE_BLOCK_NUMBERED(strModule, strUnit, adrRecords, iNumber)                         \
  static constexpr SDeclBlock MD_CONCAT(_dbDeclarations, iNumber){strModule, strUnit, adrRecords}; \
  static CDeclBlockRegistration MD_CONCAT(_dbrDeclarations, iNumber)(MD_CONCAT(_dbDeclarations, iNumber))

// The registered blocks of a module, ordered by unit name. Two blocks of a
// module under one unit name trip the code guard.
void mdGetModuleBlocks(const char *strModule, CStaticStackArray<const SDeclBlock *> &apdb);
// Every registered block, of every module, in no particular order.
void mdGetAllBlocks(CStaticStackArray<const SDeclBlock *> &apdb);
// Runs the registered blocks of a module in that order.
void mdDeclareModuleBlocks(const char *strModule);

// Module declaration: creates the module and makes it current, runs its
// blocks, and finishes it (its types and globals belong to it).
void mdDeclareModule(const char *strName);
void modDeclareCoreModule(const char *strName);
void modDeclareEngineModule(const char *strName);
void modDeclareProjectModule(const char *strName);
