// The start-up block of selfassess: creates its nine windows in order and runs the message loop.
#pragma once

void SelfassessStartup();
