#pragma once
// The source tree's folder, for tests that read reference data kept beside
// them. The build writes it into a file of its own (cmake/Vimo.cmake) rather
// than onto the compile line, so the test files compile the same in every
// clone and the compiler cache serves them wherever the tree lies.

#include <string>

extern const char *const test_strSourceRoot;

// A path below the source tree's folder.
inline std::string testSourcePath(const char *strRelative) { return std::string(test_strSourceRoot) + "/" + strRelative; }
