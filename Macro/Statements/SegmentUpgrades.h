#pragma once
// Runs the read upgrades of every segment of a tree (older If, Print,
// action, event and time forms), through each class's post-read operation.
// The upgrades change nothing a second time, so a program can run them
// before it rebuilds its text, whatever order the reader calls them in.
//
//   CVisitorUpgradeAfterRead vuar;
//   pmp->Accept(vuar);

#include "Macro/Program/MacroCodeSegment.h"

class CVisitorUpgradeAfterRead : public CMacroCodeSegmentVisitor {
public:
  void Visit(CMacroCodeSegment *pmcs) override;
};
