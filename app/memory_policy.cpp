// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory_policy.h"

#include <malloc.h>

namespace MemoryPolicy {

void keepFreedMemory()
{
    // Blocks up to 32 MiB (glibc's largest threshold) come from the heap, which is trimmed only
    // when 128 MiB lie free at its top. Both settings also stop glibc from adjusting them itself.
    constexpr int kMmapThresholdBytes = 32 * 1024 * 1024;
    constexpr int kTrimThresholdBytes = 128 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes);
    mallopt(M_TRIM_THRESHOLD, kTrimThresholdBytes);
}

}  // namespace MemoryPolicy
