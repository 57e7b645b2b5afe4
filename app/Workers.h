#pragma once
// Ends the threads that work for the window, on the user-interface thread
// while the window still answers their synchronous sends.
struct Shell;

// In this order: the simulator, the listener and watchdog (the port is
// closed), the map thread, the background threads. Safe to call twice.
void StopWorkers(Shell& shell);
