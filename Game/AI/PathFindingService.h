#pragma once
// The world information's path-finding service. It holds nothing yet; the
// path queries and their state come with the path-query work.

class CPathFindingService {
public:
};
