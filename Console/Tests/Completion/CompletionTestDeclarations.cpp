// The completion tests' declarations, registered once for the test program.

#include "Console/Tests/Completion/CompletionTestSupport.h"

MD_DECLARE_BLOCK("CompletionTests", "Completion", cmpt::_adrCompletion);
