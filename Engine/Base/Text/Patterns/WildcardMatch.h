#pragma once
// Wildcard matching with escapes.
