// What the fuzz entry point (DbfFuzzTarget.cpp) tells its corpus driver besides running an input.
#pragma once

#include <string>

// What the open of the last input as a table came to: empty when it opened, else the refusal's text.
std::string DbfFuzzLastRefusal();

// Frees what the entry point keeps from one input to the next (the form with its grid and the data
// components) and removes its scratch folder. At the end of the process this happens by itself.
void DbfFuzzRelease();
