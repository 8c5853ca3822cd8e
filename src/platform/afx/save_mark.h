// A byte that tells whether a process has begun a save: a parent that shares it with its child
// can tell, once the child has ended, whether the child had started writing its result.
#pragma once

#include <atomic>

// From now on a save sets `began` as it begins; nullptr: no byte.
void MarkSavesIn(std::atomic<unsigned char>* began);

// Tells the byte, if the process has one, that a save has begun.
void NoteSaveBegan();
