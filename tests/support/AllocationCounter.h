#pragma once

#include <atomic>
#include <cstddef>

namespace auralume::testing {

// Counts global operator new calls on this thread's behalf while a scope is open.
class AllocationScope {
  public:
    AllocationScope();
    ~AllocationScope();
    size_t count() const;
};

}  // namespace auralume::testing
