/*
 * Holds the about window's global pointer, null until the start-up block creates the form.
 */
#include "parProg.h"

TfParProg* fParProg = nullptr;
