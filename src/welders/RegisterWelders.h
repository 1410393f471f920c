#pragma once
// Start-up wiring of the welder library: the welder register's data classes
// in the class factory, its document kind (welders/WelderRegisterKind.h) and
// its answer to the data library's hook ExamByType (see data/Hooks.h).

namespace morv {

// Files this library's classes, services and hooks in the registries by name.
// Start-up calls it once, after the libraries below this one.
void registerWelders();

// The data classes of the welder register in the class factory (part of
// registerWelders(); registering twice changes nothing).
void registerWelderDataClasses();

}  // namespace morv
