#include "support/MemoryCap.h"

#include <sys/resource.h>

#if defined(__SANITIZE_ADDRESS__)
#define DOVOZAD_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DOVOZAD_ASAN 1
#endif
#endif

#ifdef DOVOZAD_ASAN
// Read by the sanitizer before main; ASAN_OPTIONS from the environment still apply on top.
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=1024:hard_rss_limit_mb=4096"; }
#endif

namespace testing_support {

void capMemory() {
#ifndef DOVOZAD_ASAN
  constexpr rlim_t kAddressSpace = rlim_t(16) << 30;
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) == 0 && (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > kAddressSpace)) {
    limit.rlim_cur = kAddressSpace;
    setrlimit(RLIMIT_AS, &limit);
  }
#endif
}

}  // namespace testing_support
