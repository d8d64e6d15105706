#pragma once
// CMacroCodeSegment: the common base of every node of a macro program's
// tree (statements, expressions, On-handlers, literal arguments). The tree is
// walked through its virtual operations: variable collection, visitors,
// identifier assignment, text writing and parsing. A segment owns its
// children and deletes them in its destructor.
//
// Segments come from the memory manager charged to their own data type:
//   CMacroStatementBreak *pms = macNewSegment<CMacroStatementBreak>();
//   macDeleteSegment(pms);

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"

class CDataType;
class CExceptionContext;
class CMacroSource;
class CMacroCodeSegmentVisitor;
class CMacroStatement;

// The variable names a tree mentions.
typedef CStaticStackArray<IDENT> CMacroVariableList;

class CMacroCodeSegment {
public:
  INDEX mcs_iID = -1;  // identifier inside its program; -1 until assigned

  CMacroCodeSegment() = default;
  CMacroCodeSegment(const CMacroCodeSegment &) = delete;
  CMacroCodeSegment &operator=(const CMacroCodeSegment &) = delete;

  virtual CDataType *mdGetDataType(void) const = 0;
  virtual ~CMacroCodeSegment() = default;
  // True only for segments that keep text which failed to parse.
  virtual BOOL IsError(void) const;
  // Appends the names of the variables this segment and its children name.
  virtual void CollectVariables(CMacroVariableList &aidVariables);
  virtual void CollectChildVariables(CMacroVariableList &aidVariables);
  // Post-order walk: children first, then the visitor visits this segment.
  virtual void Accept(CMacroCodeSegmentVisitor &mcsv);
  // Gives every child without an identifier the next one of the program
  // whose identifiers are being assigned (macNextSegmentId), then recurses.
  virtual void AssignIds(void);
  // Statements: runs the statement; true when it completed.
  virtual BOOL Execute(BOOL bEntering);
  // Appends the segment's text to the source being written.
  virtual void WriteText(CMacroSource &msrc);
  // The editor template ('^' the cursor, '?' a placeholder); empty when the
  // class is not offered for insertion.
  virtual CString GetTemplateText(void);
  // Reads the tokens that follow the segment's keyword.
  virtual void Parse(CExceptionContext &ec);
  // The class's display name.
  virtual CString mdGetName(void);
};

class CMacroCodeSegmentVisitor {
public:
  virtual ~CMacroCodeSegmentVisitor() = default;
  virtual void Visit(CMacroCodeSegment *pmcs) = 0;
};

// Finds the first statement with an identifier.
class CVisitorFindStatementById : public CMacroCodeSegmentVisitor {
public:
  INDEX vfs_iID;
  CMacroStatement *vfs_pmsFound = nullptr;
  explicit CVisitorFindStatementById(INDEX iID) : vfs_iID(iID) {}
  void Visit(CMacroCodeSegment *pmcs) override;
};

// A new segment of class T, charged to T's data type.
template<class T, class... Args> T *macNewSegment(Args &&...args) {
  return memNewTypedObject<T>(md_pdtTypeSlot<T>, static_cast<Args &&>(args)...);
}
// Deletes a segment (or any macro object that knows its own type); null is
// ignored.
template<class T> void macDeleteSegment(T *pObject) { obDeleteObject(pObject); }
// Deletes the object in a slot and clears the slot.
template<class T> void macDeleteOwned(T *&pObject) {
  obDeleteObject(pObject);
  pObject = nullptr;
}

// The next identifier of the program whose identifiers are being assigned;
// -1 (and a code guard) when none is.
INDEX macNextSegmentId(void);
// Gives the child an identifier when it has none, then runs its AssignIds.
// Null is ignored.
void macAssignChildId(CMacroCodeSegment *pmcs);
// Runs CollectVariables / Accept of a child; null is ignored.
void macCollectChild(CMacroCodeSegment *pmcs, CMacroVariableList &aidVariables);
void macAcceptChild(CMacroCodeSegment *pmcs, CMacroCodeSegmentVisitor &mcsv);
// Appends the name to the list unless it is empty.
void macAddVariableName(CMacroVariableList &aidVariables, const IDENT &idName);
