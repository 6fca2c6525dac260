// The number of heap allocations the calling thread of a benchmark program has made so far; linking
// HeapCounter.cpp replaces the global allocation functions with counting ones.
#pragma once

namespace PelloBench {
unsigned long long HeapAllocations();
}
