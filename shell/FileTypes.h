#pragma once
// The two file types the application declares at start-up: a text type and an untitled type.
// Declaring them is their whole use; no document is ever opened or saved.

#include "ui/Framework.h"

namespace FileTypes {

// Both types, listed in `pAllFileTypes` and registered with the framework; once, at start-up.
void _Initialize();

// The types, or nil before `_Initialize`.
Ref<FileType> Text();
Ref<FileType> UntitledType();

// Every declared type, in declaration order.
extern DynArray<Ref<FileType>> pAllFileTypes;

// The module's static initialiser: `pAllFileTypes` a new empty array, the types still nil.
void _InitModule();

} // namespace FileTypes
