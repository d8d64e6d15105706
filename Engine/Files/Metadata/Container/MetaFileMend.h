#pragma once
// The end of every metadata file read, successful or not: the references
// the read tables took are given back, and objects of the file that nothing
// uses are deleted on the main thread.

// Gives back the reference registering took on each resource of the read
// tables, without deleting any (a resource whose count drops is tracked as
// any other).
void mdGiveBackReadReferences(void);
// After a successful read: deletes the objects the file created that no
// value of it points to.
void mdDeleteUnusedObjects(void);
// After a failed read: deletes every object the file created. Their pointers
// are forgotten first (owned objects are deleted on their own, references
// released), so no object is deleted twice whatever the order.
void mdDeleteCreatedObjects(void);
