// What the controls drawn by the library tell a screen reader, through Qt's accessibility interfaces.
//
// Qt knows its own widgets; the library's painted ones need interfaces of their own: a panel reads as
// a pane named by its caption (a status line reads as its text), the colour grid as a list of its
// sixteen colours by name, the chosen one selected.
#pragma once

// Makes Qt ask the library for the interfaces of its painted controls; InitPlatform calls it.
void InstallAccessibleInterfaces();

// The property by which a painted widget names its kind for its interface: "panel", "colorgrid".
constexpr const char* kAccessibleKind = "vidrelAccessible";
