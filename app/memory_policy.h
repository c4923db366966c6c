// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How summora's memory allocator hands memory back to the system.
namespace MemoryPolicy {

// Memory that an operation frees stays with the program for the next one instead of going back
// to the system at once. With 100,000 contacts every list load, Edit or Delete handles some
// 20 MB, and having the system supply those pages anew each time cost more than the work itself
// (three times as long on a virtual machine whose page faults cost 12 us). The price is that the
// program keeps the memory of its largest operation until it ends.
void keepFreedMemory();

}  // namespace MemoryPolicy
